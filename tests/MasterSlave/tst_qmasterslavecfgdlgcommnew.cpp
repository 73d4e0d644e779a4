// The kind-1 master-slave calibration dialog against the simulated site, offscreen: the requests the master
// receives while the dialog opens, calibrates and closes, the plan page's checks, calibration points in
// groups (also when the dome's position is refused or cannot be had), and OK storing the
// calibration when the master takes it and dropping it when the master refuses.

#include <memory>

#include <QFile>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "MasterSlave/domemodeswitch.h"
#include "Fisheye/fishlinktestinput.h"
#include "Fisheye/ptzlocationquery.h"
#include "MasterSlave/masterslavecalibrationrig.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/glyphpixels.h"
#include "nexa/tiltorptz.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace {

// The serial numbers are the keys for both simulators: init() registers the devices under them,
// and the tests later ask the site for a device's requests, answers and refusals by the same
// strings. A serial changed in one place only would leave a test looking at another device.
constexpr const char* kMasterSerial = "KVMS0012";
constexpr const char* kDomeSerial = "KVSD0004";

// Reduces the recorded requests to their kinds in the order they arrived. Comparing the whole
// vector catches a missing, an extra and a reordered request at once.
std::vector<int> KindsOf(const std::vector<Sim::MasterSlaveRequest>& requests)
{
    std::vector<int> kinds;
    for (const Sim::MasterSlaveRequest& request : requests)
        kinds.push_back(request.kind);
    return kinds;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so each starts with a new rig, the two devices online and no dialog. A test
// opens the dialog itself, which leaves it room to prepare the store or the site first.
class TestQMasterSlaveCfgDlgCommNew : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void validators_data();
    void validators();
    void nextStepChecks_data();
    void nextStepChecks();
    void requestsOfOpeningCalibratingAndClosing();
    void groupsOfFourPointsAndTheOkRules();
    void pointWithTheDomeAboveLevelStaysPending();
    void failedPositionQueryRetriedThenGivenUp();
    void masterTakesOrRefusesTheCalibration_data();
    void masterTakesOrRefusesTheCalibration();
    void storedMarkersFollowAGrowingDialog();
    void domeOfAnUnknownDeviceGetsNoPoint();
    void modeSwitchKeepsTheDomeZoomedIn();
    void dragFurtherTurnsTheDomeFaster();

private:
    // An older calibration of the dome in the store: two groups of four and five points, preset 7.
    void StoreOlderCalibration();
    // The dialog takes its services from the rig. An older calibration has to be in the store
    // before this call, because the plan page is already filled from it when the dialog opens.
    void Open();
    void Press(int button);
    // A row with the parking dome, NextStep: the calibration page.
    void ToCalibrationPage();
    // Appends a point with the master's marker moved by offset from the centre, the dome turned to
    // (pan, tilt), and confirms it.
    void CalibratePoint(const QPoint& offset, double pan, double tilt);
    // Until the dome's video plays in window 0 of the dome view with the rocker mode on.
    bool DomeRockerReady() const;
    // Finds the confirm button of the unconfirmed point by its object name below the table. A null
    // result is meaningful: it tells the tests that no point is pending, either because it was
    // confirmed or because it was given up.
    PixmapButtonEx* PendingOk() const
    {
        return m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    }
    int Rows() const { return m_dialog->Form().tableWidget->rowCount(); }
    // The channel string is built from the device id of init(), so it has no valid value before
    // that.
    QString Dome() const { return QString::fromLatin1(LivePlayFixture::Channel(0, m_dome)); }
    std::string Master() const { return LivePlayFixture::Channel(0, m_master).toStdString(); }
    Sim::Site* Site() const { return m_rig->Site(); }
    MessageBoxAnswerer& Boxes() { return m_rig->Boxes(); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // dialog goes before the rig whose services it uses. m_store is only a view into the rig's
    // store and owns nothing.
    std::unique_ptr<MasterSlaveCalibrationRig> m_rig;
    QMasterSlaveConfigManager* m_store = nullptr;
    std::unique_ptr<QMasterSlaveCfgDlgCommNew> m_dialog;
    qint64 m_master = -1;
    qint64 m_dome = -1;
};

void TestQMasterSlaveCfgDlgCommNew::init()
{
    m_rig.reset(new MasterSlaveCalibrationRig);
    QVERIFY(m_rig->Start());
    m_store = m_rig->store.get();
    m_master = m_rig->live->AddOnlineDevice("Plaza Panorama", "192.168.1.73", kMasterSerial, 1);
    m_dome = m_rig->live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    QVERIFY(m_master >= 0 && m_dome >= 0);
}

void TestQMasterSlaveCfgDlgCommNew::cleanup()
{
    // The dialog goes first because closing it still sends a request to the master, which needs
    // the rig alive.
    m_dialog.reset();
    m_store = nullptr;
    m_rig.reset();
}

// Group 0 gets four points and group 1 five (4 + g), so the row count alone tells which stored
// group the table shows. In group 0 mx runs 1000, 1500, 2000, 2500, and group 1 adds 3000.
void TestQMasterSlaveCfgDlgCommNew::StoreOlderCalibration()
{
    MasterSlaveInfo_t older;
    older.role = 1;
    older.id = Master();
    older.scenenum = 1;
    older.expectMul = 30;
    older.trackMaxTime = 300;
    SlaveInfo_t dome;
    dome.id = Dome().toStdString();
    dome.sn = kDomeSerial;
    dome.preset = 7;
    for (uint32_t g = 0; g < 2; ++g) {
        MasterSlavePointPair_t group;
        group.index = g;
        for (int i = 0; i < 4 + int(g); ++i) {
            MasterSlavePoint_t point;
            point.mx = 1000 + 500 * i;
            point.my = 3000;
            point.wx = 4096;
            point.wy = 4096;
            point.sy = 100;
            group.points.push_back(point);
        }
        dome.groups.push_back(group);
    }
    older.slaveList.push_back(dome);
    QVERIFY(m_store->SetConfig(older));
}

// A QVERIFY that fails in a helper returns from the helper only. The test is marked as failed, but
// its function carries on with the next line.
void TestQMasterSlaveCfgDlgCommNew::Open()
{
    m_dialog.reset(new QMasterSlaveCfgDlgCommNew(Master(), m_rig->Services()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestQMasterSlaveCfgDlgCommNew::Press(int button)
{
    MasterSlaveCalibrationRig::Press(m_dialog.get(), button);
}

// Needs a new configuration, whose plan page has no row yet: the row count must be exactly 1 after
// the add button. Tests with a stored calibration find their row already there and press NextStep
// themselves.
void TestQMasterSlaveCfgDlgCommNew::ToCalibrationPage()
{
    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    QCOMPARE(m_dialog->PlanRowCount(), 1);
    m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), Dome().toUtf8(), QStringLiteral("Parking Speed Dome"));
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(m_dialog->Form().stackedWidget->currentIndex(), 1);
    QCOMPARE(m_dialog->CurrentSlave(), Dome());
}

void TestQMasterSlaveCfgDlgCommNew::CalibratePoint(const QPoint& offset, double pan, double tilt)
{
    // The dome is turned before the point is confirmed, because the confirmation asks the dome
    // where it stands and keeps that answer as the dome's half of the point.
    Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, pan, tilt, 1.0);
    const int before = Rows();
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), before + 1);
    // A new point goes to the end of the table, so the old row count is its index: with two rows
    // before, the new marker belongs to row 2.
    QMasterSlaveCoverWidget* marker = m_dialog->MasterMarkerOfRow(before);
    QVERIFY(marker != nullptr && marker->IsEditable());
    // The offset is added to where the marker appears, so two points with the same offset would
    // lie on the same spot. The loops below vary it with each step.
    marker->MoveCoverTo(marker->pos() + offset);
    QVERIFY(PendingOk() != nullptr);
    // The operator sees the button that confirms the point.
    QVERIFY2(GlyphPixels(PendingOk()) > 10, "the confirm button shows nothing");
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    // The confirm button disappears once the position has arrived and the point is kept, so this
    // waits for the result instead of reading it straight after the click. From then on the marker
    // can no longer be moved.
    QTRY_VERIFY(PendingOk() == nullptr);
    QVERIFY(!m_dialog->MasterMarkerOfRow(before)->IsEditable());
}

