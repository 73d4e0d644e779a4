// The site's master-slave analysers and its intelligent-tracking dome as the editors reach them through the
// device-access object: their types and channel pairs, the slave dome's calibration points, the point
// track after a calibration, presets and the tracking records.
#include <QtTest>

#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>

#include "Device/civsdevicesdk.h"
#include "Entry/ivsglobals.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/devicetype.h"
#include "ruvena/editorsite.h"
#include "ruvena/freshsite.h"
#include "sim/simframedrawer.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {

using editorsite::Login;

const char* kMasterSlave = "192.168.1.98";
const char* kMasterSlaveTraffic = "192.168.1.101";
const char* kTrackingDome = "192.168.1.102";
const std::string kMasterSlaveSerial = "KVMS0098";
const std::string kTrackingDomeSerial = "KVSD0102";
const int kWaitMs = 3000;

Sim::PtzPosition DomeAt(const std::string& serial, int channel)
{
    Sim::PtzPosition position;
    Sim::PtzDomes::Instance()->Position(serial, channel, &position);
    return position;
}

QImage Frame(Sim::FrameDrawer& drawer)
{
    // A copy: the drawer reuses its buffers.
    return drawer.Frame(QDateTime(QDate(2026, 3, 2), QTime(10, 0))).copy();
}

// Points the dome at (azimuth, elevation) in tenths of a degree and pairs the master point with it; the
// azimuth and elevation the device answers, or (-2, -2) when it refuses.
QPair<int, int> AddPoint(CIvsDeviceSdk& sdk, long login, int channel, int x, int y, int azimuth, int elevation)
{
    if (azimuth >= 0)
        sdk.PtzControlEx67(login, channel, azimuth, elevation, 128);
    const int master[2] = {x, y};
    int slave[2] = {-1, -1};
    if (!sdk.AddCalibratePoint(login, channel, master, slave, false, kWaitMs))
        return {-2, -2};
    return {slave[0], slave[1]};
}

std::unique_ptr<IvsCalibratePointList> Points(CIvsDeviceSdk& sdk, long login, int channel)
{
    auto points = std::make_unique<IvsCalibratePointList>();
    if (!sdk.GetCalibratePoints(login, channel, points.get(), kWaitMs))
        points->nCount = -1;
    return points;
}

} // namespace

class TestMasterSlaveSite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void devicesReportTheirTypesAndPairs_data();
    void devicesReportTheirTypesAndPairs();
    void calibrationPointsPairTheMasterWithTheDome();
    void pointTrackTurnsTheSlaveAfterACalibration();
    void trackLocationAcrossNorthAndOnALine();
    void presetsAndTrackerRecordsPerChannel();
    void trackingDomeKeepsItsScenesOnPresets();

private:
    void ReloadSite();

    freshsite::FreshSite m_site;
};

void TestMasterSlaveSite::init()
{
    m_site.Start();
}

void TestMasterSlaveSite::cleanup()
{
    m_site.Stop(true);
}

// What a new start of the client finds: the site read again, with what its devices keep.
void TestMasterSlaveSite::ReloadSite()
{
    QVERIFY(m_site.Reload());
}

void TestMasterSlaveSite::devicesReportTheirTypesAndPairs_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("scenes");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("trackMode");
    QTest::addColumn<QStringList>("cameras");
    QTest::newRow("master-slave") << kMasterSlave << "IVA-M8004" << 4 << QStringList{"Normal", "Indoor"} << "Normal"
                                  << 5 << QStringList{"Box Camera/Usual Lens", "Box Camera/Wide Angle",
                                                      "Panoramic Camera/Fisheye"};
    QTest::newRow("master-slave traffic") << kMasterSlaveTraffic << "IVA-MT8004" << 4 << QStringList{"Traffic"}
                                          << "Traffic" << 1 << QStringList{"Box Camera/Usual Lens"};
    QTest::newRow("tracking dome") << kTrackingDome << "IVA-SD200" << 1 << QStringList{"Traffic", "Normal"}
                                   << "Traffic" << 0 << QStringList{"CamA/Normal"};
}

