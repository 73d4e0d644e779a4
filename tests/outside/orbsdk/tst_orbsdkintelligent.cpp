/*
 * Runs the SDK's intelligent module against a simulated site of two cameras and checks what
 * reaches the registered callbacks. The callbacks store decoded or copied messages under a mutex,
 * and the test thread polls those stores until the expected answer is there. Requests name a
 * channel by a string such as 42$1$0$601, with the device id first and the channel id last. The
 * simulated site is one instance shared by the tests, so an online state, a rule list or a set
 * answer changed by one test is put back before the next.
 */
#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>

#include "netsdk/ivsrulerecords.h"
#include "netsdk/qxconfigsdk.h"
#include "netsdk/qxnetsdk.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/orbsdkheatmapmsg.h"
#include "orbsdk/orbsdkpersoncountmsg.h"
#include "sim/simpeoplecount.h"
#include "sim/simivs.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/savedivsrules.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Gate Camera" serial="INT-IPC-1" address="10.5.0.5" port="37777" typeCode="1"
          heatMap="0,1" heatMapRefused="1" ivs="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Gate"/>
  </Device>
  <Device kind="ipcamera" name="Shop Counter" serial="INT-IPC-2" address="10.5.0.6" port="37777" typeCode="1"
          peopleCount="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Shop"/>
  </Device>
</SimSite>
)";

// Analysis messages per session, decoded, with whether one came on the test's thread.
struct Analysis
{
    // Guards the fields below: the callback writes them on the module's thread while the test
    // reads them on its own.
    std::mutex mutex;
    QMap<int, int> counts;
    QMap<int, Sim::IvsScene> scenes;
    bool onMain = false;
    bool undecodable = false;
    // Taken when the struct is built, so it has to be built on the test's thread for onMain to
    // mean anything.
    std::thread::id main = std::this_thread::get_id();

    // Static because registration takes a plain function and a user pointer; the pointer handed
    // over at registration comes back here as the Analysis to fill.
    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<Analysis*>(user);
        auto* data = dynamic_cast<OrbSdk::ORBSDKIntelligentMsg*>(message);
        // Both the class and the type number must match; anything else is turned away with -1 and
        // leaves the counts alone.
        if (!data || message->nMsgType != OrbSdk::ORBSDK_MSG_INTELLIGENT_DATA)
            return -1;
        Sim::IvsScene scene;
        std::lock_guard<std::mutex> lock(self->mutex);
        // A scene that fails to decode is still counted and stored, so a test that waits on Count
        // has to look at undecodable as well.
        if (!Sim::DecodeScene(static_cast<const char*>(data->pData), data->nDataLen, &scene))
            self->undecodable = true;
        ++self->counts[data->nSessionId];
        // Only the latest scene of a session is kept. A test that waits for a change polls this
        // entry until the new scene has replaced the old one.
        self->scenes[data->nSessionId] = scene;
        self->onMain = self->onMain || std::this_thread::get_id() == self->main;
        return 0;
    }
    int Count(int session)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A session that has received nothing reads as 0, and value() adds no entry for it.
        return counts.value(session);
    }
};
// Copies of the person-count replies, kept after the callback as a receiver keeps them.
struct PersonCountReplies
{
    std::mutex mutex;
    // Replies wait here in order of arrival, held through the base type but built as their own
    // class, so Next can cast them back.
    std::vector<std::shared_ptr<OrbSdk::ORBSDKCBMessage>> replies;
    bool onMain = false;
    std::thread::id main = std::this_thread::get_id();

    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<PersonCountReplies*>(user);
        std::shared_ptr<OrbSdk::ORBSDKCBMessage> copy;
        // The copy is made from the concrete class; copying through the base would cut off the
        // total, the handle and the records.
        if (auto* count = dynamic_cast<OrbSdk::QueryPersonCountMsg*>(message)) {
            copy = std::make_shared<OrbSdk::QueryPersonCountMsg>(*count);
        } else if (auto* page = dynamic_cast<OrbSdk::QueryPersonCountByPageMsg*>(message)) {
            copy = std::make_shared<OrbSdk::QueryPersonCountByPageMsg>(*page);
            // The message is emptied once the copy exists, so the records a test reads later are
            // reached through the copy alone.
            page->pRecords = nullptr;
            page->nCount = 0;
        } else if (message->nMsgType == OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP) {
            // The stop reply has no class of its own here, so its type number is what tells it
            // from other messages.
            copy = std::make_shared<OrbSdk::ORBSDKCBMessage>(*message);
        } else {
            return 0;
        }
        std::lock_guard<std::mutex> lock(self->mutex);
        self->onMain = self->onMain || std::this_thread::get_id() == self->main;
        self->replies.push_back(copy);
        return 0;
    }
    // The next reply, waiting for it up to five seconds (stretched for a loaded machine); null when none came.
    template <class Message>
    std::shared_ptr<Message> Next()
    {
        // Polls instead of blocking: each round looks at the queue under the lock, then lets go of
        // it and waits 5 ms with Qt events running. Holding the lock across the wait would keep
        // the callback from adding the reply.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < KorvaneTest::WaitMs(5000)) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!replies.empty()) {
                    // The front reply is removed even when it is of another class. The cast then
                    // gives null, so a reply out of order fails the caller's check instead of
                    // being skipped.
                    auto next = std::dynamic_pointer_cast<Message>(replies.front());
                    replies.erase(replies.begin());
                    return next;
                }
            }
            QTest::qWait(5);
        }
        return nullptr;
    }
};

