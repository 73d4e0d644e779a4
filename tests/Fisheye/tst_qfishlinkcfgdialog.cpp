// The fisheye linkage configuration dialog against the simulated site, offscreen: the stored plan and the
// fisheye's own linkage data when it opens, the plan page's checks, calibration points completed by the
// dome's position (also when the query fails or the device is gone), and OK writing the store and the
// device.

#include <memory>

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

#include "Fisheye/fishlinkcfgrig.h"
#include "Fisheye/fishpicturespot.h"
#include "Fisheye/qfishcoverwidget.h"
#include "MasterSlave/qspcombox.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/fishlinkcfg.h"
#include "support/glyphpixels.h"

namespace {

// The fields carry different units. fx and fy place the spot in a square 8192 units across around
// the lens circle, while bx and by are the dome's pan and tilt in tenths of a degree, so bx 100 is
// shown as X10.0. bz is the zoom, which is not scaled by ten.
FishLinkPoint_t Point(int fx, int fy, int bx, int by, int bz = 1)
{
    FishLinkPoint_t point;
    point.fx = fx;
    point.fy = fy;
    point.bx = bx;
    point.by = by;
    point.bz = bz;
    return point;
}

// Builds a stored dome whose points can be told apart by pan: point i has fx 2000 + 300 * i and bx
// 100 * i. Point 1 is therefore (2300, 3000) seen at pan 10.0 and, with the default tilt, at tilt
// 10.0. Passing 0 points gives a bare entry that a test fills with its own.
FishBallInfo_t Ball(const QString& id, int points, int tilt = 100)
{
    FishBallInfo_t ball;
    ball.id = id;
    for (int i = 0; i < points; ++i)
        ball.points << Point(2000 + 300 * i, 3000, 100 * i, tilt, 1);
    return ball;
}

// The device-side counterpart of Ball, keyed by serial number instead of channel id. Its pans
// start at 7000, far above the pans Ball gives, so a test can tell from bx alone whether a point
// came from the fisheye or from the store.
MeridLogic::FishLinkCFGBall_t DeviceBall(const char* key, int points)
{
    MeridLogic::FishLinkCFGBall_t ball;
    ball.key = key;
    for (int i = 0; i < points; ++i)
        ball.points.push_back(MeridLogic::FishLinkCFGPoint_t{1000 + i, 1000 + i, 7000 + i, 450, 2});
    ball.y = 450;
    ball.z = 2;
    return ball;
}

// The plan of the fisheye as a fresh store reads it from fishlink.xml.
FishLinkInfo_t StoredPlan(const QString& fisheye)
{
    QFishLinkCFGManage store;
    FishLinkInfo_t plan;
    plan.id = fisheye;
    store.GetLinkPlan(plan);
    return plan;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so a test starts
// with its own rig and no dialog. A test prepares the store and the simulated site first, then
// calls Open(), because the dialog reads both while opening. From there it acts through the
// dialog's widgets and checks the result in the dialog, in a fresh store and in the simulated
// fisheye.
class TestQFishLinkCFGDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensCappedPlanAndMergesTheDevicesData();
    void lateDeviceAnswerIsIgnored();
    void planPageRefusesMissingAndDuplicateDomes();
    void tooFewPointsAndAFailedQueryRetriedThenGivenUp();
    void pointOfADeviceGoneMeanwhileIsGivenUp();
    void okWritesStoreAndDevice_data();
    void okWritesStoreAndDevice();
    void expectedRateDerivedFromThePoints();
    void expectedRateAskedOfTheDome();
    void markersFollowTheDialogAndTheZoom();
    void switchingDomeCommitsThePendingPoint();
    void pointGivenUpDuringASwitchLeavesTheNextDomesTick();
    void fullDeviceRecordListIsOverwrittenFromTheStart();
    void videosFollowTheDevicesState();
    void channelWithoutFisheyePictureCloses();

private:
    // The stored plan of the fisheye with these speed domes.
    bool StorePlan(const QList<FishBallInfo_t>& balls);
    // QVERIFY returns only from the function it stands in. A failure inside this helper, Press()
    // or CalibratePoint() is recorded, but the calling test runs on.
    void Open();
    // The dialog with its device-side load ended (answer or time-out).
    bool Loaded() const { return !m_dialog->BusyOverlay()->isVisible(); }
    // Page 0 of the stacked widget is the plan page and page 1 the calibration page.
    bool OnCalibrationPage() const { return m_dialog->Form().stackedWidget->currentIndex() == 1; }
    void Press(int button);
    // Appends a point while the dome looks at (pan, tilt) degrees and commits it with the row's OK button.
    void CalibratePoint(double pan, double tilt);
    int Rows() const { return m_dialog->Form().tableWidget->rowCount(); }

    // Declared before m_dialog, so that even the implicit destruction takes the dialog down first;
    // the dialog works with services the rig hands out.
    std::unique_ptr<FishLinkCfgRig> m_rig;
    std::unique_ptr<QFishLinkCFGDialog> m_dialog;
};

void TestQFishLinkCFGDialog::init()
{
    // A failed check in init() makes Qt Test skip the test function, so no test runs against a rig
    // that did not start.
    m_rig.reset(new FishLinkCfgRig);
    QVERIFY(m_rig->Start());
}

void TestQFishLinkCFGDialog::cleanup()
{
    // The dialog must go before the rig, since it was built with the rig's services.
    m_dialog.reset();
    m_rig.reset();
}

bool TestQFishLinkCFGDialog::StorePlan(const QList<FishBallInfo_t>& balls)
{
    FishLinkInfo_t plan;
    plan.id = m_rig->FisheyeChannel();
    plan.balls = balls;
    // Writes through the rig's own store object, whereas StoredPlan() reads back through a
    // separate one, so the comparison covers what was really saved.
    return m_rig->store->SetLinkPlan(plan);
}

void TestQFishLinkCFGDialog::Open()
{
    m_dialog.reset(new QFishLinkCFGDialog(m_rig->FisheyeChannel().toStdString(), m_rig->Services()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestQFishLinkCFGDialog::Press(int button)
{
    QPushButton* pushed = m_dialog->GetButton(button);
    // Requiring visibility ties the press to the page: on the calibration page Other is hidden and
    // Ok is shown, so a press meant for the other page fails here.
    QVERIFY(pushed != nullptr && pushed->isVisible());
    QTest::mouseClick(pushed, Qt::LeftButton);
}

// Turns the parking dome whatever dome is selected, so it only makes sense while that dome is the
// current one. The angles are in degrees and end up as tenths: CalibratePoint(50.5, 40.0) is
// stored as bx 505, by 400.
void TestQFishLinkCFGDialog::CalibratePoint(double pan, double tilt)
{
    // The position has to be set before the confirm click, because that click is what asks the
    // dome where it is looking.
    Sim::PtzDomes::Instance()->TurnTo(FishLinkCfgRig::kParkingSerial, 0, pan, tilt, 1.0);
    const int before = Rows();
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), before + 1);
    auto* ok = m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    QVERIFY(ok != nullptr);
    // The operator sees the button that confirms the point.
    QVERIFY2(GlyphPixels(ok) > 10, "the confirm button shows nothing");
    QTest::mouseClick(ok, Qt::LeftButton);
    // The confirm button exists only while a point is pending, so its disappearance from the table
    // marks the end of the commit. The next call relies on this, since it finds the button by
    // name.
    QTRY_VERIFY(m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK")) == nullptr);
}

void TestQFishLinkCFGDialog::opensCappedPlanAndMergesTheDevicesData()
{
    FishLinkInfo_t plan;
    plan.id = m_rig->FisheyeChannel();
    // Four domes and twelve points exceed both limits: the dialog is expected to keep three domes
    // and ten points per dome. The fourth dome is the one dropped, and the parking dome loses its
    // last two points.
    plan.balls << Ball(m_rig->Parking(), 12) << Ball(m_rig->Atrium(), 2) << Ball(m_rig->RecorderDome(), 3)
               << Ball(QString::fromLatin1(LivePlayFixture::Channel(2, m_rig->recorder)), 3);
    QVERIFY(m_rig->store->SetLinkPlan(plan));
    // The fisheye knows the atrium dome with points of its own, and the parking dome without any.
    MeridLogic::FishLinkCFG_t device;
    device.key = FishLinkCfgRig::kFisheyeSerial;
    // Covers both merge cases. The atrium dome's three device points replace its two stored ones,
    // while the empty parking record must not wipe the ten stored points.
    device.balls.push_back(DeviceBall(FishLinkCfgRig::kAtriumSerial, 3));
    device.balls.push_back(DeviceBall(FishLinkCfgRig::kParkingSerial, 0));
    QVERIFY(m_rig->Site()->SetFishLinkXml(FishLinkCfgRig::kFisheyeSerial, MeridLogic::FishLinkCfgToXml(device)));

    Open();
    // These checks come before the wait for the calibration page on purpose: the stored plan is
    // already on the plan page while the overlay still waits for the fisheye's answer.
    QCOMPARE(m_dialog->PlanRowCount(), 3);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    QCOMPARE(m_dialog->CalibrationEntries().size(), 3);
    QCOMPARE(m_dialog->CalibrationEntries().at(0).points.size(), 10);
    QVERIFY(m_dialog->BusyOverlay()->isVisible());
    QCOMPARE(m_dialog->PlanPicker(1)->GetCurrentChannel(), m_rig->Atrium().toUtf8());
    QCOMPARE(m_dialog->PlanPicker(1)->GetShownText(), QStringLiteral("Atrium Speed Dome"));

    // The answer moves the dialog on to the calibration page with the device's points merged in.
    QTRY_VERIFY(OnCalibrationPage());
    QVERIFY(!m_dialog->BusyOverlay()->isVisible());
    QVERIFY(m_dialog->DeviceLoadSucceeded());
    QFishLinkCFGDialogForm& ui = m_dialog->Form();
    QCOMPARE(ui.comboBox->count(), 3);
    QCOMPARE(ui.comboBox->itemText(1), QStringLiteral("Atrium Speed Dome"));
    QVERIFY(ui.comboBox->itemText(2).startsWith(QStringLiteral("Lobby Recorder-")));
    // This item role holds the tick that marks a dome as having enough points, which takes at
    // least three. Here the parking dome has ten and the atrium dome three after the merge.
    QCOMPARE(ui.comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);
    QCOMPARE(ui.comboBox->itemData(1, Qt::UserRole + 1).toBool(), true);
    QVERIFY(!m_dialog->GetButton(LXGUI::LXCustomDialog::Other)->isVisible());
    QVERIFY(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isVisible());
    // The first dome is chosen: its ten points fill the table, so no more can be appended.
    QCOMPARE(m_dialog->CurrentChannel(), m_rig->Parking());
    QCOMPARE(Rows(), 10);
    QVERIFY(!ui.pushButton_5->isEnabled());
    // Column 2 shows the dome position in degrees: point 1 has bx 100 and by 100, hence 10.0 for
    // both.
    QCOMPARE(ui.tableWidget->item(1, 2)->text(), QStringLiteral("X10.0 Y10.0"));

    // OK has not been pressed yet, so this shows that the capped and merged plan is saved as part
    // of loading. The pan 7002 below is the device's third point, 7000 + 2.
    const FishLinkInfo_t stored = StoredPlan(m_rig->FisheyeChannel());
    QCOMPARE(stored.balls.size(), 3);
    QCOMPARE(stored.balls.at(0).points.size(), 10);
    QCOMPARE(stored.balls.at(1).id, m_rig->Atrium());
    QCOMPARE(stored.balls.at(1).points.size(), 3);
    QCOMPARE(stored.balls.at(1).points.at(2).bx, 7002);
    QCOMPARE(stored.balls.at(2).points.size(), 3);
}

void TestQFishLinkCFGDialog::lateDeviceAnswerIsIgnored()
{
    // Three points in the store against five on the device: the count alone tells later whether
    // the late answer was merged.
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3)}));
    MeridLogic::FishLinkCFG_t device;
    device.balls.push_back(DeviceBall(FishLinkCfgRig::kParkingSerial, 5));
    QVERIFY(m_rig->Site()->SetFishLinkXml(FishLinkCfgRig::kFisheyeSerial, MeridLogic::FishLinkCfgToXml(device)));
    Sim::RequestAnswer late;
    // The delay must be longer than the dialog's own wait for the fisheye, or the answer would
    // arrive in time and be merged. It must also be short enough for the answer to come within the
    // second wait below.
    late.delayMs = 3300;
    QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kFisheyeSerial, "LoadFisheyeLinkConfig", late));

    Open();
    QSignalSpy answers(m_dialog.get(), &QFishLinkCFGDialog::sgnLoadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), 4000);
    // No answer has arrived although the overlay is gone, so the wait ended by time-out.
    QCOMPARE(answers.count(), 0);
    // Waiting until the answer has really come is what gives the checks below their meaning;
    // without it they would pass merely because nothing had happened yet.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 4000);
    QCoreApplication::processEvents();
    QVERIFY(!OnCalibrationPage());
    QVERIFY(!m_dialog->DeviceLoadSucceeded());
    QCOMPARE(m_dialog->CalibrationEntries().at(0).points.size(), 3);
    QCOMPARE(StoredPlan(m_rig->FisheyeChannel()).balls.at(0).points.size(), 3);
}

