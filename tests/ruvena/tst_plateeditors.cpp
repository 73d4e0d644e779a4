// The plate editor and the plate-picture editor over the site's plate cameras: the pre-line written into
// every lane, the checks before a write, the lane list's numbering and limits, the one line rule and its
// week, a device analysing in a non-zero mode (no rule), the detect region's point limit, the plate hint and
// head or tail, the camera height and distances; Save, reopen, equal.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Entry/ruvenawidget.h"
#include "Records/ivsheldrecord.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/qivsplateconfigwidget.h"
#include "Traffic/qivsplatepicconfigwidget.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/canvasstrokes.h"
#include "ruvena/editorpress.h"
#include "ruvena/editorsite.h"
#include "ruvena/freshsite.h"
#include "ruvena/modalwatch.h"
#include "ruvena/ruvenaforms.h"
#include "ruvena/scheduledialog.h"
#include "support/simsitefixture.h"

namespace {

// The plate camera analysing in mode 0, the one in a non-zero mode, and the plate-picture channel.
constexpr const char* kPlateCamera = "192.168.1.94";
constexpr const char* kPlateCameraOtherMode = "192.168.1.95";
constexpr const char* kPlatePicture = "192.168.1.96";
// A device offering more region points (32) than a record holds.
constexpr const char* kManyPointsDevice = "192.168.1.91";

// One canvas pixel is about 11.6 device units at this size; a value read back through the canvas is within
// two pixels of what was stored.
const QSize kCanvas(704, 576);
constexpr int kTolerance = 24;

using canvasstrokes::Click;
using canvasstrokes::Mouse;
using canvasstrokes::WaitForDrawing;
using editorsite::ChannelRecords;

bool Near(int a, int b)
{
    return qAbs(a - b) <= kTolerance;
}

int DeviceX(int px)
{
    return px * 8191 / kCanvas.width();
}

int DeviceY(int py)
{
    return py * 8191 / kCanvas.height();
}

IvsPoint P(int x, int y)
{
    return IvsPoint{x, y};
}

// A stored lane: a vertical left and right line between x0 and x1, and the pre-line given.
void StoreLane(IvsLane& lane, int x0, int x1, const QList<IvsPoint>& preLine)
{
    lane.nLeftLineCount = 2;
    lane.leftLine[0] = P(x0, 1000);
    lane.leftLine[1] = P(x0, 7000);
    lane.nRightLineCount = 2;
    lane.rightLine[0] = P(x1, 1000);
    lane.rightLine[1] = P(x1, 7000);
    lane.nPreLineCount = preLine.size();
    std::copy(preLine.begin(), preLine.end(), lane.preLine);
}

// A plate channel: lanes lanes (each with the pre-line), a hint, head or tail, the camera figures, a detect
// square, and the rules given.
void StoreChannel(long login, int channel, int lanes, const QList<IvsPoint>& preLine, int hintFlag,
                  const char* hint, int modeValid, int mode, const QList<QPair<int, QByteArray>>& rules = {})
{
    ChannelRecords records;
    std::strcpy(records.global->szSceneType, "Traffic");
    records.global->nLaneCount = lanes;
    for (int i = 0; i < kIvsMaxLanes; ++i)
        StoreLane(records.global->lanes[i], 500 + 900 * i, 1300 + 900 * i, preLine);
    records.global->nPlateHintFlag = hintFlag;
    std::strcpy(records.global->szPlateHint, hint);
    records.global->dCameraHeight = 5.25;
    records.global->nNearDistance = 1250;
    records.global->nFarDistance = 4075;
    records.module->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = records.module->modules[0];
    module.bPlateModeValid = modeValid;
    module.nPlateMode = mode;
    module.detectRegion.nPointCount = 4;
    const IvsPoint square[4] = {{800, 600}, {7400, 600}, {7400, 7600}, {800, 7600}};
    std::copy(std::begin(square), std::end(square), module.detectRegion.points);
    QList<IvsRuleToWrite> toWrite;
    for (const auto& rule : rules)
        toWrite.append({rule.first, reinterpret_cast<const uint8_t*>(rule.second.constData()), uint32_t(rule.second.size())});
    QVERIFY(WriteRuleBuffer(&records.rules, toWrite));
    QVERIFY(records.Write(login, channel));
}

// A stored line rule "Wire", enabled, with Monday 08:00-12:00.
QByteArray StoredLineRule()
{
    auto rule = std::make_unique<IvsCrossLineDetectionRule>();
    std::strcpy(rule->base.head.szName, "Wire");
    rule->base.head.bEnable = 1;
    InitTimeSections(&rule->base.timeSections[0][0], kIvsWeekDays, kIvsSectionsPerDay);
    rule->base.timeSections[1][0].nStartHour = 8;
    rule->base.timeSections[1][0].nEndHour = 12;
    rule->base.timeSections[1][0].nEndMinute = 0;
    rule->base.timeSections[1][0].nEndSecond = 0;
    return QByteArray(reinterpret_cast<const char*>(rule.get()), int(sizeof *rule));
}

QByteArray StoredRegionRule()
{
    auto rule = std::make_unique<IvsCrossRegionDetectionRule>();
    std::strcpy(rule->base.head.szName, "Zone");
    return QByteArray(reinterpret_cast<const char*>(rule.get()), int(sizeof *rule));
}

// The editor as the entry widget sets it up: the shared configuration dialog, the form with its style
// section, the device's analyse mode, then the device and the channel to load.
class PlateEditor : public editorsite::EditorWindow<QIvsPlateConfigWidget, QConfigDialog>
{
public:
    PlateEditor(long login, int channel, int32_t analyseMode = 0)
        : EditorWindow(login, channel, "Config", "IvsPlateConfig", 1,
                       [](QIvsPlateConfigWidget& widget) {
                           for (const char* name : {"m_videoWidget_Lane", "m_videoWidget_Detect"})
                               widget.findChild<QDrawWidget*>(QLatin1String(name))->setFixedSize(kCanvas);
                       })
        , m_mode(analyseMode)
    {
        widget.SetAnalyseModeFlag(&m_mode);
    }
    // The load task reads the mode: it ends before the mode goes.
    ~PlateEditor() { widget.ClosePlayRegion(); }

