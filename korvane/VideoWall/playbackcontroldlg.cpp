/*
 * Controls the playback of recorded video in one window of a composite on the video wall. Requests
 * go to the video wall module, and the answers come back later through a relay object whose
 * signals end in the OnDealWith slots, which is where the buttons and flags are mostly changed.
 * The replay handle links both halves: it is 0 until the first answer delivers it, and without it
 * no playback request is sent. A search opens the replay, the status answer asks for the record
 * list, and the list fills the time bar. While playing, a timer polls the position.
 */
#include "VideoWall/playbackcontroldlg.h"

#include <string>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "View/Common/waitingwidget.h"
#include "VideoWall/playbackmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "VideoWall/videowallspeedctrlbutton.h"
#include "VideoWall/videowallstreamcombobox.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxvolumebutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxradiobutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// These two names are more than labels: the object name of btnPlay is the record of what the
// button currently offers. kPlaySuspend means a click pauses, kPlayStart means a click starts or
// resumes, and several slots compare against them.
const char kPlayStart[] = "btnPlayStart";
const char kPlaySuspend[] = "btnPlaySuspend";
// Interval at which the playback position is asked for.
constexpr int kPollMs = 1000;
constexpr int kSearchTimeoutSeconds = 15;

// Record types: the combo box's bit, the logic module's bit and the time bar's kind.
struct RecordTypeRow
{
    int comboBit;
    int logicBit;
    int barKind;
};
// The three numberings differ, so values must be translated through this table: the type that is
// bit 2 in the combo box is bit 16 for the module and kind 1 on the time bar.
constexpr RecordTypeRow kRecordTypes[] = {{1, 1, 0}, {2, 16, 1}, {4, 8, 2}};

// Compares the whole value and does not test bits, so 16 gives 1, while 0 or a combination such as
// 17 gives -1. The caller skips periods with -1.
int BarKind(int logicBit)
{
    for (const RecordTypeRow& row : kRecordTypes) {
        if (row.logicBit == logicBit)
            return row.barKind;
    }
    return -1;
}

// The pointer is read from the application on each call and is not kept in the dialog.
MeridLogic::IVideoWallManager* WallModule()
{
    return TalClientApp().m_pVideoWallManager;
}

