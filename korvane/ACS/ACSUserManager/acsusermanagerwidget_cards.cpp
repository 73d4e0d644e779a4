// The persons page's card and mass-edit buttons: the dialogs of the cards subsystem, made on first use
// with the page as parent.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <vector>

#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

void ACSUserManagerWidget::OnAutoSendCard()
{
    // No check first: with nobody checked the dialog opens empty, and its search can still fill it.
    std::vector<unsigned long> codes;
    GetCheckedPersonCodes(codes);
    if (!m_pMassSendCardDlg)
        m_pMassSendCardDlg = new ACSMassSendCardDlg(m_services, this);
    m_pMassSendCardDlg->SetPersonList(codes);
    m_pMassSendCardDlg->exec();
}

void ACSUserManagerWidget::OnClickEdit()
{
    if (m_uCurDepID == 0) {
        ShowPrompt(tr("Select a department first."));
        return;
    }
    std::vector<unsigned long> codes;
    if (!GetCheckedPersonCodes(codes)) {
        ShowPrompt(tr("Select a person first."));
        return;
    }
    // The mass-edit dialog belongs to the cards subsystem.
    ShowPrompt(tr("Mass editing of persons is not available yet."));
}

void ACSUserManagerWidget::OnClickSetCardType()
{
    // The card-type dialog belongs to the cards subsystem.
    ShowPrompt(tr("Setting the card type is not available yet."));
}
