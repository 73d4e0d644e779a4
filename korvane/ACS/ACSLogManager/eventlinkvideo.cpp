/*
 * Builds the event pop-up, connects it to the alarm hub and the video area, and takes it down
 * again. The constructor creates the form, hands the services to the video area, starts both
 * timers and wires the signals; Init must follow before the hub delivers events. OnACSEventOccur
 * only emits a queued signal, so an event is examined later, from the event loop. The show, hide
 * and timer handlers place the window, close its videos and run the countdown of a remote request.
 */
#include "ACS/ACSLogManager/eventlinkvideo.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>

#include "ACS/ACSLogManager/eventlinkvideoform.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/doorcommand.h"
#include "View/Common/popuppolicy.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "os/ostimezone.h"

namespace {
// One event leaves the queue per tick, so a burst of events is worked off at about 20 ms apiece at
// the fastest.
constexpr int kEventTickMs = 20;
constexpr int kPlayTickMs = 200;
constexpr int kBtnTalk = 29;
constexpr int kBtnClose = 6;

struct TypeText
{
    int type;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks the texts for translation; GetEventTypeText translates them at
// lookup. Both must use the QObject context, or the translation is not found. Types without an
// entry, such as 144 to 146, have no text.
const TypeText kTypeTexts[] = {
    {2, QT_TRANSLATE_NOOP("QObject", "External Alarm")},
    {22, QT_TRANSLATE_NOOP("QObject", "Chassis Intruded")},
    {101, QT_TRANSLATE_NOOP("QObject", "Door Not Close")},
    {102, QT_TRANSLATE_NOOP("QObject", "Break In")},
    {103, QT_TRANSLATE_NOOP("QObject", "Repeat Enter")},
    {104, QT_TRANSLATE_NOOP("QObject", "Duress")},
    {105, QT_TRANSLATE_NOOP("QObject", "Door Open")},
    {106, QT_TRANSLATE_NOOP("QObject", "Door Close")},
    {107, QT_TRANSLATE_NOOP("QObject", "Remote Open")},
    {108, QT_TRANSLATE_NOOP("QObject", "Password Open")},
    {109, QT_TRANSLATE_NOOP("QObject", "Card Open")},
    {110, QT_TRANSLATE_NOOP("QObject", "Fingerprint Open")},
    {111, QT_TRANSLATE_NOOP("QObject", "Button Open")},
    {112, QT_TRANSLATE_NOOP("QObject", "Key Open")},
    {113, QT_TRANSLATE_NOOP("QObject", "People Open")},
    {114, QT_TRANSLATE_NOOP("QObject", "Card Before Password Open")},
    {115, QT_TRANSLATE_NOOP("QObject", "Password Before Card Open")},
    {116, QT_TRANSLATE_NOOP("QObject", "Password and Fingerprint Open")},
    {117, QT_TRANSLATE_NOOP("QObject", "Card and Fingerprint Open")},
    {118, QT_TRANSLATE_NOOP("QObject", "Password and Card and Fingerprint Open")},
    {119, QT_TRANSLATE_NOOP("QObject", "Coerce Password Open")},
    {120, QT_TRANSLATE_NOOP("QObject", "Blacklist Alarm")},
    {121, QT_TRANSLATE_NOOP("QObject", "No Grant")},
    {122, QT_TRANSLATE_NOOP("QObject", "Unregister")},
    {123, QT_TRANSLATE_NOOP("QObject", "No Grant")},
    {124, QT_TRANSLATE_NOOP("QObject", "Mode Error")},
    {125, QT_TRANSLATE_NOOP("QObject", "Valid Period Error")},
    {126, QT_TRANSLATE_NOOP("QObject", "Antisubmarine Status")},
    {127, QT_TRANSLATE_NOOP("QObject", "No Duress Alarm")},
    {128, QT_TRANSLATE_NOOP("QObject", "Always Close")},
    {129, QT_TRANSLATE_NOOP("QObject", "Interlock Status")},
    {130, QT_TRANSLATE_NOOP("QObject", "Patrol Card")},
    {131, QT_TRANSLATE_NOOP("QObject", "Break In Status")},
    {132, QT_TRANSLATE_NOOP("QObject", "Period Error")},
    {133, QT_TRANSLATE_NOOP("QObject", "Holidays Error")},
    {134, QT_TRANSLATE_NOOP("QObject", "Need Header Card")},
    {135, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Wrong")},
    {136, QT_TRANSLATE_NOOP("QObject", "Card Correct Password Timeout")},
    {137, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Wrong")},
    {138, QT_TRANSLATE_NOOP("QObject", "Card Correct Fingerprint Timeout")},
    {139, QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Wrong")},
    {140, QT_TRANSLATE_NOOP("QObject", "Fingerprint Correct Password Timeout")},
    {141, QT_TRANSLATE_NOOP("QObject", "Combi Sequence Error")},
    {142, QT_TRANSLATE_NOOP("QObject", "Combi Need Verify")},
    {143, QT_TRANSLATE_NOOP("QObject", "Ignore Remote Verification")},
    {147, QT_TRANSLATE_NOOP("QObject", "QR Code Unlock")},
    {148, QT_TRANSLATE_NOOP("QObject", "Face Recognition")},
    {149, QT_TRANSLATE_NOOP("QObject", "Face contrast identity card photo to unlock")},
    {150, QT_TRANSLATE_NOOP("QObject", "Identity card + Face contrast identity card photo to unlock")},
    {151, QT_TRANSLATE_NOOP("QObject", "UserID + Password to unlock")},
    {152, QT_TRANSLATE_NOOP("QObject", "Face + Password to unlock")},
    {153, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Password to unlock")},
    {154, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face to unlock")},
    {155, QT_TRANSLATE_NOOP("QObject", "Card + Face to unlock")},
    {156, QT_TRANSLATE_NOOP("QObject", "FingerPrint + Face + Password to unlock")},
    {157, QT_TRANSLATE_NOOP("QObject", "Card + Face + Password to unlock")},
    {158, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Password to unlock")},
    {159, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face to unlock")},
    {160, QT_TRANSLATE_NOOP("QObject", "Card + FingerPrint + Face + Password to unlock")},
    {161, QT_TRANSLATE_NOOP("QObject", "Card correct, face error")},
    {162, QT_TRANSLATE_NOOP("QObject", "Card correct,face overtime")},
    {166, QT_TRANSLATE_NOOP("QObject", "Multiple User repeat")},
    {167, QT_TRANSLATE_NOOP("QObject", "Not in multi-user groups")},
    {168, QT_TRANSLATE_NOOP("QObject", "Unlowful card count")},
};
} // namespace

EventLinkVideo::EventLinkVideo(const EventLinkVideoServices& services, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton), m_services(services), m_ui(new Ui::EventLinkVideo)
{
    // The form has to exist before anything below runs, since SetVideoArea and InitDialog both use
    // its widgets.
    m_ui->setupUi(GetCentralWidget(), m_services);
    m_windows.SetVideoArea(m_ui->wgtRealPlayCtrl);
    SetCloseAnimaEnable(false);
    // An event shows the pop-up at once, over a dialog that is open, without the operator's keyboard.
    m_popup = new PopupPolicy(this);
    InitDialog();
    // The size is fixed before centring because rect() enters the calculation. On an available
    // area of 1920 x 1040 at the origin the centres are (959, 519) and (563, 325), which puts the
    // top left corner at (396, 194).
    setFixedSize(1128, 652);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

EventLinkVideo::~EventLinkVideo()
{
    // Leaves the hub first, so that no event reaches a dialog that is being taken down. This step
    // and the next still go through m_ui, which is why it is deleted last.
    UnInit();
    m_ui->wgtRealPlayCtrl->DetachComponent();
    m_eventTimer->stop();
    m_playTimer->stop();
    DeleteConfirmBox();
    delete m_ui;
}

void EventLinkVideo::InitDialog()
{
    // The path is relative, so it is resolved against the working directory of the process. If the
    // file cannot be opened, the dialog keeps the style it has.
    QFile css(QStringLiteral("Skin/theme1/ACS/EventLinkVideo.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    QRealPlayCtrl* video = m_ui->wgtRealPlayCtrl;
    video->SetSdkEntity(m_services.sdkEntity);
    video->SetRealStreamComponent(m_services.realStream);
    video->SetRenderComponent(m_services.render);
    video->SetTalkStreamComponent(m_services.talkStream);
    video->SetPlaybackComponent(m_services.playback);
    video->SetQueryComponent(m_services.query);
    video->SetIvsDrawComponent(m_services.ivsDraw);
    // Windows stay where the scheme puts them; each offers only talk and close.
    video->SetWndOrderChangeEnable(false);
    video->GetRealPlayFunction()->LoadSplitInfo();
    video->SetWndToolBarEnable(false);
    const int buttons[] = {kBtnTalk, kBtnClose};
    video->GetVideoPlayDlg()->SetWndBtns(buttons, 2);

    m_eventTimer = new QTimer(this);
    m_eventTimer->setInterval(kEventTickMs);
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kPlayTickMs);
    // The timers run from here on, before Init has stored the hub. Until an event is queued, the
    // event tick returns without doing anything.
    m_eventTimer->start();
    m_playTimer->start();

    // Queued, so the hub's call returns before the event is handled. The queued call stores a copy
    // of the event, which requires its type to be known to Qt's meta-type system.
    connect(this, &EventLinkVideo::SignalEventOccur, this, &EventLinkVideo::OnDealWithEventOccur,
            Qt::QueuedConnection);
    // SignalOpenVideo has two overloads, so qOverload must pick one: this one asks for a single
    // window, the one without arguments acts like the open-video button.
    connect(this, qOverload<int, bool>(&EventLinkVideo::SignalOpenVideo), this,
            &EventLinkVideo::OnRequestOpenVideo);
    // The refreshes are queued so that they run after OnDealWithEventOccur has returned, when the
    // new record is already in its queue or group. The direct connections below, such as
    // SignalCloseVideo and SignalShowRemoteBtn, run inside the emit instead.
    connect(this, &EventLinkVideo::SignalRefreshEventPersonInfo, this, &EventLinkVideo::OnRefreshEventPersonInfo,
            Qt::QueuedConnection);
    connect(this, &EventLinkVideo::SignalRefreshCombiPersonInfo, this, &EventLinkVideo::OnRefreshCombiPersonInfo,
            Qt::QueuedConnection);
    connect(this, &EventLinkVideo::SignalRefreshBtnState, this, &EventLinkVideo::OnRefreshBtnState,
            Qt::QueuedConnection);
    connect(this, &EventLinkVideo::SignalOK, this, &EventLinkVideo::OnBtnOK);
    connect(this, &EventLinkVideo::SignalRemoteNoScheme, this, &EventLinkVideo::OnRemoteNoScheme);
    connect(this, &EventLinkVideo::SignalShowRemoteBtn, this, &EventLinkVideo::OnShowRemoteBtn);
    connect(this, &EventLinkVideo::SignalCloseVideo, this, &EventLinkVideo::OnCloseVideo);
    connect(this, qOverload<>(&EventLinkVideo::SignalOpenVideo), this, &EventLinkVideo::OnBnClickedOpenLinkVideo);
    connect(m_eventTimer, &QTimer::timeout, this, &EventLinkVideo::OnAlarmEventInTimer);
    connect(m_playTimer, &QTimer::timeout, this, &EventLinkVideo::OnPlayVideoTimer);
    connect(m_ui->m_btnOpenVideo, &QPushButton::clicked, this, &EventLinkVideo::OnBnClickedOpenLinkVideo);
    connect(m_ui->m_btnOk, &QPushButton::clicked, this, &EventLinkVideo::OnBtnOK);
    connect(m_ui->m_btnOpen, &QPushButton::clicked, this, &EventLinkVideo::OnBtnOpenDoor);

    m_ui->m_btnPrevious->hide();
    m_ui->m_btnNext->hide();
    PixmapButtonEx* persons[] = {m_ui->m_btn0, m_ui->m_btn1, m_ui->m_btn2, m_ui->m_btn3, m_ui->m_btn4};
    const QString normal = QStringLiteral("./Skin/theme1/ACS/person_normal.png");
    const QString high = QStringLiteral("./Skin/theme1/ACS/person_high.png");
    // The array gives the form's five separate button members an index from 0 to 4, and one slot
    // serves them all. They start hidden because no combination group exists yet.
    for (int i = 0; i < 5; ++i) {
        m_personButtons[i] = persons[i];
        persons[i]->SetPixmapFiles(normal, high, normal, normal, high);
        connect(persons[i], &QPushButton::clicked, this, &EventLinkVideo::OnCombiButtonClicked);
        persons[i]->hide();
    }
    m_ui->m_btnOpen->hide();
}

int EventLinkVideo::Init(QSharedPointer<AlarmEventManager> hub, QSharedPointer<IAlarmSchemeManager> schemes)
{
    if (!hub || !schemes)
        return -1;
    // The hub owns the pop-up: a weak reference keeps the two from holding each other alive.
    m_hub = hub;
    // Held strongly until UnInit resets it. OnDealWithEventOccur takes a null m_schemes as the
    // sign that the pop-up is not in service and drops the event.
    m_schemes = schemes;
    hub->AddACSListener(this);
    m_ui->wgtRealPlayCtrl->SetPlayCtrlListener(this);
    return 0;
}

// Event signals that are already queued can still arrive after this call. They are dropped because
// m_schemes is null by then. The destructor calls it again after an explicit UnInit, and the hub
// part is then skipped.
void EventLinkVideo::UnInit()
{
    // When the hub itself is being destroyed, its last strong reference is gone and this yields
    // null, so the dying hub is not called.
    if (QSharedPointer<AlarmEventManager> hub = m_hub.toStrongRef())
        hub->RemoveACSListener(this);
    m_hub.clear();
    m_schemes.reset();
    m_ui->wgtRealPlayCtrl->RemovePlayCtrlListener(this);
    m_ui->wgtRealPlayCtrl->CloseAllVideo();
}

void EventLinkVideo::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void EventLinkVideo::SetOperatorMaySee(std::function<bool()> maySee)
{
    m_services.operatorMaySee = std::move(maySee);
}

QDateTime EventLinkVideo::Now() const
{
    // Without a clock set, the system time is used. BuildRecord stamps each record's arrival with
    // this value.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QRealPlayCtrl* EventLinkVideo::VideoArea() const
{
    return m_ui->wgtRealPlayCtrl;
}

EventPersonInfo* EventLinkVideo::PersonPanel() const
{
    return m_ui->wgtEventPersonInfo;
}

int EventLinkVideo::QueuedEventCount() const
{
    // The lock is not recursive, so this must not be called by code that holds m_eventQueueLock
    // for writing; it would wait for itself.
    QReadLocker locker(&m_eventQueueLock);
    return m_eventQueue.size();
}

int EventLinkVideo::OnACSEventOccur(const AlarmEvent_t& event)
{
    // The 0 returned below means only that the event was passed on. Whether it is shown is decided
    // later in OnDealWithEventOccur, and the hub does not learn the outcome.
    emit SignalEventOccur(event);
    return 0;
}

int EventLinkVideo::OnACSEventDisappear(const AlarmEvent_t&)
{
    // The end of an event reported this way changes neither the queues nor the record on show.
    return 0;
}

QString EventLinkVideo::GetEventTypeText(int eventType)
{
    // Type 121, for example, gives the translation of "No Grant". A type that is not in the table
    // gives a null string, which leaves the record's description empty.
    for (const TypeText& entry : kTypeTexts) {
        if (entry.type == eventType)
            return QObject::tr(entry.text);
    }
    return QString();
}

int EventLinkVideo::GetLocalUtcOffset(qint64 atSecsSinceEpoch)
{
    return Os::LocalUtcOffsetAt(atSecsSinceEpoch);
}

// A which of 0 means the Previous button, and any other value means Next.
void EventLinkVideo::OnRefreshBtnState(int which, bool disabled)
{
    (which == 0 ? m_ui->m_btnPrevious : m_ui->m_btnNext)->setDisabled(disabled);
}

void EventLinkVideo::timerEvent(QTimerEvent* event)
{
    // Only m_ignoreTimer belongs to the countdown; other timer ids go to the base class, which may
    // run timers of its own.
    if (event->timerId() != m_ignoreTimer.timerId()) {
        LXGUI::LXDialog::timerEvent(event);
        return;
    }
    // The countdown is the request's own, and runs on while a door question is open.
    --m_ignoreSeconds;
    // With 2 seconds left, this tick shows "Ignore(1s)" and returns. The next one reaches 0, puts
    // "OK" back on the button and answers the request by itself.
    m_ui->m_btnOk->setText(tr("Ignore(%1s)").arg(m_ignoreSeconds));
    if (m_ignoreSeconds > 0)
        return;
    // Stopped before SignalOK, so no further tick can count below zero if the answer runs an event
    // loop.
    m_ignoreTimer.stop();
    m_ui->m_btnOk->setText(tr("OK"));
    // A question about the request that ran out goes first, told as timed out.
    if (m_current.record.bRemote)
        m_ranOut.insert(m_current.record.serial);
    // The serial must be in m_ranOut before this call, because that entry is what marks the
    // question as timed out rather than overtaken.
    DoorCommand::SubjectChanged();
    // Connected directly to OnBtnOK, so running out of time takes the same path as a click on OK.
    emit SignalOK();
}

void EventLinkVideo::showEvent(QShowEvent* event)
{
    // Brought back by the window system (restored from minimised), it stays where the operator put it.
    if (!event->spontaneous()) {
        // Each show made by the program centres the window again, so a position the operator
        // dragged it to lasts only until the next hide.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    LXGUI::LXDialog::showEvent(event);
}

void EventLinkVideo::hideEvent(QHideEvent* event)
{
    // Minimised by the window system, the pop-up still shows its record: its videos play on for when the
    // operator brings it back.
    const bool minimised = event->spontaneous() && (windowState() & Qt::WindowMinimized);
    // A hide by the window system without the minimised state counts as a real hide, and its
    // videos are closed as well.
    if (!minimised) {
        const int count = m_ui->wgtRealPlayCtrl->GetWndCount();
        for (int wnd = 0; wnd < count; ++wnd)
            CloseLinkVideo(wnd);
    }
    LXGUI::LXDialog::hideEvent(event);
    // Also reached when the window is minimised, unlike the closing of the videos above.
    DoorCommand::SubjectChanged();
}