void TestQMasterSlaveCfgDlgCommNew::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // The states are copied to int because the type streamed into a data row must be exactly the
    // type of its column, and the enum itself would not match.
    const int invalid = QValidator::Invalid;
    const int acceptable = QValidator::Acceptable;
    QTest::newRow("magnification 10") << "lineEdit_expectMul" << "10" << acceptable;
    // Invalid is stricter than Intermediate: a line edit refuses the keystroke that leads to it. A
    // leading 0 can therefore not even be typed, and neither can the last digit of 301 or 3601.
    QTest::newRow("magnification starting with 0") << "lineEdit_expectMul" << "0" << invalid;
    QTest::newRow("magnification 301") << "lineEdit_expectMul" << "301" << invalid;
    QTest::newRow("horizontal angle 3600") << "lineEdit_engleX" << "3600" << acceptable;
    QTest::newRow("horizontal angle 3601") << "lineEdit_engleX" << "3601" << invalid;
    QTest::newRow("vertical angle 899") << "lineEdit_engleY" << "899" << acceptable;
    QTest::newRow("vertical angle 900") << "lineEdit_engleY" << "900" << invalid;
    QTest::newRow("track time 300") << "lineEdit_maxTime" << "300" << acceptable;
    QTest::newRow("track time 301") << "lineEdit_minTime" << "301" << invalid;
    QTest::newRow("idle time 1800") << "lineEdit_IdleTime" << "1800" << acceptable;
    QTest::newRow("idle time 1801") << "lineEdit_IdleTime" << "1801" << invalid;
}

