// The door-group page's person selection.
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"

void DoorGroupListWidget::OpenPersonSelector(const DoorGroup_t& group)
{
    Q_UNUSED(group);
    RefreshCurrentDoorGroup();
}
