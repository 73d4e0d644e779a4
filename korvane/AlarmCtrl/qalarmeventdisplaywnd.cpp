/*
 * Shows the alarm events page by page and opens the pictures or local recordings of a chosen row.
 * Initialize takes the model and the status manager from the shared AlarmEventManager, fills the
 * widgets from them and only then connects the signals. Check box clicks go to the status manager,
 * whose signals set the boxes in turn; counts from the model feed both the label and the page
 * control. Clicks in the view arrive with a model index, from which the event is looked up. The
 * manager, its model and its status manager may each be null, so the slots that need them check
 * first.
 */
#include "AlarmCtrl/qalarmeventdisplaywnd.h"

#include <QAction>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qivsalarmatlasdlg.h"
#include "AlarmCtrl/qivsfaceatlasdlg.h"
#include "PlayBackCtrl/Query/qpagecomponent.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/widgettextfixer.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"
#include "View/Common/windoworder.h"

namespace {

// True for types 301 to 1499 except 326 and 579, so 301 and 1499 open the first atlas dialog while
// 300, 326 and 1500 open the other one.
bool OpensIvsAtlas(int type)
{
    return type >= 301 && type <= 1499 && type != 326 && type != 579;
}

// One local recording of an alarm, as the record-access component lists it.
struct AlarmRecording
{
    QString firstName;
    QString secondName;
    QString folder;
    QString fileName;
    QString cameraId;
};

// The local recordings made for the alarm, as the record-access component keeps them: by the alarm's time,
// type and channel text.
QList<AlarmRecording> LocalAlarmRecordings(const AlarmEvent_t& event)
{
    // Stays empty when there is no component, the alarm has no valid time or the query fails, so
    // the caller sees all of these as no recordings.
    QList<AlarmRecording> recordings;
    Nexa::IRecordAccessComponent* records = TalClientApp().m_pRecordAccessComponent;
    if (records == nullptr || !event.dtAlarmTime.isValid())
        return recordings;
    std::vector<Nexa::AlarmRecordInfo> found;
    // Held in a variable so that the UTF-8 text outlives the pointer handed to the query.
    const QByteArray channel = event.strChannelText.toUtf8();
    if (records->QueryAlarmRecord(uint32_t(event.dtAlarmTime.toSecsSinceEpoch()), event.key.AlarmType,
                                  channel.constData(), &found) != 0)
        return recordings;
    for (const Nexa::AlarmRecordInfo& info : found) {
        AlarmRecording recording;
        // The length is bounded by the size of the field, so a text that fills its array without a
        // closing zero is not read past the end.
        recording.firstName = QString::fromUtf8(info.szTitle1, int(qstrnlen(info.szTitle1, sizeof info.szTitle1)));
        recording.secondName = QString::fromUtf8(info.szTitle2, int(qstrnlen(info.szTitle2, sizeof info.szTitle2)));
        // The component hands out the folder with its separator; the two texts are joined as they are.
        recording.folder =
            QString::fromUtf8(info.szDirectory, int(qstrnlen(info.szDirectory, sizeof info.szDirectory)));
        recording.fileName =
            QString::fromUtf8(info.szFileName, int(qstrnlen(info.szFileName, sizeof info.szFileName)));
        recording.cameraId =
            QString::fromUtf8(info.szChannelId, int(qstrnlen(info.szChannelId, sizeof info.szChannelId)));
        recordings << recording;
    }
    return recordings;
}

} // namespace

QAlarmEventDisplayWnd::QAlarmEventDisplayWnd(QWidget* parent)
    : QFrame(parent)
    , m_ui(new Form)
{
    SetupUi();
    Initialize();
}

QAlarmEventDisplayWnd::~QAlarmEventDisplayWnd()
{
    // Here the form struct goes first; the widgets it points to are children of this window and
    // are deleted later by the base class destructor. Model and the slots go through m_ui, so none
    // of them may be called from here on.
    delete m_ui;
    m_ui = nullptr;
    m_hub.reset();
}

