// End to end: the operator adds the site's multi-sensor master and a speed dome, opens Live View from the
// home page and calibrates the dome against the master in "Smart Track Config" of the master's node in the
// device tree: four points on each of the master's three scenes, every point marked on both videos (both
// markers dragged) with the dome steered in its own video, and OK on the last scene. The master takes the
// three groups and MasterSlave.xml holds them.

#include <memory>

#include <QFile>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/calibrationdriving.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

// The name picks the master's node in the device tree and is compared with the dialog's master
// field. The serial asks the simulated site for the calibration it received.
const char kMasterName[] = "Quay Multi-Sensor";
const char kMasterSerial[] = "KVMS0014";
const char kDomeName[] = "Atrium Speed Dome";
const char kDomeSerial[] = "KVSD0011";
// Changing these takes more than the numbers: the "1/3" labels are literal text, and the steer and
// drag arrays in Calibrate hold exactly four entries, indexed up to kPointsPerScene.
constexpr int kScenes = 3;
constexpr int kPointsPerScene = 4;

} // namespace

// The test slot opens the dialog from the device tree and hands it to Calibrate, which walks the
// scenes and calls AddPoint for each point. AddPoint records the dome positions that the slot
// later compares with the file.
class TestMasterSlaveMultiSensor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void threeScenesReachTheMasterAndTheStore();

private:
    void Calibrate(QMasterSlaveCfgDlgMultiSensor* dialog);
    void AddPoint(QMasterSlaveCfgDlgMultiSensor* dialog, const QPoint& masterOffset, const QPoint& domeOffset);

    std::unique_ptr<E2EClient> m_client;
    // Per scene, the dome's position at each confirmation.
    QList<QList<QPoint>> m_domePositions;
};

void TestMasterSlaveMultiSensor::initTestCase()
{
    // Done before the client starts, so it connects to domes in their reset state.
    Sim::PtzDomes::Instance()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestMasterSlaveMultiSensor::cleanupTestCase()
{
    // Cleared ahead of the client, so that no answerer left by an interrupted test is called
    // during teardown.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
    Sim::PtzDomes::Instance()->Reset();
}

// Marks and confirms one point through MarkPoint, then checks what the dialog stored. The caller
// must already have appended a list for the scene to m_domePositions, because last() needs a
// non-empty list.
void TestMasterSlaveMultiSensor::AddPoint(QMasterSlaveCfgDlgMultiSensor* dialog, const QPoint& masterOffset,
                                          const QPoint& domeOffset)
{
    const int row = dialog->Form().tableWidget->rowCount();
    QPoint looking;
    MarkPoint(dialog, kDomeSerial, masterOffset, domeOffset, &looking);
    if (QTest::currentTestFailed())
        return;

    // The point holds the dome's position, the master marker's point inside the scene's band of the whole
    // picture and the dome marker's point off the dome picture's middle.
    const int scene = dialog->CurrentScene();
    // The table starts empty in each scene, so its row count before the point matches the points
    // already in the current scene's pair.
    QCOMPARE(dialog->CurrentPointPair().points.size(), size_t(row + 1));
    const MasterSlavePoint_t& point = dialog->CurrentPointPair().points.back();
    QCOMPARE(QPoint(point.sx, point.sy), looking);
    QCOMPARE(point.sensorID, uint32_t(scene));
    // mx is measured across the whole picture, not within the scene, so it must lie between this
    // scene's own edges. The message names the scene and value, which a bare QVERIFY would not
    // show.
    QVERIFY2(point.mx >= dialog->SceneLeft(scene) && point.mx <= dialog->SceneRight(scene),
             qPrintable(QStringLiteral("scene %1: mx %2").arg(scene).arg(point.mx)));
    QVERIFY(point.my >= 0 && point.my <= 8191);
    QVERIFY(point.wx >= 0 && point.wx <= 8191 && point.wy >= 0 && point.wy <= 8191);
    // (4096, 4096) is the middle of the 8192-wide range. A point still there would mean that the
    // drag of the dome marker did not reach the stored point.
    QVERIFY(QPoint(point.wx, point.wy) != QPoint(4096, 4096));
    // Reached after the checks have passed, since a failing one returns earlier.
    m_domePositions.last() << looking;
}

void TestMasterSlaveMultiSensor::Calibrate(QMasterSlaveCfgDlgMultiSensor* dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Master Slave Config"));
    QCOMPARE(dialog->MasterNameField()->text(), QString::fromLatin1(kMasterName));
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    // The master tells its scenes.
    QTRY_COMPARE(dialog->SceneCount(), kScenes);
    // The edges are polled as well as the count, because AddPoint's range check relies on them.
    QTRY_COMPARE(dialog->SceneRight(kScenes - 1), 8192);

    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QVERIFY(PickDome(dialog->PlanPicker(0), QString::fromLatin1(kDomeName)));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QVERIFY(ui.pushButton_confirm->isHidden());
    // The label counts from 1 while CurrentScene() counts from 0.
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/3"));
    QCOMPARE(ui.pushButton_next->text(), QStringLiteral("Next"));
    QTRY_VERIFY_WITH_TIMEOUT(VideoPlays(ui.m_pWidget) && VideoPlays(ui.widget_ptzview), 10000);
    QTRY_VERIFY(SteersByMouse(ui.widget_ptzview));

    // The steps go back and forth and add up to (0, 20), so repeating them in three scenes does
    // not keep pushing the dome one way.
    const QPoint steer[] = {QPoint(120, 0), QPoint(0, 80), QPoint(-120, 0), QPoint(0, -60)};
    const QPoint masterDrag[] = {QPoint(-60, -90), QPoint(50, -80), QPoint(40, 100), QPoint(-50, 90)};
    const QPoint domeDrag[] = {QPoint(-80, -50), QPoint(90, -40), QPoint(70, 60), QPoint(-60, 50)};
    for (int scene = 0; scene < kScenes; ++scene) {
        QCOMPARE(dialog->CurrentScene(), scene);
        QCOMPARE(ui.tableWidget->rowCount(), 0);
        // Opens the scene's list before its first point, as AddPoint appends to the last one.
        m_domePositions << QList<QPoint>();
        for (int i = 0; i < kPointsPerScene; ++i) {
            QVERIFY(SteerDome(ui.widget_ptzview, kDomeSerial, steer[i]));
            // The drags grow with the scene by 2/3, 3/3 and 4/3, so the scenes get different
            // points: the first master drag is (-40, -60), then (-60, -90), then (-80, -120).
            AddPoint(dialog, masterDrag[i] * (scene + 2) / 3, domeDrag[i] * (scene + 2) / 3);
            if (QTest::currentTestFailed())
                return;
        }
        if (scene < kScenes - 1) {
            // With scenes still to do, four points enable Next but not OK.
            QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
            QVERIFY(ui.pushButton_next->isEnabled());
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
            QCOMPARE(ui.label_index->text(), QStringLiteral("%1/3").arg(scene + 2));
            // Next files the finished scene as a group: after scene 0 the label reads "2/3" and
            // one group is held.
            QCOMPARE(dialog->Slaves().front().groups.size(), size_t(scene + 1));
        }
    }
    // On the last scene the two buttons change places: there is nothing to go on to, and OK can
    // finish the calibration.
    QVERIFY(!ui.pushButton_next->isEnabled());
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // The markers are windows of their own: the screen shows them over the sensor panels and the dome.
    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/masterslavecfg_multisensor.png")));
    // Emptied just before OK, so the text compared below comes from this click and not from an
    // earlier box.
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_client->Env().Boxes().LastText(), QStringLiteral("calibrate success!"));
}

