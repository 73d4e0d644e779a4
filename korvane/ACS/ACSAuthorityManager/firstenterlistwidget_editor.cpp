// The rule editor of the first-card page, run modally over it with the page as its owner.
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

void FirstEnterListWidget::OpenFirstEnterEditor(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper)
{
    // The editor is wired in with its own class; until then Add and Modify open nothing.
    Q_UNUSED(stuInfo);
    Q_UNUSED(emOper);
}
