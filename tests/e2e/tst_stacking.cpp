// End to end on an X server of the test's own, without a window manager and with openbox: every window the
// operator has to see and answer is stacked where the operator sees it, read from the X server, and takes the
// operator's click through the server. Each row starts from the operator's action and lets the client open
// its windows itself: a dialog opened from a page lies above the main window; a notice lies above the main
// window that covers the screen; the call window and its own question, a question open when the gate rings,
// and the access-event pop-up after a file dialog closed by Enter lie where they can be answered. Between
// their events pop-ups stay where they lie: under another program's window the operator switched to, an open
// menu or combo box list, a dialog opened after the event, or the pop-up the operator clicked into; an alarm
// that comes while the restore's question is open lies between System Config and the question, and one that
// comes after the operator acknowledged or left an earlier pop-up (a day editor opened, an export's Save
// as...) lies above that editor and that pop-up; the local NVR's notice of its end, a window of no other,
// stays above an access pop-up that comes while it is open; a dialog opened after an event (the live view's
// tracking dialog) stays above the pop-up when the operator clicks back into the window beneath, and so does
// another program's window; a call in talk stays beneath that dialog, opened after its ring, when an
// analysis alarm comes; every letter typed while a pop-up shows event after event lands where it was typed;
// a pop-up minimised through the window system and brought back lies where it lay, and the call window
// minimised while it rings still rings; the device list's delete question, a confirmation of its own, stays
// above the access pop-up when the pop-up's next event comes, and the pop-up is never made its transient.
// ctest-x-lanes: nowm openbox
// ctest-part: windowsLieWhereTheOperatorAnswersThem
#include <algorithm>
#include <csignal>
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"
#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"
#include "ACS/ACSAuthorityManager/timezonewidget.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "DeviceManager/devaddtableview.h"
#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/devdeletetip.h"
#include "DeviceManager/qreplaceemptywithna.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "View/MainForm/qtaltoolbar.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtoollistview.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/SystemConfig/CompUI/qsystemimportexportcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/onwindowshown.h"
#include "support/gatedoorstation.h"
#include "support/acsconsoleclicks.h"
#include "support/acsstorestarts.h"
#include "support/acseventarming.h"
#include "support/doorgrouprows.h"
#include "support/itemcheckclick.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/shownnode.h"
#include "support/storedalarmscheme.h"
#include "support/noticetexts.h"
#include "support/xserver/clickwhereshown.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/windowsystemhide.h"
#include "support/xserver/xpopupdriving.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

enum class Row { CallAndItsQuestion, QuestionThenRing, FileDialogThenEvents, DoorGroupEditor, NoticeOverFullScreen };
enum class Kept {
    ForeignWindow, ForeignWindowOverCall, MenuAndList, Typing, DialogWhileRinging, TwoPopups, DialogAfterEvent,
    MenuWhenAPopupFirstShows, AccessEventWithCallsQuestionOpen, ProgressWindowEnds, AlarmWhileRestoreQuestionOpen,
    AlarmAfterSaveAs, AlarmOverDayEditor, AccessEventWhileTheNvrNoticeIsOpen, ClickBackUnderADialogOpenedAfterTheEvent,
    CallInTalkAtAnAnalysisAlarm, MinimisedAndRestored, ConfirmationOverAPopup, KeyboardBackAfterACall
};

using namespace GateDoorStation;

const char kNoticeClass[] = "LXMessageNotify";
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kCard[] = "10000001";
// The global camera, whose channel's menu offers its tracking dialog, and the analysis server whose
// cross-line alarm shows the analysis pop-up.
const char kGlobalName[] = "Square Global Camera";
const char kGlobalAddress[] = "192.168.1.78";
const char kGlobalChannel[] = "Square 1";
const char kAnalyserName[] = "Analysis Server";
const char kAnalyserAddress[] = "192.168.1.90";
const char kAnalyserSerial[] = "KVIV0051";
constexpr int kCrossLine = 302;
// The access event of a door opened by a card.
constexpr int kCardOpen = 109;
constexpr int kPersonsEntry = 1;
constexpr unsigned long kReturnKey = 0xff0d;
// The navigation list's authority entry, after the visitor entry.
constexpr int kAuthorityEntry = 3;
// The authority manager's kind of key of a door group.
constexpr int kObjectDoorGroup = 3;
// The gate station's room alarms.
constexpr int kSmoke = 4;
constexpr int kEmergencyButton = 5;
constexpr int kRoom = 101;
const QString kLetters = QStringLiteral("thequickbrownfoxjumpsoverthelazydogsnow");
constexpr int kEventEveryMs = 200;
constexpr int kLetterPauseMs = 40;
// Longer than the access pop-up takes to show the next of the events that came together.
constexpr int kAccessEventsQuietMs = 1500;

bool RaiseRoomAlarm(int type)
{
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = kRoom;
    return Sim::Site::Instance()->RaiseAlarm(kStationSerial, alarm);
}

QString LaneTag()
{
    return QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()));
}


// Takes the entry of that text of the next menu that opens, clicked where the X server shows it once the
// menu is in front there.
class MenuEntryClick
{
public:
    explicit MenuEntryClick(const QString& entry)
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this, entry] {
            XScreen& screen = XScreen::Instance();
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible())
                return;
            for (QAction* action : menu->actions()) {
                if (action->text() != entry)
                    continue;
                const QPoint at = screen.ScreenPoint(menu, menu->actionGeometry(action).center());
                if (screen.ClientAt(at) != XScreen::ClientOf(menu))
                    return;
                m_poll.stop();
                m_taken = screen.ClickAt(at);
            }
        });
        m_poll.start();
    }
    bool Taken() const { return m_taken; }

private:
    QTimer m_poll;
    bool m_taken = false;
};

// The operator's road to an authority page: the access-control tile, the navigation list's authority entry
// and the menu's entry of that text, each clicked where the X server shows it. The page once it shows.
template <typename Page>
Page* OpenAuthorityPageOnScreen(const QString& entry, Page* (ACSMainWidget::*pageOf)() const)
{
    XScreen& screen = XScreen::Instance();
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (frame == nullptr) {
        qWarning("the access-control tile opened no access-control page");
        return nullptr;
    }
    LXGUI::LXToolListView* entries = frame->GetToolList();
    if (!QTest::qWaitFor([&] { return entries->isVisible() && screen.InFront(entries); }, XScreen::kWaitMs)) {
        qWarning("the navigation list is not in front");
        return nullptr;
    }
    MenuEntryClick answer(entry);
    if (!screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kAuthorityEntry).center())))
        return nullptr;
    Page* page = (frame->*pageOf)();
    const bool shown = QTest::qWaitFor([&] { return answer.Taken() && page != nullptr && page->isVisible(); }, XScreen::kWaitMs);
    if (!shown)
        qWarning("menu entry %s taken: %d, page shown: %d", qPrintable(entry), answer.Taken(), page != nullptr && page->isVisible());
    return shown ? page : nullptr;
}

// The message box's button of that answer.
QAbstractButton* BoxButton(QWidget* box, int code)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->property("lxButtonCode").toInt() == code)
            return button;
    }
    return nullptr;
}

QPushButton* OperationButton(QWidget* cell, int type)
{
    auto* operations = qobject_cast<ACSTableOperateItemWidget*>(cell);
    return operations != nullptr ? operations->GetOperateButton(type) : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Kept)

class TestStacking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void windowsLieWhereTheOperatorAnswersThem_data();
    void windowsLieWhereTheOperatorAnswersThem();
    void popupsStayWhereTheOperatorLeftThem_data();
    void popupsStayWhereTheOperatorLeftThem();

private:
    void AnotherProgramOverAnAlarm();
    void AnotherProgramOverTheRingingCall();
    // The operator switches to another program whose window covers the pop-up: that window stays in front
    // and keeps the keyboard.
    void AnotherProgramOver(QWidget* popup);
    void MenuAndListOverAPopup();
    void MenuAndListOpenWhenAPopupFirstShows();
    void TypingWhileAPopupShowsEvents();
    void TwoPopupsAtOnce();
    void ProgressWindowEndsUnderAnAlarm();
    void AlarmWhileTheRestoresQuestionIsOpen();
    void AlarmAfterASaveAsOverAnEarlierPopup();
    void AlarmOverTheDayEditorAfterAnAcknowledgedPopup();
    void AccessEventWhileTheNvrStoppedNoticeIsOpen();
    void ClickBackUnderADialogOpenedAfterTheEvent();
    void CallInTalkUnderTheTrackingDialogAtAnAnalysisAlarm();
    void PopupsMinimisedAndRestored();
    void ConfirmationOverAnAccessPopup();
    void KeyboardBackAfterACallEnds();
    // Another card at the armed main door, shown by the access pop-up that is up already.
    bool NextAccessEvent(EventLinkVideo* popup);
    // The operator drags the pop-up to the screen's lower right corner, half of it beyond the screen, clear of
    // the pages' buttons and the call window's; false when the server does not put it there.
    static bool KeepAside(QWidget* popup);
    // The live view from its home tile, where the right bar's tree lists the global camera's channel.
    QRealMonitorDlg* OpenLiveView();
    // The global camera channel's "Smart Track", from the right-click menu of its node clicked where the X
    // server shows it: the tracking dialog once it shows.
    QMasterSlaveTrackDlgGlobalCamera* OpenTracking(QRealMonitorDlg* live);
    // Closes the tracking dialog as its close button does, until it has gone.
    static bool CloseTracking(QMasterSlaveTrackDlgGlobalCamera* tracking);
    // The analysis pop-up, shown by the analysis server's cross-line alarm, made small by the operator and
    // dragged to that place of the screen.
    AlarmLinkVideo* ShowAnalysisAlarm(const QPoint& at);
    // A point of the window where the X server shows nothing over it and a click only brings the window
    // forward (no button, list or field there); (-1, -1) when none.
    static QPoint UncoveredPoint(const QWidget* window);
    // The persons page, from the access-control tile and its navigation entry, with a person to export.
    ACSUserManagerWidget* OpenPersons();
    // The page's Export, "Save as..." answered with the path, and its progress window until it ends; false
    // (with a warning) where a step did not come.
    bool ExportPersons(ACSUserManagerWidget* persons, const QString& path);
    void AccessEventWhileTheCallsQuestionIsOpen();
    // Arms the main door for card openings with the entrance camera, once.
    bool ArmAccessDoor();
    void DialogOpenedAfterTheEvent();
    void DialogOpenedWhileTheGateRings();
    // The operator opens System Config from the title bar while the pop-up is up: System Config lies above
    // it and takes the click; the next event, when there is one, brings the pop-up above System Config, and
    // its OK takes the click. System Config's Cancel closes it.
    void SystemConfigOverPopup(QWidget* popup, const std::function<bool()>& nextEvent, const char* ok);
    // The intercom alarm box, shown by a room's alarm.
    VideoTalkAlarmDialog* ShowRoomAlarm(int type);
    // The access-event pop-up, shown by a card at the armed main door.
    EventLinkVideo* ShowAccessEvent();
    // Clicks the pop-up's button where it shows until the pop-up has gone; false when a click did not land.
    bool AnswerAll(QWidget* popup, const char* button);
    // The access module's records page, opened from its navigation entry.
    ACSLogManagerWidget* OpenRecords();

    void DoorGroupEditorOverMainWindow();
    void CallWindowAndItsUnlockQuestion();
    void QuestionOpenWhenTheGateRings();
    void AccessEventsAfterAFileDialogClosedByEnter();
    // Rings the gate; the call window once it shows.
    QDialog* Ring();
    // Hangs up where the X server shows the call window.
    bool HangUp(QDialog* call);
    void NoticeOverFullScreenMainWindow();

    std::unique_ptr<E2EClient> m_client;
    QPointer<QSingleMainDlg> m_window;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
    qint64 m_analyser = -1;
    bool m_armed = false;
    QPoint m_alarmHome;
};

