// The page's video-wall, plan and playback managers against the video-wall module and the simulated wall
// devices: window records from the scenes, the records' accessors, the walls reloaded when the module has
// loaded, plan names, tour and shown plan after each plan answer, the playback answers passed on, and the
// signals reaching GUI-thread receivers queued.

#include <memory>

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "VideoWall/planmanager.h"
#include "VideoWall/playbackmanager.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/videowallsite.h"

using namespace MeridLogic;

namespace {
// Builds a scene whose window ids run from 1 while the camera sources run from 0, so window 4
// carries CameraSource(3). With windows at 0 the scene has an id and no windows.
VideoWallScene_t Scene(const char* id, int windows)
{
    VideoWallScene_t scene;
    scene.strCompositeID = id;
    for (int i = 0; i < windows; ++i) {
        VideoWallWindow_t window;
        window.iWindowID = i + 1;
        window.stSource = VideoWallSite::CameraSource(i);
        scene.vecWindows.push_back(window);
    }
    return scene;
}

// Counts a signal's arrivals on the GUI thread (queued from the library's thread).
struct Arrivals
{
    // Read only after the event loop has run, since a queued arrival is counted when the GUI
    // thread gets round to delivering it.
    int count = 0;
    bool allOnGuiThread = true;
    void Arrive()
    {
        ++count;
        // Once one arrival comes on another thread the flag stays false, whatever follows. It is
        // also true when nothing has arrived, so it proves something only beside a check that
        // count is above zero.
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == qApp->thread();
    }
};
} // namespace

// Works in two ways. Some tests build an event and hand it to ResponseEvent or NotifyEvent, and
// check the outcome as soon as the call returns. The others send a request to the module of the
// simulated site and wait with the QTRY macros, because the answer comes later from the library's
// thread. A test that calls the module must not check a manager before that wait.
class TestVideoWallManagers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scenesBecomeWindowRecords();
    void windowRecordAccessors();
    void windowAudioAnswersReachTheRecords();
    void loadedWallsReloadOnlyOnlineWallDevices();
    void planNamesTourAndShownPlan();
    void planEdgeAnswers();
    void playbackAnswersPassedOn();

private:
    std::unique_ptr<VideoWallSite> m_site;
};

void TestVideoWallManagers::init()
{
    // Each test gets its own site, so plans, split modes and online states set by one test do not
    // reach the next.
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
}

void TestVideoWallManagers::cleanup()
{
    // The managers are locals of the test functions, so they are already destroyed when the site
    // goes here. A manager kept as a member would have to be reset before this line.
    m_site.reset();
}

// Feeds one good and one failed scenes answer straight into the manager and compares the window
// records after each.
void TestVideoWallManagers::scenesBecomeWindowRecords()
{
    VideoWallManager manager;
    QSignalSpy scenes(&manager, &VideoWallManager::SignalGetScene);
    VideoWallScenesEvent event;
    event.m_eventId = EventVideoWallScenesReported;
    event.m_deviceId = m_site->Controller();
    event.m_layoutId = 1;
    event.m_scenesData = {Scene("A", 4), Scene("B", 1)};
    manager.ResponseEvent(&event);
    std::vector<VideoWallWindowInfo> records = manager.GetWindowInfos();
    // Scene A gives four records and B one, kept in scene order and then window order: records[3]
    // is A's window 4 and records[4] is B's only window.
    QCOMPARE(int(records.size()), 5);
    QCOMPARE(records[3].strCompositeID, QStringLiteral("A"));
    QCOMPARE(records[3].iWindowID, 4);
    QCOMPARE(records[4].strCompositeID, QStringLiteral("B"));
    for (const VideoWallWindowInfo& record : records) {
        QCOMPARE(record.iDevID, m_site->Controller());
        // A scene's window carries no work mode here, so 1 is what the manager gives a fresh
        // record. GetWindowWorkMode returns the same 1 for a window it has no record of.
        QCOMPARE(record.iWorkMode, 1);
        QVERIFY(!record.bCycle && !record.bAudio && record.vecTourSource.empty());
        QVERIFY(record.stSource.bValid);
    }
    QCOMPARE(manager.GetCurrentLayoutID(), 1);
    QCOMPARE(scenes.count(), 1);

    // A failed answer changes nothing and passes an empty list on.
    event.m_result = 1;
    // A different layout id makes a wrongly accepted answer visible in GetCurrentLayoutID. The
    // event also still holds both scenes, so the empty list in the signal is the manager's doing
    // and not the event's.
    event.m_layoutId = 2;
    manager.ResponseEvent(&event);
    QCOMPARE(manager.GetWindowInfos().size(), size_t(5));
    QCOMPARE(manager.GetCurrentLayoutID(), 1);
    QCOMPARE(scenes.count(), 2);
    QCOMPARE(scenes.last().at(0).toInt(), 1);
    QVERIFY(scenes.last().at(3).value<std::vector<VideoWallScene_t>>().empty());
    // Removal matches the layout as well as the device: layout 2 removes nothing, layout 1 removes
    // all five records.
    manager.RemoveDeviceWindowInfos(m_site->Controller(), 2);
    QCOMPARE(manager.GetWindowInfos().size(), size_t(5));
    manager.RemoveDeviceWindowInfos(m_site->Controller(), 1);
    QVERIFY(manager.GetWindowInfos().empty());
}

