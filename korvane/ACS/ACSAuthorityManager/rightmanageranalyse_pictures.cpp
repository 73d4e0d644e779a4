// The pictures of the persons whose face data a download refused, gathered in "ErrorPersonPic" under the
// reason, so that the operator can see which pictures to replace.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "View/Common/vudevefunc.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

namespace {
bool IsFacePictureFailure(int code)
{
    return code == 5 || (code >= 8 && code <= 12);
}

QString ErrorPictureFolder()
{
    return GetConfigFilePath(QString()) + QStringLiteral("/ErrorPersonPic/");
}

void EmptyAndRemoveFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed)
            wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::ExportErrorPersonPictures", "",
                                            1, "remove file failed.%s", path.toUtf8().constData());
    }
    dir.rmdir(dir.absolutePath());
}
} // namespace

void RightManagerAnalyse::ExportErrorPersonPictures()
{
    const QString folder = ErrorPictureFolder();
    EmptyAndRemoveFolder(folder);
    int copied = 0;
    for (const auto& person : m_mapPersonResults) {
        int reason = 0;
        for (const auto& device : person.second) {
            if (IsFacePictureFailure(device.second)) {
                reason = device.second;
                break;
            }
        }
        if (reason == 0 || !m_readerStore)
            continue;
        MeridModel::_PERSON record;
        if (!m_readerStore->GetPersonByID(static_cast<qint64>(person.first), record) || record.photoFile.isEmpty())
            continue;
        record.otherInt1 = reason;
        CopyErrorPersonPicture(record, folder);
        ++copied;
    }
    if (copied > 0 && QDir(folder).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void RightManagerAnalyse::CopyErrorPersonPicture(MeridModel::_PERSON& person, const QString& folder)
{
    if (person.photoFile.isEmpty())
        return;
    // The stored name must stay a file of PersonPic; one leading elsewhere is no picture of the person.
    const QString source = ACSPersonPicFile(person.photoFile);
    if (source.isEmpty() || !QFileInfo::exists(source))
        return;
    char path[260] = {};
    QStringToAnsiBuffer(folder, path, sizeof(path));
    if (CreateMultiLevelDir(path) != 0)
        return;
    // Person ID and name are typed by operators: a character a file name cannot hold would make the copy
    // fail, and a name of dots or slashes would leave the folder.
    const QString name = ACSPhotoBaseName(QStringLiteral("%1_%2_%3.jpg")
                                              .arg(person.personId, person.name,
                                                   PersonDownFailureText(person.otherInt1)));
    CopyFileW(source, CombinePath(folder, name));
}

void RightManagerAnalyse::CopyFileW(const QString& source, const QString& destination)
{
    const QString target = QString(destination).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (source == target || !QFileInfo::exists(source) || QFileInfo::exists(target))
        return;
    if (!QFile::copy(source, target))
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::CopyFileW", "", 2,
                                        "copy file failed: %s-> %s", source.toUtf8().constData(),
                                        target.toUtf8().constData());
}