void QAlarmEventDisplayWnd::SetupUi()
{
    setObjectName(QStringLiteral("QAlarmEventDisplayWnd"));
    resize(1204, 768);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    m_ui->verticalLayout_2 = new QVBoxLayout(this);
    m_ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui->verticalLayout_2->setSpacing(10);
    m_ui->verticalLayout_2->setContentsMargins(10, 10, 10, 10);

    // Made without a parent, as it becomes part of verticalLayout_2 through addLayout below.
    m_ui->horizontalLayout_2 = new QHBoxLayout();
    m_ui->horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // -1 keeps the layout's own default above and below the row.
    m_ui->horizontalLayout_2->setContentsMargins(20, -1, 10, -1);

    m_ui->btnConfirmSelections = new LXGUI::LXPushButton(this);
    m_ui->btnConfirmSelections->setObjectName(QStringLiteral("btnConfirmSelections"));
    m_ui->btnConfirmSelections->setMinimumSize(70, 24);
    m_ui->btnConfirmSelections->setMaximumHeight(24);
    m_ui->btnConfirmSelections->setStyleSheet(QStringLiteral("padding-left: 10px;\npadding-right: 10px;"));
    m_ui->btnConfirmSelections->setText(tr("Handle In Batch"));
    m_ui->horizontalLayout_2->addWidget(m_ui->btnConfirmSelections);

    m_ui->lblEvents = new QLabel(this);
    m_ui->lblEvents->setObjectName(QStringLiteral("lblEvents"));
    m_ui->horizontalLayout_2->addWidget(m_ui->lblEvents);
    // The expanding spacer keeps the button and the counts on the left and pushes the switches
    // added after it to the right.
    m_ui->horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Each call also appends the box to the row, so the order of the calls is the order on screen.
    const auto addSwitch = [this](const char* name, const QString& text) {
        auto* box = new LXGUI::LXCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusPolicy(Qt::NoFocus);
        box->setText(text);
        m_ui->horizontalLayout_2->addWidget(box);
        return box;
    };
    m_ui->chkDisableSound = addSwitch("chkDisableSound", tr("Disable sound"));
    m_ui->chkDisableLinkVideo = addSwitch("chkDisableLinkVideo", tr("Stop link video popup"));
    m_ui->chkStopRefresh = addSwitch("chkStopRefresh", tr("Stop Refresh"));
    m_ui->verticalLayout_2->addLayout(m_ui->horizontalLayout_2);

    m_ui->verticalLayout = new QVBoxLayout();
    m_ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui->verticalLayout->setSpacing(0);
    m_ui->tableView = new QAlarmEventView(this);
    m_ui->tableView->setObjectName(QStringLiteral("tableView"));
    m_ui->verticalLayout->addWidget(m_ui->tableView);
    m_ui->wndPage = new QPageComponent(this);
    m_ui->wndPage->setObjectName(QStringLiteral("wndPage"));
    m_ui->wndPage->setFixedHeight(50);
    m_ui->verticalLayout->addWidget(m_ui->wndPage);
    m_ui->verticalLayout_2->addLayout(m_ui->verticalLayout);
}

