// The kind-0 master-slave calibration dialog against the simulated site, offscreen: a stored configuration
// loads, the plan page's checks, points of one dome up to eight, the Clear question, a master of two scenes
// calibrated scene by scene, and OK storing the calibration when the master takes it and dropping the stored
// one when the master refuses.

#include <memory>

#include <QFrame>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include "MasterSlave/domemodeswitch.h"
#include "MasterSlave/masterslavecalibrationrig.h"
#include "MasterSlave/qmasterslavecfgdlgcomm.h"
#include "MasterSlave/qmasterslavecoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {

// A master of one scene and one of two (two equal vertical bands).
constexpr const char* kDepotSerial = "KVMS0018";
constexpr const char* kDockSerial = "KVMS0019";
// The two speed domes. CalibratePoint turns this first one, so a test that marks points has to
// have it selected on the calibration page.
constexpr const char* kParkingSerial = "KVSD0004";
constexpr const char* kAtriumSerial = "KVSD0011";

} // namespace

// Each test works on its own rig, with a site, a store and four online devices, and opens the
// dialog itself through Open. Most then reach the calibration page with ToCalibrationPage and mark
// points with CalibratePoint. Results are read from three sides: the widgets, the dialog's
// Slaves() records, and what the site or the store holds afterwards.
class TestQMasterSlaveCfgDlgComm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function and around every data row, so
    // nothing marked, stored or answered through the rig's objects is carried over by the members.
    void init();
    void cleanup();
    void opensWithOrWithoutAStoredConfiguration();
    void planRowsUpToFour();
    // Qt Test pairs a test with its table by the _data suffix, so the two names have to change
    // together.
    void nextStepChecks_data();
    void nextStepChecks();
    void appendStopsAtEightAndOkNeedsFour();
    void clearAsksFirst();
    void choosingADomeKeepsThePlanTicks();
    void twoSceneMasterIsCalibratedSceneByScene();
    void masterTakesOrRefusesTheCalibration_data();
    void masterTakesOrRefusesTheCalibration();
    void zoomedMasterPointIsTheSpotOfThePicture();
    void modeSwitchKeepsTheDomeZoomedIn();

private:
    void Open(qint64 master);
    void Press(int button);
    void ToCalibrationPage(const QStringList& domes);
    // Appends a point with the marker moved by offset from the view's centre, the dome turned to
    // (pan, tilt), and confirms it.
    void CalibratePoint(const QPoint& offset, double pan, double tilt);
    // The confirm button of the point being edited, found by its object name anywhere below the
    // table. Null means that no row is waiting for confirmation, and the tests use it as that
    // signal.
    PixmapButtonEx* PendingOk() const
    {
        return m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    }
    int Rows() const { return m_dialog->Form().tableWidget->rowCount(); }
    // The text id of a device's channel. The same string is the master's id, the dome's id in a
    // SlaveInfo_t and the channel set in a plan picker, which is why the tests can compare them
    // directly.
    QString Channel(qint64 device) const { return QString::fromLatin1(LivePlayFixture::Channel(0, device)); }
    bool MasterPlays() const;
    // The master's digital zoom switched on or off with its pane's zoom button, as the operator does.
    void PressMasterZoomButton();
    Sim::Site* Site() const { return m_rig->Site(); }
    MessageBoxAnswerer& Boxes() { return m_rig->Boxes(); }

    // Owns the site, the store and the live view fixture. It is declared before m_dialog so that
    // the dialog, built on the rig's services, is also destroyed first when the members go.
    std::unique_ptr<MasterSlaveCalibrationRig> m_rig;
    // Borrowed from the rig, valid between init and cleanup.
    QMasterSlaveConfigManager* m_store = nullptr;
    std::unique_ptr<QMasterSlaveCfgDlgComm> m_dialog;
    // Device ids as returned by AddOnlineDevice; init accepts zero and above, so -1 stands for not
    // added.
    qint64 m_depot = -1;
    qint64 m_dock = -1;
    qint64 m_parking = -1;
    qint64 m_atrium = -1;
};

// Starts the rig before adding devices to it. A check that fails here makes Qt Test skip the test
// function, so the tests can rely on four usable ids.
void TestQMasterSlaveCfgDlgComm::init()
{
    m_rig.reset(new MasterSlaveCalibrationRig);
    QVERIFY(m_rig->Start());
    m_store = m_rig->store.get();
    LivePlayFixture& live = *m_rig->live;
    m_depot = live.AddOnlineDevice("Depot Overview", "192.168.1.81", kDepotSerial, 1);
    m_dock = live.AddOnlineDevice("Dock Overview", "192.168.1.82", kDockSerial, 1);
    m_parking = live.AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kParkingSerial, 1);
    m_atrium = live.AddOnlineDevice("Atrium Speed Dome", "192.168.1.72", kAtriumSerial, 1);
    QVERIFY(m_depot >= 0 && m_dock >= 0 && m_parking >= 0 && m_atrium >= 0);
}