void TestQFishLinkCFGDialog::planPageRefusesMissingAndDuplicateDomes()
{
    // With nothing stored and no linkage data on the fisheye, the dialog stays on the plan page
    // after loading, with no rows.
    Open();
    QTRY_VERIFY(Loaded());
    QVERIFY(!OnCalibrationPage());
    MessageBoxAnswerer& boxes = m_rig->Boxes();

    // An empty plan is refused with a message box, while the faults of a single row below are
    // reported by a tooltip.
    Press(LXGUI::LXCustomDialog::Other);
    QCOMPARE(boxes.LastText(), QStringLiteral("Please config at least one speed dome."));

    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    QCOMPARE(m_dialog->PlanRowCount(), 2);
    // Only the first of the two rows gets a dome, so the refusal must come from the second, still
    // empty one.
    m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), m_rig->Parking().toUtf8(), QStringLiteral("Parking"));
    Press(LXGUI::LXCustomDialog::Other);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Please select a speed dome."));
    QVERIFY(!OnCalibrationPage());

    m_dialog->PlanPicker(1)->SetCurrentChannel(QIcon(), m_rig->Parking().toUtf8(), QStringLiteral("Parking"));
    Press(LXGUI::LXCustomDialog::Other);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("The speed dome is already in the list."));
    QVERIFY(!OnCalibrationPage());

    // A third row hides the add button; deleting the first moves the others up with its colour.
    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    QVERIFY(m_dialog->AddPlanButton()->isHidden());
    // In the grid, plan row n sits at grid row n + 1, with the coloured widget in column 0, the
    // picker in column 2 and the delete button in column 3. Position (1, 3) is thus the delete
    // button of the first plan row.
    auto* firstDelete = qobject_cast<QWidget*>(m_dialog->Form().gridLayout->itemAtPosition(1, 3)->widget());
    QTest::mouseClick(qobject_cast<QPushButton*>(firstDelete), Qt::LeftButton);
    QCOMPARE(m_dialog->PlanRowCount(), 2);
    QVERIFY(!m_dialog->AddPlanButton()->isHidden());
    // Deleting renumbers the rows: the former second row, which also holds the parking dome, is
    // now picker 0, and the empty third row is picker 1. That is why setting picker 1 to the
    // atrium dome completes the plan, and why the parking dome is the current one afterwards.
    QCOMPARE(m_dialog->Form().gridLayout->itemAtPosition(1, 2)->widget(), m_dialog->PlanPicker(0));
    QVERIFY(m_dialog->Form().gridLayout->itemAtPosition(1, 0)->widget()->styleSheet().contains("#00FF96"));

    m_dialog->PlanPicker(1)->SetCurrentChannel(QIcon(), m_rig->Atrium().toUtf8(), QStringLiteral("Atrium"));
    Press(LXGUI::LXCustomDialog::Other);
    QVERIFY(OnCalibrationPage());
    QCOMPARE(m_dialog->Form().comboBox->count(), 2);
    QCOMPARE(m_dialog->CurrentChannel(), m_rig->Parking());
}

