// The monitor plan players on a live-play control against the simulated site: a manual tour cycles the
// tasks of TaskScheme.xml through the windows, and the timed player follows the day plan by the clock.

#include <memory>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/taskplanclock.h"
#include "RealPlayCtrl/taskplanplayer.h"
#include "RealPlayCtrl/taskplanplayerforreal.h"
#include "RealPlayCtrl/timedplanplayerforreal.h"
#include "liveplayfixture.h"
#include "nexa/tiltorptz.h"
#include "sim/simptz.h"
#include "taskschemefixture.h"

using namespace TaskSchemeXml;

// Qt Test calls init() before and cleanup() after each private slot, so every case gets a freshly
// built site and login. A case then loads its own plans through a TaskSchemeFixture, calls
// ShowCtrl() if it needs windows, and drives a player by LoadPlan() and Start(). What Start() does
// at once is read with QCOMPARE; pictures that arrive through the event loop are awaited with
// QTRY_COMPARE.
class TestTaskPlanPlayers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusalsWithoutAreaOrPlan();
    void planWithoutTasksOnlyEnds();
    void tourCyclesTwoTasksThroughTheWindows();
    void timedPlayerFollowsTheDayPlan();
    void splitChangeClosesDroppedWindowsFirst();
    void taskWithAGridPastAnySplitKeepsTheArea();
    void emapEntryOpensItsMap();
    void presetNeedsThePtzRight();

private:
    // Not a slot, so Qt Test does not run it as a case of its own.
    void ShowCtrl();

    // Declared before m_ctrl, so that even implicit destruction takes the control down before the
    // fixture it is attached to.
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<QRealPlayCtrl> m_ctrl;
};

void TestTaskPlanPlayers::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
}

// Runs after a failed case too, so nothing here may assume how far the case got.
void TestTaskPlanPlayers::cleanup()
{
    // The timed case installs a source that refers to one of its local variables. It has to go
    // before anything asks for the time again.
    TaskPlanClock::SetSource(nullptr);
    // Cases that work on the bare engine never create a control.
    if (m_ctrl)
        m_ctrl->CloseAllVideo();
    // The control goes first because it was attached to the fixture.
    m_ctrl.reset();
    m_live.reset();
}

void TestTaskPlanPlayers::ShowCtrl()
{
    m_ctrl.reset(new QRealPlayCtrl);
    m_live->Attach(m_ctrl.get());
    // Four windows in two rows and two columns are the starting layout; the damaged-grid case
    // checks that exactly this layout survives.
    m_ctrl->SetSplitNum(4);
    m_ctrl->resize(640, 360);
    m_ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
}

// The refusals are taken one at a time: first no control although the plan exists, then a control
// but no plan of that name. Only with both does LoadPlan() return 0, and the engine goes from
// empty to stopped, not to playing.
void TestTaskPlanPlayers::refusalsWithoutAreaOrPlan()
{
    TaskSchemeFixture scheme({Plan(QStringLiteral("Tour"), {Task(QStringLiteral("t"), 1, 10, {Channel(LivePlayFixture::Channel(0))})})});
    TaskPlanPlayerForReal player;
    QCOMPARE(player.LoadPlan(QStringLiteral("Tour")), -1);
    QCOMPARE(player.Start(), -1);
    QCOMPARE(player.Stop(), -1);

    ShowCtrl();
    player.SetPlayCtrl(m_ctrl.get());
    QCOMPARE(player.LoadPlan(QStringLiteral("tour")), -1); // names are case-sensitive
    QCOMPARE(player.Start(), -1);
    // A refused load leaves the engine without a plan, which is why the Start() before it was
    // refused as well.
    QCOMPARE(player.GetPlayer()->GetState(), int(TaskPlanPlayer::StateEmpty));
    QCOMPARE(player.LoadPlan(QStringLiteral("Tour")), 0);
    QCOMPARE(player.GetPlayer()->GetState(), int(TaskPlanPlayer::StateStopped));
}