// The dialog goes first because it was built on the rig's services, and m_store is cleared before
// the rig that owns its object is destroyed.
void TestQMasterSlaveCfgDlgComm::cleanup()
{
    m_dialog.reset();
    m_store = nullptr;
    m_rig.reset();
}

// Opens the dialog for one master and waits until its window is exposed, since the tests click its
// widgets and ask isVisible. A stored configuration has to be in the store before this call to be
// loaded.
void TestQMasterSlaveCfgDlgComm::Open(qint64 master)
{
    m_dialog.reset(new QMasterSlaveCfgDlgComm(Channel(master).toStdString(), m_rig->Services()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

bool TestQMasterSlaveCfgDlgComm::MasterPlays() const
{
    // Playing, with the picture's size known to the render side: a zoom can be told in picture terms.
    WndPlayInfo_t record;
    int width = 0;
    int height = 0;
    // The order of the terms matters: the record is filled by the first call, and only then are
    // its state and port read. The port has to be nonzero before the render side is asked for the
    // size. The callers poll this with QTRY_VERIFY.
    return m_dialog->Form().m_pWidget->GetWndPlayInfo(0, &record) == 0 && record.nState == 1 &&
           record.nPlayPort != 0 && m_rig->live->render->GetPictureSize(record.nPlayPort, &width, &height) == 0 &&
           width > 0;
}

// A toggle: the first press switches the zoom on, the next one off. The caller has to know which
// state the pane is in.
void TestQMasterSlaveCfgDlgComm::PressMasterZoomButton()
{
    QSpViewWidget* master = m_dialog->Form().m_pWidget;
    QWidget* surface = LivePlayFixture::Surface(master, 0);
    QVERIFY(surface != nullptr);
    // The pointer has to be over the picture for the button bar to come up, and the bar is then
    // waited for before its button is clicked.
    QTest::mouseMove(surface, surface->rect().center());
    QRealPlayBtns* bar = master->GetVideoPlayDlg()->GetPlayBtns();
    QTRY_VERIFY(bar->isVisible());
    PixmapButtonEx* button = bar->GetBtn(4);
    QVERIFY(button != nullptr && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestQMasterSlaveCfgDlgComm::Press(int button)
{
    MasterSlaveCalibrationRig::Press(m_dialog.get(), button);
}

// Fills the plan page and goes on to the calibration page, where the first dome of the list is the
// selected one. The dialog must be open and the list must not be empty, as domes.first() is read
// at the end.
void TestQMasterSlaveCfgDlgComm::ToCalibrationPage(const QStringList& domes)
{
    for (int i = 0; i < domes.size(); ++i) {
        // Rows that a stored configuration already brought are reused and overwritten; only the
        // lacking ones are added. With one stored dome and two wanted, row 0 gets the first dome
        // and one row is added for the second.
        if (i >= m_dialog->PlanRowCount())
            QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
        m_dialog->PlanPicker(i)->SetCurrentChannel(QIcon(), domes.at(i).toUtf8(), QStringLiteral("dome"));
    }
    // The dialog's Other button is its next step: it runs the plan page's checks and turns the
    // page only if they pass.
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(m_dialog->Form().stackedWidget->currentIndex(), 1);
    QCOMPARE(m_dialog->CurrentSlave(), domes.first());
}

void TestQMasterSlaveCfgDlgComm::CalibratePoint(const QPoint& offset, double pan, double tilt)
{
    // The dome is turned before the point is appended, so it already stands at its position for
    // both the append and the confirmation. The pan comes back in the point's sx times ten: 20.0
    // is read as 200.
    Sim::PtzDomes::Instance()->TurnTo(kParkingSerial, 0, pan, tilt, 1.0);
    // The row count before the append is also the index of the new row, and markers are looked up
    // by the same index.
    const int before = Rows();
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), before + 1);
    QMasterSlaveCoverWidget* marker = m_dialog->MasterMarkerOfRow(before);
    QVERIFY(marker != nullptr && marker->IsEditable());
    // The offset is in pixels and relative to where the new marker was placed.
    marker->MoveCoverTo(marker->pos() + offset);
    QVERIFY(PendingOk() != nullptr);
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    // Confirming need not be finished when the click returns, so the button's disappearance is
    // polled. Afterwards the marker is still there but can no longer be edited.
    QTRY_VERIFY(PendingOk() == nullptr);
    QVERIFY(!m_dialog->HasPendingPoint());
    QVERIFY(!m_dialog->MasterMarkerOfRow(before)->IsEditable());
}

// Opens the same master twice, first with nothing stored and then with a configuration of one
// dome, and follows the stored dome through the plan page, the calibration page and back.
void TestQMasterSlaveCfgDlgComm::opensWithOrWithoutAStoredConfiguration()
{
    Open(m_depot);
    Ui::QMasterSlaveCfgDlgComm& fresh = m_dialog->Form();
    QCOMPARE(m_dialog->MasterNameField()->text(), QStringLiteral("Depot Overview"));
    QCOMPARE(QStringList({fresh.lineEdit_expectMul->text(), fresh.lineEdit_engleX->text(), fresh.lineEdit_engleY->text(),
                          fresh.lineEdit_minTime->text(), fresh.lineEdit_maxTime->text()}),
             QStringList({"30", "0", "400", "5", "300"}));
    QVERIFY(!fresh.checkBox_Idle->isChecked() && !fresh.lineEdit_IdleTime->isEnabled());
    QCOMPARE(m_dialog->PlanRowCount(), 0);
    QVERIFY(!m_dialog->AddPlanButton()->isHidden());
    QCOMPARE(fresh.pushButton_next->text(), QStringLiteral("Next"));
    // The first dialog is gone before the configuration is stored, so the second one can only get
    // its values by loading them.
    m_dialog.reset();

    MasterSlaveInfo_t stored;
    stored.role = 0;
    stored.id = Channel(m_depot).toStdString();
    // The times and the multiple differ from the fresh dialog's 5, 300 and 30, so a field left at
    // its default cannot pass for a loaded one.
    stored.trackMinTime = 8;
    stored.trackMaxTime = 120;
    stored.trackIdleTime = 30;
    stored.expectMul = 40;
    stored.autoTrack = 1;
    SlaveInfo_t dome;
    dome.id = Channel(m_parking).toStdString();
    dome.sn = kParkingSerial;
    dome.preset = 5;
    stored.slaveList.push_back(dome);
    QVERIFY(m_store->SetConfig(stored));

    Open(m_depot);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QCOMPARE(m_dialog->PlanRowCount(), 1);
    QVERIFY(!m_dialog->AddPlanButton()->isHidden());
    QVERIFY(m_dialog->PlanSwatch(0)->styleSheet().contains(QStringLiteral("#FF7E00")));
    QCOMPARE(m_dialog->PlanPicker(0)->GetCurrentChannel(), Channel(m_parking).toUtf8());
    QCOMPARE(ui.lineEdit_minTime->text(), QStringLiteral("8"));
    QCOMPARE(ui.lineEdit_maxTime->text(), QStringLiteral("120"));
    QCOMPARE(ui.lineEdit_expectMul->text(), QStringLiteral("40"));
    // With an idle time of 30 stored, the box comes up ticked and its field is open for input, the
    // opposite of the fresh dialog.
    QVERIFY(ui.checkBox_Idle->isChecked() && ui.lineEdit_IdleTime->isEnabled());
    QCOMPARE(ui.lineEdit_IdleTime->text(), QStringLiteral("30"));
    QCOMPARE(m_dialog->Slaves().size(), size_t(1));
    QCOMPARE(m_dialog->Slaves().front().preset, 5);
    // The idle box drives its field.
    ui.checkBox_Idle->setChecked(false);
    QVERIFY(!ui.lineEdit_IdleTime->isEnabled());

    // The dome's stored preset shows once it is selected, and a change goes to its record.
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(ui.comboBox_Preset->currentText(), QStringLiteral("5"));
    // The list index is one below the preset number: index 9 is preset 10.
    ui.comboBox_Preset->setCurrentIndex(9);
    QCOMPARE(m_dialog->Slaves().front().preset, 10);

    // Back on the plan page the rebuilt row shows its dome again, so NextStep takes the plan as it was.
    QTest::mouseClick(ui.toolButton, Qt::LeftButton);
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    QCOMPARE(m_dialog->PlanRowCount(), 1);
    QCOMPARE(m_dialog->PlanPicker(0)->GetCurrentChannel(), Channel(m_parking).toUtf8());
    // Boxes shown so far are forgotten, so the empty list below speaks for this press alone.
    Boxes().Clear();
    Press(LXGUI::LXCustomDialog::Other);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    // The preset changed on the calibration page survives the trip to the plan page and back,
    // though the plan row was rebuilt.
    QCOMPARE(m_dialog->Slaves().front().preset, 10);
}

// The add button is offered as long as there are fewer than four rows; it hides at the fourth and
// returns as soon as one is deleted.
void TestQMasterSlaveCfgDlgComm::planRowsUpToFour()
{
    Open(m_depot);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!m_dialog->AddPlanButton()->isHidden());
        QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    }
    QCOMPARE(m_dialog->PlanRowCount(), 4);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    QVERIFY(m_dialog->PlanSwatch(3)->styleSheet().contains(QStringLiteral("#00DEFF")));
    // Deleting the second row moves the later ones up, each taking its new position's colour.
    QTest::mouseClick(m_dialog->PlanDeleteButton(1), Qt::LeftButton);
    QCOMPARE(m_dialog->PlanRowCount(), 3);
    // The colour belongs to the position, not to the dome: the row that was last had #00DEFF at
    // index 3 and now has #C600FF at index 2.
    QVERIFY(m_dialog->PlanSwatch(1)->styleSheet().contains(QStringLiteral("#FFF000")));
    QVERIFY(m_dialog->PlanSwatch(2)->styleSheet().contains(QStringLiteral("#C600FF")));
    QVERIFY(!m_dialog->AddPlanButton()->isHidden());
}

// Each row changes one thing against the passing first row. Some refusals come as a message box
// and others as a tool tip, so the two texts have separate columns.
void TestQMasterSlaveCfgDlgComm::nextStepChecks_data()
{
    QTest::addColumn<int>("domes");     // rows: 0 none, 1 parking, 2 parking twice, 3 parking and an empty one
    QTest::addColumn<QString>("minTime");
    QTest::addColumn<QString>("expectMul");
    QTest::addColumn<QString>("box");   // the box shown; empty: none
    QTest::addColumn<QString>("tip");   // the tool tip shown; empty: none
    QTest::addColumn<bool>("advances");
    QTest::newRow("one dome") << 1 << "5" << "30" << "" << "" << true;
    // A plan without any row is answered with a box, while an empty second row, further below,
    // gets the same words as a tool tip.
    QTest::newRow("no dome") << 0 << "5" << "30" << "Please select a speed dome." << "" << false;
    // The lower limit from both sides: 4 is refused here, and 5 passes in the first row.
    QTest::newRow("track time from 4") << 1 << "4" << "30" << "Track time invalid!" << "" << false;
    QTest::newRow("expect mul 9") << 1 << "5" << "9" << "Expect mul invalid!" << "" << false;
    QTest::newRow("the same dome twice") << 2 << "5" << "30" << "" << "The speed dome is already in the list." << false;
    QTest::newRow("a later row without a dome") << 3 << "5" << "30" << "" << "Please select a speed dome." << false;
}

void TestQMasterSlaveCfgDlgComm::nextStepChecks()
{
    QFETCH(int, domes);
    QFETCH(QString, minTime);
    QFETCH(QString, expectMul);
    QFETCH(QString, box);
    QFETCH(QString, tip);
    QFETCH(bool, advances);
    Open(m_depot);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    const QByteArray parking = Channel(m_parking).toUtf8();
    if (domes >= 1) {
        QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
        m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), parking, QStringLiteral("Parking"));
    }
    if (domes >= 2) {
        QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
        // For the value 3 the second row is added but its picker is left empty.
        if (domes == 2)
            m_dialog->PlanPicker(1)->SetCurrentChannel(QIcon(), parking, QStringLiteral("Parking"));
    }
    ui.lineEdit_minTime->setText(minTime);
    ui.lineEdit_expectMul->setText(expectMul);
    // The tool tip is global to the application, so one left from an earlier data row could
    // otherwise satisfy the comparison below.
    QToolTip::hideText();
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(Boxes().LastText(), box);
    // The tip is polled because it may appear after the press; rows that expect none do not look
    // at it.
    if (!tip.isEmpty())
        QTRY_COMPARE(QToolTip::text(), tip);
    // A refused step leaves everything as it was: the plan page stays, OK stays hidden and the
    // calibration page's dome list stays empty. On success the list holds the one dome of the
    // plan.
    QCOMPARE(ui.stackedWidget->currentIndex(), advances ? 1 : 0);
    QCOMPARE(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isVisible(), advances);
    QCOMPARE(ui.comboBox->count(), advances ? 1 : 0);
}

