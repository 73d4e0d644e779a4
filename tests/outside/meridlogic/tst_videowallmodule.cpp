// The video-wall logic module against the simulated wall devices: each request answered by its event with
// the record read at the offsets the client reads, windows and sources on the split decoder and the wall
// controller, a window's source tour and a wall's plan tour moving on by themselves, a device going offline,
// and the module's files (and the controller's own store) across a restart.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <QFile>
#include <QtTest>

#include "meridlogic/cvideowallmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"
#include "support/videowallsite.h"

using namespace MeridLogic;

namespace {
// Copies the bytes out with memcpy because the offset is only a number: a cast pointer would have
// to be aligned for T and would break the aliasing rules. T must be trivially copyable, so strings
// go through StringAt instead.
template <class T>
T At(const void* record, int offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof(T));
    return value;
}

// Reads a pointer that is stored in the record at the offset, not the address of the offset
// itself. Comparing the result with the member therefore checks that both are the same pointer,
// not that two lists have equal contents.
template <class T>
const T* PointerAt(const void* record, int offset)
{
    return At<const T*>(record, offset);
}

// For a string that lies inside the record itself. The result refers into the record, so it is
// valid only while the record lives, and a std::string must really have been constructed at that
// offset.
const std::string& StringAt(const void* record, int offset)
{
    return *reinterpret_cast<const std::string*>(static_cast<const char*>(record) + offset);
}

// Takes the four edges, not a position and a size. Windows are placed on a screen that runs from 0
// to 8192 both ways, so Rect(4096, 0, 8192, 4096) is the upper right quarter.
VideoWallRect_t Rect(int l, int t, int r, int b)
{
    VideoWallRect_t rect;
    rect.left = l;
    rect.top = t;
    rect.right = r;
    rect.bottom = b;
    return rect;
}
} // namespace

// Each test works on its own simulated site, with one log observing both the wall module and the
// device manager. Most requests return nothing useful themselves: Ask sends them and hands back
// the logged answer, where result 0 means done and 1 means refused. Calls that fill an out
// parameter or return a status are compared directly. Within a test the steps build on each other,
// so moving one changes what the later ones find.
class TestVideoWallModule : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each of the test slots below, so the tests do not
    // share a site and may run singly.
    void init();
    void cleanup();
    void recordsAtTheirOffsets();
    void requestsAndTheirAnswers();
    void sourceTourMovesOn();
    void planTourMovesOn();
    void offlineDeviceIs1036AndRefused();
    void filesRoundTripWithoutClearPasswords();
    void aLayoutNamedTwiceInTheWallFileIsReadOnce();
    void numbersPastAnyWallAreReadWithinOne();

private:
    // Sends a request and waits for its answer (the last event with that id after the call).
    WallEventLog::Entry Ask(const std::function<void()>& request, int eventId)
    {
        // The count is taken before the request goes out. An answer that arrives during the call
        // itself would otherwise be counted as old, and the wait would run to its end.
        const int before = m_log.Count(eventId);
        request();
        // A timeout gives a default entry instead of a failure here, because QVERIFY returns
        // without a value and cannot stand in a function that returns an entry. The caller's
        // comparisons have to notice it.
        if (!QTest::qWaitFor([&] { return m_log.Count(eventId) > before; }, KorvaneTest::WaitMs(3000)))
            return WallEventLog::Entry();
        // If more than one event with this id has come in meanwhile, the latest one is returned.
        return m_log.Last(eventId);
    }
    IVideoWallManager* Module() { return m_site->Module(); }

    // Declared before the log, so it would be destroyed after it. The observers registered in init
    // are plain pointers to the log, which is why cleanup drops the site while the log still
    // exists.
    std::unique_ptr<VideoWallSite> m_site;
    WallEventLog m_log;
};

void TestVideoWallModule::init()
{
    // Cleared before the new site is built, so that what is counted later belongs to this test
    // only.
    m_log.Clear();
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    // The log observes two sources: the wall module for the answers, and the device manager below
    // for the online state that the offline test waits for.
    QCOMPARE(Module()->AddObserver(&m_log), 0);
    QCOMPARE(m_site->Devices()->AddObserver(&m_log), 0);
}

void TestVideoWallModule::cleanup()
{
    // Takes the module and the device manager away while the log they report to is still alive.
    m_site.reset();
}

