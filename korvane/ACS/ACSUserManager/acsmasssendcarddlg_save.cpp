// OK of the mass-send-card dialog: every card given during reading is checked once more against the store,
// written, and the persons who got one are downloaded to their controllers; the persons page shows them.
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <map>

#include <QLabel>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"

void ACSMassSendCardDlg::OnClickOKBtn()
{
    EndIssuing();
    m_pUi->lineEditCard->clear();
    m_pUi->lblPrompt->clear();
    m_pUi->btnStartRead->setText(tr("Start Issue Card"));

    MeridModel::ACSUserDataManager* store = m_services.personStore;
    QString refused;
    std::map<unsigned long, QString> issued;
    QList<unsigned long> issuedCodes;
    for (auto person = m_mapPersons.begin(); store && person != m_mapPersons.end(); ++person) {
        if (person->cardNo.isEmpty())
            continue;
        const QString shown = person->cardNo;
        const QString stored = store->GetActualCardNumber(shown);
        // Another page may have given the card to someone while this dialog was reading.
        if (store->bCheckCardIsExist(0, stored)) {
            refused += shown + QLatin1Char(' ');
            ClearRowCard(shown);
            person->cardNo.clear();
            continue;
        }
        const qint64 code = person->personCode;
        // A person the store no longer holds keeps the card in the list rather than being reported issued.
        if (store->UpdateCardToDB(code, stored) != 0)
            continue;
        store->UpdatePersonIDCardNO(code, code, stored);
        store->UpdatePersonCardNo(code, stored);
        issued[static_cast<unsigned long>(code)] = shown;
        issuedCodes << static_cast<unsigned long>(code);
    }

    if (!issuedCodes.isEmpty()) {
        if (m_services.rightManager)
            m_services.rightManager->RightDataDownPersons(this, issuedCodes, MeridModel::RightUserChanged);
        if (auto* page = qobject_cast<ACSUserManagerWidget*>(parentWidget()))
            page->UpdateIssuedCards(issued);
    }
    if (!refused.isEmpty())
        ShowNotice(refused + tr(" Have existted."));

    for (auto person = m_mapPersons.begin(); person != m_mapPersons.end();) {
        if (issued.count(static_cast<unsigned long>(person->personCode)) == 0) {
            ++person;
            continue;
        }
        RemoveRowByCard(person->cardNo);
        person = m_mapPersons.erase(person);
    }
    if (m_pTableModel->rowCount() == 0) {
        DetachEventListener();
        hide();
    }
}