// Walks one dome from no point to eight and deletes one again. It passes three limits: three
// points mark the dome as planned, four are needed for OK, and eight disable Append.
void TestQMasterSlaveCfgDlgComm::appendStopsAtEightAndOkNeedsFour()
{
    Open(m_depot);
    ToCalibrationPage({Channel(m_parking)});
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QCOMPARE(m_dialog->HintState(), 1);
    // Each point gets its own place and position: the markers go to (-90, 40), (-60, 20) and (-30,
    // 0) from the centre, with the dome at pans 0, 10 and 20. The pans tell the points apart
    // later.
    for (int i = 0; i < 3; ++i)
        CalibratePoint(QPoint(-90 + 30 * i, 40 - 20 * i), 10.0 * i, 20.0 + i);
    // Three points: the dome is marked planned, yet a write needs four.
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);
    QCOMPARE(m_dialog->HintState(), 2);
    // The number of requests before OK is the baseline; the same number afterwards shows that the
    // master was not written to.
    const size_t requests = Site()->MasterSlaveRequests(kDepotSerial).size();
    QToolTip::hideText();
    Press(LXGUI::LXCustomDialog::Ok);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Calibration points can not be less than four"));
    QCOMPARE(Site()->MasterSlaveRequests(kDepotSerial).size(), requests);
    QVERIFY(m_dialog->isVisible());

    // Append while a point is pending only finishes it.
    Sim::PtzDomes::Instance()->TurnTo(kParkingSerial, 0, 30.0, 23.0, 1.0);
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QVERIFY(m_dialog->HasPendingPoint());
    // The second click confirms the pending point and adds no other, hence four rows and not five.
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QTRY_VERIFY(!m_dialog->HasPendingPoint());
    QCOMPARE(Rows(), 4);

    for (int i = 4; i < 8; ++i) {
        // Append has to be enabled with four, five, six and seven points; only the eighth switches
        // it off.
        QVERIFY(ui.pushButton_5->isEnabled());
        CalibratePoint(QPoint(-90 + 25 * i, 40 - 10 * i), 10.0 * i, 20.0 + i);
    }
    QCOMPARE(Rows(), 8);
    QVERIFY(!ui.pushButton_5->isEnabled());
    QCOMPARE(m_dialog->Slaves().front().points.size(), size_t(8));
    // The third point was marked at pan 20, which gives 200.
    QCOMPARE(m_dialog->Slaves().front().points.at(2).sx, 200);

    // Deleting a point gives Append back and drops exactly that point.
    QTest::mouseClick(ui.tableWidget->cellWidget(2, 3)->findChild<PixmapButtonEx*>(), Qt::LeftButton);
    QCOMPARE(Rows(), 7);
    QVERIFY(ui.pushButton_5->isEnabled());
    // The rows are numbered afresh: the former fourth row now stands third and reads 3.
    QCOMPARE(ui.tableWidget->item(2, 0)->text(), QStringLiteral("3"));
    QCOMPARE(m_dialog->Slaves().front().points.size(), size_t(7));
    // The point with sx 300 has moved up to index 2, so the record lost the same point as the
    // table.
    QCOMPARE(m_dialog->Slaves().front().points.at(2).sx, 300);
    QCOMPARE(m_dialog->MasterMarkerCount(), 7);
}