// Having no plan and having a plan without tasks are different states. Without a plan Stop()
// returns -1 and signals nothing; with an empty one Start() and Stop() both return 0 and each
// signals the end.
void TestTaskPlanPlayers::planWithoutTasksOnlyEnds()
{
    TaskPlanPlayer engine;
    // SignalPlayEnd is overloaded; the empty QOverload picks the one without arguments, not the
    // report that carries a list of windows.
    QSignalSpy ended(&engine, QOverload<>::of(&TaskPlanPlayer::SignalPlayEnd));
    QCOMPARE(engine.Stop(), -1);
    QCOMPARE(ended.size(), 0);
    engine.SetPlan(TaskPlanInfo_t());
    QCOMPARE(engine.Start(), 0);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(engine.GetState(), int(TaskPlanPlayer::StateStopped));
    QCOMPARE(engine.Stop(), 0);
    // Stop() signals again although the play had already ended, so a listener can get two ends for
    // one Start().
    QCOMPARE(ended.size(), 2);
}

void TestTaskPlanPlayers::tourCyclesTwoTasksThroughTheWindows()
{
    // Four windows for a span of 1 s, with channels for windows 0 and 1 only. No clock source is
    // set here, so the tasks change in real time and the waits below allow 3 s for each change.
    const QString quad = Task(QStringLiteral("Quad"), 4, 1,
                              {Channel(LivePlayFixture::Channel(0)), Channel(LivePlayFixture::Channel(1))});
    const QString single = Task(QStringLiteral("Single"), 1, 1, {Channel(LivePlayFixture::Channel(5))});
    TaskSchemeFixture scheme({Plan(QStringLiteral("Tour"), {quad, single})});
    ShowCtrl();
    // A window the first task leaves empty is closed.
    LivePlayFixture::Play(m_ctrl.get(), 3, LivePlayFixture::Channel(9));

    TaskPlanPlayerForReal player;
    player.SetPlayCtrl(m_ctrl.get());
    QCOMPARE(player.LoadPlan(QStringLiteral("Tour")), 0);
    QCOMPARE(player.Start(), 0);
    QCOMPARE(m_ctrl->GetWndCount(), 4);
    QVERIFY(LivePlayFixture::Record(m_ctrl.get(), 3).strCameraId.empty());
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), 1);
    // Channels 0 and 1 only: the stream of channel 9 in window 3 ended with its window.
    QCOMPARE(m_live->stream->GetSessionCount(), 2);

    // The second task: one window; the windows the split drops are closed.
    QTRY_COMPARE_WITH_TIMEOUT(m_ctrl->GetWndCount(), 1, 3000);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), 5);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);

    // And round again to the first.
    QTRY_COMPARE_WITH_TIMEOUT(m_ctrl->GetWndCount(), 4, 3000);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), 1);
    // The surface may still hold the first round's frame while the new request is answered.
    QTRY_COMPARE(LivePlayFixture::Record(m_ctrl.get(), 1).nState, 1);

    // Stopping leaves the pictures on screen.
    QCOMPARE(player.Stop(), 0);
    QCOMPARE(player.GetPlayer()->GetState(), int(TaskPlanPlayer::StateStopped));
    QCOMPARE(LivePlayFixture::Record(m_ctrl.get(), 1).nState, 1);
}

