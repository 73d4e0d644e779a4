/*
 * Plays another program and the operator's hands for pop-up tests. ForeignWindow owns a plain Xlib
 * window whose events nobody dispatches: they wait on its connection until WaitMapped or Typed
 * drains them through ReadEvents. TypeThroughServer and RightClickAt inject input through XTest on
 * a short-lived connection, and the server chooses the window that receives it.
 */
#include "support/xserver/xpopupdriving.h"

#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "support/testdeadline.h"
#include "support/xserver/xscreen.h"

namespace {
constexpr int kWaitMs = KorvaneTest::WaitMs(10000);

// A connection of its own for a run of keys or clicks, closed after it.
struct Connection
{
    // Opened with the object and closed on each way out of the function that holds it; null when
    // the server cannot be reached, which the users check first.
    Display* display = XOpenDisplay(nullptr);
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};
} // namespace

ForeignWindow::ForeignWindow(const QRect& geometry)
{
    // A failed connection leaves m_window at 0, which the other methods take as no window.
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
        return;
    const int screen = DefaultScreen(m_display);
    m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), geometry.x(), geometry.y(),
                                   unsigned(geometry.width()), unsigned(geometry.height()), 0,
                                   BlackPixel(m_display, screen), WhitePixel(m_display, screen));
    // Selected before the mapping below, so the MapNotify that ReadEvents looks for is not missed.
    XSelectInput(m_display, m_window, KeyPressMask | StructureNotifyMask | FocusChangeMask);
    XStoreName(m_display, m_window, "another program");
    XClassHint hint;
    char name[] = "anotherprogram";
    hint.res_name = name;
    hint.res_class = name;
    XSetClassHint(m_display, m_window, &hint);
    // Where the test puts it, also with a window manager.
    XSizeHints size;
    size.flags = PPosition | USPosition | PSize;
    size.x = geometry.x();
    size.y = geometry.y();
    size.width = geometry.width();
    size.height = geometry.height();
    XSetWMNormalHints(m_display, m_window, &size);
    // Tells a window manager that this window wants the keyboard given to it; TakeFocus depends on
    // that when one runs.
    XWMHints wm;
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(m_display, m_window, &wm);
    XMapRaised(m_display, m_window);
    XSync(m_display, False);
}

ForeignWindow::~ForeignWindow()
{
    if (m_display == nullptr)
        return;
    if (m_window != 0)
        XDestroyWindow(m_display, m_window);
    XSync(m_display, False);
    XCloseDisplay(m_display);
}

// Both results are kept in members because one queue serves both questions: a key that arrives
// while WaitMapped is polling is still there for Typed.
void ForeignWindow::ReadEvents()
{
    if (m_display == nullptr)
        return;
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == MapNotify) {
            m_mapped = true;
        } else if (event.type == KeyPress) {
            char text[8] = {};
            KeySym sym = 0;
            // One byte is held back from the buffer, and only the returned length is appended, so
            // keys without text, such as Shift, add nothing.
            const int length = XLookupString(&event.xkey, text, sizeof text - 1, &sym, nullptr);
            m_typed += QString::fromLatin1(text, length);
        }
    }
}

bool ForeignWindow::WaitMapped()
{
    return m_window != 0 && QTest::qWaitFor([this] {
        ReadEvents();
        XWindowAttributes attributes;
        // m_mapped is not cleared again, so the present state is asked too. IsViewable also needs
        // the ancestors mapped, such as a manager's frame.
        return m_mapped && XGetWindowAttributes(m_display, m_window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }, kWaitMs);
}

// Only the window itself counts, not a child or a frame around it.
bool ForeignWindow::HasFocus()
{
    if (m_display == nullptr)
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus == m_window;
}

bool ForeignWindow::TakeFocus()
{
    if (m_window == 0)
        return false;
    if (XScreen::Instance().WindowManaged()) {
        // A pager's request: the window manager activates the window, as the operator's switch does.
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        // Source indication 2 marks the request as coming from a pager, that is, from direct user
        // action.
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // The server refuses the focus to a window that is not viewable, so WaitMapped belongs
        // before this call.
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    }
    XSync(m_display, False);
    return QTest::qWaitFor([this] { return HasFocus(); }, kWaitMs);
}

QString ForeignWindow::Typed()
{
    ReadEvents();
    return m_typed;
}

bool TypeThroughServer(const QString& letters, int pauseMs)
{
    Connection connection;
    if (connection.display == nullptr)
        return false;
    for (const QChar letter : letters) {
        const char name[2] = {letter.toLatin1(), 0};
        // Only the bare key is pressed, without Shift: on a usual layout "A" and "a" share a
        // keycode, and both arrive as "a".
        const KeyCode code = XKeysymToKeycode(connection.display, XStringToKeysym(name));
        if (code == 0 || XTestFakeKeyEvent(connection.display, code, True, CurrentTime) == 0 ||
            XTestFakeKeyEvent(connection.display, code, False, CurrentTime) == 0)
            return false;
        // Makes the server take press and release before the pause starts; otherwise they could
        // sit in Xlib's buffer throughout it.
        XSync(connection.display, False);
        // The operator's pace: the client handles what came meanwhile (the events a pop-up shows).
        QTest::qWait(pauseMs);
    }
    return true;
}

bool RightClickAt(const QPoint& screenPoint)
{
    Connection connection;
    if (connection.display == nullptr)
        return false;
    const bool sent = XTestFakeMotionEvent(connection.display, -1, screenPoint.x(), screenPoint.y(), CurrentTime) != 0 &&
                      XTestFakeButtonEvent(connection.display, 3, True, CurrentTime) != 0 &&
                      XTestFakeButtonEvent(connection.display, 3, False, CurrentTime) != 0;
    XSync(connection.display, False);
    // True says the server took the events, not that a window has reacted; the caller has to wait
    // for the effect.
    return sent;
}