// Each record is filled through its named members and read back by byte offset, so a member that
// is added, removed or reordered fails here. No device takes part; the records live on the stack.
void TestVideoWallModule::recordsAtTheirOffsets()
{
    VideoWallScenesEvent scenes;
    // Every byte of the id is different, so a read that is shifted or only half as wide cannot
    // match by chance.
    scenes.m_deviceId = 0x1122334455667788LL;
    scenes.m_layoutId = 7;
    scenes.m_eventId = 1070;
    scenes.m_result = 1;
    QCOMPARE(At<int32_t>(&scenes, 12), 1070);
    QCOMPARE(At<int32_t>(&scenes, 20), 1);
    QCOMPARE(At<int64_t>(&scenes, 32), 0x1122334455667788LL);
    QCOMPARE(At<int32_t>(&scenes, 40), 7);
    // The layout id takes bytes 40 to 43. The pointer needs an address divisible by 8, so it
    // follows at 48 and not at 44.
    QCOMPARE(PointerAt<std::vector<VideoWallScene_t>>(&scenes, 48), scenes.m_scenes);

    VideoWallWindowFlagEvent flag;
    flag.m_compositeId = "A";
    flag.m_windowId = 5;
    flag.m_flag = true;
    // The string begins at 40 and takes 32 bytes, which puts the window id at 72 and the flag at
    // 76. A standard library with another string size would shift everything behind it.
    QCOMPARE(StringAt(&flag, 40), std::string("A"));
    QCOMPARE(At<int32_t>(&flag, 72), 5);
    QCOMPARE(At<bool>(&flag, 76), true);

    VideoWallWindowModeEvent mode;
    mode.m_workMode = 2;
    // The work mode has the place that the flag has in the record above, but is four bytes wide
    // instead of one.
    QCOMPARE(At<int32_t>(&mode, 76), 2);

    VideoWallSplitCapsEvent caps;
    QCOMPARE(PointerAt<std::vector<int>>(&caps, 72), caps.m_caps);
    VideoWallSplitModeEvent split;
    split.m_splitMode = 2000;
    QCOMPARE(At<int32_t>(&split, 72), 2000);
    VideoWallWindowsOpenedEvent opened;
    QCOMPARE(PointerAt<std::vector<int>>(&opened, 72), opened.m_replaced);
    QCOMPARE(PointerAt<std::vector<VideoWallWindow_t>>(&opened, 88), opened.m_windows);
    VideoWallWindowMovedEvent moved;
    QCOMPARE(PointerAt<VideoWallRect_t>(&moved, 88), moved.m_rect);
    VideoWallZOrderEvent order;
    QCOMPARE(PointerAt<std::vector<VideoWallZOrder_t>>(&order, 80), order.m_order);
    VideoWallSourceEvent source;
    QCOMPARE(PointerAt<VideoWallSource_t>(&source, 80), source.m_source);
    VideoWallSourceListEvent sources;
    QCOMPARE(PointerAt<std::vector<VideoWallSource_t>>(&sources, 80), sources.m_sources);
    VideoWallAudioListEvent audio;
    QCOMPARE(PointerAt<std::vector<VideoWallWindowAudio_t>>(&audio, 72), audio.m_audio);
    VideoWallStatusEvent status;
    QCOMPARE(PointerAt<std::vector<VideoWallLayoutStatus_t>>(&status, 40), status.m_status);

    VideoWallLayoutEvent layout;
    layout.m_layoutId = 3;
    layout.m_enable = true;
    // This record has no screen name in front, so its own fields begin at 40, where the records
    // above keep the string.
    QCOMPARE(At<int32_t>(&layout, 40), 3);
    QCOMPARE(At<bool>(&layout, 44), true);
    VideoWallPlanListEvent plans;
    plans.m_interval = 30;
    QCOMPARE(At<int32_t>(&plans, 44), 30);
    QCOMPARE(PointerAt<std::vector<std::string>>(&plans, 48), plans.m_names);
    VideoWallPlanNameEvent renamed;
    renamed.m_planName = "old";
    renamed.m_newName = "new";
    QCOMPARE(StringAt(&renamed, 48), std::string("old"));
    // The two names lie one behind the other: 48 plus the 32 bytes of the first gives 80 for the
    // second.
    QCOMPARE(StringAt(&renamed, 80), std::string("new"));
    VideoWallPlanCycleEvent cycle;
    cycle.m_planName = "shown";
    cycle.m_enable = true;
    QCOMPARE(StringAt(&cycle, 48), std::string("shown"));
    QCOMPARE(At<bool>(&cycle, 80), true);

    VideoWallReplayInstanceEvent instance;
    instance.m_windowId = 4;
    instance.m_handle = 99;
    QCOMPARE(At<int32_t>(&instance, 72), 4);
    // The window id ends at 76. The handle is eight bytes wide and is aligned to the next multiple
    // of 8, which is 80.
    QCOMPARE(At<int64_t>(&instance, 80), int64_t(99));
    VideoWallReplayEvent replay;
    replay.m_replayId = 12;
    replay.m_speed = 1.5f;
    QCOMPARE(At<int64_t>(&replay, 40), int64_t(12));
    QCOMPARE(At<float>(&replay, 48), 1.5f);
}

