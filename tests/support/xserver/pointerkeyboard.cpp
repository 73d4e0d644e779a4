/*
 * Sends a synthetic left click with XTest and decides from the server's own state whether a window
 * gets the keys. ClickInto sends the click over a connection it opens for that call, then polls
 * KeysGoTo until it holds or XScreen::kWaitMs is over. KeysGoTo compares root children found by
 * TopOf, so a window inside a manager's frame, or a child holding the focus, still matches.
 */
#include "support/xserver/pointerkeyboard.h"

#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "support/xserver/xscreen.h"

namespace {

// The child of the root that holds the window.
Window TopOf(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    for (Window current = window; current != None;) {
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &rootReturn, &parent, &children, &count) == 0)
            return None;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return current;
        current = parent;
    }
    return None;
}

bool KeysGoTo(Display* display, Window window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    // A real focus window settles the question by itself. With PointerRoot or the root as focus,
    // the keys follow the pointer, so the root's child under the pointer is compared instead.
    if (focus != PointerRoot && focus != root)
        return focus != None && TopOf(display, focus) == TopOf(display, window);
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) && child != None &&
           child == TopOf(display, window);
}

} // namespace

namespace PointerKeyboard {

bool ClickInto(unsigned long window, const QPoint& screenPoint)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Must come before the click: a focus left on another window would keep the keys there, since
    // no manager moves it.
    if (!XScreen::Instance().WindowManaged())
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    const bool sent = XTestFakeMotionEvent(display, -1, screenPoint.x(), screenPoint.y(), CurrentTime) != 0 &&
                      XTestFakeButtonEvent(display, 1, True, CurrentTime) != 0 &&
                      XTestFakeButtonEvent(display, 1, False, CurrentTime) != 0;
    XSync(display, False);
    const bool taken = sent && QTest::qWaitFor([&] { return KeysGoTo(display, window); }, XScreen::kWaitMs);
    XCloseDisplay(display);
    return taken;
}

bool GoesTo(unsigned long window)
{
    // Asked after every step: one connection, kept for the program's run.
    static Display* const display = XOpenDisplay(nullptr);
    return display != nullptr && KeysGoTo(display, window);
}

} // namespace PointerKeyboard
