#include "VideoTalk/CardManager/videotalkaddcarddlg.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagebox.h"
#include "ui_videotalkaddcarddlg.h"

namespace {
constexpr int kInformationButton = 0x4000;
constexpr int kConfirmButton = 0x400;
constexpr int kRefuseButton = 0x2000;
// The table view's flag on its header sections.
constexpr int kHeaderFlagRole = 367;

const char kStoreContext[] = "VideoTalkPersonDataManage";
} // namespace

VideoTalkAddCardDlg::VideoTalkAddCardDlg(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton),
      m_pStore(VideoTalkPersonDataManage::Instance()),
      m_pUi(new Ui::VideoTalkAddCardDlg)
{
    m_pUi->setupUi(GetCentralWidget());
    resize(650, 480);

    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    m_pUi->lbUsersListCountValue->setText(QStringLiteral("0"));
    m_pUi->btnSendCard->setText(tr("Add Card"));

    connect(m_pUi->btnSendCard, &QAbstractButton::clicked, this, &VideoTalkAddCardDlg::OnAddUserClicked);
    connect(m_pUi->btnReset, &QAbstractButton::clicked, this, &VideoTalkAddCardDlg::OnResetUserInfo);
    connect(m_pUi->btnReadCard, &QAbstractButton::clicked, this, &VideoTalkAddCardDlg::OnStartTimerReaderCard);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &VideoTalkAddCardDlg::OnBtnCancelClicked);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &VideoTalkAddCardDlg::OnBtnSaveClicked);

    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetEscapeEnabled(false);
    connect(m_pWaiting, &WaitingWidget::sgnUnNormalExit, this, &VideoTalkAddCardDlg::OnUnNormalExit);

    SetupTable();

    SetTitle(tr("Issue Card"));
    m_pUi->cmbCardType->addItem(QCoreApplication::translate(kStoreContext, "Normal Card"));
    m_pUi->cmbCardType->addItem(QCoreApplication::translate(kStoreContext, "Manager Card"));
    m_pUi->cmbPutType->addItem(QCoreApplication::translate(kStoreContext, "Manual"));
    m_pUi->cmbPutType->addItem(QCoreApplication::translate(kStoreContext, "Readding Card"));
    connect(m_pUi->cmbCardType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoTalkAddCardDlg::OnItemIndexChanged);
    connect(m_pUi->cmbPutType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoTalkAddCardDlg::OnItemIndexChanged);

    m_pUi->cmbDeviceSelect->SetServices(m_pStore->Services().deviceManager, nullptr, nullptr);
    m_pUi->cmbDeviceSelect->SetTreeType(1, 1);
    m_pUi->cmbDeviceSelect->SetCheckable(true);

    InitDialog(0, QString());
    m_pUi->lineUserName->SetEditType(VideoTalkPersonEdit::PersonNameType);
    m_pUi->lineRoomCodeEdit->SetEditType(VideoTalkPersonEdit::RoomNumberType);
    m_pUi->lineCard->SetEditType(VideoTalkPersonEdit::CardNumberType);
    m_pUi->btnReset->hide();
}

VideoTalkAddCardDlg::~VideoTalkAddCardDlg()
{
    StopCardReading();
    // The view goes with the form; let it drop the model before the model goes.
    m_pUi->tbvSelectedUsers->setModel(nullptr);
    delete m_pTableModel;
    delete m_pWaiting;
    delete m_pUi;
}

void VideoTalkAddCardDlg::SetupTable()
{
    m_pTableModel = new AcsStandardItemModel(0, ColCount, nullptr);
    m_pProxy = new QListSortFilterProxyModel(this);
    m_pProxy->setSourceModel(m_pTableModel);
    const QString headers[ColCount] = {tr("No."), QObject::tr("Card No."), tr("Name"), tr("RoomCode"),
                                       tr("Operation")};
    const int widths[ColCount] = {40, 100, 110, 110, 54};
    for (int column = 0; column < ColCount; ++column) {
        m_pTableModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
        m_pTableModel->setHeaderData(column, Qt::Horizontal, true, kHeaderFlagRole);
    }
    LXGUI::LXTableView* view = m_pUi->tbvSelectedUsers;
    view->setModel(m_pProxy);
    for (int column = 0; column < ColCount; ++column)
        view->header()->resizeSection(column, widths[column]);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(view, &LXGUI::LXTableView::SignalPixmapClicked, this,
            QOverload<const QModelIndex&, LXGUI::struTreeViewData::LXItemDataRole>::of(
                &VideoTalkAddCardDlg::OnTableItemDeleteClicked));
}

