// End to end on an X server of the test's own, without a window manager and with openbox: long mixed
// sequences of what the site and the operator do, drawn from a fixed seed, in one client that runs through
// all of them, as an operator's client runs for a day. The site raises access events, room alarms, analysis
// alarms and rings, and a ringing caller gives up; the operator opens and closes System Config (modal), a
// dialog that is not modal, System Config's own question and the notice it shows without a parent, a
// confirmation that is a dialog of its own (the device list's delete question), waits for a progress window,
// opens a context menu and a combo box's list, minimises a window through the window system (the client
// brings it back, as it brings a player back for the next record), switches to another program whose window
// takes the keyboard on a click as a terminal does, types and clicks into a pop-up that lies under another. After every step the stacking of the client's windows
// and their WM_TRANSIENT_FOR, read from the X server, must be the one order of the client's windows:
//   the main window at the bottom; each pop-up above the dialogs open at its last event; the pop-ups by
//   the time of their last event (or of the operator's click into one), a ringing call the newest; a
//   dialog opened after the last event above them until the next one; every question and notice above
//   every pop-up, the window it belongs to and what was open before it; an open menu or list still open
//   and in front; another program's window in front until the next event or the operator's return; no
//   pop-up the transient of a question, a notice or a window the order puts above it; the keyboard where
//   it was at every event, and every letter typed where the keyboard was; a pop-up whose event came while
//   another program has the keyboard in front of that program's window; a window brought back from the
//   window system's hide where it lay.
// Each run leaves the window order's log (each change, and what each applying of it moved) beside the steps
// in build/test-artefacts/window-order_<lane>_<function>.log.
// The dialog that is not modal is one of the widget library's, opened by the test over the main window, and the
// progress window is the client's busy window, started by the test over the window the operator works in;
// everything else opens from the client's own buttons and the site's events. The operator keeps the pop-ups
// at the left edge, most of each beyond the screen, clear of the page and System Config.
// A failure prints the seed and every step so far, so that the sequence can be run again
// (KORVANE_STACKING_SEED and KORVANE_STACKING_STEPS with the function givenSeed; scripts/stacking-sequences.sh).
// ctest-x-lanes: nowm openbox
// ctest-part: firstSeed
// ctest-part: secondSeed
// ctest-part: thirdSeed
// ctest-part: fourthSeed
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "DeviceManager/devdeletetip.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/acseventarming.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/onwindowshown.h"
#include "support/storedalarmscheme.h"
#include "support/xserver/clickwhereshown.h"
#include "support/xserver/pointerkeyboard.h"
#include "support/xserver/xpopupdriving.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/windowsystemhide.h"
#include "support/xserver/xtestmain.h"

namespace {

using namespace GateDoorStation;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kAnalyserName[] = "Analysis Server";
const char kAnalyserAddress[] = "192.168.1.90";
const char kAnalyserSerial[] = "KVIV0051";
const char kCard[] = "10000001";
constexpr int kCardOpen = 109;
constexpr int kCrossLine = 302;
constexpr int kSmoke = 4;
constexpr int kEmergencyButton = 5;
constexpr int kRoom = 101;
constexpr unsigned long kEscapeKey = 0xff1b;
constexpr unsigned long kEndKey = 0xff57;
constexpr unsigned long kBackSpaceKey = 0xff08;
constexpr int kLetterPauseMs = 30;
// What fits a quiet machine's 60 s per program in the ordinary build, the client's start included (a step
// takes about half a second, a caller who gives up three).
constexpr int kSteps = 60;
// The fifth types early into the records page's field after that field had the keyboard, under openbox.
const unsigned kSeeds[] = {20270102u, 7741u, 31337u, 4242u, 2660198632u};

enum class Act {
    AccessEvent, Alarm, IvsEvent, Ring, CallEnds,
    OpenModal, CloseModal, OpenDialog, CloseDialog, Question, CloseQuestion, Notice, CloseNotice,
    Progress, ProgressEnds, ContextMenu, ComboList, CloseMenu, OtherProgram, OtherProgramCloses, Type, ClickLowerPopup, AnswerPopup,
    Confirmation, MinimiseAndRestore,
};

const char* ActName(Act act)
{
    switch (act) {
    case Act::AccessEvent: return "an access event";
    case Act::Alarm: return "a room's alarm";
    case Act::IvsEvent: return "an analysis alarm";
    case Act::Ring: return "the gate rings";
    case Act::CallEnds: return "the caller gives up";
    case Act::OpenModal: return "System Config opened from the title bar";
    case Act::CloseModal: return "System Config's Cancel";
    case Act::OpenDialog: return "a dialog that is not modal opens";
    case Act::CloseDialog: return "that dialog's Cancel";
    case Act::Question: return "the journal's days changed, Cancel: System Config's question";
    case Act::CloseQuestion: return "the question's No";
    case Act::Notice: return "the journal days emptied, OK: a notice without a parent";
    case Act::CloseNotice: return "the notice's OK";
    case Act::Progress: return "a progress window";
    case Act::ProgressEnds: return "the progress ends";
    case Act::ContextMenu: return "a field's context menu";
    case Act::ComboList: return "a combo box's list";
    case Act::CloseMenu: return "Escape closes the menu or list";
    case Act::OtherProgram: return "another program's window takes the keyboard";
    case Act::OtherProgramCloses: return "the other program is closed";
    case Act::Type: return "letters typed";
    case Act::ClickLowerPopup: return "a click into a lower pop-up";
    case Act::AnswerPopup: return "the top pop-up answered";
    case Act::Confirmation: return "a confirmation of its own (the device list's delete question)";
    case Act::MinimiseAndRestore: return "a window minimised through the window system, brought back by the client";
    }
    return "?";
}

bool IsSiteEvent(Act act)
{
    return act == Act::AccessEvent || act == Act::Alarm || act == Act::IvsEvent || act == Act::Ring;
}

enum class Kind { Modal, Dialog, Question, Notice, Progress, Confirmation };

bool IsBox(Kind kind)
{
    return kind == Kind::Question || kind == Kind::Notice || kind == Kind::Confirmation;
}

// A window the operator opened, with the step it opened at.
struct Opened
{
    QPointer<QWidget> window;
    Kind kind;
    int openedAt;
    QPointer<QWidget> owner;
    bool closed = false;
};

enum PopupKind { Access, RoomAlarm, Ivs, Call, PopupKinds };
const char* const kPopupNames[PopupKinds] = {"the access pop-up", "the alarm box", "the analysis pop-up", "the call window"};

struct Popup
{
    QPointer<QWidget> window;
    int lastEvent = -1;
    int clickedAt = -1;
    // The events it has shown, and of them those a step raised and waited for.
    int events = 0;
    int awaited = 0;
};

// Tells of each event of that type the object (a window, a widget) takes, as long as it lives.
class EventWatch : public QObject
{
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> taken)
        : m_watched(watched), m_type(type), m_taken(std::move(taken))
    {
        watched->installEventFilter(this);
    }
    ~EventWatch() override
    {
        if (m_watched != nullptr)
            m_watched->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == m_type)
            m_taken();
        return false;
    }

private:
    QPointer<QObject> m_watched;
    QEvent::Type m_type;
    std::function<void()> m_taken;
};

