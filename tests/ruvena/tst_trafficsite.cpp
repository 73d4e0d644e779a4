// The site's traffic devices as the traffic editors reach them through the device-access object: their
// types and scenes, their tracking configurations, the calibration test, the dome's presets and position,
// and the platform group they are offered in.
#include <QtTest>

#include <cstring>
#include <memory>
#include <string>

#include "Device/civsdevicesdk.h"
#include "Entry/ivsglobals.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxnetsdk.h"
#include "orbsdk/orbsdk_c.h"
#include "ruvena/analysersite.h"
#include "ruvena/devicetype.h"
#include "ruvena/freshsite.h"
#include "sim/simframedrawer.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {

const char* kUser = "admin";
const char* kPassword = "Admin@1234";
const char* kTrafficCamera = "192.168.1.92";
const char* kDome = "192.168.1.97";
const std::string kDomeSerial = "KVTR0097";
const int kWaitMs = 3000;

long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, kUser, kPassword, nullptr));
}

const IvsSceneCaps* SceneNamed(const IvsAnalyseCaps& caps, const char* name)
{
    for (int i = 0; i < caps.nSceneCapsCount && i < kIvsMaxSceneCaps; ++i)
        if (std::strcmp(caps.sceneCaps[i].szSceneType, name) == 0)
            return &caps.sceneCaps[i];
    return nullptr;
}

// A four-point area from (left, top) to (right, bottom) whose staffs keep their real lengths only, as a
// traffic camera keeps them: horizontal (kind 1) across, vertical (kind 2) down.
void SetArea(IvsCalibrateArea* area, int left, int top, int right, int bottom, float across, float down)
{
    *area = IvsCalibrateArea();
    const IvsPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    area->nPointCount = 4;
    for (int i = 0; i < 4; ++i)
        area->points[i] = corners[i];
    area->nStaffCount = 2;
    area->staffs[0].nKind = 2;
    area->staffs[0].fLength = down;
    area->staffs[1].nKind = 1;
    area->staffs[1].fLength = across;
    area->nSaved = 1;
}

// What the device measures for a test staff from (x1, y1) to (x2, y2), test kind 0; -1 when the call fails.
double TestStaff(CIvsDeviceSdk& sdk, long login, int x1, int y1, int x2, int y2)
{
    struct
    {
        int32_t size = 16;
        int16_t points[4];
        int32_t kind = 0;
    } request;
    request.points[0] = int16_t(x1);
    request.points[1] = int16_t(y1);
    request.points[2] = int16_t(x2);
    request.points[3] = int16_t(y2);
    char reply[16] = {};
    const int32_t replySize = 16;
    std::memcpy(reply, &replySize, sizeof replySize);
    if (!sdk.CallDeviceMethod(login, 0, "devVideoAnalyse.testCalibrateWithScreenPoints", &request, reply, 2000))
        return -1.0;
    double length = 0.0;
    std::memcpy(&length, reply + 8, sizeof length);
    return length;
}

Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
    return position;
}

QImage DomeFrame(Sim::FrameDrawer& drawer)
{
    // A copy: the drawer reuses its buffers.
    return drawer.Frame(QDateTime(QDate(2026, 3, 2), QTime(10, 0))).copy();
}

} // namespace

class TestTrafficSite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void devicesReportTheirTypesAndScenes_data();
    void devicesReportTheirTypesAndScenes();
    void trackingConfigurationsStartFromTheSiteAndPersist();
    void calibrationTestMeasuresByTheStoredArea();
    void calibrationTestFollowsTheDomeScene();
    void domePresetsMoveTheDomeAndItsFrames();
    void platformOffersTheTrafficGroup();

private:
    freshsite::FreshSite m_site;
};

void TestTrafficSite::init()
{
    m_site.Start();
}

void TestTrafficSite::cleanup()
{
    m_site.Stop();
}

void TestTrafficSite::devicesReportTheirTypesAndScenes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("analyseMode");
    QTest::addColumn<QStringList>("subScenes");
    const QStringList all{"Gate", "Junction", "Tunnel", "Bridge", "Freeway"};
    QTest::newRow("traffic camera") << "192.168.1.92" << "IVA-T7016" << 0 << all;
    QTest::newRow("junction camera") << "192.168.1.93" << "IVA-T7032" << 0 << QStringList{"Junction"};
    QTest::newRow("plate camera") << "192.168.1.94" << "IVA-L6008" << 0 << all;
    QTest::newRow("plate camera on files") << "192.168.1.95" << "IVA-L6008" << 1 << all;
    QTest::newRow("plate picture") << "192.168.1.96" << "KV-ITC-P237" << 0 << all;
    QTest::newRow("traffic dome") << "192.168.1.97" << "IVA-MS7208" << 0 << all;
}

