#include "VideoTalk/CardManager/videotalkaddcarddlg.h"

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "ui_videotalkaddcarddlg.h"

bool VideoTalkAddCardDlg::CheckUserCount(QString& text) const
{
    if (m_batch.size() >= kMaxBatch) {
        text = tr("You can only add 200 users.");
        return false;
    }
    if (m_batch.size() < m_capacity) {
        text.clear();
        return true;
    }
    text = tr("The max count of persons is 10000.");
    return false;
}

bool VideoTalkAddCardDlg::CheckInput()
{
    if (m_pUi->lineUserName->text().trimmed().isEmpty()) {
        ShowInformation(tr("User name can't be null."));
        return false;
    }
    if (m_pUi->lineRoomCodeEdit->isEnabled() && m_pUi->lineRoomCodeEdit->text().trimmed().isEmpty()) {
        ShowInformation(tr("Room code can't be null."));
        return false;
    }
    if (GetSelectedDevices().isEmpty()) {
        ShowInformation(tr("Please Select Device"));
        return false;
    }
    return true;
}

VideoTalkPersonTask_t VideoTalkAddCardDlg::BuildTask(const QString& cardNo) const
{
    VideoTalkPersonTask_t task;
    task.id = -1;
    task.card.cardType = m_pUi->cmbCardType->currentIndex();
    task.card.cardNo = cardNo.toStdString();
    task.card.cardStatus = MeridLogic::VideoTalkCardNormal;
    task.name = m_pUi->lineUserName->text().toStdString();
    task.organizationId = m_organizationId;
    return task;
}

void VideoTalkAddCardDlg::CompleteTask(VideoTalkPersonTask_t& task) const
{
    task.deviceIds.clear();
    for (int64_t id : GetSelectedDevices())
        task.deviceIds.push_back(id);
    task.roomCode = m_pUi->lineRoomCodeEdit->text().trimmed().toStdString();
    task.addDeviceIds = task.deviceIds;
    task.updateDeviceIds.clear();
    task.deleteDeviceIds.clear();
    task.operation = MeridLogic::VideoTalkPersonAdd;
}

bool VideoTalkAddCardDlg::IsCardInBatch(const std::string& cardNo) const
{
    for (const VideoTalkPersonTask_t& task : m_batch) {
        if (task.card.cardNo == cardNo)
            return true;
    }
    return false;
}

bool VideoTalkAddCardDlg::IsCardUsed(const std::string& cardNo) const
{
    return m_pStore->IsCardUsed(cardNo);
}

QList<int64_t> VideoTalkAddCardDlg::GetSelectedDevices() const
{
    QList<int64_t> ids;
    m_pUi->cmbDeviceSelect->GetSelectedIds(ids);
    return ids;
}

void VideoTalkAddCardDlg::OnAddUserClicked()
{
    QString text;
    if (!CheckUserCount(text)) {
        ShowInformation(text);
        return;
    }
    if (!CheckInput())
        return;
    const QString card = m_pUi->lineCard->text().trimmed();
    if (card.isEmpty()) {
        ShowInformation(tr("User card can't be null."));
        return;
    }
    VideoTalkPersonTask_t task = BuildTask(card.rightJustified(kCardDigits, QLatin1Char('0'), true).toUpper());
    if (IsCardInBatch(task.card.cardNo)) {
        ShowInformation(tr("Card number is repeate."));
        return;
    }
    if (IsCardUsed(task.card.cardNo)) {
        ShowInformation(tr("User card is repeate"));
        return;
    }
    CompleteTask(task);
    StopCardReading();
    AddTableRow(task);
    m_batch.append(task);
    m_pUi->lineCard->clear();
}

void VideoTalkAddCardDlg::OnGetReadCard(QString strCardNo)
{
    m_pUi->lineCard->setText(strCardNo);
    QString text;
    if (!CheckUserCount(text)) {
        m_pUi->lblHintInfo->setText(text);
        return;
    }
    // The inputs stay disabled while reading, and were checked when reading started.
    VideoTalkPersonTask_t task = BuildTask(strCardNo.toUpper());
    if (IsCardInBatch(task.card.cardNo) || IsCardUsed(task.card.cardNo)) {
        m_pUi->lblHintInfo->setText(tr("Card number is repeate."));
        return;
    }
    CompleteTask(task);
    AddTableRow(task);
    m_batch.append(task);
    m_pUi->lblHintInfo->clear();
}

