#include "PlayBackCtrl/LocalRecordAndPicture/capturefailure.h"

#include <QDir>
#include <QFileInfo>

CaptureFailure::Folder CaptureFailure::PrepareFolder(const QString& folder)
{
    if (folder.isEmpty())
        return Folder::CannotBeMade;
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return Folder::NotAFolder;
    return QDir().mkpath(folder) ? Folder::Usable : Folder::CannotBeMade;
}

QString CaptureFailure::FolderText(Kind kind, Folder problem, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (problem == Folder::NotAFolder)
        return kind == Kind::Single
                   ? tr("Capture picture failed: %1 is a file, not a folder. Please set a directory again!")
                         .arg(shown)
                   : tr("Continue Capture failed: %1 is a file, not a folder. Please set a directory again!")
                         .arg(shown);
    return kind == Kind::Single
               ? tr("Capture picture failed,there isn't the directory.Please set a directory again!")
               : tr("Continue Capture failed: the folder %1 could not be made. Please set a directory again!")
                     .arg(shown);
}

QString CaptureFailure::DiskRefusedText(Kind kind, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    return kind == Kind::Single
               ? tr("Capture picture failed: the disk refused to write %1. Check that it has room and can be "
                    "written.")
                     .arg(shown)
               : tr("Continue Capture failed: the disk refused to write %1. Check that it has room and can be "
                    "written.")
                     .arg(shown);
}
