/*
 * Builds file names and paths for record exports and copies the stand-alone player next to them.
 * The player's name depends on the client language, and both the check for it and the copy use the
 * same source path under the working directory.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"

#include <QDir>
#include <QFile>

#include "System/qsystem.h"
#include "wkl/dprintlog.h"

QString GetRecordFileSuffix(int format)
{
    switch (format) {
    case 0:
        return QStringLiteral(".vrx");
    case 1:
        return QStringLiteral(".avi");
    case 2:
        return QStringLiteral(".asf");
    default:
        return QString();
    }
}

QString JoinPath(const QString& folder, const QString& name)
{
    // "D:\Rec\" with "a.avi" gives "D:/Rec/a.avi". Only the folder is converted; the name is
    // appended as it stands. An empty folder yields "/a.avi".
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')))
        return path + name;
    return path + QLatin1Char('/') + name;
}

namespace {
QString ExportPlayerName()
{
    // Only the exact code "zh_cn" selects the Chinese player; all other languages get the English
    // one.
    const bool chinese = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    return chinese ? QStringLiteral("Viewer_Chn.exe") : QStringLiteral("Viewer_Eng.exe");
}

QString ExportPlayerSource()
{
    return JoinPath(QDir::currentPath(), QStringLiteral("Player/") + ExportPlayerName());
}
} // namespace

bool HasExportPlayer()
{
    return QFile::exists(ExportPlayerSource());
}

bool CopyExportPlayer(const QString& folder)
{
    const QString program = ExportPlayerName();
    const QString source = ExportPlayerSource();
    const QString destination = JoinPath(folder, program);
    // Tested first because QFile::copy refuses to overwrite and would report failure. It also
    // makes the result true when the source is absent but the folder already holds the player.
    if (QFile::exists(destination))
        return true;
    if (!QFile::exists(source)) {
        // The player program is not shipped with this client; exports are files common players open.
        WKL_INFO("no player program at %s, none copied beside the export", source.toLocal8Bit().constData());
        return false;
    }
    return QFile::copy(source, destination);
}
