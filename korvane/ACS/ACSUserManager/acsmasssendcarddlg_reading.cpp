// Reading and issuing: where the cards come from (the desk issuer polled while issuing, or the swipes of the
// chosen controller reader that the alarm hub reports), how each is checked and given to the current person,
// and how issuing starts and ends.
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QThread>
#include <QTreeWidget>

#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"

namespace {
// The desk issuer needs the pause between its beep and the read order.
constexpr unsigned long kPromptToOrderMs = 1000;
} // namespace

ACSMassSendCardDlg::Source ACSMassSendCardDlg::CurrentSource() const
{
    return m_pUi->cboSendCardType->currentIndex() == SourceController ? SourceController : SourceCardIssuer;
}

bool ACSMassSendCardDlg::IsIssuing() const
{
    return m_pUi->btnStartRead->text() != tr("Start Issue Card");
}

void ACSMassSendCardDlg::EndIssuing()
{
    m_pollTimer.stop();
    if (m_services.cardIssuer)
        m_services.cardIssuer->StopReadCard();
    m_bIssuerOpened = false;
    DetachEventListener();
}

bool ACSMassSendCardDlg::OpenCardIssuer()
{
    Cardix::CardIssuer* issuer = m_services.cardIssuer;
    if (issuer && issuer->FindReadCardDevice(QString()))
        m_bIssuerOpened = issuer->OpenReadCardDevice(QString());
    return m_bIssuerOpened;
}

void ACSMassSendCardDlg::OnSelCboItem(int index)
{
    m_pUi->btnStartRead->setText(tr("Start Issue Card"));
    m_pUi->treeWidgetController->hide();
    m_pUi->cboSendToType->setVisible(index != SourceCardIssuer);
    if (index != SourceCardIssuer)
        m_pUi->cboSendToType->setEditText(QString());
    EndIssuing();
    m_iSelectedReader = -1;
    m_lSelectedController = 0;
}

void ACSMassSendCardDlg::OnClickStartRead()
{
    if (IsIssuing()) {
        if (CurrentSource() == SourceController) {
            DetachEventListener();
        } else {
            m_pollTimer.stop();
            if (m_services.cardIssuer)
                m_services.cardIssuer->StopReadCard();
            m_bIssuerOpened = false;
        }
        m_pUi->lineEditCard->clear();
        m_strLastCard.clear();
        m_pUi->btnStartRead->setText(tr("Start Issue Card"));
        return;
    }
    if (m_pTableModel->rowCount() == 0) {
        ShowNotice(tr("Select person first please."));
        return;
    }
    if (CurrentSource() == SourceController) {
        if (m_iSelectedReader == -1) {
            ShowNotice(tr("Select Readding."));
            return;
        }
        AttachEventListener(AlarmEventManager::GetInstance(), AlarmSchemeManager::GetInstance());
    } else {
        m_bIssuerOpened = false;
        if (!OpenCardIssuer()) {
            ShowNotice(tr("It's failure to connect readding card."));
            return;
        }
        m_services.cardIssuer->SendSuccessPrompt();
        QThread::msleep(kPromptToOrderMs);
        m_services.cardIssuer->SendReadCardOrder();
        m_pollTimer.start(kPollMs);
    }
    m_pUi->btnStartRead->setText(tr("Stop"));
}

void ACSMassSendCardDlg::OnTimerReadCard()
{
    if (!m_services.cardIssuer || !m_services.personStore)
        return;
    QString raw;
    if (!m_services.cardIssuer->ReadIDICCardNo(raw) || raw.isEmpty())
        return;
    // The desk reports a lying card at every poll: the last card keeps it from being given twice.
    const QString shown = m_services.personStore->GetShowCardNumber(raw);
    if (shown == m_strLastCard)
        return;
    if (IsCardInList(shown)) {
        m_strLastCard = shown;
        return;
    }
    if (m_services.personStore->bCheckCardIsExist(0, raw)) {
        m_pUi->lblPrompt->setText(shown + tr(" Exists."));
        return;
    }
    const bool given = SetCurrentRowCard(shown);
    m_pUi->lineEditCard->setText(shown);
    if (given) {
        MoveToNextPerson();
        m_strLastCard = shown;
    } else {
        m_strLastCard.clear();
    }
}

int ACSMassSendCardDlg::OnACSEventOccur(const AlarmEvent_t& event)
{
    // A record too short for the reader or the card text, or without the text's end inside its field,
    // reads as without them: such a swipe matches no reader or names no card.
    AcsCardSwipe swipe;
    if (ReadCardSwipe(event, swipe) && swipe.deviceId == m_lSelectedController && swipe.readerNo == m_iSelectedReader)
        emit SignalHandleFinger(swipe.readerNo, swipe.cardNo);
    return 0;
}

int ACSMassSendCardDlg::OnACSEventDisappear(const AlarmEvent_t& event)
{
    Q_UNUSED(event)
    return 0;
}

void ACSMassSendCardDlg::OnSlotHandleFinger(int iReadID, QString strCard)
{
    if (iReadID != m_iSelectedReader || strCard.isEmpty() || !m_services.personStore)
        return;
    const QString shown = m_services.personStore->GetShowCardNumber(strCard);
    if (shown == m_strLastCard) {
        // A controller reports the same card presented again, unlike the desk.
        m_pUi->lblPrompt->setText(shown + tr(" Exists."));
    } else {
        if (m_services.personStore->bCheckCardIsExist(0, strCard)) {
            m_pUi->lblPrompt->setText(shown + tr(" Exists."));
            return;
        }
        if (IsCardInList(shown))
            return;
        m_pUi->lineEditCard->setText(shown);
        SetCurrentRowCard(shown);
        MoveToNextPerson();
    }
    m_strLastCard = shown;
}

bool ACSMassSendCardDlg::SetCurrentRowCard(const QString& card)
{
    if (m_pTableModel->rowCount() == 0)
        return false;
    const QModelIndex current = m_pTableProxy->mapToSource(m_pUi->tableWidgetPerson->currentIndex());
    const int row = current.isValid() ? current.row() : 0;
    const QStandardItem* idItem = m_pTableModel->item(row, ColPersonId);
    const auto person = idItem ? m_mapPersons.find(idItem->text().trimmed()) : m_mapPersons.end();
    if (person != m_mapPersons.end()) {
        person->cardNo = card;
        if (QStandardItem* cardItem = m_pTableModel->item(row, ColCardNo))
            cardItem->setText(card);
    }
    return true;
}

void ACSMassSendCardDlg::MoveToNextPerson()
{
    const int rows = m_pTableModel->rowCount();
    if (rows == 0)
        return;
    UpdateRestCount();
    LXGUI::LXTableView* view = m_pUi->tableWidgetPerson;
    const QModelIndex current = view->currentIndex();
    const int next = current.isValid() ? current.row() + 1 : 1;
    if (next < rows) {
        view->setCurrentIndex(m_pTableProxy->index(next, ColName));
        ShowPersonDetail();
        return;
    }
    EndIssuing();
    m_pUi->btnStartRead->setText(tr("Start Issue Card"));
}

bool ACSMassSendCardDlg::IsCardInList(const QString& card)
{
    if (RowOfCard(card) >= 0) {
        m_pUi->lblPrompt->setText(card + tr(" Exists."));
        return true;
    }
    m_pUi->lblPrompt->clear();
    return false;
}