// Walks through the requests on two devices with different rules: the decoder divides a screen
// into fixed tiles, the controller lets windows lie anywhere. The controller's wall is deleted
// near the end, so new checks on its windows belong before that.
void TestVideoWallModule::requestsAndTheirAnswers()
{
    const int64_t decoder = m_site->Decoder();
    const int64_t controller = m_site->Controller();
    IVideoWallManager* wall = Module();
    IDeviceManager* devices = m_site->Devices();
    // The two devices must differ in this, as the rest of the test expects different answers from
    // them.
    QVERIFY(devices->IsDecoderBound(controller));
    QVERIFY(!devices->IsDecoderBound(decoder));
    QVERIFY(!devices->IsMultiWallDecoder(decoder));
    QCOMPARE(devices->GetDeviceType(controller), 9);
    // What the page resolves sources and local inputs with: address, port, model, and the channels by kind.
    std::vector<LogicDeviceInfo> map;
    QCOMPARE(devices->GetDeviceMap(map), 0);
    const auto found = std::find_if(map.begin(), map.end(), [&](const LogicDeviceInfo& d) { return d.m_id == decoder; });
    // Checked before the iterator is used: on failure QVERIFY leaves the test, so the end iterator
    // is not dereferenced below.
    QVERIFY(found != map.end());
    QCOMPARE(found->m_address, std::string("192.168.1.150"));
    QCOMPARE(found->m_port, 37777);
    QCOMPARE(found->m_model, std::string("KV-NVD0905"));
    std::vector<ChannelRecord> channels;
    QCOMPARE(devices->GetChannelMap(channels), 0);
    int inputs = 0;
    int outputs = 0;
    for (const ChannelRecord& channel : channels) {
        // The channel map covers more than this one device, so the others have to be skipped
        // before counting.
        if (channel.m_deviceId != decoder)
            continue;
        // The comparison gives 0 or 1, so each channel adds to the count of its own kind only.
        inputs += channel.m_kind == ChannelVideo;
        outputs += channel.m_kind == ChannelVideoOutput;
        if (channel.m_kind == ChannelVideo && channel.m_number == 0)
            QCOMPARE(channel.m_name, std::string("Local Input 1"));
    }
    // Two inputs means channel numbers 0 and 1, which the source checks further down rely on. Four
    // outputs match the four screens of the 2x2 wall.
    QCOMPARE(inputs, 2);
    QCOMPARE(outputs, 4);

    // The decoder's 2x2 wall: four split screens of one tile each.
    WallEventLog::Entry e = Ask([&] { wall->GetCurrentScene(decoder, 1); }, EventVideoWallScenesReported);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.device, decoder);
    QCOMPARE(int(e.scenes.size()), 4);
    // Screens are named by strings, here from "1", while the vector counts from 0.
    QCOMPARE(e.scenes[0].strCompositeID, std::string("1"));
    QVERIFY(!e.scenes[0].bFreeMode);
    QCOMPARE(int(e.scenes[0].vecWindows.size()), 1);
    // The device has no layout 9. The request is still answered, with result 1, so a caller
    // waiting for the event is not left hanging.
    QCOMPARE(Ask([&] { wall->GetCurrentScene(decoder, 9); }, EventVideoWallScenesReported).result, 1);

    e = Ask([&] { wall->GetSplitCaps(decoder, "1"); }, EventVideoWallSplitCapsReported);
    // These are the divisions the decoder accepts, and the next requests are measured against
    // them: 4 is in the list, while 6 and 2000 are not.
    QCOMPARE(e.ints, (std::vector<int>{1, 4, 9, 16}));
    e = Ask([&] { wall->SetSplitMode(decoder, "1", 4); }, EventVideoWallSplitModeSet);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.value, 4);
    QCOMPARE(e.composite, std::string("1"));
    e = Ask([&] { wall->SetSplitMode(decoder, "1", 6); }, EventVideoWallSplitModeSet);
    QCOMPARE(e.result, 1);
    // Mode 2000 is refused here but accepted by the controller below, where it goes with freely
    // placed windows.
    QCOMPARE(Ask([&] { wall->SetSplitMode(decoder, "1", 2000); }, EventVideoWallSplitModeSet).result, 1);
    e = Ask([&] { wall->GetCurrentScene(decoder, 1); }, EventVideoWallScenesReported);
    QCOMPARE(int(e.scenes[0].vecWindows.size()), 4);
    // Divided in four, each tile is 8192 / 2 = 4096 wide and high. Index 3 is the last tile, lower
    // right, so its left edge is 4096 and its bottom edge 8192.
    QCOMPARE(e.scenes[0].vecWindows[3].stRect.left, 4096);
    QCOMPARE(e.scenes[0].vecWindows[3].stRect.bottom, 8192);
    // A local input of the decoder itself shows with the preview stream; another device's channel does not.
    VideoWallSource_t local;
    // Address and port are the decoder's own, as checked in the device map above; that is what
    // makes this source a local input.
    local.bValid = true;
    local.strIP = "192.168.1.150";
    local.iPort = 37777;
    local.iChannel = 1;
    local.iStreamType = 5;
    QCOMPARE(Ask([&] { wall->SetWindowSource(decoder, "1", 2, &local); }, EventVideoWallWindowSourceBound).result, 0);
    // With two inputs, channel 1 is the last valid one and channel 2 is the first past the end.
    local.iChannel = 2;
    QCOMPARE(Ask([&] { wall->SetWindowSource(decoder, "1", 2, &local); }, EventVideoWallWindowSourceBound).result, 1);
    VideoWallSource_t foreign = VideoWallSite::CameraSource(0);
    foreign.iStreamType = 5;
    // The first source in the list is acceptable, the second is not. One bad entry refuses the
    // whole list.
    QCOMPARE(Ask([&] { wall->SetWindowSourceList(decoder, "1", 2, {VideoWallSite::CameraSource(1), foreign}); },
                 EventVideoWallWindowTourListSet).result, 1);
    // Tiles do not move.
    QCOMPARE(Ask([&] { const auto r = Rect(0, 0, 100, 100); wall->MoveWindow(decoder, "1", 1, &r); },
                 EventVideoWallWindowMoved).result, 1);

    // The controller places windows freely.
    e = Ask([&] { wall->SetSplitMode(controller, "B", 2000); }, EventVideoWallSplitModeSet);
    QCOMPARE(e.result, 0);
    // The first list names the windows to be replaced and is empty here, so both rectangles open
    // new windows, side by side in the upper half of the screen.
    e = Ask([&] { wall->OpenWindowsAt(controller, "B", {}, {Rect(0, 0, 4096, 4096), Rect(4096, 0, 8192, 4096)}); },
            EventVideoWallWindowsOpened);
    QCOMPARE(e.result, 0);
    QCOMPARE(int(e.windows.size()), 2);
    // The ids are taken from the answer instead of being assumed, since the module hands them out.
    const int first = e.windows[0].iWindowID;
    const int second = e.windows[1].iWindowID;
    // A window opened later lies above the earlier one.
    QVERIFY(e.windows[1].iZOrder > e.windows[0].iZOrder);
    // A bad rectangle opens nothing.
    QCOMPARE(Ask([&] { wall->OpenWindowsAt(controller, "B", {}, {Rect(10, 10, 5, 5)}); }, EventVideoWallWindowsOpened).result, 1);
    // Replaces the first window by one over the whole lower half. The answer names the replaced
    // ids in its list of numbers.
    e = Ask([&] { wall->OpenWindowsAt(controller, "B", {first}, {Rect(0, 4096, 8192, 8192)}); }, EventVideoWallWindowsOpened);
    QCOMPARE(e.ints, std::vector<int>{first});
    // The first rectangle continues the replaced window.
    const int third = e.windows[0].iWindowID;
    // The replacement keeps the id, so screen B still has two windows, not three: this one and the
    // second.
    QCOMPARE(third, first);
    QCOMPARE(e.windows[0].stRect.top, 4096);

    // The rectangle is passed by pointer, so the lambda needs a named local whose address it can
    // take.
    e = Ask([&] { const auto r = Rect(100, 200, 3000, 4000); wall->MoveWindow(controller, "B", second, &r); },
            EventVideoWallWindowMoved);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.window, second);
    QCOMPARE(e.rect.top, 200);
    QCOMPARE(e.rect.right, 3000);

    e = Ask([&] { wall->LowerWindow(controller, "B", third); }, EventVideoWallWindowLowered);
    QCOMPARE(e.result, 0);
    QCOMPARE(int(e.windows.size()), 2);
    // The answer lists all windows of the screen with their new order, where 1 is the lowest. They
    // are matched by id, so the test does not depend on the sequence in the list.
    for (const VideoWallWindow_t& w : e.windows)
        QCOMPARE(w.iZOrder, w.iWindowID == third ? 1 : 2);
    // Raising the same window swaps the two ranks again: it goes from 1 to 2 and the other one
    // from 2 to 1.
    e = Ask([&] { wall->RaiseWindow(controller, "B", third); }, EventVideoWallWindowRaised);
    for (const VideoWallWindow_t& w : e.windows)
        QCOMPARE(w.iZOrder, w.iWindowID == third ? 2 : 1);

    const VideoWallSource_t camera = VideoWallSite::CameraSource(2);
    e = Ask([&] { wall->SetWindowSource(controller, "B", second, &camera); }, EventVideoWallWindowSourceBound);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.sources.size(), size_t(1));
    QVERIFY(e.sources[0].bValid);
    QCOMPARE(e.sources[0].iChannel, 2);
    // The binding is checked a second time through the scene, so that it is known to be part of
    // the screen's state and not just echoed in the answer.
    e = Ask([&] { wall->GetCurrentScene(controller, 1); }, EventVideoWallScenesReported);
    bool shown = false;
    for (const VideoWallScene_t& scene : e.scenes) {
        // The result is collected over every screen and window, because the position of B or of
        // the window in the lists is not assumed.
        for (const VideoWallWindow_t& w : scene.vecWindows)
            shown = shown || (scene.strCompositeID == "B" && w.iWindowID == second && w.stSource.iChannel == 2);
    }
    QVERIFY(shown);

    e = Ask([&] { wall->SetWindowWorkMode(controller, "B", second, 2); }, EventVideoWallWindowModeSet);
    QCOMPARE(e.value, 2);
    // Mode 7 is refused, and the question after it still gets 2: a refused value does not replace
    // the one before it.
    QCOMPARE(Ask([&] { wall->SetWindowWorkMode(controller, "B", second, 7); }, EventVideoWallWindowModeSet).result, 1);
    QCOMPARE(Ask([&] { wall->GetWindowWorkMode(controller, "B", second); }, EventVideoWallWindowModeReported).value, 2);
    e = Ask([&] { wall->SetWindowAudio(controller, "B", third, true); }, EventVideoWallWindowAudioSet);
    // Flags arrive in the log as numbers, so true is compared as 1.
    QCOMPARE(e.value, 1);
    QCOMPARE(Ask([&] { wall->GetWindowAudioStatus(controller, "B"); }, EventVideoWallWindowAudioReported).result, 0);

    e = Ask([&] { wall->ClearWindowSources(controller, "B", second); }, EventVideoWallWindowSourcesCleared);
    QCOMPARE(e.result, 0);
    // A window without sources answers with an empty list; it stays open until it is closed below.
    QVERIFY(Ask([&] { wall->GetWindowSourceList(controller, "B", second); }, EventVideoWallWindowSourcesReported).sources.empty());
    QCOMPARE(Ask([&] { wall->CloseWindow(controller, "B", second); }, EventVideoWallWindowClosed).result, 0);
    // The id is gone after the first close, so the same request is refused the second time.
    QCOMPARE(Ask([&] { wall->CloseWindow(controller, "B", second); }, EventVideoWallWindowClosed).result, 1);

    // Walls: status, enable, delete.
    e = Ask([&] { wall->EnableVideoWall(controller, 1, false); }, EventVideoWallEnabled);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.value, 0);
    VideoWallSingleWall_t info;
    // This call fills its out parameter and returns at once, without an event, so it is not
    // wrapped in Ask. It shows that the disabling above is really stored.
    QCOMPARE(wall->GetVideoWallInfo(controller, 1, info), 0);
    QVERIFY(!info.bEnable);
    QCOMPARE(info.iDevID, controller);
    QCOMPARE(int(info.vecBlocks.size()), 3);
    QCOMPARE(info.vecBlocks[0].iUnitWidth, 2);
    QCOMPARE(Ask([&] { wall->ClearAllWindows(controller, 1); }, EventVideoWallWindowsCleared).result, 0);
    QCOMPARE(Ask([&] { wall->DeleteVideoWall(controller, 1); }, EventVideoWallDeleted).result, 0);
    // The call demands two lists. Only the first is examined.
    std::vector<VideoWallSingleWall_t> walls, reserved;
    QCOMPARE(wall->GetAllVideoWalls(walls, reserved), 0);
    // With the controller's wall deleted, the decoder's is the only one left.
    QCOMPARE(int(walls.size()), 1);
    QCOMPARE(walls[0].iDevID, decoder);
    QCOMPARE(Ask([&] { wall->ReloadVideoWall(decoder); }, EventVideoWallReloaded).result, 0);
}

