// The device logic as the live view's trees and menus use it: groups, regions and e-maps with their files
// across a restart, channel options, names and states, alarm outputs, the capabilities of each kind of site
// device, and the network SDK's answer to the video-analysis capability query.

#include <memory>
#include <vector>

#include <QFile>
#include <QtTest>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "netsdk/qxnetsdk.h"
#include "outside/nexa/localnvrprogram.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {
const char kPassword[] = "Admin@1234";

// Four video channels of which two are bound: indexes 0 and 1 have a camera, 2 and 3 have none.
const char kBoundSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Half NVR" serial="HALF-1" address="10.3.0.5" port="37777" typeCode="3"
          boundChannels="2">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Cam"/>
    <AlarmOutputs count="2" prefix="Siren"/>
  </Device>
</SimSite>
)";

// Same serial, address and user as kBoundSite, so the stored device finds its recorder again, now
// with six cameras and no limit on the bound ones.
const char kGrownSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Half NVR" serial="HALF-1" address="10.3.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="6" prefix="Cam"/>
    <AlarmOutputs count="2" prefix="Siren"/>
  </Device>
</SimSite>
)";

// Builds a video channel's id by hand: device 2 and index 3 give 2 * 1000000 + 10000 + 3 =
// 2010003. The layout is written out and not taken from the library, so a change of it there makes
// these tests fail.
int64_t VideoChannel(int64_t deviceId, int index)
{
    return deviceId * 1000000 + 10000 + index;
}

// Releases a device object at the end of a scope.
struct DeviceRef
{
    // Takes over the reference that GetDevice handed out, without adding one. Do not copy a
    // DeviceRef: both copies would release the same reference.
    explicit DeviceRef(MeridLogic::IDevice* device) : m_device(device) {}
    ~DeviceRef()
    {
        if (m_device)
            m_device->Release();
    }
    // Does not check for null, so test the object as a bool first where the device may be missing.
    MeridLogic::IDevice* operator->() const { return m_device; }
    explicit operator bool() const { return m_device != nullptr; }
    // Open to callers that need the bare pointer, such as the cast to IDeviceIPC; such a pointer
    // lasts no longer than this object.
    MeridLogic::IDevice* m_device;
};
} // namespace

// Works through the IDeviceManager and IDevice interfaces, as a view does, on a simulated site. A
// test calls Start() itself, after it has put the site it needs in place.
class TestDeviceTreeLogic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupsRegionsAndMapsSurviveARestart();
    void deleteAndMoveRefusals();
    void capabilitiesPerSiteDevice_data();
    void capabilitiesPerSiteDevice();
    void boundChannelsStatesUpdateAndAlarmOutputs();
    void videoAnalyseCaps_data();
    void videoAnalyseCaps();
    void localNvrListsTheChannelsItsProgramBound();

private:
    // Looked up on each call, since UnInstance ends the manager; a pointer kept across a restart
    // has to be fetched again.
    MeridLogic::IDeviceManager* Manager()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    // The start order of the client: Init, then the groups, then the devices, which carry the id
    // of the group they lie in. The restart test runs it twice on the same folder.
    void Start()
    {
        QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
        Manager()->LoadOrganization(OrganizationPath().toLocal8Bit().toStdString());
        QCOMPARE(Manager()->LoadDevices(), 0);
    }
    QString OrganizationPath() const { return m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml"); }
    // Adds a device of the site and waits until it is logged in; its id, -1 when it did not come online.
    int64_t AddOnline(const char* address, const char* password = kPassword)
    {
        // Ids from before the call. AddDevice returns a result and no id, so the new device is
        // recognised by the list having grown.
        std::vector<int64_t> before;
        Manager()->GetAllDevices(before);
        if (Manager()->AddDevice(1, address, address, 37777, "admin", password, 1, 0) != 0)
            return -1;
        int64_t id = -1;
        // The login goes on after AddDevice has returned, so this polls. Until the list is longer
        // than before, id stays -1; otherwise back() could name an older device that is online
        // already.
        const bool online = QTest::qWaitFor([&] {
            std::vector<int64_t> ids;
            Manager()->GetAllDevices(ids);
            if (ids.size() > before.size())
                id = ids.back();
            return id > 0 && Manager()->IsDeviceOnline(id);
        }, KorvaneTest::WaitMs(3000));
        // Failure comes back as -1 and not as a failed check, which is why callers verify that the
        // id is above 0.
        return online ? id : -1;
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // Lives as long as the test object and not per test, unlike the environment and the site, so
    // files written here stay until the program ends.
    QTemporaryDir m_siteDir;
};

void TestDeviceTreeLogic::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
}

