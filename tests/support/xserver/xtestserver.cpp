#include "support/xserver/xtestserver.h"

#include "support/testdeadline.h"
#include "support/xserver/windowmanagerroundtrip.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartDeadline = std::chrono::milliseconds(KorvaneTest::WaitMs(20000));

// Runs the program as the test's child. The kernel sends the child SIGTERM as soon as the test is gone, however
// it ends; keepFd stays open across the exec.
pid_t StartChild(const char* const* argv, int keepFd)
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(1);
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    // Its own process group: a terminal's Ctrl-C reaches the test, which then ends it in order.
    setpgid(0, 0);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
}

bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::milliseconds(KorvaneTest::WaitMs(5000));
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = 0;
}

// The window a window manager names on the root as its own, once it also names itself on that window.
bool WindowManagerTookScreen(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    auto readCheck = [&](Window window, Window* out) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                             &left, &data) == Success &&
                          type == XA_WINDOW && format == 32 && count == 1;
        if (read)
            *out = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
        if (data != nullptr)
            XFree(data);
        return read;
    };
    Window named = None;
    Window self = None;
    return readCheck(DefaultRootWindow(display), &named) && named != None && readCheck(named, &self) && self == named;
}

} // namespace

XTestServer::~XTestServer()
{
    Stop();
}

XTestServer::Lane XTestServer::LaneFromEnvironment()
{
    const char* lane = std::getenv("KORVANE_X_LANE");
    if (lane == nullptr || std::strcmp(lane, "nowm") == 0)
        return Lane::NoWindowManager;
    if (std::strcmp(lane, "openbox") == 0)
        return Lane::Openbox;
    return Lane::Offscreen;
}

const char* XTestServer::LaneName(Lane lane)
{
    switch (lane) {
    case Lane::NoWindowManager: return "nowm";
    case Lane::Openbox: return "openbox";
    case Lane::Offscreen: break;
    }
    return "offscreen";
}

std::string XTestServer::Start(Lane lane)
{
    if (lane == Lane::Offscreen) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return {};
    }
    std::string failure = StartServer();
    if (failure.empty() && lane == Lane::Openbox)
        failure = StartWindowManager();
    if (!failure.empty()) {
        Stop();
        return failure;
    }
    setenv("DISPLAY", m_display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The server's geometry alone, whatever the machine's desktop would scale.
    setenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0", 1);
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    // Widgets draw without OpenGL: the GL driver Qt would load to pick a visual keeps allocations until exit,
    // which the leak checker counts.
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    // No desktop session bus: a test talks to no one's desktop services (nor leaves what the bus library keeps).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return {};
}

std::string XTestServer::StartServer()
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::string("no pipe for the X server's display: ") + std::strerror(errno);
    // The server picks a free display itself and writes its number: copies of a test run side by side.
    const std::string fd = std::to_string(pipeFds[1]);
    // No key auto-repeat ("-r"): no test means a held key, and a press and release that reach a loaded server
    // far apart would come out as a doubled letter.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                          "-noreset", "-r", nullptr};
    m_server = StartChild(argv, pipeFds[1]);
    close(pipeFds[1]);
    if (m_server < 0) {
        close(pipeFds[0]);
        m_server = 0;
        return "the X server could not be started";
    }
    std::string number;
    const auto deadline = Clock::now() + kStartDeadline;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait = {pipeFds[0], POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0)
            break;
        char chunk[16];
        const ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        number.append(chunk, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    if (number.empty() || number.back() != '\n')
        return "Xvfb gave no display in time (is it installed? scripts/install-deps.sh)";
    number.pop_back();
    m_display = ":" + number;
    return TurnAutoRepeatOff();
}

std::string XTestServer::TurnAutoRepeatOff()
{
    // The server's option turns off the core keyboard's repeat only; XKB's own repeat control stays on until
    // a client changes the core one, which clears both.
    Display* display = XOpenDisplay(m_display.c_str());
    if (display == nullptr)
        return "no connection to the test's X server " + m_display;
    XAutoRepeatOff(display);
    XSync(display, False);
    XCloseDisplay(display);
    return AutoRepeatIsOff(m_display) ? std::string() : "the test's X server kept key auto-repeat on";
}

bool XTestServer::AutoRepeatIsOff(const std::string& displayName)
{
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display == nullptr)
        return false;
    XKeyboardState core = {};
    XGetKeyboardControl(display, &core);
    bool off = core.global_auto_repeat == AutoRepeatModeOff;
    XkbDescPtr xkb = XkbAllocKeyboard();
    if (xkb == nullptr || XkbGetControls(display, XkbAllControlsMask, xkb) != Success || xkb->ctrls == nullptr)
        off = false;
    else if ((xkb->ctrls->enabled_ctrls & XkbRepeatKeysMask) != 0)
        off = false;
    if (xkb != nullptr)
        XkbFreeKeyboard(xkb, 0, True);
    XCloseDisplay(display);
    return off;
}

std::string XTestServer::StartWindowManager()
{
    setenv("DISPLAY", m_display.c_str(), 1);
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    m_windowManager = StartChild(argv, -1);
    if (m_windowManager < 0) {
        m_windowManager = 0;
        return "openbox could not be started";
    }
    Display* display = XOpenDisplay(m_display.c_str());
    if (display == nullptr)
        return "no connection to the test's X server " + m_display;
    bool took = false;
    const auto deadline = Clock::now() + kStartDeadline;
    while (!took && Clock::now() < deadline) {
        if (Exited(m_windowManager)) {
            m_windowManager = 0;
            XCloseDisplay(display);
            return "openbox ended before it took the screen (is it installed? scripts/install-deps.sh)";
        }
        took = WindowManagerTookScreen(display);
        if (!took)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Named on the root, the manager may still be reading its settings: it holds the screen once it answers
    // from its event loop.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const bool answers = took && WindowManagerRoundTrip(display, static_cast<int>(std::max<long long>(1, left)));
    XCloseDisplay(display);
    if (!took)
        return "openbox did not take the screen in time";
    return answers ? std::string() : "openbox took the screen but did not answer in time";
}

void XTestServer::Stop()
{
    End(m_windowManager);
    End(m_server);
}
