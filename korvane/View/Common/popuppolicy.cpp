#include "View/Common/popuppolicy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include "System/qsystem.h"
#include "View/Common/applicationevents.h"
#include "View/Common/modalstack.h"
#include "View/Common/windoworder.h"

namespace {
// A window system that gives a new window the keyboard does so as it maps it; a later activation is the
// operator's own (a window switch).
constexpr qint64 kActivationWithShowMs = 3000;

// The latest modal window that is not the window's own; null when none is open.
QWidget* LatestModalBesides(const QWidget* window)
{
    QWidget* latest = nullptr;
    for (QWidget* modal : ModalStack::Instance()->Windows()) {
        if (modal != window && !WindowOrder::OwnedBy(modal, window))
            latest = modal;
    }
    return latest;
}

bool IsReturn(const QEvent* event)
{
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The policy of a pop-up that does not have the operator's keys yet.
const PopupPolicy* StrayKeysPolicy(const QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    const auto* policy = window->findChild<PopupPolicy*>(QString(), Qt::FindDirectChildrenOnly);
    return policy != nullptr && !policy->HasOperatorKeys() ? policy : nullptr;
}
} // namespace

PopupPolicy::PopupPolicy(QWidget* popup) : QObject(popup), m_popup(popup)
{
    popup->setAttribute(Qt::WA_ShowWithoutActivating, true);
    KeepButtonsOffKeyboard();
    // Where it lies is the window order's: its showing and its events are told there.
    WindowOrder::Instance()->AddPopup(popup);
    ApplicationEvents::Instance()->Watch(this, [this](QObject* watched, QEvent* event) {
        return OnEvent(watched, event);
    });
}

bool PopupPolicy::ScreenLocked()
{
    return QSystem::GetInstance()->m_ScreenLocked;
}

void PopupPolicy::SetShowAction(std::function<void()> show)
{
    m_show = std::move(show);
}

void PopupPolicy::Show()
{
    if (ScreenLocked()) {
        m_waiting = true;
        // Queued: the lock's end is told from inside the unlock, which shows the client's windows again
        // after it.
        connect(QSystem::GetInstance(), &QSystem::SignalScreenLockChanged, this, &PopupPolicy::Retry,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    m_waiting = false;
    if (m_show) {
        m_show();
        return;
    }
    Present();
}

void PopupPolicy::Retry()
{
    if (m_waiting && !ScreenLocked())
        Show();
}

void PopupPolicy::Present()
{
    if (m_popup->isHidden()) {
        // The showing is the pop-up's event; it keeps the keys from it.
        WindowOrder::Instance()->Show(m_popup);
        return;
    }
    // Something new to see in a pop-up the operator is not working in: the keys typed elsewhere stay there.
    // The window system hands the keyboard to no window already mapped: nothing is taken back.
    if (QApplication::activeWindow() != m_popup)
        Disarm(false);
    KeepButtonsOffKeyboard();
    // Behind the screen lock it stays beneath the lock's dialog until its next event.
    if (!ScreenLocked())
        WindowOrder::Instance()->PopupEvent(m_popup);
}

void PopupPolicy::TakeKeyboard()
{
    m_takeKeyboard = true;
}

void PopupPolicy::Disarm(bool showing)
{
    m_aimed = false;
    // Refreshed as it shows (a pop-up that fills itself after its showing), it may still be handed the
    // keyboard: what the showing armed stays.
    if (showing)
        m_disarmed.start();
    QWidget* front = QApplication::activeWindow();
    // Behind another pop-up that has not got the operator's keys either, the operator types in the window
    // that one gives them back to.
    if (const PopupPolicy* other = StrayKeysPolicy(front))
        front = other->m_operatorWindow;
    // No window of the client has the keyboard (the pop-up before was closed): the operator works in the
    // dialog in front, or in the pop-up's own window.
    if (front == nullptr || front == m_popup || !front->isVisible())
        front = FrontWindow();
    m_operatorWindow = front;
}

QWidget* PopupPolicy::FrontWindow() const
{
    QWidget* front = LatestModalBesides(m_popup);
    if (front == nullptr && m_popup->parentWidget() != nullptr)
        front = m_popup->parentWidget()->window();
    return front;
}

void PopupPolicy::OnPopupShown()
{
    KeepButtonsOffKeyboard();
    if (m_takeKeyboard) {
        m_takeKeyboard = false;
        m_aimed = true;
    } else {
        Disarm(true);
    }
}

void PopupPolicy::KeepButtonsOffKeyboard()
{
    // Neither a window's activation nor Tab puts a button under Space, and no button is Return's.
    for (QAbstractButton* button : m_popup->findChildren<QAbstractButton*>()) {
        if (button->focusPolicy() & Qt::TabFocus)
            button->setFocusPolicy(Qt::ClickFocus);
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
}

void PopupPolicy::ForwardKey(QKeyEvent* event)
{
    QWidget* target = m_operatorWindow;
    if (target == nullptr || !target->isVisible() || target == m_popup || target->windowHandle() == nullptr)
        return;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(target->windowHandle(), &copy);
}

bool PopupPolicy::OnEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_popup) {
        if (type == QEvent::Show) {
            OnPopupShown();
        } else if (type == QEvent::Hide) {
            // Closed by the operator, the pop-up gives the keyboard back to the window it came over: also when
            // a window inside it (a video surface) has the keyboard, which leaves the pop-up itself inactive.
            QWindow* focus = QGuiApplication::focusWindow();
            const bool hadKeyboard = m_popup->isActiveWindow() || (focus != nullptr && InPopupWindow(focus));
            if (hadKeyboard && m_operatorWindow != nullptr && m_operatorWindow->isVisible())
                WindowOrder::GiveKeyboard(m_operatorWindow);
        } else if (type == QEvent::WindowActivate && !m_aimed && m_disarmed.isValid() &&
                   m_disarmed.elapsed() < kActivationWithShowMs &&
                   m_operatorWindow != nullptr && m_operatorWindow->isVisible()) {
            WindowOrder::GiveKeyboard(m_operatorWindow);
        }
        return false;
    }
    switch (type) {
    case QEvent::MouseButtonPress: {
        // Only a window that is not blocked sees the press: the operator aims at it.
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !m_popup->isVisible())
            break;
        if (InPopupWindow(window)) {
            // The window order brings it up for the click; the keyboard is the operator's for it.
            m_aimed = true;
            WindowOrder::GiveKeyboard(m_popup);
        } else if (const QWidget* widget = WindowOrder::WidgetOf(window);
                   widget == nullptr || !WindowOrder::OwnedBy(widget, m_popup)) {
            m_aimed = false;
            m_disarmed.invalidate();
        }
        break;
    }
    case QEvent::ShortcutOverride:
        // A key for the pop-up's window works none of its shortcuts before the operator has clicked into it.
        if (!m_aimed && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_popup) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The pop-up's window, or a window of its own inside it (a video surface), has the keyboard.
        if (!m_aimed && InPopupWindow(watched)) {
            ForwardKey(static_cast<QKeyEvent*>(event));
            return true;
        }
        // Clicked into, the button the operator clicked takes Space; Return, meant for another window a
        // moment before, presses none (whatever became a button's since it was shown).
        if (m_aimed && IsReturn(event) && qobject_cast<QAbstractButton*>(watched) != nullptr &&
            static_cast<QWidget*>(watched)->window() == m_popup)
            return true;
        break;
    default:
        break;
    }
    return false;
}

bool PopupPolicy::InPopupWindow(const QObject* object) const
{
    const QWindow* popupWindow = m_popup->windowHandle();
    const auto* window = qobject_cast<const QWindow*>(object);
    return popupWindow != nullptr && window != nullptr &&
           (window == popupWindow || popupWindow->isAncestorOf(window, QWindow::ExcludeTransients));
}
