// The access event pop-up driven by the simulated site through the alarm hub: armed events with their
// linked video, newest first; remote-verification requests opened or ignored; combination openings; the
// event time each record shows.

#include <ctime>
#include <functional>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSLogManager/eventlinkvideoform.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "support/whenshown.h"
#include "support/windowclick.h"

namespace {
const char kDoors[] = "Office Doors";
const char kCamera[] = "Entrance Bullet";
// The answer that lets the door open in the remote opening test; the 8192 used there first
// declines.
constexpr int kOpenAnswer = 1024;
constexpr int kExternalAlarm = 2;
constexpr int kCardOpen = 109;

// A zone with summer time, whatever the machine's own, fixed before anything reads the zone.
const bool kZoneFixed = [] {
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();

// Milliseconds since the epoch for a full hour in UTC, independent of the zone set above: 15 July
// 2026 at 10 gives 1784109600000.
qint64 UtcMs(int year, int month, int day, int hour)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch();
}

// A missing label yields text such as "<no lblDoorText>", so a comparison fails with the label's
// name in its message, and a check for an empty text fails as well.
QString Text(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Null when no child button has that object name, so the names passed here must match those the
// form sets.
QPushButton* Button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QLatin1String(name));
}

// Where the program's showing puts the pop-up.
QPoint Centred(const QWidget* popup)
{
    // With a free area of 1920 x 1040 at the origin and a pop-up of 800 x 600, the centres are
    // (959, 519) and (399, 299), which puts the pop-up at (560, 220).
    return QGuiApplication::primaryScreen()->availableGeometry().center() - popup->rect().center();
}

// The time left to each linked window the pop-up plays, by window; a window it has closed has none.
QList<int> Playing(EventLinkVideo* popup)
{
    // The map is walked in key order, so the result is sorted and can be compared with a fixed
    // list. Remaining times {0: 1500, 1: 0} give {0}.
    QList<int> playing;
    const QMap<int, int> remain = popup->WndRemainMs();
    for (auto it = remain.cbegin(); it != remain.cend(); ++it) {
        if (it.value() > 0)
            playing << it.key();
    }
    return playing;
}

} // namespace

class TestEventLinkVideo : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, and again for every row of
    // a test with data, so no test sees the site or queue of another.
    void init();
    void cleanup();

    void eventTypeTexts_data();
    void eventTypeTexts();
    void formStartsWithItsActionsHidden();
    void armedSwipesShowNewestFirstWithTheirVideo();
    void swipesWithoutTheOperatorsRightDoNotPopUp();
    void aControllerWithStoppedMonitoringPopsNothingUp();
    void aSwipeShowsAtOnceOverAnOpenDialog();
    void aSwipeWaitsForTheScreenLock();
    void minimisedAndRestoredItKeepsItsPlaceAndVideos();
    void remoteOpenOpensTheSitesDoor();
    void unansweredRequestIsIgnoredAfterItsCountdown();
    void combinationShowsOneButtonPerPerson();
    void shortRecordLeavesThePersonEmpty();
    void eventTimeReadsInLocalTime_data();
    void eventTimeReadsInLocalTime();

private:
    // Arms the event type on the door (from 0) of the controller around the clock, linking the camera's
    // first windows for the given seconds each.
    void Arm(int type, int door, int windows, int seconds);
    // The same for the event type of that source.
    void ArmSource(const QString& source, int type, int windows, int seconds);
    // Runs body while the pop-up is up (modally or not); true once it ran and the pop-up went down.
    void WhileShown(std::function<void(EventLinkVideo*)> body);
    // The body has returned and the pop-up is down. Both parts are needed: the pop-up is also
    // hidden before its first showing, and it can still be up just after the body returns.
    bool RanAndClosed() const { return m_bodyRan && m_popup && !m_popup->isVisible(); }

    std::unique_ptr<AlarmSite> m_site;
    // Obtained from the site's hub and not deleted here. It is cleared before the site is reset.
    EventLinkVideo* m_popup = nullptr;
    // Serves a single showing. A test that expects a second showing has to set a new body.
    std::function<void(EventLinkVideo*)> m_body;
    bool m_bodyRan = false;
    std::unique_ptr<WhenShown> m_shown;
};