void TestQMasterSlaveCfgDlgComm::clearAsksFirst()
{
    Open(m_depot);
    ToCalibrationPage({Channel(m_parking)});
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    for (int i = 0; i < 2; ++i)
        CalibratePoint(QPoint(-40 + 50 * i, 20), 30.0 * i, 25.0);

    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled; the checks follow at once.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete All Points?"));
    QCOMPARE(Rows(), 2);
    // Cancel leaves both the table and the dome's record at two points.
    QCOMPARE(m_dialog->Slaves().front().points.size(), size_t(2));

    Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(ui.pushButton_2, Qt::LeftButton);
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_dialog->MasterMarkerCount(), 0);
    QVERIFY(m_dialog->Slaves().front().points.empty());
    QVERIFY(ui.pushButton_5->isEnabled());
}

// The planned mark of each dome in the list must follow that dome's own points while the selection
// moves between domes, including when a point is pending.
void TestQMasterSlaveCfgDlgComm::choosingADomeKeepsThePlanTicks()
{
    // The parking dome's plan is complete (three points), the atrium's is not (two).
    MasterSlaveInfo_t stored;
    stored.role = 0;
    stored.id = Channel(m_depot).toStdString();
    stored.expectMul = 30;
    const std::pair<qint64, const char*> domes[] = {{m_parking, kParkingSerial}, {m_atrium, kAtriumSerial}};
    for (int d = 0; d < 2; ++d) {
        SlaveInfo_t slave;
        slave.id = Channel(domes[d].first).toStdString();
        slave.sn = domes[d].second;
        slave.preset = 1;
        // Three points for the parking dome (d = 0) and two for the atrium dome (d = 1), one on
        // each side of the limit for a complete plan.
        for (int i = 0; i < 3 - d; ++i) {
            MasterSlavePoint_t point;
            point.mx = 1000 + 2000 * i;
            point.my = 3000;
            point.sx = 100 * i;
            point.sy = 200;
            point.sz = 1;
            slave.points.push_back(point);
        }
        stored.slaveList.push_back(slave);
    }
    QVERIFY(m_store->SetConfig(stored));
    Open(m_depot);
    // The plan comes complete from the store, so the next step works without touching a picker.
    Press(LXGUI::LXCustomDialog::Other);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QCOMPARE(ui.stackedWidget->currentIndex(), 1);
    QCOMPARE(ui.comboBox->count(), 2);
    QCOMPARE(m_dialog->CurrentSlave(), Channel(m_parking));
    QVERIFY(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool());
    QVERIFY(!ui.comboBox->itemData(1, Qt::UserRole + 1).toBool());

    // Reloading the table for another dome must not disturb the marks; the row counts 2 and 3 show
    // whose points are listed.
    ui.comboBox->setCurrentIndex(1);
    QCOMPARE(Rows(), 2);
    ui.comboBox->setCurrentIndex(0);
    QCOMPARE(Rows(), 3);
    QVERIFY(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool());

    // A pending point dropped by the switch belongs to the dome left behind: only that one's mark follows its rows.
    ui.comboBox->setCurrentIndex(1);
    // The pending point counts at once: the atrium dome's two points plus this one make three
    // rows, and its mark is set before anything is confirmed.
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 3);
    QVERIFY(ui.comboBox->itemData(1, Qt::UserRole + 1).toBool());
    ui.comboBox->setCurrentIndex(0);
    // Also three rows, but these are the parking dome's own. The atrium dome falls back to two
    // points and loses its mark.
    QCOMPARE(Rows(), 3);
    QVERIFY(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool());
    QVERIFY(!ui.comboBox->itemData(1, Qt::UserRole + 1).toBool());
}

