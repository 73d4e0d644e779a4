/*
 * Runs the intercom's call window: it rings, shows the station's video, titles the session and
 * leads each button to its action. The constructor attaches the window to the application's
 * borrowed modules, and the destructor ends open sessions before it detaches from them.
 * PrepareCall starts a session from the device id already set, storing the mode and number that
 * the title methods read later. Requests to the intercom module go through SendPending, which
 * keeps their handles in a set guarded by a mutex. Events reach the widgets through the dialog's
 * own signals and slots.
 */
#include "VideoTalk/videotalkcommunicatedialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSound>
#include <QTimerEvent>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "System/qsystem.h"
#include "View/Common/popuppolicy.h"
#include "View/Common/doorcommand.h"
#include "View/Common/vudevefunc.h"
#include "VideoTalk/qmixer.h"
#include "facetta/lxvolumebutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "ui_videotalkcommunicatedialog.h"

namespace {
const int kDialogWidth = 500;
const int kDialogHeight = 390;
const int kInitialVolume = 80;
// The mixer line of the speakers.
const int kSpeakers = 18;
} // namespace

VideoTalkCommunicateDialog::VideoTalkCommunicateDialog(QWidget* parent, const VideoTalkCallServices& services)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_ui(new Ui::VideoTalkCommunicateDialog)
{
    m_ui->setupUi(GetCentralWidget());
    // LayoutForm computes its places from width() and height(), so the size has to be set before
    // it runs.
    setFixedSize(kDialogWidth, kDialogHeight);
    // A call that rings blocks no window: keys typed elsewhere stay there, and over a dialog that is open
    // the call takes its clicks while the dialog stays as it was.
    m_popup = new PopupPolicy(this);
    m_popup->SetShowAction([this] { RingAfterUnlock(); });
    // At once, before the unlock dialog comes: the station hears nothing more from the locked client.
    connect(QSystem::GetInstance(), &QSystem::SignalScreenLockChanged, this,
            &VideoTalkCommunicateDialog::OnScreenLockChanged);
    m_pRealPlayCtrl = m_ui->wgtRealPlayCtrl;

    PrepareVideoControl();
    if (m_services.realStream)
        m_services.realStream->AddListener(this, this);
    if (m_services.recordAccess)
        m_services.recordAccess->AddListener(this, this);
    // Comes before the observers are added, so an event raised right after registration already
    // finds its slot connected.
    ConnectSignals();
    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->AddObserver(this);
    PrepareVolume();
    LayoutForm();
    hide();
}

VideoTalkCommunicateDialog::~VideoTalkCommunicateDialog()
{
    // The client closes: every station in a session with it, or still ringing for it, sees the session
    // end, as at the operator's hang-up.
    EndSessionQuietly();
    if (m_services.videoTalk) {
        // Each waiting caller has a session of its own at its station, so each number gets its own
        // stop request.
        for (const IncomingCall& call : m_waitingCalls) {
            const std::string number = call.number.toUtf8().toStdString();
            SendPending([this, number] { return m_services.videoTalk->StopTalk(number); });
        }
    }
    m_waitingCalls.clear();
    // No event reaches the dialog once the observers are gone.
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->RemoveObserver(this);
    StopRingSound();
    // A snapshot lends the application's control to the video control; it must not die with it.
    if (m_services.picAccessCtrl)
        m_services.picAccessCtrl->setParent(nullptr);
    // Recording ends while the stream listeners are still registered and the video is still open;
    // both are taken down after it.
    StopLocalRecord();
    if (m_services.realStream)
        m_services.realStream->RemoveListener(this, this);
    if (m_services.recordAccess)
        m_services.recordAccess->RemoveListener(this);
    // The video is closed before the control lets go of its components.
    m_pRealPlayCtrl->CloseAllVideo();
    m_pRealPlayCtrl->DetachComponent();
    m_pMixer.reset();
}