void TestStacking::initTestCase()
{
    QVERIFY2(XScreen::Instance().Available(), "the test runs on an X server of its own");
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The notification program, as the program's start starts it.
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->SetProgramPath(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/LXMessageNotify"));
    QVERIFY(notify->StartMessageProcess());
    m_window = E2EClient::MainWindow();
    QVERIFY(m_window != nullptr);
    QVERIFY2(XScreen::Instance().WaitShown(m_window), "the main window is mapped, managed and drawn");
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    m_analyser = E2EClient::AddSiteDevice(kAnalyserName, kAnalyserAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0 && m_analyser >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kGlobalName, kGlobalAddress) >= 0);
    // The analysis server's cross-line alarm on its first channel shows that channel in the analysis pop-up;
    // the schemes are read when the client starts.
    QVERIFY(StoreAnalysisAlarmWithItsVideo(m_analyser, kCrossLine));
    const QString restart = m_client->Restart();
    QVERIFY2(restart.isEmpty(), qPrintable(restart));
    QVERIFY(QTest::qWaitFor([] {
        return E2EClient::OnlineDeviceId(kAnalyserName) >= 0 && E2EClient::OnlineDeviceId(kGlobalName) >= 0 &&
               E2EClient::OnlineDeviceId(kControllerName) >= 0 && E2EClient::OnlineDeviceId(kStationName) >= 0;
    }, XScreen::kWaitMs));
    m_window = E2EClient::MainWindow();
    QVERIFY(m_window != nullptr);
    QVERIFY2(XScreen::Instance().WaitShown(m_window), "the main window is mapped, managed and drawn after the restart");
}

void TestStacking::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->StopMessageProcess();
}

void TestStacking::init()
{
    // The questions show for real: the operator answers them with a click through the server.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestStacking::cleanup()
{
    if (QTest::currentTestFailed()) {
        qWarning("%s", qPrintable(XScreen::Instance().Describe()));
        XScreen::Instance().SaveScreenshot(QStringLiteral("e2e_stacking_failed_%1_%2")
                                               .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())),
                                                    QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
    m_client->Env().Boxes().Install();
    // A row leaves nothing over the next one's windows: the access events it raised are answered, each of
    // those that came together (hidden, the pop-up would come again with the next one, over the next row).
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    // Those that came together show one after another, a moment apart: answered until none comes for a while.
    auto* accessOk = popup != nullptr ? popup->findChild<QAbstractButton*>(QStringLiteral("m_btnOk")) : nullptr;
    if (accessOk != nullptr && (popup->isVisible() || m_armed)) {
        QElapsedTimer quiet;
        quiet.start();
        (void)QTest::qWaitFor([&] {
            if (popup->isVisible()) {
                accessOk->click();
                quiet.restart();
            }
            return quiet.elapsed() > kAccessEventsQuietMs;
        }, XScreen::kWaitMs);
    }
    if (popup != nullptr && popup->isVisible())
        popup->hide();
    // The alarms a row left in the box are acknowledged.
    auto* alarm = m_window != nullptr ? m_window->findChild<VideoTalkAlarmDialog*>() : nullptr;
    auto* ok = alarm != nullptr ? alarm->findChild<QAbstractButton*>(QStringLiteral("btnOk")) : nullptr;
    for (int left = 0; ok != nullptr && alarm->isVisible() && left < 1000; ++left)
        ok->click();
    // Where it first came, for the next row.
    if (alarm != nullptr && !m_alarmHome.isNull())
        alarm->move(m_alarmHome);
}

void TestStacking::windowsLieWhereTheOperatorAnswersThem_data()
{
    QTest::addColumn<Row>("row");
    QTest::newRow("the call window and its own unlock question") << Row::CallAndItsQuestion;
    QTest::newRow("a question open, then a ring") << Row::QuestionThenRing;
    QTest::newRow("Edit DoorGroup opened from its page") << Row::DoorGroupEditor;
    QTest::newRow("a notice over the full-screen main window") << Row::NoticeOverFullScreen;
    // Last: the armed door keeps raising events for a while after the row.
    QTest::newRow("a file dialog closed by Enter, then an access event, then a second event") << Row::FileDialogThenEvents;
}

void TestStacking::windowsLieWhereTheOperatorAnswersThem()
{
    QFETCH(Row, row);
    switch (row) {
    case Row::CallAndItsQuestion: CallWindowAndItsUnlockQuestion(); break;
    case Row::QuestionThenRing: QuestionOpenWhenTheGateRings(); break;
    case Row::FileDialogThenEvents: AccessEventsAfterAFileDialogClosedByEnter(); break;
    case Row::DoorGroupEditor: DoorGroupEditorOverMainWindow(); break;
    case Row::NoticeOverFullScreen: NoticeOverFullScreenMainWindow(); break;
    }
}

QDialog* TestStacking::Ring()
{
    auto* call = TalClientApp().m_pVideoTalkCommunicateDialog;
    if (call == nullptr || !Sim::Site::Instance()->RingDoorStation(kStationSerial))
        return nullptr;
    return QTest::qWaitFor([call] { return call->isVisible(); }, XScreen::kWaitMs) ? call : nullptr;
}

bool TestStacking::HangUp(QDialog* call)
{
    auto* hangUp = call->findChild<QAbstractButton*>(QStringLiteral("btnHangUp"));
    const bool ended = ClickWhereShown(hangUp) && QTest::qWaitFor([call] { return !call->isVisible(); }, XScreen::kWaitMs);
    if (!ended && call->isVisible())
        static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
    return ended;
}

// The gate rings, the operator accepts and clicks the blue Unlock: "Are you sure to unlock?" lies above the
// call window, takes the click on OK, and the gate opens; Hang up then ends the call.
void TestStacking::CallWindowAndItsUnlockQuestion()
{
    XScreen& screen = XScreen::Instance();
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    QVERIFY2(screen.WaitStackedAbove(call, m_window), "the call window lies above the main window");
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    bool above = false;
    bool answered = false;
    QString order;
    OnWindowShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         // A question is deleted once answered: the wait must not read it after.
                         const QPointer<QWidget> alive(box);
                         above = screen.WaitStackedAbove(box, call);
                         order = screen.Describe();
                         answered = above && box->Text() == QStringLiteral("Are you sure to unlock?") &&
                                    ClickWhereShown(BoxButton(box, LXGUI::LXMessageBox::Ok)) &&
                                    QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                         if (!alive.isNull() && alive->isVisible())
                             box->done(0);
                     });
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnUnlock"))));
    QVERIFY2(QTest::qWaitFor([&] { return question.Ran(); }, KorvaneTest::WaitMs(20000)), "Unlock asks");
    QVERIFY2(above, qPrintable(QStringLiteral("the question lies above the call window; ") + order));
    QVERIFY2(answered, "the question's OK takes the click");
    QVERIFY2(QTest::qWaitFor([] { return GateLockOpen(); }, XScreen::kWaitMs), "the gate opens");
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

// A centred question is open ("Are you sure to delete this timezone?") when the gate rings: the call window
// does not cover it, the question takes the operator's click, and the call is taken after it.
void TestStacking::QuestionOpenWhenTheGateRings()
{
    XScreen& screen = XScreen::Instance();
    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    if (zones->Model()->rowCount() == 0) {
        QVERIFY(ClickWhereShown(zones->AddButton()));
        QVERIFY(ClickWhereShown(zones->WeekEditor()->SaveButton()));
        QVERIFY(QTest::qWaitFor([zones] { return zones->Model()->rowCount() > 0; }, XScreen::kWaitMs));
    }
    const int zonesBefore = zones->Model()->rowCount();
    QDialog* call = nullptr;
    bool aboveCall = false;
    bool inFront = false;
    bool answered = false;
    QString order;
    QString picture;
    OnWindowShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         // A question is deleted once answered: the wait must not read it after.
                         const QPointer<QWidget> alive(box);
                         call = Ring();
                         if (call == nullptr) {
                             box->done(0);
                             return;
                         }
                         aboveCall = screen.WaitStackedAbove(box, call);
                         QAbstractButton* cancel = BoxButton(box, LXGUI::LXMessageBox::Cancel);
                         inFront = QTest::qWaitFor([&] { return screen.InFront(cancel); }, XScreen::kWaitMs);
                         order = screen.Describe();
                         if (XTestServer::LaneFromEnvironment() == XTestServer::Lane::Openbox) {
                             // Once the station's picture plays in the call window beneath the question.
                             if (!QTest::qWaitFor([call] { return ShowsStationPicture(call); }, XScreen::kWaitMs))
                                 qWarning("the station's picture did not come up");
                             picture = screen.SaveScreenshot(QStringLiteral("e2e_stacking_question_over_ringing_call_openbox"));
                         }
                         answered = inFront && ClickWhereShown(cancel) &&
                                    QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                         if (!alive.isNull() && alive->isVisible())
                             box->done(0);
                     });
    QVERIFY(ClickWhereShown([zones]() -> QWidget* {
        return OperationButton(zones->OperationCell(0), ACSTableOperateItemWidget::BtnDelete);
    }));
    QVERIFY2(QTest::qWaitFor([&] { return question.Ran(); }, KorvaneTest::WaitMs(30000)), "the zone's delete asks");
    QVERIFY2(call != nullptr, "the gate's ring shows the call window while the question is open");
    QVERIFY2(aboveCall, qPrintable(QStringLiteral("the question lies above the call window; ") + order));
    QVERIFY2(inFront, qPrintable(QStringLiteral("the question's Cancel is in front; ") + order));
    QVERIFY2(answered, "the question's Cancel takes the click");
    QCOMPARE(zones->Model()->rowCount(), zonesBefore);
    if (XTestServer::LaneFromEnvironment() == XTestServer::Lane::Openbox)
        QVERIFY(!picture.isEmpty());
    QVERIFY2(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))),
             "the call window's Accept takes the click once the question is answered");
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

// The main door is armed for card openings with the entrance camera; on the persons page the operator clicks
// Export, and a card opens the main door while the file dialog is open: the access-event pop-up comes over
// the dialog. Enter closes the dialog at once: the pop-up lies above the main window, in front. A second
// card opening refreshes it, raised: still above the main window, and its OK takes the click.
void TestStacking::AccessEventsAfterAFileDialogClosedByEnter()
{
    XScreen& screen = XScreen::Instance();
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QVERIFY(QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, XScreen::kWaitMs));
    QVERIFY(ArmDoorEventWithCamera(frame, E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0), kCardOpen,
                                   m_camera));
    m_armed = true;
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(popup != nullptr);
    LXGUI::LXToolListView* entries = frame->GetToolList();
    QVERIFY(screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kPersonsEntry).center())));
    ACSUserManagerWidget* persons = frame->GetPersonsPage();
    QVERIFY(QTest::qWaitFor([persons] { return persons->isVisible(); }, XScreen::kWaitMs));

    bool overDialog = false;
    bool closedByEnter = false;
    QString order;
    OnWindowShown files([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<QFileDialog*>(window);
                      if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, XScreen::kWaitMs))
                          qWarning("the file dialog did not get the keyboard");
                      if (!Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard) ||
                          !QTest::qWaitFor([popup] { return popup->isVisible(); }, XScreen::kWaitMs)) {
                          dialog->reject();
                          return;
                      }
                      overDialog = screen.WaitStackedAbove(popup, dialog);
                      order = screen.Describe();
                      // The operator, typing in the dialog, presses Enter: the dialog closes within half a second.
                      if (!dialog->isActiveWindow())
                          dialog->activateWindow();
                      closedByEnter = QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, XScreen::kWaitMs) &&
                                      screen.PressKey(kReturnKey) &&
                                      QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs);
                      if (dialog->isVisible())
                          dialog->reject();
                  });
    QVERIFY(ClickWhereShown(persons->Form()->m_btnExport));
    QVERIFY2(QTest::qWaitFor([&] { return files.Ran(); }, KorvaneTest::WaitMs(30000)), "Export opens the file dialog");
    QVERIFY2(overDialog, qPrintable(QStringLiteral("the pop-up lies over the file dialog; ") + order));
    QVERIFY2(closedByEnter, "Enter closes the file dialog at once");
    QVERIFY2(screen.WaitStackedAbove(popup, m_window),
             qPrintable(QStringLiteral("the pop-up lies above the main window once the dialog is gone; ") + screen.Describe()));
    QAbstractButton* ok = popup->findChild<QAbstractButton*>(QStringLiteral("m_btnOk"));
    QVERIFY(ok != nullptr);
    QVERIFY2(QTest::qWaitFor([&] { return screen.InFront(ok); }, XScreen::kWaitMs), qPrintable(screen.Describe()));

    // The operator works on in the main window, which the window system may raise; a second event brings the
    // pop-up up again.
    QVERIFY(screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kPersonsEntry).center())));
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false));
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard));
    QVERIFY2(screen.WaitStackedAbove(popup, m_window),
             qPrintable(QStringLiteral("the second event's pop-up lies above the main window; ") + screen.Describe()));
    // Each OK answers the event shown; events that came together are shown one after another.
    int clicks = 0;
    const QMetaObject::Connection counting = connect(ok, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
    bool landed = true;
    for (int shown = 0; shown < 5 && popup->isVisible() && landed; ++shown) {
        const int before = clicks;
        landed = ClickWhereShown(ok) && QTest::qWaitFor([&] { return clicks > before; }, XScreen::kWaitMs);
        if (landed && QTest::qWaitFor([popup] { return !popup->isVisible(); }, KorvaneTest::WaitMs(1000)))
            break;
    }
    disconnect(counting);
    QVERIFY2(landed, qPrintable(QStringLiteral("the pop-up's OK is in front and takes the click; ") + screen.Describe()));
    QVERIFY2(!popup->isVisible(), "OK closes the pop-up");
}

