#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

#include "ACS/ACSAuthorityManager/multicardeditwidget.h"

void MultiCardListWidget::OpenMultiCardEditor(Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e mode)
{
    // The editor hands the rule back through the page's owner operations while it runs.
    MultiCardEditWidget editor(m_services, this);
    if (editor.SetMultiCardInfo(rule, mode))
        editor.exec();
}
