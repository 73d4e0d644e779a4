#include "ACS/ACSAuthorityManager/multicardlistwidget.h"

void MultiCardListWidget::OpenMultiCardEditor(Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e mode)
{
    Q_UNUSED(rule);
    Q_UNUSED(mode);
}