void TestMasterSlaveMultiSensor::threeScenesReachTheMasterAndTheStore()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kMasterName, "192.168.1.75") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.72") >= 0);

    QVERIFY(CalibrateFromDeviceTree(QString::fromLatin1(kMasterName), [&](QDialog* dialog) {
        auto* config = qobject_cast<QMasterSlaveCfgDlgMultiSensor*>(dialog);
        if (config != nullptr)
            Calibrate(config);
        return config != nullptr;
    }));
    // Calibrate returns nothing, and its failed checks end Calibrate alone, so the outcome is
    // picked up here before the results are read.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_domePositions.size(), kScenes);

    // The master took the three groups.
    MeridLogic::MasterSlaveInfo_t onMaster;
    QVERIFY(Sim::Site::Instance()->MasterSlaveCalibration(kMasterSerial, &onMaster));
    QCOMPARE(onMaster.role, 5u);
    QCOMPARE(onMaster.scenenum, uint32_t(kScenes));
    QCOMPARE(onMaster.slaveList.size(), size_t(1));
    // Next filed two groups, so the third shows that OK also sent the last scene.
    QCOMPARE(onMaster.slaveList.front().groups.size(), size_t(kScenes));

    // MasterSlave.xml in the configuration folder, read by a store of its own.
    QFile file(QMasterSlaveConfigManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QCOMPARE(xml.count("<PointPair"), kScenes);
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    // Built from the id the client gave the master, so id 7 would be looked up as "7$1$0$0".
    const std::string master = QByteArray::number(E2EClient::OnlineDeviceId(kMasterName)).toStdString() + "$1$0$0";
    QVERIFY(reread.GetConfig(master, stored));
    QCOMPARE(stored.role, 5u);
    QCOMPARE(stored.scenenum, uint32_t(kScenes));
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QCOMPARE(stored.slaveList.front().sn, std::string(kDomeSerial));
    const std::vector<MasterSlavePointPair_t>& groups = stored.slaveList.front().groups;
    QCOMPARE(groups.size(), size_t(kScenes));
    for (int scene = 0; scene < kScenes; ++scene) {
        const MasterSlavePointPair_t& group = groups.at(size_t(scene));
        // The scene number is kept twice, as the group's index and as each point's sensorID, and
        // both must survive the file.
        QCOMPARE(group.index, uint32_t(scene));
        QCOMPARE(group.points.size(), size_t(kPointsPerScene));
        for (int i = 0; i < kPointsPerScene; ++i) {
            const MasterSlavePoint_t& point = group.points.at(size_t(i));
            QCOMPARE(point.sensorID, uint32_t(scene));
            // Points are compared one by one in the order they were confirmed, so a swapped scene
            // or point shows up here.
            QCOMPARE(QPoint(point.sx, point.sy), m_domePositions.at(scene).at(i));
        }
    }
    // Asks the running client's own manager, which the separate reader above says nothing about.
    QVERIFY(TalClientApp().m_pMasterSlaveConfigManager->HasValidConfig(QString::fromStdString(master)));
}

// The moc include below belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestMasterSlaveMultiSensor)
#include "tst_masterslavemultisensor.moc"