void TestQFishLinkCFGDialog::tooFewPointsAndAFailedQueryRetriedThenGivenUp()
{
    // Two points are one short of the minimum, yet enough for the dialog to go on to the
    // calibration page.
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 2)}));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    QCOMPARE(Rows(), 2);

    Press(LXGUI::LXCustomDialog::Ok);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Calibration points can not be less than three"));
    QVERIFY(m_dialog->isVisible());

    Sim::RequestAnswer failing;
    failing.mode = Sim::RequestAnswer::Fail;
    QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kParkingSerial, "GetLocation", failing));
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 3);
    // A pending point's marker is editable; the markers of committed points are not.
    QVERIFY(m_dialog->MarkerOfRow(2)->IsEditable());
    MessageBoxAnswerer& boxes = m_rig->Boxes();
    boxes.Clear();
    // The answers must be queued before the click, since the boxes are answered while it is being
    // handled. Ok makes the dialog query again, which fails again and raises the second box;
    // Cancel there gives the point up. This is why exactly two boxes are expected.
    boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
    boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
    auto* ok = m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK"));
    QVERIFY(ok != nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(boxes.Shown().size(), 2);
    QVERIFY(boxes.Shown().at(0).text.startsWith(QStringLiteral("Failed to get the coordinates of the speed dome")));
    QCOMPARE(Rows(), 2);
    QVERIFY(m_dialog->Form().pushButton_5->isEnabled());
    // Back at two points the dome has no tick, and the append button is usable again.
    QCOMPARE(m_dialog->Form().comboBox->itemData(0, Qt::UserRole + 1).toBool(), false);
}