void TestTrafficSite::devicesReportTheirTypesAndScenes()
{
    QFETCH(QString, address);
    QFETCH(QString, model);
    QFETCH(int, analyseMode);
    QFETCH(QStringList, subScenes);
    const long login = Login(address.toUtf8().constData());
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    devicetype::CheckModelAndChannels(sdk, login, model, 1);
    if (QTest::currentTestFailed())
        return;

    int error = 0;
    int32_t mode = -1;
    QVERIFY(sdk.QuerySystemInfo(login, "intelli.getCaps.AnalyseMode", -1, &mode, int(sizeof mode), &error, 1000) >= 1);
    QCOMPARE(mode, analyseMode);

    auto caps = std::make_unique<IvsAnalyseCaps>();
    QVERIFY(sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", 0, caps.get(), int(sizeof *caps), &error, 1000) >= 1);
    QCOMPARE(caps->nSceneTypeCount, 1);
    QCOMPARE(QByteArray(caps->szSceneTypes[0]), QByteArray("Traffic"));
    const IvsSceneCaps* traffic = SceneNamed(*caps, "Traffic");
    QVERIFY(traffic);
    QStringList names;
    for (int i = 0; i < traffic->nSubSceneTypeCount; ++i)
        names << QString::fromUtf8(traffic->szSubSceneTypes[i]);
    QCOMPARE(names, subScenes);
    QList<int> types;
    for (int i = 0; i < traffic->nRuleCount; ++i)
        types << traffic->rules[i].nRuleType;
    for (int type : {27, 258, 262, 263, 264, 266, 267, 281, 301, 302, 23, 270, 283})
        QVERIFY2(types.contains(type), qPrintable(QString::number(type)));
    QCOMPARE(QByteArray(traffic->rules[0].szObjectTypes[0]), QByteArray("Vehicle"));
    QVERIFY(traffic->nMaxCalibrateAreas >= 1);
    QVERIFY(caps->nMaxExcludeRegions >= 1 && caps->nTimeSectionsPerDay >= 1);

    // Before anything is written the channel is a traffic scene.
    auto global = std::make_unique<IvsAnalyseGlobal>();
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), &error, kWaitMs), 1);
    QCOMPARE(QByteArray(global->szSceneType), QByteArray("Traffic"));
    NetSdk_Logout(login);
}

void TestTrafficSite::trackingConfigurationsStartFromTheSiteAndPersist()
{
    CIvsDeviceSdk sdk;
    int error = 0;
    long login = Login(kDome);
    QVERIFY(login > 0);
    // The dome starts in Mix Tracking with its scenes on presets; a fixed camera keeps neither.
    auto tracker = std::make_unique<IvsMasterSlaveGlobal>();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, tracker.get(), int(sizeof *tracker), &error, kWaitMs), 1);
    QCOMPARE(tracker->nTrackMode, 4);
    auto scenes = std::make_unique<IvsIntelliTrackScene>();
    QCOMPARE(sdk.GetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, kWaitMs), 1);
    QCOMPARE(QByteArray(scenes->szCategory), QByteArray("MultiScene"));
    QCOMPARE(scenes->nSceneCount, 0);

    // The editors switch the mode for a while and put it back with a short wait.
    tracker->nTrackMode = 5;
    QCOMPARE(sdk.SetConfig(login, "MasterSlaveTrackerGlobal", 0, tracker.get(), int(sizeof *tracker), &error, 100), 1);
    scenes->nSceneCount = 2;
    scenes->scenes[0].nPreset = 1;
    std::strcpy(scenes->scenes[0].szName, "North");
    scenes->scenes[1].nPreset = 3;
    std::strcpy(scenes->scenes[1].szName, "South");
    QCOMPARE(sdk.SetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, 7000), 1);
    NetSdk_Logout(login);

    // What the dome keeps survives a new start of the site.
    QVERIFY(m_site.Reload());
    login = Login(kDome);
    QVERIFY(login > 0);
    *tracker = IvsMasterSlaveGlobal();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, tracker.get(), int(sizeof *tracker), &error, kWaitMs), 1);
    QCOMPARE(tracker->nTrackMode, 5);
    *scenes = IvsIntelliTrackScene();
    QCOMPARE(sdk.GetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, kWaitMs), 1);
    QCOMPARE(scenes->nSceneCount, 2);
    QCOMPARE(scenes->scenes[1].nPreset, 3);
    QCOMPARE(QByteArray(scenes->scenes[1].szName), QByteArray("South"));
    NetSdk_Logout(login);

    login = Login(kTrafficCamera);
    QVERIFY(login > 0);
    *tracker = IvsMasterSlaveGlobal();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, tracker.get(), int(sizeof *tracker), &error, kWaitMs), 1);
    QCOMPARE(tracker->nTrackMode, 0);
    *scenes = IvsIntelliTrackScene();
    QCOMPARE(sdk.GetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, kWaitMs), 1);
    QCOMPARE(QByteArray(scenes->szCategory), QByteArray());
    NetSdk_Logout(login);
}