// A window alternates between two sources without further requests. The channels 0 and 5 differ,
// so each change can be recognised in the log.
void TestVideoWallModule::sourceTourMovesOn()
{
    const int64_t controller = m_site->Controller();
    IVideoWallManager* wall = Module();
    // One window over the whole of screen C. Its id comes from the answer and is needed by all
    // later requests.
    const WallEventLog::Entry opened =
        Ask([&] { wall->OpenWindowsAt(controller, "C", {}, {Rect(0, 0, 8192, 8192)}); }, EventVideoWallWindowsOpened);
    QCOMPARE(opened.result, 0);
    const int window = opened.windows[0].iWindowID;
    const std::vector<VideoWallSource_t> list{VideoWallSite::CameraSource(0, 1), VideoWallSite::CameraSource(5, 1)};
    WallEventLog::Entry e = Ask([&] { wall->SetWindowSourceList(controller, "C", window, list); }, EventVideoWallWindowTourListSet);
    QCOMPARE(e.sources.size(), size_t(2));
    e = Ask([&] { wall->EnableWindowTour(controller, "C", window, true); }, EventVideoWallWindowTourEnabled);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.value, 1);
    // The status request is answered by the cycle event, not by an event named after the request.
    // Waiting for another id would time out.
    QCOMPARE(Ask([&] { wall->GetWindowTourStatus(controller, "C", window); }, EventVideoWallWindowCycleChanged).value, 1);

    // The tour moves on to the second source, then back to the first, each as a notification.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Count(EventVideoWallWindowTourSourceChanged) >= 2, 8000);
    // Collects the changes in the order they were logged. At least two are there, because the wait
    // above ended with that count, so both indexes used below exist.
    std::vector<int> channels;
    for (const WallEventLog::Entry& entry : m_log.Entries()) {
        if (entry.id == EventVideoWallWindowTourSourceChanged) {
            // Events that come by themselves carry kind 2; the plan change and the offline report
            // in the other tests are checked for the same value.
            QCOMPARE(entry.kind, 2);
            QCOMPARE(entry.window, window);
            channels.push_back(entry.sources.at(0).iChannel);
        }
    }
    // The tour starts on the first source, channel 0, so the first change goes to channel 5 and
    // only the second one returns to 0.
    QCOMPARE(channels[0], 5);
    QCOMPARE(channels[1], 0);

    // Stopped, or replaced by one source, it stays.
    QCOMPARE(Ask([&] { wall->EnableWindowTour(controller, "C", window, false); }, EventVideoWallWindowTourEnabled).result, 0);
    // Asks again after stopping, so that the stored state is checked and not only the answer to
    // the request.
    QCOMPARE(Ask([&] { wall->GetWindowTourStatus(controller, "C", window); }, EventVideoWallWindowCycleChanged).value, 0);
}