void TestEventLinkVideo::init()
{
    // Built anew for each test with a door controller and a camera. The site must be ready before
    // persons are added or the hub is started.
    m_site.reset(new AlarmSite({kDoors, kCamera}));
    QVERIFY(m_site->Ready());
    // The tests rely on these pairs: card 10000001 shows as Person 1001 with job number 1001, card
    // 10000002 as Person 1002.
    m_site->AddPerson(1, "1001", "10000001", 0);
    m_site->AddPerson(2, "1002", "10000002", 0);
    // The cast gives null if the module does not offer this interface, and the check below then
    // ends init, which makes Qt Test skip the test function.
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(AlarmSite::Logic());
    TalClientApp().m_pAccessControl = access;
    m_site->StartHub();
    m_popup = m_site->Hub()->GetEventLinkVideo();
    QVERIFY(m_popup);
    m_bodyRan = false;
    // The pop-up shows by itself; the body is the operator in front of it, who closes it.
    m_shown.reset(new WhenShown(m_popup, [this](QWidget*) {
        if (m_body) {
            // The body is taken out and the member cleared before the call, so a body cannot be
            // started twice. The explicit null matters because a moved-from std::function is left
            // in an unspecified state.
            auto body = std::move(m_body);
            m_body = nullptr;
            body(m_popup);
            m_bodyRan = true;
        }
        // A failed check inside a body returns from that lambda alone and may leave the pop-up up.
        // Hiding it here lets the test's wait on RanAndClosed end.
        if (m_popup != nullptr && m_popup->isVisible())
            m_popup->hide();
    }));
}

void TestEventLinkVideo::cleanup()
{
    // QSystem is shared by all tests. A test that fails between locking and unlocking would
    // otherwise leave the screen locked for the next one.
    QSystem::GetInstance()->SetScreenLocked(false);
    // The watcher was made on the pop-up, so it goes before the site and its hub do.
    m_shown.reset();
    // The answerer set by the remote opening test refers to that test's local variables, which are
    // gone by now.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_body = nullptr;
    m_popup = nullptr;
    TalClientApp().m_pAccessControl = nullptr;
    m_site.reset();
}

void TestEventLinkVideo::Arm(int type, int door, int windows, int seconds)
{
    // Turns the door's index into the source text under which the scheme is stored, so callers
    // need not know the device's number.
    ArmSource(m_site->Source(kDoors, MeridLogic::ChannelDoor, door), type, windows, seconds);
}

void TestEventLinkVideo::ArmSource(const QString& source, int type, int windows, int seconds)
{
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    // One row with a column for each linked window, so the count equals the columns: two windows
    // give 1 x 2.
    scheme.stLinkVideoInfo.stSplitInfo.row = 1;
    scheme.stLinkVideoInfo.stSplitInfo.col = windows;
    scheme.stLinkVideoInfo.stSplitInfo.count = windows;
    for (int wnd = 0; wnd < windows; ++wnd) {
        LinkVideoChannel_t link;
        // Every window links the same camera. With device number 7 the text becomes "7$1$0$0".
        link.strLinkDevID = QStringLiteral("%1$1$0$0").arg(m_site->Device(kCamera));
        link.StreamType = 1;
        link.Time = seconds;
        scheme.stLinkVideoInfo.mapLinkVideo.insert(wnd, link);
    }
    const AlarmEventKey_t key(source, type);
    // A failed check here leaves this helper alone: the calling test runs on, though Qt Test still
    // reports it as failed.
    QCOMPARE(AlarmSchemeManager::GetInstance()->SetAlarmScheme(key, scheme), 0);
    QVERIFY(AlarmSchemeManager::GetInstance()->IsAlarmArmed(key));
}

void TestEventLinkVideo::WhileShown(std::function<void(EventLinkVideo*)> body)
{
    // Must be set before the event is raised, because the pop-up shows by itself. The bodies
    // capture locals by reference, so a test has to wait for RanAndClosed before it returns.
    m_body = std::move(body);
}