// Marks one point in the first scene and two in the second, and checks that the table and markers
// show the current scene only, while the dome's record holds the points of both.
void TestQMasterSlaveCfgDlgComm::twoSceneMasterIsCalibratedSceneByScene()
{
    Open(m_dock);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QTRY_COMPARE(m_dialog->SceneCount(), 2);
    // The rectangle is built from two corner points, in units where the whole picture is 8192 wide
    // and high; the second scene starts at half the width.
    QCOMPARE(m_dialog->SceneBand(1), QRect(QPoint(4096, 0), QPoint(8192, 8192)));
    // Needed before the calibration page is entered, since showing a scene zooms the master and
    // that takes the picture's size.
    QTRY_VERIFY(MasterPlays());
    // Set up before the page is turned, because the zoom onto the first scene is reported while
    // the page is being entered.
    QSignalSpy zooms(ui.m_pWidget, &QSpViewWidget::onZoom);
    ToCalibrationPage({Channel(m_parking)});
    QVERIFY(ui.pushButton_confirm->isVisible() && ui.pushButton_prev->isVisible());
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/2"));
    // The master view shows the first band: the left half of the picture, within a window pixel.
    QVERIFY(!zooms.isEmpty());
    const QRect first = zooms.last().at(0).toRect();
    QVERIFY2(first.left() < 50 && qAbs(first.right() - 4096) < 50, qPrintable(QString::number(first.right())));

    CalibratePoint(QPoint(-30, 10), 10.0, 20.0);
    QTest::mouseClick(ui.pushButton_prev, Qt::LeftButton); // on scene 1: nothing
    QCOMPARE(ui.label_index->text(), QStringLiteral("1/2"));
    QCOMPARE(Rows(), 1);

    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton);
    QCOMPARE(ui.label_index->text(), QStringLiteral("2/2"));
    QCOMPARE(m_dialog->CurrentScene(), 1);
    const QRect second = zooms.last().at(0).toRect();
    QVERIFY2(qAbs(second.left() - 4096) < 50 && second.right() > 8100, qPrintable(QString::number(second.left())));
    // The second scene starts with an empty table and no markers, although the first scene's point
    // is still in the record.
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_dialog->MasterMarkerCount(), 0);
    CalibratePoint(QPoint(20, -10), 100.0, 20.0);
    CalibratePoint(QPoint(40, 10), 110.0, 20.0);
    QTest::mouseClick(ui.pushButton_next, Qt::LeftButton); // on the last scene: nothing
    QCOMPARE(ui.label_index->text(), QStringLiteral("2/2"));
    QCOMPARE(Rows(), 2);

    // One list holds the points of all scenes, and sensorID, counted from zero, tells them apart:
    // one point for scene 0 and two for scene 1.
    const std::vector<MasterSlavePoint_t>& points = m_dialog->Slaves().front().points;
    QCOMPARE(points.size(), size_t(3));
    QCOMPARE(points.at(0).sensorID, 0u);
    QCOMPARE(points.at(1).sensorID, 1u);
    QCOMPARE(points.at(2).sensorID, 1u);

    // Back on scene 1 its one point shows again; deleting it leaves scene 2's points alone.
    QTest::mouseClick(ui.pushButton_prev, Qt::LeftButton);
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_dialog->MasterMarkerCount(), 1);
    QTest::mouseClick(ui.tableWidget->cellWidget(0, 3)->findChild<PixmapButtonEx*>(), Qt::LeftButton);
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_dialog->Slaves().front().points.size(), size_t(2));
    // What is left at the front is the second scene's first point, marked at pan 100.
    QCOMPARE(m_dialog->Slaves().front().points.at(0).sx, 1000);
    QCOMPARE(m_dialog->Slaves().front().points.at(0).sensorID, 1u);

    // OK of a master of several scenes closes without a write.
    const size_t requests = Site()->MasterSlaveRequests(kDockSerial).size();
    Press(LXGUI::LXCustomDialog::Ok);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Site()->MasterSlaveRequests(kDockSerial).size(), requests);
}