// The fixed size and right alignment make the captions of the form line up in front of their
// fields.
QLabel* FormLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(80, 18);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The tool tip may be empty: btnPlay is created that way and gets its text from
// SetPlayButtonState.
QToolButton* ToolButton(const char* name, int size, const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(size, size);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

// The order matters: widgets first, then their start values, then the connections, and the request
// for the replay instance after that. If the request went out before InitConnections, no relay
// would exist to deliver the answer with the handle.
PlayBackControlDlg::PlayBackControlDlg(qint64 iDevID, const QString& strCompositeID, int iWindowID, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_iDevID(iDevID)
    , m_strCompositeID(strCompositeID)
    , m_iWindowID(iWindowID)
{
    SetupUi();
    SetTitle(tr("Playback Control"));
    setFixedSize(658, 250);

    const QDate today = QDate::currentDate();
    // The search range and the time bar both start with the whole current day, from 00:00:00 to
    // 23:59:59.
    const QDateTime dayBegin(today, QTime(0, 0, 0));
    const QDateTime dayEnd(today, QTime(23, 59, 59));
    dateTimeEditWidget->SetSelDate(dayBegin, dayEnd);
    dateTimeEditWidget->SetRestrcitDateRange(2);
    wgtTimeProgress->SetTimeRange(dayBegin, dayEnd, 0, 0, 0, 0, false);
    wgtTimeProgress->SetDragSeek(false);

    // The order of the entries counts: OnBtnSearchClicked turns index 0 into stream type 0 and
    // anything else into 1.
    cmbScreamType->addItem(QObject::tr("Main Stream"));
    cmbScreamType->addItem(QObject::tr("Assist Stream"));
    cmbScreamType->setCurrentIndex(0);

    SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Start"));
    // Speed 1 and volume 30 with the sound off are only start values. The answers to
    // AskReplayState replace them with what the module reports.
    btnSpeed->SetSpeedText(1.0f);
    btnVolume->SetVolumeState(false);
    btnVolume->SetVolumeValue(30);
    btnVolume->setToolTip(tr("Open Volume"));

    InitConnections();

    // The composite is sent as UTF-8. The answer, handled in OnDealWithGetReplayInstance, brings
    // the handle and enables the search button and the tool bar.
    WallModule()->GetReplayInstance(m_iDevID, m_strCompositeID.toUtf8().toStdString(), m_iWindowID);

    // Used by the search alone: OnBtnSearchClicked starts the wait and OnDealWithOpenReplay stops
    // it.
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetEscapeEnabled(false);
}

// Deleting the relay here also removes it from its parent's child list, so QObject does not delete
// it a second time. Left to the parent, it would go only after the members of this class were
// already destroyed.
PlayBackControlDlg::~PlayBackControlDlg()
{
    // The relay stops observing the module before anything it could report to goes away.
    delete m_pPlayBackManager;
    m_pPlayBackManager = nullptr;
}

// Only stores the source; nothing is requested. The search uses it to find the device and channel,
// so it has to be set before the user searches.
void PlayBackControlDlg::SetVideoWallSource(const MeridLogic::VideoWallSource_t& source)
{
    m_stSource = source;
}

// Creates the widgets and layouts without connections. The search button and the tool bar start
// disabled, because their actions need the replay handle.
void PlayBackControlDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("PlayBackControlDlg"));
    auto* column = new QVBoxLayout(central);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(10);
    column->setContentsMargins(18, 18, 18, 18);

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    labelRecordType = FormLabel(tr("Record Type:"), "labelRecordType", central);
    grid->addWidget(labelRecordType, 0, 0);
    auto* radios = new QHBoxLayout();
    radios->setObjectName(QStringLiteral("horizontalLayout"));
    radios->setSpacing(10);
    radLocalRecord = new LXGUI::LXRadioButton(tr("Local "), central);
    radLocalRecord->setObjectName(QStringLiteral("radLocalRecord"));
    radRemoteRecord = new LXGUI::LXRadioButton(tr("Remote "), central);
    radRemoteRecord->setObjectName(QStringLiteral("radRemoteRecord"));
    for (LXGUI::LXRadioButton* radio : {radLocalRecord, radRemoteRecord}) {
        radio->setFixedHeight(18);
        radio->setFocusPolicy(Qt::NoFocus);
        radios->addWidget(radio);
    }
    // One of the two is checked from the start, so the search condition always has a definite
    // choice between local and remote.
    radLocalRecord->setChecked(true);
    grid->addLayout(radios, 0, 1);
    cmbRecordType = new VideoWallStreamComboBox(central);
    cmbRecordType->setObjectName(QStringLiteral("cmbRecordType"));
    cmbRecordType->setFixedHeight(24);
    cmbRecordType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(cmbRecordType, 0, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    btnSearch = new Facetta::LXImpPushButton(tr("Search"), central);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setFixedSize(75, 24);
    btnSearch->setEnabled(false);
    grid->addWidget(btnSearch, 0, 5);

    labelStreamType = FormLabel(tr("Stream Type:"), "labelStreamType", central);
    grid->addWidget(labelStreamType, 1, 0);
    cmbScreamType = new LXGUI::LXComboBox(central);
    cmbScreamType->setObjectName(QStringLiteral("cmbScreamType"));
    cmbScreamType->setFixedSize(150, 24);
    grid->addWidget(cmbScreamType, 1, 1);
    labelTime = FormLabel(tr("Time:"), "labelTime", central);
    grid->addWidget(labelTime, 1, 2);
    dateTimeEditWidget = new LXGUI::LXDateTimeCalendar(central);
    dateTimeEditWidget->setObjectName(QStringLiteral("dateTimeEditWidget"));
    dateTimeEditWidget->setFixedWidth(280);
    grid->addWidget(dateTimeEditWidget, 1, 3, 1, 3);
    column->addLayout(grid);

    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    wgtTimeProgress = new TimeProgressBar(central);
    wgtTimeProgress->setObjectName(QStringLiteral("wgtTimeProgress"));
    wgtTimeProgress->setFixedHeight(45);
    column->addWidget(wgtTimeProgress);

    auto* toolRow = new QHBoxLayout();
    toolRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    toolRow->setSpacing(10);
    toolRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    wgtToolBar = new QWidget(central);
    wgtToolBar->setObjectName(QStringLiteral("wgtToolBar"));
    // Disabling the bar disables the buttons inside it. Enabling it again does not revive a button
    // that was disabled on its own, so SetPlayControlsEnabled and this switch work independently.
    wgtToolBar->setEnabled(false);
    auto* tools = new QHBoxLayout(wgtToolBar);
    tools->setObjectName(QStringLiteral("horizontalLayout_3"));
    tools->setSpacing(10);
    tools->setContentsMargins(0, 0, 0, 0);
    btnPlay = ToolButton("btnPlay", 30, QString(), wgtToolBar);
    btnPlay->setCheckable(true);
    btnStop = ToolButton("btnStop", 24, tr("Stop"), wgtToolBar);
    btnSingleAhead = ToolButton("btnSingleAhead", 24, tr("SingleAhead"), wgtToolBar);
    btnSpeed = new VideoWallSpeedCtrlButton(wgtToolBar);
    btnSpeed->setObjectName(QStringLiteral("btnSpeed"));
    btnSpeed->setMinimumSize(18, 18);
    btnSpeed->setMaximumSize(24, 18);
    btnVolume = new Facetta::LXVolumeButton(wgtToolBar);
    btnVolume->setObjectName(QStringLiteral("btnVolume"));
    btnVolume->setFixedSize(18, 18);
    tools->addWidget(btnPlay);
    tools->addWidget(btnStop);
    tools->addWidget(btnSingleAhead);
    tools->addWidget(btnSpeed);
    tools->addWidget(btnVolume);
    toolRow->addWidget(wgtToolBar);
    toolRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(toolRow);
}

// Connects the operator's widgets to the request slots and the relay's signals to the answer
// slots. It needs the widgets from SetupUi and must run once, since it also creates the timer and
// the relay.
void PlayBackControlDlg::InitConnections()
{
    connect(btnSearch, &QPushButton::clicked, this, &PlayBackControlDlg::OnBtnSearchClicked);
    connect(btnPlay, &QToolButton::clicked, this, &PlayBackControlDlg::OnPlayOperateBtnsClicked);
    connect(btnStop, &QToolButton::clicked, this, &PlayBackControlDlg::OnPlayOperateBtnsClicked);
    connect(btnSingleAhead, &QToolButton::clicked, this, &PlayBackControlDlg::OnPlayOperateBtnsClicked);
    connect(btnSpeed, &VideoWallSpeedCtrlButton::SgnSpeedChanged, this, &PlayBackControlDlg::OnSignalSpeedChanged);
    connect(btnVolume, &Facetta::LXVolumeButton::SignalVolumeValueChanged, this,
            &PlayBackControlDlg::OnSignalVolumeValueChanged);
    connect(btnVolume, &Facetta::LXVolumeButton::SignalSoundOpened, this, &PlayBackControlDlg::OnSignalSoundOpened);
    connect(wgtTimeProgress, &TimeProgressBar::SignalClicked, this, &PlayBackControlDlg::OnSeekPlay);

    // Created but not started: it runs once playback starts, resumes or seeks, or when the status
    // answer reports 4.
    m_pPollTimer = new QTimer(this);
    connect(m_pPollTimer, &QTimer::timeout, this, &PlayBackControlDlg::OnTimeOut);

    m_pPlayBackManager = new PlayBackManager(this);
    // The list crosses threads inside a queued connection.
    RegisterVideoWallMetaTypes();
    PlayBackManager* relay = m_pPlayBackManager;
    connect(relay, &PlayBackManager::SignalGetReplayInstance, this, &PlayBackControlDlg::OnDealWithGetReplayInstance);
    connect(relay, &PlayBackManager::SignalOpenReplay, this, &PlayBackControlDlg::OnDealWithOpenReplay);
    connect(relay, &PlayBackManager::SignalGetReplayList, this, &PlayBackControlDlg::OnDealWithGetReplayList);
    connect(relay, &PlayBackManager::SignalReplayOperate, this, &PlayBackControlDlg::OnDealWithReplayOperate);
    connect(relay, &PlayBackManager::SignalSeekReplay, this, &PlayBackControlDlg::OnDealWithSeekReplay);
    connect(relay, &PlayBackManager::SignalStepReplay, this, &PlayBackControlDlg::OnDealWithStepReplay);
    connect(relay, &PlayBackManager::SignallGetReplayTime, this, &PlayBackControlDlg::OnDealWithlGetReplayTime);
    connect(relay, &PlayBackManager::SignallGetReplayStatus, this, &PlayBackControlDlg::OnDealWithlGetReplayStatus);
    connect(relay, &PlayBackManager::SignallGetReplaySpeed, this, &PlayBackControlDlg::OnDealWithlGetReplaySpeed);
    connect(relay, &PlayBackManager::SignalSetReplaySpeed, this, &PlayBackControlDlg::OnDealWithSetReplaySpeed);
    connect(relay, &PlayBackManager::SignalGetReplayVolume, this, &PlayBackControlDlg::OnDealWithGetReplayVolume);
    connect(relay, &PlayBackManager::SignalSetReplayVolume, this, &PlayBackControlDlg::OnDealWithSetReplayVolume);
}

// Switches the play button's look and, through the object name, the state that other slots read.
// Style sheet rules that select by object name are not applied again on a rename, hence the
// unpolish and polish. An empty tool tip keeps the old text.
void PlayBackControlDlg::SetPlayButtonState(const QString& objectName, const QString& toolTip)
{
    if (!toolTip.isEmpty())
        btnPlay->setToolTip(toolTip);
    btnPlay->setObjectName(objectName);
    btnPlay->style()->unpolish(btnPlay);
    btnPlay->style()->polish(btnPlay);
    btnPlay->update();
}

// Tells whether an answer belongs to this dialog's replay. The test against 0 rejects answers that
// arrive before a handle is known, even one that carries the id 0 itself.
bool PlayBackControlDlg::IsCurrentReplay(int64_t iDevID, int64_t iReplayID) const
{
    return m_iReplayHandle != 0 && iDevID == m_iDevID && iReplayID == m_iReplayHandle;
}

// Needs a valid handle, so callers run it after the handle is set. The status answer matters most:
// it sets the playback flags and asks for the record list.
void PlayBackControlDlg::AskReplayState()
{
    MeridLogic::IVideoWallManager* module = WallModule();
    module->GetReplayStatus(m_iDevID, m_iReplayHandle);
    module->GetReplayVolume(m_iDevID, m_iReplayHandle);
    module->GetReplaySpeed(m_iDevID, m_iReplayHandle);
}

// Covers stepping, speed and volume only. Play and stop depend on the tool bar alone, so playback
// can be started again after a stop has disabled these three.
void PlayBackControlDlg::SetPlayControlsEnabled(bool bEnabled)
{
    btnSingleAhead->setEnabled(bEnabled);
    btnSpeed->setEnabled(bEnabled);
    btnVolume->setEnabled(bEnabled);
}

void PlayBackControlDlg::Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}