void TestQFishLinkCFGDialog::pointOfADeviceGoneMeanwhileIsGivenUp()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3)}));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 4);
    // A QPointer turns null when its object is destroyed, so the check below can tell a deleted
    // marker from a merely hidden one.
    QPointer<QFishCoverWidget> marker = m_dialog->MarkerOfRow(3);
    QVERIFY(!marker.isNull());

    // The device is removed while the point is pending, so the confirm click finds no dome to ask.
    // In contrast to a failed query, no box is shown and no retry is offered.
    QCOMPARE(LivePlayFixture::Devices()->DeleteDevice(m_rig->parking), 0);
    m_rig->Boxes().Clear();
    QTest::mouseClick(m_dialog->Form().tableWidget->findChild<PixmapButtonEx*>(QStringLiteral("linkPointOK")),
                      Qt::LeftButton);
    // No position to ask for: the point goes, row and marker, rather than being kept at 0, 0, 0.
    QCOMPARE(Rows(), 3);
    QVERIFY(marker.isNull());
    QVERIFY(m_rig->Boxes().Shown().isEmpty());
    QVERIFY(m_dialog->Form().pushButton_5->isEnabled());
}

void TestQFishLinkCFGDialog::okWritesStoreAndDevice_data()
{
    // The mode travels as a plain int, which needs no metatype registration, and is cast back to
    // the enum in the test.
    QTest::addColumn<int>("deviceAnswer");
    QTest::newRow("the fisheye keeps the plan") << int(Sim::RequestAnswer::Normal);
    QTest::newRow("the fisheye refuses it") << int(Sim::RequestAnswer::Fail);
    QTest::newRow("the fisheye never answers") << int(Sim::RequestAnswer::Silent);
}