// Authority > Timezone setting > a zone's pencil, Cancel, and a day's pencil, Cancel; then Door Group > a
// group's pencil: "Edit DoorGroup" opens above the main window and its Cancel takes the click, twice.
void TestStacking::DoorGroupEditorOverMainWindow()
{
    XScreen& screen = XScreen::Instance();
    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    QVERIFY(rights != nullptr);
    const uint32_t groupId = rights->GetNewKeyID(kObjectDoorGroup);
    QCOMPARE(rights->AddDoorGroup(DoorGroupRows::Group(groupId, QStringLiteral("Gate Doors"))), 0);

    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    // A fresh installation has no time zone: the operator adds one first.
    if (zones->Model()->rowCount() == 0) {
        QVERIFY(ClickWhereShown(zones->AddButton()));
        QVERIFY(ClickWhereShown(zones->WeekEditor()->SaveButton()));
        QVERIFY(QTest::qWaitFor([zones] { return zones->Model()->rowCount() > 0; }, XScreen::kWaitMs));
    }
    // The zone's pencil puts it under modification, and Cancel takes it back.
    QVERIFY(ClickWhereShown([zones]() -> QWidget* {
        return OperationButton(zones->OperationCell(0), ACSTableOperateItemWidget::BtnEdit);
    }));
    QVERIFY(QTest::qWaitFor([zones] { return zones->Mode() == Nexa::OperatorModify; }, XScreen::kWaitMs));
    QVERIFY(ClickWhereShown(zones->WeekEditor()->CancelButton()));
    QVERIFY(QTest::qWaitFor([zones] { return zones->Mode() != Nexa::OperatorModify; }, XScreen::kWaitMs));
    // A day's pencil opens the time input, which the operator cancels.
    bool inputCancelled = false;
    OnWindowShown input([](QWidget* window) { return qobject_cast<TimeZoneTimeInputDlg*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<TimeZoneTimeInputDlg*>(window);
                      inputCancelled = screen.WaitStackedAbove(dialog, m_window) &&
                                       ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                       QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs);
                      if (dialog->isVisible())
                          dialog->reject();
                  });
    QVERIFY(ClickWhereShown(zones->WeekEditor()->RowButton(0)));
    QVERIFY2(QTest::qWaitFor([&] { return input.Ran(); }, KorvaneTest::WaitMs(20000)), "the day's pencil opens the time input");
    QVERIFY2(inputCancelled, "the time input lies above the main window and its Cancel closes it");

    auto* groups = OpenAuthorityPageOnScreen(QStringLiteral("Door Group"), &ACSMainWidget::GetDoorGroupPage);
    QVERIFY(groups != nullptr);
    QVERIFY(ClickWhereShown(groups->findChild<QAbstractButton*>(QStringLiteral("btnQuery"))));
    QVERIFY(QTest::qWaitFor([groups] { return groups->Model()->rowCount() > 0; }, XScreen::kWaitMs));

    // Opened twice: the page keeps its editor for the next opening.
    for (int opening = 1; opening <= 2; ++opening) {
        bool above = false;
        bool inFront = false;
        bool cancelled = false;
        QString order;
        OnWindowShown editing([](QWidget* window) { return qobject_cast<DoorGroupEditWidget*>(window) != nullptr; },
                        [&](QWidget* window) {
                            auto* editor = static_cast<DoorGroupEditWidget*>(window);
                            above = screen.WaitStackedAbove(editor, m_window);
                            QAbstractButton* cancel = editor->GetButton(LXGUI::LXCustomDialog::Cancel);
                            inFront = QTest::qWaitFor([&] { return screen.InFront(cancel); }, XScreen::kWaitMs);
                            order = screen.Describe();
                            cancelled = inFront && screen.Click(cancel) &&
                                        QTest::qWaitFor([editor] { return !editor->isVisible(); }, XScreen::kWaitMs);
                            if (editor->isVisible())
                                editor->reject();
                        });
        // The main window comes up after the editor was last shown (something raised it): the kept editor,
        // mapped again, still opens above it.
        if (opening == 2) {
            QVERIFY(screen.Raise(m_window));
            QVERIFY(QTest::qWaitFor([&] { return screen.InFront(m_window); }, XScreen::kWaitMs));
        }
        QVERIFY(ClickWhereShown([groups]() -> QWidget* {
            const QModelIndex cell = groups->Table()->model()->index(0, DoorGroupListWidget::ColOperation);
            return OperationButton(groups->Table()->indexWidget(cell), ACSTableOperateItemWidget::BtnEdit);
        }));
        QVERIFY2(QTest::qWaitFor([&] { return editing.Ran(); }, KorvaneTest::WaitMs(20000)), "the pencil opens Edit DoorGroup");
        QVERIFY2(above, qPrintable(QStringLiteral("Edit DoorGroup lies above the main window; ") + order));
        QVERIFY2(inFront, qPrintable(QStringLiteral("Edit DoorGroup's Cancel is in front; ") + order));
        QVERIFY2(cancelled, "a click on Cancel closes Edit DoorGroup");
    }
    QVERIFY2(ClickWhereShown(groups->findChild<QAbstractButton*>(QStringLiteral("btnQuery"))),
             "the main window takes clicks again");
}

// The operator makes the main window cover the screen with its Max button; a notice ("Please create a
// Holiday at least!", from a new time zone's Special days without a holiday) lies above it, and goes with a
// click on it.
void TestStacking::NoticeOverFullScreenMainWindow()
{
    XScreen& screen = XScreen::Instance();
    QTalToolBar* bar = m_window->GetToolBar();
    if (!m_window->IsMaximized())
        QVERIFY(ClickWhereShown(bar->MaxButton()));
    const QRect full = m_window->screen()->geometry();
    QVERIFY2(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(m_window)) == full; }, XScreen::kWaitMs),
             "the Max button makes the main window cover the screen");

    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY(zones != nullptr);
    QVERIFY(ClickWhereShown(zones->AddButton()));
    // An earlier row's notice may still be up for its last seconds: the one to follow is the new one.
    const auto before = screen.WindowsOfClass(QLatin1String(kNoticeClass));
    QVERIFY(ClickWhereShown(zones->SpecialButton()));
    QVERIFY2(QTest::qWaitFor([zones] { return zones->IsSpecial(); }, XScreen::kWaitMs), "Special shows the special days");
    unsigned long notice = 0;
    QVERIFY2(QTest::qWaitFor([&] {
        for (unsigned long shown : screen.WindowsOfClass(QLatin1String(kNoticeClass))) {
            if (std::find(before.begin(), before.end(), shown) == before.end()) {
                notice = shown;
                return true;
            }
        }
        return false;
    }, XScreen::kWaitMs), qPrintable(QStringLiteral("the notice shows; told: ") + NoticeTexts().join(QLatin1Char('|')) +
                          QStringLiteral("; program running: ") +
                          QString::number(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->IsMessageProcessRunning())));
    QVERIFY2(QTest::qWaitFor([&] { return screen.StackedAbove(notice, XScreen::ClientOf(m_window)); }, XScreen::kWaitMs),
             qPrintable(QStringLiteral("the notice lies above the main window; ") + screen.Describe()));
    const QPoint middle = screen.Geometry(notice).center();
    QCOMPARE(screen.ClientAt(middle), notice);
    // The operator works on in the main window: the notice stays above it.
    QVERIFY(ClickWhereShown(zones->NormalButton()));
    QTest::qWait(200);
    QVERIFY2(screen.StackedAbove(notice, XScreen::ClientOf(m_window)),
             qPrintable(QStringLiteral("the notice stays above the main window clicked; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(middle));
    QVERIFY2(QTest::qWaitFor([&] { return screen.WindowsOfClass(QLatin1String(kNoticeClass)).empty(); }, XScreen::kWaitMs),
             "a click on the notice closes it");
    QVERIFY(ClickWhereShown(zones->WeekEditor()->CancelButton()));
    QVERIFY(ClickWhereShown(bar->MaxButton()));
}

void TestStacking::popupsStayWhereTheOperatorLeftThem_data()
{
    QTest::addColumn<Kept>("row");
    // The access pop-up's rows last: the armed door may raise events for a while after them.
    QTest::newRow("another program's window over a pop-up") << Kept::ForeignWindow;
    QTest::newRow("another program's window over the ringing call window") << Kept::ForeignWindowOverCall;
    QTest::newRow("a context menu and a combo box list over a pop-up") << Kept::MenuAndList;
    QTest::newRow("a context menu and a combo box list open when a pop-up first shows") << Kept::MenuWhenAPopupFirstShows;
    QTest::newRow("typing while a pop-up shows an event every 200 ms") << Kept::Typing;
    QTest::newRow("a dialog opened while the gate rings") << Kept::DialogWhileRinging;
    QTest::newRow("two pop-ups at once") << Kept::TwoPopups;
    QTest::newRow("a progress window that ends under an alarm") << Kept::ProgressWindowEnds;
    QTest::newRow("an alarm while the restore's question is open over System Config") << Kept::AlarmWhileRestoreQuestionOpen;
    QTest::newRow("an alarm after an export's Save as..., over an earlier access pop-up") << Kept::AlarmAfterSaveAs;
    QTest::newRow("an alarm over the day editor, after an acknowledged access pop-up") << Kept::AlarmOverDayEditor;
    QTest::newRow("an access event while the local NVR's stopped notice is open") << Kept::AccessEventWhileTheNvrNoticeIsOpen;
    QTest::newRow("a click back under a dialog opened after the event") << Kept::ClickBackUnderADialogOpenedAfterTheEvent;
    QTest::newRow("a call in talk under the tracking dialog at an analysis alarm") << Kept::CallInTalkAtAnAnalysisAlarm;
    QTest::newRow("an access event while the call's question is open") << Kept::AccessEventWithCallsQuestionOpen;
    QTest::newRow("a dialog opened after the event, then a new event") << Kept::DialogAfterEvent;
    QTest::newRow("pop-ups minimised through the window system and brought back, the call while it rings") << Kept::MinimisedAndRestored;
    QTest::newRow("the device list's delete question over the access pop-up's next event") << Kept::ConfirmationOverAPopup;
    QTest::newRow("the keyboard back in the field typed in once a call ends, an access event shown during the talk") << Kept::KeyboardBackAfterACall;
}

void TestStacking::popupsStayWhereTheOperatorLeftThem()
{
    QFETCH(Kept, row);
    switch (row) {
    case Kept::ForeignWindow: AnotherProgramOverAnAlarm(); break;
    case Kept::ForeignWindowOverCall: AnotherProgramOverTheRingingCall(); break;
    case Kept::MenuAndList: MenuAndListOverAPopup(); break;
    case Kept::MenuWhenAPopupFirstShows: MenuAndListOpenWhenAPopupFirstShows(); break;
    case Kept::Typing: TypingWhileAPopupShowsEvents(); break;
    case Kept::TwoPopups: TwoPopupsAtOnce(); break;
    case Kept::ProgressWindowEnds: ProgressWindowEndsUnderAnAlarm(); break;
    case Kept::AlarmWhileRestoreQuestionOpen: AlarmWhileTheRestoresQuestionIsOpen(); break;
    case Kept::AlarmAfterSaveAs: AlarmAfterASaveAsOverAnEarlierPopup(); break;
    case Kept::AlarmOverDayEditor: AlarmOverTheDayEditorAfterAnAcknowledgedPopup(); break;
    case Kept::AccessEventWithCallsQuestionOpen: AccessEventWhileTheCallsQuestionIsOpen(); break;
    case Kept::DialogAfterEvent: DialogOpenedAfterTheEvent(); break;
    case Kept::DialogWhileRinging: DialogOpenedWhileTheGateRings(); break;
    case Kept::AccessEventWhileTheNvrNoticeIsOpen: AccessEventWhileTheNvrStoppedNoticeIsOpen(); break;
    case Kept::ClickBackUnderADialogOpenedAfterTheEvent: ClickBackUnderADialogOpenedAfterTheEvent(); break;
    case Kept::CallInTalkAtAnAnalysisAlarm: CallInTalkUnderTheTrackingDialogAtAnAnalysisAlarm(); break;
    case Kept::MinimisedAndRestored: PopupsMinimisedAndRestored(); break;
    case Kept::ConfirmationOverAPopup: ConfirmationOverAnAccessPopup(); break;
    case Kept::KeyboardBackAfterACall: KeyboardBackAfterACallEnds(); break;
    }
}

VideoTalkAlarmDialog* TestStacking::ShowRoomAlarm(int type)
{
    auto* alarm = m_window->findChild<VideoTalkAlarmDialog*>();
    if (alarm == nullptr || !RaiseRoomAlarm(type) ||
        !QTest::qWaitFor([alarm] { return alarm->isVisible() && XScreen::Instance().StackIndex(alarm) >= 0; }, XScreen::kWaitMs))
        return nullptr;
    // The showing is over once the pop-up has been placed after its map.
    WaitStackingSettled();
    if (m_alarmHome.isNull())
        m_alarmHome = alarm->pos();
    return alarm;
}

bool TestStacking::ArmAccessDoor()
{
    if (m_armed)
        return true;
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (frame == nullptr || !QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, XScreen::kWaitMs))
        return false;
    m_armed = ArmDoorEventWithCamera(frame, E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0), kCardOpen,
                                     m_camera);
    return m_armed;
}

