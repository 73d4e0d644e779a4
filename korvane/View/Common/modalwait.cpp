#include "View/Common/modalwait.h"

#include <QApplication>
#include <QWidget>

namespace {
// How often a waiting pop-up looks whether the dialog is gone: soon enough that the operator sees it come
// as the dialog closes.
constexpr int kLookMs = 150;
} // namespace

ModalWait::ModalWait(QWidget* popup)
    : QObject(popup)
    , m_popup(popup)
{
    m_timer.setInterval(kLookMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalWait::OnTick);
}

bool ModalWait::Blocked(const QWidget* popup)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || popup == nullptr)
        return false;
    return modal != popup && !popup->isAncestorOf(modal);
}

void ModalWait::Show()
{
    if (m_popup == nullptr)
        return;
    if (Blocked(m_popup)) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    m_popup->show();
    m_popup->raise();
}

void ModalWait::OnTick()
{
    if (m_popup == nullptr || Blocked(m_popup))
        return;
    Show();
}
