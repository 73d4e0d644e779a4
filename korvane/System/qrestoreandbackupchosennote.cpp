#include "System/qrestoreandbackupchosennote.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
const char kName[] = "RestoreChosenLast.note";
const char kHead[] = "korvane-import-chosen\t1";
const char kFinishing[] = "finishing the one before";
const char kFinished[] = "the one before finished";
} // namespace

QRestoreAndBackupChosenNote::QRestoreAndBackupChosenNote(const QString& configDir)
    : m_configDir(configDir)
{
}

QString QRestoreAndBackupChosenNote::FileName()
{
    return QLatin1String(kName);
}

QString QRestoreAndBackupChosenNote::Path() const
{
    return m_configDir + QLatin1Char('/') + FileName();
}

bool QRestoreAndBackupChosenNote::Write(const QString& chosen, Step step)
{
    // A name may hold any character, a line break too.
    const QByteArray text = QByteArray(kHead) + '\n' + QUrl::toPercentEncoding(chosen) + '\n'
                            + (step == Step::EarlierFinished ? kFinished : kFinishing) + '\n';
    if (Os::WriteOwnerOnlyWhole(Path(), text))
        return true;
    WKL_ERROR("Import: the note %s could not be written.", QFile::encodeName(Path()).constData());
    return false;
}

bool QRestoreAndBackupChosenNote::Read()
{
    m_chosen.clear();
    m_step = Step::FinishingEarlier;
    QFile file(Path());
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (file.error() != QFileDevice::NoError || lines.size() != 4 || lines.at(0) != kHead || !lines.at(3).isEmpty())
        return true;
    const QByteArray chosen = QByteArray::fromPercentEncoding(lines.at(1));
    if (QUrl::toPercentEncoding(QString::fromUtf8(chosen)) != lines.at(1))
        return true;
    if (lines.at(2) == kFinished)
        m_step = Step::EarlierFinished;
    else if (lines.at(2) != kFinishing)
        return true;
    m_chosen = QString::fromUtf8(chosen);
    return true;
}

void QRestoreAndBackupChosenNote::Remove()
{
    if (!QFile::remove(Path()) && QFileInfo::exists(Path()))
        WKL_ERROR("Import: the note %s could not be removed.", QFile::encodeName(Path()).constData());
}