EventLinkVideo* TestStacking::ShowAccessEvent()
{
    if (!ArmAccessDoor())
        return nullptr;
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    if (popup == nullptr || !Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false) ||
        !Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard))
        return nullptr;
    if (!QTest::qWaitFor([popup] { return popup->isVisible() && XScreen::Instance().StackIndex(popup) >= 0; }, XScreen::kWaitMs))
        return nullptr;
    WaitStackingSettled();
    return popup;
}

bool TestStacking::AnswerAll(QWidget* popup, const char* name)
{
    auto* button = popup->findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr)
        return false;
    int clicks = 0;
    const QMetaObject::Connection counting = connect(button, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
    bool landed = true;
    // Each answers the event shown; events that came together are shown one after another.
    for (int shown = 0; shown < 20 && popup->isVisible() && landed; ++shown) {
        const int before = clicks;
        landed = ClickWhereShown(button) && QTest::qWaitFor([&] { return clicks > before; }, XScreen::kWaitMs);
        // The next event, if any, comes in its place at once.
        if (landed && QTest::qWaitFor([popup] { return !popup->isVisible(); }, KorvaneTest::WaitMs(500)))
            break;
    }
    disconnect(counting);
    return landed && !popup->isVisible();
}

ACSLogManagerWidget* TestStacking::OpenRecords()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (frame == nullptr || !QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, XScreen::kWaitMs) ||
        !AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")))
        return nullptr;
    ACSLogManagerWidget* records = frame->GetLogPage();
    return records != nullptr && QTest::qWaitFor([records] { return records->isVisible(); }, XScreen::kWaitMs) ? records : nullptr;
}

// An alarm box is up when the operator switches to another program whose window covers it: that window stays
// in front and keeps the keyboard.
void TestStacking::AnotherProgramOverAnAlarm()
{
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    AnotherProgramOver(alarm);
    if (!QTest::currentTestFailed())
        QVERIFY2(AnswerAll(alarm, "btnOk"), "the alarm box's OK takes the click once the other window has gone");
}

// The same while the gate rings: the call window keeps beneath another program's window, as any pop-up.
void TestStacking::AnotherProgramOverTheRingingCall()
{
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    WaitStackingSettled();
    AnotherProgramOver(call);
    if (QTest::currentTestFailed()) {
        static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
        return;
    }
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

void TestStacking::AnotherProgramOver(QWidget* popup)
{
    XScreen& screen = XScreen::Instance();
    QVERIFY2(screen.WaitStackedAbove(popup, m_window), qPrintable(screen.Describe()));
    const QRect box = screen.Geometry(XScreen::ClientOf(popup));
    {
        ForeignWindow other(box.adjusted(-40, -40, 40, 40));
        QVERIFY2(other.WaitMapped(), "the other program's window maps");
        QVERIFY2(other.TakeFocus(), "the other program's window takes the keyboard");
        // The client hears that it has lost the keyboard, and has time to answer it.
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, XScreen::kWaitMs));
        WaitStackingSettled();
        QVERIFY2(screen.ClientAt(box.center()) == other.Id() && screen.StackedAbove(other.Id(), XScreen::ClientOf(popup)),
                 qPrintable(QStringLiteral("the other program's window stays in front; ") + screen.Describe()));
        QVERIFY2(other.HasFocus(), "the other program keeps the keyboard");
    }
}

// A context menu and a combo box's list, opened in the records page, reach over the alarm box beneath them:
// each lies in front where the operator clicks, and the click picks the entry seen.
void TestStacking::MenuAndListOverAPopup()
{
    XScreen& screen = XScreen::Instance();
    ACSLogManagerWidget* records = OpenRecords();
    QVERIFY2(records != nullptr, "Report Form opens the records page");
    auto* card = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    // The controller filter's list, which opens downwards from the top of the page, whatever the page's
    // other lists hold by now.
    auto* kinds = records->findChild<QComboBox*>(QStringLiteral("cmbController"));
    QVERIFY(card != nullptr && kinds != nullptr && kinds->isVisible() && kinds->count() > 1);
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");

    // Lies where the menu opens, as the operator may have dragged it (below and a little left of the point).
    auto underPoint = [&](const QPoint& at) {
        const QPoint to = at + QPoint(-60, 48);
        alarm->move(to);
        return QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(alarm)).contains(at + QPoint(40, 90)); }, XScreen::kWaitMs);
    };
    card->setText(QStringLiteral("10000001"));
    card->deselect();
    QVERIFY(ClickWhereShown(card));
    const QPoint cardPoint = screen.ScreenCenter(card);
    QVERIFY2(underPoint(cardPoint), qPrintable(screen.Describe()));
    QVERIFY(RightClickAt(cardPoint));
    QMenu* menu = nullptr;
    QVERIFY2(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible() && XScreen::ClientOf(menu) != 0;
    }, XScreen::kWaitMs), "a right click on the card field opens its menu");
    QAction* selectAll = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("Select All")))
            selectAll = action;
    }
    QVERIFY(selectAll != nullptr && selectAll->isEnabled());
    const QPoint entry = screen.ScreenPoint(menu, menu->actionGeometry(selectAll).center());
    QVERIFY2(screen.Geometry(XScreen::ClientOf(alarm)).contains(entry), "the menu's entry lies over the alarm box");
    WaitStackingSettled();
    QVERIFY2(screen.ClientAt(entry) == XScreen::ClientOf(menu),
             qPrintable(QStringLiteral("the menu is in front at its entry; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(entry));
    QVERIFY2(QTest::qWaitFor([card] { return card->selectedText() == card->text(); }, XScreen::kWaitMs),
             "the click picks the entry seen");
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, XScreen::kWaitMs));

    const QPoint kindPoint = screen.ScreenCenter(kinds);
    QAbstractItemView* list = kinds->view();
    // An entry of the list, not the one chosen now, where the list shows it.
    int chosen = -1;
    QPoint item;
    auto openList = [&] {
        chosen = -1;
        return ClickWhereShown(kinds) && QTest::qWaitFor([&] {
            if (!list->isVisible() || QApplication::activePopupWidget() == nullptr)
                return false;
            for (int row = 0; row < kinds->count() && chosen < 0; ++row) {
                const QRect rect = list->visualRect(kinds->model()->index(row, kinds->modelColumn(), kinds->rootModelIndex()));
                const QPoint middle(qMin(rect.right(), list->viewport()->width()) / 2, rect.center().y());
                if (row != kinds->currentIndex() && list->viewport()->rect().contains(middle)) {
                    chosen = row;
                    item = screen.ScreenPoint(list->viewport(), middle);
                }
            }
            return chosen >= 0;
        }, XScreen::kWaitMs);
    };
    // Out of the way first, where it covers nothing of the page's filters.
    const QRect screenArea = m_window->screen()->geometry();
    const QPoint aside(screenArea.right() - alarm->width() - 20, screenArea.bottom() - alarm->height() - 20);
    alarm->move(aside);
    QVERIFY(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(alarm)).topLeft() == aside; }, XScreen::kWaitMs));
    QVERIFY2(openList(), "a click on the combo box opens its list");
    kinds->hidePopup();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, XScreen::kWaitMs));
    // The box lies under that entry, and not under the combo box itself.
    const QPoint to(item.x() - 60, item.y() > kindPoint.y() ? item.y() - 8 : item.y() + 8 - alarm->height());
    alarm->move(to);
    QVERIFY(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(alarm)).contains(item); }, XScreen::kWaitMs));
    QVERIFY2(openList(), "a click on the combo box opens its list again");
    WaitStackingSettled();
    QVERIFY2(screen.ClientAt(item) == XScreen::ClientOf(list),
             qPrintable(QStringLiteral("the list is in front at its entry; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(item));
    QVERIFY2(QTest::qWaitFor([&] { return kinds->currentIndex() == chosen; }, XScreen::kWaitMs), "the click picks the entry seen");
    QVERIFY2(AnswerAll(alarm, "btnOk"), "the alarm box's OK takes the click");
}

// The operator has the card field's context menu open, then the page's longest combo list, when the room's
// alarm box shows anew (it had been answered): the menu and the list stay open, in front, and the operator's
// next click picks the entry seen.
void TestStacking::MenuAndListOpenWhenAPopupFirstShows()
{
    XScreen& screen = XScreen::Instance();
    ACSLogManagerWidget* records = OpenRecords();
    QVERIFY2(records != nullptr, "Report Form opens the records page");
    auto* card = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    QComboBox* kinds = nullptr;
    for (QComboBox* combo : records->findChildren<QComboBox*>()) {
        if (combo->isVisible() && combo->isEnabled() && (kinds == nullptr || combo->count() > kinds->count()))
            kinds = combo;
    }
    QVERIFY(card != nullptr && kinds != nullptr && kinds->count() > 1);
    auto* alarm = m_window->findChild<VideoTalkAlarmDialog*>();
    QVERIFY(alarm != nullptr);
    QVERIFY2(alarm->isHidden(), "no alarm box is up before the row");

    card->setText(QStringLiteral("10000001"));
    card->deselect();
    QVERIFY(ClickWhereShown(card));
    QVERIFY(RightClickAt(screen.ScreenCenter(card)));
    // The field's menu deletes itself once closed.
    QPointer<QMenu> menu;
    QVERIFY2(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible() && XScreen::ClientOf(menu) != 0;
    }, XScreen::kWaitMs), "a right click on the card field opens its menu");
    WaitStackingSettled();
    QVERIFY2(ShowRoomAlarm(kSmoke) == alarm, "the room's alarm shows the alarm box");
    QVERIFY2(menu != nullptr && menu->isVisible() && QApplication::activePopupWidget() == menu,
             "the menu is still open once the alarm box has shown");
    QAction* selectAll = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("Select All")))
            selectAll = action;
    }
    QVERIFY(selectAll != nullptr);
    const QPoint entry = screen.ScreenPoint(menu, menu->actionGeometry(selectAll).center());
    QVERIFY2(screen.ClientAt(entry) == XScreen::ClientOf(menu),
             qPrintable(QStringLiteral("the menu is in front at its entry; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(entry));
    QVERIFY2(QTest::qWaitFor([card] { return card->selectedText() == card->text(); }, XScreen::kWaitMs),
             "the click picks the entry seen");
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, XScreen::kWaitMs));
    QVERIFY2(AnswerAll(alarm, "btnOk"), "the alarm box's OK takes the click");

    QAbstractItemView* list = kinds->view();
    QVERIFY(ClickWhereShown(kinds));
    QVERIFY2(QTest::qWaitFor([&] { return list->isVisible() && QApplication::activePopupWidget() != nullptr; },
                             XScreen::kWaitMs), "a click on the combo box opens its list");
    WaitStackingSettled();
    QVERIFY2(ShowRoomAlarm(kSmoke) == alarm, "the room's alarm shows the alarm box again");
    QVERIFY2(list->isVisible(), "the list is still open once the alarm box has shown");
    int chosen = -1;
    QPoint item;
    for (int row = 0; row < kinds->count() && chosen < 0; ++row) {
        const QRect rect = list->visualRect(kinds->model()->index(row, kinds->modelColumn(), kinds->rootModelIndex()));
        const QPoint middle(qMin(rect.right(), list->viewport()->width()) / 2, rect.center().y());
        if (row != kinds->currentIndex() && list->viewport()->rect().contains(middle)) {
            chosen = row;
            item = screen.ScreenPoint(list->viewport(), middle);
        }
    }
    QVERIFY(chosen >= 0);
    QVERIFY2(screen.ClientAt(item) == XScreen::ClientOf(list),
             qPrintable(QStringLiteral("the list is in front at its entry; ") + screen.Describe()));
    QVERIFY(screen.ClickAt(item));
    QVERIFY2(QTest::qWaitFor([&] { return kinds->currentIndex() == chosen; }, XScreen::kWaitMs), "the click picks the entry seen");
    QVERIFY2(AnswerAll(alarm, "btnOk"), "the alarm box's OK takes the click");
}

