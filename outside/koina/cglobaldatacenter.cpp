#include "koina/cglobaldatacenter.h"

#include <QDir>
#include <QStandardPaths>

#include "os/osownerfile.h"

namespace Koina {

namespace {
std::string ResolveConfigDir()
{
    const QByteArray env = qgetenv("KORVANE_CONFIG_DIR");
    QString dir;
    if (!env.isEmpty()) {
        dir = QString::fromLocal8Bit(env);
    } else {
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        const QString base = xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                           : QString::fromLocal8Bit(xdg);
        dir = base + QStringLiteral("/Korvane");
    }
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    // It holds the installation's passwords, answers and key: the owner's alone from its creation.
    Os::MakeOwnerOnlyFolder(dir);
    return dir.toLocal8Bit().toStdString();
}
} // namespace

std::string CGlobalDataCenter::GetConfigDirPath() const
{
    // Read each time: tests point KORVANE_CONFIG_DIR at a fresh folder per case.
    return ResolveConfigDir();
}

std::string CGlobalDataCenter::GetConfigDirPathUnderC() const
{
    return ResolveConfigDir();
}

std::string CGlobalDataCenter::GetCurrentDirPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentDir.empty() ? QDir::currentPath().toLocal8Bit().toStdString() : m_currentDir;
}

void CGlobalDataCenter::SetCurrentDirPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_currentDir = path;
}

void CGlobalDataCenter::SetCurrentDirPath_UTF(const std::string& utf8Path)
{
    SetCurrentDirPath(QString::fromStdString(utf8Path).toLocal8Bit().toStdString());
}

} // namespace Koina