// What the heat-map answers carried, read by position as receivers read them, the grid copied.
struct HeatMapAnswers
{
    struct Answer
    {
        int32_t result = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        // Owns its bytes, so it stays valid after the callback has returned and the message's grid
        // pointer no longer counts.
        QByteArray grid;
    };
    std::mutex mutex;
    std::vector<Answer> answers;

    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        if (message->nMsgType != OrbSdk::ORBSDK_MSG_HEATMAP_DATA)
            return 0;
        // The values are fetched by byte offset, not by member name, so a field that moves in the
        // message shows up as a wrong answer. The offsets presume 8-byte pointers: the height ends
        // at 140 and the grid pointer sits at the next multiple of 8, 144.
        const char* bytes = reinterpret_cast<const char*>(message);
        Answer answer;
        std::memcpy(&answer.result, bytes + 20, 4);
        std::memcpy(&answer.width, bytes + 132, 4);
        std::memcpy(&answer.height, bytes + 136, 4);
        const unsigned char* grid = nullptr;
        // This copies the pointer itself; the cells are copied below, width times height bytes of
        // them.
        std::memcpy(&grid, bytes + 144, sizeof grid);
        // Without a grid the answer keeps an empty array, which is what the refused and empty
        // queries are checked for.
        if (grid != nullptr)
            answer.grid = QByteArray(reinterpret_cast<const char*>(grid), int(answer.width * answer.height));
        auto* self = static_cast<HeatMapAnswers*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->answers.push_back(answer);
        return 0;
    }
    bool Next(Answer* out)
    {
        // The lambda runs again and again until it returns true or the time is up. It takes the
        // lock anew on each try, and out is written only when an answer was there.
        return QTest::qWaitFor([&] {
            std::lock_guard<std::mutex> lock(mutex);
            if (answers.empty())
                return false;
            *out = answers.front();
            answers.erase(answers.begin());
            return true;
        }, KorvaneTest::WaitMs(5000));
    }
};

// Writes the channel's rule list to the camera as the rule settings do; false when the camera refused it.
using KeptRule = SavedIvsRule;
// The address is that of the first camera, INT-IPC-1. The channel counts from 0 on the device, so
// 0 is the SDK's channel 601 and 1 is 602.
bool SaveRules(int channel, const std::vector<KeptRule>& rules)
{
    return SaveIvsRules("10.5.0.5", "admin", "pw", channel, rules);
}

// Distance in bytes from the start of an object to one of its fields; both pointers must belong to
// the same object.
ptrdiff_t Offset(const void* object, const void* field)
{
    return static_cast<const char*>(field) - static_cast<const char*>(object);
}
} // namespace