// Forty letters typed through the keyboard into the records page's card field, and into another program's
// window (as the rule editor is), while a room raises an alarm every 200 ms: every letter lands where it was
// typed, in order.
void TestStacking::TypingWhileAPopupShowsEvents()
{
    XScreen& screen = XScreen::Instance();
    ACSLogManagerWidget* records = OpenRecords();
    QVERIFY2(records != nullptr, "Report Form opens the records page");
    auto* card = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    QVERIFY(card != nullptr);
    card->setMaxLength(100);
    card->clear();
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    int alarms = 0;
    QTimer events;
    events.setInterval(kEventEveryMs);
    connect(&events, &QTimer::timeout, this, [&alarms] {
        if (RaiseRoomAlarm(alarms % 2 == 0 ? kEmergencyButton : kSmoke))
            ++alarms;
    });

    QVERIFY(ClickWhereShown(card));
    QVERIFY2(QTest::qWaitFor([card] { return card->hasFocus() && card->window()->isActiveWindow(); }, XScreen::kWaitMs),
             "a click puts the keyboard in the card field");
    events.start();
    QVERIFY(TypeThroughServer(kLetters, kLetterPauseMs));
    const bool arrived = QTest::qWaitFor([&] { return card->text().size() >= kLetters.size(); }, XScreen::kWaitMs);
    events.stop();
    QVERIFY2(arrived, qPrintable(QStringLiteral("letters in the field: ") + card->text()));
    QVERIFY2(alarms >= 5, "the alarms came while the letters were typed");
    QCOMPARE(card->text(), kLetters);

    {
        ForeignWindow editor(QRect(40, 120, 420, 300));
        QVERIFY(editor.WaitMapped());
        QVERIFY(editor.TakeFocus());
        alarms = 0;
        events.start();
        QVERIFY(TypeThroughServer(kLetters, kLetterPauseMs));
        const bool arrived = QTest::qWaitFor([&] { return editor.Typed().size() >= kLetters.size(); }, XScreen::kWaitMs);
        events.stop();
        QVERIFY2(arrived, qPrintable(QStringLiteral("letters in the other program: ") + editor.Typed()));
        QVERIFY2(alarms >= 5, "the alarms came while the letters were typed");
        QCOMPARE(editor.Typed(), kLetters);
        QVERIFY2(editor.HasFocus(), "the other program keeps the keyboard");
    }
    QCOMPARE(card->text(), kLetters);
    Q_UNUSED(screen);
}

// The access event shows its pop-up, then a room's alarm its box: the later lies above. The operator clicks
// into the access pop-up where it shows: it comes up and stays up; the room's next alarm brings the box up
// again; each OK, clicked where it shows, answers its own.
void TestStacking::TwoPopupsAtOnce()
{
    XScreen& screen = XScreen::Instance();
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    QVERIFY2(screen.WaitStackedAbove(alarm, access),
             qPrintable(QStringLiteral("the later event's pop-up lies above; ") + screen.Describe()));
    WaitStackingSettled();
    QVERIFY(!screen.SaveScreenshot(QStringLiteral("e2e_stacking_two_popups_%1").arg(LaneTag())).isEmpty());

    // A point of the access pop-up that no button holds and the box does not cover.
    QPoint spot(-1, -1);
    for (const QPoint& local : {QPoint(access->width() / 2, 8), QPoint(12, access->height() / 2),
                                QPoint(access->width() - 12, access->height() / 2)}) {
        const QPoint at = screen.ScreenPoint(access, local);
        QWidget* under = access->childAt(local);
        if (screen.ClientAt(at) == XScreen::ClientOf(access) && qobject_cast<QAbstractButton*>(under) == nullptr) {
            spot = at;
            break;
        }
    }
    QVERIFY2(spot.x() >= 0, qPrintable(screen.Describe()));
    QVERIFY(screen.ClickAt(spot));
    QVERIFY2(screen.WaitStackedAbove(access, alarm),
             qPrintable(QStringLiteral("the clicked pop-up comes up; ") + screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(access, alarm),
             qPrintable(QStringLiteral("the clicked pop-up stays up; ") + screen.Describe()));

    QVERIFY(RaiseRoomAlarm(kEmergencyButton));
    QVERIFY2(screen.WaitStackedAbove(alarm, access),
             qPrintable(QStringLiteral("the box's next event brings it up; ") + screen.Describe()));
    // The lower one's OK, where it shows.
    QVERIFY2(AnswerAll(access, "m_btnOk"), qPrintable(QStringLiteral("the access pop-up's OK lands; ") + screen.Describe()));
    QVERIFY2(AnswerAll(alarm, "btnOk"), qPrintable(QStringLiteral("the alarm box's OK lands; ") + screen.Describe()));
}

// The gate rings; the operator accepts, clicks Unlock and leaves "Are you sure to unlock?" open; during the talk
// a card opens the armed door (the access pop-up): the access pop-up names no question as the window it belongs
// to and the question lies above both; the pop-up takes the click while the question holds only the call
// window; the question's Cancel takes the click, then the pop-up's OK and Hang up.
void TestStacking::AccessEventWhileTheCallsQuestionIsOpen()
{
    XScreen& screen = XScreen::Instance();
    QVERIFY2(ArmAccessDoor(), "the main door is armed for card openings");
    EventLinkVideo* access = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(access != nullptr);
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    bool accessShown = false;
    unsigned long accessNames = 0;
    unsigned long questionId = 0;
    bool questionOverBoth = false;
    bool cancelled = false;
    bool stillTalking = false;
    QString order;
    OnWindowShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         // A question is deleted once answered: the wait must not read it after.
                         const QPointer<QWidget> alive(box);
                         questionId = XScreen::ClientOf(box);
                         accessShown = Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false) &&
                                       Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard) &&
                                       QTest::qWaitFor([access] { return access->isVisible() && XScreen::Instance().StackIndex(access) >= 0; },
                                                       XScreen::kWaitMs);
                         WaitStackingSettled();
                         accessNames = screen.TransientFor(access);
                         questionOverBoth = screen.StackedAbove(box, call) && screen.StackedAbove(box, access);
                         order = screen.Describe();
                         stillTalking = box->isVisible() && call->isVisible();
                         cancelled = ClickWhereShown(BoxButton(box, LXGUI::LXMessageBox::Cancel)) &&
                                     QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                         if (!alive.isNull() && alive->isVisible())
                             box->done(0);
                     });
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnUnlock"))));
    QVERIFY2(QTest::qWaitFor([&] { return question.Ran(); }, KorvaneTest::WaitMs(60000)), "Unlock asks");
    QVERIFY2(accessShown, "a card at the armed door shows the access pop-up");
    QVERIFY2(stillTalking, "the talk and its question go on while the access pop-up shows");
    QVERIFY2(accessNames != questionId, qPrintable(QStringLiteral("the access pop-up belongs to no question; ") + order));
    QVERIFY2(questionOverBoth, qPrintable(QStringLiteral("the question lies above both pop-ups; ") + order));
    QVERIFY2(cancelled, "the question's Cancel takes the click");
    // The access pop-up came last and may lie over the call window's buttons.
    QVERIFY2(AnswerAll(access, "m_btnOk"), "the access pop-up's OK takes the click");
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

ACSUserManagerWidget* TestStacking::OpenPersons()
{
    XScreen& screen = XScreen::Instance();
    // A person to export.
    if (AcsStoreStarts::Persons(TalClientApp()) == 0 && !AcsStoreStarts::AddPerson(TalClientApp(), 1))
        return nullptr;
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    if (frame == nullptr)
        frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    if (frame == nullptr || !QTest::qWaitFor([frame] { return frame->GetToolList()->isVisible(); }, XScreen::kWaitMs))
        return nullptr;
    LXGUI::LXToolListView* entries = frame->GetToolList();
    if (!screen.ClickAt(screen.ScreenPoint(entries, entries->ItemRect(kPersonsEntry).center())))
        return nullptr;
    ACSUserManagerWidget* persons = frame->GetPersonsPage();
    return QTest::qWaitFor([persons] { return persons->isVisible(); }, XScreen::kWaitMs) ? persons : nullptr;
}

bool TestStacking::ExportPersons(ACSUserManagerWidget* persons, const QString& path)
{
    // The outcome's notice, if any, is answered for the operator.
    m_client->Env().Boxes().Install();
    QFile::remove(path);
    OnWindowShown files([](QWidget* window) { return qobject_cast<QFileDialog*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<QFileDialog*>(window);
                      dialog->selectFile(path);
                      static_cast<QDialog*>(dialog)->accept();
                  });
    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    if (rights == nullptr || !ClickWhereShown(persons->Form()->m_btnExport) ||
        !QTest::qWaitFor([&] { return files.Ran() && QFileInfo::exists(path); }, KorvaneTest::WaitMs(30000))) {
        qWarning("Export wrote no file");
        return false;
    }
    RightDownProcessWidget* progress = rights->GetDownloadProgress(persons);
    if (progress == nullptr || !QTest::qWaitFor([progress] { return !progress->isVisible(); }, KorvaneTest::WaitMs(30000))) {
        qWarning("the export's progress window did not show and end");
        return false;
    }
    WaitStackingSettled();
    return true;
}

// The room's alarm box is up over the persons page when the operator exports the persons: the progress window
// shows and ends, and the alarm box still lies above the main window with its OK in front.
void TestStacking::ProgressWindowEndsUnderAnAlarm()
{
    XScreen& screen = XScreen::Instance();
    ACSUserManagerWidget* persons = OpenPersons();
    QVERIFY2(persons != nullptr, "the persons entry opens the persons page");
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    QVERIFY2(screen.WaitStackedAbove(alarm, m_window), qPrintable(screen.Describe()));
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("persons-%1.csv").arg(LaneTag()));
    QVERIFY2(ExportPersons(persons, path), "Export writes the file and its progress window ends");
    QVERIFY2(screen.StackedAbove(alarm, m_window),
             qPrintable(QStringLiteral("the alarm box lies above the main window once the progress ended; ") + screen.Describe()));
    QVERIFY2(AnswerAll(alarm, "btnOk"), qPrintable(QStringLiteral("the alarm box's OK takes the click; ") + screen.Describe()));
    QFile::remove(path);
}

// The access pop-up is up when the operator exports the persons ("Save as...", then its progress); the room's
// smoke alarm that comes after lies above the earlier pop-up, and its OK takes the click, then the pop-up's.
void TestStacking::AlarmAfterASaveAsOverAnEarlierPopup()
{
    XScreen& screen = XScreen::Instance();
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    ACSUserManagerWidget* persons = OpenPersons();
    QVERIFY2(persons != nullptr, "the persons entry opens the persons page");
    // The operator moves the pop-up off the page's Export, to the screen's lower right corner.
    const QRect exportAt(persons->Form()->m_btnExport->mapToGlobal(QPoint(0, 0)), persons->Form()->m_btnExport->size());
    if (access->frameGeometry().intersects(exportAt)) {
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        access->move(desk.right() - access->frameGeometry().width(), desk.bottom() - access->frameGeometry().height());
        WaitStackingSettled();
    }
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("persons-later-%1.csv").arg(LaneTag()));
    QVERIFY2(ExportPersons(persons, path), "Export writes the file and its progress window ends");
    QFile::remove(path);
    QVERIFY2(access->isVisible(), "the access pop-up stays up");
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    // Over the pop-up's middle, where an operator met it wholly beneath.
    alarm->move(screen.Geometry(XScreen::ClientOf(access)).center() - QPoint(alarm->width() / 2, alarm->height() / 2));
    QVERIFY2(screen.WaitStackedAbove(alarm, access), qPrintable(screen.Describe()));
    WaitStackingSettled();
    QVERIFY2(screen.StackedAbove(alarm, access), qPrintable(screen.Describe()));
    QVERIFY2(AnswerAll(alarm, "btnOk"), qPrintable(QStringLiteral("the alarm box's OK takes the click; ") + screen.Describe()));
    QVERIFY2(AnswerAll(access, "m_btnOk"), qPrintable(QStringLiteral("the access pop-up's OK takes the click; ") + screen.Describe()));
}

