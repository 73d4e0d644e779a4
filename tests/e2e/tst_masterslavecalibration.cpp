// End to end: the operator adds the site's kind-1 master and a speed dome, opens Live View from the home
// page, calibrates the dome against the master in "Smart Track Config" of the master's node in the device
// tree (two groups of four points: each point's markers dragged on both videos, the dome steered in its own
// video), and presses OK; the master takes the calibration and MasterSlave.xml holds it.

#include <memory>

#include <QFile>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgcomm.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/calibrationdriving.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

// The names add the devices, find the master's tree node and are picked in the dialogs. The
// serials address the simulated master and dome, and the dome's serial comes back as sn in the
// stored calibration.
const char kMasterName[] = "Plaza Panorama";
const char kMasterSerial[] = "KVMS0012";
const char kDomeName[] = "Parking Speed Dome";
const char kDomeSerial[] = "KVSD0004";
const char kOlderMasterName[] = "Depot Overview";
const char kOlderMasterSerial[] = "KVMS0018";
const char kSecondDomeName[] = "Atrium Speed Dome";
const char kSecondDomeSerial[] = "KVSD0011";

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before them and
// cleanupTestCase after. Both tests share one client and the simulated domes, so devices added by
// the first are still there for the second.
class TestMasterSlaveCalibration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void calibrationReachesTheMasterAndTheStore();
    void olderDialogLinksTwoDomes();

private:
    // A failing QVERIFY or QCOMPARE in here returns from this method alone, so the caller has to
    // ask QTest::currentTestFailed() before it goes on.
    void CalibrateOlder(QMasterSlaveCfgDlgComm* dialog);

    std::unique_ptr<E2EClient> m_client;
    // Filled by CalibrateNewDialog: eight positions, four for group 0 and then four for group 1.
    // Point p of group g is at g * 4 + p.
    QList<QPoint> m_domePositions;
};

void TestMasterSlaveCalibration::initTestCase()
{
    // The domes are reset before the client starts, so it meets them in their reset state.
    Sim::PtzDomes::Instance()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestMasterSlaveCalibration::cleanupTestCase()
{
    // An answerer still installed after a test that stopped early must not run while the client is
    // torn down, so it is cleared first.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
    Sim::PtzDomes::Instance()->Reset();
}

void TestMasterSlaveCalibration::calibrationReachesTheMasterAndTheStore()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kMasterName, "192.168.1.73") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);

    // The callback's result says whether the dialog that opened has the expected class. It does
    // not carry failures from inside CalibrateNewDialog, which are checked separately below.
    QVERIFY(CalibrateFromDeviceTree(QString::fromLatin1(kMasterName), [&](QDialog* dialog) {
        auto* config = qobject_cast<QMasterSlaveCfgDlgCommNew*>(dialog);
        if (config != nullptr)
            CalibrateNewDialog(config, QString::fromLatin1(kMasterName), QString::fromLatin1(kDomeName), kDomeSerial,
                               &m_domePositions,
                               KorvaneTestEnv::ArtefactDir() + QStringLiteral("/masterslave_new_calibration.png"));
        return config != nullptr;
    }));
    // QVERIFY and QCOMPARE leave the function they stand in, not its callers. Without this check
    // the test would go on to compare a calibration that was not completed.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_domePositions.size(), 8);

    // The master took both groups.
    MeridLogic::MasterSlaveInfo_t onMaster;
    QVERIFY(Sim::Site::Instance()->MasterSlaveCalibration(kMasterSerial, &onMaster));
    QCOMPARE(onMaster.slaveList.size(), size_t(1));
    QCOMPARE(onMaster.slaveList.front().groups.size(), size_t(2));

    // MasterSlave.xml in the configuration folder, read by a store of its own.
    QFile file(QMasterSlaveConfigManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // Counts opening tags, since a closing tag has a slash after the bracket: one element for each
    // of the two groups.
    QCOMPARE(xml.count("<PointPair"), 2);
    // A new manager shows what a later start would find, independent of what the running client
    // holds in memory.
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    // The store's key is the master's online device id followed by a fixed suffix: id 12 gives
    // "12$1$0$0". The id is looked up at run time because it is assigned when the device is added.
    const std::string master = QByteArray::number(E2EClient::OnlineDeviceId(kMasterName)).toStdString() + "$1$0$0";
    QVERIFY(reread.GetConfig(master, stored));
    QCOMPARE(stored.role, 1u);
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QCOMPARE(stored.slaveList.front().sn, std::string(kDomeSerial));
    const std::vector<MasterSlavePointPair_t>& groups = stored.slaveList.front().groups;
    QCOMPARE(groups.size(), size_t(2));
    QCOMPARE(groups.at(1).index, 1u);
    QCOMPARE(groups.at(1).points.size(), size_t(4));
    // The third point of the second group: 1 * 4 + 2 = 6 in the flat list of recorded positions.
    // This fails if groups or points change order on the way to the file.
    QCOMPARE(QPoint(groups.at(1).points.at(2).sx, groups.at(1).points.at(2).sy), m_domePositions.at(6));
    // The client's own store holds it as a usable configuration: tracking is offered for the master.
    QVERIFY(TalClientApp().m_pMasterSlaveConfigManager->HasValidConfig(QString::fromStdString(master)));
}