// Works on the records alone, with no request to the wall. A record is found by device, composite
// id and window id together.
void TestVideoWallManagers::windowRecordAccessors()
{
    VideoWallManager manager;
    const int64_t decoder = m_site->Decoder();
    VideoWallWindowInfo info;
    info.iDevID = decoder;
    info.strCompositeID = QStringLiteral("1");
    info.iWindowID = 2;
    info.stSource = VideoWallSite::CameraSource(6);
    // Three calls leave two records: the second call repeats the key of the first and adds
    // nothing, while the third differs in composite id and so counts as another window.
    manager.AddWindowInfo(info);
    manager.AddWindowInfo(info);
    info.strCompositeID = QStringLiteral("2");
    manager.AddWindowInfo(info);
    QCOMPARE(manager.GetWindowInfos().size(), size_t(2));
    // Composite ids compare as exact text.
    QVERIFY(!manager.GetWindowCycleStatus(decoder, QStringLiteral("1 "), 2));
    // Composite "9" has no record, so this reads the fallback value.
    QCOMPARE(manager.GetWindowWorkMode(decoder, QStringLiteral("9"), 2), 1);
    manager.SetWindowCycleStatus(decoder, QStringLiteral("1"), 2, true);
    QVERIFY(manager.GetWindowCycleStatus(decoder, QStringLiteral("1"), 2));

    // Both fields are moved off the values expected after the reset, so that the reset below can
    // be seen.
    PTZStateInfo ptz;
    ptz.iSelectIndex = 3;
    ptz.bScan = true;
    manager.SetWindowPtzState(decoder, QStringLiteral("1"), 2, ptz);
    // A decoder's window with no tour list keeps its bound source as the list, and its PTZ state is reset.
    manager.SetWindowTourSources(decoder, QStringLiteral("1"), 2, {});
    std::vector<VideoWallSource_t> tour;
    manager.GetWindowTourSources(decoder, QStringLiteral("1"), 2, tour);
    QCOMPARE(tour.size(), size_t(1));
    // Channel 6 is the one of CameraSource(6), bound to the window before it was added.
    QCOMPARE(tour[0].iChannel, 6);
    PTZStateInfo read;
    // Set to 9 beforehand so that the 0 read afterwards must have been written by the getter.
    read.iSelectIndex = 9;
    manager.GetWindowPtzState(decoder, QStringLiteral("1"), 2, read);
    QCOMPARE(read.iSelectIndex, 0);
    QVERIFY(!read.bScan);

    // A new unbound source with the tour reset leaves no tour.
    manager.SetWindowSource(decoder, QStringLiteral("1"), 2, VideoWallSource_t(), true);
    // The list still holds the one source from the earlier read, so finding it empty also shows
    // that the getter replaces what the caller passes in.
    manager.GetWindowTourSources(decoder, QStringLiteral("1"), 2, tour);
    QVERIFY(tour.empty());
    // Only composite "1" goes; the record with the same device and window id under composite "2"
    // stays.
    manager.RemoveWindowInfo(decoder, QStringLiteral("1"), 2);
    QCOMPARE(manager.GetWindowInfos().size(), size_t(1));
}