void TestDeviceTreeLogic::cleanup()
{
    // Ends the library before the site and the folder go, so that its logins and its last saves
    // still have something to work on.
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

void TestDeviceTreeLogic::groupsRegionsAndMapsSurviveARestart()
{
    Start();
    MeridLogic::IDeviceManager* logic = Manager();
    const int64_t nvr = AddOnline("192.168.1.108");
    QVERIFY(nvr > 0);

    // A parent of -1 means the top level. Id 1 is the default group, so a new group has to come
    // out above 1.
    const int64_t site = logic->AddGroup(-1, "Site");
    const int64_t floor = logic->AddGroup(site, "Floor 1");
    QVERIFY(site > 1 && floor > site);
    // Two refusals, an empty name and a parent that does not exist; both give -1 in place of an
    // id.
    QCOMPARE(logic->AddGroup(-1, ""), int64_t(-1));
    QCOMPARE(logic->AddGroup(999, "Orphan"), int64_t(-1));
    QCOMPARE(logic->RenameGroup(floor, "Ground Floor"), 0);
    QCOMPARE(logic->MoveDeviceToGroup(nvr, floor), 0);
    std::vector<int64_t> channels;
    QCOMPARE(logic->GetGroupStreamChannels(site, channels), 0);   // the device lies below it
    QCOMPARE(channels.size(), size_t(16));
    // The default group lost its device to the move, which is a success with an empty list. The
    // vector held 16 ids from the call before, so it is also shown to be refilled and not added
    // to.
    QCOMPARE(logic->GetGroupStreamChannels(1, channels), 0);
    QVERIFY(channels.empty());

    const int64_t hall = logic->AddRegion(-1, "Hall");
    QVERIFY(hall > 1);
    QCOMPARE(logic->MoveChannelToRegion(VideoChannel(nvr, 3), hall), 0);
    QCOMPARE(logic->MoveChannelToRegion(VideoChannel(nvr, 99), hall), -1);
    QCOMPARE(logic->SetChannelName(VideoChannel(nvr, 3), "Hall Door"), 0);
    QCOMPARE(logic->SetChannelName(VideoChannel(nvr, 4), ""), -1);
    // The value returned is the number of the request and not the id of the map; the id is read
    // from GetEmapList further down.
    const int request = logic->AddEmapItem(-1, 1, hall, "Hall Plan", "/e/Emap_1.xml", "/e/Image_1.png");
    QVERIFY(request > 0);

    MeridLogic::MeridLogic::UnInstance();
    // Written whole, for the owner alone.
    for (const char* name : {"MeridLogic/Region.xml", "MeridLogic/Emap.xml", "Organization/Organization.xml"}) {
        const QString path = m_env->ConfigDir() + QLatin1Char('/') + QLatin1String(name);
        QVERIFY2(QFile::exists(path), name);
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }
    Start();
    // The pointer from before the restart belongs to the ended singleton.
    logic = Manager();

    MeridLogic::GroupInfo_t group;
    QCOMPARE(logic->GetGroupInfo(floor, group), 0);
    QCOMPARE(group.m_name, std::string("Ground Floor"));
    QCOMPARE(group.m_parentId, site);
    MeridLogic::LogicDeviceInfo device;
    QCOMPARE(logic->GetDeviceInfo(nvr, device), 0);
    QCOMPARE(device.m_groupId, floor);

    MeridLogic::RegionInfo_t region;
    QCOMPARE(logic->GetRegionInfo(hall, region), 0);
    QCOMPARE(region.m_name, std::string("Hall"));
    QCOMPARE(region.m_channelIds, std::vector<int64_t>{VideoChannel(nvr, 3)});
    QCOMPARE(logic->GetRegionInfo(1, region), 0);   // the default region holds the others
    // Sixteen channels less the one moved to "Hall" leave 15.
    QCOMPARE(region.m_channelIds.size(), size_t(15));
    QVERIFY(std::find(region.m_channelIds.begin(), region.m_channelIds.end(), VideoChannel(nvr, 3)) ==
            region.m_channelIds.end());

    MeridLogic::ChannelRecord channel;
    // Checked twice, before and after the login: the first time shows that the name was stored,
    // the second that the login did not replace it.
    QCOMPARE(logic->GetChannel(VideoChannel(nvr, 3), channel), 0);
    QCOMPARE(channel.m_name, std::string("Hall Door"));
    // A login takes the device's own names but keeps the one the operator gave.
    logic->SetAutoLogin(true);
    QTRY_VERIFY(logic->IsDeviceOnline(nvr));
    QCOMPARE(logic->GetChannel(VideoChannel(nvr, 3), channel), 0);
    QCOMPARE(channel.m_name, std::string("Hall Door"));

    std::vector<MeridLogic::EmapInfo_t> maps;
    QCOMPARE(logic->GetEmapList(maps), 0);
    QCOMPARE(maps.size(), size_t(1));
    QCOMPARE(maps[0].m_name, std::string("Hall Plan"));
    QCOMPARE(maps[0].m_regionId, hall);
    QCOMPARE(maps[0].m_groupId, int64_t(1));
    QCOMPARE(maps[0].m_mapPath, std::string("/e/Emap_1.xml"));
    // New maps do not take the id of a stored one.
    QVERIFY(logic->AddEmapItem(maps[0].m_id, 1, 1, "Corner", "/e/Emap_2.xml", "/e/Image_2.png") > 0);
    QCOMPARE(logic->GetEmapList(maps), 0);
    QCOMPARE(maps.size(), size_t(2));
    QVERIFY(maps[1].m_id > maps[0].m_id);
    // The call passed region 1, but the parent map's region wins.
    QCOMPARE(maps[1].m_regionId, hall);   // a map below another hangs under the same region
}

void TestDeviceTreeLogic::deleteAndMoveRefusals()
{
    Start();
    MeridLogic::IDeviceManager* logic = Manager();
    const int64_t camera = AddOnline("192.168.1.64");
    QVERIFY(camera > 0);
    // The tree for the cases below: B lies in A, C holds the camera, and the region "Mapped" holds
    // a map, so each of them has one reason to be refused.
    const int64_t a = logic->AddGroup(-1, "A");
    const int64_t b = logic->AddGroup(a, "B");
    const int64_t c = logic->AddGroup(-1, "C");
    QCOMPARE(logic->MoveDeviceToGroup(camera, c), 0);
    const int64_t r = logic->AddRegion(-1, "R");
    const int64_t withMap = logic->AddRegion(-1, "Mapped");
    QVERIFY(logic->AddEmapItem(-1, 1, withMap, "Plan", "/p.xml", "/p.png") > 0);

    struct Case { const char* what; int result; int expected; };
    // The calls run while the array is filled, in the order of the rows, and all of them before
    // the first check. The last two rows need that order: B moves out to the top level, and only
    // then is A empty and can be deleted. A refused call that changed the tree after all would
    // show up there.
    const Case cases[] = {
        {"default group", logic->DeleteGroup(1), -1},
        {"unknown group", logic->DeleteGroup(777), -1},
        {"group holding a group", logic->DeleteGroup(a), -1},
        {"group holding a device", logic->DeleteGroup(c), -1},
        {"group below itself", logic->MoveGroup(a, b), -1},
        {"group onto itself", logic->MoveGroup(a, a), -1},
        {"default group moved", logic->MoveGroup(1, a), -1},
        {"default region", logic->DeleteRegion(1), -1},
        {"region holding a map", logic->DeleteRegion(withMap), -1},
        {"region below itself", logic->MoveRegion(r, r), -1},
        {"group moved", logic->MoveGroup(b, -1), 0},
        {"empty group deleted", logic->DeleteGroup(a), 0},
    };
    // The text of the case is printed on failure, as the line number would be the same for all of
    // them.
    for (const Case& test : cases)
        QVERIFY2(test.result == test.expected, test.what);

    QCOMPARE(logic->MoveChannelToRegion(VideoChannel(camera, 0), r), 0);
    // The region is refused while it holds a channel; once that channel is back in the default
    // region 1, the same call succeeds.
    QCOMPARE(logic->DeleteRegion(r), -1);   // it holds a channel
    QCOMPARE(logic->MoveChannelToRegion(VideoChannel(camera, 0), 1), 0);
    QCOMPARE(logic->DeleteRegion(r), 0);
    MeridLogic::RegionInfo_t region;
    QCOMPARE(logic->GetRegionInfo(r, region), -1);
    QCOMPARE(logic->GetRegionInfo(1, region), 0);
    QCOMPARE(region.m_channelIds, std::vector<int64_t>{VideoChannel(camera, 0)});
}

// The expected text has nine fields in the order in which the test joins them: yes or no as 1 or
// 0, plain numbers for masterSlave, analyse and assist, and the splits joined by commas or "-" for
// none.
void TestDeviceTreeLogic::capabilitiesPerSiteDevice_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("caps");
    // ptz focus ptzFocus laser fishLink masterSlave analyse assist splits
    // A device reports an analysis kind only with analysis channels: the recorder and the bullet have none.
    QTest::newRow("recorder") << "192.168.1.108" << "0 0 0 0 0 0 0 1 1,4,9,16";
    QTest::newRow("bullet camera") << "192.168.1.64" << "0 1 0 0 0 0 0 2 -";
    QTest::newRow("analyser") << "192.168.1.90" << "0 0 0 0 0 0 1 1 1,4,9,16";
    QTest::newRow("plate camera") << "192.168.1.96" << "0 0 0 0 0 0 1 1 -";
    QTest::newRow("fixed dome") << "192.168.1.65" << "0 0 0 0 0 0 0 1 -";
    // Read as: PTZ yes, focus no, PTZ focus yes, laser yes, fish link no, master-slave type 2, no
    // analysis, one assist stream, no splits. Focus and PTZ focus are separate answers.
    QTest::newRow("speed dome") << "192.168.1.66" << "1 0 1 1 0 2 0 1 -";
    QTest::newRow("fisheye") << "192.168.1.67" << "0 0 0 0 1 0 0 1 -";
    QTest::newRow("door controller") << "192.168.1.120" << "0 0 0 0 0 0 0 0 -";
    QTest::newRow("decoder") << "192.168.1.150" << "0 0 0 0 0 0 0 0 -";
    // Its type reads 0, just as for a device that is no master at all; IsSupportMasterSlave is
    // what tells them apart.
    QTest::newRow("master of kind 0") << "192.168.1.81" << "0 0 0 0 0 0 0 1 -";
}

