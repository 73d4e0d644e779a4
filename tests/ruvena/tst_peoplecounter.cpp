// The people-counting editor over the site's people-counting analyser: what it loads and shows, a new
// channel's default rule, drawing the area, the head sizes and the counting rule, the schedule through the
// configuration dialog, Save and reload, and the checks before a write.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Editors/qivspeoplecounterconfigwidget.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/qstylesheetreader.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivspeoplecountfields.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/analysersite.h"
#include "ruvena/canvasstrokes.h"
#include "ruvena/editorpress.h"
#include "ruvena/editorsite.h"
#include "ruvena/freshsite.h"
#include "ruvena/modalwatch.h"
#include "ruvena/ruvenaforms.h"
#include "ruvena/scheduledialog.h"
#include "support/simsitefixture.h"

namespace {

// The people-counting analyser: four analysis channels.
constexpr int kChannels = 4;
// One canvas pixel is about 11.6 device units at this size; a value read back through the canvas is within
// two pixels of what was stored.
const QSize kCanvas(704, 576);
// Across the width two pixels come to 2 * 8191 / 704 = 23.3 units, hence 24. Down the height one
// pixel is already 8191 / 576 = 14.2 units. A different kCanvas needs this value worked out again.
constexpr int kTolerance = 24;

using canvasstrokes::Click;
using canvasstrokes::Mouse;
using canvasstrokes::WaitForDrawing;
using editorsite::ChannelRecords;

long Login()
{
    return editorsite::Login(FileAnalyserAddress());
}

// The bound is inclusive: a difference of exactly 24 still passes. Float sizes are cut to int by
// the callers before they get here.
bool Near(int a, int b)
{
    return qAbs(a - b) <= kTolerance;
}

// The stored counting rule (a copy), or null.
std::unique_ptr<IvsNumberStatRule> CountingRule(const ChannelRecords& records)
{
    // The first entry of the right type and size wins. The size is compared as well as the type
    // because the memcpy below reads a whole IvsNumberStatRule from the entry. The result owns its
    // bytes, so it doesn't depend on the records staying alive.
    for (const NormalRuleEntry& entry : ReadRuleEntries(&records.rules)) {
        if (entry.nRuleType == 16 && entry.nRecordSize == int(sizeof(IvsNumberStatRule))) {
            auto rule = std::make_unique<IvsNumberStatRule>();
            std::memcpy(static_cast<void*>(rule.get()), entry.record, sizeof *rule);
            return rule;
        }
    }
    return nullptr;
}

// A stored counting rule: a square region, a downward direction, an interval and Monday 08:00-12:00.
std::unique_ptr<IvsNumberStatRule> StoredCountingRule(const char* name, int regionKind, int interval)
{
    // The name has to fit szName together with its terminating zero, as strcpy copies without a
    // length.
    auto rule = std::make_unique<IvsNumberStatRule>();
    std::strcpy(rule->base.head.szName, name);
    rule->base.head.bEnable = 1;
    rule->base.shape.nPointCount = 4;
    // Corners run round the square from the low x, low y one, so index 1 is (7000, 1000) and index
    // 2 is (7000, 7000). Later cases check the shown and the saved region by these indices.
    const IvsPoint square[4] = {{1000, 1000}, {7000, 1000}, {7000, 7000}, {1000, 7000}};
    std::copy(std::begin(square), std::end(square), rule->base.shape.points);
    // Both direction points are filled whatever regionKind says. RegionOnlyRuleKeepsItsDirection
    // needs them present in a rule of kind 0, whose direction the editor does not show.
    rule->direction[0] = IvsPoint{4000, 2000};
    rule->direction[1] = IvsPoint{4000, 6000};
    rule->nRegionKind = regionKind;
    rule->nRecordInterval = interval;
    // The whole week is filled first and Monday changed afterwards; the other way round the
    // initialisation would run over the Monday hours. Days count from Sunday = 0, so Monday is row
    // 1. End minute and second are zeroed too, which makes the section end at 12:00:00 and not
    // somewhere within that hour.
    InitTimeSections(&rule->base.timeSections[0][0], kTimeSectionDays, kTimeSectionsPerDay);
    IvsTimeSection& monday = rule->base.timeSections[1][0];
    monday.nStartHour = 8;
    monday.nEndHour = 12;
    monday.nEndMinute = 0;
    monday.nEndSecond = 0;
    return rule;
}

// The tripwire StoreChannel puts before the counting rule.
std::unique_ptr<IvsCrossLineDetectionRule> Tripwire(const char* name)
{
    // Built the same way on each call, so a case can make a second one with the same name and
    // compare it byte for byte with what was read back from the channel.
    auto tripwire = std::make_unique<IvsCrossLineDetectionRule>();
    std::strcpy(tripwire->base.head.szName, name);
    tripwire->base.head.bEnable = 1;
    tripwire->base.shape.nPointCount = 2;
    tripwire->base.shape.points[0] = IvsPoint{500, 4000};
    tripwire->base.shape.points[1] = IvsPoint{7500, 4000};
    return tripwire;
}

QByteArray Bytes(const IvsCrossLineDetectionRule& rule)
{
    // This QByteArray constructor copies the bytes, so the argument may be a temporary such as
    // *Tripwire("Wire").
    return QByteArray(reinterpret_cast<const char*>(&rule), int(sizeof rule));
}

// A channel with camera angle 30, a detection rectangle, a head size filter (unless headFilter is off: a
// filter of another object type only) and, behind a tripwire (named wireName), the counting rule given.
void StoreChannel(long login, int channel, const IvsNumberStatRule* counting, bool headFilter = true,
                  const char* wireName = "Wire")
{
    ChannelRecords records;
    // The form shows 90 minus the stored angle: 30 here appears as 60 in the angle box, and a 0
    // entered there is saved as 90.
    IvsSetCameraAngle(records.global.get(), 30.0);
    std::strcpy(records.global->szSceneType, "Normal");
    records.module->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = records.module->modules[0];
    module.detectRegion.nPointCount = 4;
    const IvsPoint area[4] = {{800, 600}, {7400, 600}, {7400, 7600}, {800, 7600}};
    std::copy(std::begin(area), std::end(area), module.detectRegion.points);
    IvsSizeFilterList filters;
    // The head entry is placed second on purpose of the checks: an editor that took the first
    // filter instead of searching by object type would show the wrong one. With headFilter off,
    // neither entry is a head and the editor must show no size shape.
    filters.nCount = 2;
    std::strcpy(filters.entries[0].szObjectType, "Human");
    std::strcpy(filters.entries[1].szObjectType, headFilter ? "HumanHead" : "Vehicle");
    for (IvsSizeFilter& f : filters.entries) {
        f.center = IvsPoint{4096, 4096};
        // With a scale of 2 the shown sizes are double the stored ones: 1200 x 1000 becomes an
        // outer box of 2400 x 2000, and 300 x 250 an inner box of 600 x 500.
        f.fScale = 2.0f;
        f.fMinWidth = 300.0f;
        f.fMinHeight = 250.0f;
        f.fMaxWidth = 1200.0f;
        f.fMaxHeight = 1000.0f;
    }
    IvsSetSizeFilters(&module, filters);

    auto tripwire = Tripwire(wireName);
    // The list holds bare pointers into the tripwire and the counting rule, so both must stay
    // alive until WriteRuleEntries has run. Type 2 is the tripwire and type 16 the counting rule;
    // a null counting leaves a channel with the tripwire alone.
    QList<NormalRulePacked> rules{{2, reinterpret_cast<const uint8_t*>(tripwire.get()), int(sizeof *tripwire)}};
    if (counting)
        rules.append({16, reinterpret_cast<const uint8_t*>(counting), int(sizeof *counting)});
    // A failing QVERIFY returns from this helper, not from the test case that called it. The case
    // is marked as failed, but its next lines still run.
    QVERIFY(WriteRuleEntries(&records.rules, rules));
    QVERIFY(records.Write(login, channel));
}

// The editor as the entry widget sets it up: the shared configuration dialog, the form with its style
// section, then the device and the channel to load.
class Editor : public editorsite::EditorWindow<QIvsPeopleCounterConfigWidget, QConfigDialog>
{
public:
    Editor(long login, int channel)
        : EditorWindow(login, channel, "Config", "IvsPeopleCounterConfig", kChannels,
                       [](QIvsPeopleCounterConfigWidget& widget) {
                           // The canvases get a fixed size because the cases turn click positions
                           // into device units with 8191 / 704 across and 8191 / 576 down. If a
                           // layout could stretch a canvas, those sums would no longer hold.
                           for (const char* name : {"m_videoWidget_Detect", "m_videoWidget_ObjFilter", "m_videoWidget_Rule"})
                               widget.findChild<QDrawWidget*>(QLatin1String(name))->setFixedSize(kCanvas);
                       })
    {
    }