void TestQFishLinkCFGDialog::okWritesStoreAndDevice()
{
    QFETCH(int, deviceAnswer);
    const bool deviceAccepts = deviceAnswer == Sim::RequestAnswer::Normal;
    // Only the saving request is overridden. Loading still gets its normal answer, which is why
    // DeviceLoadSucceeded() holds for all three rows of data.
    if (!deviceAccepts) {
        Sim::RequestAnswer answer;
        answer.mode = Sim::RequestAnswer::Mode(deviceAnswer);
        QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kFisheyeSerial, "SaveFisheyeLinkConfig", answer));
    }
    Open();
    QTRY_VERIFY(Loaded());
    QVERIFY(m_dialog->DeviceLoadSucceeded());
    QTest::mouseClick(m_dialog->AddPlanButton(), Qt::LeftButton);
    m_dialog->PlanPicker(0)->SetCurrentChannel(QIcon(), m_rig->Parking().toUtf8(), QStringLiteral("Parking"));
    Press(LXGUI::LXCustomDialog::Other);
    QVERIFY(OnCalibrationPage());
    // The hint state is 1 while no point has been calibrated and 2 once the dome has its three
    // points.
    QCOMPARE(m_dialog->HintState(), 1);

    CalibratePoint(10.0, 20.0);
    // The dome's answer may come before its request has returned: the wait still ends with it.
    Sim::RequestAnswer early;
    // Set after the first point, so that point 1 is completed by an ordinary answer and points 2
    // and 3 by one delivered inside the request call. A wait that only began listening after the
    // call returned would miss the latter.
    early.beforeReturn = true;
    early.delayMs = 0;
    QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kParkingSerial, "GetLocation", early));
    CalibratePoint(30.0, 25.0);
    CalibratePoint(50.5, 40.0);
    QCOMPARE(Rows(), 3);
    QCOMPARE(m_dialog->HintState(), 2);
    QCOMPARE(m_dialog->Form().tableWidget->item(2, 2)->text(), QStringLiteral("X50.5 Y40.0"));
    QCOMPARE(m_dialog->Form().comboBox->itemData(0, Qt::UserRole + 1).toBool(), true);

    m_rig->Boxes().Clear();
    Press(LXGUI::LXCustomDialog::Ok);
    // A silent fisheye holds the dialog under its busy overlay only for a bounded time.
    QVERIFY(deviceAnswer != Sim::RequestAnswer::Silent || m_dialog->BusyOverlay()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 10000);
    // The dialog is accepted for all three answers: the store keeps the plan even when the fisheye
    // refuses it or stays silent, and the user is only told about it.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));

    const FishLinkInfo_t stored = StoredPlan(m_rig->FisheyeChannel());
    QCOMPARE(stored.balls.size(), 1);
    QCOMPARE(stored.balls.at(0).points.size(), 3);
    QCOMPARE(stored.balls.at(0).points.at(0).bx, 100);
    QCOMPARE(stored.balls.at(0).points.at(0).by, 200);
    QCOMPARE(stored.balls.at(0).points.at(2).bx, 505);
    // No rate was asked for: the point looking most level is the reference.
    QVERIFY(stored.balls.at(0).ptzenable);
    // The three points have tilts 200, 250 and 400, so the first one supplies the reference.
    QCOMPARE(stored.balls.at(0).ptzy, 200);

    std::string xml;
    QVERIFY(m_rig->Site()->FishLinkXml(FishLinkCfgRig::kFisheyeSerial, &xml));
    const MeridLogic::FishLinkCFG_t kept = MeridLogic::FishLinkCfgFromXml(xml);
    if (deviceAccepts) {
        QCOMPARE(kept.key, std::string(FishLinkCfgRig::kFisheyeSerial));
        QCOMPARE(kept.balls.size(), size_t(1));
        QCOMPARE(kept.balls.at(0).key, std::string(FishLinkCfgRig::kParkingSerial));
        QCOMPARE(kept.balls.at(0).points.size(), size_t(3));
        QCOMPARE(kept.balls.at(0).points.at(1).bx, 300);
        QVERIFY(m_rig->Boxes().Shown().isEmpty());
    } else {
        // A refused or unanswered save leaves the simulated fisheye without any dome record, and
        // exactly one message reports it.
        QVERIFY(kept.balls.empty());
        QCOMPARE(m_rig->Boxes().Shown().size(), 1);
        QVERIFY(m_rig->Boxes().LastText().contains(QStringLiteral("fisheye device did not accept")));
    }
}

