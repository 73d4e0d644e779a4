#include "View/Common/windowplacement.h"

#include <cstdlib>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include "View/Common/applicationevents.h"
#include "View/Common/x11stacking.h"

namespace {
// Two readings this far apart that agree: neither the program nor a window manager is moving the window.
constexpr int kSettleMs = 100;
constexpr int kMaxChecks = 5;

bool Watched(const QWindow* window)
{
    // A framed window's place is the frame's, which Qt reads itself; a menu or list is placed by Qt.
    const Qt::WindowFlags flags = window->flags();
    const Qt::WindowType type = window->type();
    return window->isTopLevel() && (flags & Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::Desktop;
}
} // namespace

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent)
{
    if (!X11Stacking::Available())
        return;
    ApplicationEvents::Instance()->Watch(this, [this](QObject* watched, QEvent* event) {
        return OnEvent(watched, event);
    });
}

namespace {
// Where the server shows the window, in Qt's pixels; false when it cannot tell.
bool ServerPlace(QWindow* window, QPoint* place)
{
    if (window == nullptr || !window->isVisible() || !window->isExposed() || !X11Stacking::Available())
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    if (connection == nullptr)
        return false;
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow(QX11Info::appScreen()));
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(window->winId()), root, 0, 0), nullptr);
    if (reply == nullptr)
        return false;
    const QPoint shown(reply->dst_x, reply->dst_y);
    std::free(reply);
    // Qt's place is in device-independent pixels, the server's in device pixels.
    const qreal ratio = window->devicePixelRatio();
    *place = ratio > 0 ? QPoint(qRound(shown.x() / ratio), qRound(shown.y() / ratio)) : shown;
    return true;
}
} // namespace

bool WindowPlacement::Correct(QWindow* window)
{
    QPoint onServer;
    if (!ServerPlace(window, &onServer) || window->position() == onServer)
        return false;
    // Asked for where it already is, the window does not move; Qt takes the place.
    window->setPosition(onServer);
    return true;
}

void WindowPlacement::CheckSettled(QWindow* window, QPoint qtPlace, QPoint serverPlace, int checksLeft)
{
    QPointer<QWindow> guarded(window);
    QTimer::singleShot(kSettleMs, this, [this, guarded, qtPlace, serverPlace, checksLeft] {
        QPoint now;
        if (guarded == nullptr || !ServerPlace(guarded, &now))
            return;
        // A window the program moved meanwhile, or one a window manager still places, is read again: a move
        // asked for and not yet carried out must not be undone.
        if (guarded->position() != qtPlace || now != serverPlace) {
            if (checksLeft > 1)
                CheckSettled(guarded, guarded->position(), now, checksLeft - 1);
            return;
        }
        Correct(guarded);
    });
}

bool WindowPlacement::OnEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Expose && type != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr)
        return false;
    m_read.removeAll(QPointer<QWindow>());
    if (type == QEvent::Hide || !window->isExposed()) {
        m_read.removeAll(window);
        return false;
    }
    if (!Watched(window) || m_read.contains(window))
        return false;
    m_read.append(window);
    QPoint onServer;
    if (ServerPlace(window, &onServer))
        CheckSettled(window, window->position(), onServer, kMaxChecks);
    return false;
}
