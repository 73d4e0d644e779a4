#include "VideoTalk/CardManager/videotalkeditcarddlg.h"

#include <algorithm>

#include <QList>
#include <QMouseEvent>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkpersonedit.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "ui_videotalkeditcarddlg.h"

namespace {

constexpr int kWaitSeconds = 120;
constexpr int kDeviceTree = 1;
constexpr int kIntercomDevices = 1;

void SortUnique(std::vector<int64_t>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

VideoTalkEditCardDlg::VideoTalkEditCardDlg(QWidget* parent, VideoTalkPersonDataManage* store)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
    , m_ui(new Ui_VideoTalkEditCardDlg)
    , m_store(store ? store : VideoTalkPersonDataManage::Instance())
{
    m_ui->setupUi(GetCentralWidget());
    GetCentralWidget()->resize(434, 300);
    SetTitle(tr("Write Card"));
    resize(420, 310);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &VideoTalkEditCardDlg::OnBtnSaveClicked);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &VideoTalkEditCardDlg::OnBtnCancelClicked);

    m_waiting = new WaitingWidget(this);
    m_waiting->SetEscapeEnabled(false);
    connect(m_waiting, &WaitingWidget::sgnUnNormalExit, this, &VideoTalkEditCardDlg::OnUnNormalExit);

    AcsComboBoxTreeCtrl* picker = m_ui->cmbDeviceSelect;
    picker->SetServices(m_store->Services().deviceManager, nullptr, nullptr);
    picker->SetCheckable(true);
    picker->SetTreeType(kDeviceTree, kIntercomDevices);

    m_ui->lineUserName->SetEditType(VideoTalkPersonEdit::PersonNameType);
    m_ui->lineRoomNumber->SetEditType(VideoTalkPersonEdit::RoomNumberType);
    m_ui->lineCardNumber1->SetEditType(VideoTalkPersonEdit::CardNumberType);
}

VideoTalkEditCardDlg::~VideoTalkEditCardDlg()
{
    StopCardReading();
    m_person.reset();
    delete m_waiting;
    m_waiting = nullptr;
}

void VideoTalkEditCardDlg::SetPersonInfo(const VideoTalkPerson_t& person)
{
    m_saveAllowed = true;
    m_ui->lineUserName->setText(QString::fromStdString(person.name));
    m_ui->lineRoomNumber->setText(QString::fromStdString(person.roomCode));

    if (person.card.cardNo.empty()) {
        m_ui->lineCardNumber1->setEnabled(true);
        m_ui->cmbDeviceSelect->SetReadOnly(true);
        OnStartTimerReaderCard();
    } else {
        m_ui->lineCardNumber1->setEnabled(false);
        m_ui->cmbDeviceSelect->SetReadOnly(false);
    }

    if (person.card.cardType == MeridLogic::VideoTalkManagerCard) {
        m_ui->lineRoomNumber->setEnabled(false);
        m_ui->lineRoomNumber->clear();
    } else {
        m_ui->lineRoomNumber->setEnabled(true);
    }

    m_ui->lineUserGroup->setEnabled(false);
    m_ui->lineCardType->setEnabled(false);

    m_person = std::make_unique<VideoTalkPerson_t>(person);

    QList<int64_t> deviceIds;
    for (const int64_t id : m_person->deviceIds)
        deviceIds.append(id);
    m_ui->cmbDeviceSelect->SetSelectedIds(deviceIds);

    m_ui->lineCardNumber1->setText(QString::fromStdString(person.card.cardNo).toUpper());
    m_ui->lineUserGroup->setText(m_store->GetOrganizationPath(person.organizationId));
    m_ui->lineCardType->setText(m_store->GetCardTypeName(person.card.cardType));

    connect(m_store, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
            &VideoTalkEditCardDlg::OnDownloadCardFinshedResponse, Qt::UniqueConnection);
}