// The older dialog with two domes linked: four points each, the dome steered before its first point.
void TestMasterSlaveCalibration::CalibrateOlder(QMasterSlaveCfgDlgComm* dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->MasterNameField()->text(), QString::fromLatin1(kOlderMasterName));
    Ui::QMasterSlaveCfgDlgComm& ui = dialog->Form();
    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QVERIFY(PickDome(dialog->PlanPicker(0), QString::fromLatin1(kDomeName)));
    QTest::mouseClick(dialog->AddPlanButton(), Qt::LeftButton);
    QCOMPARE(dialog->PlanRowCount(), 2);
    QVERIFY(PickDome(dialog->PlanPicker(1), QString::fromLatin1(kSecondDomeName)));
    // The Other button leads from the plan page to the calibration page, where the combo box
    // offers one entry for each dome picked above.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.comboBox->count(), 2);

    // Listed in the order the domes were picked, because d indexes this table, the combo box and
    // dialog->Slaves() alike.
    const struct
    {
        const char* serial;
        QPoint steer;
    } domes[] = {{kDomeSerial, QPoint(120, 0)}, {kSecondDomeSerial, QPoint(0, 80)}};
    // One drag towards each corner of the master picture. They are divided by d + 1 below, so the
    // second dome gets different points: (-150, -90) becomes (-75, -45).
    const QPoint masterDrag[] = {QPoint(-150, -90), QPoint(140, -80), QPoint(120, 100), QPoint(-130, 90)};
    for (int d = 0; d < 2; ++d) {
        ui.comboBox->setCurrentIndex(d);
        // Choosing another dome changes the pictures, so both videos must play before steering and
        // marking begin.
        QTRY_VERIFY_WITH_TIMEOUT(VideoPlays(ui.m_pWidget) && VideoPlays(ui.widget_ptzview), 10000);
        QTRY_VERIFY(SteersByMouse(ui.widget_ptzview));
        for (int i = 0; i < 4; ++i) {
            if (i == 0)
                QVERIFY(SteerDome(ui.widget_ptzview, domes[d].serial, domes[d].steer));
            // Read before the click, so it is the index of the row the new point will take: with
            // two points confirmed, the marker is looked up for row 2 and the table must then hold
            // 3 rows.
            const int row = ui.tableWidget->rowCount();
            QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
            QMasterSlaveCoverWidget* marker = dialog->MasterMarkerOfRow(row);
            QVERIFY(marker != nullptr && marker->isVisible() && marker->IsEditable());
            const QPoint start = marker->GetCoordinatePos();
            QVERIFY(DragMarker(marker, masterDrag[i] / (d + 1)) != start);
            auto* ok = ui.tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
            QVERIFY(ok != nullptr);
            // Read just before the confirmation, as the stored sx and sy must equal the dome's
            // position at that moment.
            const QPoint looking = DomeLocation(domes[d].serial);
            QTest::mouseClick(ok, Qt::LeftButton);
            // The point may be settled after the click has returned, so the row count and the
            // stored point are read once nothing is pending.
            QTRY_VERIFY(!dialog->HasPendingPoint());
            QCOMPARE(ui.tableWidget->rowCount(), row + 1);
            const MasterSlavePoint_t& point = dialog->Slaves().at(size_t(d)).points.back();
            QCOMPARE(QPoint(point.sx, point.sy), looking);
            // Catches failures recorded inside the helpers called above, which do not leave this
            // loop by themselves.
            if (QTest::currentTestFailed())
                return;
        }
        // After its fourth point the dome's combo entry carries true under UserRole + 1.
        QCOMPARE(ui.comboBox->itemData(d, Qt::UserRole + 1).toBool(), true);
    }

    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/masterslavecfg_older.png")));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TestMasterSlaveCalibration::olderDialogLinksTwoDomes()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kOlderMasterName, "192.168.1.81") >= 0);
    // The first test normally leaves this dome online. It is added here if that test did not get
    // so far or this one is run alone.
    if (E2EClient::OnlineDeviceId(kDomeName) < 0)
        QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kSecondDomeName, "192.168.1.72") >= 0);

    QVERIFY(CalibrateFromDeviceTree(QString::fromLatin1(kOlderMasterName), [&](QDialog* dialog) {
        auto* config = qobject_cast<QMasterSlaveCfgDlgComm*>(dialog);
        if (config != nullptr)
            CalibrateOlder(config);
        return config != nullptr;
    }));
    if (QTest::currentTestFailed())
        return;

    MeridLogic::MasterSlaveInfo_t onMaster;
    QVERIFY(Sim::Site::Instance()->MasterSlaveCalibration(kOlderMasterSerial, &onMaster));
    QCOMPARE(onMaster.slaveList.size(), size_t(2));
    // Slaves keep the order of the plan rows, so the second dome is at index 1.
    QCOMPARE(onMaster.slaveList.at(1).sn, std::string(kSecondDomeSerial));

    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    const std::string master =
        QByteArray::number(E2EClient::OnlineDeviceId(kOlderMasterName)).toStdString() + "$1$0$0";
    QVERIFY(reread.GetConfig(master, stored));
    // This dialog stores role 0 and keeps the four points directly in each slave's points, where
    // the newer dialog stores role 1 and puts them in groups.
    QCOMPARE(stored.role, 0u);
    QCOMPARE(stored.wideView, 0);
    QCOMPARE(stored.slaveList.size(), size_t(2));
    for (const SlaveInfo_t& dome : stored.slaveList)
        QCOMPARE(dome.points.size(), size_t(4));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here.
QTEST_MAIN(TestMasterSlaveCalibration)
#include "tst_masterslavecalibration.moc"