// Hands the application's components to the video control as they are, null included. The control
// is split into a single window, the window 0 that PrepareCall closes before a new session.
void VideoTalkCommunicateDialog::PrepareVideoControl()
{
    m_pRealPlayCtrl->SetSdkEntity(m_services.sdkEntity);
    m_pRealPlayCtrl->SetRenderComponent(m_services.render);
    m_pRealPlayCtrl->SetRealStreamComponent(m_services.realStream);
    m_pRealPlayCtrl->SetTalkStreamComponent(m_services.talkStream);
    m_pRealPlayCtrl->SetIvsDrawComponent(m_services.ivsDraw);
    m_pRealPlayCtrl->SetPlayBtnsEnabled(false);
    m_pRealPlayCtrl->SetSplitNum(1);
    m_pRealPlayCtrl->SetCloseBtnOnly(false);
    m_pRealPlayCtrl->SetOwner(this);
    m_pRealPlayCtrl->SetWndScaleType(0, 1, 0, 0);
    m_pRealPlayCtrl->show();
}

// With Qt's default connection type a signal emitted on another thread queues its slot to the
// dialog's thread, while one emitted on the dialog's own thread runs it at once. That lets module
// callbacks emit freely while widgets are touched on one thread only. Argument types of such
// queued signals must be known to Qt's meta-object system.
void VideoTalkCommunicateDialog::ConnectSignals()
{
    connect(this, &VideoTalkCommunicateDialog::SignalSyncVideoWindow, this, &VideoTalkCommunicateDialog::OnSyncVideoWindow);
    connect(this, &VideoTalkCommunicateDialog::SignalShoutResult, this, &VideoTalkCommunicateDialog::OnShoutResult);
    connect(this, &VideoTalkCommunicateDialog::SignalCallResult, this, &VideoTalkCommunicateDialog::OnCallResult);
    connect(this, &VideoTalkCommunicateDialog::SignalUnlockResult, this, &VideoTalkCommunicateDialog::OnUnlockResult);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyStartShout, this,
            &VideoTalkCommunicateDialog::OnNotifyStartShout);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyStopShout, this, &VideoTalkCommunicateDialog::OnNotifyStopShout);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyCallComing, this,
            &VideoTalkCommunicateDialog::OnNotifyCallComing);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyCallRinging, this,
            &VideoTalkCommunicateDialog::OnNotifyCallRinging);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyCallAccept, this,
            &VideoTalkCommunicateDialog::OnNotifyCallAccept);
    connect(this, &VideoTalkCommunicateDialog::SignalNotifyCallHangup, this,
            &VideoTalkCommunicateDialog::OnNotifyCallHangup);
    connect(this, &VideoTalkCommunicateDialog::SignalTipNotify, this, &VideoTalkCommunicateDialog::OnTipNotify);
    connect(this, &VideoTalkCommunicateDialog::SignalStartRecord, this, &VideoTalkCommunicateDialog::OnStartRecord);
    connect(this, &VideoTalkCommunicateDialog::SignalStopRecord, this, &VideoTalkCommunicateDialog::OnStopRecord);
}

void VideoTalkCommunicateDialog::PrepareVolume()
{
    // Must exist before the two handlers below are called, as both use it without a check.
    m_pMixer.reset(new QMixer(100));
    m_ui->btnVolume->SetVolumeState(true);
    m_ui->btnVolume->SetVolumeValue(kInitialVolume);
    // The button's signals are connected only further down, so the starting volume and the unmuted
    // state are applied to the mixer by direct calls.
    OnVolumeValueChanged(kInitialVolume);
    OnSoundOpened(true);
    connect(m_ui->btnVolume, &Facetta::LXVolumeButton::SignalVolumeValueChanged, this,
            &VideoTalkCommunicateDialog::OnVolumeValueChanged);
    connect(m_ui->btnVolume, &Facetta::LXVolumeButton::SignalSoundOpened, this,
            &VideoTalkCommunicateDialog::OnSoundOpened);
}

