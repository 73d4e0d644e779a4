#include "View/Common/popuppolicy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "System/qsystem.h"
#include "View/Common/applicationevents.h"
#include "View/Common/modalstack.h"
#include "View/Common/windowraise.h"
#include "View/Common/x11transientfor.h"

namespace {
// A window system that gives a new window the keyboard does so as it maps it; a later activation is the
// operator's own (a window switch).
constexpr qint64 kActivationWithShowMs = 3000;

// The window belongs to the pop-up (a question it asks): it lies over it already.
bool OwnedBy(const QWidget* window, const QWidget* popup)
{
    for (const QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == popup)
            return true;
    }
    const QWindow* popupWindow = popup->windowHandle();
    for (const QWindow* handle = window->windowHandle(); handle != nullptr && popupWindow != nullptr;
         handle = handle->transientParent()) {
        if (handle == popupWindow)
            return true;
    }
    return false;
}

QWidget* WidgetOf(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

QWindow* OwnerWindow(const QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    return owner != nullptr ? owner->window()->windowHandle() : nullptr;
}

void SetTransientParent(QWidget* window, QWindow* over)
{
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || over == handle)
        return;
    // Qt decides again whether a modal window blocks the window.
    if (handle->transientParent() != over)
        handle->setTransientParent(over);
    // Qt tells the window manager only as the window maps.
    if (window->isVisible())
        WriteTransientFor(handle);
}

bool IsPopup(const QWidget* window)
{
    return window->findChild<PopupPolicy*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// The window the operator works in while no dialog is open, for a pop-up without a parent of its own: the
// active window or, when that is another pop-up, the window that one lies over; with none active (the
// keyboard is in no window of the client's), the main window: the largest shown window of no other's that
// blocks nothing.
QWindow* WorkWindow(const QWidget* popup)
{
    QWidget* window = QApplication::activeWindow();
    // A pop-up is never made transient for another, so the chain ends.
    while (window != nullptr && window != popup && !OwnedBy(window, popup)) {
        if (!IsPopup(window))
            return window->windowHandle();
        const QWindow* handle = window->windowHandle();
        window = handle != nullptr && handle->transientParent() != nullptr ? WidgetOf(handle->transientParent())
                                                                           : nullptr;
    }
    if (window != nullptr)
        return nullptr;
    QWidget* main = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == popup || !top->isVisible() || top->parentWidget() != nullptr || top->isModal() || IsPopup(top) ||
            top->windowHandle() == nullptr || top->windowHandle()->transientParent() != nullptr)
            continue;
        const QSize size = top->size();
        if (main == nullptr || size.width() * size.height() > main->width() * main->height())
            main = top;
    }
    return main != nullptr ? main->windowHandle() : nullptr;
}

// The latest modal window that is not the window's own; null when none is open.
QWidget* LatestModalBesides(const QWidget* window)
{
    QWidget* latest = nullptr;
    for (QWidget* modal : ModalStack::Instance()->Windows()) {
        if (modal != window && !OwnedBy(modal, window))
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
    ModalStack* stack = ModalStack::Instance();
    connect(stack, &ModalStack::SignalShown, this, &PopupPolicy::OnModalChanged);
    connect(stack, &ModalStack::SignalHidden, this, &PopupPolicy::OnModalChanged);
    ApplicationEvents::Instance()->Watch(this, [this](QObject* watched, QEvent* event) {
        return OnEvent(watched, event);
    });
    // A window manager raises the window it activates, the dialog that showed just before the event (it
    // focuses a window once it has mapped it) or the window the policy handed the keyboard back to, and
    // with a modal one its whole family, which puts the pop-up beneath the dialog it lies over: it comes
    // back over that window.
    // Any other change of the focus, later or to another window, is the operator's or another program's,
    // and leaves the pop-up where it lies.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus == nullptr || !m_popup->isVisible() || !m_broughtUp.isValid() ||
            m_broughtUp.elapsed() >= kActivationWithShowMs)
            return;
        const QWindow* handle = m_popup->windowHandle();
        const QWidget* focused = WidgetOf(focus);
        const bool over = handle != nullptr && handle->transientParent() == focus && focused != nullptr &&
                          focused->isModal();
        const bool handedBack = m_handedBack && m_operatorWindow != nullptr && m_operatorWindow->windowHandle() == focus;
        if (over || handedBack)
            PlaceSoon();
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
        // The showing places the pop-up and keeps the keys from it.
        m_popup->show();
        return;
    }
    // Something new to see in a pop-up the operator is not working in: the keys typed elsewhere stay there.
    // The window system hands the keyboard to no window already mapped: nothing is taken back.
    if (QApplication::activeWindow() != m_popup)
        Disarm(false);
    KeepButtonsOffKeyboard();
    BringUp();
}

