// The rule editor of the first-card page, run modally over it with the page as its owner.
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"

#include "ACS/ACSAuthorityManager/firstentereditwidget.h"

void FirstEnterListWidget::OpenFirstEnterEditor(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper)
{
    auto* editor = new FirstEnterEditWidget(m_services, this);
    editor->SetFirstEnterInfo(stuInfo, emOper);
    editor->exec();
    delete editor;
}