void TestDeviceTreeLogic::capabilitiesPerSiteDevice()
{
    QFETCH(QString, address);
    QFETCH(QString, caps);
    Start();
    const int64_t id = AddOnline(address.toLatin1().constData());
    QVERIFY(id > 0);
    DeviceRef device(Manager()->GetDevice(id));
    QVERIFY(device);
    QStringList splits;
    for (int i = 0; i < device->GetMultiPreviewSplitNum(); ++i)
        splits << QString::number(device->GetMultiPreviewSplit(i));
    // One past the last index gives 0. For a device without splits that is index 0 of an empty
    // list.
    QCOMPARE(device->GetMultiPreviewSplit(device->GetMultiPreviewSplitNum()), 0);
    // Each arg() fills the lowest marker still open, so the order of these calls is the order of
    // the fields in the data rows.
    const QString seen = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                             .arg(int(device->IsSupportPtz()))
                             .arg(int(device->IsSupportFocus()))
                             .arg(int(device->IsSupportPtzFocus()))
                             .arg(int(device->IsSupportLaser()))
                             .arg(int(device->IsSupportFishLink()))
                             .arg(device->GetMasterSlaveType())
                             .arg(device->GetAnalyseType())
                             .arg(device->GetAssistStreamCount())
                             .arg(splits.isEmpty() ? QStringLiteral("-") : splits.join(QLatin1Char(',')));
    QCOMPARE(seen, caps);
    QCOMPARE(device->IsSupportMultiPreview(), !splits.isEmpty());
    // The multi-play stream is the device's own multi-channel picture; the camera view tells the streams.
    QCOMPARE(device->IsSupportMultiPlay(), !splits.isEmpty());
    QCOMPARE(device->GetDeviceStreamCount(), splits.isEmpty() ? 0 : 1);
    QCOMPARE(device->GetChannelNum(), device->GetChannelCount(1));
    // Holds for all rows, recorders and door controllers included: the device object offers the
    // camera view whatever its kind. The cast takes no reference of its own and relies on the one
    // in device.
    const auto* camera = dynamic_cast<const MeridLogic::IDeviceIPC*>(device.m_device);
    QVERIFY(camera);
    QCOMPARE(camera->GetAssistStreamCount(), device->GetAssistStreamCount());
    // Kind 0 is a master's kind too.
    QCOMPARE(device->IsSupportMasterSlave(), device->GetMasterSlaveType() != 0 || address == "192.168.1.81");
    QCOMPARE(device->IsSupportIvsConfig(), device->GetAnalyseType() != 0);
    QVERIFY(device->GetLoginHandle() > 0);
    QVERIFY(!device->GetDeviceTypeName().empty());

    // Offline, the session is gone.
    QCOMPARE(Manager()->LogoutDevice(id), 0);
    // The object was fetched before the logout and still answers 0 now, so the handle follows the
    // session and is not frozen when the device is fetched.
    QCOMPARE(device->GetLoginHandle(), int64_t(0));
}