// Qt Test runs initTestCase first and then the other private slots in the order declared. Each
// test makes its own environment and entity, while the site loaded at the start stays the same for
// the whole run.
class TestOrbSdkIntelligent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void analysisOfSubscribedSessionsArrivesOnTheModuleThread();
    void rulesSavedOnTheChannelReplaceTheSitesTripwires();
    void regionsReachTheOverlayWholeWhicheverProgramSavedThem();
    void trackingRequestsNeedAKnownDeviceOnline();
    void personCountQueriesOpenPageAndCloseOnTheDevice();
    void heatMapAnswersCarryTheDevicesGrid();

private:
    // Declared outside the slots section, so Qt Test does not take it for a test.
    OrbSdk::IORBSDKIntelligent* Module(OrbSdk::IORBSDKEntity* entity);

    QTemporaryDir m_siteDir;
};

void TestOrbSdkIntelligent::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    // A failed check here keeps the tests from running, since none of them can work without the
    // site.
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

// Adds both cameras to the entity and returns its intelligent module, or null when the module is
// of another class. Tests call it once per entity, before any request, because requests for a
// device that was not added are refused.
OrbSdk::IORBSDKIntelligent* TestOrbSdkIntelligent::Module(OrbSdk::IORBSDKEntity* entity)
{
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 42;
    device.strSerialNumber = "INT-IPC-1";
    // The place in this list is the channel's index on the device: 601 is channel 0 and 602 is
    // channel 1. Expected values taken from the simulator use that index.
    device.vecVideoChannelIDs = {601, 602};
    auto* devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    devices->AddDevice(device);
    // The same struct serves for the second camera, so each field set above is set again.
    device.nDeviceID = 43;
    device.strSerialNumber = "INT-IPC-2";
    device.vecVideoChannelIDs = {701, 702};
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))->AddDevice(device);
    return dynamic_cast<OrbSdk::IORBSDKIntelligent*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
}

