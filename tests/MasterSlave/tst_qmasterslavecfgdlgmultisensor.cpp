// The multi-sensor master-slave calibration dialog against the simulated site, offscreen: master markers
// placed from stored points and moved read the same points back on every scene, points gathered scene by
// scene (Prev drops a scene's points, Next keeps them, a scene calibrated again keeps one group), OK on the
// last scene, Clear on a stored calibration, and a refused save of several scenes.

// ctest-memory-sanitize: 18

#include <memory>

#include <QDir>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgmultisensor.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "support/productlook.h"
#include "meridlogic/ilogicmodules.h"
#include "nexa/tiltorptz.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace {

// Both serials do double duty: init registers the devices under them, and later calls to the
// simulated site and the simulated domes look the same devices up by them. The two uses have to
// match.
constexpr const char* kMasterSerial = "KVMS0014";
constexpr const char* kDomeSerial = "KVSD0004";

// Reads the number out of the first half of a point cell: for "X1965 Y1500" the part before the
// space is "X1965", the letter is dropped and 1965 is returned. Text that isn't in this form gives
// 0, because toInt returns 0 when it can't convert.
int TextX(const QString& text)
{
    return text.section(QLatin1Char(' '), 0, 0).mid(1).toInt();
}

// The same for the half after the space: "X1965 Y1500" gives 1500.
int TextY(const QString& text)
{
    return text.section(QLatin1Char(' '), 1, 1).mid(1).toInt();
}

} // namespace

// Each test runs between init, which logs in to a new simulated site and adds the master and the
// dome, and cleanup, which takes it all down. A test first prepares what the dialog reads on
// opening (scene count, stored calibration), then calls Open, then ToCalibrationPage, and from
// there works the buttons as an operator would. Points of the scene being worked on are checked
// through CurrentPointPair, points already handed on through the groups in Slaves.
class TestQMasterSlaveCfgDlgMultiSensor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void masterMarkersPlacedAndMovedReadTheirPointsBack();
    void scenesGatheredOneGroupEachAndOkOnTheLast();
    void clearOnAStoredCalibrationStartsAgain();
    void refusedSaveOfSeveralScenesClosesAndRemoves();
    void backToThePlanAndOnListsOnlyThePointsHeld();

private:
    void Open();
    // A row with the parking dome, NextStep: the calibration page.
    void ToCalibrationPage();
    // Appends a point with both markers dragged and the dome turned, and confirms it.
    void CalibratePoint(int i);
    void CalibrateScene(int points);
    // A stored calibration of the parking dome: one group of four points per scene, each point in the
    // middle of its scene's band.
    void StoreCalibration(int scenes);
    // Finds the confirm button by object name anywhere below the table. A null result means no row
    // is waiting for confirmation, which is how CalibratePoint knows that its point was taken.
    PixmapButtonEx* PendingOk() const
    {
        return m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    }
    int Rows() const { return m_dialog->Form().tableWidget->rowCount(); }
    QPushButton* Ok() const { return m_dialog->GetButton(LXGUI::LXCustomDialog::Ok); }
    QString Dome() const { return QString::fromLatin1(LivePlayFixture::Channel(0, m_dome)); }
    std::string Master() const { return LivePlayFixture::Channel(0, m_master).toStdString(); }
    Sim::Site* Site() const { return m_live->site.Site(); }
    MessageBoxAnswerer& Boxes() { return m_live->login.env.Boxes(); }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    // m_ptz comes from this instance. The pointer isn't deleted here; cleanup only calls UnInit on
    // it.
    Nexa::CPtzInstance m_ptzInstance;
    Nexa::IPtzComponent* m_ptz = nullptr;
    // The dialog is handed a bare pointer to this store, so the store has to outlive it.
    std::unique_ptr<QMasterSlaveConfigManager> m_store;
    std::unique_ptr<QMasterSlaveCfgDlgMultiSensor> m_dialog;
    // Both ids stay -1 until init has added the devices; Master() and Dome() build their channel
    // ids from them and mean nothing before that.
    qint64 m_master = -1;
    qint64 m_dome = -1;
};