// Two plans that differ visibly on screen 2 are toured, then renamed and deleted. A plan keeps
// what the wall shows at the moment of saving, so the order of saving and changing matters.
void TestVideoWallModule::planTourMovesOn()
{
    const int64_t decoder = m_site->Decoder();
    IVideoWallManager* wall = Module();
    const VideoWallSource_t camera = VideoWallSite::CameraSource(1);
    // Must come before screen 2 is changed, or this plan would hold the same picture as the next
    // one.
    QCOMPARE(Ask([&] { wall->SavePlan(decoder, 1, "Empty wall"); }, EventVideoWallPlanSaved).result, 0);
    // Has to precede the source, because tile 3 exists only once the screen is divided in four.
    QCOMPARE(Ask([&] { wall->SetSplitMode(decoder, "2", 4); }, EventVideoWallSplitModeSet).result, 0);
    QCOMPARE(Ask([&] { wall->SetWindowSource(decoder, "2", 3, &camera); }, EventVideoWallWindowSourceBound).result, 0);
    WallEventLog::Entry e = Ask([&] { wall->SavePlan(decoder, 1, "Quad"); }, EventVideoWallPlanSaved);
    QCOMPARE(e.name, std::string("Quad"));
    // A plan needs a name. The refused one does not appear in the list read next.
    QCOMPARE(Ask([&] { wall->SavePlan(decoder, 1, ""); }, EventVideoWallPlanSaved).result, 1);
    e = Ask([&] { wall->GetPlanNames(decoder, 1); }, EventVideoWallPlanNamesLoaded);
    QCOMPARE(e.names, (std::vector<std::string>{"Empty wall", "Quad"}));

    // One unknown name refuses the tour as a whole, though the other plan exists.
    QCOMPARE(Ask([&] { wall->SetPlanTour(decoder, 1, 1, {"Empty wall", "Missing"}); }, EventVideoWallPlanTourSet).result, 1);
    e = Ask([&] { wall->SetPlanTour(decoder, 1, 1, {"Empty wall", "Quad"}); }, EventVideoWallPlanTourSet);
    QCOMPARE(e.result, 0);
    // The value in the answer is the interval that was set, the third argument of the request.
    QCOMPARE(e.value, 1);
    // The request leads to two events. The wait is for the one naming the plan shown first, and
    // the plain answer is then read from the log.
    e = Ask([&] { wall->EnablePlanTour(decoder, 1, true); }, EventVideoWallPlanCycleChanged);
    QCOMPARE(e.name, std::string("Empty wall"));
    QCOMPARE(e.value, 1);
    QCOMPARE(m_log.Last(EventVideoWallPlanTourEnabled).result, 0);

    // The tour shows the next plan after its interval: screen 2 is split in four again, channel 1 in tile 3.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Count(EventVideoWallPlanChanged) >= 1, 8000);
    e = m_log.Last(EventVideoWallPlanChanged);
    QCOMPARE(e.kind, 2);
    // The tour began with "Empty wall", so the first change must lead to the second plan in the
    // list.
    QCOMPARE(e.name, std::string("Quad"));
    // Stopped before the scene is read, so that the wall does not change between the next two
    // requests.
    QCOMPARE(Ask([&] { wall->EnablePlanTour(decoder, 1, false); }, EventVideoWallPlanTourEnabled).result, 0);
    e = Ask([&] { wall->GetCurrentScene(decoder, 1); }, EventVideoWallScenesReported);
    // The tour may have moved on once more before it was stopped, so the test asks which plan is
    // shown and expects the matching picture.
    const std::string shownPlan = Ask([&] { wall->GetPlanTourStatus(decoder, 1); }, EventVideoWallPlanCycleChanged).name;
    // Refers into the entry held in e, so e must not be assigned again until the checks on this
    // screen are done.
    const VideoWallScene_t& screen2 = e.scenes.at(1);
    QCOMPARE(screen2.strCompositeID, std::string("2"));
    if (shownPlan == "Quad") {
        QCOMPARE(int(screen2.vecWindows.size()), 4);
        // Window ids count from 1 and the vector from 0, so the source bound to window 3 is found
        // at index 2.
        QCOMPARE(screen2.vecWindows[2].stSource.iChannel, 1);
    } else {
        QCOMPARE(int(screen2.vecWindows.size()), 1);
    }

    // Renaming follows into the tour; deleting drops the plan from it.
    QCOMPARE(Ask([&] { wall->RenamePlan(decoder, 1, "Quad", "Empty wall"); }, EventVideoWallPlanRenamed).result, 1);
    // The attempt before this used a name that another plan already has and was refused. This name
    // is free.
    e = Ask([&] { wall->RenamePlan(decoder, 1, "Quad", "Four"); }, EventVideoWallPlanRenamed);
    QCOMPARE(e.result, 0);
    QCOMPARE(e.newName, std::string("Four"));
    QCOMPARE(Ask([&] { wall->DeletePlan(decoder, 1, "Empty wall"); }, EventVideoWallPlanDeleted).result, 0);
    QCOMPARE(Ask([&] { wall->DeletePlan(decoder, 1, "Empty wall"); }, EventVideoWallPlanDeleted).result, 1);
    // The list proves both changes together: "Quad" is carried on under its new name and "Empty
    // wall" is gone.
    e = Ask([&] { wall->GetPlanTour(decoder, 1); }, EventVideoWallPlanTourReported);
    QCOMPARE(e.names, std::vector<std::string>{"Four"});
    QCOMPARE(Ask([&] { wall->LoadPlan(decoder, 1, "Four"); }, EventVideoWallPlanLoaded).result, 0);
    // The old name no longer leads to a plan after the renaming.
    QCOMPARE(Ask([&] { wall->LoadPlan(decoder, 1, "Quad"); }, EventVideoWallPlanLoaded).result, 1);
}