// The operator acknowledges the access pop-up, then opens a day's "Alarm time input" in Timezone setting; the
// room's smoke alarm that comes while it is open lies above it, where its OK takes the click; the editor's
// Cancel closes it after.
void TestStacking::AlarmOverTheDayEditorAfterAnAcknowledgedPopup()
{
    XScreen& screen = XScreen::Instance();
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    QVERIFY2(AnswerAll(access, "m_btnOk"), "the access pop-up's OK takes the click");
    auto* zones = OpenAuthorityPageOnScreen(QStringLiteral("Timezone setting"), &ACSMainWidget::GetTimeZonePage);
    QVERIFY2(zones != nullptr, "Timezone setting opens its page");
    if (zones->Model()->rowCount() == 0) {
        QVERIFY(ClickWhereShown(zones->AddButton()));
        QVERIFY(ClickWhereShown(zones->WeekEditor()->SaveButton()));
        QVERIFY(QTest::qWaitFor([zones] { return zones->Model()->rowCount() > 0; }, XScreen::kWaitMs));
    }
    bool alarmShown = false;
    bool alarmAbove = false;
    bool okLanded = false;
    bool cancelled = false;
    QString order;
    OnWindowShown input([](QWidget* window) { return qobject_cast<TimeZoneTimeInputDlg*>(window) != nullptr; },
                  [&](QWidget* window) {
                      auto* dialog = static_cast<TimeZoneTimeInputDlg*>(window);
                      VideoTalkAlarmDialog* alarm = screen.WaitStackedAbove(dialog, m_window) ? ShowRoomAlarm(kSmoke) : nullptr;
                      alarmShown = alarm != nullptr;
                      if (alarm != nullptr) {
                          // Over the editor's middle, where an operator met it wholly beneath.
                          alarm->move(dialog->geometry().center() - QPoint(alarm->width() / 2, alarm->height() / 2));
                          alarmAbove = screen.WaitStackedAbove(alarm, dialog);
                          WaitStackingSettled();
                          alarmAbove = alarmAbove && screen.StackedAbove(alarm, dialog);
                          order = screen.Describe();
                          okLanded = alarmAbove && AnswerAll(alarm, "btnOk");
                      }
                      cancelled = ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                  QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs);
                      if (dialog->isVisible())
                          dialog->reject();
                  });
    QVERIFY(ClickWhereShown(zones->WeekEditor()->RowButton(0)));
    QVERIFY2(QTest::qWaitFor([&] { return input.Ran(); }, KorvaneTest::WaitMs(20000)), "the day's pencil opens the time input");
    QVERIFY2(alarmShown, "the room's alarm shows the alarm box while the time input is open");
    QVERIFY2(alarmAbove, qPrintable(QStringLiteral("the alarm box lies above the time input; ") + order));
    QVERIFY2(okLanded, "the alarm box's OK takes the click");
    QVERIFY2(cancelled, "the time input's Cancel closes it");
}

// System Config > Import/Export > Restore with a backup: "Import need to restart software. Are you sure to
// go on?" is left open when the room's smoke alarm comes. The question lies above the alarm box and the alarm
// box above System Config, also once the operator clicks System Config; the question's Cancel, then the alarm
// box's OK, take the click.
void TestStacking::AlarmWhileTheRestoresQuestionIsOpen()
{
    XScreen& screen = XScreen::Instance();
    QTemporaryDir made;
    QVERIFY(made.isValid());
    const QString chosen = ForeignBackup::Write(made.path());
    QVERIFY(!chosen.isEmpty());
    bool asked = false;
    bool questionOverAlarm = false;
    bool alarmOverConfig = false;
    bool stayedAfterClick = false;
    bool cancelled = false;
    bool alarmAboveAfter = false;
    bool okLanded = false;
    bool configClosed = false;
    QString order;
    OnWindowShown question([](QWidget* window) { return qobject_cast<LXGUI::LXMessageBox*>(window) != nullptr; },
                     [&](QWidget* window) {
                         auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                         // A question is deleted once answered: the wait must not read it after.
                         const QPointer<QWidget> alive(box);
                         LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
                         QWidget* config = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
                         asked = config != nullptr &&
                                 box->Text() == QStringLiteral("Import need to restart software. Are you sure to go on?") &&
                                 screen.WaitStackedAbove(box, config);
                         VideoTalkAlarmDialog* alarm = asked ? ShowRoomAlarm(kSmoke) : nullptr;
                         if (alarm != nullptr) {
                             WaitStackingSettled();
                             questionOverAlarm = screen.StackedAbove(box, alarm);
                             alarmOverConfig = screen.StackedAbove(alarm, config);
                             order = screen.Describe();
                             // A corner of System Config that neither covers.
                             (void)screen.ClickAt(screen.ScreenPoint(config, QPoint(12, config->height() - 12)));
                             WaitStackingSettled();
                             stayedAfterClick = screen.StackedAbove(box, alarm) && screen.StackedAbove(alarm, config);
                             if (!stayedAfterClick)
                                 order += QStringLiteral("; after the click into System Config: ") + screen.Describe();
                         }
                         cancelled = ClickWhereShown(BoxButton(box, LXGUI::LXMessageBox::Cancel)) &&
                                     QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                         if (!alive.isNull() && alive->isVisible())
                             box->done(LXGUI::LXMessageBox::Cancel);
                         if (alarm != nullptr) {
                             alarmAboveAfter = screen.WaitStackedAbove(alarm, config);
                             okLanded = AnswerAll(alarm, "btnOk");
                         }
                         auto* dialog = qobject_cast<QSystemConfigDlg*>(config);
                         configClosed = dialog != nullptr && ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                        QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs);
                         if (dialog != nullptr && dialog->isVisible())
                             dialog->done(QDialog::Rejected);
                     });
    bool restoreClicked = false;
    OnWindowShown config([](QWidget* window) { return qobject_cast<QSystemConfigDlg*>(window) != nullptr; },
                   [&](QWidget* window) {
                       auto* dialog = static_cast<QSystemConfigDlg*>(window);
                       const int index = dialog->IndexOfButton(QStringLiteral("btnImportOutport"));
                       auto* page = index >= 0 ? qobject_cast<QSystemImportExportCfg*>(dialog->Pieces().at(index)->ContentWidget())
                                               : nullptr;
                       QScrollBar* column = dialog->ScrollArea()->verticalScrollBar();
                       if (page == nullptr || !screen.WaitShown(dialog) || !ClickWhereShown(dialog->NavigationButtons().at(index)) ||
                           !QTest::qWaitFor([&] {
                               return column->value() == column->maximum() || column->value() == dialog->PageScrollValue(index);
                           }, XScreen::kWaitMs)) {
                           dialog->done(QDialog::Rejected);
                           return;
                       }
                       // The file chooser picks the backup, as the operator does.
                       LXGUI::LXModalHook::SetDialogAnswerer([chosen](QDialog* files) {
                           auto* chooser = qobject_cast<QFileDialog*>(files);
                           if (chooser == nullptr)
                               return int(QDialog::Rejected);
                           // The question that follows shows for real (the hook runs a copy of this one).
                           LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
                           chooser->selectFile(chosen);
                           return int(QDialog::Accepted);
                       });
                       restoreClicked = ClickWhereShown(page->btnImport);
                       if (!restoreClicked) {
                           LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
                           dialog->done(QDialog::Rejected);
                       }
                   });
    QVERIFY(ClickWhereShown(m_window->GetToolBar()->ConfigButton()));
    QVERIFY2(QTest::qWaitFor([&] { return config.Ran() && (!restoreClicked || question.Ran()); }, KorvaneTest::WaitMs(60000)),
             "System Config's Restore asks its question");
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(restoreClicked, "Import/Export's Restore takes the click");
    QVERIFY2(asked, qPrintable(QStringLiteral("the restore's question lies above System Config; ") + screen.Describe()));
    QVERIFY2(questionOverAlarm, qPrintable(QStringLiteral("the question lies above the alarm box; ") + order));
    QVERIFY2(alarmOverConfig, qPrintable(QStringLiteral("the alarm box lies above System Config; ") + order));
    QVERIFY2(stayedAfterClick, qPrintable(order));
    QVERIFY2(cancelled, "the question's Cancel takes the click");
    QVERIFY2(alarmAboveAfter, qPrintable(QStringLiteral("the alarm box stays above System Config; ") + screen.Describe()));
    QVERIFY2(okLanded, "the alarm box's OK takes the click");
    QVERIFY2(configClosed, "System Config's Cancel closes it");
}

// The access pop-up is up when the operator opens System Config from the title bar: System Config lies above
// it and takes the operator's clicks. The door's next event brings the pop-up above System Config, where its
// OK takes the click; System Config's Cancel closes it after.
void TestStacking::DialogOpenedAfterTheEvent()
{
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    SystemConfigOverPopup(access, [] {
        return Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false) &&
               Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard);
    }, "m_btnOk");
}

// The gate rings; the operator, busy elsewhere, opens System Config: it lies above the call window and takes
// the click. Closed, the call is taken and ended.
void TestStacking::DialogOpenedWhileTheGateRings()
{
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    QVERIFY2(XScreen::Instance().WaitStackedAbove(call, m_window), qPrintable(XScreen::Instance().Describe()));
    WaitStackingSettled();
    SystemConfigOverPopup(call, nullptr, nullptr);
    if (QTest::currentTestFailed()) {
        static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
        return;
    }
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

void TestStacking::SystemConfigOverPopup(QWidget* popup, const std::function<bool()>& nextEvent, const char* okName)
{
    XScreen& screen = XScreen::Instance();
    QTalToolBar* bar = m_window->GetToolBar();
    bool above = false;
    bool stayed = false;
    bool tookClick = false;
    bool popupAbove = false;
    bool okLanded = false;
    bool cancelled = false;
    QString order;
    OnWindowShown config([](QWidget* window) { return qobject_cast<QSystemConfigDlg*>(window) != nullptr; },
                   [&](QWidget* window) {
                       auto* dialog = static_cast<QSystemConfigDlg*>(window);
                       above = screen.WaitStackedAbove(dialog, popup);
                       WaitStackingSettled();
                       stayed = screen.StackedAbove(dialog, popup);
                       order = screen.Describe();
                       // The navigation's mail entry scrolls the settings to the mail page.
                       const int index = dialog->IndexOfButton(QStringLiteral("btnEvent"));
                       QScrollBar* scroll = dialog->ScrollArea()->verticalScrollBar();
                       tookClick = index >= 0 && ClickWhereShown(dialog->NavigationButtons().at(index)) &&
                                   QTest::qWaitFor([&] { return scroll->value() == dialog->PageScrollValue(index); }, XScreen::kWaitMs);
                       if (nextEvent) {
                           popupAbove = nextEvent() && screen.WaitStackedAbove(popup, dialog, 10000);
                           if (!popupAbove)
                               order += QStringLiteral("; after the event: ") + screen.Describe();
                           okLanded = popupAbove && AnswerAll(popup, okName);
                       }
                       cancelled = ClickWhereShown(dialog->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                   QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, XScreen::kWaitMs);
                       if (dialog->isVisible())
                           dialog->done(QDialog::Rejected);
                   });
    QVERIFY(ClickWhereShown(bar->ConfigButton()));
    QVERIFY2(QTest::qWaitFor([&] { return config.Ran(); }, KorvaneTest::WaitMs(30000)), "the title bar's button opens System Config");
    QVERIFY2(above, qPrintable(QStringLiteral("System Config lies above the pop-up; ") + order));
    QVERIFY2(stayed, qPrintable(QStringLiteral("System Config stays above the pop-up; ") + order));
    QVERIFY2(tookClick, "System Config takes the click");
    if (nextEvent) {
        QVERIFY2(popupAbove, qPrintable(QStringLiteral("the next event brings the pop-up above System Config; ") + order));
        QVERIFY2(okLanded, "the pop-up's OK takes the click");
    }
    QVERIFY2(cancelled, "System Config's Cancel closes it");
}

QPoint TestStacking::UncoveredPoint(const QWidget* window)
{
    XScreen& screen = XScreen::Instance();
    const unsigned long id = XScreen::ClientOf(window);
    const QRect area = screen.Geometry(id);
    constexpr int kStep = 16;
    // Where a click does nothing but bring the window forward: on no button, list, field or tab.
    for (int y = area.top() + kStep / 2; y < area.bottom(); y += kStep) {
        for (int x = area.left() + kStep / 2; x < area.right(); x += kStep) {
            const QPoint at(x, y);
            if (screen.ClientAt(at) != id)
                continue;
            const QWidget* under = window->childAt(at - area.topLeft());
            bool inert = true;
            for (const QWidget* widget = under; widget != nullptr && widget != window && inert; widget = widget->parentWidget())
                inert = widget->focusPolicy() == Qt::NoFocus && qobject_cast<const QAbstractButton*>(widget) == nullptr &&
                        qobject_cast<const QAbstractItemView*>(widget) == nullptr;
            if (inert)
                return at;
        }
    }
    return QPoint(-1, -1);
}

QRealMonitorDlg* TestStacking::OpenLiveView()
{
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::ClickHomeTile(REALPLAY_MODULE));
    if (live == nullptr)
        live = qobject_cast<QRealMonitorDlg*>(E2EClient::CurrentPage());
    if (live == nullptr || live->GetRightBar() == nullptr ||
        !QTest::qWaitFor([live] { return live->GetRightBar()->GetGroupTree()->isVisible(); }, XScreen::kWaitMs))
        return nullptr;
    return live;
}