// Follows the audio flag of windows 1 and 2 on one screen through set answers (1116) and status
// reports (1115), to show which of the two changes which records.
void TestVideoWallManagers::windowAudioAnswersReachTheRecords()
{
    // Constructing the manager is enough for it to receive the module's answers; nothing in the
    // test registers it.
    VideoWallManager manager;
    IVideoWallManager* wall = m_site->Module();
    const int64_t decoder = m_site->Decoder();
    std::vector<VideoWallSingleWall_t> walls;
    QCOMPARE(wall->GetDeviceVideoWalls(decoder, walls), 0);
    QVERIFY(!walls.empty());
    QSignalSpy scenes(&manager, &VideoWallManager::SignalGetScene);
    QSignalSpy set(&manager, &VideoWallManager::SignalEnableWindowAudioStatus);
    QSignalSpy reported(&manager, &VideoWallManager::SignalUpdateWindowAudioStatus);
    // Screen "1" split in four windows.
    wall->SetSplitMode(decoder, "1", 4);
    // The audio answers update records that already exist, so the scene has to arrive before any
    // sound is switched. The scene asked for here is the one after the split, which is why the
    // split request goes first.
    wall->GetCurrentScene(decoder, walls[0].iLayoutID);
    QTRY_COMPARE(scenes.count(), 1);
    const QString screen = QStringLiteral("1");
    QStringList windows;
    for (const VideoWallWindowInfo& record : manager.GetWindowInfos())
        windows << QStringLiteral("%1/%2").arg(record.strCompositeID).arg(record.iWindowID);
    // Stops here if the split did not yield both windows, and prints the records found. Without
    // them the later checks for a quiet window would pass for want of a record.
    QVERIFY2(windows.contains("1/1") && windows.contains("1/2"), qPrintable(windows.join(' ')));

    // 1116: only the window it names changes.
    wall->SetWindowAudio(decoder, screen.toStdString(), 2, true);
    QTRY_COMPARE(set.count(), 1);
    QCOMPARE(set.last().at(0).toInt(), 0);
    QCOMPARE(set.last().at(1).value<int64_t>(), decoder);
    QCOMPARE(set.last().at(2).toString(), screen);
    QCOMPARE(set.last().at(3).toInt(), 2);
    QCOMPARE(set.last().at(4).toBool(), true);
    // Read right after the signal is seen, with no further wait, so the manager has to update the
    // record before it emits.
    QVERIFY(manager.GetWindowAudioStatus(decoder, screen, 2));
    QVERIFY(!manager.GetWindowAudioStatus(decoder, screen, 1));
    // The device plays one window's sound a screen; the page learns the others went quiet from 1115.
    wall->SetWindowAudio(decoder, screen.toStdString(), 1, true);
    QTRY_COMPARE(set.count(), 2);
    QVERIFY(manager.GetWindowAudioStatus(decoder, screen, 1));
    QVERIFY(manager.GetWindowAudioStatus(decoder, screen, 2));
    // The report covers the whole screen, so one answer both keeps window 1 on and turns window 2
    // off.
    wall->GetWindowAudioStatus(decoder, screen.toStdString());
    QTRY_COMPARE(reported.count(), 1);
    QCOMPARE(reported.last().at(0).toInt(), 0);
    QCOMPARE(reported.last().at(1).value<int64_t>(), decoder);
    QCOMPARE(reported.last().at(2).toString(), screen);
    QVERIFY(manager.GetWindowAudioStatus(decoder, screen, 1));
    QVERIFY(!manager.GetWindowAudioStatus(decoder, screen, 2));

    // Failed answers change no record and are still passed on.
    wall->SetWindowAudio(decoder, screen.toStdString(), 99, false);
    wall->SetWindowAudio(decoder, screen.toStdString(), 1, false);
    // Two requests went out, taking the count from 2 to 4. Index 2 is the failed one for window 99
    // and index 3 the good one that turns window 1 off, which is why window 1 reads quiet below.
    QTRY_COMPARE(set.count(), 4);
    QVERIFY(set.at(2).at(0).toInt() != 0);
    QVERIFY(!manager.GetWindowAudioStatus(decoder, screen, 1));
    // Window 1 is switched on again so that the failed report for screen "9" has a set flag it
    // could wrongly clear.
    wall->SetWindowAudio(decoder, screen.toStdString(), 1, true);
    QTRY_COMPARE(set.count(), 5);
    wall->GetWindowAudioStatus(decoder, "9");
    QTRY_COMPARE(reported.count(), 2);
    QVERIFY(reported.last().at(0).toInt() != 0);
    QCOMPARE(reported.last().at(2).toString(), QStringLiteral("9"));
    QVERIFY(manager.GetWindowAudioStatus(decoder, screen, 1));
    // A window without a record reads as quiet.
    QVERIFY(!manager.GetWindowAudioStatus(decoder, screen, 99));
}