// The interval includes its begin and excludes its end: 08:00:00 and 11:59:59 are due, 12:00:00 is
// not. Being busy follows the clock alone, while playing also needs the player to be switched on.
void TestTaskPlanPlayers::timedPlayerFollowsTheDayPlan()
{
    const QString task = Task(QStringLiteral("Gate"), 1, 10, {Channel(LivePlayFixture::Channel(2))});
    // One plan with an interval is enough for the timetable to count as filled; "Idle" has none.
    TaskSchemeFixture scheme({Plan(QStringLiteral("Morning"), {task}, {QStringLiteral("08:00:00"), QStringLiteral("12:00:00")}),
                              Plan(QStringLiteral("Idle"), {task})});
    ShowCtrl();
    QTime clock(7, 59, 59);
    TimedPlanPlayerForReal timed;
    timed.SetPlayCtrl(m_ctrl.get());
    // The lambda holds clock by reference, so assigning to clock moves the time. OnCheckTimer() is
    // then called directly instead of waiting for a timer.
    TaskPlanClock::SetSource([&clock] { return QDateTime(QDate(2024, 5, 6), clock); });
    QSignalSpy busy(&timed, &TimedPlanPlayerForReal::SignalIsBusy);
    QSignalSpy empty(&timed, &TimedPlanPlayerForReal::SignalTimedPlanIsEmpty);
    QSignalSpy named(&timed, &TimedPlanPlayerForReal::SignalTimedTaskPlayName);
    QVERIFY(!timed.IsTimedPlanEmpty());

    // The first check reloads and reports the timetable; nothing is due yet.
    timed.OnCheckTimer();
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.at(0).at(0).toBool(), false);
    QCOMPARE(busy.size(), 0);

    // Due while switched off: busy, but nothing plays.
    clock = QTime(8, 0, 0);
    timed.OnCheckTimer();
    QCOMPARE(busy.size(), 1);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QVERIFY(timed.IsBusy());
    QCOMPARE(named.size(), 0);
    QVERIFY(LivePlayFixture::Record(m_ctrl.get(), 0).strCameraId.empty());

    // Switching on checks at once and plays the due plan.
    QCOMPARE(timed.SetOn(true), 0);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.at(0).at(0).toString(), QStringLiteral("Morning"));
    QCOMPARE(timed.GetPlayer()->GetState(), int(TaskPlanPlayer::StatePlaying));
    QCOMPARE(m_ctrl->GetWndCount(), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), 2);

    // Still due: the play goes on untouched.
    clock = QTime(11, 59, 59);
    timed.OnCheckTimer();
    // No second name signal means that the check did not start the plan again.
    QCOMPARE(named.size(), 1);
    QCOMPARE(busy.size(), 1);

    // The end time is outside: the play stops, the picture stays.
    clock = QTime(12, 0, 0);
    timed.OnCheckTimer();
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QCOMPARE(timed.GetPlayer()->GetState(), int(TaskPlanPlayer::StateStopped));
    QCOMPARE(LivePlayFixture::Record(m_ctrl.get(), 0).nState, 1);

    // The store drops every interval: the next check says the timetable is empty.
    QVERIFY(scheme.Load({Plan(QStringLiteral("Morning"), {task}), Plan(QStringLiteral("Idle"), {task})}));
    timed.OnCheckTimer();
    // The count was 1 after the first check, so the checks in between reported nothing about the
    // timetable.
    QCOMPARE(empty.size(), 2);
    QCOMPARE(empty.at(1).at(0).toBool(), true);
    QVERIFY(timed.IsTimedPlanEmpty());
}