void TestTrafficSite::calibrationTestMeasuresByTheStoredArea()
{
    const long login = Login(kTrafficCamera);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    // Nothing saved yet: the device cannot measure.
    QCOMPARE(TestStaff(sdk, login, 1000, 2000, 3000, 2000), 0.0);

    // 10 m across and 20 m down a 4000 x 4000 area.
    auto global = std::make_unique<IvsAnalyseGlobal>();
    std::strcpy(global->szSceneType, "Traffic");
    global->nCalibrateAreaCount = 1;
    SetArea(&global->calibrateAreas[0], 1000, 1000, 5000, 5000, 10.0f, 20.0f);
    int error = 0;
    QCOMPARE(sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), &error, 7000), 1);
    QCOMPARE(TestStaff(sdk, login, 1000, 2000, 3000, 2000), 5.0);    // across
    QCOMPARE(TestStaff(sdk, login, 2000, 1000, 2000, 3000), 10.0);   // down
    QCOMPARE(TestStaff(sdk, login, 1000, 1000, 2200, 1800), 5.0);    // 3 m across, 4 m down
    NetSdk_Logout(login);
}

void TestTrafficSite::calibrationTestFollowsTheDomeScene()
{
    const long login = Login(kDome);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    int error = 0;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->TurnTo(kDomeSerial, 0, 40.0, 20.0, 1.0);
    QVERIFY(sdk.SetPreset(login, 0, 1));
    domes->TurnTo(kDomeSerial, 0, 220.0, 20.0, 1.0);
    QVERIFY(sdk.SetPreset(login, 0, 3));

    auto scenes = std::make_unique<IvsIntelliTrackScene>();
    std::strcpy(scenes->szCategory, "MultiScene");
    scenes->nSceneCount = 2;
    scenes->scenes[0].nPreset = 1;
    scenes->scenes[1].nPreset = 3;
    QCOMPARE(sdk.SetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, 7000), 1);

    // Scene 1 (preset 1) is 10 m across, scene 2 (preset 3) 20 m across the same picture width.
    auto global = std::make_unique<IvsAnalyseGlobal>();
    std::strcpy(global->szSceneType, "Traffic");
    global->nCalibrateAreaCount = 1;
    SetArea(&global->calibrateAreas[0], 1000, 1000, 5000, 5000, 10.0f, 10.0f);
    const IvsBufferId list = IvsBufferRegistry::Allocate(uint32_t(9 * sizeof(IvsSceneCalibration)));
    QVERIFY(list != 0);
    auto* further = reinterpret_cast<IvsSceneCalibration*>(IvsBufferRegistry::Data(list));
    for (int i = 0; i < 9; ++i)
        further[i] = IvsSceneCalibration();
    further[0].nAreaCount = 1;
    SetArea(&further[0].areas[0], 1000, 1000, 5000, 5000, 20.0f, 20.0f);
    global->calibrationList.nCapacity = 1;
    global->calibrationList.nFilled = 1;
    global->calibrationList.buffer = list;
    const int written = sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), &error, 7000);
    IvsBufferRegistry::Free(list);
    QCOMPARE(written, 1);

    QVERIFY(sdk.GotoPreset(login, 0, 3));
    QCOMPARE(TestStaff(sdk, login, 1000, 2000, 3000, 2000), 10.0);
    QVERIFY(sdk.GotoPreset(login, 0, 1));
    QCOMPARE(TestStaff(sdk, login, 1000, 2000, 3000, 2000), 5.0);
    NetSdk_Logout(login);
}

