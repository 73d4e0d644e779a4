#include "View/Common/x11stacking.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace X11Stacking {

namespace {

constexpr int kMaxFrameDepth = 8;

// The window itself, and the windows up from it to the child of the root that holds it (a window manager's
// frames nest a window a few levels below the root).
QList<xcb_window_t> UpToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    QList<xcb_window_t> path{window};
    for (int depth = 0; depth < kMaxFrameDepth; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, path.last()), nullptr);
        if (tree == nullptr)
            break;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        path.append(parent);
    }
    return path;
}

// A window manager that supports the extended hints: it stacks what a client asks through the root.
bool WindowManaged(xcb_connection_t* connection, xcb_window_t root)
{
    static const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool managed = reply != nullptr && xcb_get_property_value_length(reply) >= 4;
    std::free(reply);
    return managed;
}

} // namespace

uint32_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool Available()
{
    return QX11Info::isPlatformX11();
}

Reading Read(const QList<QWidget*>& windows)
{
    Reading reading;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    QHash<xcb_window_t, const QWidget*> byTop;
    for (const QWidget* window : windows) {
        reading.places.insert(window, kNotStacked);
        const QWindow* handle = window->windowHandle();
        if (handle == nullptr || handle->handle() == nullptr)
            continue;
        byTop.insert(UpToRoot(connection, root, xcb_window_t(handle->winId())).last(), window);
    }
    // The keyboard: in a window of another program when neither it nor a window holding it is the client's.
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    xcb_window_t otherTop = XCB_WINDOW_NONE;
    xcb_window_t focused = focus != nullptr ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(focus);
    if (focused == XCB_INPUT_FOCUS_POINTER_ROOT || focused == root) {
        // The keys go to the window under the pointer: without a window manager, a program whose window the
        // operator clicked into has the keyboard so, while no window holds it.
        xcb_query_pointer_reply_t* pointer =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        focused = pointer != nullptr && pointer->same_screen ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
        std::free(pointer);
    }
    if (focused != XCB_WINDOW_NONE && focused != XCB_INPUT_FOCUS_POINTER_ROOT && focused != root) {
        QSet<xcb_window_t> own;
        for (const QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() != nullptr)
                own.insert(xcb_window_t(window->winId()));
        }
        const QList<xcb_window_t> path = UpToRoot(connection, root, focused);
        const bool ours = std::any_of(path.cbegin(), path.cend(), [&](xcb_window_t w) { return own.contains(w) || byTop.contains(w); });
        if (!ours) {
            // Shown, and one that draws: a window manager keeps the keyboard in a window of its own, unseen,
            // when it gives it to none.
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, path.last()), nullptr);
            if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT && !attributes->override_redirect) {
                reading.other = focused;
                otherTop = path.last();
            }
            std::free(attributes);
        }
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr) {
        reading.other = 0;
        return reading;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    bool otherFound = false;
    for (int i = 0; i < count; ++i) {
        if (const QWidget* window = byTop.value(children[i], nullptr))
            reading.places.insert(window, i);
        if (children[i] == otherTop) {
            reading.otherPlace = i;
            otherFound = true;
        }
    }
    std::free(tree);
    if (!otherFound)
        reading.other = 0;
    else
        reading.otherTop = otherTop;
    return reading;
}

void PutBeneath(const QList<QWidget*>& windows, int inPlace, unsigned long other)
{
    if (other == 0 || inPlace >= windows.size())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    if (WindowManaged(connection, root)) {
        // A request to the window manager, as Qt's own lowering is.
        for (int i = windows.size() - 1; i >= 0; --i) {
            const QWindow* handle = windows.at(i)->windowHandle();
            if (handle != nullptr && handle->handle() != nullptr) {
                const uint32_t mode = XCB_STACK_MODE_BELOW;
                xcb_configure_window(connection, xcb_window_t(handle->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &mode);
            }
        }
        return;
    }
    const xcb_window_t otherTop = UpToRoot(connection, root, xcb_window_t(other)).last();
    for (int i = std::max(inPlace, 0); i < windows.size(); ++i) {
        const QWindow* handle = windows.at(i)->windowHandle();
        if (handle == nullptr || handle->handle() == nullptr)
            continue;
        const uint32_t values[] = {otherTop, XCB_STACK_MODE_BELOW};
        xcb_configure_window(connection, xcb_window_t(handle->winId()),
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
}

void TakeServerTime()
{
    QX11Info::setAppTime(QX11Info::getTimestamp());
}

} // namespace X11Stacking