    // Loads the channel and waits until the rule is shown (the form is usable then).
    bool Load()
    {
        return EditorWindow::Load([this] { return widget.Rule() != nullptr; });
    }

    QList<QDrawWidget*> Canvases()
    {
        // The order follows the tab indices, 0 detection, 1 head size, 2 rule, so one number
        // serves both Canvas() and Tab().
        return {Child<QDrawWidget>("m_videoWidget_Detect"), Child<QDrawWidget>("m_videoWidget_ObjFilter"),
                Child<QDrawWidget>("m_videoWidget_Rule")};
    }
    QDrawWidget* Canvas(int tab) { return Canvases().at(tab); }
    // A click on a form button, on its tab. Messages and dialogs it opens are answered before it returns.
    void Press(const char* name) { editorpress::PressShown(&widget, name); }
    void Tab(int index) { Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(index); }
    // Apply; the messages it brought up.
    QStringList Apply()
    {
        // Old messages are dropped first, so the returned list holds just what this press brought
        // up. It is complete on return because Press comes back after the dialogs have been
        // answered.
        watch.ClearMessages();
        Press("m_btnApply");
        return watch.Messages();
    }
};

// Device points of a shape on a canvas.
QList<IvsPoint> DevicePoints(QDrawWidget* canvas, QIShapeBase* shape, bool polygon)
{
    // One slot more than the shape has points, so data() points at real storage even for a shape
    // without any. The converter reports through n how many points it wrote, and the list is cut
    // to that count: a stored four-corner region comes back as four points.
    QVector<IvsPoint> points(shape->GetPoints().size() + 1);
    int n = 0;
    if (polygon)
        GetPolygonPoints(canvas, shape, points.data(), &n);
    else
        GetShapePoints(canvas, shape, points.data(), &n);
    return QList<IvsPoint>::fromVector(points.mid(0, n));
}

// A rule editor that can be asked for rules the editor itself never creates.
class RuleFactory : public QIvsPeopleCounterConfigWidget
{
public:
    using QIvsPeopleCounterConfigWidget::CreateRule;
};

} // namespace