void TestQFishLinkCFGDialog::expectedRateDerivedFromThePoints()
{
    FishLinkInfo_t plan;
    plan.id = m_rig->FisheyeChannel();
    FishBallInfo_t ball = Ball(m_rig->Parking(), 0);
    // The tilts are 30.0, 5.0 and -2.0 degrees. The point at -2.0 is nearer to zero but is not
    // chosen; the middle one has the lowest tilt that is not negative, so its pan 20 and tilt 50
    // become the rate.
    ball.points << Point(2000, 2000, 10, 300) << Point(3000, 3000, 20, 50) << Point(4000, 4000, 30, -20);
    plan.balls << ball;
    QVERIFY(m_rig->store->SetLinkPlan(plan));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    Press(LXGUI::LXCustomDialog::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 5000);
    const FishBallInfo_t stored = StoredPlan(m_rig->FisheyeChannel()).balls.value(0);
    QVERIFY(stored.ptzenable);
    QCOMPARE(stored.ptzx, 20);
    QCOMPARE(stored.ptzy, 50);
}

void TestQFishLinkCFGDialog::expectedRateAskedOfTheDome()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3)}));
    QStringList notified;
    QFishLinkCFGDialog::Services services = m_rig->Services();
    // The dialog is built here instead of through Open() because one service is replaced, so that
    // the notification texts can be compared.
    services.notify = [&notified](const QString&, const QString& text, int) { notified << text; };
    m_dialog.reset(new QFishLinkCFGDialog(m_rig->FisheyeChannel().toStdString(), services));
    m_dialog->show();
    QTRY_VERIFY(OnCalibrationPage());
    LXGUI::LXPushButton* rate = m_dialog->Form().pushButton;
    QVERIFY(rate->isEnabled());
    QCOMPARE(rate->text(), QStringLiteral("Expected Rate"));
    MessageBoxAnswerer& boxes = m_rig->Boxes();
    boxes.Clear();

    // Asked while the busy overlay covers the dialog: nothing is asked of the dome.
    m_dialog->BusyOverlay()->StartWait();
    QTest::mouseClick(rate, Qt::LeftButton);
    QCOMPARE(boxes.LastText(), QStringLiteral("Failed to get the coordinates of the speed dome."));
    m_dialog->BusyOverlay()->StopWait();

    // Pan and tilt become 900 and 150, while the zoom stays 3. The stored points all have tilt
    // 100, so a stored ptzy of 150 shows that the rate asked of the dome wins over a derived one.
    Sim::PtzDomes::Instance()->TurnTo(FishLinkCfgRig::kParkingSerial, 0, 90.0, 15.0, 3.0);
    QTest::mouseClick(rate, Qt::LeftButton);
    QCOMPARE(rate->text(), QStringLiteral("Reset Rate"));
    QCOMPARE(notified, QStringList({"Expected rate has been saved."}));

    // A failed answer keeps the rate and the caption.
    Sim::RequestAnswer failing;
    failing.mode = Sim::RequestAnswer::Fail;
    QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kParkingSerial, "GetLocation", failing));
    boxes.Clear();
    QTest::mouseClick(rate, Qt::LeftButton);
    QCOMPARE(boxes.Shown().size(), 1);
    QCOMPARE(rate->text(), QStringLiteral("Reset Rate"));

    Press(LXGUI::LXCustomDialog::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 5000);
    const FishBallInfo_t stored = StoredPlan(m_rig->FisheyeChannel()).balls.value(0);
    QVERIFY(stored.ptzenable);
    QCOMPARE(QList<int>({stored.ptzx, stored.ptzy, stored.ptzz}), QList<int>({900, 150, 3}));
}