// Takes the controller off the simulated network and checks the report first, then the device
// state, then that wall requests are refused.
void TestVideoWallModule::offlineDeviceIs1036AndRefused()
{
    const int64_t controller = m_site->Controller();
    QVERIFY(m_site->Site().Site()->SetOnline(VideoWallSite::kControllerSerial, false));
    // The report of a login may still arrive before it.
    QTRY_VERIFY_WITH_TIMEOUT(m_log.Count(EventDeviceOnlineStateChanged) >= 1 &&
                                 !m_log.Last(EventDeviceOnlineStateChanged).online, 5000);
    const WallEventLog::Entry e = m_log.Last(EventDeviceOnlineStateChanged);
    QCOMPARE(e.device, controller);
    QVERIFY(!e.online);
    QCOMPARE(e.kind, 2);
    // Polled instead of checked once, so the device manager's own state has time to follow the
    // event.
    QTRY_VERIFY(!m_site->Devices()->IsDeviceOnline(controller));
    // An offline device still gets its requests answered, with result 1, instead of leaving the
    // caller to wait.
    QCOMPARE(Ask([&] { Module()->GetCurrentScene(controller, 1); }, EventVideoWallScenesReported).result, 1);
    QCOMPARE(Ask([&] { Module()->ReloadVideoWall(controller); }, EventVideoWallReloaded).result, 1);
}