void PopupPolicy::TakeKeyboard()
{
    m_takeKeyboard = true;
}

void PopupPolicy::BringUp()
{
    m_dialogsAtEvent.clear();
    for (QWidget* modal : ModalStack::Instance()->Windows())
        m_dialogsAtEvent.append(modal);
    m_broughtUp.start();
    m_handedBack = false;
    Place(Placing::Raise);
    PlaceSoon();
}

void PopupPolicy::Place(Placing placing)
{
    // A pop-up shown before the screen was locked stays beneath the lock's dialog, which blocks it.
    if (ScreenLocked()) {
        PutBack(m_popup);
        return;
    }
    QWidget* over = nullptr;
    // The windows that stay above the pop-up, in the order they came: the questions of other windows
    // that came after the dialog it lies over, and whatever the pop-up itself opened (its questions).
    QList<QWidget*> above;
    for (QWidget* modal : ModalStack::Instance()->Windows()) {
        if (modal == m_popup)
            continue;
        // A dialog the operator opened after the pop-up's last event lies above it until the next one; a
        // question stays above it whenever it came.
        if (!OwnedBy(modal, m_popup) && !ModalStack::IsQuestion(modal) && !m_dialogsAtEvent.contains(modal))
            continue;
        if (OwnedBy(modal, m_popup) || ModalStack::IsQuestion(modal)) {
            above.append(modal);
        } else {
            // A dialog opened over a question holds the input until it closes: the pop-up lies over it.
            over = modal;
            QList<QWidget*> own;
            for (QWidget* window : qAsConst(above)) {
                if (OwnedBy(window, m_popup))
                    own.append(window);
            }
            above = own;
        }
    }
    QWindow* base = over != nullptr ? over->windowHandle() : OwnerWindow(m_popup);
    if (base == nullptr)
        base = WorkWindow(m_popup);
    const QWindow* current = m_popup->windowHandle() != nullptr ? m_popup->windowHandle()->transientParent() : nullptr;
    // The operator has left the client: the pop-up stays over the window it lay over while that is shown.
    if (base != nullptr || current == nullptr || !current->isVisible())
        SetTransientParent(m_popup, base);
    if (placing == Placing::Keep)
        return;
    RaiseWindow(m_popup);
    for (QWidget* window : qAsConst(above))
        RaiseWindow(window);
    // A menu or a combo box's list the operator has open stays in front of what it covers, and takes the
    // click on the entry the operator sees.
    if (QWidget* menu = QApplication::activePopupWidget())
        RaiseWindow(menu);
}

void PopupPolicy::PlaceSoon()
{
    if (m_placeQueued)
        return;
    m_placeQueued = true;
    // After the event loop has sent what Qt asked of the window system (the pop-up's or a question's map):
    // a window manager handles the requests in that order.
    QTimer::singleShot(0, this, [this] {
        m_placeQueued = false;
        if (m_popup->isVisible())
            Place(Placing::Raise);
    });
}

void PopupPolicy::OnModalChanged(QWidget* window)
{
    // Only the window it lies over may change: a dialog that has closed leaves it over the one beneath.
    if (window != m_popup && m_popup->isVisible())
        Place(Placing::Keep);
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
    BringUp();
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
            PutBack(m_popup);
            // Closed by the operator, the pop-up gives the keyboard back to the window it came over.
            if (m_popup->isActiveWindow() && m_operatorWindow != nullptr && m_operatorWindow->isVisible())
                m_operatorWindow->activateWindow();
        } else if (type == QEvent::WindowActivate && !m_aimed && m_disarmed.isValid() &&
                   m_disarmed.elapsed() < kActivationWithShowMs &&
                   m_operatorWindow != nullptr && m_operatorWindow->isVisible()) {
            m_handedBack = true;
            m_operatorWindow->activateWindow();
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
            m_aimed = true;
            m_broughtUp.invalidate();
            // The operator's click brings the pop-up up, over another pop-up that came later.
            RaiseWindow(m_popup);
            if (!m_popup->isActiveWindow())
                m_popup->activateWindow();
        } else if (const QWidget* widget = WidgetOf(window); widget == nullptr || !OwnedBy(widget, m_popup)) {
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

void PopupPolicy::PutAbove(QWidget* window)
{
    if (window == nullptr)
        return;
    QWidget* top = LatestModalBesides(window);
    if (top == nullptr)
        top = QApplication::activeWindow();
    // A window manager keeps a window over the one it is transient for; over its own parent only, the
    // window could open beneath a dialog that parent opened before.
    if (top != nullptr && top != window && !OwnedBy(top, window))
        SetTransientParent(window, top->window()->windowHandle());
    RaiseWindow(window);
}

void PopupPolicy::PutBack(QWidget* window)
{
    if (window != nullptr)
        SetTransientParent(window, OwnerWindow(window));
}