void VideoTalkCommunicateDialog::LayoutForm()
{
    const int w = width();
    const int h = height();
    m_ui->background->setGeometry(1, 2, w - 2, h - 34);
    // The designer's fixed sizes are the form's first look only: the states place and size the big buttons
    // themselves (80 wide), which a size limit would clamp.
    QWidget* const placedButtons[] = {m_ui->btnReDial, m_ui->btnReDialHangUp, m_ui->btnAccept, m_ui->btnHangUp,
                                      m_ui->btnShout,  m_ui->btnStopShout,    m_ui->btnUnlock};
    for (QWidget* button : placedButtons) {
        button->setMinimumSize(0, 0);
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // These two buttons share one rectangle, at x 210 in the 500 wide dialog, so when both are
    // visible the upper one covers the other.
    m_ui->btnReDial->setGeometry(w / 2 - 40, 200, 80, 33);
    m_ui->btnReDialHangUp->setGeometry(w / 2 - 40, 200, 80, 33);
    m_ui->wgtRedial->setGeometry(0, 2, w, h - 30);
    m_ui->wgtRealPlayCtrl->setGeometry(0, 0, w - 6, 310);

    // The order must match the Btn constants: OnBtnAllClicked identifies a button by its index in
    // this table. A new button needs its place here and in the constants alike.
    QAbstractButton* const buttons[ActionButtonCount] = {
        m_ui->btnShout,  m_ui->btnStopShout,    m_ui->btnUnlock, m_ui->btnSnapshot, m_ui->btnRecord, m_ui->btnStartRecord,
        m_ui->btnAccept, m_ui->btnHangUp, m_ui->btnReDialHangUp, m_ui->btnReDial,   m_ui->btnAudio,  m_ui->btnVolume,
    };
    for (int i = 0; i < ActionButtonCount; ++i) {
        m_buttons[i] = buttons[i];
        connect(m_buttons[i], &QAbstractButton::clicked, this, &VideoTalkCommunicateDialog::OnBtnAllClicked);
    }

    m_ui->btnStopShout->setToolTip(tr("Stop"));
    m_ui->btnShout->setToolTip(tr("Shout"));
    m_ui->btnUnlock->setToolTip(tr("Unlock"));
    m_ui->btnHangUp->setToolTip(tr("Hang Up"));
    m_ui->btnAccept->setToolTip(tr("Accept"));
    m_ui->btnReDial->setToolTip(tr("Redial"));
    m_ui->btnReDialHangUp->setToolTip(tr("Hang Up"));
    m_ui->btnSnapshot->setToolTip(tr("Snapshot"));
    m_ui->btnRecord->setToolTip(tr("Local Record"));
    // Despite its name this button carries the stop hint; it and btnRecord both lead to
    // ToggleRecord.
    m_ui->btnStartRecord->setToolTip(tr("Stop Record"));
    m_ui->btnAudio->setToolTip(tr("Mic"));
    m_ui->btnAudio->hide();
    m_ui->btnVolume->setToolTip(tr("Volume"));

    // Over the bottom of the video, above the picture: who else calls while the session lasts.
    m_waitingLine = new QLabel(m_ui->background);
    m_waitingLine->setObjectName(QStringLiteral("lblWaitingCall"));
    // A rectangle 310 high at y 0 has its bottom() at 309, so the line starts at 284 and its 26
    // rows end exactly on the last row of the video.
    m_waitingLine->setGeometry(0, m_ui->wgtRealPlayCtrl->geometry().bottom() - 25, w - 6, 26);
    m_waitingLine->setAlignment(Qt::AlignCenter);
    m_waitingLine->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(0, 0, 0, 170); color: #ffd966; }"));
    m_waitingLine->hide();

    QString style;
    // The path starts at the process's working directory, so the look depends on where the client
    // is started.
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkCommunicateDialog.css"), style);
    // Applies to the child widgets too, but the waiting line keeps its colours, because a widget's
    // own style sheet outranks an inherited one.
    setStyleSheet(style);
    m_pRealPlayCtrl->setAutoFillBackground(true);
}

// Returns 0 when the session is set up, or -1 when the device or the number is unknown. The caller
// must have set m_iDeviceId beforehand. Both checks come before any member changes, so a refused
// call leaves the current mode, number and title alone, although the request to close other audio
// has already gone out.
int VideoTalkCommunicateDialog::PrepareCall(int mode, const QString& number)
{
    emit SignalCloseAllAudio();
    if (!FindDevice(m_iDeviceId, nullptr))
        return -1;
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(number, info))
        return -1;
    ++m_sessionSerial;
    DoorCommand::SubjectChanged();
    // Mode and number are stored before the title is built, since RingingTitle reads both.
    m_iMode = mode;
    m_strNumber = number;
    m_pRealPlayCtrl->CloseVideo(0, false);
    m_ui->wgtRedial->hide();
    // Stays empty for a mode other than the two below, which clears the title.
    QString title;
    if (mode == ModeCall) {
        EnterRingState();
        title = RingingTitle();
    } else if (mode == ModeShout) {
        EnterDoorStation();
        title = RingingTitle();
    }
    SetTitle(title);
    return 0;
}