void TestQMasterSlaveCfgDlgCommNew::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    Open();
    auto* edit = m_dialog->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr && edit->validator() != nullptr);
    // validate() takes the text and the cursor position by reference, so both have to be
    // variables. QFETCH has made a local copy of the text, which the validator may change freely.
    int position = 0;
    QCOMPARE(int(edit->validator()->validate(text, position)), state);
}

// The rows sit on the edges of the rules: the minimum time must be at least 5 (4 is refused) and
// below the maximum (5 to 5 is refused), and the magnification at least 10 (9 is refused). An
// empty field is refused with the same message as a wrong number.
void TestQMasterSlaveCfgDlgCommNew::nextStepChecks_data()
{
    QTest::addColumn<QString>("minTime");
    QTest::addColumn<QString>("maxTime");
    QTest::addColumn<QString>("expectMul");
    QTest::addColumn<QString>("refusal"); // empty: the calibration page opens
    QTest::newRow("5 to 300, 10 times") << "5" << "300" << "10" << "";
    QTest::newRow("5 to 5") << "5" << "5" << "30" << "Track time invalid!";
    QTest::newRow("4 to 300") << "4" << "300" << "30" << "Track time invalid!";
    QTest::newRow("no minimum") << "" << "300" << "30" << "Track time invalid!";
    QTest::newRow("9 times") << "5" << "300" << "9" << "Expect mul invalid!";
    QTest::newRow("no magnification") << "5" << "300" << "" << "Expect mul invalid!";
}

void TestQMasterSlaveCfgDlgCommNew::nextStepChecks()
{
    QFETCH(QString, minTime);
    QFETCH(QString, maxTime);
    QFETCH(QString, expectMul);
    QFETCH(QString, refusal);
    Open();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    // With no row in the plan the dome is missing, and that is reported before anything else can
    // be.
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please select a speed dome."));

    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), Dome().toUtf8(), QStringLiteral("Parking Speed Dome"));
    ui.lineEdit_minTime->setText(minTime);
    ui.lineEdit_maxTime->setText(maxTime);
    ui.lineEdit_expectMul->setText(expectMul);
    // Drops the message about the missing dome, so that what is read below comes from the second
    // press alone.
    Boxes().Clear();
    Press(LXGUI::LXCustomDialog::Other);
    // The group counter is set before the checks, whatever they find.
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
    if (refusal.isEmpty()) {
        QVERIFY(Boxes().Shown().isEmpty());
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        // OK belongs to the calibration page, where it is shown from the start but stays off until
        // there are enough points.
        QVERIFY(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isVisible());
        QVERIFY(!m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    } else {
        QCOMPARE(Boxes().LastText(), refusal);
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    }
}