    QListWidget* List() { return Child<QListWidget>("m_listLaneLineWidget"); }
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List()->count(); ++i)
            rows << List()->item(i)->text();
        return rows;
    }
    QStringList ShapeNames()
    {
        QStringList names;
        for (QIShapeBase* shape : widget.LaneOperator()->GetShapeList())
            names << shape->GetName();
        return names;
    }
    QDrawWidget* LaneCanvas() { return Child<QDrawWidget>("m_videoWidget_Lane"); }
    QDrawWidget* DetectCanvas() { return Child<QDrawWidget>("m_videoWidget_Detect"); }
    void Tab(int index) { Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(index); }
    // A click on a form button, on its tab. Messages and dialogs it opens are answered before it returns.
    void Press(const char* name) { editorpress::PressShown(&widget, name); }
    QStringList PressFor(const char* name)
    {
        watch.ClearMessages();
        Press(name);
        return watch.Messages();
    }
    // A lane drawn from its left line at x0 to its right line at x1 (canvas pixels).
    void DrawLane(int x0, int x1)
    {
        QVERIFY(WaitForDrawing(widget.LaneOperator()));
        for (const QPoint& p : {QPoint(x0, 100), QPoint(x0, 500), QPoint(x1, 100), QPoint(x1, 500)})
            Click(LaneCanvas(), p);
        QVERIFY(!widget.LaneOperator()->IsDrawing());
    }

    int32_t m_mode = 0;
};

// The picture editor, which takes no dialog, as the entry widget sets it up.
class PicEditor
{
public:
    PicEditor(long login, int channel)
    {
        widget.InitView(RuvenaFormsDir(), editorsite::Style("IvsPlatePicConfig"));
        widget.show();
        widget.SetDeviceInfo(login, channel, nullptr, 0);
        int count = 1;
        widget.SetDeviceCaps(&count);
    }
    ~PicEditor() { widget.ClosePlayRegion(); }

    bool Load()
    {
        widget.ReloadChannel();
        auto* apply = widget.findChild<QPushButton*>(QStringLiteral("m_btnApply"));
        return apply && QTest::qWaitFor([this, apply] { return !widget.IsLoading() && apply->isEnabled(); }, KorvaneTest::WaitMs(20000));
    }
    QComboBox* Hints() { return widget.findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints")); }
    QComboBox* Mode() { return widget.findChild<QComboBox*>(QStringLiteral("m_cmbPlateAnalyseMode")); }
    QStringList Save()
    {
        watch.ClearMessages();
        QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
        return watch.Messages();
    }

    QIvsPlatePicConfigWidget widget;
    ModalWatch watch;
};

QString StoredHint(const IvsAnalyseGlobal& global)
{
    return QString::fromUtf8(global.szPlateHint, int(strnlen(global.szPlateHint, sizeof global.szPlateHint)));
}

QList<IvsStoredRule> StoredRules(const ChannelRecords& records)
{
    return ReadRuleBuffer(records.rules);
}

} // namespace

