// Why a rules file could not be written or taken back, said in the operator's words.
#include "Editors/qivsconfigwidget.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "Device/civsdevicesdk.h"
#include "netsdk/ivsanalysemodule.h"

QString QIvsConfigWidget::ReadFault(int result, const QString& what, const QString& moduleText) const
{
    if (result == 0)
        return tr("The device did not give its %1.").arg(what);
    return TextFault(moduleText).isEmpty() ? tr("The device's %1 does not fit this editor.").arg(what)
                                           : TextFault(moduleText);
}

QString QIvsConfigWidget::TextFault(const QString& moduleText)
{
    const int regions = CIvsDeviceSdk::MostExcludeRegions(moduleText);
    if (regions > kIvsMaxExcludeRegions)
        return tr("A detect region holds %1 exclude regions, where %2 are allowed.")
            .arg(regions)
            .arg(kIvsMaxExcludeRegions);
    return QString();
}

// The reason a rules file was not written, found after the fact: the writing itself keeps to the file.
QString QIvsConfigWidget::WriteFault(const QString& path) const
{
    if (ExtractParamsObject(m_capsText).isNull()
        || (!m_alarmCapsText.isEmpty() && ExtractParamsObject(m_alarmCapsText).isNull()))
        return tr("The device's capability reply cannot be read.");
    const QFileInfo target(path);
    if (target.isDir())
        return tr("%1 is a folder, not a file.").arg(QDir::toNativeSeparators(path));
    const QString folder = target.absolutePath();
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".rules-XXXXXX")));
    if (!QFileInfo(folder).isDir() || !probe.open())
        return tr("The folder %1 cannot be written.").arg(QDir::toNativeSeparators(folder));
    return tr("The file %1 could not be written whole; the disk may be full.").arg(QDir::toNativeSeparators(path));
}