void TestOrbSdkIntelligent::analysisOfSubscribedSessionsArrivesOnTheModuleThread()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    QVERIFY(module);
    QCOMPARE(module->GetModuleType(), 6);
    Analysis analysis;
    QCOMPARE(module->RegisterCallback(&Analysis::Callback, &analysis), 0);

    // Refused at once: 999 is not a channel of device 42, no device 77 was added, and a null
    // channel names nothing.
    QCOMPARE(module->SubscribeIntelligent("42$1$0$999", 7), -1);
    QCOMPARE(module->SubscribeIntelligent("77$1$0$601", 7), -1);
    QCOMPARE(module->SubscribeIntelligent(nullptr, 7), -1);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$602", 7), 0);
    // Subscribing the same session again succeeds but is not counted twice; a single unsubscribe
    // further down ends it.
    QCOMPARE(module->SubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 8), 0);
    QTRY_VERIFY(analysis.Count(7) >= 2 && analysis.Count(8) >= 2);
    {
        // The lock covers just this block. Kept any longer, it would stall the callback during the
        // waits that follow.
        std::lock_guard<std::mutex> lock(analysis.mutex);
        QVERIFY(!analysis.onMain);
        QVERIFY(!analysis.undecodable);
        // Each session carries its own channel's objects (channel 1: ids 101 and 102).
        QCOMPARE(analysis.scenes[7].objects.size(), size_t(2));
        QCOMPARE(analysis.scenes[7].objects[0].id, 101);
        // Session 8 watches 601, which is channel 0, where the first object has id 1.
        QCOMPARE(analysis.scenes[8].objects[0].id, 1);
        QCOMPARE(analysis.scenes[8].rules.size(), size_t(1));
    }

    // An offline device sends nothing; an unsubscribed session gets nothing more.
    Sim::Site::Instance()->SetOnline("INT-IPC-1", false);
    QTest::qWait(KorvaneTest::WaitMs(250));   // what was on its way lands, late on a loaded machine
    // The baseline is taken after the wait, so a message already under way when the camera went
    // offline is not mistaken for a new one.
    const int offline = analysis.Count(7);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(7), offline);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", true);
    // The subscription outlives the time offline: messages resume without a new subscribe call.
    QTRY_VERIFY(analysis.Count(7) > offline);
    QCOMPARE(module->UnsubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->UnsubscribeIntelligent("42$1$0$602", 7), -1);
    QTest::qWait(KorvaneTest::WaitMs(250));   // what was on its way lands, late on a loaded machine
    const int unsubscribed = analysis.Count(7);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(7), unsubscribed);
    QVERIFY(analysis.Count(8) > 2);

    // After the release no callback runs.
    entity->Release();
    // Read after Release has returned, so any rise during the next wait would mean a callback ran
    // too late. The store is a local variable, and a callback after the end of this test would
    // write to a dead object.
    const int released = analysis.Count(8);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(8), released);
    // The module pointer is still used between Release and ReleaseSDKEntity, where it must answer
    // with a refusal; it is not touched after the second call.
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 9), -1);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// A rule saved on a device channel is what the channel's analysis then shows in the live view's overlay;
// the objects it follows stay the site's, and the other channel keeps the site's tripwire.
void TestOrbSdkIntelligent::rulesSavedOnTheChannelReplaceTheSitesTripwires()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    Analysis analysis;
    QCOMPARE(module->RegisterCallback(&Analysis::Callback, &analysis), 0);
    const std::vector<IvsPoint> line = {{1000, 4000}, {4000, 4100}, {7000, 3900}};
    const std::vector<IvsPoint> region = {{100, 100}, {2000, 100}, {2000, 2000}};
    // Of these four rules two should be shown. The third is switched off and the fourth has no
    // points to draw.
    QVERIFY(SaveRules(1, {{2, sizeof(IvsCrossLineDetectionRule), "Gate line", true, line},
                          {3, sizeof(IvsCrossRegionDetectionRule), "Lawn", true, region},
                          {5, sizeof(IvsLeftDetectionRule), "Switched off", false, region},
                          {19, sizeof(IvsVideoAbnormalDetectionRule), "No shape", true, {}}}));
    // Subscribed after the save, so the first scene of session 7 already carries the saved rules.
    QCOMPARE(module->SubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 8), 0);
    QTRY_VERIFY(analysis.Count(7) >= 1 && analysis.Count(8) >= 1);
    {
        std::lock_guard<std::mutex> lock(analysis.mutex);
        QVERIFY(!analysis.undecodable);
        const Sim::IvsScene& saved = analysis.scenes[7];
        QCOMPARE(saved.rules.size(), size_t(2));
        QCOMPARE(saved.rules[0].name, std::string("Gate line"));
        // A line keeps its three points as they are, whereas the three points of the region below
        // become four because its first is repeated at the end.
        QCOMPARE(saved.rules[0].points, (std::vector<QPoint>{{1000, 4000}, {4000, 4100}, {7000, 3900}}));
        // A region comes back to its first point.
        QCOMPARE(saved.rules[1].name, std::string("Lawn"));
        QCOMPARE(saved.rules[1].points.size(), size_t(4));
        QCOMPARE(saved.rules[1].points.back(), QPoint(100, 100));
        QCOMPARE(saved.objects.size(), size_t(2));
        QCOMPARE(analysis.scenes[8].rules.size(), size_t(1));
        QCOMPARE(analysis.scenes[8].rules[0].name, Sim::SceneAt(0, 0).rules[0].name);
    }
    // An empty rule list gives the channel the site's tripwire back.
    QVERIFY(SaveRules(1, {}));
    // The whole check sits in a lambda so that each try takes the lock and drops it again, letting
    // new scenes in between tries.
    QTRY_VERIFY([&]() {
        std::lock_guard<std::mutex> lock(analysis.mutex);
        return analysis.scenes[7].rules.size() == 1 && analysis.scenes[7].rules[0].name != "Gate line";
    }());
    entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// The largest region a device keeps is drawn closed; rules the rule-settings host (a program of its own)