// Follows a source, a disabled wall and a toured plan through saving, reading again on the same
// site, and reading on a new site. The state has to be set up before the save, in this order,
// since the plan takes over the source shown at that moment.
void TestVideoWallModule::filesRoundTripWithoutClearPasswords()
{
    const int64_t decoder = m_site->Decoder();
    const int64_t controller = m_site->Controller();
    IVideoWallManager* wall = Module();
    const QString wallFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWall.xml");
    const QString planFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWallPlan.xml");
    // The path of the wall file is passed in the local 8-bit encoding and that of the plan file in
    // UTF-8, here and in the later calls. With characters outside ASCII the two can differ.
    QCOMPARE(Ask([&] { wall->LoadVideoWalls(wallFile.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    // Wall loading is finished by an event and must be awaited; plan loading returns its result
    // directly.
    QCOMPARE(wall->LoadVideoWallPlans(planFile.toUtf8().constData()), 0);

    VideoWallSource_t camera = VideoWallSite::CameraSource(3);
    // A striking text that can be searched for in the saved file and compared after reading back.
    camera.strPassword = "Secret#Wall1";
    QCOMPARE(Ask([&] { wall->SetWindowSource(decoder, "4", 1, &camera); }, EventVideoWallWindowSourceBound).result, 0);
    QCOMPARE(Ask([&] { wall->EnableVideoWall(decoder, 1, false); }, EventVideoWallEnabled).result, 0);
    QCOMPARE(Ask([&] { wall->SavePlan(decoder, 1, "Night"); }, EventVideoWallPlanSaved).result, 0);
    QCOMPARE(Ask([&] { wall->SetPlanTour(decoder, 1, 30, {"Night"}); }, EventVideoWallPlanTourSet).result, 0);
    // The controller gets a plan too, only to show further down where it is stored and where it is
    // not.
    QCOMPARE(Ask([&] { wall->SavePlan(controller, 1, "Lobby day"); }, EventVideoWallPlanSaved).result, 0);
    QCOMPARE(wall->SaveVideoWalls(wallFile.toLocal8Bit().constData()), 0);
    QCOMPARE(wall->SaveVideoWallPlans(planFile.toUtf8().constData()), 0);

    // The page opened anew reads the files again: what the decoder shows stays.
    QCOMPARE(Ask([&] { wall->LoadVideoWalls(wallFile.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    QCOMPARE(wall->LoadVideoWallPlans(planFile.toUtf8().constData()), 0);
    // Still one source after reading the files again: loading does not reset what the screen
    // shows.
    WallEventLog::Entry still = Ask([&] { wall->GetWindowSourceList(decoder, "4", 1); }, EventVideoWallWindowSourcesReported);
    QCOMPARE(still.sources.size(), size_t(1));
    QCOMPARE(Ask([&] { wall->GetPlanTour(decoder, 1); }, EventVideoWallPlanTourReported).value, 30);

    QFile plans(planFile);
    QVERIFY(plans.open(QIODevice::ReadOnly));
    const QByteArray planText = plans.readAll();
    QVERIFY(planText.contains("Night"));
    QVERIFY(!planText.contains("Secret#Wall1"));
    QFile walls(wallFile);
    QVERIFY(walls.open(QIODevice::ReadOnly));
    QVERIFY(walls.readAll().contains("Control Room 2x2"));
    // The controller keeps its own walls and plans; they are not in the module's files.
    QVERIFY(!planText.contains("Lobby day"));
    QVERIFY(Sim::Site::Instance()->WallXml(VideoWallSite::kControllerSerial).find("Lobby day") != std::string::npos);

    // A fresh library reads them back: the wall stays disabled, the plan brings the source with its password.
    QTemporaryDir kept;
    // The copies go to a directory of the test's own, so they do not depend on the old site's
    // directory. QFile::copy refuses to overwrite, but the directory is new and empty.
    QVERIFY(QFile::copy(wallFile, kept.filePath(QStringLiteral("VideoWall.xml"))));
    QVERIFY(QFile::copy(planFile, kept.filePath(QStringLiteral("VideoWallPlan.xml"))));
    // Released by itself first. With reset(new VideoWallSite) alone, the new site would be built
    // while the old one still existed.
    m_site.reset();
    m_log.Clear();
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    // The earlier pointer belonged to the module that was just destroyed, so it has to be fetched
    // again, and the log registered again.
    wall = Module();
    QCOMPARE(wall->AddObserver(&m_log), 0);
    // The files refer to devices by id. Only if the new site gives the decoder the same id can its
    // entries be found.
    QCOMPARE(m_site->Decoder(), decoder);
    const QString keptWalls = kept.filePath(QStringLiteral("VideoWall.xml"));
    const QString keptPlans = kept.filePath(QStringLiteral("VideoWallPlan.xml"));
    QCOMPARE(Ask([&] { wall->LoadVideoWalls(keptWalls.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    QCOMPARE(wall->LoadVideoWallPlans(keptPlans.toUtf8().constData()), 0);
    VideoWallSingleWall_t info;
    QCOMPARE(wall->GetVideoWallInfo(decoder, 1, info), 0);
    QVERIFY(!info.bEnable);
    QCOMPARE(Ask([&] { wall->GetPlanNames(decoder, 1); }, EventVideoWallPlanNamesLoaded).names, std::vector<std::string>{"Night"});
    QCOMPARE(Ask([&] { wall->GetPlanTour(decoder, 1); }, EventVideoWallPlanTourReported).value, 30);
    // Reading the files only makes the plan known. Loading it is what puts its source on screen 4,
    // which the next request reads.
    QCOMPARE(Ask([&] { wall->LoadPlan(decoder, 1, "Night"); }, EventVideoWallPlanLoaded).result, 0);
    const WallEventLog::Entry list = Ask([&] { wall->GetWindowSourceList(decoder, "4", 1); }, EventVideoWallWindowSourcesReported);
    QCOMPARE(list.sources.size(), size_t(1));
    QCOMPARE(list.sources[0].strPassword, std::string("Secret#Wall1"));
    QCOMPARE(list.sources[0].iChannel, 3);

    // A damaged file is set aside, never overwritten in place.
    QVERIFY(QFile::remove(keptPlans));
    QFile damaged(keptPlans);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Ends in the middle of a tag, so it cannot be parsed as XML.
    damaged.write("<VideoWallPlans><Device");
    // Closed before loading, so that the written bytes are in the file and not still in the
    // buffer.
    damaged.close();
    QCOMPARE(wall->LoadVideoWallPlans(keptPlans.toUtf8().constData()), -1);
    // Exactly one renamed file lies beside the original path, recognisable by its suffix.
    QCOMPARE(QDir(kept.path()).entryList({QStringLiteral("VideoWallPlan.xml.damaged-*")}).size(), 1);
}

void TestVideoWallModule::aLayoutNamedTwiceInTheWallFileIsReadOnce()
{
    const int64_t decoder = m_site->Decoder();
    IVideoWallManager* wall = Module();
    const QString wallFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWall.xml");
    const QString planFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWallPlan.xml");
    // The tag is left open on purpose: the wall file adds a serial attribute to it, the plan file
    // closes it at once.
    const QByteArray device = "<Device id=\"" + QByteArray::number(qint64(decoder)) + "\"";
    QVERIFY(TestFiles::WriteAll(wallFile,
                                "<VideoWalls>" + device + " serial=\"" + VideoWallSite::kDecoderSerial + "\">"
                                "<VideoWall layout=\"1\" name=\"First\" rows=\"1\" cols=\"1\"><Block id=\"4\" name=\"Main\"/></VideoWall>"
                                "<VideoWall layout=\"1\" name=\"Second\" rows=\"1\" cols=\"1\"/></Device></VideoWalls>"));
    QVERIFY(TestFiles::WriteAll(planFile,
                                "<VideoWallPlans>" + device + "><Wall layout=\"1\"><Plan name=\"Night\"/></Wall></Device></VideoWallPlans>"));

    QCOMPARE(Ask([&] { wall->LoadVideoWalls(wallFile.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    QCOMPARE(wall->LoadVideoWallPlans(planFile.toUtf8().constData()), 0);
    std::vector<VideoWallSingleWall_t> read;
    QCOMPARE(wall->GetDeviceVideoWalls(decoder, read), 0);
    // Both entries use layout 1 and only one wall results. It is called "First", so the later
    // entry is dropped and does not overwrite the earlier one.
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0].strName, std::string("First"));

    // Saved and read again, the layout keeps its plans.
    QCOMPARE(wall->SaveVideoWalls(wallFile.toLocal8Bit().constData()), 0);
    QCOMPARE(wall->SaveVideoWallPlans(planFile.toUtf8().constData()), 0);
    // Reads the files the module wrote itself, so the plan has to survive the round trip and not
    // only the first reading.
    QCOMPARE(Ask([&] { wall->LoadVideoWalls(wallFile.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    QCOMPARE(wall->LoadVideoWallPlans(planFile.toUtf8().constData()), 0);
    QCOMPARE(Ask([&] { wall->GetPlanNames(decoder, 1); }, EventVideoWallPlanNamesLoaded).names,
             std::vector<std::string>{"Night"});
}

// Feeds 2147483647, the largest 32-bit int, into sizes, edges and a window id. Adding one to it
// would overflow, so the reader has to limit or reject such values before calculating with them.
void TestVideoWallModule::numbersPastAnyWallAreReadWithinOne()
{
    const int64_t decoder = m_site->Decoder();
    IVideoWallManager* wall = Module();
    const QString wallFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWall.xml");
    const QString planFile = m_site->Env().ConfigDir() + QStringLiteral("/VideoWallPlan.xml");
    const QByteArray device = "<Device id=\"" + QByteArray::number(qint64(decoder)) + "\"";
    QVERIFY(TestFiles::WriteAll(wallFile,
                                "<VideoWalls>" + device + " serial=\"" + VideoWallSite::kDecoderSerial + "\">"
                                "<VideoWall layout=\"1\" name=\"Huge\" rows=\"2147483647\" cols=\"5\"><Block id=\"2\" name=\"All\" "
                                "unitRows=\"2147483647\" left=\"0\" top=\"3\" right=\"2147483647\" bottom=\"2147483647\"/>"
                                "</VideoWall></Device></VideoWalls>"));
    QVERIFY(TestFiles::WriteAll(planFile,
                                "<VideoWallPlans>" + device + "><Wall layout=\"1\"><Plan name=\"Far\"><Screen id=\"2\" split=\"2000\">"
                                "<Window id=\"2147483647\" left=\"0\" top=\"0\" right=\"4096\" bottom=\"4096\"/>"
                                "<Window id=\"3\" left=\"4096\" top=\"0\" right=\"8192\" bottom=\"4096\"/>"
                                "</Screen></Plan></Wall></Device></VideoWallPlans>"));
    QCOMPARE(Ask([&] { wall->LoadVideoWalls(wallFile.toLocal8Bit().constData()); }, EventVideoWallsLoaded).result, 0);
    QCOMPARE(wall->LoadVideoWallPlans(planFile.toUtf8().constData()), 0);

    // The wall's grid and its screen's cells end at the last grid line a stored wall may reach.
    std::vector<VideoWallSingleWall_t> read;
    QCOMPARE(wall->GetDeviceVideoWalls(decoder, read), 0);
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0].iRows, 1024);
    // The file says 5 columns, but the screen's right edge is limited to column 1023. Counted from
    // 0, that makes the grid 1024 columns wide.
    QCOMPARE(read[0].iColumns, 1024);
    QCOMPARE(read[0].vecBlocks.size(), size_t(1));
    const VideoWallBlock_t& block = read[0].vecBlocks[0];
    QCOMPARE(block.iUnitHeight, 1024);
    QCOMPARE(block.iRight, 1023);
    // A value within the range is kept as it was given; only the ones beyond it are cut.
    QCOMPARE(block.iTop, 3);
    QCOMPARE(block.iBottom, 1023);
    // Every screen of it switches off together, the last one too.
    QCOMPARE(wall->SetScreenPower(decoder, 1, "2", -1, false), 0);
    // The power state of a single screen is asked of the concrete class, so the interface pointer
    // has to be cast and checked.
    auto* module = dynamic_cast<CVideoWallManager*>(wall);
    QVERIFY(module != nullptr);
    // The block covers columns 0 to 1023 and rows 3 to 1023, which is 1024 x 1021 = 1045504 cells.
    // Counted from 0, the last is 1045503, and 0 means it is off.
    QCOMPARE(module->GetScreenPower(decoder, 1, "2", 1024 * 1021 - 1), 0);

    // A window whose id leaves no id for the next window is not read; the others are.
    QCOMPARE(Ask([&] { wall->LoadPlan(decoder, 1, "Far"); }, EventVideoWallPlanLoaded).result, 0);
    const WallEventLog::Entry scene = Ask([&] { wall->GetCurrentScene(decoder, 1); }, EventVideoWallScenesReported);
    // Looked up by name, since the position of the screen in the list is not assumed. The check
    // after it guards the uses of the iterator.
    const auto screen = std::find_if(scene.scenes.begin(), scene.scenes.end(),
                                     [](const VideoWallScene_t& s) { return s.strCompositeID == "2"; });
    QVERIFY(screen != scene.scenes.end());
    QCOMPARE(screen->vecWindows.size(), size_t(1));
    QCOMPARE(screen->vecWindows[0].iWindowID, 3);
}

// Supplies main and runs the slots. The include after it is needed because the Q_OBJECT class is
// defined in this .cpp, so its meta-object code must be compiled here.
QTEST_MAIN(TestVideoWallModule)
#include "tst_videowallmodule.moc"
