// reading and issuing
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "facetta/vocombobox.h"

void ACSMassSendCardDlg::OnSelCboItem(int index)
{
    Q_UNUSED(index);
}

void ACSMassSendCardDlg::OnClickStartRead()
{
}

void ACSMassSendCardDlg::OnTimerReadCard()
{
}

int ACSMassSendCardDlg::OnACSEventOccur(const AlarmEvent_t& event)
{
    Q_UNUSED(event);
    return 0;
}

int ACSMassSendCardDlg::OnACSEventDisappear(const AlarmEvent_t& event)
{
    Q_UNUSED(event);
    return 0;
}

void ACSMassSendCardDlg::OnSlotHandleFinger(int iReadID, QString strCard)
{
    Q_UNUSED(iReadID);
    Q_UNUSED(strCard);
}

void ACSMassSendCardDlg::OnClickOKBtn()
{
}

void ACSMassSendCardDlg::EndIssuing()
{
}

bool ACSMassSendCardDlg::OpenCardIssuer()
{
    return false;
}

bool ACSMassSendCardDlg::SetCurrentRowCard(const QString& card)
{
    Q_UNUSED(card);
    return false;
}

void ACSMassSendCardDlg::MoveToNextPerson()
{
}

bool ACSMassSendCardDlg::IsCardInList(const QString& card)
{
    Q_UNUSED(card);
    return false;
}

ACSMassSendCardDlg::Source ACSMassSendCardDlg::CurrentSource() const
{
    return m_pUi->cboSendCardType->currentIndex() == SourceController ? SourceController : SourceCardIssuer;
}

bool ACSMassSendCardDlg::IsIssuing() const
{
    return false;
}