// saves reach the overlay through the file the device keeps, while the live view runs.
void TestOrbSdkIntelligent::regionsReachTheOverlayWholeWhicheverProgramSavedThem()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    Analysis analysis;
    QCOMPARE(module->RegisterCallback(&Analysis::Callback, &analysis), 0);
    std::vector<IvsPoint> pond;
    // Builds a shape with the greatest number of points. The first ten lie right of x 4000 and the
    // rest left of it: i = 0 gives (4900, 1000), i = 1 gives (4300, 1300) and i = 10 gives (3100,
    // 4000). Every y differs, so a lost or swapped point is noticed.
    for (int i = 0; i < kIvsMaxShapePoints; ++i)
        pond.push_back({4000 + (i % 2 ? 300 : 900) * (i < 10 ? 1 : -1), 1000 + 300 * i});
    QVERIFY(SaveRules(0, {{3, sizeof(IvsCrossRegionDetectionRule), "Pond", true, pond}}));
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 11), 0);
    // Returns a copy made under the lock, which can be examined after the lock is gone.
    auto overlay = [&analysis] {
        std::lock_guard<std::mutex> lock(analysis.mutex);
        return analysis.scenes[11].rules;
    };
    auto isPond = [&pond](const std::vector<Sim::IvsRule>& rules) {
        if (rules.size() != 1 || rules[0].name != "Pond" || rules[0].points.size() != pond.size() + 1)
            return false;
        // Runs one step past the last point: at i equal to the size the remainder is 0, so the
        // closing point is compared with the first.
        for (size_t i = 0; i <= pond.size(); ++i) {
            const IvsPoint& expected = pond[i % pond.size()];
            if (rules[0].points[i] != QPoint(expected.nX, expected.nY))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(analysis.Count(11) >= 1 && isPond(overlay()));

    Sim::DeviceRecord camera;
    QVERIFY(Sim::Site::Instance()->FindBySerial("INT-IPC-1", &camera));
    // Copied while Pond is still saved on the camera; the next call clears the rules, and this
    // copy is what gets written back later.
    const Sim::SimAnalyser saved = camera.analyser;
    QVERIFY(SaveRules(0, {}));
    // Pond has to be gone from the overlay first, or the last check could pass on a scene from
    // before the file was written.
    QTRY_VERIFY(overlay().size() == 1 && overlay()[0].name != "Pond");
    // The other program writes the device's file; nothing goes through this process's site.
    QVERIFY(Sim::KeepAnalyserConfigs("INT-IPC-1", saved));
    QTRY_VERIFY(isPond(overlay()));

    // Leaves channel 0 with the site's own tripwire for the tests that follow.
    QVERIFY(SaveRules(0, {}));
    entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdkIntelligent::trackingRequestsNeedAKnownDeviceOnline()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    QCOMPARE(module->TrackRegion("42$1$0$601", 0, 10, 20, 8192, 4096), 0);
    QCOMPARE(module->TrackPoint(42, 8192, 0), 0);
    QCOMPARE(module->TrackObject(42, 101), 0);
    // Refused for an unknown channel and then for an unknown device.
    QCOMPARE(module->TrackRegion("42$1$0$699", 0, 1, 1, 2, 2), -1);
    QCOMPARE(module->TrackPoint(77, 1, 1), -1);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", false);
    // The same call succeeded above, so the camera being offline is the one thing that can have
    // changed the result.
    QCOMPARE(module->TrackObject(42, 101), -1);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", true);
    // Accepted requests are listed in the order made and refused ones leave no entry. The 0 passed
    // after the channel in TrackRegion does not appear in the text.
    QCOMPARE(module->GetTrackRequests(),
             (std::vector<std::string>{"region 42$1$0$601 10 20 8192 4096", "point 42 8192 0", "object 42 101"}));
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdkIntelligent::personCountQueriesOpenPageAndCloseOnTheDevice()
{
    // The fields receivers read by position.
    OrbSdk::QueryPersonCountMsg count;
    OrbSdk::QueryPersonCountByPageMsg page;
    QCOMPARE(Offset(&count, &count.nMsgType), ptrdiff_t(8));
    QCOMPARE(Offset(&count, &count.nResult), ptrdiff_t(20));
    QCOMPARE(Offset(&count, &count.nTotal), ptrdiff_t(132));
    QCOMPARE(Offset(&count, &count.nHandle), ptrdiff_t(136));
    QCOMPARE(Offset(&page, &page.nRequested), ptrdiff_t(132));
    QCOMPARE(Offset(&page, &page.pRecords), ptrdiff_t(136));
    QCOMPARE(Offset(&page, &page.nCount), ptrdiff_t(144));

    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    PersonCountReplies replies;
    QCOMPARE(module->RegisterCallback(&PersonCountReplies::Callback, &replies), 0);
    Sim::Site* site = Sim::Site::Instance();
    // The camera's clock stands at noon on the 15th, twelve hours after the queried day ended, so
    // each hour of that day can hold people.
    const QDateTime now(QDate(2024, 2, 15), QTime(12, 0));
    QVERIFY(site->SetClock("INT-IPC-2", now.toMSecsSinceEpoch()));
    const uint start = QDateTime(QDate(2024, 2, 14), QTime(0, 0)).toTime_t();

    QCOMPARE(module->QueryPersonCount("43$1$0$702", start, start + 86400, 1, 1, 0), 0);
    // The 0 returned by the query says just that it was taken on; the total and the handle come
    // with this reply.
    const auto opened = replies.Next<OrbSdk::QueryPersonCountMsg>();
    QVERIFY(opened);
    QCOMPARE(opened->nMsgType, int(OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT));
    QCOMPARE(opened->nResult, 0);
    // One day in hourly steps: 86400 / 3600 = 24.
    QCOMPARE(opened->nTotal, 24u);
    QVERIFY(opened->nHandle > 0);
    QCOMPARE(site->OpenPeopleCountQueries("INT-IPC-2"), 1);

    // The last page is short; a kept copy holds its records after the SDK's message gave them up.
    QCOMPARE(module->QueryPersonCountByPage("43$1$0$702", opened->nHandle, 20, 10), 0);
    const auto last = replies.Next<OrbSdk::QueryPersonCountByPageMsg>();
    QVERIFY(last);
    QCOMPARE(last->nRequested, 10);
    QCOMPARE(last->nCount, 4);
    // The expected numbers come straight from the simulator, for channel index 1 (702) and with
    // the same clock and period.
    const std::vector<Sim::PeopleCountBucket> sums =
        Sim::PeopleCountSums("INT-IPC-2", 1, now.toSecsSinceEpoch(), start, start + 86400, 1, 0);
    for (int i = 0; i < 4; ++i) {
        const OrbSdk::PersonCountRecord& record = last->pRecords[i];
        // Record i of this page is hour 20 + i of the day, so the first starts at start + 72000
        // and the last at start + 82800.
        QCOMPARE(record.nBucketTime, int64_t(start) + (20 + i) * 3600);
        QCOMPARE(record.nEnter, sums[size_t(20 + i)].enter);
        QCOMPARE(record.nExit, sums[size_t(20 + i)].exit);
        QCOMPARE(record.nStayOver, sums[size_t(20 + i)].enter);
    }
    QVERIFY(sums[10].enter > 0);   // the morning, before the device's clock, brought people
    QCOMPARE(sums[23].enter, sums[23].stayOver);

    QCOMPARE(module->StopQueryPersonCount("43$1$0$702", opened->nHandle), 0);
    // Asked for through the base class, which would accept any reply, hence the check of the type
    // number.
    auto stopped = replies.Next<OrbSdk::ORBSDKCBMessage>();
    QVERIFY(stopped);
    QCOMPARE(stopped->nMsgType, int(OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP));
    QCOMPARE(stopped->nResult, 0);
    QCOMPARE(site->OpenPeopleCountQueries("INT-IPC-2"), 0);
    // A closed handle is still accepted by the call; the failure is reported in the reply, as -1
    // with no records.
    QCOMPARE(module->QueryPersonCountByPage("43$1$0$702", opened->nHandle, 0, 10), 0);
    const auto closed = replies.Next<OrbSdk::QueryPersonCountByPageMsg>();
    QVERIFY(closed);
    QCOMPARE(closed->nResult, -1);
    QCOMPARE(closed->nCount, 0);

    // A refusing channel, an empty one, and a channel that counts nobody.
    struct Case
    {
        const char* channel;
        Sim::Site::PeopleCountAnswer answer;
        int result;
    };
    for (const Case& c : {Case{"43$1$0$702", Sim::Site::PeopleCountAnswer::Refuse, 2},
                          Case{"43$1$0$702", Sim::Site::PeopleCountAnswer::Empty, 0},
                          Case{"43$1$0$701", Sim::Site::PeopleCountAnswer::Normal, -1}}) {
        // The answer is set for channel index 1 in each round. The last round asks 701, which is
        // index 0, so its -1 does not come from this setting.
        site->SetPeopleCountAnswer("INT-IPC-2", 1, c.answer);
        QCOMPARE(module->QueryPersonCount(c.channel, start, start + 86400, 1, 1, 0), 0);
        const auto reply = replies.Next<OrbSdk::QueryPersonCountMsg>();
        QVERIFY(reply);
        QCOMPARE(reply->nResult, c.result);
        QCOMPARE(reply->nTotal, 0u);
        // Handle 0 means no query was left open, even when an empty result counts as success. That
        // is why no stop call follows and the open count must still be 0.
        QCOMPARE(reply->nHandle, int64_t(0));
    }
    QCOMPARE(site->OpenPeopleCountQueries("INT-IPC-2"), 0);
    {
        std::lock_guard<std::mutex> lock(replies.mutex);
        QVERIFY(!replies.onMain);
    }
    site->SetPeopleCountAnswer("INT-IPC-2", 1, Sim::Site::PeopleCountAnswer::Normal);
    // Takes the same function and pointer as the registration, and comes before the local store
    // goes away.
    module->UnregisterCallback(&PersonCountReplies::Callback, &replies);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdkIntelligent::heatMapAnswersCarryTheDevicesGrid()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    HeatMapAnswers answers;
    QCOMPARE(module->RegisterCallback(&HeatMapAnswers::Callback, &answers), 0);
    const QDateTime now(QDate(2024, 2, 15), QTime(12, 0));
    QVERIFY(Sim::Site::Instance()->SetClock("INT-IPC-1", now.toMSecsSinceEpoch()));
    // Seven whole days, the 8th to the 14th, which end before the camera's clock at noon on the
    // 15th.
    const uint begin = QDateTime(QDate(2024, 2, 8), QTime(0, 0)).toTime_t();
    const uint end = QDateTime(QDate(2024, 2, 14), QTime(23, 59, 59)).toTime_t();

    QCOMPARE(module->QueryHeatMapData("42$1$0$601", begin, end), 0);
    HeatMapAnswers::Answer answer;
    QVERIFY(answers.Next(&answer));
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.width, uint32_t(Sim::kHeatMapWidth));
    QCOMPARE(answer.height, uint32_t(Sim::kHeatMapHeight));
    // Computed for channel index 0 (601) with the same clock and period, so the two grids must
    // agree byte for byte.
    const std::vector<unsigned char> grid = Sim::HeatMapGrid("INT-IPC-1", 0, now.toSecsSinceEpoch(), begin, end);
    QCOMPARE(answer.grid, QByteArray(reinterpret_cast<const char*>(grid.data()), int(grid.size())));

    struct Case
    {
        const char* channel;
        uint begin;
        int result;
    };
    // The refusing channel, a camera without heat map, an unknown channel, and a period after the clock.
    for (const Case& c : {Case{"42$1$0$602", begin, 2}, Case{"43$1$0$701", begin, -1}, Case{"42$1$0$699", begin, -1},
                          Case{"42$1$0$601", uint(now.toSecsSinceEpoch()) + 60, 0}}) {
        // Even an unknown channel is taken on with 0 here and told of its failure through the
        // callback, unlike SubscribeIntelligent, which refuses it directly.
        QCOMPARE(module->QueryHeatMapData(c.channel, c.begin, c.begin + 3600), 0);
        // Next replaces the whole answer, so nothing of the earlier full grid can linger in the
        // checks below.
        QVERIFY(answers.Next(&answer));
        QCOMPARE(answer.result, c.result);
        QCOMPARE(answer.width, 0u);
        QCOMPARE(answer.height, 0u);
        QVERIFY(answer.grid.isEmpty());
    }
    QCOMPARE(module->QueryHeatMapData(nullptr, begin, end), -1);
    module->UnregisterCallback(&HeatMapAnswers::Callback, &answers);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_MAIN(TestOrbSdkIntelligent)
#include "tst_orbsdkintelligent.moc"
