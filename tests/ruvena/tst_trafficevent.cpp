/*
 * Works the traffic editor as an operator would, drawing on its canvases and pressing its buttons,
 * then checks the messages, tables and shapes. Every test, and every data row, runs against a
 * fresh SimSiteFixture built by init and dropped by cleanup, after initTestCase has set the
 * configuration folder. A TrafficEditor opens the page on one camera and its watch gathers the
 * messages, which have to be cleared before a step whose exact messages are compared. Where saving
 * matters, DeviceRecords reads the records back from the device instead of trusting the page.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>

#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/qcheckcombobox.h"
#include "Records/ivstrafficrules.h"
#include "netsdk/ivsanalysecaps.h"
#include "ruvena/trafficeditor.h"
#include "support/simsitefixture.h"

using namespace trafficeditor;

namespace {
const char* kFaceAnalyser = "192.168.1.90";  // analyses, but offers no "Traffic" scene

// Reads the first column in row order. Each row must have an item there, since item() gives null
// for an empty cell.
QStringList LaneNames(QTableWidget* table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    return names;
}

// Allows 16 device units on each axis. A pixel is about 12 units, so one pixel of rounding passes
// while two, about 24, do not. With a count of 0 the answer is true.
bool Near(const IvsPoint* a, const IvsPoint* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (qAbs(a[i].nX - b[i].nX) > 16 || qAbs(a[i].nY - b[i].nY) > 16)
            return false;
    return true;
}

} // namespace

class TestTrafficEvent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsTheTrafficScene_data();
    void loadsTheTrafficScene();
    void withoutTrafficSceneTheLoadFails();
    void eightLanesAtMostAndFreedNumbersReused();
    void laneParameterChecks_data();
    void laneParameterChecks();
    void excludeRegionsRenamedAfterADelete();
    void referenceSizesFollowTheFirst();
    void calibrationTestedOnceSaved();
    void aMissingStaffIsOneMetre();
    void dayAndNightPeriods_data();
    void dayAndNightPeriods();
    void laneBoundRuleChecks_data();
    void laneBoundRuleChecks();
    void savedSceneComesBack();
    void incompleteFormIsRefused_data();
    void incompleteFormIsRefused();

private:
    // Lives as long as the test object, so the folder outlasts each site built during the run.
    QTemporaryDir m_configDir;
    // Held by pointer so that the site can be torn down and built anew between tests.
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestTrafficEvent::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    // Runs once, before the first init, so the variable is already set when the first site is
    // built.
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
}

void TestTrafficEvent::init()
{
    m_site = std::make_unique<SimSiteFixture>();
    // If this fails, the test function itself is skipped and only cleanup runs.
    QVERIFY(m_site->Loaded());
}

void TestTrafficEvent::cleanup()
{
    m_site.reset();
}

void TestTrafficEvent::loadsTheTrafficScene_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("subTypeShown");
    QTest::newRow("road camera") << kRoadCamera << true;
    QTest::newRow("junction-only camera") << kJunctionCamera << false;
}

void TestTrafficEvent::loadsTheTrafficScene()
{
    QFETCH(QString, address);
    QFETCH(bool, subTypeShown);
    // Kept in a variable of its own, because constData() points into it while the editor is being
    // built.
    const QByteArray ip = address.toLatin1();
    TrafficEditor traffic(ip.constData());
    QVERIFY(traffic.Open());
    QCOMPARE(traffic.editor->styleSheet(), traffic.Widget()->StyleText(QStringLiteral("IvsTrafficEventConfig")));
    // Two empty texts would also be equal, so the comparison above proves something only together
    // with this check.
    QVERIFY(!traffic.editor->styleSheet().isEmpty());
    QCOMPARE(QByteArray(traffic.editor->SceneCaps()->szSceneType), QByteArray("Traffic"));
    auto* subType = traffic.Child<QComboBox>("m_cmbSubType");
    QVERIFY(subType->count() > 0);
    QCOMPARE(subType->count(), traffic.editor->SceneCaps()->nSubSceneTypeCount);
    // isVisibleTo asks whether the combo would show if the editor did, so the answer does not
    // depend on the window being on screen.
    QCOMPARE(subType->isVisibleTo(traffic.editor), subTypeShown);
    QCOMPARE(traffic.Child<QComboBox>("m_cmbSwitchMode")->isVisibleTo(traffic.editor), subTypeShown);
    // The hidden combo is not empty: it still carries the one scene kind this camera is used with.
    if (!subTypeShown)
        QCOMPARE(subType->itemData(0).toString(), QStringLiteral("Junction"));
    // The staffs' spin boxes show 1.0 where the device keeps no staff.
    QVERIFY(traffic.Child<QDoubleSpinBox>("m_dspVerRealLength")->value() > 0.0);
    // The test staff exists from the load on and stays hidden until a calibration test starts.
    QVERIFY(traffic.editor->TestStaff() != nullptr);
    QVERIFY(!traffic.editor->TestStaff()->IsVisible());
    QVERIFY(traffic.watch.Messages().isEmpty());
}

void TestTrafficEvent::withoutTrafficSceneTheLoadFails()
{
    // This camera answers the login, so the load gets as far as its capabilities and fails there,
    // with a message of its own.
    TrafficEditor traffic(kFaceAnalyser);
    QVERIFY(!traffic.Open());
    QTRY_VERIFY_WITH_TIMEOUT(
        traffic.watch.Messages().contains(QStringLiteral("Load current scene capability set failed!")), 20000);
}

void TestTrafficEvent::eightLanesAtMostAndFreedNumbersReused()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    auto* table = traffic.Child<QTableWidget>("m_tblLaneLineWidget");
    // The device may bring lanes of its own, and they would take numbers and use up part of the
    // limit of eight.
    while (table->rowCount() > 0)
        traffic.Click("m_btnDeleteLaneLine");
    // The lanes lie side by side: the first call passes 0.05 and 0.1, the last 0.82 and 0.87, so
    // all eight fit within the picture's width.
    for (int i = 0; i < 8; ++i)
        QVERIFY(traffic.DrawLane(0.05 + i * 0.11, 0.1 + i * 0.11));
    QCOMPARE(LaneNames(table), QStringList({"Lane1", "Lane2", "Lane3", "Lane4", "Lane5", "Lane6", "Lane7", "Lane8"}));
    traffic.Click("m_btnAddLaneLine");
    // The whole list is compared, so the ninth lane has to be refused with exactly one message.
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Outrun max lane number!"}, 5000);
    QCOMPARE(table->rowCount(), 8);

    // Lane number 3 (shown "Lane4") goes; a new lane takes its number.
    table->setCurrentCell(3, 0);
    traffic.Click("m_btnDeleteLaneLine");
    // The lane's shape has to go with its row, or the canvas would keep a lane the table no longer
    // has.
    QCOMPARE(traffic.editor->LaneOperator()->GetShapeCount(), 7);
    QVERIFY(traffic.DrawLane(0.4, 0.45));
    QCOMPARE(table->rowCount(), 8);
    // The new lane is appended as the last row although it takes the lowest free number, so row
    // and lane number no longer agree from here on.
    QCOMPARE(table->item(7, 0)->text(), QStringLiteral("Lane4"));
    QCOMPARE(traffic.editor->LaneItems().last()->nLaneNo, 3);

    // While a lane is being drawn the selection stays on it.
    table->setCurrentCell(0, 0);
    traffic.Click("m_btnRedrawLaneLine");
    normalpage::PaintFrame(traffic.editor->LaneOperator());
    QVERIFY(traffic.editor->LaneOperator()->IsDrawing());
    // The table is asked for row 2 and has to go back to row 0, the lane being redrawn.
    table->setCurrentCell(2, 0);
    QCOMPARE(table->currentRow(), 0);
}

void TestTrafficEvent::laneParameterChecks_data()
{
    QTest::addColumn<QString>("address");
    // An empty message stands for a change that is accepted.
    QTest::addColumn<QString>("message");
    QTest::newRow("a number another lane has") << kRoadCamera << "Lane number already exists!";
    QTest::newRow("no direction in a junction") << kJunctionCamera << "Lane direction can't be empty!";
    QTest::newRow("a free number") << kRoadCamera << "";
}

void TestTrafficEvent::laneParameterChecks()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    const QByteArray ip = address.toLatin1();
    TrafficEditor traffic(ip.constData());
    QVERIFY(traffic.Open());
    auto* table = traffic.Child<QTableWidget>("m_tblLaneLineWidget");
    while (table->rowCount() > 0)
        traffic.Click("m_btnDeleteLaneLine");
    QVERIFY(traffic.DrawLane(0.2, 0.3));
    QVERIFY(traffic.DrawLane(0.5, 0.6));
    TrafficLaneItem* second = traffic.editor->LaneItems().at(1);
    // A copy, to be compared after the dialog has been refused and cancelled.
    const QStringList directionsBefore = second->directions;

    bool answered = false;
    // The handler has to be in place before the button is pressed: the dialog is answered during
    // that click, and the result is checked right after it.
    traffic.watch.SetHandler([&](QDialog* dialog) {
        auto* number = dialog->findChild<QSpinBox*>(QStringLiteral("m_spLaneNumber"));
        auto* directions = dialog->findChild<QCheckComboBox*>(QStringLiteral("m_cmbDirection"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("m_btnOK"));
        // A failed check in here leaves only the handler. The flag answered then stays false, and
        // the test stops at the check after the click.
        QVERIFY(number && directions && ok);
        // The dialog counts lanes from one: the second lane has nLaneNo 1 and is shown as 2.
        QCOMPARE(number->value(), 2);
        // With two lanes, 5 is free and 1 belongs to the first lane. The remaining case leaves the
        // number alone and unticks the four directions instead.
        if (message.isEmpty() || message == QLatin1String("Lane number already exists!"))
            number->setValue(message.isEmpty() ? 5 : 1);
        else
            for (int i = 0; i < 4; ++i)
                directions->SetItemChecked(i, false);
        ok->click();
        if (message.isEmpty()) {
            answered = !dialog->isVisible();
            return;
        }
        // The message appears while the dialog is still open, so the wait takes place inside the
        // handler.
        answered = QTest::qWaitFor([&] { return traffic.watch.Messages().contains(message); }, KorvaneTest::WaitMs(5000));
        QVERIFY(dialog->isVisible());
        // A refusal leaves the dialog open, so it has to be closed here for the click that opened
        // it to come to an end.
        dialog->reject();
    });
    traffic.ShowTab(0);
    table->setCurrentCell(1, 0);
    traffic.Click("m_btnLaneConfig");
    QVERIFY(answered);
    if (message.isEmpty()) {
        // The lane takes the number, and its row and shape the name.
        QCOMPARE(second->nLaneNo, 4);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Lane5"));
        QCOMPARE(second->pShape->GetName(), QStringLiteral("Lane5"));
        return;
    }
    // After a refusal and a cancel, number, directions and name are all as before, so nothing may
    // be written to the lane before the checks have passed.
    QCOMPARE(second->nLaneNo, 1);
    QCOMPARE(second->directions, directionsBefore);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Lane2"));
}

void TestTrafficEvent::excludeRegionsRenamedAfterADelete()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    auto* tree = traffic.Child<QTreeWidget>("m_trDetectRegion");
    while (tree->topLevelItemCount() > 0) {
        // The delete button works on the current item, so one is selected on each turn; the loop
        // ends when no region is left.
        tree->setCurrentItem(tree->topLevelItem(0));
        traffic.Click("m_btnDeleteDetect");
    }
    QVERIFY(traffic.DrawDetect());
    traffic.Click("m_btnAddDetect");
    // The second region is refused as soon as the button is pressed, before anything is drawn.
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Only one detect region can be drawed!"}, 5000);
    QVERIFY(traffic.DrawExclude(0.2, 0.2));
    QVERIFY(traffic.DrawExclude(0.5, 0.5));
    QVERIFY(traffic.DrawExclude(0.8, 0.8));
    QTreeWidgetItem* detect = tree->topLevelItem(0);
    QCOMPARE(detect->childCount(), 3);
    // The middle one of three is deleted, so that the last one has to move up.
    tree->setCurrentItem(detect->child(1));
    traffic.Click("m_btnDeleteDetect");
    QCOMPARE(detect->childCount(), 2);
    // Exclude regions are named by position: the third becomes "Exclude Region2". Lanes behave
    // differently and keep their numbers when another is deleted.
    QCOMPARE(detect->child(1)->text(0), QStringLiteral("Exclude Region2"));
    // The name is also drawn with the shape, so tree and shape have to be renamed together.
    QCOMPARE(traffic.editor->DetectOperator()->GetShape(0)->GetChildShapes().at(1)->GetName(),
             QStringLiteral("Exclude Region2"));
    QCOMPARE(tree->currentItem(), detect);

    // Redrawing the detect region takes its exclude regions away.
    traffic.Click("m_btnRedrawDetect");
    QCOMPARE(detect->childCount(), 0);
    QVERIFY(traffic.editor->DetectOperator()->GetShape(0)->GetChildShapes().isEmpty());
}

void TestTrafficEvent::referenceSizesFollowTheFirst()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    traffic.ShowTab(3);
    traffic.Click("m_btnClearReferSize");
    QVERIFY(traffic.editor->ReferRects().isEmpty());
    QCOMPARE(traffic.editor->ReferSizeOperator()->GetShapeCount(), 0);
    QVERIFY(traffic.DrawReferSize(0.1, 0.1, 0.2, 0.1));
    // The first rectangle is free in its proportions as long as it is alone, which is mode 0. Mode
    // 1 applies to it too once a second one exists.
    QCOMPARE(traffic.editor->ReferRects().first()->GetDrawMode(), 0);
    // Drawn with other proportions than the first, 0.3 by 0.3 and then 0.1 by 0.3 against 0.2 by
    // 0.1, so they match only if the editor forces them to.
    QVERIFY(traffic.DrawReferSize(0.4, 0.4, 0.3, 0.3));
    QVERIFY(traffic.DrawReferSize(0.6, 0.1, 0.1, 0.3));
    // Once there is a second, every rectangle keeps the first one's proportion.
    const QList<QShapeRectangular*> rects = traffic.editor->ReferRects();
    QCOMPARE(rects.size(), 3);
    const QSize first = rects[0]->GetSize();
    for (QShapeRectangular* rect : rects) {
        QCOMPARE(rect->GetDrawMode(), 1);
        const QSize size = rect->GetSize();
        // Proportions are compared by cross-multiplying, which needs no division. One pixel of
        // rounding in width and height shifts the difference by at most the first one's width plus
        // height. With a first of 100 by 50, a rectangle of 61 by 30 gives 3050 - 3000 = 50,
        // within 150.
        QVERIFY2(qAbs(size.width() * first.height() - size.height() * first.width()) <= first.width() + first.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }
    traffic.watch.ClearMessages();
    // Three is the limit, and a fourth is turned away without a message, unlike the ninth lane.
    traffic.Click("m_btnAddReferSize");
    QCOMPARE(traffic.editor->ReferRects().size(), 3);
    QCOMPARE(traffic.editor->ReferSizeOperator()->GetShapeCount(), 3);
    QVERIFY(traffic.watch.Messages().isEmpty());
    traffic.Click("m_btnClearReferSize");
    QVERIFY(traffic.editor->ReferRects().isEmpty());
    QCOMPARE(traffic.editor->ReferSizeOperator()->GetShapeCount(), 0);

    traffic.ShowTab(1);
    traffic.Click("m_btnRedrawBG");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"ReDraw Background Success!"}, 5000);
}

void TestTrafficEvent::calibrationTestedOnceSaved()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    if (traffic.editor->CalibRegion()) {
        traffic.ShowTab(2);
        // Deleting works on the operator's current shape, so the region is made current first.
        traffic.editor->CalibOperator()->SetCurrentShape(traffic.editor->CalibRegion());
        traffic.Click("m_btnDeleteCalib");
    }
    QVERIFY(!traffic.editor->CalibRegion());
    traffic.Click("m_btnTestCalib");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Please draw calibration region!"}, 5000);
    traffic.watch.ClearMessages();

    // The device may have no lanes, so one is drawn before the calibration is saved.
    if (traffic.editor->LaneItems().isEmpty())
        QVERIFY(traffic.DrawLane(0.3, 0.4));
    QVERIFY(traffic.DrawCalibration());
    QVERIFY(traffic.editor->IsCalibChanged());
    // The device measures with the area it has stored, so a region that was only drawn cannot be
    // tested yet, and the staff stays hidden.
    traffic.Click("m_btnTestCalib");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Please save calibration first!"}, 5000);
    QVERIFY(!traffic.editor->TestStaff()->IsVisible());
    traffic.watch.ClearMessages();

    // Two different lengths, so a swap of the vertical and the horizontal staff would be noticed
    // in the record.
    traffic.Child<QDoubleSpinBox>("m_dspVerRealLength")->setValue(3.5);
    traffic.Child<QDoubleSpinBox>("m_dspHorRealLength")->setValue(7.25);
    traffic.Click("m_btnSaveCalib");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Calibration Success!"}, 10000);
    QVERIFY(!traffic.editor->IsCalibChanged());
    DeviceRecords device;
    QVERIFY(device.Read(traffic.LoginHandle(), 0));
    QCOMPARE(device.global->nCalibrateAreaCount, 1);
    QCOMPARE(device.global->calibrateAreas[0].nPointCount, 4);
    // The vertical staff is written first, as kind 2, and the horizontal one second, as kind 1.
    QCOMPARE(device.global->calibrateAreas[0].staffs[0].nKind, 2);
    QCOMPARE(device.global->calibrateAreas[0].staffs[0].fLength, 3.5f);
    QCOMPARE(device.global->calibrateAreas[0].staffs[1].nKind, 1);
    QCOMPARE(device.global->calibrateAreas[0].staffs[1].fLength, 7.25f);
    traffic.watch.ClearMessages();

    // A staff across the area is measured by the device and named by its length.
    traffic.Click("m_btnTestCalib");
    QShapeLine* staff = traffic.editor->TestStaff();
    QVERIFY(staff->IsVisible());
    QWidget* canvas = traffic.Canvas("m_videoWidget_Calib");
    normalpage::DrawLine(canvas, traffic.editor->CalibOperator(), TrafficEditor::At(canvas, 0.3, 0.5),
                         TrafficEditor::At(canvas, 0.7, 0.5));
    // The name stays empty until the device has answered, so it is what the test waits for.
    QTRY_VERIFY_WITH_TIMEOUT(!staff->GetName().isEmpty(), 5000);
    bool measured = false;
    const double length = staff->GetName().toDouble(&measured);
    QVERIFY2(measured && length > 0.0, qPrintable(staff->GetName()));
    QVERIFY(traffic.watch.Messages().isEmpty());

    // A device that has lost the area cannot measure: it answers 0.
    device.global->nCalibrateAreaCount = 0;
    CIvsDeviceSdk sdk;
    // Written past the editor, which still takes its calibration for saved and therefore lets the
    // next test start.
    QCOMPARE(sdk.SetConfig(traffic.LoginHandle(), "VideoAnalyseGlobal", 0, device.global.get(),
                           int(sizeof(IvsAnalyseGlobal)), nullptr, 7000),
             1);
    traffic.Click("m_btnTestCalib");
    // Pressing the button again clears the old length, so the "0" checked below can only come from
    // the new answer.
    QVERIFY(staff->GetName().isEmpty());
    normalpage::DrawLine(canvas, traffic.editor->CalibOperator(), TrafficEditor::At(canvas, 0.3, 0.6),
                         TrafficEditor::At(canvas, 0.7, 0.6));
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Test Calibrate Failed! Please modify region!"}, 5000);
    QCOMPARE(staff->GetName(), QStringLiteral("0"));
}

void TestTrafficEvent::aMissingStaffIsOneMetre()
{
    // The device keeps an area with a horizontal staff only.
    {
        const long login = Login(kRoadCamera);
        QVERIFY(login > 0);
        DeviceRecords device;
        // The stored record is read first and only its area is replaced, so the rest goes back to
        // the device as it was.
        QVERIFY(device.Read(login, 0));
        IvsCalibrateArea& area = device.global->calibrateAreas[0];
        // Empties the area before it is filled, so no second staff is left over from the device's
        // own record.
        area = IvsCalibrateArea();
        area.nPointCount = 4;
        const IvsPoint corners[4] = {{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}};
        std::copy(corners, corners + 4, area.points);
        area.nStaffCount = 1;
        area.staffs[0].nKind = 1;
        area.staffs[0].fLength = 4.0f;
        device.global->nCalibrateAreaCount = 1;
        CIvsDeviceSdk sdk;
        QCOMPARE(sdk.SetConfig(login, "VideoAnalyseGlobal", 0, device.global.get(), int(sizeof(IvsAnalyseGlobal)),
                               nullptr, 7000),
                 1);
        // The preparing login ends before the editor opens, and the editor then reads the changed
        // record through a login of its own.
        NetSdk_Logout(login);
    }
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    QVERIFY(traffic.editor->CalibRegion());
    // Filling in 1.0 for the missing staff does not count as a change by the operator.
    QVERIFY(!traffic.editor->IsCalibChanged());
    QCOMPARE(traffic.Child<QDoubleSpinBox>("m_dspHorRealLength")->value(), 4.0);
    QCOMPARE(traffic.Child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 1.0);
    if (traffic.editor->LaneItems().isEmpty())
        QVERIFY(traffic.DrawLane(0.3, 0.4));
    // Saved without touching the spin boxes, so the vertical 1.0 in the record is the default the
    // form was showing.
    traffic.Click("m_btnSaveCalib");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Calibration Success!"}, 10000);
    DeviceRecords device;
    QVERIFY(device.Read(traffic.LoginHandle(), 0));
    const IvsCalibrateArea& area = device.global->calibrateAreas[0];
    QCOMPARE(area.nStaffCount, 2);
    QCOMPARE(area.staffs[0].nKind, 2);
    QCOMPARE(area.staffs[0].fLength, 1.0f);
    QCOMPARE(area.staffs[1].nKind, 1);
    QCOMPARE(area.staffs[1].fLength, 4.0f);
    const IvsPoint corners[4] = {{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}};
    // The corners went through canvas pixels and back, so they are compared with a tolerance.
    QVERIFY(Near(area.points, corners, 4));
}

void TestTrafficEvent::dayAndNightPeriods_data()
{
    QTest::addColumn<QList<int>>("times");  // day start, day end, night start, night end: hour and minute
    QTest::addColumn<QString>("message");
    // Periods may touch: the night begins at 18:00, exactly when the day ends. In the next row it
    // begins at 17:00 and shares an hour with the day.
    QTest::newRow("day 06-18, night 18-06") << QList<int>{6, 0, 18, 0, 18, 0, 6, 0} << "Save Success!";
    // The times are on the Lane Line tab; the message says so.
    QTest::newRow("night 17-05 overlaps the day")
        << QList<int>{6, 0, 18, 0, 17, 0, 5, 0} << "Lane Line / Day and Night: Bright and dim time can't intersect!";
    // Both periods run over midnight, and the night from 22:00 to 02:00 lies wholly within the day
    // from 20:00 to 04:00. Comparing start with end as plain numbers would miss that.
    QTest::newRow("both past midnight") << QList<int>{20, 0, 4, 0, 22, 0, 2, 0}
                                        << "Lane Line / Day and Night: Bright and dim time can't intersect!";
    QTest::newRow("a day that ends where it starts")
        << QList<int>{8, 30, 8, 30, 18, 0, 6, 0} << "Lane Line / Day and Night: Start time and end time can't be same!";
}

void TestTrafficEvent::dayAndNightPeriods()
{
    QFETCH(QList<int>, times);
    QFETCH(QString, message);
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    // The scene is complete, so the times are the only thing left that can be refused.
    QVERIFY(traffic.DrawScene());
    traffic.SetDayNight(times);
    // The operator presses Apply while on the Rule tab.
    traffic.ShowTab(4);
    traffic.watch.ClearMessages();
    traffic.Click("m_btnApply");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{message}, 20000);
    // A refusal brings the tab with the times to the front.
    QCOMPARE(traffic.Tabs()->currentIndex(), message == QLatin1String("Save Success!") ? 4 : 0);
}

void TestTrafficEvent::savedSceneComesBack()
{
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    QVERIFY(traffic.DrawScene());
    // The night ends at 05:45, a quarter of an hour before the day begins, so a gap between the
    // periods is accepted. The odd minute is looked for again after the reload.
    traffic.SetDayNight({6, 0, 18, 0, 18, 0, 5, 45});
    // The device's own rules stay; its yellow-line rule needs a yellow line.
    for (TrafficLaneItem* lane : traffic.editor->LaneItems())
        lane->nLeftLineType = 3;
    traffic.editor->LaneItems().first()->strUpGoing = QStringLiteral("北京东路口"); // 15 bytes: kept whole
    traffic.editor->LaneItems().first()->strDownGoing = QStringLiteral("南京西路口站"); // 18 bytes: cut at 15
    traffic.watch.ClearMessages();
    traffic.Click("m_btnSave");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Success!"}, 20000);

    DeviceRecords device;
    QVERIFY(device.Read(traffic.LoginHandle(), 0));
    QCOMPARE(QByteArray(device.global->szSceneType), QByteArray("Traffic"));
    QCOMPARE(device.global->nLaneCount, 2);
    // Built with an explicit length of 16, so the array does not stop at a terminator. The first
    // 15 bytes are five whole characters of three bytes each, and the last byte must be the
    // terminator.
    QCOMPARE(QByteArray(device.global->lanes[0].szDownGoing, 16).left(15), QByteArray("南京西路口"));
    QCOMPARE(device.global->lanes[0].szDownGoing[15], '\0');
    QCOMPARE(device.module->modules[0].nExcludeRegionCount, 1);
    QCOMPARE(device.module->modules[0].nReferSizeCount, 2);
    QCOMPARE(device.module->modules[0].referSizes[0].fRatio, 1.0f);
    QVERIFY(device.module->modules[0].referSizes[1].fRatio > 1.5f);
    // No flow-state rule: the traffic-flow record holds no entry.
    bool flowRule = false;
    // The device's own rules were kept, so one of type 281 may be among them. The empty flow
    // record is expected only when there is none.
    for (const NormalRuleItem* rule : traffic.editor->RuleItems())
        flowRule = flowRule || rule->nRuleType == 281;
    if (!flowRule) {
        QCOMPARE(device.flow->nInlineCount, 0);
        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(device.flow->entries[0].bInUse, uint8_t(0));
    }

    // What the editor wrote comes back into a fresh one.
    const auto written = std::make_unique<IvsAnalyseGlobal>();
    *written = *traffic.editor->GlobalConfig();
    // Full copies of both records, because the editor that owns them goes away with the Close
    // below.
    const auto module = std::make_unique<IvsAnalyseModule>(*traffic.editor->ModuleConfig());
    traffic.Close();
    QVERIFY(traffic.Open());
    // Open builds a new editor, so pointers obtained before the Close must not be used any more.
    QIvsTrafficEventConfigWidget* editor = traffic.editor;
    QCOMPARE(editor->LaneItems().size(), 2);
    QCOMPARE(editor->LaneItems().first()->strUpGoing, QStringLiteral("北京东路口"));
    QCOMPARE(editor->LaneItems().first()->strDownGoing, QStringLiteral("南京西路口"));
    QCOMPARE(traffic.Child<QComboBox>("m_cmbNightEndMinute")->currentData().toInt(), 45);
    QVERIFY(editor->CalibRegion());
    QCOMPARE(editor->DetectOperator()->GetShape(0)->GetChildShapes().size(), 1);
    QCOMPARE(editor->ReferRects().size(), 2);
    traffic.watch.ClearMessages();
    traffic.Click("m_btnSave");
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{"Save Success!"}, 20000);
    // Saved again unchanged, the records are byte for byte what the first save wrote (the lists aside).
    const IvsAnalyseGlobal* again = editor->GlobalConfig();
    QCOMPARE(again->nLaneCount, written->nLaneCount);
    for (int i = 0; i < 2; ++i) {
        const IvsLane& lane = again->lanes[i];
        const IvsLane& before = written->lanes[i];
        QCOMPARE(lane.nLaneNo, before.nLaneNo);
        QVERIFY(Near(lane.leftLine, before.leftLine, 2) && Near(lane.rightLine, before.rightLine, 2));
        // The whole field is compared, so bytes behind the text must be the same as well, not just
        // the text.
        QVERIFY(std::memcmp(lane.szDirections, before.szDirections, sizeof lane.szDirections) == 0);
        QVERIFY(std::memcmp(lane.szUpGoing, before.szUpGoing, 32) == 0);
        QCOMPARE(lane.nLeftLineType, before.nLeftLineType);
        QCOMPARE(lane.nDriveDirection, before.nDriveDirection);
    }
    // Points go through the canvas's pixels and back: a pixel (about 12 device units) of drift is no change.
    const IvsCalibrateArea& area = again->calibrateAreas[0];
    QCOMPARE(area.nPointCount, 4);
    QVERIFY(Near(area.points, written->calibrateAreas[0].points, 4));
    QCOMPARE(area.nStaffCount, 2);
    QVERIFY(std::memcmp(area.staffs, written->calibrateAreas[0].staffs, sizeof area.staffs) == 0);
    // Covers two periods starting at dayPeriod, so it relies on the second one lying right behind
    // it in the struct.
    QVERIFY(std::memcmp(&again->dayPeriod, &written->dayPeriod, 2 * sizeof(IvsTimePeriod)) == 0);
    const IvsAnalyseModuleEntry& m0 = editor->ModuleConfig()->modules[0];
    // The counts are compared first because the next line takes the new count as the number of
    // points to read from both records.
    QCOMPARE(m0.detectRegion.nPointCount, module->modules[0].detectRegion.nPointCount);
    QVERIFY(Near(m0.detectRegion.points, module->modules[0].detectRegion.points, m0.detectRegion.nPointCount));
    QCOMPARE(m0.nExcludeRegionCount, 1);
    QCOMPARE(m0.excludeRegions[0].nPointCount, module->modules[0].excludeRegions[0].nPointCount);
    QVERIFY(Near(m0.excludeRegions[0].points, module->modules[0].excludeRegions[0].points, 4));
    QCOMPARE(m0.nReferSizeCount, 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(qAbs(m0.referSizes[i].nCenterX - module->modules[0].referSizes[i].nCenterX) <= 16);
        // The ratio comes from sizes that also went through pixels, so it may differ slightly.
        QVERIFY(qAbs(m0.referSizes[i].fRatio - module->modules[0].referSizes[i].fRatio) < 0.05f);
    }
}

void TestTrafficEvent::laneBoundRuleChecks_data()
{
    // types and lanes run in parallel: entry i of one belongs to entry i of the other. Lanes count
    // from zero, and the scene has lanes 0 and 1.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("lanes");
    QTest::addColumn<bool>("yellowLine");  // the first lane's left line is yellow
    QTest::addColumn<QString>("message");  // %1: the last rule's name
    QTest::newRow("two speed rules on one lane")
        << QList<int>{262, 262} << QList<int>{0, 0} << false << "TrafficOverSpeed exist the same lane number!";
    // Two rules clash only when both type and lane are the same. Here the types differ, in the row
    // after next the lanes do.
    QTest::newRow("over and under speed share a lane") << QList<int>{262, 263} << QList<int>{0, 0} << false
                                                      << "Save Success!";
    QTest::newRow("speed rules on both lanes") << QList<int>{262, 262} << QList<int>{1, 0} << false << "Save Success!";
    // Both 5 here and 9 in the next row name a lane the scene lacks, and they get the same
    // message. A lane of -1 means none was chosen and is reported differently.
    QTest::newRow("a lane no row has") << QList<int>{27} << QList<int>{5} << false << "%1 lane number is not exist!";
    QTest::newRow("a lane beyond the eighth") << QList<int>{258} << QList<int>{9} << false
                                              << "%1 lane number is not exist!";
    QTest::newRow("no lane") << QList<int>{266} << QList<int>{-1} << false << "TrafficCrossLane need to draw a lane at least!";
    // The same rule on the same lane is refused or saved depending only on the colour of the
    // lane's left line.
    QTest::newRow("yellow line rule on white lines") << QList<int>{267} << QList<int>{0} << false
                                                     << "%1 need a lane which has a yellow line!";
    QTest::newRow("yellow line rule beside a yellow line") << QList<int>{267} << QList<int>{0} << true
                                                           << "Save Success!";
}

void TestTrafficEvent::laneBoundRuleChecks()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, lanes);
    QFETCH(bool, yellowLine);
    QFETCH(QString, message);
    TrafficEditor traffic;
    QVERIFY(traffic.Open());
    QVERIFY(traffic.DrawScene());
    traffic.SetDayNight({6, 0, 18, 0, 18, 0, 6, 0});
    if (yellowLine)
        traffic.editor->LaneItems().first()->nLeftLineType = 3;
    for (int type : types)
        traffic.AddRule(quint64(type));
    // Drops the rules the device brought, so the outcome depends on the added ones alone.
    traffic.KeepLastRules(types.size());
    const QList<NormalRuleItem*> rules = traffic.editor->RuleItems();
    QCOMPARE(rules.size(), types.size());
    for (int i = 0; i < rules.size(); ++i) {
        QCOMPARE(rules[i]->nRuleType, quint64(types[i]));
        // What the rule dialog's lane spin box writes.
        const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(types[i]);
        // A negative offset would mean that this type has no lane field, and the write below would
        // land in front of the record.
        QVERIFY(layout && layout->nLaneOffset >= 0);
        // The lane is copied as exactly four bytes, since the field is reached through a byte
        // offset into the raw record.
        const int32_t lane = lanes[i];
        std::memcpy(rules[i]->record.get() + layout->nLaneOffset, &lane, sizeof lane);
        // Reading it back through the editor's own function shows that test and editor mean the
        // same field.
        QCOMPARE(QIvsTrafficEventConfigWidget::RuleLaneNumber(rules[i]), lanes[i]);
    }
    traffic.watch.ClearMessages();
    traffic.Click("m_btnApply");
    // The rule's name is known only once the rule exists, so it is put in here. Messages without a
    // %1 are left alone, because arg() would warn about a missing placeholder.
    if (message.contains(QLatin1String("%1")))
        message = message.arg(rules.last()->strName);
    QTRY_COMPARE_WITH_TIMEOUT(traffic.watch.Messages(), QStringList{message}, 20000);
}

void TestTrafficEvent::incompleteFormIsRefused_data()
{
    QTest::addColumn<QString>("file");
    // A child counts as missing when its name is not found, so renaming it is enough and the form
    // stays readable.
    QTest::addColumn<QByteArray>("child");  // renamed away; empty: the file is left out
    QTest::newRow("the editor's form without its rule type combo")
        << "QIvsTrafficEventConfigWidget.ui" << QByteArray("m_cmbRuleType");
    QTest::newRow("the editor's form without a time combo")
        << "QIvsTrafficEventConfigWidget.ui" << QByteArray("m_cmbNightEndMinute");
    QTest::newRow("no lane parameter dialog") << "QConfigWidget.ui" << QByteArray();
    QTest::newRow("no rule dialog") << "QRuleConfigWidget.ui" << QByteArray();
}

void TestTrafficEvent::incompleteFormIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, child);
    QTemporaryDir forms;
    QVERIFY(forms.isValid());
    if (child.isEmpty()) {
        const QDir shipped(RuvenaFormsDir());
        // Style sheets are copied along with the forms, so the one file left out is the only
        // difference from the full folder.
        for (const QString& name : shipped.entryList({QStringLiteral("*.ui"), QStringLiteral("*.qss")}, QDir::Files))
            if (name != file)
                QVERIFY(QFile::copy(shipped.filePath(name), forms.filePath(name)));
    } else {
        // The quotes are part of the search text, so only the whole name matches and not a longer
        // one that begins with it.
        QVERIFY(CopyFormsWith(forms, file, "name=\"" + child + "\"", "name=\"" + child + "Gone\""));
    }

    const long login = Login(kRoadCamera);
    QVERIFY(login > 0);
    MessageCatcher messages;
    {
        // Lives in a block of its own, so the widget is gone before the login it uses is closed.
        RuvenaWidget widget;
        widget.SetViewStyle(forms.path(), RuvenaStyleFileName());
        widget.ShowIvsSettingWidget(login, IvsCfgTrafficEvent, 0, nullptr, 0);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Load Ui failed!"}, 10000);
        // A failed load must leave nothing half built: neither a current editor nor one still
        // hanging in the widget tree.
        QVERIFY(widget.CurrentEditor() == nullptr);
        QVERIFY(widget.findChild<QIvsTrafficEventConfigWidget*>() == nullptr);
    }
    NetSdk_Logout(login);
}

QTEST_MAIN(TestTrafficEvent)
#include "tst_trafficevent.moc"