// Cases do not build on one another: init gives each a fresh site and a new login, and a case that
// needs a configured channel stores it itself. A typical case writes records straight to the
// device, works the editor through clicks and buttons, then reads the records back past the editor
// to see what really got stored.
class TestPeopleCounter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The site keeps what devices were given in the configuration folder: a fresh one per case.
        m_site.Start();
        // A check that fails inside Start() returns from Start() alone, so the failure has to be
        // asked for here; otherwise the login would be tried against a site that did not come up.
        if (QTest::currentTestFailed())
            return;
        m_login = Login();
        QVERIFY(m_login > 0);
    }
    void cleanup()
    {
        // The logout comes before the stop, while the device behind the session is still running.
        NetSdk_Logout(m_login);
        m_site.Stop();
    }

    void FormAndLimits()
    {
        // The channel is not loaded here: limits, window flags and operators belong to the form
        // and exist before any record is read.
        Editor e(m_login, 0);
        QVERIFY(e.widget.CheckUI());
        QVERIFY(e.widget.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(e.Child<QSpinBox>("m_spRecordInterval")->minimum(), 1);
        QCOMPARE(e.Child<QSpinBox>("m_spRecordInterval")->maximum(), 10);
        QCOMPARE(e.Child<QSpinBox>("m_spCameraAngle")->maximum(), 90);
        QCOMPARE(e.Child<QCheckBox>("m_ckPlayPauseObjFilter")->property("PlayPause").toBool(), true);
        auto* name = e.Child<QLineEdit>("m_edtRuleName");
        QCOMPARE(name->maxLength(), 21);
        // Sent as key presses, so the field's input filtering takes part: the space and the hyphen
        // are dropped and "Gate 1-b" ends up as "Gate1b".
        QTest::keyClicks(name, QStringLiteral("Gate 1-b"));
        QCOMPARE(name->text(), QStringLiteral("Gate1b"));
        // Each canvas draws with its own operator over its whole area.
        QCOMPARE(e.Canvas(0)->GetShapeOperator(), e.widget.DetectOperator());
        QCOMPARE(e.Canvas(1)->GetShapeOperator(), e.widget.SizeOperator());
        QCOMPARE(e.Canvas(2)->GetShapeOperator(), e.widget.RuleOperator());
        e.Tab(2);
        // A QRect built from two corner points includes both of them, so the expected area runs
        // from (0, 0) to (704, 576) and counts as 705 x 577 pixels, one more each way than the
        // canvas size.
        QCOMPARE(e.widget.RuleOperator()->GetArea(), QRect(QPoint(0, 0), QPoint(kCanvas.width(), kCanvas.height())));
    }

    void NewChannelGetsTheDefaultRule()
    {
        Editor e(m_login, 2);
        QVERIFY(e.Load());
        NormalRuleItem* rule = e.widget.Rule();
        QCOMPARE(rule->nRuleType, uint64_t(16));
        QCOMPARE(rule->nCapsIndex, -1);
        QCOMPARE(e.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Rule1"));
        QCOMPARE(e.Child<QSpinBox>("m_spRecordInterval")->value(), 5);
        QCOMPARE(e.Child<QSpinBox>("m_spCameraAngle")->value(), 90);
        const auto* record = reinterpret_cast<const IvsNumberStatRule*>(rule->record.get());
        // Kind 1 is the rule with a region and a direction, which is why two shapes are expected
        // below. Kind 0 gives the region alone.
        QCOMPARE(record->nRegionKind, 1);
        // The item's schedule pointer leads into its own record, not to a separate copy, so hours
        // changed through it are in the bytes that make up the rule. The pointer is good only as
        // long as that record is.
        QCOMPARE(rule->pTimeSections, &record->base.timeSections[0][0]);
        // The default schedule has the first section of every day on, ending in hour 23, and the
        // second one off.
        for (int day = 0; day < kTimeSectionDays; ++day) {
            QCOMPARE(record->base.timeSections[day][0].nEnable, 1);
            QCOMPARE(record->base.timeSections[day][1].nEnable, 0);
            QCOMPARE(record->base.timeSections[day][0].nEndHour, 23);
        }
        // The order is fixed: the region at index 0, the direction at index 1. The cases below
        // pick the shapes by these indices.
        QCOMPARE(rule->shapes.size(), 2);
        QCOMPARE(rule->shapes[0]->GetName(), QStringLiteral("Counter Region"));
        QCOMPARE(rule->shapes[1]->GetName(), QStringLiteral("Move Direct"));
        QVERIFY(qobject_cast<QShapeRegion*>(rule->shapes[0]));
        QVERIFY(qobject_cast<QShapeLine*>(rule->shapes[1]));
        QVERIFY(!e.widget.DetectShape());
        QVERIFY(!e.widget.SizeShape());
        // The dialog edits this rule's week, with the analyser's sections per day.
        e.dialog.SetMode(0);
        e.dialog.ShowPage();
        QCOMPARE(e.dialog.findChildren<QTimeSectionWidget*>().size(), 6);

        // The rule tab waits for the counting region, then for the direction.
        e.Tab(2);
        QShapeOperator* op = e.widget.RuleOperator();
        // Clicks count as points only while the operator is drawing, so each drawing step waits
        // for that state first.
        QVERIFY(WaitForDrawing(op));
        QCOMPARE(op->GetCurrentShape(), rule->shapes[0]);
        QDrawWidget* canvas = e.Canvas(2);
        for (const QPoint& p : {QPoint(100, 100), QPoint(500, 100), QPoint(500, 400)})
            Click(canvas, p);
        // The right click closes the region with the three corners already set; its own position
        // does not become a corner. RegionOnlyRuleKeepsItsDirection shows the same with numbers:
        // four left clicks and a right click are stored as four points.
        Mouse(canvas, QEvent::MouseMove, QPoint(120, 420), Qt::NoButton, Qt::NoButton);
        Click(canvas, QPoint(120, 420), Qt::RightButton);
        QCOMPARE(rule->shapes[0]->GetDrawState(), DrawStateCompleted);
        // No button is pressed between the two shapes: once the region is complete, the operator
        // goes on to the direction by itself. The direction needs no right click, as its second
        // point finishes it.
        QVERIFY(WaitForDrawing(op));
        QCOMPARE(op->GetCurrentShape(), rule->shapes[1]);
        Click(canvas, QPoint(300, 150));
        Click(canvas, QPoint(300, 350));
        QCOMPARE(rule->shapes[1]->GetPoints().size(), 2);
        QVERIFY(!op->HasIncompleteShape());

        // Nothing else was drawn: the first check fails and nothing is written.
        QCOMPARE(e.Apply(), QStringList{"Please draw detection region!"});
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 2));
        QVERIFY(!CountingRule(stored));
    }

    void CountingRegionTakesAtMostARecordsPoints()
    {
        // The analyser offers 32 region points; the rule's region field holds 20.
        Editor e(m_login, 2);
        QVERIFY(e.Load());
        NormalRuleItem* rule = e.widget.Rule();
        e.Tab(2);
        QVERIFY(WaitForDrawing(e.widget.RuleOperator()));
        QDrawWidget* canvas = e.Canvas(2);
        // The points lie on an ellipse round the canvas centre (352, 288) with radii 250 and 200.
        // For i = 0 this is (602, 288), the x that the saved first point is compared with further
        // down.
        for (int i = 0; i < 20; ++i) {
            const double a = 2 * M_PI * i / 20;
            Click(canvas, QPoint(352 + int(250 * std::cos(a)), 288 + int(200 * std::sin(a))));
        }
        // No right click was made: the twentieth point fills the record's field and completes the
        // region by itself.
        QCOMPARE(rule->shapes[0]->GetDrawState(), DrawStateCompleted);
        // The completed shape holds one point more than the record, 21 against the 20 found in
        // nPointCount after saving.
        QCOMPARE(rule->shapes[0]->GetPoints().size(), 21);
        QVERIFY(WaitForDrawing(e.widget.RuleOperator()));
        Click(canvas, QPoint(352, 150));
        Click(canvas, QPoint(352, 420));
        e.Tab(0);
        // Saving needs all three drawings, so a detection region and a head size are added before
        // Apply. Press brings up the button's tab, so the size button needs no Tab(1) here.
        e.Press("m_btnAddDetect");
        QVERIFY(WaitForDrawing(e.widget.DetectOperator()));
        Click(e.Canvas(0), QPoint(50, 50));
        Click(e.Canvas(0), QPoint(650, 520));
        e.Press("m_btnAddSize");
        QVERIFY(WaitForDrawing(e.widget.SizeOperator()));
        Click(e.Canvas(1), QPoint(300, 200));
        Click(e.Canvas(1), QPoint(450, 380));
        QCOMPARE(e.Apply(), QStringList{"Save Success!"});

        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 2));
        auto saved = CountingRule(stored);
        QVERIFY(saved);
        QCOMPARE(saved->base.shape.nPointCount, 20);
        // 602 * 8191 / 704 gives 7004 in whole numbers. The direction's second point, at y = 420,
        // is expected near 420 * 8191 / 576 = 5972.
        QVERIFY(Near(saved->base.shape.points[0].nX, 602 * 8191 / kCanvas.width()));
        QVERIFY(Near(saved->direction[1].nY, 420 * 8191 / kCanvas.height()));
        QCOMPARE(stored.module->modules[0].detectRegion.nPointCount, 4);
        // Two clicks on opposite corners are stored as a polygon of four points. Index 2 is the
        // corner opposite the first, here x = 650, or 7562 in device units.
        QVERIFY(Near(stored.module->modules[0].detectRegion.points[2].nX, 650 * 8191 / kCanvas.width()));
        QCOMPARE(IvsSizeFilters(stored.module->modules[0]).nCount, 1);
    }

    void ShowsTheStoredChannel()
    {
        auto counting = StoredCountingRule("Gate", 1, 7);
        StoreChannel(m_login, 1, counting.get());
        Editor e(m_login, 1);
        QVERIFY(e.Load());
        // 90 minus the stored 30.
        QCOMPARE(e.Child<QSpinBox>("m_spCameraAngle")->value(), 60);
        QCOMPARE(e.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Gate"));
        QCOMPARE(e.Child<QSpinBox>("m_spRecordInterval")->value(), 7);

        QVERIFY(e.widget.DetectShape());
        // Loading makes the stored shape the operator's current one; no click is needed to select
        // it.
        QCOMPARE(e.widget.DetectOperator()->GetCurrentShape(), e.widget.DetectShape());
        const QList<IvsPoint> area = DevicePoints(e.Canvas(0), e.widget.DetectShape(), true);
        QCOMPARE(area.size(), 4);
        QVERIFY(Near(area[0].nX, 800) && Near(area[0].nY, 600));
        QVERIFY(Near(area[2].nX, 7400) && Near(area[2].nY, 7600));

        // The head entry, not the first one, with its sizes times the scale.
        QShapeDRectangular* size = e.widget.SizeShape();
        QVERIFY(size);
        int centre[2] = {};
        float outer[2] = {};
        float inner[2] = {};
        GetDRectangularShapeInfo(e.Canvas(1), size, centre, outer, inner);
        QVERIFY(Near(centre[0], 4096) && Near(centre[1], 4096));
        // Outer and inner are width and height: 1200 * 2 = 2400 and 1000 * 2 = 2000 for the
        // maximum, 300 * 2 = 600 and 250 * 2 = 500 for the minimum.
        QVERIFY(Near(int(outer[0]), 2400) && Near(int(outer[1]), 2000));
        QVERIFY(Near(int(inner[0]), 600) && Near(int(inner[1]), 500));

        NormalRuleItem* rule = e.widget.Rule();
        QCOMPARE(rule->shapes.size(), 2);
        QCOMPARE(e.widget.RuleOperator()->GetCurrentShape(), rule->shapes[0]);
        const QList<IvsPoint> region = DevicePoints(e.Canvas(2), rule->shapes[0], true);
        QCOMPARE(region.size(), 4);
        QVERIFY(Near(region[1].nX, 7000) && Near(region[1].nY, 1000));
        // A line is read as plain points, so polygon is false here while both regions pass true.
        const QList<IvsPoint> direction = DevicePoints(e.Canvas(2), rule->shapes[1], false);
        QCOMPARE(direction.size(), 2);
        QVERIFY(Near(direction[0].nY, 2000) && Near(direction[1].nY, 6000));
    }

    void SaveWritesTheEditsAndKeepsTheOtherRules()
    {
        auto counting = StoredCountingRule("Gate", 1, 7);
        StoreChannel(m_login, 1, counting.get());
        {
            // The first editor lives in its own block, so it is gone before the records are read
            // back and before a second editor opens the channel.
            Editor e(m_login, 1);
            QVERIFY(e.Load());
            e.Child<QSpinBox>("m_spCameraAngle")->setValue(0);
            e.Child<QLineEdit>("m_edtRuleName")->setText(QStringLiteral("Door"));
            e.Child<QSpinBox>("m_spRecordInterval")->setValue(3);

            // The schedule through the dialog: Sunday's first section 08:00-18:00.
            e.watch.SetHandler(scheduledialog::FirstSection(QTime(8, 0, 0), QTime(18, 0, 0)));
            // The handler has to be in place before the press: the dialog is filled in and
            // accepted while Press is still running.
            e.Press("m_btnTimeSetting");
            // An empty handler takes the schedule one out again, so it does not get hold of the
            // message box that Save brings up.
            e.watch.SetHandler(ModalWatch::Handler());
            QCOMPARE(e.dialog.result(), int(QDialog::Accepted));

            // The size shape is redrawn larger on its tab.
            e.Tab(1);
            e.Press("m_btnRedrawSize");
            QVERIFY(WaitForDrawing(e.widget.SizeOperator()));
            // The two corners span 300 x 300 pixels round (350, 300). In device units that is 3490
            // wide, 4266 high and centred at x = 4072, the values expected from the saved filter.
            Click(e.Canvas(1), QPoint(200, 150));
            Click(e.Canvas(1), QPoint(500, 450));
            QVERIFY(!e.widget.SizeOperator()->HasIncompleteShape());

            // The spy must exist before the press, since the result is emitted while Press runs.
            QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
            e.watch.ClearMessages();
            e.Press("m_btnSave");
            QCOMPARE(e.watch.Messages(), QStringList{"Save Success!"});
            QCOMPARE(results.count(), 1);
            QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
        }

        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 1));
        // The 0 set in the form, turned round: 90 - 0 = 90.
        QCOMPARE(IvsCameraAngle(*stored.global), 90.0);
        // The form was not used to change the scene type, so finding "Normal" here shows that the
        // save altered the global record that was read and did not start from an empty one.
        QCOMPARE(QString::fromLatin1(stored.global->szSceneType), QStringLiteral("Normal"));
        QCOMPARE(stored.module->nModuleCount, 1);
        QCOMPARE(stored.module->modules[0].detectRegion.nPointCount, 4);
        const IvsSizeFilterList filters = IvsSizeFilters(stored.module->modules[0]);
        // Two filters were stored, "Human" and "HumanHead"; saving leaves a list with the head
        // entry alone.
        QCOMPARE(filters.nCount, 1);
        const IvsSizeFilter& head = filters.entries[0];
        QCOMPARE(QString::fromLatin1(head.szObjectType), QStringLiteral("HumanHead"));
        QCOMPARE(head.bSizeFilter, 1);
        // The size is now written in full with a scale of 1, where the stored entry had half the
        // size and a scale of 2.
        QCOMPARE(head.fScale, 1.0f);
        QVERIFY(Near(int(head.fMaxWidth), 300 * 8191 / kCanvas.width()));
        QVERIFY(Near(int(head.fMaxHeight), 300 * 8191 / kCanvas.height()));
        // Just the outer box was drawn by the two clicks; the inner one comes with it and must be
        // a real box inside the outer.
        QVERIFY(head.fMinWidth > 0.0f && head.fMinWidth < head.fMaxWidth);
        QVERIFY(Near(head.center.nX, 350 * 8191 / kCanvas.width()));
        QCOMPARE(head.wSwitches[0], uint16_t(1));
        QCOMPARE(head.wSwitches[1], uint16_t(1));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(head.bySwitches), 4), QByteArray("\1\1\1\1", 4));

        // The tripwire the editor does not show is still on the channel, as it was stored.
        const QList<NormalRuleEntry> entries = ReadRuleEntries(&stored.rules);
        // Still two entries: the saved counting rule took the place of the stored one and was not
        // added beside it.
        QCOMPARE(entries.size(), 2);
        // Searched by type, so the check does not depend on the order in which the rules were
        // written back.
        const auto tripwire =
            std::find_if(entries.cbegin(), entries.cend(), [](const NormalRuleEntry& e) { return e.nRuleType == 2; });
        QVERIFY(tripwire != entries.cend());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(tripwire->record), tripwire->nRecordSize),
                 Bytes(*Tripwire("Wire")));
        auto rule = CountingRule(stored);
        QVERIFY(rule);
        QCOMPARE(QString::fromLatin1(rule->base.head.szName), QStringLiteral("Door"));
        QCOMPARE(rule->base.head.bEnable, uint8_t(1));
        QCOMPARE(rule->nRecordInterval, 3);
        QCOMPARE(rule->nRegionKind, 1);
        QCOMPARE(rule->base.shape.nPointCount, 4);
        // The region was not touched, yet it is compared with a tolerance, since a shape shown on
        // the canvas may come back a little off.
        QVERIFY(Near(rule->base.shape.points[2].nX, 7000) && Near(rule->base.shape.points[2].nY, 7000));
        QVERIFY(Near(rule->direction[0].nY, 2000) && Near(rule->direction[1].nY, 6000));
        // Sunday has the new 08:00-18:00 and Monday still its stored 08:00-12:00: a change to one
        // day does not spread to another.
        QCOMPARE(rule->base.timeSections[0][0].nStartHour, 8);
        QCOMPARE(rule->base.timeSections[0][0].nEndHour, 18);
        QCOMPARE(rule->base.timeSections[1][0].nStartHour, 8);
        QCOMPARE(rule->base.timeSections[1][0].nEndHour, 12);

        // Reopened, the editor shows what was saved.
        Editor again(m_login, 1);
        QVERIFY(again.Load());
        QCOMPARE(again.Child<QSpinBox>("m_spCameraAngle")->value(), 0);
        QCOMPARE(again.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Door"));
        QCOMPARE(again.Child<QSpinBox>("m_spRecordInterval")->value(), 3);
        QVERIFY(again.widget.SizeShape());
        QVERIFY(again.widget.DetectShape());
    }

    // The kept rules' names stay theirs: a new counting rule is named past them, and a name one of them
    // bears is refused before anything is written.
    void KeptRulesKeepTheirNames()
    {
        // A null counting rule leaves a tripwire called "Rule1" as the channel's one rule. The
        // editor makes a new counting rule for it and has to step past the taken name to "Rule2".
        StoreChannel(m_login, 2, nullptr, true, "Rule1");
        {
            Editor fresh(m_login, 2);
            QVERIFY(fresh.Load());
            QCOMPARE(fresh.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Rule2"));
        }

        auto counting = StoredCountingRule("Gate", 1, 7);
        StoreChannel(m_login, 1, counting.get(), true, "Rule1");
        Editor e(m_login, 1);
        QVERIFY(e.Load());
        // The clash is with the tripwire, a rule that the editor keeps but does not show.
        e.Child<QLineEdit>("m_edtRuleName")->setText(QStringLiteral("Rule1"));
        QCOMPARE(e.Apply(), QStringList{"Rule name can't repeat!"});
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 1));
        // The stored name is still "Gate", so the refusal came ahead of the rule being written.
        QCOMPARE(QString::fromLatin1(CountingRule(stored)->base.head.szName), QStringLiteral("Gate"));
    }

    void RegionOnlyRuleKeepsItsDirection()
    {
        auto counting = StoredCountingRule("Hall", 0, 2);
        StoreChannel(m_login, 3, counting.get());
        {
            Editor e(m_login, 3);
            QVERIFY(e.Load());
            // Kind 0 gives a single shape, although the record behind it carries two direction
            // points.
            QCOMPARE(e.widget.Rule()->shapes.size(), 1);
            QCOMPARE(e.widget.Rule()->shapes[0]->GetName(), QStringLiteral("Counter Region"));
            // The region drawn anew, smaller.
            e.Tab(2);
            // Clearing takes the drawn points away but keeps the rule; the operator then waits for
            // the region again.
            e.Press("m_btnClearRule");
            QVERIFY(WaitForDrawing(e.widget.RuleOperator()));
            QDrawWidget* canvas = e.Canvas(2);
            // Four corners; the right click closes the region in place of a fifth.
            for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 300), QPoint(100, 300)})
                Click(canvas, p);
            Mouse(canvas, QEvent::MouseMove, QPoint(90, 200), Qt::NoButton, Qt::NoButton);
            Click(canvas, QPoint(90, 200), Qt::RightButton);
            QCOMPARE(e.Apply(), QStringList{"Save Success!"});
        }
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 3));
        auto rule = CountingRule(stored);
        QVERIFY(rule);
        QCOMPARE(rule->nRegionKind, 0);
        QCOMPARE(rule->base.shape.nPointCount, 4);
        QVERIFY(Near(rule->base.shape.points[1].nX, 300 * 8191 / kCanvas.width()));
        // Compared exactly, without Near: the direction had no shape, so its points never went
        // through the canvas and must come back unchanged.
        QCOMPARE(rule->direction[0].nY, 2000);
        QCOMPARE(rule->direction[1].nY, 6000);
    }

    void ChecksBeforeWriting()
    {
        auto counting = StoredCountingRule("Gate", 1, 7);
        StoreChannel(m_login, 1, counting.get());
        Editor e(m_login, 1);
        QVERIFY(e.Load());
        auto* name = e.Child<QLineEdit>("m_edtRuleName");

        // Last check first, each undone before the next.
        name->clear();
        // Detection, head size and rule drawing are complete as stored, so the save gets as far as
        // the name.
        QCOMPARE(e.Apply(), QStringList{"Rule name can't be empty!"});
        name->setText(QStringLiteral("Gate"));
        e.Press("m_btnClearRule");
        QCOMPARE(e.Apply(), QStringList{"Please complete rule drawing!"});

        // The rule stays cleared from here on. That the message now speaks of the size shows that
        // the head size is checked before the rule drawing.
        e.Press("m_btnDeleteSize");
        QVERIFY(!e.widget.SizeShape());
        QCOMPARE(e.Apply(), QStringList{"Please draw size filter shape!"});
        e.Tab(1);
        e.Press("m_btnAddSize");
        QVERIFY(WaitForDrawing(e.widget.SizeOperator()));
        // The shape exists but has no points yet, which gives a different message from a shape
        // that is missing.
        QCOMPARE(e.Apply(), QStringList{"Please complete size filter drawing!"});

        // The size drawing is left unfinished, so the detection message below also proves that the
        // detection region is checked ahead of the head size.
        e.Press("m_btnDeleteDetect");
        QVERIFY(!e.widget.DetectShape());
        QCOMPARE(e.Apply(), QStringList{"Please draw detection region!"});
        e.Tab(0);
        e.Press("m_btnAddDetect");
        QVERIFY(WaitForDrawing(e.widget.DetectOperator()));
        QCOMPARE(e.Apply(), QStringList{"Please complete detection drawing!"});

        // None of it was written.
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 1));
        QCOMPARE(ReadRuleEntries(&stored.rules).size(), 2);
    }

    void NoHeadFilterShowsNoSizeShape()
    {
        auto counting = StoredCountingRule("Gate", 1, 7);
        // The filters on this channel are for "Human" and "Vehicle". Neither may stand in for the
        // head size, so the shape is missing and Apply asks for it.
        StoreChannel(m_login, 0, counting.get(), false);
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        QVERIFY(e.widget.DetectShape());
        QVERIFY(!e.widget.SizeShape());
        QCOMPARE(e.widget.SizeOperator()->GetShapeCount(), 0);
        QCOMPARE(e.Apply(), QStringList{"Please draw size filter shape!"});
    }

    void FailedReadsAndWritesNameTheirItem()
    {
        const std::string serial = "KVIV0052";
        auto counting = StoredCountingRule("Gate", 1, 7);
        StoreChannel(m_login, 1, counting.get());
        {
            Editor e(m_login, 1);
            QVERIFY(e.Load());
            // The device goes offline after the load, so the editor holds complete, valid data and
            // the save passes its own checks; what fails is the write.
            QVERIFY(m_site.Fixture().Site()->SetOnline(serial, false));
            QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
            // One message and one result: the save stops at the global record and does not go on
            // to complain about the module and the rules.
            QCOMPARE(e.Apply(), QStringList{"Save global configuration information failed!"});
            QCOMPARE(results.count(), 1);
            QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultApplyFailed);

            e.watch.ClearMessages();
            // The reload reports its failure later, through the event loop, so the message is
            // waited for and not compared at once.
            e.widget.ReloadChannel();
            QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(), QStringList{"Load video analyse capability set failed!"},
                                      10000);
            // A failed reload leaves the editor without a rule; the one shown before must not
            // linger as if it were still the channel's.
            QVERIFY(!e.widget.Rule());
        }
        // The device has to be back online before its records can be read. Both rules stored at
        // the start are still there.
        QVERIFY(m_site.Fixture().Site()->SetOnline(serial, true));
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 1));
        QCOMPARE(ReadRuleEntries(&stored.rules).size(), 2);
    }

    void OnlyCountingRulesAreCreated()
    {
        MessageCatcher messages;
        RuleFactory factory;
        QSignalSpy results(&factory, &QIIvsBaseConfigWidget::IvsConfigResult);
        // Type 2 is a valid rule on the device, as the tripwire shows, but this editor does not
        // create it.
        QCOMPARE(factory.CreateRule(2, nullptr, nullptr, 0), nullptr);
        QShapeRegion shape;
        // The type is right this time, but a ready-made shape is handed in, and that is refused as
        // well. The shape is on the stack here, so an item that took it over would be holding an
        // object it must not delete.
        QCOMPARE(factory.CreateRule(16, &shape, nullptr, 0), nullptr);
        // The message boxes come up through the event loop, so both are waited for; the two
        // results can be compared directly after that.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts().size(), 2, 5000);
        QCOMPARE(messages.Texts().first(), QStringLiteral("Can't create rule!"));
        QCOMPARE(results.count(), 2);
        QCOMPARE(results[1][0].value<IvsSettingResult>(), IvsResultRuleFailed);
        // A stored region kind without shapes.
        auto stored = StoredCountingRule("Odd", 7, 1);
        // Kind 7 is neither 0 nor 1, so no shape is made, but the rule itself is created and takes
        // its name from the record. The caller owns the returned item, hence the unique_ptr.
        std::unique_ptr<NormalRuleItem> rule(
            factory.CreateRule(16, nullptr, reinterpret_cast<const uint8_t*>(stored.get()), 0));
        QVERIFY(rule);
        QVERIFY(rule->shapes.isEmpty());
        QCOMPARE(rule->strName, QStringLiteral("Odd"));
    }

private:
    freshsite::FreshSite m_site{false};
    long m_login = 0;
};

// Supplies main() with an application object, which the widgets need. The .moc include below
// belongs to it: a Q_OBJECT class defined in a .cpp has its generated code compiled in this way.
QTEST_MAIN(TestPeopleCounter)
#include "tst_peoplecounter.moc"