void TestEventLinkVideo::eventTypeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("external alarm") << 2 << QStringLiteral("External Alarm");
    // The other code is 121, which the test with stopped monitoring uses and which also reads "No
    // Grant".
    QTest::newRow("both no-grant codes") << 123 << QStringLiteral("No Grant");
    QTest::newRow("remote verification") << 143 << QStringLiteral("Ignore Remote Verification");
    QTest::newRow("kept spelling") << 168 << QStringLiteral("Unlowful card count");
    // A type without a text gives an empty string, whether it falls between known types or far
    // beyond them.
    QTest::newRow("a gap in the list") << 144 << QString();
    QTest::newRow("unknown") << 9999 << QString();
}

void TestEventLinkVideo::eventTypeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(EventLinkVideo::GetEventTypeText(type), text);
}

void TestEventLinkVideo::formStartsWithItsActionsHidden()
{
    QWidget host;
    // The host has a name before setupUi runs, and the form must not replace it with its own.
    host.setObjectName(QStringLiteral("KeptName"));
    Ui::EventLinkVideo form;
    form.setupUi(&host, EventLinkVideoServices());
    QCOMPARE(host.objectName(), QStringLiteral("KeptName"));
    QCOMPARE(form.wgtRealPlayCtrl->size(), QSize(700, 600));
    QCOMPARE(form.m_btnOk->text(), QStringLiteral("OK"));
    QCOMPARE(form.m_btnOpen->text(), QStringLiteral("Remote open"));
    QVERIFY(form.m_btn3->text().isEmpty());

    // The pop-up itself: only its video, panel, Open Video and OK are shown at first.
    m_popup->show();
    // A child counts as visible only when its ancestors are shown too, so these checks need the
    // show above. Without it the hidden buttons below would pass whatever the form did.
    QVERIFY(Button(m_popup, "m_btnOk")->isVisible());
    QVERIFY(Button(m_popup, "m_btnOpenVideo")->isVisible());
    for (const char* hidden : {"m_btnOpen", "m_btnPrevious", "m_btnNext", "m_btn0", "m_btn4"})
        QVERIFY2(!Button(m_popup, hidden)->isVisible(), hidden);
    m_popup->hide();
}

void TestEventLinkVideo::armedSwipesShowNewestFirstWithTheirVideo()
{
    Arm(109, 0, 2, 1);
    QSignalSpy ended(m_popup, &EventLinkVideo::SignalPlayEnd);
    QStringList shown;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(popup->GetTitle(), QStringLiteral("Card Open"));
        // The pop-up may come up with the first swipe, before the second has arrived. The waits
        // give the newer record time to take over the screen.
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1002"));
        QCOMPARE(Text(popup, "lblDoorText"), QStringLiteral("Office Doors/Main Door"));
        QCOMPARE(Text(popup, "lblJobNumText"), QStringLiteral("1002"));
        // Both linked windows play for their second, then close by themselves.
        QTRY_VERIFY(popup->WndRemainMs().value(0) > 0 && popup->WndRemainMs().value(1) > 0);
        // The play time is one second a window, so both end signals are due well within the five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= 2, 5000);
        QCOMPARE(popup->WndRemainMs().value(0), 0);
        shown << Text(popup, "lblNameText");
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        // OK on the newest record does not close the pop-up while an older one waits; it brings
        // that one up. The second OK, with nothing left, closes it.
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        shown << Text(popup, "lblNameText");
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000001", 10));
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000002", 10));
    // The long limit covers the whole body, which itself waits for both videos to end.
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(shown, (QStringList{QStringLiteral("Person 1002"), QStringLiteral("Person 1001")}));
}

void TestEventLinkVideo::swipesWithoutTheOperatorsRightDoNotPopUp()
{
    Arm(109, 0, 1, 1);
    // The right is asked as each event is handled; it is granted once the first swipe was refused.
    int asked = 0;
    bool granted = false;
    // The callback counts its calls, which gives the test a sign that the refused swipe has really
    // been handled.
    m_popup->SetOperatorMaySee([&] {
        ++asked;
        return granted;
    });
    QStringList shown;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1002"));
        shown << Text(popup, "lblNameText");
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000001", 10));
    // Checking at once that nothing is visible would prove nothing, since the swipe may still be
    // on its way. Once the right was asked for, the event has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(asked >= 1, 10000);
    QVERIFY(!m_popup->isVisible());
    // Granted after the refusal and before the second swipe, so the two events get different
    // answers.
    granted = true;
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000002", 10));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    // The withheld swipe was never queued behind the shown one.
    QCOMPARE(shown, QStringList{QStringLiteral("Person 1002")});
    // The callback refers to locals of this test, so it is taken off the pop-up before they go out
    // of scope.
    m_popup->SetOperatorMaySee(nullptr);
}