void TestQMasterSlaveCfgDlgCommNew::requestsOfOpeningCalibratingAndClosing()
{
    Open();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    // A new configuration: the add button and the form's values.
    QVERIFY(!m_dialog->AddPlanButton()->isHidden());
    QCOMPARE(m_dialog->MasterNameField()->text(), QStringLiteral("Plaza Panorama"));
    QCOMPARE(ui.lineEdit_expectMul->text(), QStringLiteral("30"));
    QCOMPARE(ui.lineEdit_engleY->text(), QStringLiteral("400"));
    QCOMPARE(ui.lineEdit_maxTime->text(), QStringLiteral("300"));
    QVERIFY(ui.lineEdit_IdleTime->text().isEmpty() && !ui.lineEdit_IdleTime->isEnabled());
    // Compared without waiting: the three requests have to be out by the time the dialog is shown.
    // The first of them, of kind 2, carries autoTrack switched off.
    QCOMPARE(KindsOf(Site()->MasterSlaveRequests(kMasterSerial)), (std::vector<int>{2, 13, 12}));
    QVERIFY(!Site()->MasterSlaveRequests(kMasterSerial).front().info.autoTrack);
    // The master's scene count comes back with the answer to 13.
    QTRY_COMPARE(m_dialog->SceneNum(), 1);

    ToCalibrationPage();
    // The requests are kept in a local vector because prepare refers to its last element. NextStep
    // has added one request, of kind 4.
    const std::vector<Sim::MasterSlaveRequest> requests = Site()->MasterSlaveRequests(kMasterSerial);
    QCOMPARE(KindsOf(requests), (std::vector<int>{2, 13, 12, 4}));
    const MeridLogic::MasterSlaveInfo_t& prepare = requests.back().info;
    QCOMPARE(prepare.trackMinTime, 5);
    QCOMPARE(prepare.trackMaxTime, 300);
    QCOMPARE(prepare.slaveList.size(), size_t(1));
    // The picker was given a channel string and a name only, so the serial number and the address
    // in the request show that the dialog looked the device up.
    QCOMPARE(prepare.slaveList.front().sn, std::string(kDomeSerial));
    QCOMPARE(prepare.slaveList.front().ip, std::string("192.168.1.66"));
    // The flag in UserRole + 1 tells whether the dome comes with a stored calibration. It is false
    // for a dome picked just now and true in the test that stores an older one first.
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), false);
    QCOMPARE(m_dialog->Slaves().size(), size_t(1));
    QCOMPARE(m_dialog->Slaves().front().preset, 1);

    // Back to the plan page and on again: the dome keeps its one element.
    QTest::mouseClick(ui.toolButton, Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    QCOMPARE(m_dialog->PlanRowCount(), 1);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(m_dialog->Slaves().size(), size_t(1));

    m_dialog.reset();
    // The whole life of the dialog: 2, 13, 12 on opening, one 4 for each of the two NextStep
    // presses, and a last 2 when it is destroyed. The ui reference above refers into the destroyed
    // dialog and must not be used after the reset.
    QCOMPARE(KindsOf(Site()->MasterSlaveRequests(kMasterSerial)), (std::vector<int>{2, 13, 12, 4, 4, 2}));
}