QMasterSlaveTrackDlgGlobalCamera* TestStacking::OpenTracking(QRealMonitorDlg* live)
{
    XScreen& screen = XScreen::Instance();
    QRealRightBar* bar = live->GetRightBar();
    QTreeView* tree = bar->GetGroupTree();
    const QString channel = QLatin1String(kGlobalChannel);
    if (!WaitForShownNode(tree->model(), channel, XScreen::kWaitMs).isValid()) {
        qWarning("the tree lists no %s", kGlobalChannel);
        return nullptr;
    }
    // Opened down to the node, as the operator opens the tree to reach it.
    QModelIndex node;
    if (!QTest::qWaitFor([&] {
            node = ShownNode(tree->model(), channel);
            for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
                tree->expand(parent);
            tree->scrollTo(node);
            return node.isValid() && tree->indexAt(tree->visualRect(node).center()) == node &&
                   screen.InFront(tree->viewport());
        }, XScreen::kWaitMs)) {
        qWarning("the tree does not show %s in front", kGlobalChannel);
        return nullptr;
    }
    MenuEntryClick smartTrack(QStringLiteral("Smart Track"));
    if (!RightClickAt(screen.ScreenPoint(tree->viewport(), tree->visualRect(node).center())))
        return nullptr;
    QMasterSlaveTrackDlgGlobalCamera* tracking = nullptr;
    if (!QTest::qWaitFor([&] {
            tracking = bar->findChild<QMasterSlaveTrackDlgGlobalCamera*>();
            return smartTrack.Taken() && tracking != nullptr && tracking->isVisible() && screen.Shown(tracking);
        }, XScreen::kWaitMs)) {
        qWarning("Smart Track taken: %d; the tracking dialog shown: %d", smartTrack.Taken(), tracking != nullptr);
        return nullptr;
    }
    return tracking;
}

bool TestStacking::CloseTracking(QMasterSlaveTrackDlgGlobalCamera* tracking)
{
    if (tracking == nullptr)
        return true;
    QPointer<QMasterSlaveTrackDlgGlobalCamera> open(tracking);
    QMetaObject::invokeMethod(tracking, "OnClose");
    return QTest::qWaitFor([open] { return open == nullptr || !open->isVisible(); }, XScreen::kWaitMs);
}

AlarmLinkVideo* TestStacking::ShowAnalysisAlarm(const QPoint& at)
{
    AlarmLinkVideo* popup = AlarmEventManager::GetInstance()->GetLinkVideo();
    Sim::SiteAlarm alarm;
    alarm.type = kCrossLine;
    alarm.channel = 0;
    if (popup == nullptr || !Sim::Site::Instance()->RaiseAlarm(kAnalyserSerial, alarm) ||
        !QTest::qWaitFor([popup] { return popup->isVisible() && XScreen::Instance().Shown(popup); }, XScreen::kWaitMs))
        return nullptr;
    // It opens as large as the screen: the operator makes it as small as it goes and drags it aside.
    popup->resize(480, 320);
    popup->move(at);
    if (!QTest::qWaitFor([popup] { return XScreen::Instance().Geometry(XScreen::ClientOf(popup)) == popup->geometry(); },
                         XScreen::kWaitMs))
        qWarning("the analysis pop-up does not go where the operator drags it");
    WaitStackingSettled();
    return popup;
}

// The local NVR's program ends without closing down (killed): its notice "The local NVR stopped: ...", a
// message box of no window, has come when a card opens the armed door and the access pop-up, a window of no
// other either, shows over the notice's middle. The notice lies above the pop-up, which is not made its
// transient, its OK is in front and takes the click; then the pop-up's OK.
void TestStacking::AccessEventWhileTheNvrStoppedNoticeIsOpen()
{
    XScreen& screen = XScreen::Instance();
    KorvaneTestEnv& env = m_client->Env();
    QVERIFY2(ArmAccessDoor(), "the main door is armed for card openings");
    QList<qint64> programs;
    QVERIFY2(QTest::qWaitFor([&] {
        programs = LocalVaultorRun::ProgramsNamed(env, env.ConfigDir(), QStringLiteral("LocalVaultor"));
        return !programs.isEmpty();
    }, XScreen::kWaitMs), "the client started its local NVR");
    bool told = false;
    bool above = false;
    bool notItsOwn = false;
    bool okInFront = false;
    bool okLanded = false;
    QString order;
    QString picture;
    EventLinkVideo* access = nullptr;
    OnWindowShown notice([](QWidget* window) {
                             auto* box = qobject_cast<LXGUI::LXMessageBox*>(window);
                             return box != nullptr && box->parentWidget() == nullptr;
                         },
                         [&](QWidget* window) {
                             auto* box = static_cast<LXGUI::LXMessageBox*>(window);
                             // A question is deleted once answered: the wait must not read it after.
                             const QPointer<QWidget> alive(box);
                             told = box->Text().startsWith(QLatin1String("The local NVR stopped")) && screen.WaitShown(box);
                             access = told ? ShowAccessEvent() : nullptr;
                             if (access != nullptr) {
                                 access->move(screen.Geometry(XScreen::ClientOf(box)).center() -
                                              QPoint(access->width() / 2, access->height() / 2));
                                 WaitStackingSettled();
                                 above = screen.StackedAbove(box, access);
                                 notItsOwn = screen.TransientFor(access) != XScreen::ClientOf(box);
                                 QAbstractButton* ok = BoxButton(box, LXGUI::LXMessageBox::Ok);
                                 okInFront = ok != nullptr && screen.InFront(ok);
                                 order = screen.Describe();
                                 picture = screen.SaveScreenshot(QStringLiteral("e2e_stacking_nvr_notice_over_access_event_%1").arg(LaneTag()));
                                 okLanded = okInFront && ClickWhereShown(ok) &&
                                            QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                             }
                             if (!alive.isNull() && alive->isVisible())
                                 box->done(LXGUI::LXMessageBox::Ok);
                         });
    // The program dies, as a crash or the out-of-memory killer ends it.
    for (qint64 pid : qAsConst(programs))
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
    QVERIFY2(QTest::qWaitFor([&] { return notice.Ran(); }, XScreen::kWaitMs), "the local NVR's end shows a notice");
    QVERIFY2(told, "the notice tells that the local NVR stopped");
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up while the notice is open");
    QVERIFY(!picture.isEmpty());
    QVERIFY2(above, qPrintable(QStringLiteral("the notice lies above the access pop-up; ") + order));
    QVERIFY2(notItsOwn, qPrintable(QStringLiteral("the access pop-up is no transient of the notice; ") + order));
    QVERIFY2(okInFront, qPrintable(QStringLiteral("the notice's OK is in front; ") + order));
    QVERIFY2(okLanded, "the notice's OK takes the click");
    QVERIFY2(AnswerAll(access, "m_btnOk"), qPrintable(QStringLiteral("the access pop-up's OK takes the click; ") + screen.Describe()));
}

// The room's alarm box comes over the live view; at once the operator opens the global camera's tracking
// dialog, which blocks nothing, and clicks back into the main window beneath: the dialog opened after the
// event starts above the alarm box and stays above it. Without a window manager another program's window
// over the alarm box stays above it too.
void TestStacking::ClickBackUnderADialogOpenedAfterTheEvent()
{
    XScreen& screen = XScreen::Instance();
    QRealMonitorDlg* live = OpenLiveView();
    QVERIFY2(live != nullptr, "the live view's tile opens the live view");
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    QElapsedTimer sinceEvent;
    sinceEvent.start();
    QPointer<QMasterSlaveTrackDlgGlobalCamera> tracking = OpenTracking(live);
    QVERIFY2(tracking != nullptr, "Smart Track opens the tracking dialog");
    struct Closing
    {
        QPointer<QMasterSlaveTrackDlgGlobalCamera>& tracking;
        ~Closing() { (void)CloseTracking(tracking); }
    } closing{tracking};
    // In the dialog's middle, wholly beneath it.
    const QRect dialogArea = screen.Geometry(XScreen::ClientOf(tracking));
    alarm->move(dialogArea.center() - QPoint(alarm->width() / 2, alarm->height() / 2));
    QVERIFY2(screen.WaitStackedAbove(tracking, alarm),
             qPrintable(QStringLiteral("the dialog opened after the event starts above the alarm box; ") + screen.Describe()));
    std::unique_ptr<ForeignWindow> other;
    if (XTestServer::LaneFromEnvironment() == XTestServer::Lane::NoWindowManager) {
        other.reset(new ForeignWindow(screen.Geometry(XScreen::ClientOf(alarm)).adjusted(-20, -20, 20, 20)));
        QVERIFY2(other->WaitMapped(), "the other program's window maps");
    }
    const QPoint beneath = UncoveredPoint(m_window);
    QVERIFY2(beneath.x() >= 0, qPrintable(screen.Describe()));
    QVERIFY(screen.ClickAt(beneath));
    const qint64 clickedAfterMs = sinceEvent.elapsed();
    WaitStackingSettled();
    const QString order = screen.Describe();
    QVERIFY(!screen.SaveScreenshot(QStringLiteral("e2e_stacking_click_back_under_later_dialog_%1").arg(LaneTag())).isEmpty());
    QVERIFY2(screen.StackedAbove(tracking, alarm),
             qPrintable(QStringLiteral("the dialog stays above the alarm box once the main window is clicked %1 ms after "
                                       "the event; ").arg(clickedAfterMs) + order));
    if (other != nullptr)
        QVERIFY2(screen.StackedAbove(other->Id(), XScreen::ClientOf(alarm)),
                 qPrintable(QStringLiteral("the other program's window stays above the alarm box; ") + order));
    other.reset();
    QVERIFY2(CloseTracking(tracking), "the tracking dialog closes");
    QVERIFY2(AnswerAll(alarm, "btnOk"), qPrintable(QStringLiteral("the alarm box's OK takes the click; ") + screen.Describe()));
}