// The operator stopped the controller's real-time monitoring: its refused card ("No Grant", armed) leaves
// no record and pops nothing up. Once monitoring runs again the next refusal pops up, alone.
void TestEventLinkVideo::aControllerWithStoppedMonitoringPopsNothingUp()
{
    constexpr int kNoGrant = 121;
    Arm(kNoGrant, 0, 1, 1);
    auto* access = TalClientApp().m_pAccessControl;
    const qint64 device = m_site->Device(kDoors);
    QCOMPARE(access->StopRealTimeMonitor(device), 0);
    // The stop is waited for, so that the swipe below cannot arrive while monitoring still runs.
    QTRY_VERIFY(access->IsMonitorStopped(device));
    // Heard by a listener of the hub after the pop-up: once it has the event, so had the pop-up.
    struct Heard : IACSAlarmEventListener
    {
        int noGrants = 0;
        int OnACSEventOccur(const AlarmEvent_t& event) override
        {
            // Other event types pass through uncounted, so the wait for exactly one is not upset
            // by them.
            noGrants += event.key.AlarmType == kNoGrant ? 1 : 0;
            return 0;
        }
        int OnACSEventDisappear(const AlarmEvent_t&) override { return 0; }
    } heard;
    QCOMPARE(m_site->Hub()->AddACSListener(&heard), 0);
    QStringList shown;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(popup->GetTitle(), QStringLiteral("No Grant"));
        shown << QStringLiteral("%1 %2").arg(popup->GetTitle(), Text(popup, "lblDoorText"));
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    // A card the controller lists but refuses.
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000099"));
    QTRY_VERIFY_WITH_TIMEOUT(heard.noGrants == 1, 10000);
    // Gives a showing that is already queued the chance to happen before the pop-up is checked to
    // be hidden.
    QCoreApplication::processEvents();
    QVERIFY(!m_popup->isVisible());
    QVERIFY(shown.isEmpty());

    // The body set above has not run yet, so it is still there for the first showing after the
    // restart.
    QCOMPARE(access->StartRealTimeMonitor(device), 0);
    QTRY_VERIFY(!access->IsMonitorStopped(device));
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000099"));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(shown, QStringList{QStringLiteral("No Grant Office Doors/Main Door")});
    // The listener is a local object, so the hub must let go of it before this function returns.
    m_site->Hub()->RemoveACSListener(&heard);
}

// The operator is told at once, whatever dialog is open: the pop-up comes over it and its buttons take the
// operator's clicks while the dialog stays open.
void TestEventLinkVideo::aSwipeShowsAtOnceOverAnOpenDialog()
{
    Arm(109, 0, 1, 1);
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // show rather than exec, since exec would keep this function from going on to raise the swipe.
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    QStringList shown;
    bool dialogOpen = false;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        shown << Text(popup, "lblNameText");
        // Noted while the pop-up is up and checked again at the end, so the dialog must survive
        // both the pop-up's coming and its closing.
        dialogOpen = dialog.isVisible();
        // The dialog is application modal and would normally keep clicks from other windows. The
        // click must still reach OK, or the pop-up stays up and the next wait fails.
        ClickThroughWindow(Button(popup, "m_btnOk"));
        QTRY_VERIFY(!popup->isVisible());
    });
    QVERIFY(m_site->Site()->SwipeCard(AlarmSite::Serial(kDoors), 0, 0, "10000001", 10));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(shown, QStringList{QStringLiteral("Person 1001")});
    QVERIFY(dialogOpen && dialog.isVisible());
}