QString Ids(const std::vector<unsigned long>& ids)
{
    QStringList out;
    for (unsigned long id : ids)
        out << QStringLiteral("0x%1").arg(id, 0, 16);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestStackingSequences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstSeed();
    void secondSeed();
    void thirdSeed();
    void fourthSeed();
    void fifthSeed();
    // A seed and a number of steps from KORVANE_STACKING_SEED and KORVANE_STACKING_STEPS.
    void givenSeed();

private:
    void RunSequence(unsigned seed, int steps);
    // Runs steps until the sequence has its steps or fails, or the modal window at this depth closes.
    void RunLevel(int depth);
    std::vector<Act> Possible() const;
    Act Draw();
    void Do(Act act);
    // Waits until the order holds and keeps still, or the deadline; what broke it, empty when it holds.
    QString Settle();
    QString Violations();
    // An event that reached a pop-up after the step that raised it had seen it (the site sends what it
    // sends) is an event of the step now.
    void TakeLateEvents();
    // Settles after the step; a broken rule fails the sequence, or is listed when every fault is wanted.
    void Check();
    void Fail(const QString& why);
    // The screen under build/test-artefacts/, named by the lane and the seed.
    bool SaveScreenshot(bool failed);
    bool Failed() const { return !m_failure.isEmpty(); }

    // The site's events.
    void RaiseEvent(Act act);
    void Ring();
    void CallEnds();
    // The operator's.
    void OpenModal();
    void CloseModal();
    void OpenDialog();
    void CloseDialog();
    void OpenQuestion(Act act);
    void CloseQuestion();
    void OpenConfirmation();
    void MinimiseAndRestore();
    // The shown pop-ups and the open dialog that is not modal.
    std::vector<QWidget*> MinimiseCandidates() const;
    void OpenProgress();
    void EndProgress();
    void OpenMenu(bool list);
    void CloseMenu();
    void OtherProgram();
    void Type();
    void ClickLowerPopup();
    void AnswerPopup();

    // The window the operator's mouse and keyboard work in: the top modal window, else the main window.
    QWidget* WorkWindow() const;
    Opened* TopModal();
    const Opened* TopModal() const;
    Opened* OpenOf(Kind kind);
    bool MenuOpen() const { return m_menuOpen; }
    // The operator is back in the client: the other program is closed first.
    void BackToClient();
    // Where the operator keeps the pop-ups.
    void PutAside(PopupKind kind);
    QLineEdit* FieldOf(QWidget* window) const;
    static bool Reachable(QWidget* widget);
    // Clicks into the field and waits until it has the keyboard, in the client and on the server.
    bool ClickIntoField(QLineEdit* field);
    // End and Backspace until the field is empty.
    bool EmptyField(QLineEdit* field);
    QComboBox* ComboOf(QWidget* window) const;
    std::vector<QWidget*> ShownPopups() const;
    int Rank(PopupKind kind) const;
    // The button that answers the pop-up's event (none for the call window).
    QAbstractButton* AnswerButton(PopupKind kind) const;
    // The pop-up's button shows and takes the operator's click: while System Config is open, that of a
    // pop-up whose event came since, which lies over it as a window of its.
    bool Answerable(PopupKind kind) const;
    // Closes what the sequence left open, without checks: also after a failure.
    void CloseAll();

    std::unique_ptr<E2EClient> m_client;
    QPointer<QSingleMainDlg> m_window;
    QPointer<QLineEdit> m_card;
    QPointer<QComboBox> m_kinds;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
    qint64 m_analyser = -1;
    qint64 m_ivsClockMs = 0;
    bool m_ivsMadeSmall = false;

    std::mt19937 m_random;
    unsigned m_seed = 0;
    int m_steps = 0;
    int m_step = 0;
    QStringList m_log;
    QString m_failure;
    int m_lastEvent = -1;
    int m_ringStart = -1;
    bool m_ringing = false;
    Popup m_popups[PopupKinds];
    // A deque: a nested level adds while the levels below hold their entries.
    std::deque<Opened> m_opened;
    QPointer<QWidget> m_menu;
    bool m_menuOpen = false;
    // The steps ran out at a nested level, whose windows then close without a step.
    bool m_stepsRanOut = false;
    std::unique_ptr<ForeignWindow> m_foreign;
    int m_foreignAt = -1;
    // The window with the keyboard before a site's event.
    unsigned long m_focusBefore = 0;
    bool m_checkFocus = false;
    // KORVANE_STACKING_ALL_FAULTS: the sequence goes on after a broken rule, and lists each.
    bool m_allFaults = false;
    QStringList m_faults;
    // The window order's log, where each step is written before what the order did for it.
    QString m_orderLog;
};

void TestStackingSequences::initTestCase()
{
    XScreen& screen = XScreen::Instance();
    QVERIFY2(screen.Available(), "the test runs on an X server of its own");
    const QStringList arguments = QCoreApplication::arguments();
    const QString function = arguments.size() > 1 && !arguments.last().startsWith(QLatin1Char('-')) ? arguments.last()
                                                                                                   : QStringLiteral("all");
    m_orderLog = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/window-order_%1_%2.log")
                                                   .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())), function);
    QFile::remove(m_orderLog);
    qputenv("KORVANE_WINDOW_ORDER_LOG", m_orderLog.toLocal8Bit());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    m_analyser = E2EClient::AddSiteDevice(kAnalyserName, kAnalyserAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0 && m_analyser >= 0);
    // The analysis server's cross-line alarm on its first channel shows that channel in the alarm's pop-up;
    // schemes are read at the start.
    QVERIFY(StoreAnalysisAlarmWithItsVideo(m_analyser, kCrossLine));
    const QString restart = m_client->Restart();
    QVERIFY2(restart.isEmpty(), qPrintable(restart));
    QVERIFY(QTest::qWaitFor([] {
        return E2EClient::OnlineDeviceId(kAnalyserName) >= 0 && E2EClient::OnlineDeviceId(kControllerName) >= 0 &&
               E2EClient::OnlineDeviceId(kStationName) >= 0;
    }, XScreen::kWaitMs));
    m_window = E2EClient::MainWindow();
    QVERIFY(m_window != nullptr);
    QVERIFY2(screen.WaitShown(m_window), "the main window is mapped, managed and drawn");
    // A caller rings until the sequence lets the caller give up.
    Sim::Site::Instance()->SetIntercomTimes(3600, 0);

    // The access module's records page, where the operator types and opens menus; the main door armed for
    // card openings with the entrance camera.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, XScreen::kWaitMs));
    QVERIFY(ArmDoorEventWithCamera(frame, E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0), kCardOpen,
                                   m_camera));
    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QVERIFY(records != nullptr && QTest::qWaitFor([records] { return records->isVisible(); }, XScreen::kWaitMs));
    m_card = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    m_kinds = ComboOf(records);
    QVERIFY(m_card != nullptr && m_kinds != nullptr);
    m_card->setMaxLength(1000);

    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    m_popups[Access].window = hub->GetEventLinkVideo();
    m_popups[RoomAlarm].window = m_window->findChild<VideoTalkAlarmDialog*>();
    m_popups[Ivs].window = hub->GetLinkVideo();
    m_popups[Call].window = TalClientApp().m_pVideoTalkCommunicateDialog;
    for (const Popup& popup : m_popups)
        QVERIFY(popup.window != nullptr);
    // The analysis pop-up shows at most one alarm every 3 s of its clock: each alarm moves it on by that
    // much, so that each is an event the operator sees.
    hub->GetLinkVideo()->SetClock([this] { return QDateTime::currentDateTime().addMSecs(m_ivsClockMs); });
    connect(hub->GetLinkVideo(), &AlarmLinkVideo::SignalRefresh, this, [this] { ++m_popups[Ivs].events; });
    connect(static_cast<VideoTalkAlarmDialog*>(m_popups[RoomAlarm].window.data()), &VideoTalkAlarmDialog::SignalAlarmComing,
            this, [this] { ++m_popups[RoomAlarm].events; }, Qt::QueuedConnection);
    connect(hub->GetEventLinkVideo(), &EventLinkVideo::SignalEventOccur, this, [this] { ++m_popups[Access].events; },
            Qt::QueuedConnection);
}

void TestStackingSequences::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_foreign.reset();
    m_client.reset();
}

void TestStackingSequences::firstSeed()
{
    RunSequence(kSeeds[0], kSteps);
}

void TestStackingSequences::secondSeed()
{
    RunSequence(kSeeds[1], kSteps);
}

void TestStackingSequences::thirdSeed()
{
    RunSequence(kSeeds[2], kSteps);
}

void TestStackingSequences::fourthSeed()
{
    RunSequence(kSeeds[3], kSteps);
}

void TestStackingSequences::fifthSeed()
{
    RunSequence(kSeeds[4], kSteps);
}

void TestStackingSequences::givenSeed()
{
    bool seeded = false;
    const unsigned seed = qEnvironmentVariable("KORVANE_STACKING_SEED").toUInt(&seeded);
    if (!seeded)
        QSKIP("runs the seed of KORVANE_STACKING_SEED (scripts/stacking-sequences.sh)");
    bool counted = false;
    const int steps = qEnvironmentVariable("KORVANE_STACKING_STEPS").toInt(&counted);
    RunSequence(seed, counted && steps > 0 ? steps : kSteps);
}

