#include "View/Common/x11stackingwatch.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QX11Info>

#include <xcb/xcb.h>

#include "View/Common/x11stacking.h"


X11StackingWatch::X11StackingWatch(std::function<void()> changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed))
{
    if (!QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    m_root = root;
    m_stacking = X11Stacking::Atom(connection, "_NET_CLIENT_LIST_STACKING");
    m_active = X11Stacking::Atom(connection, "_NET_ACTIVE_WINDOW");
    // Qt's connection hears the root's properties already; the mask is kept whole should that change.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    constexpr uint32_t kWanted = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE;
    if (attributes != nullptr && (attributes->your_event_mask & kWanted) != kWanted) {
        const uint32_t mask = attributes->your_event_mask | kWanted;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    }
    std::free(attributes);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11StackingWatch::~X11StackingWatch()
{
    if (m_root != 0 && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11StackingWatch::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result);
    if (m_root == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        // The root hears of a focus only as it comes to or leaves the root itself (or no window).
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->event == m_root && m_changed)
            m_changed();
        return false;
    }
    if (type != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window == m_root && (notify->atom == m_stacking || notify->atom == m_active) && m_changed)
        m_changed();
    return false;
}