void TestQMasterSlaveCfgDlgCommNew::groupsOfFourPointsAndTheOkRules()
{
    Open();
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QPushButton* ok = m_dialog->GetButton(LXGUI::LXCustomDialog::Ok);
    // Four different spots around the centre: (-60, 30), (-20, 10), (20, -10) and (60, -30), with
    // the dome at pan 0, 10, 20 and 30. Four points fill a group far enough for Next, but OK also
    // wants a second group.
    for (int i = 0; i < 4; ++i)
        CalibratePoint(QPoint(-60 + 40 * i, 30 - 20 * i), 10.0 * i, 20.0 + i);
    QVERIFY(ui.pushButton_next->isEnabled());
    QVERIFY(!ok->isEnabled());
    QCOMPARE(m_dialog->TipKind(), 3);
    // OK before a second group: the markers are there, but the master gets nothing yet.
    QCOMPARE(m_dialog->MasterMarkerCount(), 4);
    QCOMPARE(m_dialog->SlaveMarkerCount(), 4);

    // Next moves the current group into the dome's element and starts an empty one. Until then the
    // confirmed points are in CurrentGroup() only.
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(ui.label_index->text(), QStringLiteral("2/10"));
    QCOMPARE(Rows(), 0);
    QVERIFY(!ui.pushButton_next->isEnabled());
    QVERIFY(!ok->isEnabled());
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(1));
    QCOMPARE(m_dialog->Slaves().front().groups.front().index, 0u);
    QCOMPARE(m_dialog->Slaves().front().groups.front().points.size(), size_t(4));
    // Positions are kept in tenths of a degree: the second point was taken at pan 10.0, which
    // gives 100.
    QCOMPARE(m_dialog->Slaves().front().groups.front().points.at(1).sx, 100);

    for (int i = 0; i < 3; ++i)
        CalibratePoint(QPoint(50 - 30 * i, -40 + 25 * i), 200.0 + 5 * i, 30.0);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(m_dialog->TipKind(), 2);
    CalibratePoint(QPoint(0, 60), 250.0, 35.0);
    QVERIFY(ok->isEnabled());

    // Deleting the second point leaves three: Next and OK go off again.
    QTest::mouseClick(m_dialog->Form().tableWidget->cellWidget(1, 3)->findChild<PixmapButtonEx*>(), Qt::LeftButton);
    QCOMPARE(Rows(), 3);
    QCOMPARE(ui.tableWidget->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(m_dialog->CurrentGroup().points.size(), size_t(3));
    QVERIFY(!ui.pushButton_next->isEnabled());
    QVERIFY(!ok->isEnabled());
    QVERIFY(ui.pushButton_5->isEnabled());
}

void TestQMasterSlaveCfgDlgCommNew::pointWithTheDomeAboveLevelStaysPending()
{
    Open();
    ToCalibrationPage();
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QMasterSlaveCoverWidget* master = m_dialog->MasterMarkerOfRow(0);
    QVERIFY(master != nullptr);
    // A dome that reports a position above level.
    Sim::RequestAnswer silent;
    // Keeps the simulated dome from answering, so that the event made by hand below is the only
    // answer the query can get.
    silent.mode = Sim::RequestAnswer::Silent;
    QVERIFY(Site()->SetRequestAnswer(kDomeSerial, "GetLocation", silent));
    PtzLocationQuery* query = m_dialog->LocationQuery();
    // The click on the confirm button waits for the position in an event loop and returns only
    // when the query is over. The answer therefore has to come from a timer that fires inside that
    // wait; code after the click would run too late.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        // 0 means that nothing has been asked yet. The event must carry the id of the pending
        // request, which is known only once the query has started, so the timer keeps looking
        // every 20 ms.
        if (query->PendingRequest() == 0)
            return;
        MeridLogic::LocationEvent event;
        event.m_eventId = MeridLogic::EventLocationReported;
        event.m_requestId = query->PendingRequest();
        event.m_x = 450;
        event.m_y = -20;
        event.m_z = 1;
        m_dialog->ResponseEvent(&event);
    });
    answer.start(20);
    Boxes().Clear();
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    answer.stop();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Y value can not be negative,please re-calibration!"));
    // A refused position does not cost the operator the point: the row, the button and the movable
    // marker stay for another try, and nothing enters the group.
    QVERIFY(PendingOk() != nullptr && master->IsEditable());
    QCOMPARE(Rows(), 1);
    QVERIFY(m_dialog->CurrentGroup().points.empty());
}

