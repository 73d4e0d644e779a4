#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include "ACS/ACSAuthorityManager/multicardeditwidget.h"

void MultiCardListWidget::OpenMultiCardEditor(Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e mode)
{
    // The editor refuses, with its own notice, an add while no user group has persons.
    MultiCardEditWidget editor(m_services, this);
    if (editor.SetMultiCardInfo(rule, mode))
        editor.exec();
}
