#pragma once

#include <mutex>
#include <string>

#include <QProcessEnvironment>
#include <QString>

#include "koina/csingleton.h"

namespace Koina {

// Where the client keeps its configuration. Texts are 8-bit strings in the local code page (UTF-8 here).
// The configuration folder is $KORVANE_CONFIG_DIR when set, else $XDG_CONFIG_HOME/Korvane,
// else ~/.config/Korvane; "drive C" is that same folder on this platform.
class CGlobalDataCenter
{
public:
    // The configuration folder that a process with this environment and this current folder uses, by the
    // rule above (it is not created here).
    static QString ConfigDirOf(const QProcessEnvironment& environment, const QString& currentDir);

public:
    std::string GetConfigDirPath() const;
    std::string GetConfigDirPathUnderC() const;
    std::string GetCurrentDirPath() const;
    void SetCurrentDirPath(const std::string& path);
    void SetCurrentDirPath_UTF(const std::string& utf8Path);
    void SetCurrentDirPath_UTF8(const std::string& utf8Path) { SetCurrentDirPath_UTF(utf8Path); }

private:
    mutable std::mutex m_mutex;
    std::string m_currentDir;
};

} // namespace Koina