void TestMasterSlaveSite::devicesReportTheirTypesAndPairs()
{
    QFETCH(QString, address);
    QFETCH(QString, model);
    QFETCH(int, channels);
    QFETCH(QStringList, scenes);
    QFETCH(QString, scene);
    QFETCH(int, trackMode);
    QFETCH(QStringList, cameras);
    const long login = Login(address.toUtf8().constData());
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    devicetype::CheckModelAndChannels(sdk, login, model, channels);
    if (QTest::currentTestFailed())
        return;
    int error = 0;

    auto caps = std::make_unique<IvsAnalyseCaps>();
    QVERIFY(sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", 0, caps.get(), int(sizeof *caps), &error, 1000) >= 1);
    QStringList names;
    for (int i = 0; i < caps->nSceneTypeCount; ++i)
        names << QString::fromUtf8(caps->szSceneTypes[i]);
    QCOMPARE(names, scenes);
    QCOMPARE(caps->nSceneCapsCount, scenes.size());
    auto global = std::make_unique<IvsAnalyseGlobal>();
    QCOMPARE(sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), &error, kWaitMs), 1);
    QCOMPARE(QString::fromUtf8(global->szSceneType), scene);

    auto tracker = std::make_unique<IvsMasterSlaveCaps>();
    QVERIFY(sdk.QuerySystemInfo(login, "capsManager.get&MasterSlaveTracker", 0, tracker.get(), int(sizeof *tracker),
                                &error, 1000) >= 1);
    QStringList types;
    for (int i = 0; i < tracker->nCameraCount; ++i)
        types << QString::fromUtf8(tracker->cameras[i].szType) + "/" + QString::fromUtf8(tracker->cameras[i].szSecond);
    QCOMPARE(types, cameras);
    QCOMPARE(int(tracker->trackModes[5]), 1);
    QVERIFY(tracker->nDomeCount >= 1);

    // A record never written holds the device's mode and, on a paired device, its first types.
    auto record = std::make_unique<IvsMasterSlaveGlobal>();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, record.get(), int(sizeof *record), &error, kWaitMs), 1);
    QCOMPARE(record->nTrackMode, trackMode);
    if (channels == 4) {
        QCOMPARE(record->nCameraCount, 1);
        QCOMPARE(QString::fromUtf8(record->cameras[0].szType) + "/" + QString::fromUtf8(record->cameras[0].szSecond),
                 cameras.first());
        QCOMPARE(record->fPollTrackTime, 10.0f);
        // Even channels are fixed masters, odd ones their domes.
        for (int channel = 0; channel < channels; ++channel)
            QCOMPARE(sdk.PtzControlEx67(login, channel, 900, 300, 128), channel % 2 == 1);
    } else {
        QVERIFY(sdk.PtzControlEx67(login, 0, 900, 300, 128));
    }
    NetSdk_Logout(login);
}

void TestMasterSlaveSite::calibrationPointsPairTheMasterWithTheDome()
{
    long login = Login(kMasterSlave);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    // The dome is zoomed in; command 67 with 128 turns it and leaves the lens alone.
    QVERIFY(sdk.PtzExactGoto(login, 1, 0, 0, 4));
    QCOMPARE(AddPoint(sdk, login, 1, 1000, 1000, 100, 200), qMakePair(100, 200));
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).zoom, 4.0);
    QCOMPARE(AddPoint(sdk, login, 1, 7000, 1000, 700, 200), qMakePair(700, 200));

    // Two points fix nothing; the master channel and its neighbour pair are no place for calibrations.
    QVERIFY(!sdk.Calibrate(login, 1, kWaitMs));
    QCOMPARE(AddPoint(sdk, login, 0, 500, 500, -1, 0), qMakePair(-2, -2));
    QVERIFY(!sdk.Calibrate(login, 0, kWaitMs));
    QCOMPARE(Points(sdk, login, 3)->nCount, 0);

    QCOMPARE(AddPoint(sdk, login, 1, 1000, 7000, 100, 600), qMakePair(100, 600));
    QVERIFY(sdk.Calibrate(login, 1, kWaitMs));
    QVERIFY(sdk.MarkSceneMaxZoom(login, 1, kWaitMs));
    std::unique_ptr<IvsCalibratePointList> points = Points(sdk, login, 1);
    QCOMPARE(points->nCount, 3);
    QCOMPARE(int(points->points[1].master.nX), 7000);
    QCOMPARE(int(points->points[1].nAzimuth), 700);
    QCOMPARE(int(points->points[2].nElevation), 600);

    // Removing goes by the master point; one the device does not keep is refused.
    const int unknown[2] = {1234, 1234};
    QVERIFY(!sdk.RemoveCalibratePoint(login, 1, unknown, kWaitMs));
    const int second[2] = {7000, 1000};
    QVERIFY(sdk.RemoveCalibratePoint(login, 1, second, kWaitMs));
    QCOMPARE(Points(sdk, login, 1)->nCount, 2);
    NetSdk_Logout(login);

    // The device keeps its points across a new start.
    ReloadSite();
    login = Login(kMasterSlave);
    QVERIFY(login > 0);
    points = Points(sdk, login, 1);
    QCOMPARE(points->nCount, 2);
    QCOMPARE(int(points->points[1].master.nY), 7000);
    QCOMPARE(int(points->points[1].nElevation), 600);

    // A slave holds as many points as the list carries.
    for (int i = 2; i < 256; ++i)
        QVERIFY(AddPoint(sdk, login, 1, 10 + i, 20, -1, 0).first != -2);
    QCOMPARE(AddPoint(sdk, login, 1, 5000, 5000, -1, 0), qMakePair(-2, -2));
    QCOMPARE(Points(sdk, login, 1)->nCount, 256);
    NetSdk_Logout(login);
}