void TestQFishLinkCFGDialog::markersFollowTheDialogAndTheZoom()
{
    FishLinkInfo_t plan;
    plan.id = m_rig->FisheyeChannel();
    FishBallInfo_t ball = Ball(m_rig->Parking(), 0);
    // Two spots lie in the upper left part and one in the lower right, so that a zoom into the
    // top-left quarter separates them.
    ball.points << Point(1500, 1500, 10, 10) << Point(2500, 2000, 20, 20) << Point(6000, 6000, 30, 30);
    plan.balls << ball;
    QVERIFY(m_rig->store->SetLinkPlan(plan));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    QList<QFishCoverWidget*> markers;
    for (int row = 0; row < 3; ++row) {
        markers << m_dialog->MarkerOfRow(row);
        QVERIFY(markers.last() != nullptr && markers.last()->isVisible() && !markers.last()->IsEditable());
        QCOMPARE(markers.last()->GetColor(), QColor(6, 255, 150));
    }
    // Placed where the spot lies in the square around the lens circle of the fisheye picture, which the pane
    // letterboxes: its play surface.
    QSpViewWidget* fisheye = m_dialog->Form().m_pWidget;
    // The pane hands out its play surface as an integer handle, which here is the address of the
    // widget itself.
    auto* picture = reinterpret_cast<QWidget*>(quintptr(fisheye->GetVideoPlayDlg()->GetWndHandle(0)));
    QVERIFY(picture != nullptr);
    // Waits until the surface is clearly lower than the pane, that is until the letterboxing has
    // taken effect; positions computed earlier would refer to another surface size.
    QTRY_VERIFY(picture->height() < fisheye->height() - 20);
    WndPlayInfo_t fish;
    QVERIFY(fisheye->GetWndPlayInfo(0, &fish) == 0);
    LensCircle lens;
    // The assignment inside the condition is repeated at each poll, because the lens circle is not
    // known from the start. After the macro, lens holds the first known value.
    QTRY_VERIFY((lens = LensCircleOf(m_rig->Services().components.render, fish.nPlayPort)).IsKnown());
    // The lens square on the surface, for the zoom shown (zoom: the part of the picture, 8192 across).
    auto onScreen = [&](const QPoint& spot, const QRect& zoom) {
        const double sx = double(picture->width()) * 8192 / (lens.width * zoom.width());
        const double sy = double(picture->height()) * 8192 / (lens.height * zoom.height());
        const double left = (lens.centreX - lens.radius) * sx - zoom.left() * picture->width() / double(zoom.width());
        const double top = (lens.centreY - lens.radius) * sy - zoom.top() * picture->height() / double(zoom.height());
        return picture->mapToGlobal(QPoint(int(left + spot.x() * 2 * lens.radius * sx / 8192),
                                           int(top + spot.y() * 2 * lens.radius * sy / 8192)));
    };
    // One pixel of tolerance absorbs the truncation to int and the rounding of a rectangle's
    // centre.
    auto near = [](const QPoint& a, const QPoint& b) { return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1; };
    // The markers' geometry is compared with global coordinates, so they are placed on the screen
    // and not inside the dialog. That is why they have to be moved, hidden and closed along with
    // it, as checked below.
    QTRY_VERIFY(near(markers.at(0)->geometry().center(), onScreen(QPoint(1500, 1500), QRect(0, 0, 8192, 8192))));
    // The lens square is narrower than the picture: measured on the whole picture, the marker would be elsewhere.
    QVERIFY(!near(markers.at(0)->geometry().center(),
                  picture->mapToGlobal(QPoint(1500 * picture->width() / 8192, 1500 * picture->height() / 8192))));

    QList<QPoint> before;
    for (QFishCoverWidget* marker : markers)
        before << marker->pos();
    m_dialog->move(m_dialog->pos() + QPoint(30, 20));
    for (int i = 0; i < markers.size(); ++i)
        QTRY_COMPARE(markers.at(i)->pos(), before.at(i) + QPoint(30, 20));

    // Zoomed into the top-left quarter: the marker outside it hides, the others spread out.
    emit fisheye->onZoom(QRect(0, 0, 4096, 4096));
    QVERIFY(markers.at(0)->isVisible() && markers.at(1)->isVisible());
    QVERIFY(!markers.at(2)->isVisible());
    QVERIFY(near(markers.at(0)->geometry().center(), onScreen(QPoint(1500, 1500), QRect(0, 0, 4096, 4096))));

    // The marker pointers are still used after closing, so closing may hide the markers but must
    // not delete them; they have to last until the dialog itself is destroyed.
    m_dialog->close();
    for (QFishCoverWidget* marker : markers)
        QVERIFY(!marker->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
}

void TestQFishLinkCFGDialog::switchingDomeCommitsThePendingPoint()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3), Ball(m_rig->Atrium(), 3)}));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    Sim::PtzDomes::Instance()->TurnTo(FishLinkCfgRig::kParkingSerial, 0, 12.0, 34.0, 1.0);
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 4);

    // The point was never confirmed with its button. Changing the selection queries the parking
    // dome and commits the point to that dome before the atrium dome's points fill the table.
    m_dialog->Form().comboBox->setCurrentIndex(1);
    QCOMPARE(m_dialog->CurrentChannel(), m_rig->Atrium());
    QCOMPARE(Rows(), 3);
    const FishBallInfo_t& parking = m_dialog->CalibrationEntries().at(0);
    QCOMPARE(parking.points.size(), 4);
    // Pan 12.0 and tilt 34.0 in tenths of a degree, so the position came from the dome being left,
    // not from the one being selected.
    QCOMPARE(parking.points.at(3).bx, 120);
    QCOMPARE(parking.points.at(3).by, 340);
    QVERIFY(m_dialog->Form().comboBox->itemData(0, Qt::UserRole + 1).toBool());
}