// Has one device of each kind ready when the walls load: an online decoder, an offline controller
// and an online camera that is no wall device. Only the decoder may be reloaded.
void TestVideoWallManagers::loadedWallsReloadOnlyOnlineWallDevices()
{
    QVERIFY(m_site->Site().Site()->SetOnline(VideoWallSite::kControllerSerial, false));
    // The manager picks its devices by their online state, so the module has to know the
    // controller is gone before the manager exists.
    QTRY_VERIFY(!m_site->Devices()->IsDeviceOnline(m_site->Controller()));
    const int64_t camera = m_site->AddOnline("192.168.1.64");
    QVERIFY(camera > 0);
    WallEventLog log;
    m_site->Module()->AddObserver(&log);

    VideoWallManager manager;
    Arrivals reloaded;
    // Lives on the GUI thread and serves as the connections' context, so a signal emitted on the
    // library's thread is queued to this one. A lambda connected without a context object would
    // run on the emitting thread.
    QObject receiver;
    connect(&manager, &VideoWallManager::SignalUpdateAllWall, &receiver, [&](int64_t) { reloaded.Arrive(); });
    // The module answers the files' loading with 1057; the manager then reloads the online wall devices.
    QTRY_VERIFY(log.Count(EventVideoWallsLoaded) == 1);
    QTRY_VERIFY(reloaded.count >= 1);
    // Answers come in request order: once this one is in, every reload asked before it is too.
    m_site->Module()->GetWallStatus(m_site->Decoder());
    QTRY_VERIFY(log.Count(EventVideoWallStatusReported) == 1);
    std::vector<int64_t> reloadedDevices;
    for (const WallEventLog::Entry& entry : log.Entries()) {
        if (entry.id == EventVideoWallReloaded)
            reloadedDevices.push_back(entry.device);
    }
    // Comparing the whole list checks three things at once: the decoder was reloaded, only once,
    // and neither the camera nor the offline controller was.
    QCOMPARE(reloadedDevices, std::vector<int64_t>{m_site->Decoder()});
    // The log is written by the observer itself while the signal is queued, so the count may trail
    // the log and is waited for.
    QTRY_COMPARE(reloaded.count, 1);
    QVERIFY(reloaded.allOnGuiThread);

    // The controller coming back: its device update makes the manager reload it.
    Arrivals offline;
    connect(&manager, &VideoWallManager::SignalPreviewDeviceOffline, &receiver, [&](int64_t, bool) { offline.Arrive(); });
    QVERIFY(m_site->Site().Site()->SetOnline(VideoWallSite::kControllerSerial, true));
    m_site->Devices()->LoginDevice(m_site->Controller());
    // The last reload logged so far is the decoder's, so this wait ends only when a newer entry
    // names the controller.
    QTRY_VERIFY_WITH_TIMEOUT(log.Last(EventVideoWallReloaded).device == m_site->Controller(), 5000);
    QVERIFY(offline.count >= 1);
    QVERIFY(offline.allOnGuiThread);
    // The module holds a pointer to a local object, which has to be taken out before the function
    // returns.
    m_site->Module()->RemoveObserver(&log);
}