void TestMasterSlaveSite::pointTrackTurnsTheSlaveAfterACalibration()
{
    const long login = Login(kMasterSlave);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    const int centre[2] = {4000, 4000};
    // Before a calibration the tracker does not know where to look.
    QVERIFY(!sdk.SelectPointTrack(login, 0, centre, kWaitMs));
    AddPoint(sdk, login, 1, 1000, 1000, 100, 200);
    AddPoint(sdk, login, 1, 7000, 1000, 700, 200);
    AddPoint(sdk, login, 1, 1000, 7000, 100, 600);
    QVERIFY(!sdk.SelectPointTrack(login, 0, centre, kWaitMs));
    QVERIFY(sdk.Calibrate(login, 1, kWaitMs));

    Sim::FrameDrawer slave(QStringLiteral("Plaza Master-Slave"), QString::fromStdString(kMasterSlaveSerial), 1,
                           QSize(352, 288));
    const QImage before = Frame(slave);
    QVERIFY(sdk.SelectPointTrack(login, 0, centre, kWaitMs));
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).pan, 40.0);
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).tilt, 40.0);
    QVERIFY(Frame(slave) != before);
    const int corner[2] = {7000, 7000};
    QVERIFY(sdk.SelectPointTrack(login, 0, corner, kWaitMs));
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).pan, 70.0);
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).tilt, 60.0);

    // A slave tracks nothing itself, and the other pair has no calibration of its own.
    QVERIFY(!sdk.SelectPointTrack(login, 1, centre, kWaitMs));
    QVERIFY(!sdk.SelectPointTrack(login, 2, centre, kWaitMs));

    // Points added after the calibration wait for the next one.
    AddPoint(sdk, login, 1, 4000, 4000, 3000, 100);
    QVERIFY(sdk.SelectPointTrack(login, 0, centre, kWaitMs));
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).pan, 40.0);
    NetSdk_Logout(login);
}

void TestMasterSlaveSite::trackLocationAcrossNorthAndOnALine()
{
    auto point = [](int x, int y, int azimuth, int elevation) {
        Sim::SimCalibratePoint p;
        p.masterX = int16_t(x);
        p.masterY = int16_t(y);
        p.slaveX = int16_t(azimuth);
        p.slaveY = int16_t(elevation);
        return p;
    };
    int azimuth = -1;
    int elevation = -1;
    // Calibrated across north: between 350 and 10 degrees lies 0, not 180.
    const std::vector<Sim::SimCalibratePoint> north{point(1000, 1000, 3500, 100), point(7000, 1000, 100, 100),
                                                     point(1000, 7000, 3500, 500)};
    QVERIFY(Sim::TrackLocation(north, 4000, 1000, &azimuth, &elevation));
    QCOMPARE(azimuth, 0);
    QCOMPARE(elevation, 100);
    QVERIFY(Sim::TrackLocation(north, 6400, 4000, &azimuth, &elevation));
    QCOMPARE(azimuth, 80);
    QCOMPARE(elevation, 300);
    // Points on a line fix no plane: the nearest one answers.
    const std::vector<Sim::SimCalibratePoint> line{point(1000, 1000, 100, 100), point(2000, 2000, 200, 200),
                                                    point(3000, 3000, 300, 300)};
    QVERIFY(Sim::TrackLocation(line, 2900, 2500, &azimuth, &elevation));
    QCOMPARE(azimuth, 300);
    QCOMPARE(elevation, 300);
    QVERIFY(!Sim::TrackLocation({}, 0, 0, &azimuth, &elevation));
}