void TestDeviceTreeLogic::boundChannelsStatesUpdateAndAlarmOutputs()
{
    const QString path = m_siteDir.filePath(QStringLiteral("Bound.xml"));
    QVERIFY(TestFiles::WriteAll(path, kBoundSite));
    // Replaces the site that init loaded, and does so before Start(), so that the login already
    // meets the recorder with unbound channels.
    QVERIFY(m_site->Load(path));
    Start();
    MeridLogic::IDeviceManager* logic = Manager();
    const int64_t nvr = AddOnline("10.3.0.5", "pw");
    QVERIFY(nvr > 0);

    // Unbound channels do not answer and, by default, are not listed.
    const int states[] = {logic->GetChannelState(nvr, 0), logic->GetChannelState(nvr, 1), logic->GetChannelState(nvr, 2),
                          logic->GetChannelState(nvr, 3), logic->GetChannelState(nvr, 4)};
    // State 2 is a channel that answers and 1 one that does not; index 4 does not exist on a
    // device with four channels and gives 1 as well. The parentheses around the second vector keep
    // its commas from splitting the macro's arguments.
    QCOMPARE(std::vector<int>(std::begin(states), std::end(states)), (std::vector<int>{2, 2, 1, 1, 1}));
    // While the option is on, unbound channels are hidden and the group lists 2; switched off, it
    // lists all 4.
    QVERIFY(logic->GetChannelOption(nvr));
    QVERIFY(logic->IsChannelShown(VideoChannel(nvr, 1)));
    QVERIFY(!logic->IsChannelShown(VideoChannel(nvr, 2)));
    std::vector<int64_t> channels;
    QCOMPARE(logic->GetGroupStreamChannels(1, channels), 0);
    QCOMPARE(channels.size(), size_t(2));
    QCOMPARE(logic->SetChannelOption(nvr, false), 0);
    QVERIFY(logic->IsChannelShown(VideoChannel(nvr, 2)));
    QCOMPARE(logic->GetGroupStreamChannels(1, channels), 0);
    QCOMPARE(channels.size(), size_t(4));
    QCOMPARE(logic->SetChannelOption(4242, false), -1);

    // Alarm outputs switch on the device and read back through the channel object.
    {
        DeviceRef device(logic->GetDevice(nvr));
        QCOMPARE(logic->SwitchAlarmOut(nvr, 1, true), 0);
        // Two outputs have the indexes 0 and 1, so 2 is the first one refused.
        QCOMPARE(logic->SwitchAlarmOut(nvr, 2, true), -1);
        MeridLogic::IChannel* output = device->GetChannel(MeridLogic::ChannelAlarmOutput, 1);
        QVERIFY(output);
        // Names count from 1 while indexes count from 0: index 1 is "Siren 2".
        QCOMPARE(output->GetName(), std::string("Siren 2"));
        QCOMPARE(output->GetState(), 1);
        QCOMPARE(logic->SwitchAlarmOut(nvr, 1, false), 0);
        // Read from the same object as the 1 above, so a channel object shows the present state
        // and not the one from when it was fetched.
        QCOMPARE(output->GetState(), 0);
        // Channel objects are counted references as well, but DeviceRef holds devices only, so
        // each one is released by hand.
        output->Release();
        QVERIFY(!device->GetChannel(MeridLogic::ChannelAlarmOutput, 2));
        // A video channel without a camera bound cannot be used; a bound one and an output can.
        for (const auto& c : {std::make_pair(1, true), std::make_pair(2, false)}) {
            MeridLogic::IChannel* video = device->GetChannel(MeridLogic::ChannelVideo, c.first);
            QVERIFY(video);
            QCOMPARE(video->IsAvailable(), c.second);
            video->Release();
        }
        output = device->GetChannel(MeridLogic::ChannelAlarmOutput, 0);
        QVERIFY(output->IsAvailable());
        output->Release();
    }

    // The device got more cameras: updating its channels takes them in.
    const QString grown = m_siteDir.filePath(QStringLiteral("Grown.xml"));
    QVERIFY(TestFiles::WriteAll(grown, kGrownSite));
    QVERIFY(m_site->Load(grown));
    // The update needs a live session, as the refusal at the end of this test shows, so wait for
    // the device to be online on the new site first.
    QTRY_VERIFY(logic->IsDeviceOnline(nvr));
    QCOMPARE(logic->UpdateDeviceChannels(nvr), 0);
    // A result of 0 means that the update was accepted; the new count arrives later and has to be
    // polled for.
    QTRY_COMPARE(logic->GetChannelCount(nvr, MeridLogic::ChannelVideo), 6);
    QCOMPARE(logic->GetChannelState(nvr, 5), 2);
    QCOMPARE(logic->LogoutDevice(nvr), 0);
    QCOMPARE(logic->UpdateDeviceChannels(nvr), -1);   // offline
}