// Behind the screen lock the pop-up's Open Door must not be offered: the swipe waits in the queue and comes
// once the operator has unlocked.
void TestEventLinkVideo::aSwipeWaitsForTheScreenLock()
{
    Arm(109, 0, 1, 1);
    QStringList shown;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        shown << Text(popup, "lblNameText");
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    // Locked before the swipe is raised, so the event meets the lock from the start.
    QSystem::GetInstance()->SetScreenLocked(true);
    QTimer* ticks = nullptr;
    // Takes the active timer with the shortest interval among the pop-up's children as the one
    // that looks at the queue.
    for (QTimer* timer : m_popup->findChildren<QTimer*>()) {
        if (timer->isActive() && (ticks == nullptr || timer->interval() < ticks->interval()))
            ticks = timer;
    }
    QVERIFY(ticks != nullptr);
    QVERIFY(m_site->Site()->SwipeCard(AlarmSite::Serial(kDoors), 0, 0, "10000001", 10));
    // The swipe must be in the queue before the ticks are counted, otherwise they would say
    // nothing about it.
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->QueuedEventCount() == 1, 10000);
    // The pop-up looks at its queue again and again meanwhile: the swipe stays there.
    QSignalSpy looked(ticks, &QTimer::timeout);
    // Counting five ticks ties the wait to the pop-up's own pace instead of a fixed sleep.
    QTRY_VERIFY(looked.size() >= 5);
    QVERIFY(!m_bodyRan);
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(m_popup->QueuedEventCount(), 1);

    // No new event is raised after this, so what shows next can only be the swipe that was
    // waiting.
    QSystem::GetInstance()->SetScreenLocked(false);
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(shown, QStringList{QStringLiteral("Person 1001")});
}

// The window system minimises the pop-up and brings it back: it is where the operator dragged it, its linked
// windows stay open. Hidden by the program it closes them, and its next showing is centred again.
void TestEventLinkVideo::minimisedAndRestoredItKeepsItsPlaceAndVideos()
{
    // Twenty seconds a window, long enough for the videos to outlast the drag and the minimising.
    // A window whose time had run out would look like one that was closed.
    Arm(kCardOpen, 0, 2, 20);
    const QList<int> both{0, 1};
    QPoint placed;
    QPoint restoredAt;
    QList<int> minimised;
    QList<int> restored;
    QList<int> afterClose;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        QTRY_COMPARE(Playing(popup), both);
        QCOMPARE(popup->pos(), Centred(popup));
        // Moves the pop-up off its centred place; otherwise a restore that centred it again would
        // go unnoticed. From (560, 220) the drag leads to (470, 270).
        QVERIFY(DragThroughWindow(popup->TitleBar(), QPoint(-90, 50)));
        placed = popup->pos();
        popup->showMinimized();
        QTRY_VERIFY(popup->isMinimized());
        // Read while minimised, so windows that closed and were opened again on restoring would be
        // caught.
        minimised = Playing(popup);
        popup->showNormal();
        QTRY_VERIFY(!popup->isMinimized());
        restoredAt = popup->pos();
        restored = Playing(popup);
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
        // Read right after hiding, with most of the twenty seconds still to run, so an empty list
        // means the windows were closed and did not just run out.
        afterClose = Playing(popup);
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000001", 10));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(placed, Centred(m_popup) + QPoint(-90, 50));
    QCOMPARE(restoredAt, placed);
    QCOMPARE(minimised, both);
    QCOMPARE(restored, both);
    QVERIFY(afterClose.isEmpty());

    // Still true from the first round. Without this reset RanAndClosed could hold at once and the
    // second showing would not be waited for.
    m_bodyRan = false;
    QPoint shownAt;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1002"));
        shownAt = popup->pos();
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000002", 10));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(shownAt, Centred(m_popup));
}

void TestEventLinkVideo::remoteOpenOpensTheSitesDoor()
{
    Arm(143, 1, 1, 20);
    QSignalSpy ignored(m_popup, &EventLinkVideo::SignalRemoteIgnore);
    QList<LXGUI::MessageBoxRequest> asked;
    // Captured by reference, so changing it later changes what the next question gets.
    int answer = 8192;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request;
        return answer;
    });
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(popup->GetTitle(), QStringLiteral("Ignore Remote Verification"));
        QPushButton* open = Button(popup, "m_btnOpen");
        QTRY_VERIFY(open->isVisible());
        // Just the start is compared, because the seconds in the caption keep running down.
        QVERIFY(Button(popup, "m_btnOk")->text().startsWith(QStringLiteral("Ignore(")));
        QCOMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        // Declined: nothing changes.
        QTest::mouseClick(open, Qt::LeftButton);
        // Checked without waiting: the question is asked and answered within the click itself.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).text, QStringLiteral("Are you sure to open the door?"));
        // Only a click opens the door.
        QVERIFY(asked.at(0).clickOnly);
        QVERIFY(popup->isVisible());
        answer = kOpenAnswer;
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    QVERIFY(m_site->Site()->RequestRemoteVerification(serial, 1, 0, "10000001"));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 10000);
    bool open = false;
    // The order needs time to reach the site, so the door's state is asked for repeatedly. The
    // call fills open before the right side of && reads it.
    QTRY_VERIFY(m_site->Site()->DoorState(serial, 1, nullptr, &open) && open);
    // A request that was answered by opening the door must not be reported as ignored as well.
    QCOMPARE(ignored.count(), 0);
}