// Runs a chain of plan requests against the decoder's wall 1 and compares the manager's three kept
// values after each: the plan names, the first plan of the tour and the plan being shown.
void TestVideoWallManagers::planNamesTourAndShownPlan()
{
    const int64_t decoder = m_site->Decoder();
    IVideoWallManager* wall = m_site->Module();
    PlanManager plans;
    QCOMPARE(plans.GetFirstTourPlan(), QString());
    QCOMPARE(plans.GetDeviceType(decoder), 7);
    Arrivals answers;
    Arrivals changed;
    QObject receiver;
    // These two signals share one signature and so fit in one list; the others differ in their
    // arguments and are connected one by one.
    for (auto signal : {&PlanManager::SignalSavePlan, &PlanManager::SignalDeletePlan}) {
        connect(&plans, signal, &receiver, [&](int, int64_t, int, QString) { answers.Arrive(); });
    }
    connect(&plans, &PlanManager::SignalRenamePlan, &receiver, [&](int, int64_t, int, QString, QString) { answers.Arrive(); });
    connect(&plans, &PlanManager::SignalLoadPlanNames, &receiver, [&](int, int64_t, int) { answers.Arrive(); });
    connect(&plans, &PlanManager::SignalGetPlanTour, &receiver, [&](int, int64_t, int) { answers.Arrive(); });
    connect(&plans, &PlanManager::SignalSetPlanTour, &receiver, [&](int) { answers.Arrive(); });
    connect(&plans, &PlanManager::SignalUpdatePlanCycleStatus, &receiver,
            [&](int, int64_t, int, bool, QString) { answers.Arrive(); });
    // Counted apart from the answers, because it comes when the tour moves on and not in reply to
    // a request. In the shared counter it could end a step's wait too early.
    connect(&plans, &PlanManager::SignalNotifyChangePlan, &receiver, [&](int64_t, int, QString) { changed.Arrive(); });

    struct Step
    {
        const char* what;
        std::function<void()> request;
        int answers;          // signals the request brings
        QStringList names;    // kept plan names after it
        QString firstTour;
        QString cycle;
    };
    // Each row starts from the state the one before left, so rows cannot be reordered or dropped
    // alone. Saving A twice keeps one A. Clearing before a load shows that the names come from the
    // answer. The tour is set as C, A, so its first plan is C although the name list stays A, C;
    // running it then shows C, and deleting A touches neither.
    const std::vector<Step> steps = {
        {"save A", [&] { wall->SavePlan(decoder, 1, "A"); }, 1, {"A"}, "", ""},
        {"save B", [&] { wall->SavePlan(decoder, 1, "B"); }, 1, {"A", "B"}, "", ""},
        {"save A again", [&] { wall->SavePlan(decoder, 1, "A"); }, 1, {"A", "B"}, "", ""},
        {"rename B to C", [&] { wall->RenamePlan(decoder, 1, "B", "C"); }, 1, {"A", "C"}, "", ""},
        {"rename to a listed name fails", [&] { wall->RenamePlan(decoder, 1, "A", "C"); }, 1, {"A", "C"}, "", ""},
        {"cleared, then loaded", [&] { plans.ClearPlanNames(); wall->GetPlanNames(decoder, 1); }, 1, {"A", "C"}, "", ""},
        {"names of no wall", [&] { wall->GetPlanNames(decoder, 9); }, 1, {}, "", ""},
        {"names again", [&] { wall->GetPlanNames(decoder, 1); }, 1, {"A", "C"}, "", ""},
        {"tour read", [&] { wall->GetPlanTour(decoder, 1); }, 1, {"A", "C"}, "", ""},
        {"tour set", [&] { wall->SetPlanTour(decoder, 1, 600, {"C", "A"}); }, 1, {"A", "C"}, "C", ""},
        {"tour runs", [&] { wall->EnablePlanTour(decoder, 1, true); }, 1, {"A", "C"}, "C", "C"},
        {"delete A", [&] { wall->DeletePlan(decoder, 1, "A"); }, 1, {"C"}, "C", "C"},
    };
    for (const Step& step : steps) {
        // The counter runs on over all steps, so each step waits for its own answers on top of the
        // count before its request.
        const int before = answers.count;
        step.request();
        QTRY_VERIFY2(answers.count >= before + step.answers, step.what);
        QStringList names;
        plans.GetPlanNames(names);
        QVERIFY2(names == step.names, step.what);
        QVERIFY2(plans.GetFirstTourPlan() == step.firstTour, step.what);
        QVERIFY2(plans.GetCyclePlanName() == step.cycle, step.what);
    }
    QVERIFY(plans.HasPlanName(QStringLiteral("C")));
    // Plan names are compared with case: "C" is kept, "c" is not found.
    QVERIFY(!plans.HasPlanName(QStringLiteral("c")));
    PlanTourInfo tour;
    plans.GetPlanTourInfo(tour);
    QCOMPARE(tour.iDevID, decoder);
    // The 600 comes from the "tour set" step; starting the tour and deleting a plan left it alone.
    QCOMPARE(tour.iInterval, 600);

    // A tour of two plans moves on (1118) and the shown plan follows; with one plan left it stays on it.
    QCOMPARE(wall->SavePlan(decoder, 1, "D"), 0);
    QTRY_VERIFY(plans.HasPlanName(QStringLiteral("D")));
    wall->SetPlanTour(decoder, 1, 1, {"C", "D"});
    wall->EnablePlanTour(decoder, 1, true);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count >= 1, 8000);
    QVERIFY(changed.allOnGuiThread && answers.allOnGuiThread);
    // The tour keeps running while the test looks, so it may already have gone from D back to C;
    // either name is right.
    QVERIFY(plans.GetCyclePlanName() == QStringLiteral("D") || plans.GetCyclePlanName() == QStringLiteral("C"));
    wall->EnablePlanTour(decoder, 1, false);
}