void TestQMasterSlaveCfgDlgComm::masterTakesOrRefusesTheCalibration_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the master takes it") << true;
    QTest::newRow("the master refuses it") << false;
}

void TestQMasterSlaveCfgDlgComm::masterTakesOrRefusesTheCalibration()
{
    QFETCH(bool, accepted);
    // An earlier configuration of this master with the atrium dome.
    MasterSlaveInfo_t earlier;
    earlier.role = 0;
    earlier.id = Channel(m_depot).toStdString();
    earlier.expectMul = 30;
    earlier.trackMaxTime = 300;
    SlaveInfo_t atrium;
    atrium.id = Channel(m_atrium).toStdString();
    atrium.sn = kAtriumSerial;
    earlier.slaveList.push_back(atrium);
    QVERIFY(m_store->SetConfig(earlier));
    // The refusal has to be arranged before OK is pressed, as it applies to the next write this
    // master receives.
    if (!accepted)
        QVERIFY(Site()->RefuseNextMasterSlaveWrite(kDepotSerial));

    Open(m_depot);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    // The plan names the parking dome first, while the stored list has the atrium dome only. Plan
    // order and record order therefore differ, which shows whether points are matched to a dome by
    // its id or by its index.
    ToCalibrationPage({Channel(m_parking), Channel(m_atrium)});
    QCOMPARE(ui.comboBox->count(), 2);
    // Exactly the four points that a write needs, all on the parking dome; the atrium dome stays
    // without any.
    for (int i = 0; i < 4; ++i)
        CalibratePoint(QPoint(-60 + 40 * i, 30 - 20 * i), 10.0 * i, 20.0 + i);
    // Changed after the plan page's checks have passed; the stored value of 10 below shows that
    // the field is read when OK is pressed.
    ui.lineEdit_minTime->setText(QStringLiteral("10"));
    // Only a box raised by OK itself is to count.
    Boxes().Clear();
    Press(LXGUI::LXCustomDialog::Ok);

    if (accepted) {
        // The dialog closes once the master has answered, so this is polled.
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(Boxes().Shown().isEmpty());
        MeridLogic::MasterSlaveInfo_t kept;
        QVERIFY(Site()->MasterSlaveCalibration(kDepotSerial, &kept));
        QCOMPARE(kept.autoTrack, 0);
        // The stored dome's record stays first; the points went to the record of the dome they were
        // marked for.
        QCOMPARE(kept.slaveList.size(), size_t(2));
        QCOMPARE(kept.slaveList.at(0).id, Channel(m_atrium).toStdString());
        QVERIFY(kept.slaveList.at(0).points.empty());
        QCOMPARE(kept.slaveList.at(1).points.size(), size_t(4));
        // The calibration given to the master names the login user of the dome, while the stored
        // copy checked below has an empty password.
        QCOMPARE(kept.slaveList.at(1).userName, std::string("admin"));

        // A second manager reads the configuration back, so the check does not rest on anything
        // m_store holds in memory.
        QMasterSlaveConfigManager reread;
        MasterSlaveInfo_t stored;
        QVERIFY(reread.GetConfig(Channel(m_depot).toStdString(), stored));
        QCOMPARE(stored.role, 0u);
        QCOMPARE(stored.wideView, 0);
        QCOMPARE(stored.trackMinTime, 10);
        QCOMPARE(stored.slaveList.size(), size_t(2));
        QCOMPARE(stored.slaveList.at(1).id, Channel(m_parking).toStdString());
        QCOMPARE(stored.slaveList.at(1).points.size(), size_t(4));
        QCOMPARE(stored.slaveList.at(1).points.at(3).sx, 300);
        QVERIFY(stored.slaveList.at(1).password.empty());
    } else {
        // A refusal keeps the dialog open for another try, but with all points dropped, from the
        // table and from every dome's record.
        QTRY_COMPARE(Boxes().LastText(), QStringLiteral("Calibrate failed, need retry!"));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(Rows(), 0);
        for (const SlaveInfo_t& dome : m_dialog->Slaves())
            QVERIFY(dome.points.empty());
        QMasterSlaveConfigManager reread;
        MasterSlaveInfo_t stored;
        // The earlier configuration is gone as well: after a refusal the store has nothing for
        // this master.
        QVERIFY(!reread.GetConfig(Channel(m_depot).toStdString(), stored));
    }
}

