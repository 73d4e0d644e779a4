// The persons page while another program holds the person store: it says so instead of showing an empty
// list, keeps the GUI answering, and fills itself once the store can be read.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QLabel>
#include <QTimer>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "koina/sqlitestorecheck.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// How often a waiting page looks at the store again.
constexpr int kStoreRetryMs = 500;
} // namespace

bool ACSUserManagerWidget::WaitForStore()
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    const bool waiting = m_pStoreRetry && m_pStoreRetry->isActive();
    if (!store || store->CanReadNow(waiting ? 0 : Koina::SqliteBusyWaitMs())) {
        if (!m_bStoreViewsLoaded && m_bInit) {
            // What Init could not read.
            m_bStoreViewsLoaded = true;
            m_pUi->m_pAcsDepTreeWidget->LoadDepartments(store, 0);
            if (m_uCurDepID == 0)
                m_uCurDepID = m_pUi->m_pAcsDepTreeWidget->GetSelectedDepID();
            InitCardTypeButton();
            // The page's badge counts the persons' own failed downloads, those its changes leave. Its counts
            // read the person store's file too: while another program holds it, each would wait for it
            // once more.
            if (m_services.rightManager) {
                m_pUi->btnException->SetRightManager(m_services.rightManager);
                m_pUi->btnException->SetObjectType(RightDownTask_t::ObjectPerson);
            }
        }
        if (m_pStoreRetry)
            m_pStoreRetry->stop();
        m_pUi->lblStoreBusy->hide();
        return true;
    }
    if (!m_pStoreRetry) {
        m_pStoreRetry = new QTimer(this);
        m_pStoreRetry->setInterval(kStoreRetryMs);
        connect(m_pStoreRetry, &QTimer::timeout, this, &ACSUserManagerWidget::RetryStore);
    }
    m_pStoreRetry->start();
    m_pUi->lblStoreBusy->show();
    m_pUi->lblStoreBusy->raise();
    return false;
}

void ACSUserManagerWidget::RetryStore()
{
    // A page that is not shown waits too: it is filled when the operator comes back to it.
    RefreshPersonList();
}
