#include "facetta/vudevefun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <QXmlStreamReader>

#include "os/osownerfile.h"

namespace Facetta {
namespace VudeveFun {

namespace {
// A file is usable when it is not empty and, for the text formats, holds no zero bytes (what a write cut
// short by a crash or a full disk leaves behind) and, for XML, parses to its end.
// The type is that of the configuration file (typePath), also when a backup copy is judged.
bool IsUsable(const QString& path, const QString& typePath)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    const QString suffix = QFileInfo(typePath).suffix().toLower();
    const bool text = suffix == QLatin1String("ini") || suffix == QLatin1String("xml") || suffix == QLatin1String("txt");
    if (!text)
        return true;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return false;
    if (suffix == QLatin1String("xml")) {
        QXmlStreamReader reader(bytes);
        bool sawElement = false;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                sawElement = true;
        }
        return sawElement && !reader.hasError();
    }
    return true;
}

bool CopyWhole(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!Os::OpenOwnerOnly(out))
        return false;
    out.write(in.readAll());
    return out.commit();
}
} // namespace

QString BackupPathOf(const QString& path)
{
    return path + QStringLiteral(".bak");
}

QString GetHasBackupConfigFileName(const QString& path)
{
    if (IsUsable(path, path))
        return path;
    const QString backup = BackupPathOf(path);
    if (IsUsable(backup, path) && !CopyWhole(backup, path))
        return backup; // the file cannot be put back: read the copy where it lies
    return path;
}

void BackupConfigFile(const QString& path)
{
    if (IsUsable(path, path))
        CopyWhole(path, BackupPathOf(path));
}

bool SetStyleSheetEx(QWidget* widget, const QString& sheetName, const QString& skinFolder)
{
    if (widget == nullptr)
        return false;
    QFile file(QStringLiteral("./Skin/") + skinFolder + QLatin1Char('/') + sheetName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    widget->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}

} // namespace VudeveFun
} // namespace Facetta