void TestQFishLinkCFGDialog::pointGivenUpDuringASwitchLeavesTheNextDomesTick()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 2), Ball(m_rig->Atrium(), 3)}));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    QCOMPARE(m_dialog->CurrentChannel(), m_rig->Parking());
    Sim::RequestAnswer failing;
    failing.mode = Sim::RequestAnswer::Fail;
    QVERIFY(m_rig->Site()->SetRequestAnswer(FishLinkCfgRig::kParkingSerial, "GetLocation", failing));
    QTest::mouseClick(m_dialog->Form().pushButton_5, Qt::LeftButton);
    QCOMPARE(Rows(), 3);
    // The pending row counts towards the tick: two stored points and one unconfirmed make three.
    QVERIFY(m_dialog->Form().comboBox->itemData(0, Qt::UserRole + 1).toBool());

    MessageBoxAnswerer& boxes = m_rig->Boxes();
    boxes.Clear();
    // Queued before the switch, because the failed query and its box are handled inside
    // setCurrentIndex().
    boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
    m_dialog->Form().comboBox->setCurrentIndex(1);
    QCOMPARE(boxes.Shown().size(), 1);
    QCOMPARE(m_dialog->CurrentChannel(), m_rig->Atrium());
    // The parking dome with its pending row also had three rows, so the count proves little alone;
    // together with the current channel it shows the atrium dome's own points.
    QCOMPARE(Rows(), 3);
    QCOMPARE(m_dialog->CalibrationEntries().at(0).points.size(), 2);
    // The point is removed while the selection is already changing. The lost tick must belong to
    // the dome being left, at index 0, and the atrium dome at index 1 must keep its own.
    QCOMPARE(m_dialog->Form().comboBox->itemData(0, Qt::UserRole + 1).toBool(), false);
    QCOMPARE(m_dialog->Form().comboBox->itemData(1, Qt::UserRole + 1).toBool(), true);
}

void TestQFishLinkCFGDialog::fullDeviceRecordListIsOverwrittenFromTheStart()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3), Ball(m_rig->Atrium(), 3)}));
    MeridLogic::FishLinkCFG_t device;
    // 256 records fill the fisheye's list, and none of them belongs to a dome of the plan, so
    // saving finds neither a matching record nor a free one.
    for (int i = 0; i < 256; ++i)
        device.balls.push_back(DeviceBall(qPrintable(QStringLiteral("OTHER%1").arg(i)), 0));
    QVERIFY(m_rig->Site()->SetFishLinkXml(FishLinkCfgRig::kFisheyeSerial, MeridLogic::FishLinkCfgToXml(device)));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    Press(LXGUI::LXCustomDialog::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 5000);
    QVERIFY(m_rig->Boxes().Shown().isEmpty());

    std::string xml;
    QVERIFY(m_rig->Site()->FishLinkXml(FishLinkCfgRig::kFisheyeSerial, &xml));
    const MeridLogic::FishLinkCFG_t kept = MeridLogic::FishLinkCfgFromXml(xml);
    // The list does not grow. The plan's two domes take records 0 and 1 in plan order, and OTHER2
    // at its old place shows that the rest is untouched.
    QCOMPARE(kept.balls.size(), size_t(256));
    QCOMPARE(kept.balls.at(0).key, std::string(FishLinkCfgRig::kParkingSerial));
    QCOMPARE(kept.balls.at(1).key, std::string(FishLinkCfgRig::kAtriumSerial));
    QCOMPARE(kept.balls.at(2).key, std::string("OTHER2"));
    QCOMPARE(kept.balls.at(1).points.size(), size_t(3));
}

void TestQFishLinkCFGDialog::videosFollowTheDevicesState()
{
    QVERIFY(StorePlan({Ball(m_rig->Parking(), 3)}));
    Open();
    QTRY_VERIFY(OnCalibrationPage());
    QSpViewWidget* fisheye = m_dialog->Form().m_pWidget;
    QRealPlayCtrl* dome = m_dialog->Form().widget_ptzview;
    // Both videos must be running first; otherwise the offline text could not be told from a video
    // that never started.
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Record(fisheye, 0).nState == 1, 8000);
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Record(dome, 0).nState == 1, 8000);

    QVERIFY(m_rig->Site()->SetOnline(FishLinkCfgRig::kParkingSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Text(dome, 0).endsWith(QStringLiteral("Device offline!")), 8000);
    // Only the dome's device went offline, so the fisheye's video has to keep its state.
    QCOMPARE(LivePlayFixture::Record(fisheye, 0).nState, 1);
    QVERIFY(m_rig->Site()->SetOnline(FishLinkCfgRig::kParkingSerial, true));
    // Nothing is clicked after the device returns: the dome's video has to start again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Record(dome, 0).nState == 1, 10000);
}

void TestQFishLinkCFGDialog::channelWithoutFisheyePictureCloses()
{
    // Open() would use the fisheye channel, so the dialog is built here directly with a speed
    // dome's channel, whose picture shows no fisheye circle.
    m_dialog.reset(new QFishLinkCFGDialog(m_rig->Parking().toStdString(), m_rig->Services()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Checked three seconds after the first frame.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), 10000);
    QCOMPARE(m_rig->Boxes().LastText(), QStringLiteral("Please select a fisheye! "));
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it, or the link would lack its meta-object.
QTEST_MAIN(TestQFishLinkCFGDialog)
#include "tst_qfishlinkcfgdialog.moc"