void VideoTalkEditCardDlg::OnBtnSaveClicked()
{
    if (!m_saveAllowed || !m_person)
        return;

    const auto refuse = [this](const QString& text) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
    };
    VideoTalkPersonEdit* cardField = m_ui->lineCardNumber1;
    const QString cardNo = cardField->text().trimmed();
    if (m_ui->lineUserName->text().trimmed().isEmpty()) {
        refuse(tr("User name can't be null."));
        return;
    }
    if (cardNo.isEmpty()) {
        refuse(tr("User card can't be null."));
        return;
    }
    if (m_ui->lineRoomNumber->isEnabled() && m_ui->lineRoomNumber->text().trimmed().isEmpty()) {
        refuse(tr("Room code can't be null."));
        return;
    }
    // A stored card number is the resident's own: only a new one can clash with another resident's.
    if (cardField->isEnabled() && m_store->IsCardUsed(cardNo.toStdString())) {
        refuse(tr("User card is repeate."));
        return;
    }

    StopCardReading();
    m_person->name = m_ui->lineUserName->text().toStdString();

    VideoTalkPersonTask_t task;
    FillDeviceLists(task);
    static_cast<VideoTalkPerson_t&>(task) = *m_person;
    task.roomCode = m_ui->lineRoomNumber->text().toStdString();
    task.card.cardNo = cardField->text().toStdString();
    task.operation = MeridLogic::VideoTalkPersonUpdate;
    // A failed update is rolled back to the status the resident had.
    task.prevCardStatus = m_person->card.cardStatus;

    m_saving = true;
    m_store->DownloadCards(QList<VideoTalkPersonTask_t>{task});
    if (m_store->IsDownloadFinished()) {
        OnDownloadCardFinshedResponse(m_store->HasDownloadError());
        return;
    }
    m_saveAllowed = false;
    m_waiting->SetTimeout(kWaitSeconds);
    m_waiting->StartWaiting();
}

void VideoTalkEditCardDlg::FillDeviceLists(VideoTalkPersonTask_t& task)
{
    if (m_ui->lineCardNumber1->isEnabled()) {
        // A new card goes to every device the resident is listed for; the picker could not be changed.
        task.addDeviceIds = m_person->deviceIds;
    } else {
        QList<int64_t> checked;
        m_ui->cmbDeviceSelect->GetSelectedIds(checked);
        QList<int64_t> remaining = checked;
        std::vector<int64_t> handled;
        for (const int64_t id : m_person->deviceIds) {
            // A device listed twice is still one device: its card is updated once, never also deleted.
            if (std::find(handled.begin(), handled.end(), id) != handled.end())
                continue;
            handled.push_back(id);
            if (remaining.contains(id)) {
                task.updateDeviceIds.push_back(id);
                remaining.removeAll(id);
            } else {
                task.deleteDeviceIds.push_back(id);
            }
        }
        task.addDeviceIds.assign(remaining.begin(), remaining.end());
        m_person->deviceIds.assign(checked.begin(), checked.end());
    }
    SortUnique(task.addDeviceIds);
    SortUnique(m_person->deviceIds);
}

void VideoTalkEditCardDlg::OnDownloadCardFinshedResponse(bool bError)
{
    // A run the person page left behind (its own wait timed out) may end while the operator is still
    // editing: it is not this dialog's, and closing on it would drop the edits unsaved.
    if (!m_saving)
        return;
    m_saving = false;
    m_waiting->StopWaiting(true);
    m_saveAllowed = true;
    if (bError) {
        QString text;
        m_store->GetDownloadError(text);
        if (text.isEmpty())
            text = tr("Save User Card Failure");
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
    }
    DisconnectFromDownload();
    accept();
}

void VideoTalkEditCardDlg::OnUnNormalExit()
{
    m_saving = false;
    m_saveAllowed = true;
    DisconnectFromDownload();
    accept();
}

void VideoTalkEditCardDlg::OnBtnCancelClicked()
{
    StopCardReading();
    DisconnectFromDownload();
    reject();
}

void VideoTalkEditCardDlg::OnCloseBtmClicked()
{
    StopCardReading();
    DisconnectFromDownload();
    reject();
}

void VideoTalkEditCardDlg::mousePressEvent(QMouseEvent* event)
{
    m_ui->cmbDeviceSelect->ShowTreePopup(false);
    LXGUI::LXCustomDialog::mousePressEvent(event);
}

void VideoTalkEditCardDlg::OnStartTimerReaderCard()
{
    if (m_readingCard)
        return;
    m_store->StartReadCard();
    m_readingCard = m_store->IsReadCardStarted();
    if (m_readingCard)
        connect(m_store, &VideoTalkPersonDataManage::SignalReadCard, this, &VideoTalkEditCardDlg::OnGetReadCard,
                Qt::UniqueConnection);
}

void VideoTalkEditCardDlg::OnGetReadCard(QString strCardNo)
{
    m_ui->lineCardNumber1->setText(strCardNo);
}

void VideoTalkEditCardDlg::StopCardReading()
{
    if (!m_readingCard)
        return;
    m_store->StopReadCard();
    m_readingCard = false;
    disconnect(m_store, &VideoTalkPersonDataManage::SignalReadCard, this, &VideoTalkEditCardDlg::OnGetReadCard);
}

void VideoTalkEditCardDlg::DisconnectFromDownload()
{
    disconnect(m_store, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
               &VideoTalkEditCardDlg::OnDownloadCardFinshedResponse);
}