void VideoTalkAddCardDlg::InitDialog(qint64 organizationId, const QString& organizationName)
{
    QString name = organizationName;
    if (name.isEmpty() && organizationId > 0)
        name = m_pStore->GetOrganizationPath(organizationId);

    const qint64 stored = qint64(m_pStore->GetAllPersonCount());
    m_capacity = int(qMin<qint64>(kMaxPersons - stored, kMaxBatch));

    SetButtonVisible(Ok, false);
    ShowGroupName(name);

    m_organizationId = organizationId;
    ResetSelectedDevices();

    ShowManualInput();

    m_batch.clear();
    m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    m_pUi->lbUsersListCountValue->setText(QStringLiteral("0"));

    StopCardReading();
    m_saving = false;
    ConnectFinishSignal();
}

void VideoTalkAddCardDlg::ShowGroupName(const QString& name)
{
    QLabel* label = m_pUi->lblGroupName;
    label->setToolTip(name);
    // Before the first show the grid has not placed the label yet; its widest is what it will get then.
    const int width = label->isVisible() ? label->width() : label->maximumWidth();
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(name) >= width)
        label->setText(metrics.elidedText(name, Qt::ElideRight, width));
    else
        label->setText(name);
}

void VideoTalkAddCardDlg::ResetSelectedDevices()
{
    QList<qint64> devices;
    m_pStore->GetOrganizationDevices(devices, m_organizationId);
    m_pStore->KeepOnlineIntercomDevices(devices);
    QList<int64_t> chosen;
    for (qint64 id : devices)
        chosen << int64_t(id);
    m_pUi->cmbDeviceSelect->SetSelectedIds(chosen);
}

void VideoTalkAddCardDlg::ShowManualInput()
{
    m_pUi->lineRoomCodeEdit->setEnabled(true);
    m_pUi->lineCard->setEnabled(true);
    m_pUi->btnReadCard->hide();
    m_pUi->btnSendCard->show();
    m_pUi->cmbCardType->setCurrentIndex(0);
    m_pUi->cmbPutType->setCurrentIndex(PutManual);
    m_pUi->lblHintInfo->clear();
}

void VideoTalkAddCardDlg::ConnectFinishSignal()
{
    // InitDialog runs at construction and again before every exec: one connection serves them all, so a
    // finished run is answered once.
    connect(m_pStore, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
            &VideoTalkAddCardDlg::OnDownloadCardFinshedResponse, Qt::UniqueConnection);
}

void VideoTalkAddCardDlg::DisconnectFinishSignal()
{
    disconnect(m_pStore, &VideoTalkPersonDataManage::SignalResponseFinshDownCard, this,
               &VideoTalkAddCardDlg::OnDownloadCardFinshedResponse);
}

void VideoTalkAddCardDlg::OnBtnSaveClicked()
{
    StopCardReading();
    if (m_batch.isEmpty()) {
        DisconnectFinishSignal();
        reject();
        return;
    }
    m_saving = true;
    m_pStore->DownloadCards(m_batch);
    if (m_pStore->IsDownloadFinished()) {
        OnDownloadCardFinshedResponse(m_pStore->HasDownloadError());
        return;
    }
    m_pWaiting->SetTimeout(m_batch.size() * kWaitSecondsPerPerson);
    m_pWaiting->StartWaiting();
}

void VideoTalkAddCardDlg::OnDownloadCardFinshedResponse(bool bError)
{
    // A run the page left behind may end while the operator is still filling the batch; only the run of
    // this dialog's Save closes it.
    if (!m_saving)
        return;
    m_saving = false;
    m_pWaiting->StopWaiting(true);
    if (bError) {
        QString text;
        if (!m_pStore->GetDownloadError(text))
            text = tr("Save User Card Failure");
        ShowInformation(text);
    }
    DisconnectFinishSignal();
    OnResetUserInfo();
    accept();
}

void VideoTalkAddCardDlg::OnCloseBtmClicked()
{
    OnBtnCancelClicked();
}

void VideoTalkAddCardDlg::OnBtnCancelClicked()
{
    m_saving = false;
    DisconnectFinishSignal();
    OnResetUserInfo();
    reject();
}

void VideoTalkAddCardDlg::OnUnNormalExit()
{
    // The wait timed out: the run goes on in the store, and the page reloads its list anyway.
    m_saving = false;
    DisconnectFinishSignal();
    OnResetUserInfo();
    accept();
}

void VideoTalkAddCardDlg::mousePressEvent(QMouseEvent* event)
{
    m_pUi->cmbDeviceSelect->ShowTreePopup(false);
    QWidget::mousePressEvent(event);
}

void VideoTalkAddCardDlg::ShowInformation(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text, kInformationButton);
}

bool VideoTalkAddCardDlg::Confirm(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text, kConfirmButton | kRefuseButton)
           == kConfirmButton;
}
