// The object size filter editor: its form, the measure modes a scene offers, the record shown as rectangles
// over the canvas and read back from them (pixel, metric and calibrated pixel), drawing with the mouse, the
// checks and their messages, and leaving a rule's own filter.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshaperatio.h"
#include "Pages/qobjectfilterwidget.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "ruvena/drawrecorder.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/ruvenaforms.h"

namespace {
// One canvas pixel is about 11.6 device units at this size; a value read back through the canvas is within
// two pixels of what was shown.
const QSize kCanvas(704, 576);
// Across, two pixels are 2 * 8191 / 704 = 23.3 device units and pass. Down, a pixel is 8191 / 576
// = 14.2 units, so one pixel of error passes and two (28.4) do not. A smaller kCanvas makes both
// steps larger and would need a larger tolerance.
constexpr float kTolerance = 24.0f;

// Callers pass .get() of the returned temporary, so the record lives until the end of that
// statement: the pointer is good for the SetCapabilities call and not after it. Fields other than
// these three keep the value that make_unique gives a new record.
std::unique_ptr<IvsSceneCaps> SceneCaps(bool pixel, bool metric, bool calibrated)
{
    auto caps = std::make_unique<IvsSceneCaps>();
    caps->bPixelMeasure = pixel;
    caps->bMetricMeasure = metric;
    caps->bCalibratedPixelMeasure = calibrated;
    return caps;
}

// The bound itself counts as near. Integer centres convert to float without loss at these sizes,
// so one helper serves both centres and widths.
bool Near(float a, float b)
{
    return qAbs(a - b) <= kTolerance;
}

// A filter with one size and one area rectangle and a ratio cross, in the given pixel mode.
IvsObjectFilter DrawnFilter(uint8_t mode)
{
    // The sizes set here are those of a rectangle with scale 1.0; a test that adds rectangles
    // gives them a scale against these sizes.
    IvsObjectFilter f;
    f.byMeasureMode = mode;
    f.bySizeEnable = 1;
    // Type 2 is the one the editor shows as m_rdWidthHeight; PixelRectanglesShownAndReadBack
    // checks both the button and the value read back.
    f.bySizeType = 2;
    f.fMaxWidth = 2000.0f;
    f.fMaxHeight = 3000.0f;
    f.fMinWidth = 1000.0f;
    f.fMinHeight = 1500.0f;
    f.nSizeRectCount = 1;
    // Centre x, centre y, scale. The outer rectangle then runs from 2000 to 4000 across and from
    // 2500 to 5500 down, well inside the 0 to 8191 range, so no edge of the canvas disturbs the
    // values read back.
    f.sizeRects[0] = {3000, 4000, 1.0f};
    f.byAreaEnable = 1;
    f.fAreaOuterWidth = 2400.0f;
    f.fAreaOuterHeight = 2400.0f;
    f.fAreaInnerWidth = 1200.0f;
    f.fAreaInnerHeight = 1200.0f;
    f.nAreaRectCount = 1;
    f.areaRects[0] = {4000, 4000, 1.0f};
    f.byRatioEnable = 1;
    // The first bar is tall, 300 / 3000 = 0.1, and the second is wide, 2000 / 400 = 5. The
    // quotient fields are left unset, so what a test reads there was worked out by the editor.
    f.fRatioFirstWidth = 300.0f;
    f.fRatioFirstHeight = 3000.0f;
    f.fRatioSecondWidth = 2000.0f;
    f.fRatioSecondHeight = 400.0f;
    f.nRatioCount = 1;
    f.ratioRects[0] = {4000, 4000, 1.0f};
    return f;
}

// Mind the order: both minimums, both maximums, then the areas, with width before height. The rows
// of ChecksAndTheirMessages list the height first, and its call swaps the two. No rectangle count
// is set, as metric limits are plain numbers.
IvsObjectFilter MetricFilter(double minW, double minH, double maxW, double maxH, double minA, double maxA)
{
    IvsObjectFilter f;
    f.byMeasureMode = 1;
    f.bySizeEnable = 1;
    f.byAreaEnable = 1;
    f.fMinWidth = float(minW);
    f.fMinHeight = float(minH);
    f.fMaxWidth = float(maxW);
    f.fMaxHeight = float(maxH);
    f.fMinArea = float(minA);
    f.fMaxArea = float(maxA);
    return f;
}

void Mouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // sendEvent delivers before it returns, so a test can look at the result on its next line
    // without running the event loop. The position is in the widget's own pixels.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void LeftClick(QWidget* widget, const QPoint& pos)
{
    // The pointer arrives with no button held before it presses, as a real mouse would. On release
    // the button is named as the cause but is no longer among the buttons held.
    Mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Mouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// A rectangle drawn by two clicks on the canvas, as an operator draws one.
void DrawRect(QWidget* canvas, const QPoint& from, const QPoint& to)
{
    // These are two full clicks with the button up in between, not a drag: the first sets one
    // corner, the second the opposite one.
    LeftClick(canvas, from);
    LeftClick(canvas, to);
}

// One video frame painted over: a waiting empty shape asks to be drawn.
void PaintFrame(QShapeOperator* op)
{
    // The device is declared before the painter so that the painter is destroyed first; a QPainter
    // must end before the device it paints on goes away.
    DrawRecorder device;
    QPainter painter(&device);
    op->Paint(&painter);
}

// A visible editor with its form loaded and a catcher for its messages. Each test builds its own,
// so shapes, mode and caught messages do not carry over from one test to the next.
class Editor {
public:
    Editor()
    {
        widget.InitView(RuvenaFormsDir(), QString());
        // The size is fixed before the window is shown, so the layout cannot stretch the canvas
        // and the pixel positions and conversions in the tests hold on any screen.
        widget.GetVideoWidget()->setFixedSize(kCanvas);
        widget.show();
        // On failure the macro records it and returns from this constructor, so the capabilities
        // below are then not set.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // The starting point for the tests: area and ratio filtering supported, and all three
        // measure modes on offer. A test that needs less calls SetCapabilities again.
        widget.SetCapabilities(true, SceneCaps(true, true, true).get());
    }

    template <typename T>
    T* Child(const char* name)
    {
        // findChild gives null unless a descendant has both this name and a type that casts to T,
        // so the names must match the form exactly. Asking for QWidget also finds derived types,
        // which is how the tab pages are reached.
        return widget.findChild<T*>(QLatin1String(name));
    }

    void Show(const IvsObjectFilter& filter)
    {
        // The record has to be stored first, since ShowObjectFilter takes no argument and puts the
        // stored one on the form and the canvas.
        widget.SetObjectFilter(filter);
        widget.ShowObjectFilter();
    }

    // Starts drawing the shape the widget queued and waits until the operator draws it.
    bool WaitForDrawing()
    {
        // A shape waiting to be drawn starts when a frame is painted, so each poll paints one and
        // then looks at the state. qWaitFor handles events between polls, which lets the queued
        // start come through. The result is false if the time runs out.
        QShapeOperator* op = widget.GetShapeOperator();
        return QTest::qWaitFor([op] {
            PaintFrame(op);
            return op->IsDrawing();
        }, KorvaneTest::WaitMs(5000));
    }

    // Both members exist before the constructor body runs, so a message raised while the form
    // loads is caught too. The catcher, declared last, is destroyed first.
    QObjectFilterWidget widget;
    MessageCatcher catcher;
};
} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// test of the same name, which then runs once for each row.
class TestObjectFilter : public QObject
{
    Q_OBJECT

private slots:
    void LoadsItsFormAndSetsItUp()
    {
        Editor e;
        QVERIFY(e.widget.CheckUI());
        QCOMPARE(e.Child<QCheckBox>("m_ckPlayPauseObjFilter")->property("PlayPause").toInt(), 1);
        auto* minHeight = e.Child<QDoubleSpinBox>("m_dspMinHeight");
        QCOMPARE(minHeight->decimals(), 2);
        QCOMPARE(minHeight->minimum(), 0.1);
        QCOMPARE(minHeight->maximum(), 10.0);
        auto* maxArea = e.Child<QDoubleSpinBox>("m_dspMaxArea");
        // A spin box rounds to its decimals and clamps to its range, so the limits checked here
        // decide which values a round trip can keep: the 0.125 in MetricValuesRoundTrip needs the
        // third decimal.
        QCOMPARE(maxArea->decimals(), 3);
        QCOMPARE(maxArea->minimum(), 0.001);
        QCOMPARE(maxArea->maximum(), 100.0);
        QCOMPARE(e.widget.GetVideoWidget()->GetShapeOperator(), e.widget.GetShapeOperator());
        // The operator draws within the canvas as it is laid out.
        QCOMPARE(e.widget.GetShapeOperator()->GetArea(), QRect(QPoint(0, 0), QPoint(kCanvas.width(), kCanvas.height())));

        // A form that lacks a bound child is refused.
        QTemporaryDir dir;
        // The copy keeps the form's file name, since LoadUI is given a directory and not a file.
        QFile in(QDir(RuvenaFormsDir()).filePath(QStringLiteral("QObjectFilterWidget.ui")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        // Without this check a renamed button in the form would make the replacement do nothing,
        // and the copy would load as a complete form.
        QVERIFY(text.contains("name=\"m_btnClearArea\""));
        text.replace("name=\"m_btnClearArea\"", "name=\"m_btnClearAreaGone\"");
        QFile out(dir.filePath(QStringLiteral("QObjectFilterWidget.ui")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing flushes the text to disk; LoadUI opens the file by its path and could otherwise
        // read it short.
        out.close();
        QObjectFilterWidget broken;
        QVERIFY(!broken.LoadUI(dir.path()));
        QVERIFY(!broken.CheckUI());
    }

    void CustomModeShowsTheChoice()
    {
        Editor e;
        auto* title = e.Child<QLabel>("m_labObjTitle");
        auto* strip = e.Child<QWidget>("m_widObjRadioBG");
        auto* global = e.Child<QRadioButton>("m_rdGlobal");
        auto* custom = e.Child<QRadioButton>("m_rdCustom");
        QCOMPARE(title->text(), QStringLiteral("Measure Mode"));
        QVERIFY(!strip->isVisible());
        // In each mode one radio button is marked and the other cannot be checked, so a click on
        // the other still arrives as a click but does not move the mark. LeavingARulesOwnFilter
        // relies on this for "Global".
        QVERIFY(global->isChecked() && !custom->isCheckable());

        e.widget.SetCustomMode(true);
        QCOMPARE(title->text(), QStringLiteral("Rule Detail"));
        QVERIFY(strip->isVisible());
        QVERIFY(custom->isChecked() && !global->isCheckable() && !global->isChecked());

        e.widget.SetCustomMode(false);
        QVERIFY(global->isChecked() && !custom->isCheckable() && !custom->isChecked());
    }

    void OffersWhatTheSceneSupports_data()
    {
        QTest::addColumn<bool>("pixel");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<bool>("areaRatio");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QStringList>("tabs");
        // The lists give the expected entries in their order on the form, so a mode or tab that
        // comes back in the wrong place fails its row as well.
        const QStringList all = {"Pixel", "Metric", "Calibrated Pixel"};
        QTest::newRow("all modes, area and ratio") << true << true << true << true << all
                                                   << QStringList{"Size", "Area", "Ratio"};
        QTest::newRow("pixel and calibrated, size only") << true << false << true << false
                                                         << QStringList{"Pixel", "Calibrated Pixel"}
                                                         << QStringList{"Size"};
        QTest::newRow("metric only") << false << true << false << true << QStringList{"Metric"}
                                     << QStringList{"Size", "Area", "Ratio"};
    }

    void OffersWhatTheSceneSupports()
    {
        QFETCH(bool, pixel);
        QFETCH(bool, metric);
        QFETCH(bool, calibrated);
        QFETCH(bool, areaRatio);
        QFETCH(QStringList, modes);
        QFETCH(QStringList, tabs);
        Editor e;
        // Supported once, then not, then as the row says: the tabs come back at the end each time.
        e.widget.SetCapabilities(false, SceneCaps(true, true, true).get());
        e.widget.SetCapabilities(areaRatio, SceneCaps(pixel, metric, calibrated).get());
        auto* combo = e.Child<QComboBox>("m_cmbMeasureMode");
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, modes);
        // The mode number is kept as item data, because the position changes with what is offered:
        // with pixel and calibrated pixel, the latter is at index 1 but carries 2. The other tests
        // therefore pick a mode with findData.
        QCOMPARE(combo->itemData(combo->findText(modes.last())).toInt(),
                 modes.last() == "Pixel" ? 0 : modes.last() == "Metric" ? 1 : 2);
        auto* tabWidget = e.Child<QTabWidget>("m_tabFilterWidget");
        QStringList titles;
        for (int i = 0; i < tabWidget->count(); ++i)
            titles << tabWidget->tabText(i);
        QCOMPARE(titles, tabs);
        // Without area filtering the size filter offers "by area" itself.
        QCOMPARE(e.Child<QRadioButton>("m_rdArea")->isVisible(), !areaRatio);
    }

    void MetricValuesRoundTrip()
    {
        Editor e;
        // Each value fits the decimals and range of its spin box, so nothing is rounded or clamped
        // on the way in.
        e.Show(MetricFilter(0.5, 1.2, 2.25, 3.5, 0.125, 40.0));
        QVERIFY(e.Child<QWidget>("m_widMetricSize")->isVisible());
        QVERIFY(!e.Child<QPushButton>("m_btnDrawSize")->isVisible());
        // The record holds 1.2 as a float, which is slightly more than 1.2 as a double; the box
        // rounds it to two decimals, and that makes this comparison hold.
        QCOMPARE(e.Child<QDoubleSpinBox>("m_dspMinHeight")->value(), 1.2);
        QCOMPARE(e.Child<QDoubleSpinBox>("m_dspMaxArea")->value(), 40.0);
        QCOMPARE(e.widget.GetShapeOperator()->GetShapeCount(), 0);
        // Metric mode draws nothing.
        e.widget.on_m_btnDrawSize_clicked();
        QCOMPARE(e.widget.GetSizeRects().size(), 0);

        // One value is changed on the form after the record was shown, so the record read back
        // must come from the controls and not from a copy of what was passed in.
        e.Child<QDoubleSpinBox>("m_dspMaxWidth")->setValue(4.75);
        const IvsObjectFilter f = e.widget.GetObjectFilter();
        // The byte fields are cast to int so that a failure prints numbers and not characters.
        QCOMPARE(int(f.byMeasureValid), 1);
        QCOMPARE(int(f.byMeasureMode), 1);
        QCOMPARE(int(f.bySizeValid), 1);
        QCOMPARE(int(f.bySizeTypeValid), 1);
        QCOMPARE(int(f.bySizeFlags[0]) + int(f.bySizeFlags[1]), 2);
        QCOMPARE(int(f.byAreaValid), 1);
        // The valid flag is set although the ratio filter is off and has no cross: it does not
        // depend on the enable flag.
        QCOMPARE(int(f.byRatioValid), 1);
        QCOMPARE(int(f.bySizeEnable), 1);
        QCOMPARE(f.fMinWidth, 0.5f);
        QCOMPARE(f.fMinHeight, 1.2f);
        QCOMPARE(f.fMaxWidth, 4.75f);
        QCOMPARE(f.fMaxHeight, 3.5f);
        QCOMPARE(f.fMinArea, 0.125f);
        QCOMPARE(f.fMaxArea, 40.0f);
        QCOMPARE(f.nSizeRectCount, 0);
        QCOMPARE(f.nAreaRectCount, 0);
        QCOMPARE(f.fAreaOuterWidth, 0.0f);
        QCOMPARE(f.nRatioCount, 0);
    }

    void PixelRectanglesShownAndReadBack()
    {
        Editor e;
        e.Show(DrawnFilter(0));
        auto* tabs = e.Child<QTabWidget>("m_tabFilterWidget");
        QCOMPARE(tabs->currentWidget(), e.Child<QWidget>("m_sizeFilterWidget"));
        QVERIFY(!e.Child<QWidget>("m_widMetricSize")->isVisible());
        QVERIFY(e.Child<QRadioButton>("m_rdWidthHeight")->isChecked());
        QShapeOperator* op = e.widget.GetShapeOperator();
        // The canvas shows the size rectangle, selected; the area rectangle and the cross wait on their tabs.
        QCOMPARE(e.widget.GetSizeRects().size(), 1);
        // The operator holds the shapes of the open tab and no others; changing the tab swaps its
        // list, while the widget keeps all three sets itself.
        QCOMPARE(op->GetShapeList(), (QList<QIShapeBase*>{e.widget.GetSizeRects().first()}));
        QCOMPARE(op->GetCurrentShape(), e.widget.GetSizeRects().first());
        tabs->setCurrentWidget(e.Child<QWidget>("m_areaFilterWidget"));
        QCOMPARE(op->GetShapeList(), (QList<QIShapeBase*>{e.widget.GetAreaRects().first()}));
        tabs->setCurrentWidget(e.Child<QWidget>("m_ratioFilterWidget"));
        QCOMPARE(op->GetShapeList(), (QList<QIShapeBase*>{e.widget.GetRatioShape()}));

        // Read while the ratio tab is open, when the operator holds just the cross. The size and
        // area values below must therefore come from the widget's own lists.
        const IvsObjectFilter f = e.widget.GetObjectFilter();
        QCOMPARE(int(f.byMeasureMode), 0);
        QCOMPARE(int(f.bySizeType), 2);
        QCOMPARE(f.nSizeRectCount, 1);
        QVERIFY(Near(f.sizeRects[0].nCenterX, 3000) && Near(f.sizeRects[0].nCenterY, 4000));
        QCOMPARE(f.sizeRects[0].fRatio, 1.0f);
        // 2000 units are about 171.9 pixels; 172 whole pixels read back as 2001.2 units, which is
        // why the sizes are compared with Near.
        QVERIFY2(Near(f.fMaxWidth, 2000) && Near(f.fMaxHeight, 3000), qPrintable(QString::number(f.fMaxWidth)));
        QVERIFY(Near(f.fMinWidth, 1000) && Near(f.fMinHeight, 1500));
        QCOMPARE(f.nAreaRectCount, 1);
        QVERIFY(Near(f.fAreaOuterWidth, 2400) && Near(f.fAreaInnerHeight, 1200));
        // The areas are compared with the product of the sizes read back and not with 2400 * 2400,
        // because those sizes may already be off by a pixel. The record shown had no areas set.
        QCOMPARE(f.fMaxArea, f.fAreaOuterWidth * f.fAreaOuterHeight);
        QCOMPARE(f.fMinArea, f.fAreaInnerWidth * f.fAreaInnerHeight);
        QCOMPARE(f.nRatioCount, 1);
        QVERIFY(Near(f.ratioRects[0].nCenterX, 4000));
        QCOMPARE(f.ratioRects[0].fRatio, 1.0f);
        QVERIFY(Near(f.fRatioFirstWidth, 300) && Near(f.fRatioFirstHeight, 3000));
        QVERIFY(Near(f.fRatioSecondWidth, 2000) && Near(f.fRatioSecondHeight, 400));
        // Width over height, again taken from the values read back: about 0.1 for the tall bar and
        // 5 for the wide one.
        QCOMPARE(f.fFirstRatio, f.fRatioFirstWidth / f.fRatioFirstHeight);
        QCOMPARE(f.fSecondRatio, f.fRatioSecondWidth / f.fRatioSecondHeight);

        // Another record shown on a scene without area filtering keeps none of these shapes.
        e.widget.SetCapabilities(false, SceneCaps(true, false, false).get());
        e.Show(IvsObjectFilter());
        QCOMPARE(e.widget.GetAreaRects().size(), 0);
        QCOMPARE(e.widget.GetRatioShape(), nullptr);
        QCOMPARE(e.widget.GetObjectFilter().nAreaRectCount, 0);
    }

    void CalibratedRectanglesKeepTheFirstOnesScale()
    {
        Editor e;
        IvsObjectFilter shown = DrawnFilter(2);
        shown.nSizeRectCount = 2;
        // Half the scale of the first rectangle, so about 1000 by 1500 units, or some 86 pixels
        // wide against 172.
        shown.sizeRects[1] = {6000, 5000, 0.5f};
        e.Show(shown);
        const QList<QShapeDRectangular*> rects = e.widget.GetSizeRects();
        QCOMPARE(rects.size(), 2);
        // Both widths are whole pixels, and doubling the smaller one doubles its rounding error,
        // hence the two pixels allowed.
        QVERIFY(qAbs(rects.at(1)->GetWidth() * 2 - rects.at(0)->GetWidth()) <= 2);
        // Further rectangles can only be moved and scaled: the inner one is no shape of its own.
        QVERIFY(!rects.at(1)->GetInnerRect()->IsSelectable());
        QVERIFY(!rects.at(0)->GetInnerRect()->IsSelectable());

        IvsObjectFilter f = e.widget.GetObjectFilter();
        QCOMPARE(f.nSizeRectCount, 2);
        QCOMPARE(f.sizeRects[0].fRatio, 1.0f);
        // The scale is worked out again from whole pixels. One pixel in 172 shifts it by about
        // 0.006, so 0.02 allows for about three.
        QVERIFY(qAbs(f.sizeRects[1].fRatio - 0.5f) < 0.02f);
        QVERIFY(Near(f.sizeRects[1].nCenterX, 6000) && Near(f.sizeRects[1].nCenterY, 5000));
        // The limits are the first rectangle's, whatever the scale of the others.
        QVERIFY(Near(f.fMaxWidth, 2000));

        // With three rectangles the draw button redraws the current one instead of adding a fourth.
        shown.nSizeRectCount = 3;
        // Slot 1 still holds the half-size rectangle from above, so the record now has the scales
        // 1.0, 0.5 and 0.75.
        shown.sizeRects[2] = {1500, 1500, 0.75f};
        e.Show(shown);
        QCOMPARE(e.widget.GetSizeRects().size(), 3);
        e.widget.on_m_btnDrawSize_clicked();
        QCOMPARE(e.widget.GetSizeRects().size(), 3);
        QCOMPARE(e.widget.GetShapeOperator()->GetCurrentShape(), e.widget.GetSizeRects().first());
        // No frame is painted after the click, so the rectangle is still waiting to be drawn
        // again.
        QCOMPARE(e.widget.GetSizeRects().first()->GetDrawState(), DrawStateReady);
    }

    void SwitchingFromMetricToPixelClearsTheFilter()
    {
        Editor e;
        e.Show(MetricFilter(0.5, 0.5, 2.0, 2.0, 0.5, 4.0));
        auto* combo = e.Child<QComboBox>("m_cmbMeasureMode");
        combo->setCurrentIndex(combo->findData(0));
        QVERIFY(!e.Child<QWidget>("m_widMetricSize")->isVisible());
        // isHidden is used because the area tab is not open: isVisible would be false for any
        // child of it, whether or not the button itself was hidden.
        QVERIFY(!e.Child<QPushButton>("m_btnDrawArea")->isHidden());
        QVERIFY(!e.Child<QCheckBox>("m_ckSizeEnable")->isChecked());
        QVERIFY(!e.Child<QCheckBox>("m_ckAreaEnable")->isChecked());
        QCOMPARE(e.widget.GetShapeOperator()->GetShapeCount(), 0);
        const IvsObjectFilter f = e.widget.GetObjectFilter();
        QCOMPARE(int(f.byMeasureMode), 0);
        // The flags are unsigned, so a sum of zero means that each of them is zero.
        QCOMPARE(int(f.bySizeEnable) + int(f.byAreaEnable) + int(f.byRatioEnable), 0);
        // Metres mean nothing as device units, so the limits are dropped by the change of mode and
        // not converted.
        QCOMPARE(f.fMaxWidth, 0.0f);
        QCOMPARE(f.fMaxArea, 0.0f);
        QCOMPARE(f.nSizeRectCount + f.nAreaRectCount + f.nRatioCount, 0);

        // Back in metric mode the record starts empty as well; nothing of the earlier values comes back.
        e.Show(DrawnFilter(0));
        combo->setCurrentIndex(combo->findData(1));
        QCOMPARE(e.widget.GetSizeRects().size(), 0);
        QCOMPARE(e.widget.GetRatioShape(), nullptr);
    }

    void DrawingWithTheMouse()
    {
        Editor e;
        IvsObjectFilter empty;
        e.Show(empty);
        QDrawWidget* canvas = e.widget.GetVideoWidget();
        QShapeOperator* op = e.widget.GetShapeOperator();
        // Enabling the size filter with no rectangle starts drawing one.
        e.Child<QCheckBox>("m_ckSizeEnable")->setChecked(true);
        // The rectangle is listed as soon as the box is checked, before any frame has been painted
        // and before the operator is drawing.
        QCOMPARE(e.widget.GetSizeRects().size(), 1);
        QVERIFY(e.WaitForDrawing());

        // While it is drawn the other tabs stay shut and the check refuses the filter.
        auto* tabs = e.Child<QTabWidget>("m_tabFilterWidget");
        tabs->setCurrentWidget(e.Child<QWidget>("m_ratioFilterWidget"));
        QCOMPARE(tabs->currentWidget(), e.Child<QWidget>("m_sizeFilterWidget"));
        // The refused tab change gives the first message and this check the second; the comparison
        // below expects them in that order.
        QVERIFY(!e.widget.CheckFilterShapes());
        QTRY_COMPARE_WITH_TIMEOUT(e.catcher.Texts(), (QStringList{"Please complete drawing!",
                                                                  "Please complete object filter drawing!"}),
                                  5000);
        // The catcher keeps adding to its list, so it is emptied before the next exact comparison.
        e.catcher.Clear();
        e.widget.SetCustomMode(true);
        QVERIFY(!e.widget.CheckFilterShapes());
        QTRY_COMPARE_WITH_TIMEOUT(e.catcher.Texts(), QStringList{"Please complete custom object filter drawing!"},
                                  5000);
        e.widget.SetCustomMode(false);

        DrawRect(canvas, QPoint(100, 100), QPoint(300, 250));
        QVERIFY(!op->IsDrawing());
        QVERIFY(e.widget.CheckFilterShapes());
        IvsObjectFilter f = e.widget.GetObjectFilter();
        QCOMPARE(f.nSizeRectCount, 1);
        // The clicks are 200 pixels apart across and 150 down: 200 * 8191 / 704 = 2327 units and
        // 150 * 8191 / 576 = 2133 units.
        QVERIFY2(Near(f.fMaxWidth, 200 * 8191.0f / kCanvas.width()), qPrintable(QString::number(f.fMaxWidth)));
        QVERIFY(Near(f.fMaxHeight, 150 * 8191.0f / kCanvas.height()));
        // Two clicks give both limits: the inner rectangle comes with the outer one, smaller than
        // it but not empty.
        QVERIFY(f.fMinWidth > 0 && f.fMinWidth < f.fMaxWidth);

        // Clearing with the filter enabled starts a fresh drawing; unchecking while it waits drops it.
        e.widget.on_m_btnClearSize_clicked();
        // Still one, but a new one: the drawn rectangle is gone and its successor waits for a
        // frame.
        QCOMPARE(e.widget.GetSizeRects().size(), 1);
        QVERIFY(e.WaitForDrawing());
        e.Child<QCheckBox>("m_ckSizeEnable")->setChecked(false);
        QCOMPARE(e.widget.GetSizeRects().size(), 0);
        QCOMPARE(op->GetShapeCount(), 0);
        QCOMPARE(e.widget.GetObjectFilter().nSizeRectCount, 0);

        // The ratio cross is drawn the same way on its tab.
        tabs->setCurrentWidget(e.Child<QWidget>("m_ratioFilterWidget"));
        e.Child<QCheckBox>("m_ckRatioEnable")->setChecked(true);
        QVERIFY(e.widget.GetRatioShape());
        QVERIFY(e.WaitForDrawing());
        DrawRect(canvas, QPoint(200, 150), QPoint(400, 400));
        QCOMPARE(e.widget.GetRatioShape()->GetDrawState(), DrawStateCompleted);
        f = e.widget.GetObjectFilter();
        QCOMPARE(f.nRatioCount, 1);
        QVERIFY(f.fFirstRatio > 0.0f && f.fFirstRatio < 1.0f);  // the tall bar
        QVERIFY(f.fSecondRatio > 1.0f);                         // the wide bar
    }

    void ChecksAndTheirMessages_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sizeRects");
        QTest::addColumn<int>("areaRects");
        // The height comes before the width here, the reverse of MetricFilter's order.
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("maxArea");
        QTest::addColumn<QString>("message");
        // Metric rows: minimum width and height 1.0, minimum area 2.0.
        QTest::newRow("metric, sound") << 1 << 0 << 0 << 2.0 << 2.0 << 3.0 << QString();
        // Equal limits are refused; a maximum must be strictly above its minimum.
        QTest::newRow("metric, equal heights") << 1 << 0 << 0 << 1.0 << 2.0 << 3.0
                                               << "Max height must more than min height!";
        QTest::newRow("metric, smaller max width") << 1 << 0 << 0 << 2.0 << 0.5 << 3.0
                                                   << "Max width must more than min width!";
        QTest::newRow("metric, equal areas") << 1 << 0 << 0 << 2.0 << 2.0 << 2.0
                                             << "Max area must more than min area!";
        // The other tab has a sufficient count, so the message can come from the size rectangles
        // alone. The zeros are not used, as rows outside metric mode take their sizes from
        // DrawnFilter.
        QTest::newRow("calibrated, one size rectangle") << 2 << 1 << 2 << 0.0 << 0.0 << 0.0
                                                        << "Please draw 2~3 filter shape in size!";
        QTest::newRow("calibrated, one area rectangle") << 2 << 2 << 1 << 0.0 << 0.0 << 0.0
                                                        << "Please draw 2~3 filter shape in area!";
        QTest::newRow("calibrated, two and three") << 2 << 2 << 3 << 0.0 << 0.0 << 0.0 << QString();
        QTest::newRow("pixel, one rectangle") << 0 << 1 << 1 << 0.0 << 0.0 << 0.0 << QString();
    }

    void ChecksAndTheirMessages()
    {
        QFETCH(int, mode);
        QFETCH(int, sizeRects);
        QFETCH(int, areaRects);
        QFETCH(double, maxHeight);
        QFETCH(double, maxWidth);
        QFETCH(double, maxArea);
        QFETCH(QString, message);
        Editor e;
        IvsObjectFilter f = mode == 1 ? MetricFilter(1.0, 1.0, maxWidth, maxHeight, 2.0, maxArea) : DrawnFilter(mode);
        // The centres keep even a full-size 2000 by 3000 rectangle inside the range: at y 6000 it
        // ends at 7500, at y 2000 it starts at 500.
        const int centres[3][2] = {{2000, 2000}, {5000, 2000}, {5000, 6000}};
        for (int i = 0; i < 3; ++i) {
            // All three slots are filled for any row; the counts set below decide how many of them
            // are shown. The first has scale 1.0, being the one the others are measured against.
            f.sizeRects[i] = {centres[i][0], centres[i][1], i == 0 ? 1.0f : 0.8f};
            f.areaRects[i] = {centres[i][0], centres[i][1], i == 0 ? 1.0f : 0.8f};
        }
        if (mode != 1) {
            f.nSizeRectCount = sizeRects;
            f.nAreaRectCount = areaRects;
        }
        e.Show(f);
        QCOMPARE(e.widget.CheckFilterShapes(), message.isEmpty());
        // Messages are modal: one shown has been answered when the check returns.
        QCOMPARE(e.catcher.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void LeavingARulesOwnFilter()
    {
        Editor e;
        e.widget.SetCustomMode(true);
        e.Show(MetricFilter(1.0, 1.0, 2.0, 1.0, 1.0, 2.0));  // max height not above min height
        // The spy must exist before the first click, since it records just what is emitted after
        // it was made.
        QSignalSpy back(&e.widget, &QObjectFilterWidget::BackControlClicked);
        auto* title = e.Child<QLabel>("m_labObjTitle");
        auto* tabs = e.Child<QTabWidget>("m_tabFilterWidget");
        // Another tab is opened first, so that the return to the size tab after leaving can be
        // seen.
        tabs->setCurrentWidget(e.Child<QWidget>("m_areaFilterWidget"));

        // The title is the back control, and only for a filter that passes its check.
        QTest::mouseClick(title, Qt::LeftButton);
        QCOMPARE(back.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(e.catcher.Texts(), QStringList{"Max height must more than min height!"}, 5000);
        e.Child<QDoubleSpinBox>("m_dspMaxHeight")->setValue(3.0);
        QTest::mouseClick(title, Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        // The argument tells whether the rule keeps its own filter: true from the title, false
        // from "Global". takeFirst also empties the spy, so the next count starts from zero.
        QCOMPARE(back.takeFirst().at(0).toBool(), true);
        QCOMPARE(tabs->currentWidget(), e.Child<QWidget>("m_sizeFilterWidget"));

        // "Global" leaves without the rule's own filter.
        tabs->setCurrentWidget(e.Child<QWidget>("m_ratioFilterWidget"));
        QTest::mouseClick(e.Child<QRadioButton>("m_rdGlobal"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QCOMPARE(back.takeFirst().at(0).toBool(), false);
        QCOMPARE(tabs->currentWidget(), e.Child<QWidget>("m_sizeFilterWidget"));

        // Outside custom mode the title is only a title.
        e.widget.SetCustomMode(false);
        QTest::mouseClick(title, Qt::LeftButton);
        QCOMPARE(back.count(), 0);
    }

    void AHostFormBuildsTheEditor()
    {
        QTemporaryDir dir;
        // The editor's own form has to lie beside the host form, because the loader is given this
        // one directory for both.
        QVERIFY(QFile::copy(QDir(RuvenaFormsDir()).filePath(QStringLiteral("QObjectFilterWidget.ui")),
                            dir.filePath(QStringLiteral("QObjectFilterWidget.ui"))));
        QFile host(dir.filePath(QStringLiteral("Host.ui")));
        QVERIFY(host.open(QIODevice::WriteOnly));
        // The host names QObjectFilterWidget directly, with no list of custom widgets, so the
        // loader itself must know how to build that class.
        host.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Host</class>\n"
                   " <widget class=\"QWidget\" name=\"m_wHost\">\n  <layout class=\"QVBoxLayout\" name=\"m_v\">\n"
                   "   <item><widget class=\"QObjectFilterWidget\" name=\"m_widObjFilterConfig\"/></item>\n"
                   "  </layout>\n </widget>\n</ui>\n");
        host.close();
        // The parent owns the loaded root and everything in it, and deletes them when the test
        // ends.
        QWidget parent;
        QIvsUiLoader loader;
        loader.SetUiPath(dir.path());
        QWidget* root = loader.LoadUiFile(QStringLiteral("Host.ui"), &parent);
        QVERIFY(root);
        auto* filter = root->findChild<QObjectFilterWidget*>(QStringLiteral("m_widObjFilterConfig"));
        QVERIFY(filter);
        // InitView is not called here: being built by the loader is enough for the editor to have
        // its own form loaded and its operator joined to the canvas.
        QVERIFY(filter->CheckUI());
        QCOMPARE(filter->GetVideoWidget()->GetShapeOperator(), filter->GetShapeOperator());
    }
};

// The macro's main creates the application object that widgets need. The moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp file has its generated code compiled with
// that file.
QTEST_MAIN(TestObjectFilter)
#include "tst_objectfilter.moc"