void QAlarmEventDisplayWnd::Initialize()
{
    // The path is relative to the working directory. If the file can't be opened, the window
    // simply keeps the style it inherits.
    QFile css(QStringLiteral("./Skin/theme1/AlarmCtrl/QAlarmEventDisplayWnd.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));
    WidgetTextFixer(m_ui->btnConfirmSelections).FixGrowMinimumWidth();

    m_hub = AlarmEventManager::GetInstance();
    QAlarmEventModel* model = m_hub ? m_hub->GetEventModel() : nullptr;
    if (model) {
        m_ui->tableView->setModel(model);
        m_ui->wndPage->SetRecordCount(model->GetHandledCount() + model->GetUnhandledCount());
        // The model counts pages from 0, and its page size comes from the page control, so both
        // start out with the same split.
        model->SetPage(0);
        model->SetPageSize(m_ui->wndPage->GetPerPageCount());
    }
    // The header takes its sections from the model, so the widths are set after setModel.
    m_ui->tableView->setColumnWidth(0, 60);
    m_ui->tableView->setColumnWidth(1, 200);
    m_ui->tableView->setColumnWidth(6, 200);
    m_ui->tableView->setColumnWidth(7, 250);
    AlarmEventStatusManager* status = m_hub ? m_hub->GetStatusManager() : nullptr;
    if (status) {
        m_ui->chkDisableSound->setChecked(status->IsSoundDisabled());
        m_ui->chkDisableLinkVideo->setChecked(status->GetPopupStatus());
        m_ui->chkStopRefresh->setChecked(status->IsDisplayStopped());
    }
    m_ui->chkDisableSound->hide();
    // Called by hand once, since the model's signal reports only later changes; without a model
    // the label shows two zeros.
    OnHandledCountChanged(model ? model->GetHandledCount() : 0, model ? model->GetUnhandledCount() : 0);
    // One player serves all recordings: it stays hidden until PlayRecord fills and shows it.
    m_player = new QAlarmEventPlayer(this);
    m_player->hide();

    if (status) {
        connect(status, &AlarmEventStatusManager::SignalSoundDisabled, this, &QAlarmEventDisplayWnd::OnDisabledSound);
        connect(status, &AlarmEventStatusManager::SignalLinkVideoDisabled, this,
                &QAlarmEventDisplayWnd::OnDisabledVideo);
        connect(status, &AlarmEventStatusManager::SignalDisplayStoped, this, &QAlarmEventDisplayWnd::OnStopDisplay);
    }
    // Connected to clicked rather than toggled: clicked comes from the user only, not from
    // setChecked. The slots that mirror the status manager's state therefore don't send it back to
    // the manager.
    for (QCheckBox* box : {static_cast<QCheckBox*>(m_ui->chkDisableLinkVideo),
                           static_cast<QCheckBox*>(m_ui->chkDisableSound),
                           static_cast<QCheckBox*>(m_ui->chkStopRefresh)})
        connect(box, &QCheckBox::clicked, this, &QAlarmEventDisplayWnd::OnChangeEventSatus);
    connect(m_ui->btnConfirmSelections, &QPushButton::clicked, this, &QAlarmEventDisplayWnd::OnBtnConfirmSelections);
    if (model)
        connect(model, &QAlarmEventModel::SignalHandleCountChanged, this, &QAlarmEventDisplayWnd::OnHandledCountChanged);
    connect(m_ui->wndPage, &QPageComponent::SignalOnPage, this, &QAlarmEventDisplayWnd::OnPage);
    connect(m_ui->wndPage, &QPageComponent::SignalOnPerPage, this, &QAlarmEventDisplayWnd::OnPerPage);
    connect(m_ui->tableView, &QAlarmEventView::SignalOpenImg, this, &QAlarmEventDisplayWnd::OnPicBtnClicked);
    connect(m_ui->tableView, &QAlarmEventView::SignalOpenPlayer, this, &QAlarmEventDisplayWnd::OnRecoredBtnClicked);
}

QAlarmEventModel* QAlarmEventDisplayWnd::Model() const
{
    // Null when the view has no model or one of another class, so callers have to check the
    // result.
    return qobject_cast<QAlarmEventModel*>(m_ui->tableView->model());
}

void QAlarmEventDisplayWnd::OnDisabledSound(bool disabled)
{
    m_ui->chkDisableSound->setChecked(disabled);
}

void QAlarmEventDisplayWnd::OnDisabledVideo(bool disabled)
{
    m_ui->chkDisableLinkVideo->setChecked(disabled);
}

void QAlarmEventDisplayWnd::OnStopDisplay(bool stopped)
{
    m_ui->chkStopRefresh->setChecked(stopped);
}

void QAlarmEventDisplayWnd::OnChangeEventSatus()
{
    // One slot serves the three boxes and tells them apart by the sender, so it does nothing when
    // called directly rather than through a signal.
    auto* box = qobject_cast<QCheckBox*>(sender());
    AlarmEventStatusManager* status = m_hub ? m_hub->GetStatusManager() : nullptr;
    if (!box || !status)
        return;
    if (box == m_ui->chkStopRefresh)
        status->SetDisplayStopped(box->isChecked());
    else if (box == m_ui->chkDisableSound)
        status->SetSoundStatus(box->isChecked());
    else if (box == m_ui->chkDisableLinkVideo)
        status->SetPopupStatus(box->isChecked());
}

void QAlarmEventDisplayWnd::OnBtnConfirmSelections()
{
    // The text passed on is the translated caption, a colon and the current local time to the
    // second. Which events it applies to is up to the model.
    if (QAlarmEventModel* model = Model())
        model->ConfirmSelections(tr("Handling Time") + QLatin1Char(':')
                                 + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void QAlarmEventDisplayWnd::OnHandledCountChanged(int handled, int unhandled)
{
    // With 3 handled and 2 unhandled the untranslated text reads "Handled: 3, Unhandled: 2", and
    // the page control gets 5 records.
    m_ui->lblEvents->setText(tr("Handled") + QStringLiteral(": %1, ").arg(handled) + tr("Unhandled")
                             + QStringLiteral(": %1").arg(unhandled));
    m_ui->wndPage->SetRecordCount(handled + unhandled);
}

void QAlarmEventDisplayWnd::OnPage(int page)
{
    if (!m_hub)
        return;
    // The page control counts from 1 and the model from 0, so page 3 of the control is page 2 of
    // the model.
    if (QAlarmEventModel* model = Model())
        model->SetPage(page - 1);
}

void QAlarmEventDisplayWnd::OnPerPage(int count)
{
    QAlarmEventModel* model = Model();
    if (!model)
        return;
    // Moving the control back to page 1 and changing its record count may report a page. With
    // OnPage disconnected such a report can't set the model's page a second time; the connection
    // must be restored before leaving, or paging would stop working.
    disconnect(m_ui->wndPage, &QPageComponent::SignalOnPage, this, &QAlarmEventDisplayWnd::OnPage);
    model->SetPageSize(count);
    // Page 0 here and page 1 in the control mean the same page. Starting over avoids standing on a
    // page that the new size no longer has.
    model->SetPage(0);
    m_ui->wndPage->SetCurrentPage(1);
    m_ui->wndPage->SetRecordCount(model->GetHandledCount() + model->GetUnhandledCount());
    connect(m_ui->wndPage, &QPageComponent::SignalOnPage, this, &QAlarmEventDisplayWnd::OnPage);
}

void QAlarmEventDisplayWnd::OnPicBtnClicked(const QModelIndex& index)
{
    QAlarmEventModel* model = Model();
    const AlarmEventHandleInfo_t* info = model ? model->GetRowEvent(index.row()) : nullptr;
    AlarmEventDBManager* db = m_hub ? m_hub->GetDBManager() : nullptr;
    if (!info || !db)
        return;
    // Copied, so that the rest of the method does not depend on a pointer into the model's rows.
    const AlarmEvent_t event = info->event;
    QString picPath;
    QString rulePath;
    // A path alone is not enough: the picture file must also exist on disk. The rule path is
    // passed on without such a check.
    if (db->GetPicAndRulePath(event, picPath, rulePath) != 0 || !QFile::exists(picPath)) {
        TalClientApp().AddNotification(tr("Tip"), tr("Alarm event captrue is not found."), 1);
        return;
    }
    // The source must have exactly four fields split by '$'; the first is used as the device
    // identifier and the last as the channel's. From "7$1$0$42" come device 7 and channel 42.
    const QStringList fields = event.key.strEventSource.split(QLatin1Char('$'));
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (fields.size() != 4 || !devices)
        return;
    MeridLogic::LogicDeviceInfo device;
    if (devices->GetDeviceInfo(fields.at(0).toLongLong(), device) != 0)
        return;
    const QByteArray deviceText = QByteArray::fromStdString(device.m_name);
    QByteArray channelText;
    const qint64 channelNumber = fields.at(3).toLongLong();
    // A last field below 1, or one that is not a number and so converts to 0, means no channel:
    // its text stays empty and the atlas still opens. A channel that is named but can't be found
    // ends the method instead.
    if (channelNumber >= 1) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelNumber, channel) != 0)
            return;
        channelText = QByteArray::fromStdString(channel.m_name);
    }

    // Either dialog is created on first use and kept as a child of this window for later clicks.
    // One base pointer serves both, so the steps below are the same for each.
    QIvsAlarmAtlasDlg* atlas = nullptr;
    if (OpensIvsAtlas(event.key.AlarmType)) {
        if (!m_ivsAtlas)
            m_ivsAtlas = new QIvsAlarmAtlasDlg(this);
        atlas = m_ivsAtlas;
    } else {
        if (!m_faceAtlas)
            m_faceAtlas = new QIvsFaceAtlasDlg(this);
        atlas = m_faceAtlas;
    }
    // The dialog is reused, so it is reset before the new alarm is pushed.
    atlas->Reset();
    // The temporary UTF-8 arrays of the two paths live until this call returns, which keeps their
    // pointers valid during it.
    atlas->PushAlarm(event.key.AlarmType, static_cast<unsigned long long>(event.dtAlarmTime.toSecsSinceEpoch()),
                     deviceText.constData(), channelText.constData(), rulePath.toUtf8().constData(),
                     picPath.toUtf8().constData());
    atlas->show();
}

void QAlarmEventDisplayWnd::OnRecoredBtnClicked(const QModelIndex& index)
{
    // The model comes from the index itself, not from the view. An index only gives it as const,
    // hence the cast.
    QAlarmEventModel* model = index.isValid() ? qobject_cast<QAlarmEventModel*>(
                                                    const_cast<QAbstractItemModel*>(index.model()))
                                              : nullptr;
    const AlarmEventHandleInfo_t* info = model ? model->GetRowEvent(index.row()) : nullptr;
    if (!info)
        return;
    const QList<AlarmRecording> recordings = LocalAlarmRecordings(info->event);
    if (recordings.isEmpty()) {
        TalClientApp().AddNotification(QString(), tr("No records were found."), 1);
        return;
    }
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read once for all entries; together with the properties set below, each action then carries
    // what playing needs, and the menu slot does not go back to the model row.
    const qint64 time = info->event.dtAlarmTime.toSecsSinceEpoch();
    for (const AlarmRecording& recording : recordings) {
        const QString full = recording.firstName + QStringLiteral(" / ") + recording.secondName;
        const QFontMetrics metrics(menu->font());
        // A name at least as wide as the menu's present width is cut at its right end with an
        // ellipsis. The uncut name is kept in the tooltip and in strName, from which the player's
        // title is taken.
        const QString text = metrics.horizontalAdvance(full) >= menu->width()
                                 ? metrics.elidedText(full, Qt::ElideRight, menu->width())
                                 : full;
        QAction* action = menu->addAction(text);
        action->setToolTip(full);
        action->setProperty("strName", full);
        action->setProperty("strFilePath", recording.folder + recording.fileName);
        action->setProperty("iTime", time);
        action->setProperty("strCameraId", recording.cameraId);
        connect(action, &QAction::triggered, this, &QAlarmEventDisplayWnd::OnRecordMenuClicked);
    }
    // exec returns only after the menu has closed; a chosen entry reaches OnRecordMenuClicked
    // through its triggered signal.
    menu->exec(QCursor::pos());
}

void QAlarmEventDisplayWnd::OnRecordMenuClicked()
{
    // The chosen recording is read back from the sending action, so the property names here must
    // match those set in OnRecoredBtnClicked.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    PlayRecord(action->property("strCameraId").toString(), action->property("strFilePath").toString(),
               action->property("iTime").toLongLong(), action->property("strName").toString());
}

void QAlarmEventDisplayWnd::PlayRecord(const QString& cameraId, const QString& filePath, qint64 time,
                                       const QString& title)
{
    // The time arrives in seconds since the epoch and is turned into a local date and time. The
    // player gets its data before it is shown, so it does not appear with the previous recording.
    m_player->SetAlarmInfo(cameraId, filePath, QDateTime::fromSecsSinceEpoch(time), title);
    m_player->show();
    WindowOrder::Instance()->BringForward(m_player);
}

void QAlarmEventDisplayWnd::customEvent(QEvent* event)
{
    // Events that are not recover requests give null and are ignored, and requests are answered
    // only while the configured initial page is 4.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // isHidden reads this window's own flag, so the answer is still "shown" when only a parent
    // window is out of sight.
    QRecoverSubWndBase::AnswerRequest(request, EVENT_MODULE, !isHidden());
}