void TestQMasterSlaveCfgDlgCommNew::failedPositionQueryRetriedThenGivenUp()
{
    Open();
    ToCalibrationPage();
    Sim::RequestAnswer failing;
    failing.mode = Sim::RequestAnswer::Fail;
    QVERIFY(Site()->SetRequestAnswer(kDomeSerial, "GetLocation", failing));
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    // The markers are expected to be deleted during the test. A QPointer turns null when its
    // object goes, where a plain pointer would be left dangling.
    QPointer<QMasterSlaveCoverWidget> master = m_dialog->MasterMarkerOfRow(0);
    QPointer<QMasterSlaveCoverWidget> slave = m_dialog->SlaveMarkerOfRow(0);
    QVERIFY(!master.isNull() && !slave.isNull());
    Boxes().Clear();
    // The boxes appear while the click is still being handled, so their answers are queued
    // beforehand. Each Ok asks the dome again, which fails again and brings the next box; Cancel
    // on the third gives the point up, hence exactly three boxes.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    QCOMPARE(Boxes().Shown().size(), 3);
    QVERIFY(Boxes().Shown().at(0).text.startsWith(QStringLiteral("Failed to get the coordinates of the speed dome")));
    QCOMPARE(Rows(), 0);
    QVERIFY(master.isNull() && slave.isNull());
    QVERIFY(m_dialog->Form().pushButton_5->isEnabled());
    QVERIFY(m_dialog->CurrentGroup().points.empty());
}

void TestQMasterSlaveCfgDlgCommNew::masterTakesOrRefusesTheCalibration_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the master takes it") << true;
    QTest::newRow("the master refuses it") << false;
}