// The operator zooms the master onto the lower right quarter of its picture to find the spot: the point is
// stored where it lies in the whole picture, and its marker stays on it when the zoom is switched off.
void TestQMasterSlaveCfgDlgComm::zoomedMasterPointIsTheSpotOfThePicture()
{
    Open(m_depot);
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QTRY_VERIFY(MasterPlays());
    ToCalibrationPage({Channel(m_parking)});
    // Created only after the page change, so zooms reported on the way here are not taken for the
    // one made by the drag.
    QSignalSpy zooms(ui.m_pWidget, &QSpViewWidget::onZoom);
    PressMasterZoomButton();
    QTRY_COMPARE(LivePlayFixture::Record(ui.m_pWidget, 0).bEZoom, 1);
    QWidget* surface = LivePlayFixture::Surface(ui.m_pWidget, 0);
    const int w = surface->width();
    const int h = surface->height();
    // The drag runs from the middle of the picture to its last pixel, which selects the lower
    // right quarter.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(w / 2, h / 2));
    // Built by hand because the move has to report the left button as held while naming no button
    // as its cause, which is how Qt describes a move during a drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(w - 1, h - 1), surface->mapToGlobal(QPoint(w - 1, h - 1)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(w - 1, h - 1));
    QTRY_VERIFY(!zooms.isEmpty());
    const QRect shown = zooms.last().at(0).toRect();
    // The quarter begins at 4096 and is 4096 wide in picture units; the tolerance of 100 allows
    // for whole window pixels.
    QVERIFY2(qAbs(shown.x() - 4096) < 100 && qAbs(shown.y() - 4096) < 100 && qAbs(shown.width() - 4096) < 100,
             qPrintable(QStringLiteral("%1 %2 %3").arg(shown.x()).arg(shown.y()).arg(shown.width())));

    // The new marker in the middle of the view stands on the middle of the quarter shown.
    QTest::mouseClick(ui.pushButton_5, Qt::LeftButton);
    QMasterSlaveCoverWidget* marker = m_dialog->MasterMarkerOfRow(0);
    QVERIFY(marker != nullptr);
    // The text is read while the point is still pending, so the table must already give whole
    // picture coordinates. For an exact quarter the middle is 4096 + 2048, that is X6144 Y6144.
    const QString middle = ui.tableWidget->item(0, 1)->text();
    const QString expected =
        QStringLiteral("X%1 Y%2").arg(shown.x() + shown.width() / 2).arg(shown.y() + shown.height() / 2);
    QVERIFY2(middle == expected, qPrintable(middle + QStringLiteral(" for ") + expected));
    // Dragged a quarter of the picture shown up and left, it marks the spot at 5/8 of the picture's width and
    // height.
    marker->MoveCoverTo(marker->pos() - QPoint(w / 4, h / 4));
    QTest::mouseClick(PendingOk(), Qt::LeftButton);
    QTRY_VERIFY(!m_dialog->HasPendingPoint());
    // A copy, so the values stay at hand for the comparison after the zoom is switched off.
    const MasterSlavePoint_t point = m_dialog->Slaves().front().points.back();
    QVERIFY2(qAbs(point.mx - 5120) < 80 && qAbs(point.my - 5120) < 80,
             qPrintable(QStringLiteral("X%1 Y%2").arg(point.mx).arg(point.my)));

    // The whole picture again: the marker moves onto its spot.
    PressMasterZoomButton();
    QCOMPARE(zooms.last().at(0).toRect(), QRect(0, 0, 8192, 8192));
    // The marker's centre is taken through global coordinates, so the comparison does not depend
    // on which widget is the marker's parent.
    const QPoint centre =
        surface->mapFromGlobal(marker->mapToGlobal(QPoint(marker->width() / 2, marker->height() / 2)));
    // The stored spot in window pixels with the whole picture shown: at a width of 400, 5120
    // becomes 250.
    const QPoint spot(int(qint64(point.mx) * w / 8192), int(qint64(point.my) * h / 8192));
    QVERIFY2((centre - spot).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(centre.x()).arg(centre.y()).arg(spot.x()).arg(spot.y())));
}

