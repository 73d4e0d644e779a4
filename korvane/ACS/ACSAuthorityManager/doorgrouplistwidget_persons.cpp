// The door-group page's person selection.
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"

#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"

void DoorGroupListWidget::OpenPersonSelector(const DoorGroup_t& group)
{
    // One dialog per group and showing; it stores, downloads and shows the group again itself.
    DoorGroupUsersSelectDlg dialog(m_services, this, this);
    dialog.SetDoorGroup(&group, Nexa::OperatorModify);
    dialog.exec();
}