// Translates the combo box mask into the module's bits. A mask of 5 selects the rows with 1 and 4
// and gives 1 | 8 = 9; nothing checked gives 0.
int PlayBackControlDlg::CheckedRecordTypes() const
{
    const int mask = cmbRecordType->GetRecordTypeMask();
    int bits = 0;
    for (const RecordTypeRow& row : kRecordTypes) {
        if (mask & row.comboBit)
            bits |= row.logicBit;
    }
    return bits;
}

// ---- the operator's requests ----------------------------------------------------------------------------

void PlayBackControlDlg::OnBtnSearchClicked()
{
    QDateTime begin;
    QDateTime end;
    dateTimeEditWidget->DateTimeRange(begin, end);
    // The bar is set to the full day of the begin date before the checks below, so it changes even
    // if the search is then refused.
    wgtTimeProgress->SetTimeRange(QDateTime(begin.date(), QTime(0, 0, 0)), QDateTime(begin.date(), QTime(23, 59, 59)),
                                  0, 0, 0, 0, false);
    // The time bar shows one day, and the periods in the record list carry times without a date,
    // so a range across midnight could not be placed.
    if (begin.date() != end.date()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("You can only search record in the same day!"),
                                             0x4000);
        return;
    }
    if (m_iReplayHandle == 0)
        return;

    MeridLogic::VideoWallReplayCondition_t condition;
    condition.bLocal = radLocalRecord->isChecked();
    condition.iStreamType = cmbScreamType->currentIndex() == 0 ? 0 : 1;
    condition.iRecordType = CheckedRecordTypes();
    // The module gets both times as milliseconds since the epoch.
    condition.iBeginTime = begin.toMSecsSinceEpoch();
    condition.iEndTime = end.toMSecsSinceEpoch();
    // Unless the client's device list names the channel, the module is told the source's own channel.
    condition.iChannelNo = m_stSource.iChannel;

    // Looks for a device in the client's list with the same address and port as the source. If one
    // is found, its channel supplies the id and number for the search.
    if (MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager) {
        std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
        devices->GetDeviceMap(deviceMap);
        for (const MeridLogic::LogicDeviceInfo& info : deviceMap) {
            if (info.m_address != m_stSource.strIP || info.m_port != m_stSource.iPort)
                continue;
            if (MeridLogic::IDevice* device = devices->GetDevice(info.m_id)) {
                if (MeridLogic::IChannel* channel = device->GetChannel(MeridLogic::ChannelVideo, m_stSource.iChannel)) {
                    condition.strChannelID = channel->GetChannelId();
                    condition.iChannelNo = channel->GetChannelNo();
                    // Without a channel id the module needs another way to reach the camera, so
                    // the address, port and login are filled in and the channel number goes back
                    // to the source's own.
                    if (condition.strChannelID.empty()) {
                        condition.strIP = m_stSource.strIP;
                        condition.iPort = m_stSource.iPort;
                        condition.strUserName = m_stSource.strUserName;
                        condition.strPassword = m_stSource.strPassword;
                        condition.iChannelNo = m_stSource.iChannel;
                    }
                    // GetChannel and GetDevice hand out references that must be given back, the
                    // channel before the device it came from. An early return added in this block
                    // would have to release both.
                    channel->Release();
                }
                device->Release();
            }
            // The first device with a matching address and port ends the search, even if its
            // channel could not be obtained.
            break;
        }
    }

    // The condition is complete at this point whether or not the device list had a match. Success
    // or failure shows up in OnDealWithOpenReplay.
    WallModule()->OpenReplay(m_iDevID, m_iReplayHandle, &condition);
    m_pWaiting->SetTimeout(kSearchTimeoutSeconds);
    m_pWaiting->StartWaiting();
}

