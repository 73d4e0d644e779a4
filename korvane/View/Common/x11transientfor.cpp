#include "View/Common/x11transientfor.h"

#include <QVariant>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

// The parent whose going this window watches, so that it is watched once.
const char kWatchedParent[] = "korvaneTransientForWatched";

void ForgetTransientFor(QWindow* window)
{
    if (window->handle() != nullptr)
        xcb_delete_property(QX11Info::connection(), xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR);
}

// A parent destroyed while the window is shown leaves the property naming a window that no longer exists (and
// whose number the server may give to another one): the window names none once it goes.
void WatchParent(QWindow* window, QWindow* parent)
{
    QObject* watched = window->property(kWatchedParent).value<QObject*>();
    if (watched == parent)
        return;
    if (watched != nullptr)
        QObject::disconnect(watched, &QObject::destroyed, window, nullptr);
    window->setProperty(kWatchedParent, QVariant::fromValue<QObject*>(parent));
    if (parent == nullptr)
        return;
    QObject::connect(parent, &QObject::destroyed, window, [window](QObject* gone) {
        if (window->property(kWatchedParent).value<QObject*>() != gone)
            return;
        window->setProperty(kWatchedParent, QVariant());
        ForgetTransientFor(window);
    });
}

} // namespace

void WriteTransientFor(QWindow* window)
{
    WriteTransientFor(window, nullptr);
}

void WriteTransientFor(QWindow* window, QWindow* named)
{
    if (window == nullptr || window->handle() == nullptr || !QX11Info::isPlatformX11())
        return;
    QWindow* parent = named != nullptr ? named : window->transientParent();
    // Qt's own connection: the property changes before the raises Qt sends after it.
    if (parent == nullptr || parent->handle() == nullptr) {
        // The window it lay over is gone or no longer its own: it names none rather than that one.
        WatchParent(window, nullptr);
        ForgetTransientFor(window);
        return;
    }
    WatchParent(window, parent);
    const xcb_window_t parentId = xcb_window_t(parent->winId());
    xcb_change_property(QX11Info::connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
}
