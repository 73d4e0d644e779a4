#include "View/Common/x11stacking.h"

#include <cstdlib>

#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace X11Stacking {

bool Available()
{
    return QX11Info::isPlatformX11();
}

QHash<const QWidget*, int> Places(const QList<QWidget*>& windows)
{
    QHash<const QWidget*, int> places;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    QHash<xcb_window_t, const QWidget*> byTop;
    for (const QWidget* window : windows) {
        places.insert(window, kNotStacked);
        const QWindow* handle = window->windowHandle();
        if (handle == nullptr || handle->handle() == nullptr)
            continue;
        xcb_window_t id = xcb_window_t(handle->winId());
        // A window manager's frames nest a window a few levels below the root.
        for (int depth = 0; depth < 8; ++depth) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
            if (tree == nullptr)
                break;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE)
                break;
            id = parent;
        }
        byTop.insert(id, window);
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr)
        return places;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count; ++i) {
        if (const QWidget* window = byTop.value(children[i], nullptr))
            places.insert(window, i);
    }
    std::free(tree);
    return places;
}

} // namespace X11Stacking
