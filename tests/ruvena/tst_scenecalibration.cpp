// The calibration tab of the general rules page: areas with three vertical and one horizontal staff, their
// names after deletions, the checks, the areas read from and written to the global record within what it
// holds, and a test staff measured by the site's analyser from the calibration it keeps.
#include <cmath>

#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "Drawing/qshapeline.h"
#include "Vudeve/ivsshapereader.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "support/testdeadline.h"

using namespace normalpage;

namespace {

constexpr int kTolerance = 16;

QStringList TreeTexts(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

QStringList TopTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// An area of the record: a square with three vertical staffs of 2 m, 1000 units high, and one horizontal
// staff of 3 m, 1500 units wide.
IvsCalibrateArea RecordArea(int x, int y)
{
    IvsCalibrateArea area;
    area.nPointCount = 4;
    area.points[0] = {x, y};
    area.points[1] = {x + 3000, y};
    area.points[2] = {x + 3000, y + 3000};
    area.points[3] = {x, y + 3000};
    for (int i = 0; i < 3; ++i)
        area.staffs[i] = {x + 500 + 800 * i, y + 500, x + 500 + 800 * i, y + 1500, 2.0f, 2};
    area.staffs[3] = {x + 500, y + 2500, x + 2000, y + 2500, 3.0f, 1};
    area.nStaffCount = 4;
    area.nSaved = 1;
    return area;
}

// Metres per device unit that the area's staffs of a kind give, as the analyser works it out.
double Scale(const IvsCalibrateArea& area, int kind)
{
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < area.nStaffCount; ++i) {
        const IvsStaff& staff = area.staffs[i];
        if (staff.nKind != kind)
            continue;
        sum += staff.fLength / std::hypot(double(staff.nX2 - staff.nX1), double(staff.nY2 - staff.nY1));
        ++count;
    }
    return count ? sum / count : 0.0;
}

// What the configuration check said about calibration: its warning, or empty when calibration passed (a
// later check of the page may still warn about something else).
QString CalibrationWarning(QNormalConfigWidget& page, MessageCatcher& messages)
{
    messages.Clear();
    page.CheckConfig();
    if (!QTest::qWaitFor([&] { return !messages.Texts().isEmpty(); }, KorvaneTest::WaitMs(2000)))
        return QString();
    const QString text = messages.Texts().value(0);
    return text.contains(QLatin1String("Staff")) || text.contains(QLatin1String("calibration drawing")) ? text
                                                                                                        : QString();
}

} // namespace