void PlayBackControlDlg::OnPlayOperateBtnsClicked()
{
    // Sends the request that fits the clicked button and leaves the buttons as they are. They
    // change in OnDealWithReplayOperate or OnDealWithStepReplay, once the module has confirmed.
    if (m_iReplayHandle == 0)
        return;
    MeridLogic::IVideoWallManager* module = WallModule();
    QObject* button = sender();
    const bool suspendShown = btnPlay->objectName() == QLatin1String(kPlaySuspend);
    // One button serves three requests: it pauses while suspend is shown, starts from the
    // beginning if m_bStartsAnew is set, and otherwise resumes a paused replay.
    if (button == btnPlay) {
        if (suspendShown)
            module->PauseReplay(m_iDevID, m_iReplayHandle);
        else if (m_bStartsAnew)
            module->StartReplay(m_iDevID, m_iReplayHandle);
        else
            module->ResumeReplay(m_iDevID, m_iReplayHandle);
    } else if (button == btnStop) {
        if (suspendShown)
            module->StopReplay(m_iDevID, m_iReplayHandle);
    } else if (button == btnSingleAhead) {
        // Stepping needs a replay that has been started, and a paused one counts. After a search
        // or a stop the flag is false and the click is ignored.
        if (m_bReplayActive)
            module->StepReplay(m_iDevID, m_iReplayHandle, 1);
    }
}