void TestQMasterSlaveCfgDlgCommNew::masterTakesOrRefusesTheCalibration()
{
    QFETCH(bool, accepted);
    // The older calibration is shown read-only until Clear starts anew.
    StoreOlderCalibration();
    // Set before the dialog opens, and meant for the write that OK sends: the requests of opening
    // and NextStep must not use it up.
    if (!accepted)
        QVERIFY(Site()->RefuseNextMasterSlaveWrite(kMasterSerial));

    Open();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QVERIFY(m_dialog->ConfigLoaded());
    QCOMPARE(m_dialog->PlanRowCount(), 1);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);
    QCOMPARE(ui.comboBox_Preset->currentText(), QStringLiteral("7"));
    // The stored groups, browsed: no delete buttons, no dome markers, nothing appended.
    QCOMPARE(Rows(), 4);
    QVERIFY(!ui.pushButton_5->isEnabled());
    QVERIFY(ui.tableWidget->cellWidget(0, 3) == nullptr);
    QCOMPARE(m_dialog->SlaveMarkerCount(), 0);
    // For a stored calibration Next only browses. It goes off at the last group, and the dome
    // still has its two groups afterwards, because browsing adds none.
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(ui.label_index->text(), QStringLiteral("2/10"));
    QCOMPARE(Rows(), 5);
    QVERIFY(!ui.pushButton_next->isEnabled());
    QCOMPARE(m_dialog->Slaves().front().groups.size(), size_t(2));

    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton); // "Delete All Points?", answered OK
    QVERIFY(!m_dialog->ConfigLoaded());
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
    QVERIFY(m_dialog->Slaves().front().groups.empty());
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i)
            CalibratePoint(QPoint(-50 + 30 * i, 40 - 25 * i), 40.0 * group + 8 * i, 15.0 + 5 * i);
        // Next is pressed after the first group only. The second is still the current group when
        // OK is pressed, and OK has to take it along: both groups are expected on the device.
        if (group == 0)
            QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    }
    QVERIFY(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    Boxes().Clear();
    Press(LXGUI::LXCustomDialog::Ok);

    if (accepted) {
        // The dialog stays open until the master has answered, so its closing is waited for.
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(Boxes().Shown().isEmpty());
        MeridLogic::MasterSlaveInfo_t onDevice;
        QVERIFY(Site()->MasterSlaveCalibration(kMasterSerial, &onDevice));
        QCOMPARE(onDevice.slaveList.front().groups.size(), size_t(2));
        QCOMPARE(onDevice.slaveList.front().password, std::string("Admin@1234"));
        // What MasterSlave.xml holds, read by a fresh store.
        QMasterSlaveConfigManager reread;
        MasterSlaveInfo_t stored;
        QVERIFY(reread.GetConfig(Master(), stored));
        QCOMPARE(stored.role, 1u);
        QCOMPARE(stored.wideView, 0);
        QCOMPARE(stored.scenenum, 1u);
        QCOMPARE(stored.slaveList.size(), size_t(1));
        QCOMPARE(stored.slaveList.front().id, Dome().toStdString());
        QCOMPARE(stored.slaveList.front().preset, 7);
        QCOMPARE(stored.slaveList.front().groups.size(), size_t(2));
        QCOMPARE(stored.slaveList.front().groups.at(1).index, 1u);
        QCOMPARE(stored.slaveList.front().groups.at(1).points.size(), size_t(4));
        QFile file(QMasterSlaveConfigManager::FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        // Without the closing bracket the pattern matches an opening tag with or without
        // attributes, but not "</PointPair", so the count is the number of groups. The dome's
        // password goes to the master but must not be written to the file.
        QCOMPARE(xml.count("<PointPair"), 2);
        QVERIFY(!xml.contains("Admin@1234"));
    } else {
        QTRY_COMPARE(Boxes().LastText(), QStringLiteral("Calibrate failed, need retry!"));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(ui.label_index->text(), QStringLiteral("1/10"));
        QVERIFY(!m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
        QVERIFY(m_dialog->Slaves().front().groups.empty());
        QCOMPARE(Rows(), 0);
        QMasterSlaveConfigManager reread;
        MasterSlaveInfo_t stored;
        // After a refusal the store has no entry for this master at all, so the older calibration
        // is gone as well as the new one.
        QVERIFY(!reread.GetConfig(Master(), stored));
    }
}

void TestQMasterSlaveCfgDlgCommNew::storedMarkersFollowAGrowingDialog()
{
    StoreOlderCalibration();
    Open();
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(m_dialog->MasterMarkerCount(), 4);
    QWidget* pane = m_dialog->Form().m_pWidget;
    // The marker's bounds are given in screen coordinates, so the video pane is converted to the
    // same before the two are compared.
    const auto screenRect = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    QPointer<QMasterSlaveCoverWidget> marker = m_dialog->MasterMarkerOfRow(3);
    QVERIFY(!marker.isNull());
    // Sizes and positions are read before the resize; afterwards there would be nothing left to
    // compare the grown layout with.
    const QSize before = m_dialog->size();
    const QRect paneBefore = screenRect(pane);
    const QPoint markerBefore = marker->pos();

    // The window grows as when the operator drags its corner.
    const QSize delta(160, 90);
    m_dialog->resize(before + delta);
    QTRY_COMPARE(m_dialog->size(), before + delta);
    QTRY_VERIFY(screenRect(pane).width() > paneBefore.width());
    // The stored point keeps its place on the grown picture.
    QTRY_COMPARE(marker->GetBoundRect(), screenRect(pane));
    QVERIFY(marker->pos() != markerBefore);
    QVERIFY(screenRect(pane).contains(marker->geometry().center()));
}

void TestQMasterSlaveCfgDlgCommNew::domeOfAnUnknownDeviceGetsNoPoint()
{
    Open();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    // An id 1000 above the dome's, which this test never registered. The picker takes it like any
    // other, and only the device lookup can find out that it is unknown.
    const QByteArray unknown = QByteArray::number(m_dome + 1000) + QByteArrayLiteral("$1$0$0");
    m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), unknown, QStringLiteral("Removed Dome"));
    Press(LXGUI::LXCustomDialog::Other);
    // Listed, but with no element to keep its calibration in.
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.comboBox->count(), 1);
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), false);
    QVERIFY(m_dialog->Slaves().empty());

    // Appending works even without an element for the dome, markers included. It is the
    // confirmation that finds no place for the point and undoes everything the append has made.
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 1);
    QPointer<QMasterSlaveCoverWidget> master = m_dialog->MasterMarkerOfRow(0);
    QPointer<QMasterSlaveCoverWidget> slave = m_dialog->SlaveMarkerOfRow(0);
    QVERIFY(!master.isNull() && !slave.isNull());
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    // The point is given up whole: no row, no markers, nothing kept, Append back.
    QCOMPARE(Rows(), 0);
    QVERIFY(master.isNull() && slave.isNull());
    QVERIFY(m_dialog->CurrentGroup().points.empty());
    QVERIFY(ui.pushButton_5->isEnabled());
}

bool TestQMasterSlaveCfgDlgCommNew::DomeRockerReady() const
{
    QRealPlayCtrl* dome = m_dialog->Form().widget_ptzview;
    WndPlayInfo_t record;
    // GetWndPlayInfo returns 0 on success, and the order of the conditions keeps the record from
    // being read before it is filled. The surface is checked too, because the drag test takes its
    // coordinates from it.
    return dome->GetWndPlayInfo(0, &record) == 0 && record.nState == 1 && record.bMousePtz == 1 &&
           LivePlayFixture::Surface(dome, 0) != nullptr;
}

