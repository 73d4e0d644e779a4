#pragma once

#include <string>
#include <sys/types.h>

// An X server of the test's own (Xvfb on a free display, found by the server itself), with no window manager
// or with openbox, for tests whose outcome depends on what the X server stacks above what. Both programs are
// the test's children and end with it: Stop ends them, and the kernel ends them when the test dies without
// calling it (a crash, a kill at the time limit).
class XTestServer
{
public:
    enum class Lane { Offscreen, NoWindowManager, Openbox };

    XTestServer() = default;
    ~XTestServer();
    XTestServer(const XTestServer&) = delete;
    XTestServer& operator=(const XTestServer&) = delete;

    // The lane CTest names in KORVANE_X_LANE ("nowm", "openbox", "offscreen"); without it, no window manager.
    static Lane LaneFromEnvironment();
    static const char* LaneName(Lane lane);

    // Starts the server (and the window manager, waiting until it holds the screen and answers) and points DISPLAY and
    // QT_QPA_PLATFORM at it; before the QApplication. Empty when it runs, else what went wrong. The offscreen
    // lane starts nothing.
    std::string Start(Lane lane);
    // Ends the window manager, then the server; after the QApplication is gone.
    void Stop();

    // The server at displayName (empty: $DISPLAY) repeats no held key, neither by the core keyboard's setting
    // nor by XKB's repeat control.
    static bool AutoRepeatIsOff(const std::string& displayName = std::string());

private:
    std::string StartServer();
    std::string TurnAutoRepeatOff();
    std::string StartWindowManager();

    pid_t m_server = 0;
    pid_t m_windowManager = 0;
    std::string m_display;
};