void TestEventLinkVideo::unansweredRequestIsIgnoredAfterItsCountdown()
{
    Arm(143, 0, 1, 20);
    // The record reaches the screen twelve seconds after it was made: three seconds are left.
    const QDateTime made = QDateTime::currentDateTime();
    int reads = 0;
    // The first read gives the moment the record was made; later ones run twelve seconds ahead of
    // the real time. The test thus sees the end of the countdown without sitting through all of
    // it.
    m_popup->SetClock([&] { return reads++ == 0 ? made : QDateTime::currentDateTime().addSecs(12); });
    QSignalSpy ignored(m_popup, &EventLinkVideo::SignalRemoteIgnore);
    QStringList captions;
    WhileShown([&](EventLinkVideo* popup) {
        QPushButton* ok = Button(popup, "m_btnOk");
        // The waiting comparisons look far more often than once a second, so each caption is seen
        // while it stands.
        QTRY_COMPARE(ok->text(), QStringLiteral("Ignore(2s)"));
        captions << ok->text();
        QTRY_COMPARE(ok->text(), QStringLiteral("Ignore(1s)"));
        captions << ok->text();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
        // Once the countdown has closed the pop-up, the button has its plain caption back for the
        // next record.
        captions << ok->text();
    });
    QVERIFY(m_site->Site()->RequestRemoteVerification(AlarmSite::Serial(kDoors), 0, 0, "10000002"));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 15000);
    QCOMPARE(captions, (QStringList{QStringLiteral("Ignore(2s)"), QStringLiteral("Ignore(1s)"), QStringLiteral("OK")}));
    // One signal for one request, carrying the door's text as its first argument.
    QCOMPARE(ignored.count(), 1);
    QCOMPARE(ignored.at(0).at(0).toString(), QStringLiteral("Office Doors/Main Door"));
}

void TestEventLinkVideo::combinationShowsOneButtonPerPerson()
{
    Arm(142, 2, 1, 20);
    Arm(109, 2, 1, 20);
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_VERIFY(Button(popup, "m_btn1")->isVisible());
        // The same person twice counts once.
        QTRY_COMPARE(popup->CurrentRecord().strJobNum, QStringLiteral("1002"));
        // That a third button does not appear cannot be waited for, so the test gives it a fixed
        // time to turn up.
        QTest::qWait(300);
        QVERIFY(!Button(popup, "m_btn2")->isVisible());
        auto* second = qobject_cast<PixmapButtonEx*>(Button(popup, "m_btn1"));
        QVERIFY(second->IsCheckedState());
        // Choosing the first person changes the record on screen and moves the checked state, so a
        // single one of the two buttons is checked at a time.
        QTest::mouseClick(Button(popup, "m_btn0"), Qt::LeftButton);
        QTRY_COMPARE(Text(popup, "lblNameText"), QStringLiteral("Person 1001"));
        QVERIFY(qobject_cast<PixmapButtonEx*>(Button(popup, "m_btn0"))->IsCheckedState());
        QVERIFY(!second->IsCheckedState());
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    // Three cards from two persons, so m_btn0 and m_btn1 are expected and m_btn2 is not.
    QVERIFY(m_site->Site()->PresentCombination(AlarmSite::Serial(kDoors), 2, 0,
                                               {"10000001", "10000002", "10000001"}));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 10000);
}

