#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"

#if __has_include("ACS/ACSAuthorityManager/multidooreditwidget.h")
#include "ACS/ACSAuthorityManager/multidooreditwidget.h"
#define MULTIDOOR_EDITOR_PRESENT 1
#endif

void MultiDoorListWidget::ShowEditWidget(Nexa::AcsMultiDoorLock_t* rule, int mode)
{
#ifdef MULTIDOOR_EDITOR_PRESENT
    MultiDoorEditWidget editor(m_services, this);
    editor.SetMultiDoorLock(rule, mode);
    editor.exec();
#else
    Q_UNUSED(rule);
    Q_UNUSED(mode);
#endif
}