void TestStackingSequences::RunSequence(unsigned seed, int steps)
{
    // Questions and dialogs show for real; the operator answers them with a click through the server.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_random.seed(seed);
    m_seed = seed;
    m_steps = steps;
    m_step = 0;
    m_log.clear();
    m_failure.clear();
    m_faults.clear();
    m_stepsRanOut = false;
    m_allFaults = qEnvironmentVariableIntValue("KORVANE_STACKING_ALL_FAULTS") != 0;
    m_opened.clear();
    // The earlier sequence of this program closed what it opened, but the pop-ups are where it left them:
    // the order must not depend on that.
    for (Popup& popup : m_popups) {
        popup.lastEvent = -1;
        popup.clickedAt = -1;
        popup.awaited = popup.events;
    }
    m_lastEvent = -1;
    m_ringing = false;
    QElapsedTimer took;
    took.start();
    RunLevel(0);
    const QString lane = QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()));
    const bool shot = Failed() || SaveScreenshot(false);
    CloseAll();
    if (Failed() || !m_faults.isEmpty()) {
        if (!Failed())
            m_failure = QStringLiteral("rules broken:\n") + m_faults.join(QLatin1Char('\n'));
        const QString report = QStringLiteral("seed %1, lane %2, step %3 of %4: %5\nsteps:\n%6")
                                   .arg(seed).arg(lane).arg(m_step).arg(m_steps).arg(m_failure, m_log.join(QLatin1Char('\n')));
        // The verification's message is cut short; the steps are told whole first.
        qInfo("%s", qPrintable(report));
        QFAIL(qPrintable(report));
    }
    QVERIFY(shot);
    qInfo("seed %u: %d steps in %lld ms", seed, m_step, took.elapsed());
}

void TestStackingSequences::RunLevel(int depth)
{
    while (!Failed() && m_step < m_steps) {
        const Act act = Draw();
        ++m_step;
        m_log << QStringLiteral("%1. %2").arg(m_step).arg(QLatin1String(ActName(act)));
        QFile orderLog(m_orderLog);
        if (orderLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            orderLog.write(QStringLiteral("seed %1, step %2: %3\n").arg(m_seed).arg(m_step).arg(QLatin1String(ActName(act))).toUtf8());
        const Opened* top = TopModal();
        const bool closesThisLevel = depth > 0 && top != nullptr &&
                                     ((act == Act::CloseModal && top->kind == Kind::Modal) ||
                                      (act == Act::CloseQuestion && (top->kind == Kind::Question || top->kind == Kind::Confirmation)) ||
                                      (act == Act::CloseNotice && top->kind == Kind::Notice) ||
                                      (act == Act::ProgressEnds && top->kind == Kind::Progress));
        Do(act);
        // The window's closing is checked by the level below, once its loop has ended.
        if (closesThisLevel)
            return;
        // A deeper level that ran out of steps leaves its windows (and a menu open in them) to be closed as
        // the levels unwind, by no step of the operator's: no level checks what that closing did.
        if (Failed() || m_stepsRanOut)
            return;
        Check();
    }
    m_stepsRanOut = depth > 0 && !Failed();
}

std::vector<Act> TestStackingSequences::Possible() const
{
    // What the operator can reach now: a button or field that some window covers waits for another step.
    auto reachable = [](QWidget* widget) { return Reachable(widget); };
    std::vector<Act> acts{Act::AccessEvent, Act::Alarm, Act::IvsEvent};
    if (!m_popups[Call].window->isVisible())
        acts.push_back(Act::Ring);
    else if (m_ringing)
        acts.push_back(Act::CallEnds);
    if (MenuOpen()) {
        acts.push_back(Act::CloseMenu);
        return acts;
    }
    const Opened* top = TopModal();
    if (top != nullptr && top->kind == Kind::Progress) {
        acts.push_back(Act::ProgressEnds);
        return acts;
    }
    if (m_foreign != nullptr) {
        acts.insert(acts.end(), {Act::Type, Act::OtherProgramCloses});
        return acts;
    }
    acts.push_back(Act::OtherProgram);
    if (top != nullptr && IsBox(top->kind)) {
        acts.push_back(top->kind == Kind::Notice ? Act::CloseNotice : Act::CloseQuestion);
        return acts;
    }
    acts.push_back(Act::Confirmation);
    if (!MinimiseCandidates().empty())
        acts.push_back(Act::MinimiseAndRestore);
    QWidget* work = WorkWindow();
    QLineEdit* field = FieldOf(work);
    if (reachable(field))
        acts.insert(acts.end(), {Act::ContextMenu, Act::Type});
    if (reachable(ComboOf(work)))
        acts.push_back(Act::ComboList);
    acts.push_back(Act::Progress);
    for (int kind = 0; kind < Call; ++kind) {
        if (Answerable(PopupKind(kind))) {
            acts.push_back(Act::AnswerPopup);
            break;
        }
    }
    if (top != nullptr) {
        auto* config = static_cast<QSystemConfigDlg*>(top->window.data());
        const int journal = config->IndexOfButton(QStringLiteral("btnJournal"));
        const bool toJournal = journal >= 0 && reachable(config->NavigationButtons().at(journal));
        if (reachable(config->GetButton(LXGUI::LXCustomDialog::Cancel))) {
            acts.push_back(Act::CloseModal);
            if (toJournal && reachable(field))
                acts.push_back(Act::Question);
        }
        if (toJournal && reachable(field) && reachable(config->GetButton(LXGUI::LXCustomDialog::Ok)))
            acts.push_back(Act::Notice);
        return acts;
    }
    if (reachable(m_window->GetToolBar()->ConfigButton()))
        acts.push_back(Act::OpenModal);
    const Opened* dialog = nullptr;
    for (const Opened& opened : m_opened) {
        if (opened.kind == Kind::Dialog && !opened.closed)
            dialog = &opened;
    }
    if (dialog == nullptr)
        acts.push_back(Act::OpenDialog);
    else if (reachable(static_cast<LXGUI::LXCustomDialog*>(dialog->window.data())->GetButton(LXGUI::LXCustomDialog::Cancel)))
        acts.push_back(Act::CloseDialog);
    if (ShownPopups().size() >= 2)
        acts.push_back(Act::ClickLowerPopup);
    return acts;
}

Act TestStackingSequences::Draw()
{
    const std::vector<Act> acts = Possible();
    std::vector<double> weights;
    for (Act act : acts) {
        // Closing comes as often as opening, so that windows come and go; events keep coming between.
        double weight = 1.0;
        if (act == Act::CloseMenu || act == Act::CloseQuestion || act == Act::CloseNotice || act == Act::ProgressEnds ||
            act == Act::OpenModal)
            weight = 2.0;
        else if (act == Act::Question || act == Act::Notice || act == Act::OpenDialog)
            weight = 1.5;
        // A caller who gives up leaves the call window for a few seconds: rings come less often.
        else if (act == Act::Ring || act == Act::CallEnds)
            weight = 0.5;
        weights.push_back(weight);
    }
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return acts[pick(m_random)];
}

void TestStackingSequences::Do(Act act)
{
    m_checkFocus = IsSiteEvent(act);
    m_focusBefore = m_checkFocus ? XScreen::Instance().FocusedClient() : 0;
    switch (act) {
    case Act::AccessEvent:
    case Act::Alarm:
    case Act::IvsEvent: RaiseEvent(act); break;
    case Act::Ring: Ring(); break;
    case Act::CallEnds: CallEnds(); break;
    case Act::OpenModal: OpenModal(); break;
    case Act::CloseModal: CloseModal(); break;
    case Act::OpenDialog: OpenDialog(); break;
    case Act::CloseDialog: CloseDialog(); break;
    case Act::Question:
    case Act::Notice: OpenQuestion(act); break;
    case Act::CloseQuestion:
    case Act::CloseNotice: CloseQuestion(); break;
    case Act::Progress: OpenProgress(); break;
    case Act::ProgressEnds: EndProgress(); break;
    case Act::ContextMenu: OpenMenu(false); break;
    case Act::ComboList: OpenMenu(true); break;
    case Act::CloseMenu: CloseMenu(); break;
    case Act::OtherProgram: OtherProgram(); break;
    case Act::OtherProgramCloses: BackToClient(); break;
    case Act::Type: Type(); break;
    case Act::ClickLowerPopup: ClickLowerPopup(); break;
    case Act::AnswerPopup: AnswerPopup(); break;
    case Act::Confirmation: OpenConfirmation(); break;
    case Act::MinimiseAndRestore: MinimiseAndRestore(); break;
    }
}

void TestStackingSequences::Check()
{
    const QString broken = Settle();
    // The keyboard's place is the event's step's own: the check after a nested level's window has closed
    // (which takes the keyboard away with it) is another's.
    m_checkFocus = false;
    if (broken.isEmpty())
        return;
    if (!m_allFaults)
        return Fail(broken);
    if (m_faults.isEmpty())
        SaveScreenshot(true);
    m_faults << QStringLiteral("step %1: %2").arg(m_step).arg(broken);
    qWarning("seed %u, step %d: %s", m_seed, m_step, qPrintable(broken));
}

void TestStackingSequences::Fail(const QString& why)
{
    if (!m_failure.isEmpty())
        return;
    m_failure = why + QStringLiteral("\nX server, bottom first:\n") + XScreen::Instance().Describe();
    // What the screen showed then: the windows open at deeper levels close as the sequence unwinds.
    SaveScreenshot(true);
}

bool TestStackingSequences::SaveScreenshot(bool failed)
{
    const QString lane = QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()));
    return !XScreen::Instance()
                .SaveScreenshot(QStringLiteral("e2e_stackingsequences_%1%2_%3")
                                    .arg(failed ? QStringLiteral("failed_") : QString(), lane).arg(m_seed))
                .isEmpty();
}