void TestQMasterSlaveCfgDlgCommNew::modeSwitchKeepsTheDomeZoomedIn()
{
    Open();
    ToCalibrationPage();
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QRealPlayCtrl* dome = ui.widget_ptzview;
    // The dome's first frame puts the rocker mode back on its window; a zoom needs the picture's size.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            WndPlayInfo_t record;
            int width = 0;
            int height = 0;
            return DomeRockerReady() && dome->GetWndPlayInfo(0, &record) == 0 && record.nPlayPort != 0 &&
                   m_rig->live->render->GetStreamStatistics(record.nPlayPort, &width, &height) == 0 && width > 0;
        }(),
        8000);
    CheckModeSwitchKeepsTheZoom(dome, ui.pushButton_ptz_8, ui.pushButton_ptz_4);
}

// The rocker drag in the dome's video: a short drag turns the dome slowly, dragging on without letting go
// turns the same move faster, and letting go stops it.
void TestQMasterSlaveCfgDlgCommNew::dragFurtherTurnsTheDomeFaster()
{
    Open();
    ToCalibrationPage();
    QTRY_VERIFY_WITH_TIMEOUT(DomeRockerReady(), 8000);
    QRealPlayCtrl* dome = m_dialog->Form().widget_ptzview;
    QWidget* surface = LivePlayFixture::Surface(dome, 0);
    QSinglePlayMnger* pane = dome->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    // The mouse events go to the pane, while the distances are measured on the video surface
    // inside it. Going through screen coordinates keeps a point in place even where the two have
    // different origins.
    auto at = [&](const QPoint& p) { return pane->mapFromGlobal(surface->mapToGlobal(p)); };
    auto pan = [] {
        Sim::PtzPosition position;
        Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position);
        return position.pan;
    };
    // The speed grows by one with each eighth of the width. On a surface 320 wide an eighth is 40:
    // the drag starts at x = 20, its first move ends at 40 and the second at 240, so it stays
    // inside the picture.
    const int eighth = surface->width() / 8;
    QVERIFY(eighth > 4);
    const QPoint from(eighth / 2, surface->height() / 2);

    // Right, less than an eighth of the width: speed 1, 6 degrees a second.
    SendMouse(pane, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
    // A move event has no button of its own, so the held left button is given only in the last
    // argument. Without it the move would not count as a drag.
    SendMouse(pane, QEvent::MouseMove, at(from + QPoint(eighth / 2, 0)), Qt::NoButton, Qt::LeftButton);
    QTRY_VERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    QTRY_VERIFY(pan() > 0.3);

    // Five eighths further: speed 6, 36 degrees a second, six times the first speed. The dome moves with the
    // clock, so the rate read over the turn is the speed however late the test looks.
    SendMouse(pane, QEvent::MouseMove, at(from + QPoint(5 * eighth + eighth / 2, 0)), Qt::NoButton, Qt::LeftButton);
    QElapsedTimer faster;
    faster.start();
    const double before = pan();
    // 7.2 degrees take 0.2 seconds at speed 6, but only 1.2 seconds at speed 1, so this wait would
    // pass at either speed. The rate worked out next is what tells them apart.
    QTRY_VERIFY(pan() - before >= 7.2);
    const double rate = (pan() - before) * 1000.0 / double(qMax<qint64>(1, faster.elapsed()));
    // The limit of 18 degrees a second is three times the first speed and half of the expected 36,
    // which leaves room for delays yet cannot be reached if the dome keeps its first speed.
    QVERIFY2(rate > 3 * 6.0, qPrintable(QString::number(rate)));

    SendMouse(pane, QEvent::MouseButtonRelease, at(from + QPoint(5 * eighth + eighth / 2, 0)), Qt::LeftButton,
              Qt::NoButton);
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
}

QTEST_MAIN(TestQMasterSlaveCfgDlgCommNew)
#include "tst_qmasterslavecfgdlgcommnew.moc"