class TestSceneCalibration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_configDir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    }

    void staffsOfAnArea()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        channel.scene->nMaxCalibrateAreas = 2;
        channel.global->nCalibrateAreaCount = 0;
        Page page(channel);
        page.Load();
        MessageCatcher messages;
        auto* canvas = page.Child<QWidget>("m_videoWidget_Calib");
        auto* tree = page.Child<QTreeWidget>("m_trCalibDetail");
        auto* vertical = page.Child<QDoubleSpinBox>("m_dspVerRealLength");
        QShapeOperator* op = page.page.GetCalibOperator();
        QCOMPARE(CalibrationWarning(page.page, messages), QString());   // no area: nothing to check

        page.Click("m_btnAddCalib");
        DrawPolygon(canvas, op, Square(QPoint(200, 250), 150));
        QVERIFY(!op->IsDrawing());
        QCOMPARE(TopTexts(tree), QStringList{"Region1"});
        QTreeWidgetItem* area = tree->topLevelItem(0);

        // Three vertical staffs, each with the length the spin box had when it was added; a fourth is not.
        const double lengths[] = {1.5, 2.25, 3.0};
        for (int i = 0; i < 3; ++i) {
            vertical->setValue(lengths[i]);
            page.Click("m_btnAddVerStaff");
            DrawLine(canvas, op, QPoint(100 + 60 * i, 150), QPoint(100 + 60 * i, 300));
            QVERIFY(!op->IsDrawing());
        }
        page.Click("m_btnAddVerStaff");
        QCOMPARE(area->childCount(), 3);
        page.Click("m_btnAddHorStaff");
        DrawLine(canvas, op, QPoint(100, 350), QPoint(300, 350));
        page.Click("m_btnAddHorStaff");
        QCOMPARE(TreeTexts(area),
                 (QStringList{"Vertical Staff1", "Vertical Staff2", "Vertical Staff3", "Horizontal Staff1"}));
        QCOMPARE(CalibrationWarning(page.page, messages), QString());

        // The spin boxes show the area's lengths and take no new value once its staffs are there.
        tree->setCurrentItem(area);
        QCOMPARE(vertical->value(), 3.0);
        QVERIFY(!vertical->isEnabled());

        // A vertical staff drawn with the mouse keeps the x of its first point.
        auto* staff = qobject_cast<QShapeLine*>(op->GetShape(0)->GetChildShapes().at(2));
        QVERIFY(staff);
        IvsPoint points[21];
        int count = 0;
        GetShapePoints(qobject_cast<QDrawWidget*>(canvas), staff, points, &count);
        QCOMPARE(count, 2);
        QCOMPARE(points[0].nX, points[1].nX);

        // Deleting the second vertical staff names the others 1 and 2 again; the area needs three again.
        QIShapeBase* third = op->GetShape(0)->GetChildShapes().at(4);
        tree->setCurrentItem(area->child(1));
        page.Click("m_btnDeleteCalib");
        QCOMPARE(TreeTexts(area), (QStringList{"Vertical Staff1", "Vertical Staff2", "Horizontal Staff1"}));
        QCOMPARE(third->GetName(), QStringLiteral("Vertical Staff2"));
        QCOMPARE(op->GetCurrentShape(), op->GetShape(0));
        QCOMPARE(CalibrationWarning(page.page, messages), QStringLiteral("Please Draw 3 Vertical Staff!"));

        // A second area is the last the scene takes; a new area asks for all its staffs. While it is drawn,
        // a click on another item keeps the area's item current and selected.
        page.Click("m_btnAddCalib");
        PaintFrame(op);
        QVERIFY(op->IsDrawing());
        page.Child<QTabWidget>("m_tabMainWidget")->setCurrentWidget(page.Child<QWidget>("m_wSceneCalib"));
        QTreeWidgetItem* drawn = tree->topLevelItem(1);
        QCOMPARE(tree->currentItem(), drawn);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(area).center());
        QTRY_COMPARE_WITH_TIMEOUT(tree->selectedItems(), QList<QTreeWidgetItem*>{drawn}, 5000);
        QCOMPARE(tree->currentItem(), drawn);
        QVERIFY(op->IsDrawing());
        DrawPolygon(canvas, op, Square(QPoint(550, 250), 100));
        QVERIFY(!op->IsDrawing());
        messages.Clear();
        page.Click("m_btnAddCalib");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Outrun max calib number!"}, 5000);
        tree->setCurrentItem(area);
        page.Click("m_btnAddVerStaff");
        DrawLine(canvas, op, QPoint(250, 150), QPoint(250, 300));
        QCOMPARE(CalibrationWarning(page.page, messages),
                 QStringLiteral("Please Draw 3 Vertical Staff And 1 Horizontal Staff!"));

        // Deleting the first area numbers the rest from 1 and makes it current.
        tree->setCurrentItem(area);
        page.Click("m_btnDeleteCalib");
        QCOMPARE(TopTexts(tree), QStringList{"Region1"});
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(op->GetShapeCount(), 1);
        QCOMPARE(op->GetShape(0)->GetName(), QStringLiteral("Region1"));
    }

    void areasReadAndWrittenWithinTheRecord()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        channel.scene->nMaxCalibrateAreas = 12;
        channel.global->nCalibrateAreaCount = 2;
        channel.global->calibrateAreas[0] = RecordArea(200, 200);
        channel.global->calibrateAreas[1] = RecordArea(4500, 4500);
        channel.global->calibrateAreas[1].nStaffCount = 9000;   // damaged: read no further than the record
        Page page(channel);
        page.Load();
        auto* tree = page.Child<QTreeWidget>("m_trCalibDetail");
        QCOMPARE(TopTexts(tree), (QStringList{"Region1", "Region2"}));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(TreeTexts(tree->topLevelItem(0)),
                 (QStringList{"Vertical Staff1", "Vertical Staff2", "Vertical Staff3", "Horizontal Staff1"}));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 20);

        auto written = std::make_unique<IvsAnalyseGlobal>();
        written->calibrateAreas[5].nPointCount = 7;   // stale: all ten areas are written afresh
        page.page.GetGlobalConfigFromUI(written.get());
        QCOMPARE(written->nCalibrateAreaCount, 2);
        QCOMPARE(written->calibrateAreas[5].nPointCount, 0);
        const IvsCalibrateArea& first = written->calibrateAreas[0];
        const IvsCalibrateArea expected = RecordArea(200, 200);
        QCOMPARE(first.nPointCount, 4);
        QCOMPARE(first.nSaved, 1);
        QCOMPARE(first.nStaffCount, 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(qAbs(first.points[i].nX - expected.points[i].nX) <= kTolerance);
            QVERIFY(qAbs(first.staffs[i].nY2 - expected.staffs[i].nY2) <= kTolerance);
            QCOMPARE(first.staffs[i].nKind, expected.staffs[i].nKind);
            QCOMPARE(first.staffs[i].fLength, expected.staffs[i].fLength);
        }
        QCOMPARE(written->calibrateAreas[1].nStaffCount, 20);

        // Redrawing an area drops its staffs and draws it anew; its test staffs are made again.
        QShapeOperator* areas = page.page.GetCalibOperator();
        QIShapeBase* region = areas->GetShape(0);
        tree->setCurrentItem(tree->topLevelItem(0));
        page.Click("m_btnRedrawCalib");
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
        QCOMPARE(region->GetChildShapes().size(), 2);
        QVERIFY(region->GetPoints().isEmpty());
        QVERIFY(areas->IsDrawing());
        page.page.GetGlobalConfigFromUI(written.get());
        QCOMPARE(written->calibrateAreas[0].nStaffCount, 0);

        // Eleven areas on screen: the record takes the first ten.
        page.page.ClearConfigUI();
        channel.global->nCalibrateAreaCount = 0;
        page.page.UpdateConfigUI();
        auto* canvas = page.Child<QWidget>("m_videoWidget_Calib");
        QShapeOperator* op = page.page.GetCalibOperator();
        for (int i = 0; i < 11; ++i) {
            page.Click("m_btnAddCalib");
            // Staggered, so that no two areas' sides lie on one line.
            DrawPolygon(canvas, op, Square(QPoint(60 + 110 * (i % 6) + 5 * (i / 6), 100 + 250 * (i / 6) + 9 * i), 40));
            QVERIFY2(!op->IsDrawing(), qPrintable(QString::number(i)));
        }
        QCOMPARE(tree->topLevelItemCount(), 11);
        page.page.GetGlobalConfigFromUI(written.get());
        QCOMPARE(written->nCalibrateAreaCount, 10);
        QVERIFY(qAbs(written->calibrateAreas[9].points[0].nX - (60 + 110 * 3 + 5 - 40) * 8192 / kCanvas.width())
                <= kTolerance);
    }

    void testStaffMeasuredByTheSite()
    {
        Channel channel;
        QVERIFY(channel.Ready());
        channel.scene->nMaxCalibrateAreas = 2;
        channel.global->nCalibrateAreaCount = 2;
        channel.global->calibrateAreas[0] = RecordArea(200, 200);
        channel.global->calibrateAreas[1] = RecordArea(4500, 4500);
        Page page(channel);
        page.Load();
        MessageCatcher messages;
        auto* canvas = page.Child<QWidget>("m_videoWidget_Calib");
        auto* tree = page.Child<QTreeWidget>("m_trCalibDetail");
        QShapeOperator* op = page.page.GetCalibOperator();

        // Saved as the editor saves: the global record written, then the flag cleared.
        page.page.GetGlobalConfigFromUI(channel.global.get());
        QVERIFY(channel.WriteGlobal(*channel.global));
        page.page.SetCalibrationChanged(false);

        tree->setCurrentItem(tree->topLevelItem(0));
        page.Click("m_btnTestVerCalib");
        QIShapeBase* firstArea = op->GetShape(0);
        QIShapeBase* otherArea = op->GetShape(1);
        QVERIFY(!otherArea->IsVisible());
        PaintFrame(op);
        QVERIFY(op->IsDrawing());
        LeftClick(canvas, QPoint(60, 40));
        LeftClick(canvas, QPoint(80, 140));
        QIShapeBase* testStaff = op->GetCurrentShape();
        QVERIFY(testStaff && testStaff->GetParentShape() == firstArea);
        IvsPoint points[21];
        int count = 0;
        GetShapePoints(qobject_cast<QDrawWidget*>(canvas), testStaff, points, &count);
        QCOMPARE(count, 2);
        QCOMPARE(points[0].nX, points[1].nX);
        // The site measures with the vertical staffs of the area as saved (about 2 m per 1000 units).
        const double scale = Scale(channel.global->calibrateAreas[0], 2);
        QVERIFY(qAbs(scale - 0.002) < 0.0001);
        const double metres = std::round(std::abs(points[1].nY - points[0].nY) * scale * 1000.0) / 1000.0;
        QTRY_COMPARE_WITH_TIMEOUT(testStaff->GetName(), QString::number(metres), 5000);
        QVERIFY(messages.Texts().isEmpty());

        // Another item ends the test view.
        tree->setCurrentItem(tree->topLevelItem(1));
        QVERIFY(otherArea->IsVisible());
        QVERIFY(!testStaff->IsVisible());
        QVERIFY(!page.page.GetAreaUnderTest());

        // A calibration the device does not keep measures 0.
        channel.global->nCalibrateAreaCount = 0;
        QVERIFY(channel.WriteGlobal(*channel.global));
        tree->setCurrentItem(tree->topLevelItem(0));
        page.Click("m_btnTestHorCalib");
        PaintFrame(op);
        LeftClick(canvas, QPoint(40, 120));
        LeftClick(canvas, QPoint(200, 120));
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Test Calibrate Failed! Please modify staff!"}, 5000);
        QCOMPARE(op->GetCurrentShape()->GetName(), QStringLiteral("0"));

        // Moving an area changes the calibration: a test needs a save first.
        tree->setCurrentItem(tree->topLevelItem(1));
        QVERIFY(!page.page.IsCalibrationChanged());
        const QPoint corner(387, 316);
        Drag(canvas, corner, corner - QPoint(10, 10));
        QVERIFY(page.page.IsCalibrationChanged());
        messages.Clear();
        page.Click("m_btnTestVerCalib");
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{"Please save configuration first!"}, 5000);
        QVERIFY(!page.page.GetAreaUnderTest());
    }

private:
    QTemporaryDir m_configDir;
};

QTEST_MAIN(TestSceneCalibration)
#include "tst_scenecalibration.moc"