// The operator zoomed into the dome's picture to aim it: switching between "3D Site" and "Rocker" keeps
// that view.
void TestQMasterSlaveCfgDlgComm::modeSwitchKeepsTheDomeZoomedIn()
{
    Open(m_depot);
    ToCalibrationPage({Channel(m_parking)});
    Ui::QMasterSlaveCfgDlgComm& ui = m_dialog->Form();
    QRealPlayCtrl* dome = ui.widget_ptzview;
    // Polls until the dome's pane plays, takes mouse control and has a stream of known size, for
    // up to eight seconds instead of the macro's usual five. The lambda is called on the spot
    // because the macro evaluates an expression, and it runs again at each poll.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            WndPlayInfo_t record;
            int width = 0;
            int height = 0;
            return dome->GetWndPlayInfo(0, &record) == 0 && record.nState == 1 && record.bMousePtz == 1 &&
                   record.nPlayPort != 0 && LivePlayFixture::Surface(dome, 0) != nullptr &&
                   m_rig->live->render->GetStreamStatistics(record.nPlayPort, &width, &height) == 0 && width > 0;
        }(),
        8000);
    CheckModeSwitchKeepsTheZoom(dome, ui.pushButton_ptz_8, ui.pushButton_ptz_4);
}

// Supplies main and runs the private slots. The .moc file is included below because the class with
// Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestQMasterSlaveCfgDlgComm)
#include "tst_qmasterslavecfgdlgcomm.moc"