// --- the site ---------------------------------------------------------------------------------------------

void TestStackingSequences::RaiseEvent(Act act)
{
    const PopupKind kind = act == Act::AccessEvent ? Access : act == Act::Alarm ? RoomAlarm : Ivs;
    Popup& popup = m_popups[kind];
    const int before = popup.events;
    bool raised = false;
    if (kind == Access) {
        raised = Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false) &&
                 Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard, 200);
    } else if (kind == RoomAlarm) {
        Sim::SiteAlarm alarm;
        alarm.type = std::uniform_int_distribution<int>(0, 1)(m_random) == 0 ? kSmoke : kEmergencyButton;
        alarm.channel = kRoom;
        raised = Sim::Site::Instance()->RaiseAlarm(kStationSerial, alarm);
    } else {
        m_ivsClockMs += 3500;
        Sim::SiteAlarm alarm;
        alarm.type = kCrossLine;
        alarm.channel = 0;
        raised = Sim::Site::Instance()->RaiseAlarm(kAnalyserSerial, alarm);
    }
    if (!raised) {
        Fail(QStringLiteral("the site did not raise ") + QLatin1String(ActName(act)));
        return;
    }
    popup.lastEvent = m_step;
    m_lastEvent = m_step;
    QWidget* window = popup.window;
    QElapsedTimer waited;
    waited.start();
    int polls = 0;
    if (!QTest::qWaitFor([&] {
            ++polls;
            return popup.events > before && window->isVisible() && XScreen::Instance().Shown(window);
        }, XScreen::kWaitMs)) {
        // Which of the three had not come: the event to the client, the pop-up's showing, its mapping; and
        // how often the test could look at all in that time (a starved program looks a few times).
        Fail(QStringLiteral("%1 did not show the event (the event reached the client: %2, the pop-up shows: %3, "
                            "the server maps it: %4; looked %5 times in %6 ms)")
                 .arg(QLatin1String(kPopupNames[kind])).arg(popup.events > before).arg(window->isVisible())
                 .arg(XScreen::Instance().Shown(window)).arg(polls).arg(waited.elapsed()));
        return;
    }
    popup.awaited = popup.events;
    // With a menu open the operator drags nothing.
    if (!MenuOpen())
        PutAside(kind);
}

void TestStackingSequences::Ring()
{
    QWidget* call = m_popups[Call].window;
    if (!Sim::Site::Instance()->RingDoorStation(kStationSerial) ||
        !QTest::qWaitFor([call] { return call->isVisible() && XScreen::Instance().Shown(call); }, XScreen::kWaitMs)) {
        Fail(QStringLiteral("the gate's ring did not show the call window"));
        return;
    }
    m_ringing = true;
    m_ringStart = m_step;
    m_popups[Call].lastEvent = m_step;
    m_lastEvent = m_step;
    if (!MenuOpen())
        PutAside(Call);
}

void TestStackingSequences::CallEnds()
{
    QWidget* call = m_popups[Call].window;
    if (!Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0, true) ||
        !QTest::qWaitFor([call] { return !call->isVisible(); }, XScreen::kWaitMs)) {
        Fail(QStringLiteral("the call window stays once the caller gave up"));
        return;
    }
    m_ringing = false;
}

// --- the operator -----------------------------------------------------------------------------------------

Opened* TestStackingSequences::TopModal()
{
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
        if (!it->closed && it->kind != Kind::Dialog)
            return &*it;
    }
    return nullptr;
}

const Opened* TestStackingSequences::TopModal() const
{
    return const_cast<TestStackingSequences*>(this)->TopModal();
}

Opened* TestStackingSequences::OpenOf(Kind kind)
{
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
        if (!it->closed && it->kind == kind)
            return &*it;
    }
    return nullptr;
}

QWidget* TestStackingSequences::WorkWindow() const
{
    const Opened* top = TopModal();
    return top != nullptr ? top->window.data() : m_window.data();
}

void TestStackingSequences::BackToClient()
{
    m_foreign.reset();
    m_foreignAt = -1;
}

void TestStackingSequences::PutAside(PopupKind kind)
{
    // The operator drags each pop-up to the left edge, most of it beyond the screen, where they overlap one
    // another but none covers the page's fields, System Config or the title bar; their buttons still show.
    // The analysis pop-up, which opens as large as the screen, is made as small as it goes first.
    static const QPoint kPlace[PopupKinds] = {QPoint(-900, 148), QPoint(-300, 560), QPoint(-700, 430), QPoint(-300, 180)};
    QWidget* popup = m_popups[kind].window;
    if (kind == Ivs && !m_ivsMadeSmall) {
        m_ivsMadeSmall = true;
        popup->resize(480, 320);
    }
    popup->move(popup->screen()->geometry().topLeft() + kPlace[kind]);
    // A window manager may keep some of it on the screen: it lies where the server and the client agree.
    if (!QTest::qWaitFor([popup] {
            return XScreen::Instance().Geometry(XScreen::ClientOf(popup)) == popup->geometry();
        }, XScreen::kWaitMs))
        Fail(QStringLiteral("%1 does not go where the operator drags it").arg(QLatin1String(kPopupNames[kind])));
}

QLineEdit* TestStackingSequences::FieldOf(QWidget* window) const
{
    if (window == m_window)
        return m_card;
    // In System Config the journal's days, the page it opens at (digits only).
    auto* journal = window->findChild<QSystemJournalCfg*>();
    return journal != nullptr ? journal->findChild<QLineEdit*>(QStringLiteral("lineEdit")) : nullptr;
}

bool TestStackingSequences::Reachable(QWidget* widget)
{
    // In front at its middle, and not scrolled out of its window's view.
    return widget != nullptr && widget->isVisible() && widget->visibleRegion().contains(widget->rect().center()) &&
           XScreen::Instance().InFront(widget);
}

bool TestStackingSequences::ClickIntoField(QLineEdit* field)
{
    XScreen& screen = XScreen::Instance();
    // A window manager holds the press it takes to focus on a click (and hands it on a while later) but not
    // the keys sent after it: a field that has the keyboard already would take the first letter before the
    // press puts its cursor where the click was. The letters wait for the click itself.
    bool released = false;
    const EventWatch release(field, QEvent::MouseButtonRelease, [&released] { released = true; });
    if (!ClickWhereShown(field)) {
        Fail(QStringLiteral("the field takes no click"));
        return false;
    }
    if (!QTest::qWaitFor([&] {
            return released && field->hasFocus() && field->window()->isActiveWindow() &&
                   screen.FocusedClient() == XScreen::ClientOf(field->window());
        }, XScreen::kWaitMs)) {
        QWidget* active = QApplication::activeWindow();
        Fail(QStringLiteral("a click into the field gives it no keyboard (the click reached it: %4; it has the "
                            "client's focus: %1; the client's active window: %2; the server's: 0x%3)")
                 .arg(field->hasFocus())
                 .arg(active != nullptr ? QLatin1String(active->metaObject()->className()) : QStringLiteral("none"))
                 .arg(screen.FocusedClient(), 0, 16)
                 .arg(released));
        return false;
    }
    return true;
}

bool TestStackingSequences::EmptyField(QLineEdit* field)
{
    XScreen& screen = XScreen::Instance();
    if (!screen.PressKey(kEndKey))
        return false;
    for (int left = field->text().size(); left > 0; --left)
        screen.PressKey(kBackSpaceKey);
    return QTest::qWaitFor([field] { return field->text().isEmpty(); }, XScreen::kWaitMs);
}