class TestPlateEditors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The site keeps what devices were given in the configuration folder: a fresh one per case.
        m_site.Start();
        if (QTest::currentTestFailed())
            return;
        m_login = editorsite::Login(kPlateCamera);
        QVERIFY(m_login > 0);
    }
    void cleanup()
    {
        NetSdk_Logout(m_login);
        m_site.Stop();
    }

    void FormAndChoices()
    {
        PlateEditor e(m_login, 0);
        QVERIFY(e.widget.CheckUI());
        QVERIFY(e.widget.windowFlags() & Qt::FramelessWindowHint);
        auto* hints = e.Child<QComboBox>("m_cmbPlateHints");
        QCOMPARE(hints->count(), 31);
        QCOMPARE(hints->itemText(0), QStringLiteral("京"));
        QCOMPARE(hints->itemText(18), QStringLiteral("粤"));
        QCOMPARE(hints->itemText(30), QStringLiteral("新"));
        auto* mode = e.Child<QComboBox>("m_cmbPlateAnalyseMode");
        QCOMPARE(mode->count(), 2);
        QCOMPARE(mode->itemText(1), QStringLiteral("car tail"));
        QCOMPARE(mode->itemData(1).toInt(), 1);
        for (const char* name : {"m_dspCameraHeight", "m_dspNearDistance", "m_dspFarDistance"}) {
            auto* spin = e.Child<QDoubleSpinBox>(name);
            QCOMPARE(spin->decimals(), 2);
            QCOMPARE(spin->minimum(), 0.0);
            QCOMPARE(spin->maximum(), 100.0);
        }
        QCOMPARE(e.LaneCanvas()->GetShapeOperator(), e.widget.LaneOperator());
        QCOMPARE(e.DetectCanvas()->GetShapeOperator(), e.widget.DetectOperator());
    }

    // Drawn on a fresh channel through the checks: the pre-line goes into every lane written, the plate
    // settings and camera figures with it, and the one default line rule; reopened, all is back.
    void DrawnChannelIsWrittenAndReadBack()
    {
        {
            PlateEditor e(m_login, 0);
            QVERIFY(e.Load());
            QVERIFY(e.Rows().isEmpty());
            QVERIFY(e.Child<QPushButton>("m_btnTimeSetting")->isVisible());
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please add preline!"});

            e.Press("m_btnAddPreLine");
            QVERIFY(WaitForDrawing(e.widget.LaneOperator()));
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please complete drawing!"});
            Click(e.LaneCanvas(), QPoint(80, 50));
            Click(e.LaneCanvas(), QPoint(620, 60));
            QVERIFY(!e.widget.LaneOperator()->IsDrawing());
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please add lane line!"});

            e.Press("m_btnAddLaneLine");
            e.DrawLane(100, 300);
            e.Press("m_btnAddLaneLine");
            e.DrawLane(320, 520);
            QCOMPARE(e.Rows(), (QStringList{"PreLine", "Lane1", "Lane2"}));
            QCOMPARE(e.ShapeNames(), (QStringList{"PreLine", "Lane1", "Lane2"}));
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please draw detect region!"});

            e.Press("m_btnAddDetect");
            QVERIFY(WaitForDrawing(e.widget.DetectOperator()));
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please complete detection drawing!"});
            for (const QPoint& p : {QPoint(50, 40), QPoint(650, 40), QPoint(650, 540), QPoint(50, 540)})
                Click(e.DetectCanvas(), p);
            Mouse(e.DetectCanvas(), QEvent::MouseMove, QPoint(40, 300), Qt::NoButton, Qt::NoButton);
            Click(e.DetectCanvas(), QPoint(40, 300), Qt::RightButton);
            QVERIFY(!e.widget.DetectOperator()->HasIncompleteShape());
            // A second detect region is not offered.
            e.Press("m_btnAddDetect");
            QCOMPARE(e.widget.DetectOperator()->GetShapeCount(), 1);

            auto* hints = e.Child<QComboBox>("m_cmbPlateHints");
            hints->setCurrentIndex(hints->findText(QStringLiteral("粤")));
            e.Child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(1);
            e.Child<QDoubleSpinBox>("m_dspCameraHeight")->setValue(6.5);
            e.Child<QDoubleSpinBox>("m_dspNearDistance")->setValue(12.5);
            // 0.29 * 100 is 28.999... in binary: the operator means 29 hundredths.
            e.Child<QDoubleSpinBox>("m_dspFarDistance")->setValue(0.29);

            QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
            QCOMPARE(e.PressFor("m_btnSave"), QStringList{"Save Success!"});
            QCOMPARE(results.count(), 1);
            QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
        }

        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        const IvsAnalyseGlobal& global = *stored.global;
        QCOMPARE(QByteArray(global.szSceneType), QByteArray("Traffic"));
        QCOMPARE(global.nLaneCount, 2);
        for (int i = 0; i < 2; ++i) {
            const IvsLane& lane = global.lanes[i];
            QCOMPARE(lane.bPlateLane, uint8_t(1));
            QCOMPARE(lane.nPreLineCount, 2);
            QVERIFY(Near(lane.preLine[0].nX, DeviceX(80)) && Near(lane.preLine[0].nY, DeviceY(50)));
            QVERIFY(Near(lane.preLine[1].nX, DeviceX(620)) && Near(lane.preLine[1].nY, DeviceY(60)));
            QCOMPARE(lane.nLeftLineCount, 2);
            QCOMPARE(lane.nRightLineCount, 2);
        }
        QCOMPARE(std::memcmp(global.lanes[0].preLine, global.lanes[1].preLine, sizeof global.lanes[0].preLine), 0);
        // The second line drawn lies right of the first: the first is the right line.
        QVERIFY(Near(global.lanes[0].rightLine[0].nX, DeviceX(100)));
        QVERIFY(Near(global.lanes[0].leftLine[1].nX, DeviceX(300)) && Near(global.lanes[0].leftLine[1].nY, DeviceY(500)));
        QVERIFY(Near(global.lanes[1].rightLine[0].nX, DeviceX(320)));
        QCOMPARE(global.lanes[2].bPlateLane, uint8_t(0));
        QCOMPARE(global.nPlateHintFlag, 1);
        QCOMPARE(QByteArray(global.szPlateHint), QByteArray("\xe7\xb2\xa4"));
        QCOMPARE(global.dCameraHeight, 6.5);
        QCOMPARE(global.nNearDistance, 1250);
        QCOMPARE(global.nFarDistance, 29);

        QCOMPARE(stored.module->nModuleCount, 1);
        const IvsAnalyseModuleEntry& module = stored.module->modules[0];
        QCOMPARE(module.bPlateModeValid, 1);
        QCOMPARE(module.nPlateMode, 1);
        QCOMPARE(module.detectRegion.nPointCount, 4);
        QVERIFY(Near(module.detectRegion.points[2].nX, DeviceX(650)) && Near(module.detectRegion.points[2].nY, DeviceY(540)));

        // One line rule, new: no name, not enabled, the whole of each day's first section.
        const QList<IvsStoredRule> rules = StoredRules(stored);
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0].nRuleType, 2);
        QCOMPARE(rules[0].nStoredSize, int(sizeof(IvsCrossLineDetectionRule)));
        const IvsRuleRecord record = rules[0].ToRecord();
        const auto* rule = record.As<IvsCrossLineDetectionRule>();
        QVERIFY(rule);
        QCOMPARE(rule->base.head.szName[0], '\0');
        QCOMPARE(rule->base.head.bEnable, uint8_t(0));
        for (int day = 0; day < kIvsWeekDays; ++day) {
            QCOMPARE(rule->base.timeSections[day][0].nEnable, 1);
            QCOMPARE(rule->base.timeSections[day][0].nEndHour, 23);
            QCOMPARE(rule->base.timeSections[day][0].nEndSecond, 59);
            QCOMPARE(rule->base.timeSections[day][1].nEnable, 0);
        }

        PlateEditor again(m_login, 0);
        QVERIFY(again.Load());
        QCOMPARE(again.Rows(), (QStringList{"PreLine", "Lane1", "Lane2"}));
        QCOMPARE(again.List()->currentRow(), 0);
        QCOMPARE(again.widget.LaneOperator()->GetCurrentShape(), again.widget.LaneOperator()->GetShape(0));
        QCOMPARE(again.Child<QComboBox>("m_cmbPlateHints")->currentText(), QStringLiteral("粤"));
        QCOMPARE(again.Child<QComboBox>("m_cmbPlateAnalyseMode")->currentText(), QStringLiteral("car tail"));
        QCOMPARE(again.Child<QDoubleSpinBox>("m_dspCameraHeight")->value(), 6.5);
        QCOMPARE(again.Child<QDoubleSpinBox>("m_dspNearDistance")->value(), 12.5);
        QCOMPARE(again.Child<QDoubleSpinBox>("m_dspFarDistance")->value(), 0.29);
        QVERIFY(again.widget.DetectRegion());
        QCOMPARE(again.widget.DetectOperator()->GetCurrentShape(), again.widget.DetectRegion());
        QCOMPARE(again.widget.DetectRegion()->GetPoints().size(), 5);

        // Saved again unchanged, the records are the same.
        QCOMPARE(again.PressFor("m_btnSave"), QStringList{"Save Success!"});
        ChannelRecords resaved;
        QVERIFY(resaved.Read(m_login, 0));
        QCOMPARE(resaved.texts, stored.texts);
    }

    void StoredLanesAndThePreLine_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<int>("preLinePoints");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("lanes with a pre-line") << 3 << 2 << QStringList{"PreLine", "Lane1", "Lane2", "Lane3"};
        // The pre-line row is there, waiting to be drawn.
        QTest::newRow("lanes without pre-line points") << 2 << 0 << QStringList{"PreLine", "Lane1", "Lane2"};
        // Without lanes nothing shows, not even the pre-line the first lane entry holds.
        QTest::newRow("no lanes") << 0 << 2 << QStringList();
    }

    void StoredLanesAndThePreLine()
    {
        QFETCH(int, lanes);
        QFETCH(int, preLinePoints);
        QFETCH(QStringList, rows);
        const QList<IvsPoint> preLine = QList<IvsPoint>{P(400, 900), P(7800, 1000)}.mid(0, preLinePoints);
        StoreChannel(m_login, 0, lanes, preLine, 1, "\xe6\xb5\x99", 1, 1);
        PlateEditor e(m_login, 0);
        QVERIFY(e.Load());
        QCOMPARE(e.Rows(), rows);
        QCOMPARE(e.widget.PreLineCount(), rows.isEmpty() ? 0 : 1);
        QCOMPARE(e.widget.LaneCount(), lanes);
        QCOMPARE(e.Child<QComboBox>("m_cmbPlateHints")->currentText(), QStringLiteral("浙"));
        QCOMPARE(e.Child<QDoubleSpinBox>("m_dspCameraHeight")->value(), 5.25);
        QCOMPARE(e.Child<QDoubleSpinBox>("m_dspNearDistance")->value(), 12.5);
        QCOMPARE(e.Child<QDoubleSpinBox>("m_dspFarDistance")->value(), 40.75);
        if (rows.isEmpty())
            return;
        QIShapeBase* line = e.widget.LaneOperator()->GetShape(0);
        QCOMPARE(e.widget.LaneOperator()->GetCurrentShape(), line);
        QCOMPARE(line->GetPoints().size(), preLinePoints);
        if (preLinePoints == 0) {
            QVERIFY(WaitForDrawing(e.widget.LaneOperator()));
            QCOMPARE(e.widget.LaneOperator()->GetCurrentShape(), line);
            return;
        }
        auto* lane = qobject_cast<QShapeLane*>(e.widget.LaneOperator()->GetShape(2));
        QVERIFY(lane);
        QCOMPARE(lane->GetName(), QStringLiteral("Lane2"));
        QCOMPARE(lane->GetLeftLine().size(), 2);
        // A row chosen makes its shape the current one, and a shape chosen its row.
        e.List()->setCurrentRow(2);
        QCOMPARE(e.widget.LaneOperator()->GetCurrentShape(), lane);
        e.widget.LaneOperator()->SetCurrentShape(line);
        QCOMPARE(e.List()->currentRow(), 0);
    }

    // Deleting a lane renumbers the others; the list keeps its limits and keeps a row being drawn current.
    void LaneListNumbersAndLimits()
    {
        StoreChannel(m_login, 0, 3, {P(400, 900), P(7800, 1000)}, 0, "", 0, 1);
        PlateEditor e(m_login, 0);
        QVERIFY(e.Load());
        // No stored hint: the first; no valid mode: car head.
        QCOMPARE(e.Child<QComboBox>("m_cmbPlateHints")->currentIndex(), 0);
        QCOMPARE(e.Child<QComboBox>("m_cmbPlateAnalyseMode")->currentText(), QStringLiteral("car head"));
        QIShapeBase* second = e.widget.LaneOperator()->GetShape(2);
        e.List()->setCurrentRow(1);
        e.Press("m_btnDeleteLaneLine");
        QCOMPARE(e.Rows(), (QStringList{"PreLine", "Lane1", "Lane2"}));
        QCOMPARE(e.ShapeNames(), (QStringList{"PreLine", "Lane1", "Lane2"}));
        QCOMPARE(e.widget.LaneOperator()->GetShape(1), second);
        QCOMPARE(e.widget.LaneCount(), 2);
        QCOMPARE(e.PressFor("m_btnAddPreLine"), QStringList{"Outrun max preline number!"});

        e.Press("m_btnAddLaneLine");
        QCOMPARE(e.Rows().last(), QStringLiteral("Lane3"));
        QVERIFY(WaitForDrawing(e.widget.LaneOperator()));
        // While it is drawn nothing else is added and its row stays current.
        e.Press("m_btnAddLaneLine");
        QCOMPARE(e.widget.LaneCount(), 3);
        e.List()->setCurrentRow(0);
        QCOMPARE(e.List()->currentRow(), 3);
        QCOMPARE(e.List()->selectedItems(), QList<QListWidgetItem*>{e.List()->item(3)});
        e.DrawLane(500, 650);

        for (int i = 4; i <= 8; ++i) {
            e.Press("m_btnAddLaneLine");
            e.DrawLane(40 * i, 40 * i + 30);
        }
        QCOMPARE(e.widget.LaneCount(), 8);
        QCOMPARE(e.PressFor("m_btnAddLaneLine"), QStringList{"Outrun max lane number!"});

        // The pre-line deleted: the lanes stay, and the checks ask for it.
        e.List()->setCurrentRow(0);
        e.Press("m_btnDeleteLaneLine");
        QCOMPARE(e.widget.PreLineCount(), 0);
        QCOMPARE(e.Rows().first(), QStringLiteral("Lane1"));
        QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Please add preline!"});
    }

    // A stored line rule is edited in the shared time dialog and written back as the only rule.
    void StoredLineRuleKeepsItsSettings()
    {
        StoreChannel(m_login, 0, 1, {P(400, 900), P(7800, 1000)}, 1, "\xe7\xb2\xa4", 1, 0,
                     {{3, StoredRegionRule()}, {2, StoredLineRule()}});
        {
            PlateEditor e(m_login, 0);
            QVERIFY(e.Load());
            QCOMPARE(QByteArray(e.widget.RuleRecord()->base.head.szName), QByteArray("Wire"));
            // Sunday's first section 08:00-18:00.
            e.watch.SetHandler(scheduledialog::FirstSection(QTime(8, 0, 0), QTime(18, 0, 0)));
            e.Press("m_btnTimeSetting");
            e.watch.SetHandler(ModalWatch::Handler());
            QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
            QCOMPARE(e.PressFor("m_btnSave"), QStringList{"Save Success!"});
        }
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        const QList<IvsStoredRule> rules = StoredRules(stored);
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0].nRuleType, 2);
        const IvsRuleRecord record = rules[0].ToRecord();
        const auto* rule = record.As<IvsCrossLineDetectionRule>();
        QCOMPARE(QByteArray(rule->base.head.szName), QByteArray("Wire"));
        QCOMPARE(rule->base.head.bEnable, uint8_t(1));
        QCOMPARE(rule->base.timeSections[0][0].nStartHour, 8);
        QCOMPARE(rule->base.timeSections[0][0].nEndHour, 18);
        QCOMPARE(rule->base.timeSections[1][0].nEndHour, 12);
    }

    // A device analysing in a non-zero mode has no rule: the time button is hidden, and a Save writes the
    // global and module configurations but leaves the stored rules as they were.
    void NonZeroAnalyseModeLeavesTheRules()
    {
        StoreChannel(m_login, 0, 2, {P(400, 900), P(7800, 1000)}, 1, "\xe7\xb2\xa4", 1, 0,
                     {{3, StoredRegionRule()}, {2, StoredLineRule()}});
        ChannelRecords before;
        QVERIFY(before.Read(m_login, 0));
        {
            PlateEditor e(m_login, 0, 2);
            QVERIFY(e.Load());
            QVERIFY(!e.Child<QPushButton>("m_btnTimeSetting")->isVisible());
            e.Child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(1);
            QCOMPARE(e.PressFor("m_btnSave"), QStringList{"Save Success!"});
        }
        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(after.module->modules[0].nPlateMode, 1);
        const QList<IvsStoredRule> kept = StoredRules(after);
        const QList<IvsStoredRule> was = StoredRules(before);
        QCOMPARE(kept.size(), 2);
        for (int i = 0; i < kept.size(); ++i) {
            QCOMPARE(kept[i].nRuleType, was[i].nRuleType);
            QCOMPARE(kept[i].stored, was[i].stored);
        }
    }

    // The device offers 32 region points; the module's detect region holds 20.
    void DetectRegionTakesAtMostARecordsPoints()
    {
        const long login = editorsite::Login(kManyPointsDevice);
        QVERIFY(login > 0);
        StoreChannel(login, 0, 1, {P(400, 900), P(7800, 1000)}, 1, "\xe7\xb2\xa4", 1, 0);
        {
            PlateEditor e(login, 0);
            QVERIFY(e.Load());
            e.Tab(1);
            e.Press("m_btnRedrawDetect");
            QVERIFY(WaitForDrawing(e.widget.DetectOperator()));
            for (int i = 0; i < 20; ++i) {
                const double a = 2 * M_PI * i / 20;
                Click(e.DetectCanvas(), QPoint(352 + int(250 * std::cos(a)), 288 + int(200 * std::sin(a))));
            }
            QCOMPARE(e.widget.DetectRegion()->GetDrawState(), DrawStateCompleted);
            QCOMPARE(e.widget.DetectRegion()->GetPoints().size(), 21);
            QCOMPARE(e.PressFor("m_btnApply"), QStringList{"Save Success!"});
        }
        ChannelRecords stored;
        QVERIFY(stored.Read(login, 0));
        QCOMPARE(stored.module->modules[0].detectRegion.nPointCount, 20);
        QVERIFY(Near(stored.module->modules[0].detectRegion.points[0].nX, DeviceX(602)));
        NetSdk_Logout(login);
    }

    // The entry widget creates the editors of both types, styled, and hands the plate editor the device's
    // analyse mode.
    void EntryWidgetCreatesThePlateEditors_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("styleKey");
        QTest::addColumn<bool>("timeButton");
        QTest::newRow("plate, mode 0") << QString::fromLatin1(kPlateCamera) << int(IvsCfgPlate)
                                       << "QIvsPlateConfigWidget" << "IvsPlateConfig" << true;
        QTest::newRow("plate, non-zero mode") << QString::fromLatin1(kPlateCameraOtherMode) << int(IvsCfgPlate)
                                              << "QIvsPlateConfigWidget" << "IvsPlateConfig" << false;
        QTest::newRow("plate picture") << QString::fromLatin1(kPlatePicture) << int(IvsCfgPlatePic)
                                       << "QIvsPlatePicConfigWidget" << "IvsPlatePicConfig" << false;
    }

    void EntryWidgetCreatesThePlateEditors()
    {
        QFETCH(QString, address);
        QFETCH(int, type);
        QFETCH(QString, className);
        QFETCH(QString, styleKey);
        QFETCH(bool, timeButton);
        const long login = editorsite::Login(address.toLatin1().constData());
        QVERIFY(login > 0);
        ModalWatch watch;
        RuvenaWidget widget;
        widget.resize(1200, 900);
        widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
        widget.show();
        widget.ShowIvsSettingWidget(login, IvsConfigType(type), 0, nullptr, 0);
        QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentEditor() != nullptr, 5000);
        QIIvsBaseConfigWidget* editor = widget.CurrentEditor();
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), className);
        QVERIFY(!widget.StyleText(styleKey).isEmpty());
        QCOMPARE(editor->styleSheet(), widget.StyleText(styleKey));
        auto* apply = editor->findChild<QPushButton*>(QStringLiteral("m_btnApply"));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && apply->isEnabled(), 20000);
        auto* time = editor->findChild<QPushButton*>(QStringLiteral("m_btnTimeSetting"));
        QCOMPARE(time != nullptr && time->isVisible(), timeButton);
        QVERIFY(watch.Messages().isEmpty());
        widget.CloseIvsPlayRegion();
        widget.CloseIvsVideo();
        NetSdk_Logout(login);
    }

    void PictureEditorShowsTheStoredSettings_data()
    {
        QTest::addColumn<int>("hintFlag");
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<int>("modeValid");
        QTest::addColumn<int>("hintIndex");
        QTest::addColumn<QString>("mode");
        QTest::newRow("stored") << 1 << QByteArray("\xe8\x97\x8f") << 1 << 28 << "car tail";
        QTest::newRow("no hint, no valid mode") << 0 << QByteArray("\xe8\x97\x8f") << 0 << 0 << "car head";
        // A hint that is none of the list leaves no hint chosen.
        QTest::newRow("unknown hint") << 1 << QByteArray("XY") << 1 << -1 << "car tail";
    }

    void PictureEditorShowsTheStoredSettings()
    {
        QFETCH(int, hintFlag);
        QFETCH(QByteArray, hint);
        QFETCH(int, modeValid);
        QFETCH(int, hintIndex);
        QFETCH(QString, mode);
        const long login = editorsite::Login(kPlatePicture);
        QVERIFY(login > 0);
        StoreChannel(login, 0, 2, {P(400, 900), P(7800, 1000)}, hintFlag, hint.constData(), modeValid, 1);
        PicEditor e(login, 0);
        QVERIFY(e.Load());
        QCOMPARE(e.Hints()->count(), 31);
        QCOMPARE(e.Hints()->currentIndex(), hintIndex);
        QCOMPARE(e.Mode()->currentText(), mode);
        if (hintIndex < 0) {
            // Applied as it is, the hint is written empty, but set.
            QCOMPARE(e.Save(), QStringList{"Save Success!"});
            ChannelRecords stored;
            QVERIFY(stored.Read(login, 0));
            QCOMPARE(stored.global->nPlateHintFlag, 1);
            QCOMPARE(stored.global->szPlateHint[0], '\0');
        }
        NetSdk_Logout(login);
    }

    // The picture editor writes its two settings and nothing else; reopened, they are back.
    void PictureEditorSavesHintAndMode()
    {
        const long login = editorsite::Login(kPlatePicture);
        QVERIFY(login > 0);
        StoreChannel(login, 0, 2, {P(400, 900), P(7800, 1000)}, 1, "\xe8\x97\x8f", 1, 1, {{2, StoredLineRule()}});
        ChannelRecords before;
        QVERIFY(before.Read(login, 0));
        {
            PicEditor e(login, 0);
            QVERIFY(e.Load());
            e.Hints()->setCurrentIndex(e.Hints()->findText(QStringLiteral("新")));
            e.Mode()->setCurrentIndex(0);
            QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
            QCOMPARE(e.Save(), QStringList{"Save Success!"});
            QCOMPARE(results.count(), 1);
            QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
        }
        ChannelRecords stored;
        QVERIFY(stored.Read(login, 0));
        QCOMPARE(StoredHint(*stored.global), QStringLiteral("新"));
        QCOMPARE(stored.global->nPlateHintFlag, 1);
        QCOMPARE(stored.module->modules[0].nPlateMode, 0);
        QCOMPARE(stored.module->modules[0].bPlateModeValid, 1);
        // Everything else is as it was.
        QCOMPARE(stored.global->nLaneCount, 2);
        QCOMPARE(std::memcmp(before.global->lanes, stored.global->lanes, sizeof before.global->lanes), 0);
        QCOMPARE(stored.global->dCameraHeight, 5.25);
        QCOMPARE(stored.global->nFarDistance, 4075);
        QCOMPARE(std::memcmp(&before.module->modules[0].detectRegion, &stored.module->modules[0].detectRegion,
                             sizeof(IvsPolygon)), 0);
        QCOMPARE(StoredRules(stored).size(), 1);

        PicEditor again(login, 0);
        QVERIFY(again.Load());
        QCOMPARE(again.Hints()->currentText(), QStringLiteral("新"));
        QCOMPARE(again.Mode()->currentText(), QStringLiteral("car head"));
        NetSdk_Logout(login);
    }

    // The scene lists the editors do not edit go back to the device as they were read: no entry added.
    void SaveKeepsTheSceneLists_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("plate") << false;
        QTest::newRow("plate picture") << true;
    }

    void SaveKeepsTheSceneLists()
    {
        QFETCH(bool, picture);
        const long login = editorsite::Login(picture ? kPlatePicture : kPlateCamera);
        QVERIFY(login > 0);
        StoreChannel(login, 0, 1, {P(400, 900), P(7800, 1000)}, 1, "\xe7\xb2\xa4", 1, 0);
        {
            ChannelRecords records;
            QVERIFY(records.Read(login, 0));
            auto* entries = ReplaceListForWrite<IvsDayNightEntry>(&records.global->dayNightList, 2);
            QVERIFY(entries);
            entries[0].day.nStartHour = 6;
            entries[1].night.nEndHour = 5;
            const bool written = records.WriteGlobal(login, 0);
            FreeGlobalLists(records.global.get());
            QVERIFY(written);
        }
        if (picture) {
            PicEditor e(login, 0);
            QVERIFY(e.Load());
            QCOMPARE(e.Save(), QStringList{"Save Success!"});
        } else {
            PlateEditor e(login, 0);
            QVERIFY(e.Load());
            QCOMPARE(e.PressFor("m_btnSave"), QStringList{"Save Success!"});
        }
        IvsHeldRecord<IvsAnalyseGlobal> global;
        QVERIFY(PrepareGlobalRead(global.get()));
        CIvsDeviceSdk sdk;
        QCOMPARE(sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr, 3000), 1);
        QCOMPARE(ListEntryCount(global->dayNightList, sizeof(IvsDayNightEntry)), 2);
        QCOMPARE(ListEntryAt<IvsDayNightEntry>(global->dayNightList, 0)->day.nStartHour, 6);
        QCOMPARE(ListEntryAt<IvsDayNightEntry>(global->dayNightList, 1)->night.nEndHour, 5);
        QCOMPARE(ListEntryCount(global->calibrationList, sizeof(IvsSceneCalibration)), 0);
        NetSdk_Logout(login);
    }

private:
    freshsite::FreshSite m_site{false};
    long m_login = 0;
};

QTEST_MAIN(TestPlateEditors)
#include "tst_plateeditors.moc"
