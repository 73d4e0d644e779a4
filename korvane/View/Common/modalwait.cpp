#include "View/Common/modalwait.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "System/qsystem.h"

namespace {
// How often a waiting pop-up looks whether the dialog is gone: soon enough that the operator sees it come
// as the dialog closes.
constexpr int kLookMs = 150;

bool ModalDialogOver(const QWidget* popup)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || popup == nullptr)
        return false;
    return modal != popup && !popup->isAncestorOf(modal);
}
} // namespace

ModalWait::ModalWait(QWidget* popup, int waitFor)
    : QObject(popup)
    , m_popup(popup)
    , m_waitFor(waitFor)
{
    m_timer.setInterval(kLookMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalWait::Retry);
}

bool ModalWait::ScreenLocked()
{
    return QSystem::GetInstance()->m_ScreenLocked;
}

bool ModalWait::Blocked(const QWidget* popup)
{
    return ScreenLocked() || ModalDialogOver(popup);
}

bool ModalWait::Holds() const
{
    return ((m_waitFor & ForScreenLock) && ScreenLocked()) || ((m_waitFor & ForModalDialog) && ModalDialogOver(m_popup));
}

void ModalWait::SetShowAction(std::function<void()> show)
{
    m_show = std::move(show);
}

void ModalWait::Show()
{
    if (m_popup == nullptr)
        return;
    if (Holds()) {
        m_waiting = true;
        if (m_waitFor & ForModalDialog)
            m_timer.start();
        // Queued: the lock's end is told from inside the unlock, which shows the client's windows again
        // after it.
        if (m_waitFor & ForScreenLock)
            connect(QSystem::GetInstance(), &QSystem::SignalScreenLockChanged, this, &ModalWait::Retry,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    m_waiting = false;
    m_timer.stop();
    if (m_show) {
        m_show();
        return;
    }
    m_popup->show();
    m_popup->raise();
}

void ModalWait::Retry()
{
    if (m_popup == nullptr || !m_waiting || Holds())
        return;
    Show();
}

void ModalWait::RaiseAbove(QWidget* popup)
{
    if (popup == nullptr)
        return;
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr || top == popup)
        top = QApplication::activeWindow();
    if (top != nullptr && top != popup && !popup->isAncestorOf(top)) {
        // A window manager keeps a window over the one it is transient for; over its own parent only, the
        // pop-up could open beneath a dialog that parent opened before.
        QWindow* window = popup->windowHandle();
        QWindow* over = top->window()->windowHandle();
        if (window != nullptr && over != nullptr && over != window)
            window->setTransientParent(over);
    }
    popup->raise();
}

void ModalWait::RestoreOwner(QWidget* popup)
{
    if (popup == nullptr || popup->windowHandle() == nullptr)
        return;
    QWidget* owner = popup->parentWidget();
    popup->windowHandle()->setTransientParent(owner != nullptr ? owner->window()->windowHandle() : nullptr);
}
