#include "View/Common/x11transientfor.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

void WriteTransientFor(QWindow* window)
{
    if (window == nullptr || window->handle() == nullptr || !QX11Info::isPlatformX11())
        return;
    const QWindow* parent = window->transientParent();
    if (parent == nullptr || parent->handle() == nullptr)
        return;
    // Qt's own connection: the property comes before the raises Qt sends after it.
    const xcb_window_t parentId = xcb_window_t(parent->winId());
    xcb_change_property(QX11Info::connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
}