// The info may be used only when this returns true; a missing module counts as an unknown number.
bool VideoTalkCommunicateDialog::ReadUserInfo(const QString& number, MeridLogic::UserInfo_t& info) const
{
    return m_services.videoTalk && m_services.videoTalk->GetUserInfo(number.toUtf8().toStdString(), info) == 0;
}

// The mode and the kind of user choose the wording, and m_bIncoming the direction. An unknown
// number gives an empty title.
QString VideoTalkCommunicateDialog::RingingTitle() const
{
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(m_strNumber, info))
        return QString();
    const QString name = DeviceName();
    if (m_iMode == ModeCall) {
        if (info.m_userType == MeridLogic::VideoTalkUserDevice)
            return (m_bIncoming ? tr("%1 is calling you") : tr("You are calling: %1")).arg(name);
        // The parentheses make the arguments apply to whichever text was chosen. Building 3, unit
        // 2, room 501 gives "Building3 unit2 room501 is calling you" for an incoming call.
        return (m_bIncoming ? tr("Building%1 unit%2 room%3 is calling you") : tr("You are calling: building%1 unit%2 room%3"))
            .arg(info.m_building)
            .arg(info.m_unit)
            .arg(info.m_room);
    }
    if (m_iMode == ModeShout) {
        // One number other than zero is enough for the address form, so building 0 with unit 2
        // still shows both. Only when both are zero does the device name stand in.
        if (info.m_building != 0 || info.m_unit != 0)
            return (m_bIncoming ? tr("Building%1 unit%2 is calling you") : tr("You are shout: building%1 unit%2"))
                .arg(info.m_building)
                .arg(info.m_unit);
        return (m_bIncoming ? tr("%1 is calling you") : tr("You are shout: %1")).arg(name);
    }
    return QString();
}

// Makes the same distinctions as RingingTitle but ignores the direction, which no longer matters
// once both sides talk.
QString VideoTalkCommunicateDialog::TalkTitle() const
{
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(m_strNumber, info))
        return QString();
    const QString name = DeviceName();
    if (m_iMode == ModeCall) {
        if (info.m_userType == MeridLogic::VideoTalkUserDevice)
            return tr("You are talking to %1").arg(name);
        return tr("You are talking to building%1 unit%2 room%3").arg(info.m_building).arg(info.m_unit).arg(info.m_room);
    }
    if (m_iMode == ModeShout) {
        if (info.m_building != 0 || info.m_unit != 0)
            return tr("You are talking to building%1 unit%2 ").arg(info.m_building).arg(info.m_unit);
        return tr("You are talking to %1").arg(name);
    }
    return QString();
}

