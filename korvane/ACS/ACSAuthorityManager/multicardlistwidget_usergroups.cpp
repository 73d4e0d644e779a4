// The user groups behind the rules: the manager opened from the page, and the reminder that covers the
// page while there is no group to make a rule of.
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include <vector>

#include "ACS/ACSAuthorityManager/multicardlistwidgetform.h"
#include "ACS/ACSAuthorityManager/multicardusergrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"

namespace {
// The figures the group query is asked with; it answers every match whatever they are.
constexpr int kGroupsPerPage = 2000;
constexpr int kFirstPage = 1;
} // namespace

bool MultiCardListWidget::HasUserGroups() const
{
    if (!m_services.rightManager)
        return false;
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> groups;
    m_services.rightManager->QueryMultiCardUserGroups(kGroupsPerPage, kFirstPage, QString(), groups);
    return !groups.empty();
}

void MultiCardListWidget::SetNoUserGroupRemindWidgetVisible(bool bVisible)
{
    m_pUi->wdtRemind->setVisible(bVisible);
    m_pUi->btnUserGroup->setVisible(!bVisible);
    if (bVisible)
        m_pUi->wdtRemind->raise();
}

void MultiCardListWidget::OnBnClickedBtnUserGroup()
{
    RunUserGroupManager();
    SetNoUserGroupRemindWidgetVisible(!HasUserGroups());
}

void MultiCardListWidget::RunUserGroupManager()
{
    MultiCardUserGroupListWidget manager(m_services, this);
    manager.exec();
}