void TestTrafficSite::domePresetsMoveTheDomeAndItsFrames()
{
    const long login = Login(kDome);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    Sim::FrameDrawer drawer(QStringLiteral("Boulevard Traffic Dome"), QString::fromStdString(kDomeSerial), 0,
                            QSize(352, 288));

    // A scene preset stored where the dome looks (OperatePtzPreset), another by the PTZ command.
    QVERIFY(sdk.PtzExactGoto(login, 0, 300, 150, 1));   // command 69
    QVERIFY(sdk.OperateScenePresetEx(login, 0, 1, 1000));
    const QImage first = DomeFrame(drawer);
    QVERIFY(sdk.PtzControlEx67(login, 0, 2100, 250, 2));
    QVERIFY(sdk.SetPreset(login, 0, 2));
    const QImage second = DomeFrame(drawer);
    QVERIFY(first != second);

    // Calling a scene brings the dome and its picture back there.
    QVERIFY(sdk.OperateScenePreset(login, 0, 1, 1000));
    QCOMPARE(DomePosition().pan, 30.0);
    QCOMPARE(DomePosition().tilt, 15.0);
    QCOMPARE(DomeFrame(drawer), first);
    IvsDomePosition position;
    QVERIFY(sdk.QueryDeviceState(login, kIvsDevConfigDomePosition, &position, int(sizeof position), 1000));
    QCOMPARE(position.position[0], 300);
    QCOMPARE(position.position[1], 150);
    QCOMPARE(position.position[2], 1);
    QVERIFY(sdk.GotoPreset(login, 0, 2));
    QCOMPARE(DomeFrame(drawer), second);
    QVERIFY(sdk.QueryDeviceState(login, kIvsDevConfigDomePosition, &position, int(sizeof position), 1000));
    QCOMPARE(position.position[0], 2100);
    QCOMPARE(position.position[2], 2);

    // A removed preset is gone for both ways of calling it.
    QVERIFY(sdk.PtzRemovePreset(login, 0, 1));
    QVERIFY(!domes->Presets(kDomeSerial, 0).count(1));
    QVERIFY(!sdk.OperateScenePreset(login, 0, 1, 1000));
    QVERIFY(!sdk.GotoPreset(login, 0, 1));
    QCOMPARE(domes->LastPreset(kDomeSerial, 0), 2);
    NetSdk_Logout(login);
}

void TestTrafficSite::platformOffersTheTrafficGroup()
{
    int32_t handle = 0;
    QCOMPARE(ORBSDK_Create(1, &handle), int(ORBSDK_OK));
    const tagLoginInfo account = PlatformAccount();
    QCOMPARE(ORBSDK_Login(handle, &account, 10000), int(ORBSDK_OK));
    int groups = 0;
    QCOMPARE(ORBSDK_LoadDGroupInfo(handle, &groups, 10000), int(ORBSDK_OK));
    QCOMPARE(groups, 5);

    int children = -1;
    int devices = -1;
    QCOMPARE(ORBSDK_GetDGroupCount(handle, "001002002", &children, &devices), int(ORBSDK_OK));
    QCOMPARE(children, 0);
    QCOMPARE(devices, 2);
    ORBSDK_DeviceInfo found[2] = {};
    ORBSDK_DGroupInfo group{};
    std::strcpy(group.szCode, "001002002");
    group.nDeviceCount = 2;
    group.pDevices = found;
    QCOMPARE(ORBSDK_GetDGroupInfo(handle, &group), int(ORBSDK_OK));
    QCOMPARE(group.nRetDeviceCount, 2u);
    QCOMPARE(QByteArray(found[0].szCode), QByteArray("1004"));
    QCOMPARE(QByteArray(found[0].szName), QByteArray("Boulevard Traffic Dome"));
    QCOMPARE(QByteArray(found[0].szIp), QByteArray(kDome));
    QCOMPARE(QByteArray(found[1].szCode), QByteArray("1005"));

    // Through the platform the operator reaches the same dome and its presets.
    QCOMPARE(ORBSDK_PtzPrePointOperation(handle, "1004$1$0$0", 2, 5, "Stop line", 10000), int(ORBSDK_OK));
    QVERIFY(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(5));
    QCOMPARE(ORBSDK_PtzPrePointOperation(handle, "1004$1$0$0", 1, 5, nullptr, 10000), int(ORBSDK_OK));
    QCOMPARE(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 5);
    QCOMPARE(ORBSDK_Destroy(handle), int(ORBSDK_OK));
}

QTEST_MAIN(TestTrafficSite)
#include "tst_trafficsite.moc"
