/*
 * Follows the application's show and hide events to keep a list of modal windows, latest last, and
 * signals each change an event makes to it. The constructor adds windows already open, without a
 * signal.
 */
#include "View/Common/modalstack.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include "View/Common/applicationevents.h"
#include "lxgui/lxmessagebox.h"

ModalStack* ModalStack::Instance()
{
    // The stack is deleted with the application object that owns it; the QPointer then reads null
    // instead of dangling.
    static QPointer<ModalStack> stack;
    if (stack == nullptr)
        stack = new ModalStack(qApp);
    return stack;
}

ModalStack::ModalStack(QObject* parent) : QObject(parent)
{
    ApplicationEvents::Instance()->Watch(this, [this](QObject* watched, QEvent* event) {
        OnEvent(watched, event);
        return false;
    });
    // Windows that were open before the first pop-up asked.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isModal())
            m_windows.append(window);
    }
}

QList<QWidget*> ModalStack::Windows() const
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : m_windows) {
        if (window != nullptr && window->isVisible())
            windows.append(window);
    }
    return windows;
}

bool ModalStack::IsQuestion(const QWidget* window)
{
    return qobject_cast<const LXGUI::LXMessageBox*>(window) != nullptr ||
           qobject_cast<const QMessageBox*>(window) != nullptr;
}

void ModalStack::OnEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return;
    auto* window = static_cast<QWidget*>(watched);
    // A window the window system minimises or restores stays open.
    if (!window->isWindow() || event->spontaneous())
        return;
    // Entries whose window was deleted read null and are dropped here.
    m_windows.removeAll(QPointer<QWidget>());
    if (type == QEvent::Show) {
        // exec makes a dialog modal before it shows it.
        if (!window->isModal())
            return;
        // Removed first, so a window shown again moves to the end instead of standing twice: A, B
        // becomes B, A.
        m_windows.removeAll(window);
        m_windows.append(window);
        emit SignalShown(window);
        return;
    }
    // Being in the list decides, not isModal, since a window's modality can change between its
    // show and its hide.
    if (m_windows.removeAll(window) > 0)
        emit SignalHidden(window);
}