void PlayBackControlDlg::OnSignalSpeedChanged(float speed)
{
    // Before the handle arrives a change of speed is dropped.
    if (m_iReplayHandle != 0)
        WallModule()->SetReplaySpeed(m_iDevID, m_iReplayHandle, speed);
}

void PlayBackControlDlg::OnSeekPlay(uint iTime)
{
    // The bar reports seconds and the module takes milliseconds. The cast comes before the
    // multiplication because 1700000000 * 1000 does not fit into 32 bits.
    if (m_iReplayHandle != 0)
        WallModule()->SeekReplay(m_iDevID, m_iReplayHandle, static_cast<int64_t>(iTime) * 1000);
}

// Runs on each tick of the poll timer. The answer moves the cursor in OnDealWithlGetReplayTime,
// and the cursor is made visible only while the button shows suspend.
void PlayBackControlDlg::OnTimeOut()
{
    if (m_iReplayHandle == 0)
        return;
    WallModule()->GetReplayTime(m_iDevID, m_iReplayHandle);
    if (btnPlay->objectName() == QLatin1String(kPlaySuspend))
        wgtTimeProgress->SetPlayCursorVisible(true);
}

void PlayBackControlDlg::OnSignalSoundOpened(bool bSoundOn)
{
    // The tip names what the next click will do, so it reads "Close Volume" while the sound is on.
    btnVolume->setToolTip(bSoundOn ? tr("Close Volume") : tr("Open Volume"));
    // Muting is sent as volume 0. Switching the sound on sends the value the volume button holds
    // at that moment.
    if (m_iReplayHandle != 0)
        WallModule()->SetReplayVolume(m_iDevID, m_iReplayHandle, bSoundOn ? btnVolume->GetVolumeValue() : 0);
}