void TestEventLinkVideo::shortRecordLeavesThePersonEmpty()
{
    Arm(109, 0, 1, 20);
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(popup->GetTitle(), QStringLiteral("Card Open"));
        // The door's text must still appear although the record is cut short.
        QCOMPARE(Text(popup, "lblDoorText"), QStringLiteral("Office Doors/Main Door"));
        // Read in full, the card would lead to Person 1001. Empty labels show that the cut card
        // was neither used nor replaced by someone else's data.
        QVERIFY(Text(popup, "lblNameText").isEmpty());
        QVERIFY(Text(popup, "lblJobNumText").isEmpty());
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    // A record that ends inside the card field: the card is not read from it.
    OrbSdk::ORBSDKAccessEventRecord record;
    std::strcpy(record.szCardNo, "10000001");
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(m_site->Source(kDoors, MeridLogic::ChannelDoor, 0), 109);
    event.strChannelText = QStringLiteral("%1$1$0$0").arg(m_site->Device(kDoors));
    event.nStatus = 1;
    event.nRawTime = QDateTime::currentSecsSinceEpoch();
    // Copies just the first 40 bytes of the record, so the number written above is not complete in
    // the event.
    event.baExtraData = QByteArray(reinterpret_cast<const char*>(&record), 40);
    // Set by hand, because this event goes straight into the hub's queue instead of being raised
    // by the site.
    event.bArmed = true;
    m_site->Hub()->QueueACSEvent(event);
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 10000);
}

void TestEventLinkVideo::eventTimeReadsInLocalTime_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("clockMs");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("time");
    // The controller's clock at 10:00 UTC; Paris is an hour on in winter, two in summer.
    QTest::newRow("external alarm, summer")
        << kExternalAlarm << UtcMs(2026, 7, 15, 10) << QStringLiteral("External Alarm")
        << QStringLiteral("2026-07-15 12:00:00");
    QTest::newRow("external alarm, winter")
        << kExternalAlarm << UtcMs(2026, 1, 15, 10) << QStringLiteral("External Alarm")
        << QStringLiteral("2026-01-15 11:00:00");
    QTest::newRow("card, summer") << kCardOpen << UtcMs(2026, 7, 15, 10) << QStringLiteral("Card Open")
                                  << QStringLiteral("2026-07-15 12:00:00");
}

void TestEventLinkVideo::eventTimeReadsInLocalTime()
{
    QFETCH(int, type);
    QFETCH(qint64, clockMs);
    QFETCH(QString, title);
    QFETCH(QString, time);
    // Confirms that the zone was set, since the expected times hold for Paris alone.
    QVERIFY(kZoneFixed);
    const bool external = type == kExternalAlarm;
    // The hub names a controller's alarm input with the sub-field 1.
    if (external)
        ArmSource(QStringLiteral("%1$3$1$%2")
                      .arg(m_site->Device(kDoors))
                      .arg(m_site->Channel(kDoors, MeridLogic::ChannelAlarmInput, 1)),
                  type, 1, 20);
    else
        Arm(type, 0, 1, 20);
    QString shown;
    WhileShown([&](EventLinkVideo* popup) {
        QTRY_COMPARE(popup->GetTitle(), title);
        // The title can be right before the time is filled in, so the label is read once it has
        // text.
        QTRY_VERIFY(!Text(popup, "lblTimeText").isEmpty());
        shown = Text(popup, "lblTimeText");
        QTest::mouseClick(Button(popup, "m_btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    });
    const std::string serial = AlarmSite::Serial(kDoors);
    // Sets the clock a tenth of a second past the full hour, which leaves about 0.9 seconds to
    // raise the event. An event stamped 10:00:00.4 UTC in summer still reads 12:00:00.
    QVERIFY(m_site->Site()->SetClock(serial, clockMs + 100));
    // Raises input 1, the same one ArmSource was given above; the card goes to door 0, as armed by
    // Arm.
    if (external)
        QVERIFY(m_site->Site()->RaiseExternalAlarm(serial, 1, true));
    else
        QVERIFY(m_site->Site()->SwipeCard(serial, 0, 0, "10000001", 10));
    QTRY_VERIFY_WITH_TIMEOUT(RanAndClosed(), 10000);
    QCOMPARE(shown, time);
}

// Supplies main with the application object that widgets need. The moc file is included below it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEventLinkVideo)
#include "tst_eventlinkvideo.moc"
