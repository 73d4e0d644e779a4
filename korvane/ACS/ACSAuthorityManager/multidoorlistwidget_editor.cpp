#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"

#include "ACS/ACSAuthorityManager/multidooreditwidget.h"

void MultiDoorListWidget::ShowEditWidget(Nexa::AcsMultiDoorLock_t* rule, int mode)
{
    MultiDoorEditWidget editor(m_services, this);
    editor.SetMultiDoorLock(rule, mode);
    editor.exec();
}