void PlayBackControlDlg::OnSignalVolumeValueChanged(int iVolume)
{
    if (m_iReplayHandle != 0)
        WallModule()->SetReplayVolume(m_iDevID, m_iReplayHandle, iVolume);
}

// ---- the module's answers -------------------------------------------------------------------------------

void PlayBackControlDlg::OnDealWithGetReplayInstance(int iResult, int64_t iDevID, QString CompositeID, int iWindowID,
                                                     int64_t iHandle)
{
    // No handle exists yet, so the answer is matched by device, composite and window together.
    // Answers meant for another window are ignored.
    if (iDevID != m_iDevID || CompositeID != m_strCompositeID || iWindowID != m_iWindowID)
        return;
    if (iResult == 1) {
        Notify(tr("Failed to get playback instance!"));
        return;
    }
    // The handle has to be stored before AskReplayState, which sends it with its three requests.
    // If getting the instance failed, it stays 0 and the controls remain disabled.
    m_iReplayHandle = iHandle;
    wgtToolBar->setEnabled(true);
    btnSearch->setEnabled(true);
    AskReplayState();
}

void PlayBackControlDlg::OnDealWithOpenReplay(int iResult, int64_t iDevID, int64_t iReplayID)
{
    m_pWaiting->StopWaiting(true);
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to search record!"));
        return;
    }
    // A newly opened replay has not been started, so the next click on play must send StartReplay
    // and stepping is blocked. The answers to AskReplayState follow and may change this state
    // again.
    wgtToolBar->setEnabled(true);
    AskReplayState();
    SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Start"));
    m_bStartsAnew = true;
    m_bReplayActive = false;
}

void PlayBackControlDlg::OnDealWithGetReplayList(int iResult, int64_t iDevID, int64_t iReplayID,
                                                 std::vector<MeridLogic::VideoWallReplayList_t> vecList)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to get playback list!"));
        return;
    }
    // The answer holds times of day only, so the date is taken from the range selected in the
    // calendar.
    QDateTime begin;
    QDateTime end;
    dateTimeEditWidget->DateTimeRange(begin, end);
    const int checked = CheckedRecordTypes();
    QVector<RecordTimeRegion> regions;
    for (const MeridLogic::VideoWallReplayList_t& period : vecList) {
        // Keeps periods of a known type that is still checked in the combo box. With 9 as the
        // checked bits, a period of type 16 is dropped because 16 & 9 is 0.
        const int kind = BarKind(period.iRecordType);
        if (kind < 0 || (period.iRecordType & checked) == 0)
            continue;
        const QTime from(period.iStartHour, period.iStartMinute, period.iStartSecond);
        const QTime to(period.iEndHour, period.iEndMinute, period.iEndSecond);
        // A period whose times are no time of day cannot be placed on the bar.
        if (!from.isValid() || !to.isValid())
            continue;
        // The bar takes seconds since the epoch: a period from 08:30:00 becomes that time on the
        // selected date in local time.
        RecordTimeRegion region;
        region.begin = static_cast<quint32>(QDateTime(begin.date(), from).toSecsSinceEpoch());
        region.end = static_cast<quint32>(QDateTime(end.date(), to).toSecsSinceEpoch());
        region.type = static_cast<quint32>(kind);
        regions.append(region);
    }
    // The list is passed on even when no period was left after filtering.
    wgtTimeProgress->SetRecordList(regions, true);
}

