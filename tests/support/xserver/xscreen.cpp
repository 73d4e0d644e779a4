/*
 * Looks at the screen and works it from the X server's side, over one Xlib connection held by a
 * single shared object. Widgets are turned into X window ids by ClientOf, and the stacking,
 * position and focus questions are then answered by the server rather than by Qt. WindowManaged
 * chooses between two views: the manager's published client list, or the plain order of the root's
 * children. Off the xcb platform there is no connection, and the methods give empty, zero or false
 * results. Input goes in through XTest and returns before the program has necessarily handled it.
 */
#include "support/xserver/xscreen.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include "support/korvanetestenv.h"
#include "support/xserver/windowmanagerroundtrip.h"

namespace {

// A window property of 32-bit items (windows, atoms).
std::vector<unsigned long> LongsProperty(Display* display, Window window, const char* name, Atom type)
{
    // Xlib hands out 32-bit items as an array of long, whatever the size of long, hence the cast
    // below. A missing property, another type or a vanished window gives an empty list.
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 65536, False, type, &actualType,
                           &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

bool HasProperty(Display* display, Window window, Atom property)
{
    int count = 0;
    Atom* properties = XListProperties(display, window, &count);
    // XListProperties gives null for a window without properties, so the search runs only on a
    // real array.
    const bool has = properties != nullptr && std::find(properties, properties + count, property) != properties + count;
    if (properties != nullptr)
        XFree(properties);
    return has;
}

// The children of the window, bottom first.
std::vector<Window> Children(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
        list.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return list;
}

// Gives null for another program's window. The attribute is tested first so that only widgets with
// a window already made are compared.
QWidget* WidgetOf(unsigned long window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->testAttribute(Qt::WA_WState_Created) && widget->internalWinId() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

namespace {
XScreen* g_screen = nullptr;

// A window the test asks about may be gone by the time the server reads the request: an error then answers
// that question, rather than ending the test as Xlib's own handler would.
int g_errors = 0;
// Xlib ignores the returned value; returning at all is what lets the program go on. Exists
// compares the count before and after its question.
int CountError(Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}
} // namespace

// Made on first use, so the QApplication must exist by then: the constructor asks it for the
// platform name.
XScreen& XScreen::Instance()
{
    if (g_screen == nullptr)
        g_screen = new XScreen;
    return *g_screen;
}

// May be called without an instance, and a later Instance() opens a new connection. References
// taken before are dangling afterwards.
void XScreen::Close()
{
    delete g_screen;
    g_screen = nullptr;
}

XScreen::XScreen()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_display = XOpenDisplay(nullptr);
    // The handler holds for the whole process, so it also covers Xlib connections opened
    // elsewhere, not just this one.
    if (m_display != nullptr)
        XSetErrorHandler(CountError);
}

XScreen::~XScreen()
{
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

// Read from the server at each call, so a manager that starts or ends during the run changes the
// answer.
bool XScreen::WindowManaged()
{
    if (m_display == nullptr)
        return false;
    const auto check = LongsProperty(m_display, DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && check.front() != None;
}

// The order matters: the program's requests must be at the server before the manager is asked, or
// its answer would not cover them. The timeout bounds only the manager's part; without a manager
// the two server round trips are enough.
bool XScreen::Sync(int timeoutMs)
{
    if (m_display == nullptr)
        return false;
    // The program's own connection first: a reply on it comes once the server has handled every request
    // the program sent before, which the test's connection cannot tell.
    if (xcb_connection_t* own = QX11Info::connection()) {
        xcb_flush(own);
        free(xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr));
    }
    XSync(m_display, False);
    return !WindowManaged() || WindowManagerRoundTrip(m_display, timeoutMs);
}

// Stacking lists viewable windows only, so a hidden one gives false. Without a manager an
// override-redirect window, such as a menu, does too.
bool XScreen::Shown(const QWidget* widget)
{
    const unsigned long client = ClientOf(widget);
    if (m_display == nullptr || client == 0)
        return false;
    const auto order = Stacking();
    return std::find(order.begin(), order.end(), client) != order.end();
}

bool XScreen::WaitShown(const QWidget* widget, int timeoutMs)
{
    if (widget == nullptr)
        return false;
    QElapsedTimer clock;
    clock.start();
    const QWidget* window = widget->window();
    const bool shown = QTest::qWaitFor([&] {
        const QWindow* handle = window->windowHandle();
        return handle != nullptr && handle->isExposed() && Shown(window);
    }, timeoutMs);
    // Sync gets what is left of the time: with 5000 ms allowed and the window shown after 4200, it
    // has about 800. At least 1 ms is passed even when the time is used up.
    return shown && Sync(static_cast<int>(qMax<qint64>(1, timeoutMs - clock.elapsed())));
}

// Any widget stands for its top-level window. Asking for the id does not create a window: one not
// yet made gives 0.
unsigned long XScreen::ClientOf(const QWidget* widget)
{
    if (widget == nullptr)
        return 0;
    const QWidget* window = widget->window();
    return window->testAttribute(Qt::WA_WState_Created) ? window->internalWinId() : 0;
}

std::vector<unsigned long> XScreen::Stacking()
{
    std::vector<unsigned long> order;
    if (m_display == nullptr)
        return order;
    XSync(m_display, False);
    // Input-only windows are left out because they show nothing. A window that vanished since the
    // list was read fails the attribute query and drops out as well.
    auto mapped = [this](Window window, bool skipOverride) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) != 0 && attributes.map_state == IsViewable &&
               attributes.c_class == InputOutput && !(skipOverride && attributes.override_redirect);
    };
    if (WindowManaged()) {
        // The manager's list holds the client windows themselves, not their frames, so the ids can
        // be compared directly with ClientOf.
        for (unsigned long window :
             LongsProperty(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
            if (mapped(window, false))
                order.push_back(window);
        }
        return order;
    }
    // Without a window manager the server's own order of the root's children is the stacking; menus and
    // tooltips (override-redirect) are not windows a manager would stack.
    for (Window window : Children(m_display, DefaultRootWindow(m_display))) {
        if (mapped(window, true))
            order.push_back(window);
    }
    return order;
}

// Counts from the bottom, which is 0, among the windows Stacking lists at that moment; showing or
// hiding another window can shift it. -1 means not listed.
int XScreen::StackIndex(const QWidget* widget)
{
    const unsigned long client = ClientOf(widget);
    if (client == 0)
        return -1;
    const auto order = Stacking();
    const auto found = std::find(order.begin(), order.end(), client);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

bool XScreen::StackedAbove(const QWidget* upper, const QWidget* lower)
{
    return StackedAbove(ClientOf(upper), ClientOf(lower));
}

// Checks twice when a manager runs: the root's children give the order on the screen, and the
// manager's list must not contradict it. Both windows must be viewable.
bool XScreen::StackedAbove(unsigned long upper, unsigned long lower)
{
    if (m_display == nullptr || upper == 0 || lower == 0)
        return false;
    XSync(m_display, False);
    auto viewable = [this](Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    };
    if (!viewable(upper) || !viewable(lower))
        return false;
    const auto roots = Children(m_display, DefaultRootWindow(m_display));
    const auto up = std::find(roots.begin(), roots.end(), TopLevelOf(upper));
    const auto low = std::find(roots.begin(), roots.end(), TopLevelOf(lower));
    // The same position means both lie under one child of the root, which does not count as above.
    if (up == roots.end() || low == roots.end() || up <= low)
        return false;
    if (!WindowManaged())
        return true;
    const auto managed = Stacking();
    const auto managedUp = std::find(managed.begin(), managed.end(), upper);
    const auto managedLow = std::find(managed.begin(), managed.end(), lower);
    // A window the manager does not list, such as a pop-up, has no place to compare there, so the
    // order on the screen found above decides.
    return managedUp == managed.end() || managedLow == managed.end() || managedUp > managedLow;
}

// Climbs to the root's child holding the window: the manager's frame if there is one, otherwise
// the window itself. The root and a window that is gone give 0.
unsigned long XScreen::TopLevelOf(unsigned long window)
{
    const Window root = DefaultRootWindow(m_display);
    Window current = window;
    while (current != None) {
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, current, &rootReturn, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return current;
        current = parent;
    }
    return 0;
}

// Walks the root's children backwards, so the topmost window comes first. Either part of the class
// hint may match, without regard to case.
std::vector<unsigned long> XScreen::WindowsOfClass(const QString& resourceClass)
{
    std::vector<unsigned long> found;
    if (m_display == nullptr)
        return found;
    XSync(m_display, False);
    const auto roots = Children(m_display, DefaultRootWindow(m_display));
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, *it, &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        // The class hint sits on the client and not on the frame, so a managed window is looked up
        // below its frame; a pop-up has none.
        const Window client = attributes.override_redirect || !WindowManaged() ? *it : ClientBelow(*it);
        XClassHint hint = {nullptr, nullptr};
        if (XGetClassHint(m_display, client, &hint) != 0) {
            if (resourceClass.compare(QLatin1String(hint.res_class), Qt::CaseInsensitive) == 0 ||
                resourceClass.compare(QLatin1String(hint.res_name), Qt::CaseInsensitive) == 0)
                found.push_back(client);
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    return found;
}

QRect XScreen::Geometry(unsigned long window)
{
    if (m_display == nullptr || window == 0)
        return QRect();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return QRect();
    int x = 0;
    int y = 0;
    Window child = None;
    // The position in the attributes is relative to the parent, so the origin is translated: a
    // client at (4, 24) inside a borderless frame at (100, 100) gives (104, 124).
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

// 0 means that the property is absent or names no window.
unsigned long XScreen::TransientFor(const QWidget* widget)
{
    const unsigned long client = ClientOf(widget);
    if (m_display == nullptr || client == 0)
        return 0;
    XSync(m_display, False);
    const auto named = LongsProperty(m_display, client, "WM_TRANSIENT_FOR", XA_WINDOW);
    return named.empty() ? 0 : named.front();
}

bool XScreen::Exists(unsigned long window)
{
    if (m_display == nullptr || window == 0)
        return false;
    // Brings in errors of earlier requests before the count is read, so that they are not taken
    // for an error of this question.
    XSync(m_display, False);
    const int before = g_errors;
    XWindowAttributes attributes;
    const bool read = XGetWindowAttributes(m_display, window, &attributes) != 0;
    XSync(m_display, False);
    return read && g_errors == before;
}

bool XScreen::WaitStackedAbove(const QWidget* upper, const QWidget* lower, int timeoutMs)
{
    return QTest::qWaitFor([&] { return StackedAbove(upper, lower); }, timeoutMs);
}

// Searches level by level from the frame itself, so the marked window nearest to the top wins.
// With no mark found the frame is returned, so the result is not 0 for a real window.
unsigned long XScreen::ClientBelow(unsigned long frame)
{
    // The window manager marks each client window it manages with WM_STATE; the frame holds it somewhere below.
    const Atom state = XInternAtom(m_display, "WM_STATE", False);
    std::vector<Window> level{frame};
    while (!level.empty()) {
        std::vector<Window> next;
        for (Window window : level) {
            if (HasProperty(m_display, window, state))
                return window;
            const auto children = Children(m_display, window);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = next;
    }
    return frame;
}

// The first hit from the top is the answer. Rectangles alone decide; a window's shape is not
// looked at. 0 means bare root at that point.
unsigned long XScreen::ClientAt(const QPoint& screenPoint)
{
    if (m_display == nullptr)
        return 0;
    XSync(m_display, False);
    const auto children = Children(m_display, DefaultRootWindow(m_display));
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, *it, &attributes) == 0 || attributes.map_state != IsViewable ||
            attributes.c_class != InputOutput)
            continue;
        // These are children of the root, so their positions are screen positions already. The
        // border lies outside the width: 100 wide with a border of 2 covers 104.
        const QRect area(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                         attributes.height + 2 * attributes.border_width);
        if (area.contains(screenPoint))
            return attributes.override_redirect || !WindowManaged() ? *it : ClientBelow(*it);
    }
    return 0;
}

QPoint XScreen::ScreenCenter(const QWidget* widget)
{
    return widget != nullptr ? ScreenPoint(widget, widget->rect().center()) : QPoint(-1, -1);
}

// Goes through the server's position of the client window, so a frame or a move by the manager is
// taken into account. (-1, -1) stands for no answer, which Click tests for.
QPoint XScreen::ScreenPoint(const QWidget* widget, const QPoint& local)
{
    const unsigned long client = ClientOf(widget);
    if (m_display == nullptr || client == 0)
        return QPoint(-1, -1);
    XSync(m_display, False);
    // Widget units are passed on as X pixels unscaled, so the point is right only at a device
    // pixel ratio of 1.
    const QPoint inWindow = widget->mapTo(widget->window(), local);
    int x = 0;
    int y = 0;
    Window child = None;
    if (XTranslateCoordinates(m_display, client, DefaultRootWindow(m_display), inWindow.x(), inWindow.y(), &x, &y,
                              &child) == 0)
        return QPoint(-1, -1);
    return QPoint(x, y);
}

// Tests the centre point only: a window covered just at its edges is still in front, and one
// covered just at its centre is not.
bool XScreen::InFront(const QWidget* widget)
{
    const unsigned long client = ClientOf(widget);
    return client != 0 && ClientAt(ScreenCenter(widget)) == client;
}

bool XScreen::WaitInFront(const QWidget* widget, int timeoutMs)
{
    return QTest::qWaitFor([&] { return InFront(widget); }, timeoutMs);
}

// The click goes to whatever lies at the widget's centre; where that must be the widget, wait with
// WaitInFront first.
bool XScreen::Click(const QWidget* widget)
{
    const QPoint point = ScreenCenter(widget);
    return point.x() >= 0 && ClickAt(point);
}

bool XScreen::ClickAt(const QPoint& screenPoint)
{
    if (m_display == nullptr)
        return false;
    // The screen number -1 means the screen the pointer is on. The && chain keeps the order and
    // sends no press if the move failed.
    const bool sent = XTestFakeMotionEvent(m_display, -1, screenPoint.x(), screenPoint.y(), CurrentTime) != 0 &&
                      XTestFakeButtonEvent(m_display, 1, True, CurrentTime) != 0 &&
                      XTestFakeButtonEvent(m_display, 1, False, CurrentTime) != 0;
    XSync(m_display, False);
    return sent;
}

bool XScreen::PressAndSlideOff(const QPoint& pressed, const QPoint& released)
{
    if (m_display == nullptr)
        return false;
    // A stop on the way makes the slide a drag with several moves: from (10, 10) to (50, 30) it
    // passes (30, 20) with the button held.
    const QPoint halfway = (pressed + released) / 2;
    const bool sent = XTestFakeMotionEvent(m_display, -1, pressed.x(), pressed.y(), CurrentTime) != 0 &&
                      XTestFakeButtonEvent(m_display, 1, True, CurrentTime) != 0 &&
                      XTestFakeMotionEvent(m_display, -1, halfway.x(), halfway.y(), CurrentTime) != 0 &&
                      XTestFakeMotionEvent(m_display, -1, released.x(), released.y(), CurrentTime) != 0 &&
                      XTestFakeButtonEvent(m_display, 1, False, CurrentTime) != 0;
    XSync(m_display, False);
    return sent;
}

bool XScreen::PressKey(unsigned long keysym)
{
    if (m_display == nullptr)
        return false;
    // 0 means that no key of the present layout gives this keysym; nothing is sent then. Otherwise
    // the server delivers the key by its current focus.
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    const bool sent = code != 0 && XTestFakeKeyEvent(m_display, code, True, CurrentTime) != 0 &&
                      XTestFakeKeyEvent(m_display, code, False, CurrentTime) != 0;
    XSync(m_display, False);
    return sent;
}

// Besides a window the server may answer None (0) or PointerRoot (1), so the result need not name
// a real window.
unsigned long XScreen::FocusedClient()
{
    if (m_display == nullptr)
        return 0;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

// Under a manager the raise is redirected to it as a request it may handle later or decline. True
// therefore means asked, and WaitStackedAbove tells whether it happened.
bool XScreen::Raise(const QWidget* widget)
{
    const unsigned long client = ClientOf(widget);
    if (m_display == nullptr || client == 0)
        return false;
    XRaiseWindow(m_display, client);
    XSync(m_display, False);
    return true;
}

QImage XScreen::Grab()
{
    if (m_display == nullptr)
        return QImage();
    XSync(m_display, False);
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, root, &attributes) == 0)
        return QImage();
    XImage* shot = XGetImage(m_display, root, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return QImage();
    QImage image(shot->width, shot->height, QImage::Format_RGB32);
    // Scales one colour channel to 0..255 by its mask. For mask 0xF800 the shift is 11 and bits is
    // 31, so a channel value of 31 gives 255 and 16 gives 131.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        // Without this the loop below would find no set bit to stop at, and the division would be
        // by zero.
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        const unsigned long bits = mask >> shift;
        return static_cast<int>(((pixel >> shift) & bits) * 255 / bits);
    };
    for (int y = 0; y < shot->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < shot->width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            line[x] = qRgb(channel(pixel, shot->red_mask), channel(pixel, shot->green_mask), channel(pixel, shot->blue_mask));
        }
    }
    // Frees the pixels along with the structure, so it has to follow the last read of shot.
    XDestroyImage(shot);
    return image;
}

// Returns the path only when the picture was written, otherwise an empty string. An earlier
// picture of the same name is replaced.
QString XScreen::SaveScreenshot(const QString& name)
{
    const QString dir = KorvaneTestEnv::ArtefactDir();
    // The folder is made first, because saving an image does not create missing folders.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = Grab();
    return !image.isNull() && image.save(path) ? path : QString();
}

// Text for failure messages. Windows of other programs appear by id alone, since WidgetOf finds
// only this program's widgets. Without a connection Stacking is empty, so the property read below
// is not reached.
QString XScreen::Describe()
{
    QStringList lines;
    for (unsigned long window : Stacking()) {
        QString line = QStringLiteral("0x%1").arg(window, 0, 16);
        if (const QWidget* widget = WidgetOf(window))
            line += QStringLiteral(" %1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->windowTitle());
        const auto transient = LongsProperty(m_display, window, "WM_TRANSIENT_FOR", XA_WINDOW);
        if (!transient.empty())
            line += QStringLiteral(" for 0x%1").arg(transient.front(), 0, 16);
        lines << line;
    }
    return QStringLiteral("stacked, bottom first: ") + lines.join(QStringLiteral("; "));
}