// Hands the plan manager events with failures, missing names and foreign walls. No real wall is
// asked, so device 5 need not exist.
void TestVideoWallManagers::planEdgeAnswers()
{
    PlanManager plans;
    QSignalSpy set(&plans, &PlanManager::SignalSetPlanTour);
    QSignalSpy notified(&plans, &PlanManager::SignalNotifyChangePlan);
    QSignalSpy loaded(&plans, &PlanManager::SignalLoadPlanNames);

    VideoWallPlanListEvent tour;
    tour.m_eventId = EventVideoWallPlanTourReported;
    tour.m_deviceId = 5;
    tour.m_layoutId = 1;
    tour.m_interval = 20;
    // The first tour report fixes device 5, layout 1 as the wall the manager's tour belongs to;
    // the event for layout 2 below is measured against it.
    tour.m_namesData = {"X", "Y"};
    plans.ResponseEvent(&tour);
    QCOMPARE(plans.GetFirstTourPlan(), QStringLiteral("X"));
    // A tour set for another wall changes nothing but is still answered.
    VideoWallPlanListEvent other;
    other.m_eventId = EventVideoWallPlanTourSet;
    other.m_deviceId = 5;
    other.m_layoutId = 2;
    other.m_namesData = {"Z"};
    plans.ResponseEvent(&other);
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.first().at(0).toInt(), 0);
    QCOMPARE(plans.GetFirstTourPlan(), QStringLiteral("X"));
    // A failed tour report is kept with an empty list.
    tour.m_result = 1;
    plans.ResponseEvent(&tour);
    // The event still carries X and Y, so it is the failed result that empties the list.
    QCOMPARE(plans.GetFirstTourPlan(), QString());

    VideoWallPlanCycleEvent cycle;
    cycle.m_eventId = EventVideoWallPlanCycleChanged;
    cycle.m_deviceId = 5;
    cycle.m_layoutId = 1;
    cycle.m_planName = "X";
    // Makes X the shown plan of device 5, layout 1. The plan changes below are taken or ignored by
    // comparison with this wall.
    plans.ResponseEvent(&cycle);
    VideoWallPlanNameEvent change;
    change.m_eventId = EventVideoWallPlanChanged;
    change.m_deviceId = 5;
    change.m_layoutId = 1;
    plans.NotifyEvent(&change);               // no name
    change.m_layoutId = 2;
    change.m_planName = "Y";
    plans.NotifyEvent(&change);               // another wall
    QCOMPARE(notified.count(), 0);
    QCOMPARE(plans.GetCyclePlanName(), QStringLiteral("X"));
    // The same event, now with both a name and the right layout, gets through, so each of the two
    // refusals above was due to the one thing it lacked.
    change.m_layoutId = 1;
    plans.NotifyEvent(&change);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(plans.GetCyclePlanName(), QStringLiteral("Y"));

    // A failed name list still empties the names and is passed on.
    VideoWallPlanListEvent names;
    names.m_eventId = EventVideoWallPlanNamesLoaded;
    names.m_result = 1;
    names.m_namesData = {"Q"};
    plans.ResponseEvent(&names);
    // Filled beforehand, so an empty result shows that GetPlanNames replaces the caller's list and
    // that the "Q" of the failed answer was not kept.
    QStringList kept{"stale"};
    plans.GetPlanNames(kept);
    QVERIFY(kept.isEmpty());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().at(0).toInt(), 1);

    // Rename every occurrence, delete the first only.
    names.m_result = 0;
    // P, Q, P becomes R, Q, R after the rename, and deleting R takes the first one, leaving Q, R.
    names.m_namesData = {"P", "Q", "P"};
    plans.ResponseEvent(&names);
    VideoWallPlanNameEvent renamed;
    renamed.m_eventId = EventVideoWallPlanRenamed;
    renamed.m_planName = "P";
    renamed.m_newName = "R";
    plans.ResponseEvent(&renamed);
    VideoWallPlanNameEvent deleted;
    deleted.m_eventId = EventVideoWallPlanDeleted;
    deleted.m_planName = "R";
    plans.ResponseEvent(&deleted);
    plans.GetPlanNames(kept);
    QCOMPARE(kept, (QStringList{"Q", "R"}));
}