void TestQMasterSlaveCfgDlgMultiSensor::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // The dynamic_cast gives null if module 2 is absent or of another type, so it is checked
    // before use.
    auto* config = dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    QVERIFY(config != nullptr);
    // Has to follow StartDeviceManager, as it passes on the device manager that the fixture holds.
    config->SetDeviceManager(LivePlayFixture::Devices());
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::TreeModels));
    // The domes are a process-wide singleton, so a position left by an earlier test would
    // otherwise carry over into this one.
    Sim::PtzDomes::Instance()->Reset();
    m_ptz = m_ptzInstance.CreateIPtzComponent();
    m_ptz->Init(m_live->login.entity);
    m_store.reset(new QMasterSlaveConfigManager);
    m_master = m_live->AddOnlineDevice("Quay Multi-Sensor", "192.168.1.75", kMasterSerial, 1);
    m_dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    QVERIFY(m_master >= 0 && m_dome >= 0);
}

// Takes things down in roughly the reverse order of init. The dialog goes first because it was
// given plain pointers to the store, the PTZ component and parts of the fixture; the fixture goes
// only after everything that was built on it.
void TestQMasterSlaveCfgDlgMultiSensor::cleanup()
{
    m_dialog.reset();
    m_store.reset();
    // Null when init stopped before it created the component.
    if (m_ptz != nullptr)
        m_ptz->UnInit();
    m_ptz = nullptr;
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
    Sim::PtzDomes::Instance()->Reset();
}

// Fills the services the dialog works with and opens it for the master's first channel. Anything
// the dialog should find at opening, such as SetMasterScenes or StoreCalibration, has to be done
// before this call.
void TestQMasterSlaveCfgDlgMultiSensor::Open()
{
    QMasterSlaveCalibrationFrame::Services services;
    services.components.realStream = m_live->stream;
    services.components.render = m_live->render;
    services.components.sdkEntity = m_live->login.entity;
    services.devices = LivePlayFixture::Devices();
    services.config = dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    services.ptz = m_ptz;
    services.store = m_store.get();
    services.deviceTree = TalClientApp().m_pGroupTreeModel;
    services.defaultUserName = QStringLiteral("admin");
    services.defaultPassword = QStringLiteral("Default@1");
    m_dialog.reset(new QMasterSlaveCfgDlgMultiSensor(Master(), services));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // The master tells its scenes.
    const int scenes = int(Site()->MasterScenes(kMasterSerial).size());
    // The scene count and the scene borders arrive some time after the dialog is shown, hence the
    // waiting compares. The last scene's right border at 8192 shows that the scenes reach the end
    // of the picture's width; marker positions depend on these borders.
    QTRY_COMPARE(m_dialog->SceneCount(), scenes);
    QTRY_COMPARE(m_dialog->SceneRight(scenes - 1), 8192);
}

// Adds a plan row only when there is none. A row that is already there is used as it stands, so
// the helper also works with a stored calibration and when a test comes back to the plan for a
// second pass.
void TestQMasterSlaveCfgDlgMultiSensor::ToCalibrationPage()
{
    if (m_dialog->PlanRowCount() == 0) {
        QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
        m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), Dome().toUtf8(), QStringLiteral("Parking Speed Dome"));
    }
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(m_dialog->Form().stackedWidget->currentIndex(), 1);
    QCOMPARE(m_dialog->CurrentSlave(), Dome());
    // The calibration page is expected to start on the first scene, so with three scenes the label
    // reads "1/3".
    QCOMPARE(m_dialog->Form().label_index->text(), QStringLiteral("1/%1").arg(m_dialog->SceneCount()));
}

void TestQMasterSlaveCfgDlgMultiSensor::CalibratePoint(int i)
{
    Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 10.0 * i, 20.0 + i, 1.0);
    // The new row is appended, so the old row count is also its index: with two rows before, the
    // markers looked up below are those of row 2.
    const int before = Rows();
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), before + 1);
    QMasterSlaveCoverWidget* master = m_dialog->MasterMarkerOfRow(before);
    QMasterSlaveCoverWidget* dome = m_dialog->SlaveMarkerOfRow(before);
    QVERIFY(master != nullptr && dome != nullptr && master->IsEditable() && dome->IsEditable());
    // The offsets depend on i so that the points of a scene differ. The master marker moves by
    // (-60, 40) for i = 0, (-25, 15) for 1, (10, -10) for 2, (45, -35) for 3 and (80, -60) for 4.
    // No offset in that range is zero, so every marker really leaves its starting place.
    master->MoveCoverTo(master->pos() + QPoint(-60 + 35 * i, 40 - 25 * i));
    dome->MoveCoverTo(dome->pos() + QPoint(30 - 20 * i, -20 + 15 * i));
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    // Waits until the row is no longer pending, so that the next point is not added while this one
    // is still open.
    QTRY_VERIFY(PendingOk() == nullptr);
}