// Common answer to start, stop, pause and resume; iPlayType is 0, 1, 2 or 3 in that order. A
// failure is only reported, and the button and flags keep the state they had before the click.
void PlayBackControlDlg::OnDealWithReplayOperate(int iResult, int64_t iDevID, int64_t iReplayID, int iPlayType)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        switch (iPlayType) {
        case 0: Notify(tr("Failed to start playback!")); break;
        case 1: Notify(tr("Failed to stop playback!")); break;
        case 2: Notify(tr("Failed to suspend playback!")); break;
        case 3: Notify(tr("Failed to resume playback!")); break;
        default: break;
        }
        return;
    }
    MeridLogic::IVideoWallManager* module = WallModule();
    switch (iPlayType) {
    // Started: the button now offers suspend and polling begins. Volume and speed are asked for
    // again so that the controls show the values of the running replay.
    case 0:
        SetPlayButtonState(QString::fromLatin1(kPlaySuspend), tr("Suspend"));
        m_bReplayActive = true;
        m_pPollTimer->start(kPollMs);
        module->GetReplayVolume(m_iDevID, m_iReplayHandle);
        module->GetReplaySpeed(m_iDevID, m_iReplayHandle);
        SetPlayControlsEnabled(true);
        break;
    // Stopped: both flags go back to the state after a search, so the next click starts anew, and
    // the play cursor is hidden.
    case 1:
        SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Start"));
        m_bStartsAnew = true;
        m_bReplayActive = false;
        m_pPollTimer->stop();
        SetPlayControlsEnabled(false);
        wgtTimeProgress->SetPlayCursorVisible(false);
        break;
    // Paused: clearing m_bStartsAnew makes the next click resume instead of start. m_bReplayActive
    // stays true and the step button is left alone, so single steps remain possible.
    case 2:
        SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Resume"));
        m_bStartsAnew = false;
        m_pPollTimer->stop();
        btnSpeed->setEnabled(false);
        btnVolume->setEnabled(false);
        break;
    // Resumed: m_bReplayActive needs no change, since pausing did not clear it.
    case 3:
        SetPlayButtonState(QString::fromLatin1(kPlaySuspend), tr("Suspend"));
        m_pPollTimer->start(kPollMs);
        SetPlayControlsEnabled(true);
        break;
    default: break;
    }
}

// A seek in a stopped replay also puts it into playback, so the button and flags must follow. A
// paused replay has m_bStartsAnew cleared and keeps its "Resume" button.
void PlayBackControlDlg::OnDealWithSeekReplay(int iResult, int64_t iDevID, int64_t iReplayID)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to seek playback!"));
        return;
    }
    m_pPollTimer->start(kPollMs);
    if (btnPlay->objectName() == QLatin1String(kPlayStart) && m_bStartsAnew && m_iReplayHandle != 0) {
        SetPlayButtonState(QString::fromLatin1(kPlaySuspend), tr("Suspend"));
        m_bReplayActive = true;
        SetPlayControlsEnabled(true);
    }
}

// After a step the replay stands still, so the dialog takes on the paused look: the next click on
// play resumes, and speed and volume are disabled. The step button stays usable for the next step.
void PlayBackControlDlg::OnDealWithStepReplay(int iResult, int64_t iDevID, int64_t iReplayID)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to start single step playback!"));
        return;
    }
    m_bStartsAnew = false;
    SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Resume"));
    btnSpeed->setEnabled(false);
    btnVolume->setEnabled(false);
}