// The gate rings and the operator accepts: the call window, in talk, lies where its ring left it. The
// operator opens the global camera's tracking dialog over it; the analysis server's cross-line alarm comes:
// its pop-up lies above the tracking dialog, and the call window, whose last event was its ring, stays
// beneath the dialog, which is in front where the call window's Hang up lies. Closed, the dialog leaves the
// call window to the operator's Hang up.
void TestStacking::CallInTalkUnderTheTrackingDialogAtAnAnalysisAlarm()
{
    XScreen& screen = XScreen::Instance();
    QRealMonitorDlg* live = OpenLiveView();
    QVERIFY2(live != nullptr, "the live view's tile opens the live view");
    const int ringSecs = Sim::Site::Instance()->IntercomRingTime();
    const int talkSecs = Sim::Site::Instance()->IntercomTalkTime();
    // The talk lasts beyond the row.
    Sim::Site::Instance()->SetIntercomTimes(ringSecs, 3600);
    QPointer<QDialog> call = Ring();
    QPointer<QMasterSlaveTrackDlgGlobalCamera> tracking;
    struct Ending
    {
        QPointer<QDialog>& call;
        QPointer<QMasterSlaveTrackDlgGlobalCamera>& tracking;
        int ringSecs;
        int talkSecs;
        ~Ending()
        {
            (void)CloseTracking(tracking);
            if (AlarmLinkVideo* analysis = AlarmEventManager::GetInstance()->GetLinkVideo())
                analysis->hide();
            if (call != nullptr && call->isVisible())
                static_cast<VideoTalkCommunicateDialog*>(call.data())->OnClose();
            Sim::Site::Instance()->SetIntercomTimes(ringSecs, talkSecs);
        }
    } ending{call, tracking, ringSecs, talkSecs};
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    auto* hangUp = call->findChild<QAbstractButton*>(QStringLiteral("btnHangUp"));
    QVERIFY2(QTest::qWaitFor([hangUp] { return hangUp->isVisible() && hangUp->isEnabled(); }, XScreen::kWaitMs),
             "Accept puts the call in talk");
    WaitStackingSettled();
    tracking = OpenTracking(live);
    QVERIFY2(tracking != nullptr, "Smart Track opens the tracking dialog");
    QVERIFY2(screen.WaitStackedAbove(tracking, call),
             qPrintable(QStringLiteral("the tracking dialog opens above the call window; ") + screen.Describe()));
    // The call window within the dialog's left half, as it may lie when the dialog opens over it; the
    // operator drags the analysis pop-up to the right edge, most of it beyond the screen.
    const QRect dialogArea = screen.Geometry(XScreen::ClientOf(tracking));
    call->move(dialogArea.topLeft() + QPoint(40, 60));
    QVERIFY(QTest::qWaitFor([&] { return dialogArea.contains(screen.Geometry(XScreen::ClientOf(call))); }, XScreen::kWaitMs));
    AlarmLinkVideo* analysis = ShowAnalysisAlarm(QPoint(dialogArea.right() - 200, dialogArea.top() + 60));
    QVERIFY2(analysis != nullptr, "the analysis server's alarm shows the analysis pop-up");
    const QString order = screen.Describe();
    QVERIFY(!screen.SaveScreenshot(QStringLiteral("e2e_stacking_call_in_talk_under_tracking_%1").arg(LaneTag())).isEmpty());
    QVERIFY2(screen.StackedAbove(analysis, tracking),
             qPrintable(QStringLiteral("the analysis pop-up lies above the tracking dialog; ") + order));
    QVERIFY2(screen.StackedAbove(tracking, call),
             qPrintable(QStringLiteral("the call window stays beneath the tracking dialog; ") + order));
    QVERIFY2(screen.TransientFor(call) != XScreen::ClientOf(tracking),
             qPrintable(QStringLiteral("the call window is no transient of the tracking dialog; ") + order));
    QCOMPARE(screen.ClientAt(screen.ScreenCenter(hangUp)), XScreen::ClientOf(tracking));
    QVERIFY2(CloseTracking(tracking), "the tracking dialog closes");
    // Dragged back onto the screen to be answered.
    analysis->move(dialogArea.topLeft() + QPoint(20, 40));
    QVERIFY(QTest::qWaitFor([&] { return screen.Geometry(XScreen::ClientOf(analysis)) == analysis->geometry(); }, XScreen::kWaitMs));
    QVERIFY2(AnswerAll(analysis, "btnClose"), qPrintable(QStringLiteral("the analysis pop-up's Close takes the click; ") + screen.Describe()));
    QVERIFY2(HangUp(call), qPrintable(QStringLiteral("Hang up ends the call; ") + screen.Describe()));
}


bool TestStacking::KeepAside(QWidget* popup)
{
    const QRect area = popup->screen()->geometry();
    popup->move(area.bottomRight() - QPoint(popup->width() / 2, popup->height() / 2));
    return QTest::qWaitFor([popup] {
        return XScreen::Instance().Geometry(XScreen::ClientOf(popup)).topLeft() == popup->geometry().topLeft();
    }, XScreen::kWaitMs);
}

bool TestStacking::NextAccessEvent(EventLinkVideo* popup)
{
    QSignalSpy shown(popup, &EventLinkVideo::SignalEventOccur);
    return Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false) &&
           Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCard) &&
           QTest::qWaitFor([&] { return !shown.isEmpty() && popup->isVisible(); }, XScreen::kWaitMs) && WaitStackingSettled();
}

// The operator minimises the alarm box, newer than the access pop-up, through the window system, and the client
// brings it back (as it brings a player back for the next record): it lies where it lay, above the access
// pop-up. The gate rings; the call window, minimised while it rings and brought back after another access
// event, lies above both: it still rings.
void TestStacking::PopupsMinimisedAndRestored()
{
    XScreen& screen = XScreen::Instance();
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    VideoTalkAlarmDialog* alarm = ShowRoomAlarm(kSmoke);
    QVERIFY2(alarm != nullptr, "the room's alarm shows the alarm box");
    QVERIFY2(screen.WaitStackedAbove(alarm, access), qPrintable(screen.Describe()));
    QVERIFY2(MinimiseThroughWindowSystem(alarm), "the window system minimises the alarm box");
    alarm->showNormal();
    QVERIFY2(screen.WaitShown(alarm), "the alarm box comes back");
    QVERIFY(WaitStackingSettled());
    QVERIFY2(screen.StackedAbove(alarm, access),
             qPrintable(QStringLiteral("the alarm box brought back lies above the access pop-up, as it lay; ") + screen.Describe()));

    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    auto endCall = qScopeGuard([call] {
        if (call->isVisible())
            static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
    });
    QVERIFY2(screen.WaitStackedAbove(call, alarm), qPrintable(screen.Describe()));
    QVERIFY2(MinimiseThroughWindowSystem(call), "the window system minimises the ringing call window");
    QVERIFY2(NextAccessEvent(access), "another card at the door shows in the access pop-up");
    call->showNormal();
    QVERIFY2(screen.WaitShown(call), "the call window comes back");
    QVERIFY(WaitStackingSettled());
    QVERIFY2(screen.StackedAbove(call, access) && screen.StackedAbove(call, alarm),
             qPrintable(QStringLiteral("the call window brought back while it rings lies above every pop-up; ") + screen.Describe()));
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    QVERIFY2(HangUp(call), "Hang up ends the call");
}

// The access pop-up is up when the operator, on the device list, asks to delete a device: the question lies
// above the pop-up, and stays above it when the pop-up shows the next card, which is never made its
// transient; its Cancel takes the click and nothing is deleted.
void TestStacking::ConfirmationOverAnAccessPopup()
{
    XScreen& screen = XScreen::Instance();
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the armed door shows the access pop-up");
    QVERIFY2(KeepAside(access), "the access pop-up goes where the operator drags it");
    auto* page = qobject_cast<DevAddWidget*>(E2EClient::ClickHomeTile(DEV_MANAGE_MODULE));
    QVERIFY2(page != nullptr, "the device list's tile opens the device list");
    QTRY_VERIFY(page->SourceRowOf(m_camera) >= 0);
    const int row = page->ProxyModel()->mapFromSource(page->SourceModel()->index(page->SourceRowOf(m_camera), 0)).row();
    ClickItemCheck(page->TableView()->MainView(), page->ProxyModel()->index(row, 0));
    QCOMPARE(page->ProxyModel()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY2(screen.WaitInFront(page->DeleteButton()), qPrintable(screen.Describe()));

    bool held = false;
    OnWindowShown asked([](QWidget* window) { return qobject_cast<DevDeleteTip*>(window) != nullptr; },
                        [&](QWidget* window) {
                            auto* tip = static_cast<DevDeleteTip*>(window);
                            auto cancel = qScopeGuard([tip] {
                                if (tip->isVisible())
                                    tip->reject();
                            });
                            if (!screen.WaitShown(tip) || !WaitStackingSettled() || !screen.StackedAbove(tip, access)) {
                                qWarning("the question does not lie above the access pop-up: %s", qPrintable(screen.Describe()));
                                return;
                            }
                            if (!NextAccessEvent(access)) {
                                qWarning("the next card did not show in the access pop-up");
                                return;
                            }
                            if (!screen.StackedAbove(tip, access) || screen.TransientFor(access) == XScreen::ClientOf(tip)) {
                                qWarning("after the pop-up's event the question lies beneath it or is its transient's: %s",
                                         qPrintable(screen.Describe()));
                                return;
                            }
                            screen.SaveScreenshot(QStringLiteral("e2e_stacking_confirmation_%1").arg(LaneTag()));
                            held = ClickWhereShown(tip->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                   QTest::qWaitFor([tip] { return !tip->isVisible(); }, XScreen::kWaitMs);
                        });
    QVERIFY(ClickWhereShown(page->DeleteButton()));
    QVERIFY2(QTest::qWaitFor([&] { return asked.Ran(); }, XScreen::kWaitMs), "Delete asks");
    QVERIFY2(held, "the question stays above the access pop-up through its event and takes the Cancel");
    QVERIFY2(page->SourceRowOf(m_camera) >= 0, "Cancel deletes nothing");
}

// The operator types in the records page's card field when the gate rings; accepts the call, and while
// talking the access pop-up shows a card at the door; hangs up: the keyboard is back in the card field, and
// the letters typed next land there, not in the access pop-up.
void TestStacking::KeyboardBackAfterACallEnds()
{
    XScreen& screen = XScreen::Instance();
    // Before the typing: arming takes the operator's clicks.
    QVERIFY2(ArmAccessDoor(), "the main door is armed for card openings with the entrance camera");
    ACSLogManagerWidget* records = OpenRecords();
    QVERIFY2(records != nullptr, "Report Form opens the records page");
    auto* card = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    QVERIFY(card != nullptr);
    card->clear();
    QVERIFY(ClickWhereShown(card));
    QVERIFY2(QTest::qWaitFor([&] { return card->hasFocus() && card->window()->isActiveWindow(); }, XScreen::kWaitMs),
             "a click puts the keyboard in the card field");
    QDialog* call = Ring();
    QVERIFY2(call != nullptr, "the gate's ring shows the call window");
    auto endCall = qScopeGuard([call] {
        if (call->isVisible())
            static_cast<VideoTalkCommunicateDialog*>(call)->OnClose();
    });
    QVERIFY2(screen.WaitInFront(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))), qPrintable(screen.Describe()));
    QVERIFY(ClickWhereShown(call->findChild<QAbstractButton*>(QStringLiteral("btnAccept"))));
    auto* hangUp = call->findChild<QAbstractButton*>(QStringLiteral("btnHangUp"));
    QVERIFY2(QTest::qWaitFor([&] { return hangUp->isVisible() && call->isActiveWindow(); }, XScreen::kWaitMs),
             "the accepted call is in talk, with the keyboard");
    EventLinkVideo* access = ShowAccessEvent();
    QVERIFY2(access != nullptr, "a card at the door shows the access pop-up during the talk");
    QVERIFY2(KeepAside(access), "the access pop-up goes where the operator drags it");
    QVERIFY2(HangUp(call), "Hang up ends the call");
    QVERIFY2(QTest::qWaitFor([&] {
                 return card->window()->isActiveWindow() && screen.FocusedClient() == XScreen::ClientOf(card->window());
             }, XScreen::kWaitMs),
             qPrintable(QStringLiteral("the keyboard goes back to the main window, where the operator typed; it is in 0x%1; ")
                            .arg(screen.FocusedClient(), 0, 16) + screen.Describe()));
    QVERIFY(WaitStackingSettled());
    QVERIFY(TypeThroughServer(QStringLiteral("abc"), kLetterPauseMs));
    QTRY_COMPARE_WITH_TIMEOUT(card->text(), QStringLiteral("abc"), XScreen::kWaitMs);
    QVERIFY2(card->window()->isActiveWindow(), "the keyboard stays in the main window");
}

KORVANE_X_TEST_MAIN(TestStacking)
#include "tst_stacking.moc"
