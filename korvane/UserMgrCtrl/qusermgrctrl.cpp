#include "UserMgrCtrl/qusermgrctrl.h"

#include "System/qsystem.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"

QUserMgrCtrl::QUserMgrCtrl(QWidget* parent) : QWidget(parent)
{
    m_userRoleWnd = new QUserRoleWnd(this);
}

void QUserMgrCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_userRoleWnd->setGeometry(rect());
}

void QUserMgrCtrl::customEvent(QEvent* event)
{
    // Only the saved-layout request, and only while the client reopens its layout at start; the page keeps
    // no state of its own, so the record names the module alone.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, USER_MODULE, !isHidden());
}
