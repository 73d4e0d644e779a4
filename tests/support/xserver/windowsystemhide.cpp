#include "support/xserver/windowsystemhide.h"

#include <QWidget>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/xserver/xscreen.h"

bool MinimiseThroughWindowSystem(QWidget* window)
{
    if (!XScreen::Instance().WindowManaged()) {
        // No window system hides a window without a manager: the window's own minimise, which Qt tells the
        // widget as the window system's hide.
        window->showMinimized();
        return QTest::qWaitFor([window] { return window->isMinimized(); }, XScreen::kWaitMs);
    }
    const unsigned long client = XScreen::ClientOf(window);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || client == 0) {
        if (display != nullptr)
            XCloseDisplay(display);
        return false;
    }
    XIconifyWindow(display, client, DefaultScreen(display));
    XSync(display, False);
    XCloseDisplay(display);
    return QTest::qWaitFor([window] { return window->isMinimized(); }, XScreen::kWaitMs);
}