QComboBox* TestStackingSequences::ComboOf(QWidget* window) const
{
    if (window == m_window && m_kinds != nullptr)
        return m_kinds;
    // The uppermost of the window's lists, which pop-ups lie below.
    QComboBox* upper = nullptr;
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (combo->isVisible() && combo->isEnabled() && combo->count() > 1 && combo->window() == window->window() &&
            combo->visibleRegion().contains(combo->rect().center()) &&
            (upper == nullptr || combo->mapTo(combo->window(), QPoint()).y() < upper->mapTo(upper->window(), QPoint()).y()))
            upper = combo;
    }
    return upper;
}

void TestStackingSequences::OpenModal()
{
    BackToClient();
    OnWindowShown shown([](QWidget* window) { return qobject_cast<QSystemConfigDlg*>(window) != nullptr; },
                        [&](QWidget* window) {
                            m_opened.push_back({window, Kind::Modal, m_step, m_window.data(), false});
                            XScreen::Instance().WaitShown(window);
                            Check();
                            // The operator goes to the journal's settings, when the entry shows.
                            auto* config = static_cast<QSystemConfigDlg*>(window);
                            const int index = config->IndexOfButton(QStringLiteral("btnJournal"));
                            QScrollBar* scroll = config->ScrollArea()->verticalScrollBar();
                            if (Failed()) {
                            } else if (index >= 0 && Reachable(config->NavigationButtons().at(index))) {
                                if (!ClickWhereShown(config->NavigationButtons().at(index)) ||
                                    !QTest::qWaitFor([&] { return scroll->value() == config->PageScrollValue(index); },
                                                     XScreen::kWaitMs))
                                    Fail(QStringLiteral("System Config's journal entry does not take the click"));
                            } else {
                                m_log.last() += QStringLiteral(", its journal entry is covered");
                            }
                            if (!Failed())
                                RunLevel(1);
                            // The level ends with the window closed, or with the sequence over.
                            if (window->isVisible())
                                static_cast<QDialog*>(window)->reject();
                        });
    if (!ClickWhereShown(m_window->GetToolBar()->ConfigButton())) {
        Fail(QStringLiteral("the title bar's System Config button takes no click"));
        return;
    }
    if (!QTest::qWaitFor([&] { return shown.Ran(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("the title bar's button opened no System Config"));
}

void TestStackingSequences::CloseModal()
{
    Opened* config = OpenOf(Kind::Modal);
    auto* dialog = static_cast<QSystemConfigDlg*>(config->window.data());
    BackToClient();
    // A changed page asks "Quit without saving?": the operator goes on.
    OnWindowShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                           [this](QWidget* window) {
                               auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                               QAbstractButton* yes = nullptr;
                               for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                                   const int code = button->property("lxButtonCode").toInt();
                                   if (code == LXGUI::LXMessageBox::Ok || code == LXGUI::LXMessageBox::Yes)
                                       yes = button;
                               }
                               if (yes == nullptr || !ClickWhereShown(yes)) {
                                   Fail(QStringLiteral("the closing's question takes no click"));
                                   box->done(LXGUI::LXMessageBox::Ok);
                               }
                           });
    if (!ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) ||
        !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("System Config's Cancel does not close it"));
    config->closed = true;
}

void TestStackingSequences::OpenDialog()
{
    BackToClient();
    auto* dialog = new LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // As the client's own dialogs of the library do: the library's buttons only tell of their clicks.
    connect(dialog, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, dialog, &QDialog::reject);
    connect(dialog, &LXGUI::LXCustomDialog::SignalOkButtonClicked, dialog, &QDialog::accept);
    dialog->setWindowTitle(QStringLiteral("Not modal"));
    dialog->resize(360, 220);
    dialog->move(m_window->screen()->geometry().topLeft() + QPoint(300, 120));
    dialog->show();
    m_opened.push_back({dialog, Kind::Dialog, m_step, m_window.data(), false});
    if (!XScreen::Instance().WaitShown(dialog))
        Fail(QStringLiteral("the dialog that is not modal does not show"));
}

