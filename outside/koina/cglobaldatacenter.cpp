#include "koina/cglobaldatacenter.h"

#include <QDir>
#include <QStandardPaths>

#include "os/osownerfile.h"

namespace Koina {

namespace {
QString ConfigDirFrom(const QString& configDir, const QString& xdgConfigHome, const QString& home,
                      const QString& currentDir)
{
    QString dir;
    if (!configDir.isEmpty()) {
        dir = configDir;
    } else {
        // As QDir::homePath does: no home folder means the root.
        const QString homeDir = home.isEmpty() ? QStringLiteral("/") : home;
        const QString base = xdgConfigHome.isEmpty() ? homeDir + QStringLiteral("/.config") : xdgConfigHome;
        dir = base + QStringLiteral("/Korvane");
    }
    return QDir::cleanPath(QDir(currentDir).absoluteFilePath(dir));
}

std::string ResolveConfigDir()
{
    const QString dir = ConfigDirFrom(QString::fromLocal8Bit(qgetenv("KORVANE_CONFIG_DIR")),
                                      QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
                                      QDir::homePath(), QDir::currentPath());
    // It holds the installation's passwords, answers and key: the owner's alone from its creation.
    Os::MakeOwnerOnlyFolder(dir);
    return dir.toLocal8Bit().toStdString();
}
} // namespace

QString CGlobalDataCenter::ConfigDirOf(const QProcessEnvironment& environment, const QString& currentDir)
{
    return ConfigDirFrom(environment.value(QStringLiteral("KORVANE_CONFIG_DIR")),
                         environment.value(QStringLiteral("XDG_CONFIG_HOME")), environment.value(QStringLiteral("HOME")),
                         currentDir);
}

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