void TestDeviceTreeLogic::videoAnalyseCaps_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("freeAnalyses");
    QTest::addColumn<int>("running");
    // The recorder lets one channel analyse at once, and channel 0 does.
    QTest::newRow("recorder, the analysing channel") << "192.168.1.108" << 0 << true << 1 << 1;
    // The recorder's single analysis is taken by channel 0: here none is free and 1 is running,
    // while for channel 0 itself its own slot still counts as free.
    QTest::newRow("recorder, another channel") << "192.168.1.108" << 3 << true << 0 << 1;
    // The recorder has 16 channels, so 16 is the first index past the end. Where answers is false,
    // the two numbers are not compared.
    QTest::newRow("recorder, no such channel") << "192.168.1.108" << 16 << false << 0 << 0;
    QTest::newRow("camera with analysis") << "192.168.1.64" << 0 << true << 1 << 0;
    QTest::newRow("camera without analysis") << "192.168.1.65" << 0 << false << 0 << 0;
}

void TestDeviceTreeLogic::videoAnalyseCaps()
{
    QFETCH(QString, address);
    QFETCH(int, channel);
    QFETCH(bool, answers);
    QFETCH(int, freeAnalyses);
    QFETCH(int, running);
    Start();
    const int64_t id = AddOnline(address.toLatin1().constData());
    QVERIFY(id > 0);
    // Only the number leaves the block: the device object is released, but the manager keeps the
    // device logged in, so the handle stays good for the queries below.
    int64_t handle = 0;
    {
        DeviceRef device(Manager()->GetDevice(id));
        handle = device->GetLoginHandle();
    }
    std::vector<char> reply(1048576, 0);
    const int ok = NetSdk_QueryNewSystemInfo(handle, "devVideoAnalyse.getCaps", channel, reply.data(),
                                             int(reply.size()), nullptr, 5000);
    QCOMPARE(ok != 0, answers);
    if (answers) {
        // The trailing () zeroes the record, so no stray bytes can pass for an answer.
        std::unique_ptr<char[]> record(new char[kCfgSdkVideoAnalyseCapsSize]());
        QVERIFY(CfgSdk_ParseData("devVideoAnalyse.getCaps", reply.data(), record.get(), kCfgSdkVideoAnalyseCapsSize, 0));
        // Both start at -1, so an expected 0 has to come out of the record. They are copied with
        // memcpy because the record is a plain byte buffer read at fixed offsets.
        int32_t first = -1;
        int32_t last = -1;
        memcpy(&first, record.get() + kCfgSdkCapsFreeOffset, sizeof first);
        memcpy(&last, record.get() + kCfgSdkCapsRunningOffset, sizeof last);
        QCOMPARE(first, freeAnalyses);
        QCOMPARE(last, running);
        // A record too small, or another method, is not filled.
        QVERIFY(!CfgSdk_ParseData("devVideoAnalyse.getCaps", reply.data(), record.get(), 64, 0));
        QVERIFY(!CfgSdk_ParseData("other.method", reply.data(), record.get(), kCfgSdkVideoAnalyseCapsSize, 0));
    }
    // The device stops answering: the query fails.
    Sim::DeviceRecord site;
    // The site switches devices by serial number, so the record is looked up by address first.
    QVERIFY(m_site->Site()->FindByAddress(address.toStdString(), 37777, &site));
    QVERIFY(m_site->Site()->SetOnline(site.serialNumber, false));
    QCOMPARE(NetSdk_QueryNewSystemInfo(handle, "devVideoAnalyse.getCaps", 0, reply.data(), int(reply.size()),
                                       nullptr, 5000), 0);
    // A handle of 0 is what a device without a session reports, and the query fails for it in the
    // same way.
    QCOMPARE(NetSdk_QueryNewSystemInfo(0, "devVideoAnalyse.getCaps", 0, reply.data(), int(reply.size()), nullptr, 5000),
             0);
}