void TestStackingSequences::CloseDialog()
{
    BackToClient();
    Opened* opened = OpenOf(Kind::Dialog);
    auto* dialog = static_cast<LXGUI::LXCustomDialog*>(opened->window.data());
    opened->closed = true;
    if (dialog == nullptr)
        return;
    QPointer<QWidget> guard(dialog);
    if (!ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) ||
        !QTest::qWaitFor([guard] { return guard == nullptr || !guard->isVisible(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("the dialog's Cancel does not close it"));
}

void TestStackingSequences::OpenQuestion(Act act)
{
    Opened* config = OpenOf(Kind::Modal);
    auto* dialog = static_cast<QSystemConfigDlg*>(config->window.data());
    BackToClient();
    // The journal's days: another number is a change, and Cancel then asks; emptied, OK tells that they
    // must be within their range, in a notice of no window's.
    const int index = dialog->IndexOfButton(QStringLiteral("btnJournal"));
    QLineEdit* days = FieldOf(dialog);
    QScrollBar* scroll = dialog->ScrollArea()->verticalScrollBar();
    if (index < 0 || days == nullptr || !ClickWhereShown(dialog->NavigationButtons().at(index)) ||
        !QTest::qWaitFor([&] { return scroll->value() == dialog->PageScrollValue(index); }, XScreen::kWaitMs))
        return Fail(QStringLiteral("System Config's journal entry does not take the click"));
    if (!ClickIntoField(days))
        return;
    if (!EmptyField(days))
        return Fail(QStringLiteral("End and Backspace do not empty the journal's days"));
    if (act == Act::Question &&
        (!TypeThroughServer(QStringLiteral("7"), kLetterPauseMs) ||
         !QTest::qWaitFor([days] { return days->text() == QLatin1String("7"); }, XScreen::kWaitMs))) {
        Fail(QStringLiteral("the journal's days take no digit"));
        return;
    }
    QAbstractButton* opener = dialog->GetButton(act == Act::Question ? LXGUI::LXCustomDialog::Cancel : LXGUI::LXCustomDialog::Ok);
    const Kind kind = act == Act::Question ? Kind::Question : Kind::Notice;
    OnWindowShown shown([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                        [&](QWidget* window) {
                            m_opened.push_back({window, kind, m_step, kind == Kind::Question ? static_cast<QWidget*>(dialog) : m_window.data(), false});
                            XScreen::Instance().WaitShown(window);
                            Check();
                            if (!Failed())
                                RunLevel(2);
                            if (window->isVisible()) {
                                auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                                box->done(box->Buttons() & LXGUI::LXMessageBox::Ok);
                            }
                        });
    if (!ClickWhereShown(opener)) {
        Fail(QStringLiteral("System Config's button takes no click"));
        return;
    }
    if (!QTest::qWaitFor([&] { return shown.Ran(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("System Config's button showed no %1").arg(kind == Kind::Question ? "question" : "notice"));
}

void TestStackingSequences::CloseQuestion()
{
    Opened* top = TopModal();
    QWidget* box = top->window.data();
    // A question is deleted once answered: the wait must not read it after.
    const QPointer<QWidget> alive(box);
    BackToClient();
    top->closed = true;
    // A question is turned down; a notice has one button.
    const bool notice = top->kind == Kind::Notice;
    QAbstractButton* answer = nullptr;
    if (top->kind == Kind::Confirmation) {
        answer = static_cast<LXGUI::LXCustomDialog*>(box)->GetButton(LXGUI::LXCustomDialog::Cancel);
    } else {
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            const int code = button->property("lxButtonCode").toInt();
            if (notice ? code != 0 : (code == LXGUI::LXMessageBox::No || code == LXGUI::LXMessageBox::Cancel))
                answer = button;
        }
    }
    if (answer == nullptr || !ClickWhereShown(answer) ||
        !QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("the box's button does not answer it"));
}

void TestStackingSequences::OpenConfirmation()
{
    QWidget* work = WorkWindow();
    BackToClient();
    // The device list's own question, over the window the operator works in.
    auto* tip = new DevDeleteTip(work);
    tip->SetTitle(QStringLiteral("Information"));
    tip->SetTipText(QStringLiteral("Are you sure to delete the device?"), QStringLiteral("Sync delete Picture and Record"));
    QPointer<DevDeleteTip> guard(tip);
    OnWindowShown shown([tip](QWidget* window) { return window == tip; },
                        [&](QWidget* window) {
                            m_opened.push_back({window, Kind::Confirmation, m_step, work, false});
                            XScreen::Instance().WaitShown(window);
                            Check();
                            if (!Failed())
                                RunLevel(2);
                            if (window->isVisible())
                                static_cast<QDialog*>(window)->reject();
                        });
    tip->exec();
    if (!shown.Ran())
        Fail(QStringLiteral("the confirmation did not show"));
    delete guard.data();
}

std::vector<QWidget*> TestStackingSequences::MinimiseCandidates() const
{
    std::vector<QWidget*> windows = ShownPopups();
    for (const Opened& opened : m_opened) {
        if (opened.kind == Kind::Dialog && !opened.closed && opened.window != nullptr && opened.window->isVisible())
            windows.push_back(opened.window);
    }
    return windows;
}

void TestStackingSequences::MinimiseAndRestore()
{
    const std::vector<QWidget*> windows = MinimiseCandidates();
    QWidget* window = windows[std::uniform_int_distribution<size_t>(0, windows.size() - 1)(m_random)];
    QString name = QStringLiteral("the dialog that is not modal");
    for (int kind = 0; kind < PopupKinds; ++kind) {
        if (m_popups[kind].window == window)
            name = QLatin1String(kPopupNames[kind]);
    }
    m_log.last() += QStringLiteral(" (%1)").arg(name);
    if (!MinimiseThroughWindowSystem(window))
        return Fail(QStringLiteral("%1 is not minimised through the window system").arg(name));
    // Hidden by the window system, it is hidden from the operator: the client brings it back.
    if (XScreen::Instance().WindowManaged() &&
        !QTest::qWaitFor([window] { return !XScreen::Instance().Shown(window); }, XScreen::kWaitMs))
        return Fail(QStringLiteral("the window manager does not hide %1").arg(name));
    window->showNormal();
    if (!XScreen::Instance().WaitShown(window))
        Fail(QStringLiteral("%1 does not come back").arg(name));
}

void TestStackingSequences::OpenProgress()
{
    QWidget* parent = WorkWindow();
    auto* progress = new WaitingWidget(parent);
    progress->SetTimeout(-1);
    QPointer<WaitingWidget> guard(progress);
    OnWindowShown shown([progress](QWidget* window) { return window == progress; },
                        [&](QWidget* window) {
                            m_opened.push_back({window, Kind::Progress, m_step, parent, false});
                            XScreen::Instance().WaitShown(window);
                            Check();
                            if (!Failed())
                                RunLevel(3);
                            if (guard != nullptr && guard->IsWaiting())
                                guard->StopWaiting(true);
                        });
    progress->StartWaiting();
    if (!shown.Ran())
        Fail(QStringLiteral("the progress window did not show"));
    delete guard.data();
}

void TestStackingSequences::EndProgress()
{
    Opened* top = TopModal();
    auto* progress = static_cast<WaitingWidget*>(top->window.data());
    top->closed = true;
    // The work is done: the window goes by itself.
    progress->StopWaiting(true);
}

void TestStackingSequences::OpenMenu(bool list)
{
    BackToClient();
    XScreen& screen = XScreen::Instance();
    QWidget* window = WorkWindow();
    if (list) {
        QComboBox* combo = ComboOf(window);
        if (combo == nullptr || !ClickWhereShown(combo) ||
            !QTest::qWaitFor([combo] { return combo->view()->isVisible() && QApplication::activePopupWidget() != nullptr; },
                             XScreen::kWaitMs)) {
            Fail(QStringLiteral("a click on the combo box opens no list"));
            return;
        }
    } else {
        QLineEdit* field = FieldOf(window);
        if (field == nullptr || !ClickIntoField(field))
            return;
        if (!RightClickAt(screen.ScreenCenter(field)) ||
            !QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                             XScreen::kWaitMs)) {
            Fail(QStringLiteral("a right click on the field opens no menu"));
            return;
        }
    }
    m_menu = QApplication::activePopupWidget();
    m_menuOpen = true;
    // A menu is no window a manager stacks: mapped is all the server tells of it.
    if (!QTest::qWaitFor([this] {
            return m_menu != nullptr && XScreen::ClientOf(m_menu) != 0 &&
                   !XScreen::Instance().Geometry(XScreen::ClientOf(m_menu)).isEmpty();
        }, XScreen::kWaitMs))
        Fail(QStringLiteral("the menu or list is not mapped"));
}

void TestStackingSequences::CloseMenu()
{
    QPointer<QWidget> menu = m_menu;
    m_menu = nullptr;
    m_menuOpen = false;
    // One the client closed was told at the step that closed it.
    if (menu == nullptr || !menu->isVisible()) {
        m_log.last() += QStringLiteral(", none is open");
        return;
    }
    if (!XScreen::Instance().PressKey(kEscapeKey) ||
        !QTest::qWaitFor([menu] { return menu == nullptr || !menu->isVisible(); }, XScreen::kWaitMs))
        Fail(QStringLiteral("Escape does not close the menu or list"));
}

void TestStackingSequences::OtherProgram()
{
    const QRect area = m_window->screen()->geometry();
    m_foreign.reset();
    m_foreign.reset(new ForeignWindow(QRect(area.topLeft() + QPoint(600, 380), QSize(560, 360))));
    // Without a window manager the operator clicks into it, as into a terminal: no window holds the keyboard
    // then, and the keys go where the pointer is, below the strip where the access pop-up shows at each
    // showing (in the middle of the screen) and where the operator keeps the pop-ups. A window manager gives
    // it the keyboard as the operator switches to it.
    XScreen& screen = XScreen::Instance();
    const bool mapped = m_foreign->WaitMapped();
    const QRect shown = screen.Geometry(m_foreign->Id());
    if (!mapped ||
        !(screen.WindowManaged() ? m_foreign->TakeFocus()
                                 : PointerKeyboard::ClickInto(m_foreign->Id(), QPoint(shown.right() - 20, shown.bottom() - 4)))) {
        Fail(QStringLiteral("the other program's window takes no keyboard"));
        return;
    }
    m_foreignAt = m_step;
    // The client hears that it has lost the keyboard.
    if (!QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, XScreen::kWaitMs))
        Fail(QStringLiteral("the client keeps a window with the keyboard once another program has it"));
}

void TestStackingSequences::Type()
{
    // Three letters, an event of the site, three more: each lands where the keyboard is. The journal's days
    // of System Config take digits only, three of them: one, the event, two.
    const Act events[] = {Act::AccessEvent, Act::Alarm, Act::IvsEvent};
    const Act event = events[std::uniform_int_distribution<int>(0, 2)(m_random)];
    m_log.last() += QStringLiteral(" (with %1 between)").arg(QLatin1String(ActName(event)));
    if (m_foreign != nullptr) {
        const QString before = m_foreign->Typed();
        if (!TypeThroughServer(QStringLiteral("abc"), kLetterPauseMs))
            return Fail(QStringLiteral("the keyboard takes no letters"));
        RaiseEvent(event);
        if (Failed() || !TypeThroughServer(QStringLiteral("xyz"), kLetterPauseMs))
            return;
        const QString wanted = before + QStringLiteral("abcxyz");
        if (!QTest::qWaitFor([&] { return m_foreign->Typed().size() >= wanted.size(); }, XScreen::kWaitMs) ||
            m_foreign->Typed() != wanted)
            Fail(QStringLiteral("letters typed into the other program: %1, wanted %2").arg(m_foreign->Typed(), wanted));
        return;
    }
    QLineEdit* field = FieldOf(WorkWindow());
    if (field == nullptr || !ClickIntoField(field))
        return;
    const bool digits = field->validator() != nullptr;
    if ((digits || field->text().size() > 200) && !EmptyField(field))
        return Fail(QStringLiteral("the field is not emptied by the keyboard"));
    const QString first = digits ? QStringLiteral("1") : QStringLiteral("abc");
    const QString second = digits ? QStringLiteral("23") : QStringLiteral("xyz");
    const QString before = field->text();
    if (!TypeThroughServer(first, kLetterPauseMs))
        return Fail(QStringLiteral("the keyboard takes no letters"));
    RaiseEvent(event);
    if (Failed() || !TypeThroughServer(second, kLetterPauseMs))
        return;
    const QString wanted = before + first + second;
    QPointer<QLineEdit> guard(field);
    if (!QTest::qWaitFor([&] { return guard != nullptr && guard->text().size() >= wanted.size(); }, XScreen::kWaitMs) ||
        guard == nullptr || guard->text() != wanted)
        Fail(QStringLiteral("letters in the field: %1, wanted %2").arg(guard != nullptr ? guard->text() : QString(), wanted));
}

void TestStackingSequences::ClickLowerPopup()
{
    BackToClient();
    XScreen& screen = XScreen::Instance();
    // The lowest pop-up in the order, at a point of it that shows and holds no button.
    int lowest = -1;
    for (int kind = 0; kind < PopupKinds; ++kind) {
        if (m_popups[kind].window->isVisible() && (lowest < 0 || Rank(PopupKind(kind)) < Rank(PopupKind(lowest))))
            lowest = kind;
    }
    QWidget* popup = m_popups[lowest].window;
    QPoint spot(-1, -1);
    for (int y = 6; y < popup->height() && spot.x() < 0; y += 24) {
        for (int x = 10; x < popup->width() && spot.x() < 0; x += 40) {
            const QPoint at = screen.ScreenPoint(popup, QPoint(x, y));
            if (screen.ClientAt(at) == XScreen::ClientOf(popup) &&
                qobject_cast<QAbstractButton*>(popup->childAt(x, y)) == nullptr &&
                qobject_cast<QLineEdit*>(popup->childAt(x, y)) == nullptr)
                spot = at;
        }
    }
    m_log.last() += QStringLiteral(" (%1)").arg(QLatin1String(kPopupNames[lowest]));
    if (spot.x() < 0) {
        m_log.last() += QStringLiteral(", nothing of it shows");
        return;
    }
    // A late event may bring another pop-up over the spot before the click reaches it: the pop-up whose
    // window takes the press is the one clicked into.
    int pressed = -1;
    std::vector<std::unique_ptr<EventWatch>> watches;
    for (int kind = 0; kind < PopupKinds; ++kind) {
        if (m_popups[kind].window->isVisible() && m_popups[kind].window->windowHandle() != nullptr)
            watches.emplace_back(new EventWatch(m_popups[kind].window->windowHandle(), QEvent::MouseButtonPress,
                                                 [&pressed, kind] { pressed = kind; }));
    }
    if (!screen.ClickAt(spot))
        return Fail(QStringLiteral("the click did not reach the server"));
    if (!QTest::qWaitFor([&pressed] { return pressed >= 0; }, XScreen::kWaitMs))
        return Fail(QStringLiteral("the click into %1 reached no pop-up").arg(QLatin1String(kPopupNames[lowest])));
    if (pressed != lowest)
        m_log.last() += QStringLiteral(", which %1 took, come over it").arg(QLatin1String(kPopupNames[pressed]));
    m_popups[pressed].clickedAt = m_step;
}

void TestStackingSequences::AnswerPopup()
{
    // The latest whose button shows, answered with that button, as often as it has events to show.
    int top = -1;
    for (int kind = 0; kind < Call; ++kind) {
        if (Answerable(PopupKind(kind)) && (top < 0 || Rank(PopupKind(kind)) > Rank(PopupKind(top))))
            top = kind;
    }
    QWidget* popup = m_popups[top].window;
    QAbstractButton* button = AnswerButton(PopupKind(top));
    m_log.last() += QStringLiteral(" (%1)").arg(QLatin1String(kPopupNames[top]));
    int clicks = 0;
    const QMetaObject::Connection counting = connect(button, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
    for (int shown = 0; shown < 100 && popup->isVisible() && !Failed(); ++shown) {
        const int before = clicks;
        if (!ClickWhereShown(button) || !QTest::qWaitFor([&] { return clicks > before; }, XScreen::kWaitMs))
            Fail(QStringLiteral("%1's button takes no click").arg(QLatin1String(kPopupNames[top])));
        // The next event, if any, comes in its place at once.
        QCoreApplication::processEvents();
    }
    disconnect(counting);
    if (!Failed() && popup->isVisible())
        Fail(QStringLiteral("%1 stays after its answers").arg(QLatin1String(kPopupNames[top])));
}

// --- the order --------------------------------------------------------------------------------------------

std::vector<QWidget*> TestStackingSequences::ShownPopups() const
{
    std::vector<QWidget*> shown;
    for (const Popup& popup : m_popups) {
        if (popup.window->isVisible())
            shown.push_back(popup.window);
    }
    return shown;
}

QAbstractButton* TestStackingSequences::AnswerButton(PopupKind kind) const
{
    static const char* const kButtons[] = {"m_btnOk", "btnOk", "btnClose"};
    return kind == Call ? nullptr : m_popups[kind].window->findChild<QAbstractButton*>(QLatin1String(kButtons[kind]));
}

bool TestStackingSequences::Answerable(PopupKind kind) const
{
    const Opened* top = TopModal();
    return m_popups[kind].window->isVisible() && Reachable(AnswerButton(kind)) &&
           (top == nullptr || m_popups[kind].lastEvent > top->openedAt);
}

int TestStackingSequences::Rank(PopupKind kind) const
{
    if (kind == Call && m_ringing)
        return 1 << 30;
    return std::max(m_popups[kind].lastEvent, m_popups[kind].clickedAt);
}

QString TestStackingSequences::Settle()
{
    XScreen& screen = XScreen::Instance();
    QElapsedTimer deadline;
    deadline.start();
    QElapsedTimer still;
    still.start();
    int stillRoundTrips = 0;
    std::vector<unsigned long> last;
    QString broken;
    // What kept it from settling, for a failure: readings that differed from the one before, round trips the
    // window manager did not answer, and the time of the last of either.
    int readings = 0;
    int changes = 0;
    int unanswered = 0;
    qint64 lastChangeMs = 0;
    // Holds, and has kept still over a few round trips through the server and the window manager, each of
    // which has handled what was asked before it: a placing the event loop queues asks after the first. When
    // every fault is wanted, a still order that breaks a rule is told at once.
    while (deadline.elapsed() < XScreen::kWaitMs) {
        QTest::qWait(10);
        const bool answered = screen.Sync(static_cast<int>(qMax<qint64>(1, XScreen::kWaitMs - deadline.elapsed())));
        const std::vector<unsigned long> now = screen.Stacking();
        TakeLateEvents();
        broken = Violations();
        ++readings;
        if (now != last || !answered) {
            changes += now != last ? 1 : 0;
            unanswered += answered ? 0 : 1;
            lastChangeMs = deadline.elapsed();
        }
        if (now != last || !answered || (!broken.isEmpty() && !m_allFaults)) {
            last = now;
            still.restart();
            stillRoundTrips = 0;
            continue;
        }
        if (++stillRoundTrips >= 3 && still.elapsed() >= (broken.isEmpty() ? 150 : 500))
            return broken;
    }
    if (!broken.isEmpty())
        return broken;
    const QString why = QStringLiteral("the stacking kept changing: %1 (in %2 ms, %3 readings: %4 changed, %5 round "
                                       "trips unanswered, the last change %6 ms in)")
                            .arg(Ids(last)).arg(deadline.elapsed()).arg(readings).arg(changes).arg(unanswered).arg(lastChangeMs);
    QFile orderLog(m_orderLog);
    if (orderLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        orderLog.write((why + QLatin1Char('\n')).toUtf8());
    return why;
}

void TestStackingSequences::TakeLateEvents()
{
    for (int kind = 0; kind < Call; ++kind) {
        Popup& popup = m_popups[kind];
        if (popup.events == popup.awaited)
            continue;
        popup.awaited = popup.events;
        popup.lastEvent = m_step;
        m_lastEvent = m_step;
        m_log.last() += QStringLiteral(" (and a late event of %1)").arg(QLatin1String(kPopupNames[kind]));
    }
}

QString TestStackingSequences::Violations()
{
    XScreen& screen = XScreen::Instance();
    std::vector<std::pair<QWidget*, QWidget*>> pairs;
    std::vector<QString> rules;
    auto expect = [&](QWidget* upper, QWidget* lower, const QString& rule) {
        pairs.emplace_back(upper, lower);
        rules.push_back(rule);
    };
    auto nameOf = [&](QWidget* window) -> QString {
        if (window == m_window)
            return QStringLiteral("the main window");
        for (int kind = 0; kind < PopupKinds; ++kind) {
            if (m_popups[kind].window == window)
                return QLatin1String(kPopupNames[kind]);
        }
        for (const Opened& opened : m_opened) {
            if (opened.window == window) {
                switch (opened.kind) {
                case Kind::Modal: return QStringLiteral("System Config");
                case Kind::Dialog: return QStringLiteral("the dialog that is not modal");
                case Kind::Question: return QStringLiteral("System Config's question");
                case Kind::Notice: return QStringLiteral("the notice");
                case Kind::Progress: return QStringLiteral("the progress window");
                case Kind::Confirmation: return QStringLiteral("the confirmation");
                }
            }
        }
        return QLatin1String(window->metaObject()->className());
    };

    std::vector<QWidget*> popups;
    std::vector<PopupKind> popupKinds;
    for (int kind = 0; kind < PopupKinds; ++kind) {
        if (m_popups[kind].window->isVisible()) {
            popups.push_back(m_popups[kind].window);
            popupKinds.push_back(PopupKind(kind));
        }
    }
    std::vector<const Opened*> dialogs;
    std::vector<const Opened*> boxes;
    for (const Opened& opened : m_opened) {
        if (opened.closed || opened.window == nullptr || !opened.window->isVisible())
            continue;
        (IsBox(opened.kind) ? boxes : dialogs).push_back(&opened);
    }

    // The main window at the bottom.
    for (QWidget* popup : popups)
        expect(popup, m_window, QStringLiteral("the main window lies at the bottom"));
    for (const Opened* opened : dialogs)
        expect(opened->window, m_window, QStringLiteral("the main window lies at the bottom"));
    // The pop-ups by the time of their last event or click; a ringing call the newest, unless the operator
    // clicked into another since it began to ring.
    for (size_t i = 0; i < popups.size(); ++i) {
        for (size_t j = 0; j < popups.size(); ++j) {
            const PopupKind upper = popupKinds[i];
            const PopupKind lower = popupKinds[j];
            if (i == j || Rank(upper) <= Rank(lower))
                continue;
            if (upper == Call && m_ringing && m_popups[lower].clickedAt > m_ringStart)
                continue;
            expect(popups[i], popups[j], QStringLiteral("the pop-ups lie by the time of their last event"));
        }
    }
    // A pop-up above the dialogs open at its last event; a dialog opened after the last event of all above
    // every pop-up. Whether a pop-up's later event takes the pop-ups of earlier events above a dialog opened
    // between is left open here: each reading of the order agrees on the rest.
    for (const Opened* opened : dialogs) {
        for (size_t i = 0; i < popups.size(); ++i) {
            if (opened->openedAt < m_popups[popupKinds[i]].lastEvent) {
                expect(popups[i], opened->window, QStringLiteral("a pop-up lies above the dialogs open at its event"));
            } else if (opened->openedAt > m_lastEvent && m_popups[popupKinds[i]].clickedAt < opened->openedAt) {
                expect(opened->window, popups[i], QStringLiteral("a dialog opened after the last event lies above the pop-ups"));
            }
        }
        for (const Opened* earlier : dialogs) {
            if (earlier->openedAt < opened->openedAt)
                expect(opened->window, earlier->window, QStringLiteral("a dialog lies above the dialogs open before it"));
        }
    }
    // Every question and notice above every pop-up, the window it belongs to and what was open before it.
    for (const Opened* box : boxes) {
        for (QWidget* popup : popups)
            expect(box->window, popup, QStringLiteral("a question or notice lies above every pop-up"));
        if (box->owner != nullptr && box->owner->isVisible())
            expect(box->window, box->owner, QStringLiteral("a question or notice lies above its window"));
        for (const Opened* opened : dialogs) {
            if (opened->openedAt <= box->openedAt && opened->window != box->owner)
                expect(box->window, opened->window, QStringLiteral("a question or notice lies above what was open before it"));
        }
    }

    QStringList found;
    for (size_t i = 0; i < pairs.size(); ++i) {
        QWidget* upper = pairs[i].first;
        QWidget* lower = pairs[i].second;
        if (!screen.Shown(upper) || !screen.Shown(lower)) {
            found << QStringLiteral("%1 is not shown (%2)").arg(nameOf(screen.Shown(upper) ? lower : upper), rules[i]);
            continue;
        }
        if (!screen.StackedAbove(upper, lower))
            found << QStringLiteral("%1: %2 lies beneath %3").arg(rules[i], nameOf(upper), nameOf(lower));
    }
    // No pop-up the transient of a question, a notice, or a window the order puts above it.
    for (QWidget* popup : popups) {
        const unsigned long transient = screen.TransientFor(popup);
        if (transient == 0)
            continue;
        for (const Opened* box : boxes) {
            if (XScreen::ClientOf(box->window) == transient)
                found << QStringLiteral("%1 is the transient of %2").arg(nameOf(popup), nameOf(box->window));
        }
        for (const auto& pair : pairs) {
            if (pair.second == popup && XScreen::ClientOf(pair.first) == transient)
                found << QStringLiteral("%1 is the transient of %2, which the order puts above it").arg(nameOf(popup), nameOf(pair.first));
        }
    }
    // An open menu or list still open, and in front of every window of the client.
    if (m_menuOpen) {
        if (m_menu == nullptr || !m_menu->isVisible() || QApplication::activePopupWidget() != m_menu) {
            found << QStringLiteral("the open menu or list was closed");
        } else {
            const unsigned long menu = XScreen::ClientOf(m_menu);
            std::vector<QWidget*> all(popups);
            all.push_back(m_window);
            for (const Opened* opened : dialogs)
                all.push_back(opened->window);
            for (const Opened* box : boxes)
                all.push_back(box->window);
            for (QWidget* window : all) {
                if (screen.Shown(window) && !screen.StackedAbove(menu, XScreen::ClientOf(window)))
                    found << QStringLiteral("the open menu or list lies beneath %1").arg(nameOf(window));
            }
        }
    }
    // Another program's window in front until the next event or the operator's return, with the keyboard.
    if (m_foreign != nullptr) {
        if (!PointerKeyboard::GoesTo(m_foreign->Id()))
            found << QStringLiteral("the other program lost the keyboard");
        const bool eventSince = m_lastEvent > m_foreignAt;
        std::vector<QWidget*> beneath{m_window};
        for (const Opened* opened : dialogs)
            beneath.push_back(opened->window);
        for (size_t i = 0; i < popups.size(); ++i) {
            if (m_popups[popupKinds[i]].lastEvent <= m_foreignAt && !(popupKinds[i] == Call && m_ringing && eventSince))
                beneath.push_back(popups[i]);
        }
        if (!eventSince) {
            for (const Opened* box : boxes)
                beneath.push_back(box->window);
        }
        for (QWidget* window : beneath) {
            if (screen.Shown(window) && !screen.StackedAbove(m_foreign->Id(), XScreen::ClientOf(window)))
                found << QStringLiteral("another program's window lies beneath %1 between events").arg(nameOf(window));
        }
        // A pop-up's event since then brings it in front of that window.
        for (size_t i = 0; i < popups.size(); ++i) {
            const bool newer = m_popups[popupKinds[i]].lastEvent > m_foreignAt || (popupKinds[i] == Call && m_ringing && eventSince);
            if (newer && screen.Shown(popups[i]) && !screen.StackedAbove(XScreen::ClientOf(popups[i]), m_foreign->Id()))
                found << QStringLiteral("%1 lies beneath another program's window after its event").arg(nameOf(popups[i]));
        }
    }
    // Nothing the order does moves the keyboard.
    if (m_checkFocus && m_focusBefore != 0 && screen.FocusedClient() != m_focusBefore)
        found << QStringLiteral("the keyboard moved at the event from 0x%1 to 0x%2")
                     .arg(m_focusBefore, 0, 16).arg(screen.FocusedClient(), 0, 16);
    found.removeDuplicates();
    return found.join(QStringLiteral("; "));
}

void TestStackingSequences::CloseAll()
{
    m_menu = nullptr;
    m_menuOpen = false;
    if (QApplication::activePopupWidget() != nullptr)
        QApplication::activePopupWidget()->close();
    m_foreign.reset();
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it) {
        if (it->window == nullptr || it->closed)
            continue;
        if (it->kind == Kind::Dialog)
            it->window->close();
        it->closed = true;
    }
    m_opened.clear();
    for (int kind = 0; kind < Call; ++kind)
        m_popups[kind].window->hide();
    if (m_popups[Call].window->isVisible()) {
        Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0, true);
        QWidget* call = m_popups[Call].window;
        if (!QTest::qWaitFor([call] { return !call->isVisible(); }, XScreen::kWaitMs))
            static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
    }
    m_ringing = false;
}

KORVANE_X_TEST_MAIN(TestStackingSequences)
#include "tst_stackingsequences.moc"