// Empty when the device is not found, so a title is then built around a blank name.
QString VideoTalkCommunicateDialog::DeviceName() const
{
    QString name;
    FindDevice(m_iDeviceId, &name);
    return name;
}

// A null name asks only whether the device exists, as PrepareCall does. On failure the caller's
// string is left untouched.
bool VideoTalkCommunicateDialog::FindDevice(int64_t deviceId, QString* name) const
{
    MeridLogic::LogicDeviceInfo info;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return false;
    if (name)
        *name = QString::fromUtf8(info.m_name.c_str());
    return true;
}

// The lock is held across the request itself, so code that takes the same mutex cannot look for
// the handle before it is stored. The request should therefore be short and must not call
// SendPending again.
void VideoTalkCommunicateDialog::SendPending(const std::function<int()>& request)
{
    std::lock_guard<wkl::DMutex> lock(m_pendingMutex);
    m_pendingHandles.insert(request());
}

void VideoTalkCommunicateDialog::PlayLoopSound(const QString& file)
{
    // One sound is held at a time; a new one replaces the one that rings.
    StopRingSound();
    // The sound reads its file by URL, which needs the full path.
    m_pRingSound.reset(new QSound(QFileInfo(file).absoluteFilePath()));
    // Repeats until StopRingSound is called; nothing else here ends it.
    m_pRingSound->setLoops(QSound::Infinite);
    m_pRingSound->play();
}

// Does nothing when no sound is held, so callers need not check first.
void VideoTalkCommunicateDialog::StopRingSound()
{
    if (!m_pRingSound)
        return;
    m_pRingSound->stop();
    m_pRingSound.reset();
}

void VideoTalkCommunicateDialog::OnTipNotify(QString strTitle, QString strContent, int iType)
{
    if (m_services.notify)
        m_services.notify(strTitle, strContent, iType);
}

// Emits a signal instead of calling the notifier, so a caller on another thread can use it and the
// notifier still runs on the dialog's thread.
void VideoTalkCommunicateDialog::Tip(const QString& text)
{
    emit SignalTipNotify(QObject::tr("Prompt"), text, 1);
}

void VideoTalkCommunicateDialog::OnVolumeValueChanged(int iValue)
{
    // Kept because OnSoundOpened writes it back to the mixer when the sound is switched off.
    m_iVolume = iValue;
    m_pMixer->SetVolume(kSpeakers, iValue);
}

void VideoTalkCommunicateDialog::OnSoundOpened(bool bOpen)
{
    // Opening only lifts the mute; the level is left as the mixer has it.
    if (bOpen) {
        m_pMixer->SetMute(kSpeakers, false);
        return;
    }
    m_pMixer->SetMute(kSpeakers, true);
    m_pMixer->SetVolume(kSpeakers, m_iVolume);
}

// One slot serves the whole table: the sender's index decides the action. A sender that is not in
// the table leaves -1 and ends in the default case.
void VideoTalkCommunicateDialog::OnBtnAllClicked()
{
    QObject* button = sender();
    int index = -1;
    for (int i = 0; i < ActionButtonCount; ++i) {
        if (m_buttons[i] == button)
            index = i;
    }
    switch (index) {
    case BtnShout:
        StartShout();
        break;
    case BtnStopShout:
        StopShout();
        break;
    case BtnUnlock:
        UnlockDoor();
        break;
    case BtnSnapshot:
        TakeSnapshot();
        break;
    // Both record buttons toggle, so the action depends on the recording state and not on which of
    // them was clicked.
    case BtnRecord:
    case BtnStartRecord:
        ToggleRecord();
        break;
    case BtnAccept:
        AcceptByOperator();
        break;
    case BtnHangUp:
        HangUpButton();
        break;
    // The hang-up button of the redial view goes straight to OnHangUp, while the one of the
    // session goes through HangUpButton.
    case BtnReDialHangUp:
        OnHangUp();
        break;
    case BtnReDial:
        Redial();
        break;
    default:
        // The microphone button does nothing; the volume button works through its own signals.
        break;
    }
}