// The index starts at 0 for each call, so every scene gets the same marker offsets and dome
// positions.
void TestQMasterSlaveCfgDlgMultiSensor::CalibrateScene(int points)
{
    for (int i = 0; i < points; ++i)
        CalibratePoint(i);
}

// Writes straight to the store, without the dialog or the device, and has to run before Open for
// the dialog to load it.
void TestQMasterSlaveCfgDlgMultiSensor::StoreCalibration(int scenes)
{
    MasterSlaveInfo_t stored;
    stored.role = 5;
    stored.id = Master();
    stored.scenenum = uint32_t(scenes);
    stored.engleX = 1200;
    stored.expectMul = 30;
    stored.trackMaxTime = 300;
    SlaveInfo_t slave;
    slave.id = Dome().toStdString();
    slave.sn = kDomeSerial;
    for (int scene = 0; scene < scenes; ++scene) {
        MasterSlavePointPair_t pair;
        pair.index = uint32_t(scene);
        // Multiplying before dividing keeps the rounding error from growing with the scene: for
        // scene 4 of 5 this is 32768 / 5 = 6553, where 4 * 1638 would give 6552.
        const int left = scene * 8192 / scenes;
        const int width = 8192 / scenes;
        for (int i = 0; i < 4; ++i) {
            MasterSlavePoint_t point;
            // Steps of a fifth keep the four points off the band's borders. Scene 1 of 5 starts at
            // 1638 and is 1638 wide, so its points lie at 1965, 2293, 2620 and 2948.
            point.mx = left + width * (i + 1) / 5;
            point.my = 1500 + 1200 * i;
            point.sx = 100 * i;
            point.sy = 200;
            // Half of 8192, the middle of the dome picture in both directions.
            point.wx = 4096;
            point.wy = 4096;
            // The scene number is kept twice, as the index of the group and in each of its points;
            // the two have to agree.
            point.sensorID = uint32_t(scene);
            pair.points.push_back(point);
        }
        slave.groups.push_back(pair);
    }
    stored.slaveList.push_back(slave);
    QVERIFY(m_store->SetConfig(stored));
}

void TestQMasterSlaveCfgDlgMultiSensor::masterMarkersPlacedAndMovedReadTheirPointsBack()
{
    // Must come before Open, which takes the number of scenes it waits for from the site.
    QVERIFY(Site()->SetMasterScenes(kMasterSerial, 5));
    StoreCalibration(5);
    Open();
    QCOMPARE(m_dialog->Form().lineEdit_engleX->text(), QStringLiteral("1200"));
    QVERIFY(m_dialog->Form().lineEdit_engleX->isVisible() && !m_dialog->Form().lineEdit_engleX->isEnabled());
    QVERIFY(!m_dialog->styleSheet().isEmpty());   // the skin has the dialog's own sheet
    // Saving a picture doesn't create missing folders, so the folder is made first.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    {
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/master-slave-plans.png")));
    }
    ToCalibrationPage();
    {
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/master-slave-calibration.png")));
    }
    for (int scene = 0; scene < 5; ++scene) {
        QCOMPARE(m_dialog->CurrentScene(), scene);
        QCOMPARE(Rows(), 4);
        // A scene that shows its stored group is read-only, so adding a point is switched off.
        QVERIFY(!m_dialog->Form().pushButton_5->isEnabled());
        const std::vector<MasterSlavePoint_t>& points = m_dialog->Slaves().front().groups[size_t(scene)].points;
        for (int row = 0; row < 4; ++row) {
            QMasterSlaveCoverWidget* marker = m_dialog->MasterMarkerOfRow(row);
            QVERIFY(marker != nullptr);
            QVERIFY(marker->GetBoundRect().contains(marker->geometry().center()));
            // Moving the marker where it stands reads its point in the whole picture again.
            marker->MoveCoverTo(marker->pos());
            const QString text = m_dialog->Form().tableWidget->item(row, 1)->text();
            // Markers stand on whole pixels, so a point can't come back exactly. The vertical
            // tolerance is wider: a scene covers about 1638 units across but the full 8192 in
            // height, which makes a pixel worth more units vertically.
            QVERIFY2(qAbs(TextX(text) - points[size_t(row)].mx) <= 16, qPrintable(text));
            QVERIFY2(qAbs(TextY(text) - points[size_t(row)].my) <= 40, qPrintable(text));
        }
        // The last scene has no scene to go on to, so Next is pressed four times for five scenes.
        if (scene < 4) {
            QVERIFY(m_dialog->Form().pushButton_next->isEnabled());
            QTest::mouseClick(m_dialog->Form().pushButton_next, Qt::LeftButton);
        }
    }
    QCOMPARE(m_dialog->Form().label_index->text(), QStringLiteral("5/5"));
}

