/*
 * Fills a page with the plan editor, opened on the first plan of the application's store, and
 * saves that store on destruction. Without a store no editor is created, so the destructor and the
 * resize handler test their pointers first.
 */
#include "RealPlayCtrl/TaskEdit/qmonitortaskplanbasedlg.h"

#include <QResizeEvent>

#include "RealPlayCtrl/TaskEdit/qtaskplaneditor.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "qtalclientapp.h"

QMonitorTaskPlanBaseDlg::QMonitorTaskPlanBaseDlg(QWidget* parent)
    : QWidget(parent), m_store(TalClientApp().m_pTaskPlanSchemeManager)
{
    setObjectName(QStringLiteral("QMonitorTaskPlanBaseDlg"));
    if (m_store == nullptr)
        return;
    m_editor = new QTaskPlanEditor(this);
    m_editor->SetSchemeManager(m_store);
    m_editor->SelectPlanByIndex(0);
}

QMonitorTaskPlanBaseDlg::~QMonitorTaskPlanBaseDlg()
{
    if (m_store != nullptr)
        m_store->SaveScheme(nullptr);
}

void QMonitorTaskPlanBaseDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the editor, so it follows the page size only through this call.
    if (m_editor != nullptr)
        m_editor->setGeometry(rect());
}

void QMonitorTaskPlanBaseDlg::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden() reflects the page's own state: a page that is invisible merely because its parent
    // is not shown still counts as shown.
    QRecoverSubWndBase::AnswerRequest(request, TOUR_MODULE, !isHidden());
}