void TestMasterSlaveSite::presetsAndTrackerRecordsPerChannel()
{
    long login = Login(kMasterSlave);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    QVERIFY(sdk.PtzControlEx67(login, 1, 1200, 300, 128));
    QVERIFY(sdk.SetPreset(login, 1, 1));
    QVERIFY(sdk.PtzControlEx67(login, 1, 2400, 100, 128));
    QVERIFY(sdk.GotoPreset(login, 1, 1));
    QCOMPARE(DomeAt(kMasterSlaveSerial, 1).pan, 120.0);
    QVERIFY(!sdk.SetPreset(login, 0, 1));

    // Each master keeps its own record.
    int error = 0;
    auto record = std::make_unique<IvsMasterSlaveGlobal>();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 2, record.get(), int(sizeof *record), &error, kWaitMs), 1);
    record->nTrackMode = 2;
    record->nZoomType = 2;
    std::strcpy(record->domes[0].szType, "Mini Dome");
    QCOMPARE(sdk.SetConfig(login, "MasterSlaveTrackerGlobal", 2, record.get(), int(sizeof *record), &error, 7000), 1);
    NetSdk_Logout(login);

    ReloadSite();
    login = Login(kMasterSlave);
    QVERIFY(login > 0);
    *record = IvsMasterSlaveGlobal();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 2, record.get(), int(sizeof *record), &error, kWaitMs), 1);
    QCOMPARE(record->nTrackMode, 2);
    QCOMPARE(record->nZoomType, 2);
    QCOMPARE(QByteArray(record->domes[0].szType), QByteArray("Mini Dome"));
    *record = IvsMasterSlaveGlobal();
    QCOMPARE(sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, record.get(), int(sizeof *record), &error, kWaitMs), 1);
    QCOMPARE(record->nTrackMode, 5);
    QCOMPARE(QByteArray(record->domes[0].szType), QByteArray("Speed Dome"));
    NetSdk_Logout(login);
}

void TestMasterSlaveSite::trackingDomeKeepsItsScenesOnPresets()
{
    long login = Login(kTrackingDome);
    QVERIFY(login > 0);
    CIvsDeviceSdk sdk;
    int error = 0;
    auto scenes = std::make_unique<IvsIntelliTrackScene>();
    QCOMPARE(sdk.GetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, kWaitMs), 1);
    QCOMPARE(scenes->bEnable, 1);
    QCOMPARE(QByteArray(scenes->szCategory), QByteArray("MultiScene"));
    QCOMPARE(scenes->nSceneCount, 0);

    // Scenes on presets: stored where the dome looks, called back, removed by the PTZ preset call.
    QVERIFY(sdk.PtzExactGoto(login, 0, 300, 150, 1));
    QVERIFY(sdk.OperateScenePresetEx(login, 0, 1, 1000));
    QVERIFY(sdk.PtzExactGoto(login, 0, 2100, 250, 2));
    QVERIFY(sdk.OperateScenePresetEx(login, 0, 2, 1000));
    QVERIFY(sdk.OperateScenePreset(login, 0, 1, 1000));
    QCOMPARE(DomeAt(kTrackingDomeSerial, 0).pan, 30.0);
    QVERIFY(sdk.PtzRemovePreset(login, 0, 2));
    QVERIFY(!sdk.OperateScenePreset(login, 0, 2, 1000));

    scenes->nSceneCount = 2;
    scenes->scenes[0].nPreset = 1;
    std::strcpy(scenes->scenes[0].szName, "Stop Line");
    scenes->scenes[1].nPreset = 3;
    std::strcpy(scenes->scenes[1].szName, "Crossing");
    scenes->nTourPointCount = 2;
    scenes->tourPoints[0].nPreset = 1;
    scenes->tourPoints[0].nStayTime = 30;
    scenes->tourPoints[1].nPreset = 3;
    scenes->tourPoints[1].nStayTime = 60;
    scenes->bEnable = 0;
    std::strcpy(scenes->szCategory, "SingleScene");
    scenes->nSinglePreset = 3;
    QCOMPARE(sdk.SetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, 7000), 1);
    NetSdk_Logout(login);

    ReloadSite();
    login = Login(kTrackingDome);
    QVERIFY(login > 0);
    *scenes = IvsIntelliTrackScene();
    QCOMPARE(sdk.GetConfig(login, "IntelliTrackScene", 0, scenes.get(), int(sizeof *scenes), &error, kWaitMs), 1);
    QCOMPARE(scenes->bEnable, 0);
    QCOMPARE(QByteArray(scenes->szCategory), QByteArray("SingleScene"));
    QCOMPARE(scenes->nSinglePreset, 3);
    QCOMPARE(scenes->nSceneCount, 2);
    QCOMPARE(QByteArray(scenes->scenes[1].szName), QByteArray("Crossing"));
    QCOMPARE(scenes->nTourPointCount, 2);
    QCOMPARE(scenes->tourPoints[1].nStayTime, 60);
    NetSdk_Logout(login);
}

QTEST_MAIN(TestMasterSlaveSite)
#include "tst_masterslavesite.moc"