void TestQMasterSlaveCfgDlgMultiSensor::scenesGatheredOneGroupEachAndOkOnTheLast()
{
    Open();
    QCOMPARE(m_dialog->SceneCount(), 3);
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QVERIFY(ui.pushButton_confirm->isHidden());
    CalibrateScene(4);
    QVERIFY(ui.pushButton_next->isEnabled());
    // Four points are enough for Next, but OK stays off until the last scene has its points too.
    QVERIFY(!Ok()->isEnabled());
    // Copied from the points of the scene in progress, before Next hands them on to the slave's
    // groups.
    const MasterSlavePoint_t first = m_dialog->CurrentPointPair().points.front();
    // The first of three scenes covers 0 to 2730, so a point taken on it must have a whole-picture
    // x below 2731.
    QVERIFY(first.mx >= 0 && first.mx < 8192 / 3 + 1);
    // 4096 is the middle of the dome picture; any other value shows that the drag of the dome
    // marker reached the point.
    QVERIFY(first.wx >= 0 && first.wx <= 8191 && first.wx != 4096);
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(1));

    // Two points on scene 2, then back: they are dropped; scene 1 shows its group read-only.
    CalibrateScene(2);
    QTest::mouseClick(ui.pushButton_prev, Qt::LeftButton);
    QCOMPARE(m_dialog->CurrentScene(), 0);
    // The four rows now come from the group handed on earlier, not from points in progress, so the
    // pair in progress is empty while the table is full.
    QVERIFY(m_dialog->CurrentPointPair().points.empty());
    QCOMPARE(Rows(), 4);
    QCOMPARE(m_dialog->SlaveMarkerCount(), 0);
    // Column 3 holds the delete button of an editable row; a read-only row has none.
    QVERIFY(ui.tableWidget->cellWidget(0, 3) == nullptr);

    // Scene 1 calibrated again: its group is replaced, not added.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton);
    QCOMPARE(Rows(), 0);
    // Five points this time, so that the size check below tells the new group from the earlier one
    // of four.
    CalibrateScene(5);
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(1));
    QCOMPARE(m_dialog->Slaves().front().groups.front().points.size(), size_t(5));
    QCOMPARE(m_dialog->CurrentScene(), 1);

    CalibrateScene(4);
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->CurrentScene(), 2);
    CalibrateScene(3);
    QVERIFY(!Ok()->isEnabled());
    CalibratePoint(3);
    QVERIFY(Ok()->isEnabled());
    QVERIFY(!ui.pushButton_next->isEnabled());
    // A delete leaving three switches OK off again; a fourth point brings it back.
    QTest::mouseClick(ui.tableWidget->cellWidget(1, 3)->findChild<PixmapButtonEx*>(), Qt::LeftButton);
    QVERIFY(!Ok()->isEnabled() && !ui.pushButton_next->isEnabled());
    // Row 1 was the point made with i = 1, so this puts back the deleted offset and doesn't repeat
    // one of the remaining three.
    CalibratePoint(1);
    QVERIFY(Ok()->isEnabled());

    // Forgets earlier boxes, so that LastText below can only come from this save.
    Boxes().Clear();
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Boxes().LastText(), QStringLiteral("calibrate success!"));
    MasterSlaveInfo_t stored;
    QVERIFY(m_store->GetConfig(Master(), stored));
    QCOMPARE(stored.role, 5u);
    QCOMPARE(stored.scenenum, 3u);
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QCOMPARE(stored.slaveList.front().groups.size(), size_t(3));
    for (size_t scene = 0; scene < 3; ++scene) {
        QCOMPARE(stored.slaveList.front().groups[scene].index, uint32_t(scene));
        for (const MasterSlavePoint_t& point : stored.slaveList.front().groups[scene].points)
            QCOMPARE(point.sensorID, uint32_t(scene));
    }
    // The calibration has to reach the device as well as the local store, so the site is asked
    // separately.
    MasterSlaveInfo_t accepted;
    QVERIFY(Site()->MasterSlaveCalibration(kMasterSerial, &accepted));
    QCOMPARE(accepted.slaveList.front().groups.size(), size_t(3));
}