void TestTaskPlanPlayers::splitChangeClosesDroppedWindowsFirst()
{
    TaskSchemeFixture scheme({Plan(QStringLiteral("Quad"),
                                   {Task(QStringLiteral("q"), 4, 30,
                                         {Channel(LivePlayFixture::Channel(1)), Channel(LivePlayFixture::Channel(2))})})});
    ShowCtrl();
    // Windows 0, 5 and 15 play under a split of 16. The plan's split of 4 keeps windows 0 to 3, so
    // 5 and 15 are dropped and three sessions must fall to one.
    m_ctrl->SetSplitNum(16);
    LivePlayFixture::Play(m_ctrl.get(), 0, LivePlayFixture::Channel(1));
    LivePlayFixture::Play(m_ctrl.get(), 5, LivePlayFixture::Channel(9));
    LivePlayFixture::Play(m_ctrl.get(), 15, LivePlayFixture::Channel(10));
    // The new split selects window 0: what plays then shows whether the dropped windows went first.
    m_ctrl->SetSelectedWnd(7);
    // -1 marks that the split has not been seen yet, since a session count is never negative.
    int sessionsAtSplit = -1;
    QStringList droppedAtSplit;
    // The slot runs inside Start(), at the moment the selection moves, and so catches a state that
    // is gone once Start() returns.
    connect(m_ctrl->GetVideoPlayDlg(), QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
            [&](int, int now) {
                // Only the first move to window 0 counts; later ones would overwrite the reading.
                if (now != 0 || sessionsAtSplit >= 0)
                    return;
                sessionsAtSplit = m_live->stream->GetSessionCount();
                for (int wnd : {5, 15})
                    droppedAtSplit << QString::fromStdString(LivePlayFixture::Record(m_ctrl.get(), wnd).strCameraId);
            });
    // Kept to tell a stream that went on from one closed and reopened on the same channel, which
    // would look the same on screen.
    const int session = LivePlayFixture::Record(m_ctrl.get(), 0).nSessionId;

    TaskPlanPlayerForReal player;
    player.SetPlayCtrl(m_ctrl.get());
    QCOMPARE(player.LoadPlan(QStringLiteral("Quad")), 0);
    QCOMPARE(player.Start(), 0);
    QCOMPARE(m_ctrl->GetWndCount(), 4);
    // Closed while the 16 windows still stood, so no stream of a dropped window outlives the split.
    QCOMPARE(sessionsAtSplit, 1);
    QCOMPARE(droppedAtSplit, QStringList({QString(), QString()}));
    // Window 0 already played its entry: its stream goes on.
    QCOMPARE(LivePlayFixture::Record(m_ctrl.get(), 0).nSessionId, session);
    QCOMPARE(LivePlayFixture::Record(m_ctrl.get(), 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), 2);
    QTRY_COMPARE(m_live->stream->GetSessionCount(), 2);
}

// 1073741825 * 4 is 4294967300, or 2^32 + 4, which leaves 4 in 32 bits and so matches the count of
// 4. A comparison of that product with the count would not notice the grid.
void TestTaskPlanPlayers::taskWithAGridPastAnySplitKeepsTheArea()
{
    // Four windows in a row of a grid whose rows times columns overflow to 4.
    QString split = QStringLiteral("<Split row=\"1073741825\" col=\"4\" count=\"4\">");
    // Cell i spans x from i to i + 1, so each window is consistent in itself; arg(i) fills every
    // %1 at once.
    for (int i = 0; i < 4; ++i)
        split += QStringLiteral("<Wnd id=\"%1\" enable=\"true\" combine=\"%1\" x1=\"%1\" y1=\"0\" x2=\"%2\" y2=\"1\"/>")
                     .arg(i)
                     .arg(i + 1);
    split += QStringLiteral("</Split>");
    const QString task = QStringLiteral("<Task name=\"Row\" windows=\"4\" spantime=\"30\">") + split
                         + QStringLiteral("<Window WndNo=\"0\">") + Channel(LivePlayFixture::Channel(1))
                         + QStringLiteral("</Window></Task>");
    TaskSchemeFixture scheme({Plan(QStringLiteral("Damaged"), {task})});
    ShowCtrl();

    TaskPlanPlayerForReal player;
    player.SetPlayCtrl(m_ctrl.get());
    // Loading accepts the plan; the grid matters only when the task is put on screen.
    QCOMPARE(player.LoadPlan(QStringLiteral("Damaged")), 0);
    QCOMPARE(player.Start(), 0);
    // The area keeps the layout it had; the task's channel still plays in it.
    SplitInfo_t shown;
    shown.Zero();
    QCOMPARE(m_ctrl->GetSplitInfo(&shown), 0);
    QCOMPARE(shown.row, 2);
    QCOMPARE(shown.col, 2);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 0), 1);
    QCOMPARE(player.Stop(), 0);
}