void VideoTalkAddCardDlg::OnStartTimerReaderCard()
{
    if (m_reading) {
        StopCardReading();
        m_pUi->btnReadCard->setText(tr("Start Read"));
        SetInputEnabled(true);
        m_reading = false;
        m_pUi->lblHintInfo->clear();
        return;
    }
    if (!CheckInput())
        return;
    m_pStore->StartReadCard();
    if (!m_pStore->IsReadCardStarted()) {
        m_reading = false;
        m_pUi->lblHintInfo->setText(tr("Connect Read Error"));
        return;
    }
    m_pUi->btnReadCard->setText(tr("Stop Read"));
    SetInputEnabled(false);
    m_pUi->lblHintInfo->setText(tr("Connect Read Ok"));
    connect(m_pStore, &VideoTalkPersonDataManage::SignalReadCard, this, &VideoTalkAddCardDlg::OnGetReadCard,
            Qt::UniqueConnection);
    m_reading = true;
}

void VideoTalkAddCardDlg::StopCardReading()
{
    if (!m_reading)
        return;
    m_pStore->StopReadCard();
    m_reading = false;
    disconnect(m_pStore, &VideoTalkPersonDataManage::SignalReadCard, this, &VideoTalkAddCardDlg::OnGetReadCard);
}

void VideoTalkAddCardDlg::SetInputEnabled(bool enabled)
{
    m_pUi->cmbCardType->setEnabled(enabled);
    m_pUi->lineUserName->setEnabled(enabled);
    m_pUi->cmbDeviceSelect->setEnabled(enabled);
    m_pUi->cmbPutType->setEnabled(enabled);
    m_pUi->lineRoomCodeEdit->setEnabled(enabled && m_pUi->cmbCardType->currentIndex() == MeridLogic::VideoTalkNormalCard);
    m_pUi->lineCard->setEnabled(enabled && m_pUi->cmbPutType->currentIndex() == PutManual);
}

void VideoTalkAddCardDlg::OnItemIndexChanged(int iIndex)
{
    auto* combo = qobject_cast<LXGUI::LXComboBox*>(sender());
    if (!combo)
        return;
    if (combo == m_pUi->cmbCardType) {
        if (iIndex == MeridLogic::VideoTalkNormalCard) {
            m_pUi->lineRoomCodeEdit->setEnabled(true);
        } else if (iIndex == MeridLogic::VideoTalkManagerCard) {
            // A manager card opens every door of the station: it belongs to no room.
            m_pUi->lineRoomCodeEdit->setEnabled(false);
            m_pUi->lineRoomCodeEdit->clear();
        }
    } else if (combo == m_pUi->cmbPutType) {
        if (iIndex == PutManual) {
            m_pUi->btnReadCard->hide();
            m_pUi->btnSendCard->show();
            m_pUi->lineCard->setEnabled(true);
        } else if (iIndex == PutReader) {
            m_pUi->btnReadCard->show();
            m_pUi->btnSendCard->hide();
            m_pUi->lineCard->setEnabled(false);
            m_pUi->lineCard->clear();
        }
    }
}

void VideoTalkAddCardDlg::OnResetUserInfo()
{
    StopCardReading();
    m_pUi->btnReadCard->setText(tr("Start Read"));
    SetInputEnabled(true);
    m_pUi->lineUserName->clear();
    m_pUi->lineCard->clear();
    m_pUi->lblHintInfo->clear();
    m_pUi->lineRoomCodeEdit->clear();
    m_pUi->cmbDeviceSelect->ShowTreePopup(false);
    m_pUi->btnReadCard->hide();
    m_pUi->btnSendCard->show();
    m_pUi->cmbCardType->setCurrentIndex(0);
    m_pUi->cmbPutType->setCurrentIndex(PutManual);
    ResetSelectedDevices();
}