// moc takes the slots from the class declaration, so the test whose body follows below this point
// runs like the others.
QTEST_MAIN(TestDeviceTreeLogic)
#include "tst_devicetreelogic.moc"

// The local NVR binds cameras to any of its 32 channels: the trees list the channels its program has bound,
// and follow a binding made afterwards on the NVR's channel page.
void TestDeviceTreeLogic::localNvrListsTheChannelsItsProgramBound()
{
    // A local object, so it goes at the end of this test, before cleanup() ends the library.
    NexaTest::LocalNvrProgram program;
    program.StartProgram();
    // A check that fails inside StartProgram returns from that function alone, so the test has to
    // ask and stop by itself.
    if (QTest::currentTestFailed())
        return;
    Start();
    const int64_t nvr = AddOnline("127.0.0.1", "admin");
    QVERIFY(nvr > 0);
    MeridLogic::IDeviceManager* logic = Manager();
    QCOMPARE(logic->GetDeviceType(nvr), 14);
    QCOMPARE(logic->GetChannelCount(nvr, MeridLogic::ChannelVideo), 32);
    QVERIFY(logic->IsChannelShown(VideoChannel(nvr, 0)));
    QVERIFY(!logic->IsChannelShown(VideoChannel(nvr, 1)));
    // The program comes with a camera on channel 0; the other 31 of its 32 channels count as video
    // channels whether bound or not.
    QCOMPARE(logic->GetChannelState(nvr, 0), 2);
    QCOMPARE(logic->GetChannelState(nvr, 1), 1);

    QCOMPARE(NexaTest::PutNvrRecord(QStringLiteral("Binding"), 5,
                                    QJsonObject{{QStringLiteral("address"), QStringLiteral("10.9.1.5")},
                                                {QStringLiteral("user"), QStringLiteral("admin")},
                                                {QStringLiteral("password"), QStringLiteral("cam-pw")}}),
             0);
    // Nothing asks for an update here, unlike UpdateDeviceChannels in the test above: the manager
    // has to notice the new binding by itself within 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(logic->IsChannelShown(VideoChannel(nvr, 5)), 5000);
    QVERIFY(logic->IsChannelShown(VideoChannel(nvr, 0)));
    // Record 5 has to show index 5; a neighbour showing up instead would mean that the numbering
    // is off by one.
    QVERIFY(!logic->IsChannelShown(VideoChannel(nvr, 4)));
    // "Show All Channel" lists the free ones as well.
    QCOMPARE(logic->SetChannelOption(nvr, false), 0);
    QVERIFY(logic->IsChannelShown(VideoChannel(nvr, 4)));
}