// The entry with stream type -2 is handled as a map: window 0 gets state 4 instead of the 1 of a
// playing camera, and its record keeps only "12" of "12$0$0$0".
void TestTaskPlanPlayers::emapEntryOpensItsMap()
{
    TaskSchemeFixture scheme({Plan(QStringLiteral("Maps"),
                                   {Task(QStringLiteral("m"), 4, 30,
                                         {Channel("12$0$0$0", -2), Channel(LivePlayFixture::Channel(3))})})});
    ShowCtrl();
    TaskPlanPlayerForReal player;
    player.SetPlayCtrl(m_ctrl.get());
    QCOMPARE(player.LoadPlan(QStringLiteral("Maps")), 0);
    QCOMPARE(player.Start(), 0);
    const WndPlayInfo_t map = LivePlayFixture::Record(m_ctrl.get(), 0);
    QCOMPARE(map.nState, 4);
    QCOMPARE(QByteArray::fromStdString(map.strCameraId), QByteArray("12"));
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_ctrl.get(), 1), 3);
    // The one session belongs to window 1; the map opens none.
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
}

// The same loaded plan is started twice, first without and then with right bit 4. The preset is
// sent only the second time, so the right is looked up when the task is handed out, not when the
// plan is loaded.
void TestTaskPlanPlayers::presetNeedsThePtzRight()
{
    // 0x100000040 is 4294967360, which needs more than 32 bits.
    const qint64 domeId = 0x100000040LL;
    const QByteArray dome = QByteArray::number(domeId) + "$1$0$0";
    m_live->AddSdkDevice(domeId, "KVSD0004", "192.168.1.66", 1);
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->Reset();
    QVERIFY(domes->SetPreset("KVSD0004", 0, 3, "Gate"));
    Nexa::CPtzInstance instance;
    Nexa::IPtzComponent* ptz = instance.CreateIPtzComponent();
    QCOMPARE(ptz->Init(m_live->login.entity), 0);
    TalClientApp().m_pPtzComponent = ptz;
    // A failing QCOMPARE returns from the function, so the global pointer is cleared by a guard.
    // It is cleared before UnInit(), and the guard runs before instance is destroyed.
    const auto restore = qScopeGuard([&] {
        TalClientApp().m_pPtzComponent = nullptr;
        ptz->UnInit();
        domes->Reset();
    });

    OrbSdk::IORBSDKUserManager* users = m_live->login.users;
    const int admin = users->GetUserIdByName("admin");
    int rights = 0;
    QCOMPARE(users->GetUserChannelRight(admin, dome.constData(), &rights), 0);
    // Without the bit set at first, taking it away would prove nothing.
    QVERIFY(rights & 4);
    // Clears bit 4 alone; the other rights stay, so the camera can still be played.
    QCOMPARE(users->SetUserChannelRight(admin, dome.constData(), uint32_t(rights) & ~4u), 0);

    TaskSchemeFixture scheme({Plan(QStringLiteral("Gate"), {Task(QStringLiteral("d"), 1, 30, {Channel(dome, 1, 10, 3)})})});
    ShowCtrl();
    TaskPlanPlayerForReal player;
    player.SetPlayCtrl(m_ctrl.get());
    QCOMPARE(player.LoadPlan(QStringLiteral("Gate")), 0);
    QCOMPARE(player.Start(), 0);
    // The camera plays, but an operator who may not steer it does not move it.
    QCOMPARE(QByteArray::fromStdString(LivePlayFixture::Record(m_ctrl.get(), 0).strCameraId), dome);
    // Still 0 after the Reset() above, so no preset has reached the dome.
    QCOMPARE(domes->LastPreset("KVSD0004", 0), 0);

    QCOMPARE(users->SetUserChannelRight(admin, dome.constData(), uint32_t(rights)), 0);
    // Start() on a running play begins again at the first task, which hands the entry out anew.
    QCOMPARE(player.Start(), 0);
    QCOMPARE(domes->LastPreset("KVSD0004", 0), 3);
    QCOMPARE(player.Stop(), 0);
}

// The control is a widget and needs a full QApplication, unlike the bare engine, which can be
// tested without a GUI.
QTEST_MAIN(TestTaskPlanPlayers)
#include "tst_taskplanplayers.moc"