void TestQMasterSlaveCfgDlgMultiSensor::clearOnAStoredCalibrationStartsAgain()
{
    StoreCalibration(3);
    Open();
    QVERIFY(m_dialog->ConfigLoaded());
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);
    // Moves off the first scene so that the return to scene 0 after Clear can be seen.
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->CurrentScene(), 1);
    QCOMPARE(Rows(), 4);
    QVERIFY(!ui.pushButton_5->isEnabled());

    // The answer is queued before the click because the click itself brings up the question.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete All Points?"));
    QCOMPARE(m_dialog->CurrentScene(), 0);
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/3"));
    QVERIFY(!m_dialog->ConfigLoaded());
    QVERIFY(m_dialog->Slaves().front().groups.empty());
    QCOMPARE(Rows(), 0);
    QVERIFY(ui.pushButton_5->isEnabled());
    QVERIFY(!ui.pushButton_prev->isEnabled());
    CalibratePoint(0);
    // The point counts as in progress; it enters the slave's groups only when the scene is handed
    // on.
    QCOMPARE(m_dialog->CurrentPointPair().points.size(), size_t(1));
}

void TestQMasterSlaveCfgDlgMultiSensor::refusedSaveOfSeveralScenesClosesAndRemoves()
{
    StoreCalibration(3);
    Open();
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    // The stored scenes are read-only, so they are cleared before new points can be added.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton);
    for (int scene = 0; scene < 3; ++scene) {
        CalibrateScene(4);
        if (scene < 2)
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    }
    QVERIFY(Ok()->isEnabled());
    // Set just before OK, since it applies to the next write of a calibration only.
    QVERIFY(Site()->RefuseNextMasterSlaveWrite(kMasterSerial));
    Boxes().Clear();
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(Boxes().LastText(), QStringLiteral("Calibrate failed, need retry!"));
    MasterSlaveInfo_t stored;
    // The calibration stored at the start of the test is gone too, so a refused save leaves no
    // older record behind.
    QVERIFY(!m_store->GetConfig(Master(), stored));
    QVERIFY(m_dialog->Slaves().front().groups.empty());
    QCOMPARE(m_dialog->MasterMarkerCount(), 0);
}

// Set Plan and NextStep again start the dome's calibration over: the list shows none of the earlier pass's
// points, and what Next hands on is exactly what the list shows, also after a delete.
void TestQMasterSlaveCfgDlgMultiSensor::backToThePlanAndOnListsOnlyThePointsHeld()
{
    Open();
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    CalibrateScene(4);
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(1));
    // Going back fills the table from the group handed on, so there are rows that could wrongly
    // survive the return to the plan.
    QTest::mouseClick(ui.pushButton_prev, Qt::LeftButton);
    QCOMPARE(Rows(), 4);

    QTest::mouseClick(ui.toolButton, Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    ToCalibrationPage();
    QCOMPARE(m_dialog->CurrentScene(), 0);
    QVERIFY(m_dialog->Slaves().front().groups.empty());
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_dialog->MasterMarkerCount(), 0);
    QVERIFY(!ui.pushButton_next->isEnabled());

    // One more than Next needs: after the delete, four points are left and Next stays enabled.
    CalibrateScene(5);
    QCOMPARE(Rows(), 5);
    QTest::mouseClick(ui.tableWidget->cellWidget(1, 3)->findChild<PixmapButtonEx*>(), Qt::LeftButton);
    QCOMPARE(Rows(), 4);
    // Taken before Next, because the table then changes to the next scene.
    QStringList listed;
    for (int row = 0; row < Rows(); ++row)
        listed << ui.tableWidget->item(row, 1)->text() + QLatin1Char('|') + ui.tableWidget->item(row, 2)->text();
    QVERIFY(ui.pushButton_next->isEnabled());
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(m_dialog->CurrentScene(), 1);
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(1));
    QStringList handed;
    // Rebuilds the table's own text, with the master point from column 1 before the bar and the
    // dome point from column 2 after it. The comparison therefore covers the values, their number
    // and their order.
    for (const MasterSlavePoint_t& point : m_dialog->Slaves().front().groups.front().points)
        handed << QStringLiteral("X%1 Y%2|X%3 Y%4").arg(point.mx).arg(point.my).arg(point.wx).arg(point.wy);
    QCOMPARE(handed, listed);
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here as well.
QTEST_MAIN(TestQMasterSlaveCfgDlgMultiSensor)
#include "tst_qmasterslavecfgdlgmultisensor.moc"
