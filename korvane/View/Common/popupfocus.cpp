#include "View/Common/popupfocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
// A window system that gives a new window the keyboard does so as it maps it; a later activation is the
// operator's own (a click, a window switch).
constexpr qint64 kActivationWithShowMs = 3000;
} // namespace

void PopupFocus::Keep(QWidget* popup)
{
    if (popup != nullptr && popup->findChild<PopupFocus*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new PopupFocus(popup);
}

PopupFocus::PopupFocus(QWidget* popup) : QObject(popup), m_popup(popup)
{
    popup->setAttribute(Qt::WA_ShowWithoutActivating, true);
    popup->installEventFilter(this);
}

void PopupFocus::WatchWindow()
{
    QWindow* window = m_popup->windowHandle();
    if (window == nullptr || window == m_window)
        return;
    if (m_window != nullptr)
        m_window->removeEventFilter(this);
    m_window = window;
    m_window->installEventFilter(this);
}

bool PopupFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_clicked = true;
            if (!m_popup->isActiveWindow())
                m_popup->activateWindow();
        }
        return false;
    }
    if (watched != m_popup)
        return false;
    switch (event->type()) {
    case QEvent::Show: {
        // Sent before the window appears: the window in front is still the one the operator uses.
        QWidget* front = QApplication::activeWindow();
        m_before = front != m_popup ? front : nullptr;
        m_clicked = false;
        m_shown.start();
        WatchWindow();
        break;
    }
    case QEvent::WindowActivate:
        if (!m_clicked && m_before != nullptr && m_before->isVisible() && m_shown.elapsed() < kActivationWithShowMs)
            m_before->activateWindow();
        m_before = nullptr;
        break;
    case QEvent::Hide:
        m_before = nullptr;
        break;
    default:
        break;
    }
    return false;
}
