// The persons page's card and mass-edit buttons: the dialogs of the cards subsystem, made on first use
// with the page as parent.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <vector>

#include "ACS/ACSUserManager/acsmasseditwidget.h"
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"
#include "ACS/ACSUserManager/acssetcardtypedlg.h"
#include "Encryption/thispcsecret.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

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
    if (!m_pMassEditDlg) {
        m_pMassEditDlg = new ACSMassEditWidget(
            m_services.personStore,
            [this](const MeridModel::_DepartmentnodeInfo& department, const QDateTime& start, const QDateTime& end,
                   bool setValidity) { MassEditPersons(department, start, end, setValidity); },
            this);
    }
    m_pMassEditDlg->LoadDepartmentTree(m_uCurDepID);
    m_pMassEditDlg->exec();
}

void ACSUserManagerWidget::OnClickSetCardType()
{
    if (!m_pSetCardTypeDlg) {
        m_pSetCardTypeDlg = new ACSSetCardTypeDlg(
            m_services.personStore,
            [this](int type, const QString& password, int samIndex) { ApplyCardIssuerType(type, password, samIndex); },
            this);
        connect(m_pSetCardTypeDlg, &ACSSetCardTypeDlg::SignalBtnOk, this, &ACSUserManagerWidget::OnSetCardIDOk);
    }
    int type = 0;
    QString password;
    int samIndex = 0;
    ReadCardIssuerType(type, password, samIndex);
    m_pSetCardTypeDlg->SetCardType(type, password, samIndex);
    m_pSetCardTypeDlg->exec();
}

bool ACSUserManagerWidget::ReadCardIssuerType(int& type, QString& password, int& samIndex) const
{
    type = 0;
    password.clear();
    samIndex = 0;
    if (!m_services.personStore)
        return false;
    QString stored;
    const bool found = m_services.personStore->GetCardIssuerType(type, stored, samIndex);
    // A text not in the scrambled form is a password kept in clear by an earlier version.
    if (!stored.isEmpty() && !UnscrambleForThisPc(stored, password))
        password = stored;
    return found;
}

void ACSUserManagerWidget::ApplyCardIssuerType(int type, QString text, int flag)
{
    ShowCardIssuerType(type);
    // The store keeps the CPU card password scrambled; the issuer needs it plain.
    if (m_services.personStore)
        m_services.personStore->SetCardIssuerType(type, ScrambledForThisPc(text), flag);
    if (m_services.cardIssuer)
        m_services.cardIssuer->SetSendCardMode(type, text, flag);
}