// Accepts only result 0 and drops a failure silently, because the poll repeats every second and
// would otherwise raise a notification each time. The time arrives in milliseconds.
void PlayBackControlDlg::OnDealWithlGetReplayTime(int iResult, int64_t iDevID, int64_t iReplayID, int64_t iDateTime)
{
    if (!IsCurrentReplay(iDevID, iReplayID) || iResult != 0)
        return;
    wgtTimeProgress->SetCurrentTime(QDateTime::fromMSecsSinceEpoch(iDateTime));
}

// Brings the dialog in line with the state the module reports, both after the handle arrives and
// after a search. Statuses 2 to 5 also ask for the record list, which is how the time bar gets its
// periods.
void PlayBackControlDlg::OnDealWithlGetReplayStatus(int iResult, int64_t iDevID, int64_t iReplayID, int iStatus)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to get playback state!"));
        return;
    }
    MeridLogic::IVideoWallManager* module = WallModule();
    switch (iStatus) {
    // No usable replay: the tool bar is locked and the user is told. Status 6 locks it as well,
    // but without a message.
    case 0:
    case 1:
        wgtToolBar->setEnabled(false);
        Notify(tr("Failed to get playback state!"));
        break;
    case 2:
        module->GetReplayList(m_iDevID, m_iReplayHandle);
        wgtToolBar->setEnabled(true);
        break;
    // Same flags as after a stop: the next click on play sends StartReplay, and stepping is
    // blocked.
    case 3:
        m_bStartsAnew = true;
        m_bReplayActive = false;
        module->GetReplayList(m_iDevID, m_iReplayHandle);
        wgtToolBar->setEnabled(true);
        break;
    // Playback is already running, perhaps since before this dialog was opened. Polling starts,
    // and the position is asked for at once so that the bar need not wait for the first tick.
    case 4:
        SetPlayButtonState(QString::fromLatin1(kPlaySuspend), tr("Suspend"));
        m_bReplayActive = true;
        m_pPollTimer->start(kPollMs);
        module->GetReplayList(m_iDevID, m_iReplayHandle);
        module->GetReplayTime(m_iDevID, m_iReplayHandle);
        wgtToolBar->setEnabled(true);
        break;
    // The replay is paused: play resumes it, and the active flag allows single steps.
    case 5:
        SetPlayButtonState(QString::fromLatin1(kPlayStart), tr("Resume"));
        m_bStartsAnew = false;
        m_bReplayActive = true;
        module->GetReplayList(m_iDevID, m_iReplayHandle);
        wgtToolBar->setEnabled(true);
        break;
    case 6:
        wgtToolBar->setEnabled(false);
        break;
    default: break;
    }
}

void PlayBackControlDlg::OnDealWithlGetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID, float fSpeed)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to get playback speed!"));
        return;
    }
    // The text and the slider are separate parts of the button and must both be set to show the
    // same speed.
    btnSpeed->SetSpeedText(fSpeed);
    btnSpeed->SetSliderSpeed(fSpeed);
}

// Success is silent; only a failure for this dialog's own replay is reported.
void PlayBackControlDlg::OnDealWithSetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID)
{
    if (IsCurrentReplay(iDevID, iReplayID) && iResult == 1)
        Notify(tr("Failed to set playback speed!"));
}

void PlayBackControlDlg::OnDealWithGetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID, int iVolume)
{
    if (!IsCurrentReplay(iDevID, iReplayID))
        return;
    if (iResult == 1) {
        Notify(tr("Failed to get playback volume!"));
        return;
    }
    // A volume of 0 is shown as sound off and any other value as sound on, which matches
    // OnSignalSoundOpened sending 0 to mute.
    btnVolume->SetVolumeState(iVolume != 0);
    btnVolume->SetVolumeValue(iVolume);
}

// Answers both to a moved volume slider and to switching the sound on or off, as both send
// SetReplayVolume.
void PlayBackControlDlg::OnDealWithSetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID)
{
    if (IsCurrentReplay(iDevID, iReplayID) && iResult == 1)
        Notify(tr("Failed to set playback volume!"));
}