// Checks that the playback manager turns each answer into its own signal with the values
// unchanged, above all the 64-bit ones.
void TestVideoWallManagers::playbackAnswersPassedOn()
{
    PlayBackManager playback;
    QSignalSpy operate(&playback, &PlayBackManager::SignalReplayOperate);
    QSignalSpy speed(&playback, &PlayBackManager::SignallGetReplaySpeed);
    QSignalSpy time(&playback, &PlayBackManager::SignallGetReplayTime);
    QSignalSpy list(&playback, &PlayBackManager::SignalGetReplayList);
    QSignalSpy instance(&playback, &PlayBackManager::SignalGetReplayInstance);

    VideoWallReplayEvent event;
    event.m_deviceId = 0x100000001LL;   // beyond 32 bits
    event.m_replayId = 77;
    // Relies on the four operation ids being consecutive, from started to resumed. The signal's
    // fourth argument is the offset from the first id, 0 to 3, so a new id put between them would
    // break both the count and the numbering.
    for (int id = EventVideoWallReplayStarted; id <= EventVideoWallReplayResumed; ++id) {
        event.m_eventId = id;
        playback.ResponseEvent(&event);
    }
    QCOMPARE(operate.count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Cut to 32 bits this id would read as 1, so a narrowing anywhere on the way shows up.
        QCOMPARE(operate.at(i).at(1).value<int64_t>(), int64_t(0x100000001LL));
        QCOMPARE(operate.at(i).at(3).toInt(), i);
    }
    event.m_eventId = EventVideoWallReplaySpeedReported;
    // A power of two, which a float holds exactly, so no rounding enters the comparison.
    event.m_speed = 0.125f;
    playback.ResponseEvent(&event);
    QCOMPARE(speed.first().at(3).toFloat(), 0.125f);
    event.m_eventId = EventVideoWallReplayTimeReported;
    event.m_time = 1765000000123LL;
    playback.ResponseEvent(&event);
    QCOMPARE(time.first().at(3).value<int64_t>(), int64_t(1765000000123LL));
    // An id that is none of the playback answers brings no signal: the sum stays at four
    // operations, one speed and one time, 6 in all.
    event.m_eventId = 1099;
    playback.ResponseEvent(&event);
    QCOMPARE(operate.count() + speed.count() + time.count(), 6);

    VideoWallReplayListEvent records;
    records.m_eventId = EventVideoWallReplayListReported;
    records.m_result = 1;
    // Three records go in together with a failed result, so the empty list in the signal shows
    // that the manager drops them.
    records.m_listData.resize(3);
    playback.ResponseEvent(&records);
    QVERIFY(list.first().at(3).value<std::vector<VideoWallReplayList_t>>().empty());

    VideoWallReplayInstanceEvent opened;
    opened.m_eventId = EventVideoWallReplayInstance;
    opened.m_compositeId = "B";
    opened.m_windowId = 3;
    // The low 32 bits are zero, so a narrowed handle would arrive as 0.
    opened.m_handle = 0x200000000LL;
    playback.ResponseEvent(&opened);
    QCOMPARE(instance.first().at(2).toString(), QStringLiteral("B"));
    QCOMPARE(instance.first().at(4).value<int64_t>(), int64_t(0x200000000LL));
}

// Creates the application object that Arrivals reads through qApp and that the QTRY waits need to
// deliver queued signals.
QTEST_MAIN(TestVideoWallManagers)
#include "tst_videowallmanagers.moc"
