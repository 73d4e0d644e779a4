// The multi-scene traffic editor over the site's traffic speed dome: scenes on dome presets, the tour that
// follows scene deletes and renames, the checks that keep a scene from being left half drawn, plates
// calibrated at the dome's position, rules written by ascending preset, the scene records' consistency at
// load, the tracking mode given back on close, and Save then reopen.
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qtourpositemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "ruvena/devicelanes.h"
#include "ruvena/domesite.h"
#include "ruvena/editorpress.h"
#include "ruvena/editorsite.h"
#include "ruvena/normalpagesite.h"
#include "sim/simptz.h"
#include "ruvena/drawrecorder.h"
#include "support/simsitefixture.h"

namespace {

// The next buffer of this size that the program asks for without exceptions is refused, as when the memory
// cannot be had; 0: none.
std::atomic<std::size_t> g_refusedSize{0};

} // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    std::size_t refused = size;
    if (size != 0 && g_refusedSize.compare_exchange_strong(refused, 0))
        return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using domesite::kDome;
using domesite::kDomeSerial;
constexpr int kLoadedTrackMode = 4;
const QSize kCanvas(704, 576);

using Widget = QIvsMultiSceneTrafficEventConfigWidget;

struct SceneSeed
{
    int preset = 0;
    QString name;
    int lanes = 0;
};

struct RuleSeed
{
    int type = 0;
    QString name;
    int preset = 0;
    int lane = 0;
};

// What the dome keeps of the editor's four records.
struct DomeRecords
{
    IvsIntelliTrackScene scenes;
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    QList<IvsPlateCalibration> plates;
    QList<IvsStoredRule> rules;

    ~DomeRecords() { FreeGlobalLists(global.get()); }

    bool Read(long login)
    {
        CIvsDeviceSdk sdk;
        InitIntelliTrackSceneRecord(&scenes, true);
        if (sdk.GetConfig(login, "IntelliTrackScene", 0, &scenes, int(sizeof scenes), nullptr, 3000) != 1)
            return false;
        if (!PrepareGlobalRead(global.get())
            || sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), nullptr, 3000) != 1)
            return false;
        IvsAnalyseCalibrate calibrate;
        PrepareCalibrateRead(&calibrate);
        const bool plateRead = sdk.GetConfig(login, "VideoAnalyseCalibrate", 0, &calibrate, int(sizeof calibrate),
                                             nullptr, 3000)
                               == 1;
        plates.clear();
        for (int i = 0; i < ListEntryCount(calibrate, sizeof(IvsPlateCalibration)); ++i)
            plates << *ListEntryAt<IvsPlateCalibration>(calibrate, i);
        FreeCalibrate(&calibrate);
        IvsAnalyseRule ruleList;
        PrepareRuleRead(&ruleList, kIvsRuleBufferLarge);
        const bool rulesRead = sdk.GetConfig(login, "VideoAnalyseRule", 0, &ruleList, int(sizeof ruleList), nullptr,
                                             3000)
                               == 1;
        rules = ReadRuleBuffer(ruleList);
        FreeRuleBuffer(&ruleList);
        return plateRead && rulesRead;
    }

    int TrackMode(long login) const
    {
        CIvsDeviceSdk sdk;
        IvsMasterSlaveGlobal tracker;
        PrepareMasterSlaveGlobalRead(&tracker);
        return sdk.GetConfig(login, "MasterSlaveTrackerGlobal", 0, &tracker, int(sizeof tracker), nullptr, 3000) == 1
                   ? tracker.nTrackMode
                   : -1;
    }

    QList<int> RulePresets() const
    {
        QList<int> presets;
        for (const IvsStoredRule& rule : rules)
            presets << RulePreset(rule.ToRecord());
        return presets;
    }
    QList<int> TourPresets() const
    {
        QList<int> presets;
        for (int i = 0; i < scenes.nTourPointCount; ++i)
            presets << scenes.tourPoints[i].nPreset;
        return presets;
    }
};

// Stores scenes (each with a calibrated plate and its lanes), the tour and the rules on the dome, as a
// consistent configuration unless furtherScenes or plateIndexShift say otherwise; the scenes' presets are
// set on the dome.
bool SeedDome(long login, const QList<SceneSeed>& scenes, const QList<QPair<int, int>>& tour,
              const QList<RuleSeed>& rules = {}, int furtherScenes = -1, int plateIndexShift = 0)
{
    CIvsDeviceSdk sdk;
    IvsIntelliTrackScene track;
    InitIntelliTrackSceneRecord(&track, true);
    track.nSceneCount = scenes.size();
    for (int i = 0; i < scenes.size(); ++i) {
        track.scenes[i].nPreset = scenes[i].preset;
        std::strncpy(track.scenes[i].szName, scenes[i].name.toUtf8().constData(), sizeof track.scenes[i].szName - 1);
        Sim::PtzDomes::Instance()->SetPreset(kDomeSerial, 0, scenes[i].preset, std::string());
    }
    track.nTourPointCount = tour.size();
    for (int i = 0; i < tour.size(); ++i) {
        track.tourPoints[i].nPreset = tour[i].first;
        track.tourPoints[i].nStayTime = tour[i].second;
    }
    if (sdk.SetConfig(login, "IntelliTrackScene", 0, &track, int(sizeof track), nullptr, 7000) != 1)
        return false;

    auto global = std::make_unique<IvsAnalyseGlobal>();
    std::strcpy(global->szSceneType, "Traffic");
    global->nFurtherSceneCount = furtherScenes >= 0 ? furtherScenes : std::max(0, int(scenes.size()) - 1);
    for (int i = 0; i < scenes.size(); ++i) {
        IvsLane* lanes = i == 0 ? global->lanes : global->furtherScenes[i - 1].lanes;
        int32_t* count = i == 0 ? &global->nLaneCount : &global->furtherScenes[i - 1].nLaneCount;
        *count = scenes[i].lanes;
        for (int l = 0; l < scenes[i].lanes; ++l)
            lanes[l] = devicelanes::UprightLane(1000 + 1500 * l, 1000, 1, 3, 1000, 7000);
    }
    if (sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), nullptr, 7000) != 1)
        return false;

    IvsAnalyseCalibrate calibrate;
    auto* plates = scenes.isEmpty() ? nullptr : ReplaceListForWrite<IvsPlateCalibration>(&calibrate, scenes.size());
    for (int i = 0; i < scenes.size(); ++i) {
        plates[i].nSceneIndex = i + plateIndexShift;
        plates[i].nPreset = scenes[i].preset;
        plates[i].nValid = 1;
        plates[i].nShapeValid = 1;
        plates[i].nPointCount = 4;
        plates[i].points[0] = {3000, 3000};
        plates[i].points[1] = {5000, 3000};
        plates[i].points[2] = {5000, 4000};
        plates[i].points[3] = {3000, 4000};
        plates[i].domePosition[0] = 100 * scenes[i].preset;
    }
    const bool plateWritten = sdk.SetConfig(login, "VideoAnalyseCalibrate", 0, &calibrate, int(sizeof calibrate),
                                            nullptr, 7000)
                              == 1;
    FreeCalibrate(&calibrate);

    std::vector<IvsRuleRecord> records;
    for (const RuleSeed& seed : rules) {
        IvsNewRuleInfo info;
        info.strName = seed.name;
        info.nScenePreset = seed.preset;
        // A type this editor does not create comes as the traffic event editor makes it.
        IvsRuleRecord created = CreateTrafficRule(IvsRuleEditor::MultiScene, seed.type, info);
        records.push_back(created.IsNull() ? CreateTrafficRule(IvsRuleEditor::TrafficEvent, seed.type, info)
                                           : std::move(created));
        IvsRuleRecord& record = records.back();
        SetRuleLane(record, seed.lane);
        if (IvsPolygon* region = RuleRegion(record)) {
            region->nPointCount = 4;
            region->points[0] = {1000, 1000};
            region->points[1] = {4000, 1000};
            region->points[2] = {4000, 4000};
            region->points[3] = {1000, 4000};
        }
        for (int line = 0; line < 3; ++line)
            if (IvsPolygon* polyline = RuleUturnLine(record, line)) {
                polyline->nPointCount = 2;
                polyline->points[0] = {1000, 2000 + 1000 * line};
                polyline->points[1] = {5000, 2000 + 1000 * line};
            }
    }
    QList<IvsRuleToWrite> toWrite;
    for (const IvsRuleRecord& record : records)
        toWrite << RuleToWrite(record);
    IvsAnalyseRule ruleList;
    const bool rulesWritten = WriteRuleBuffer(&ruleList, toWrite)
                              && sdk.SetConfig(login, "VideoAnalyseRule", 0, &ruleList, int(sizeof ruleList), nullptr,
                                               7000)
                                     == 1;
    FreeRuleBuffer(&ruleList);
    return plateWritten && rulesWritten;
}

// The editor as the entry widget sets it up, on the dome's one channel, with canvases of a fixed size.
class Editor : public editorsite::EditorWindow<Widget, QRuleConfigDialog>
{
public:
    explicit Editor(long login)
        : EditorWindow(login, 0, "RuleConfig", "IvsMultiSceneTrafficEventConfig", 1, [](Widget& widget) {
            widget.resize(1500, 900);
            for (const char* name : {"m_videoWidget_Lane", "m_videoWidget_Plate", "m_videoWidget_Rule"})
                widget.findChild<QDrawWidget*>(QLatin1String(name))->setFixedSize(kCanvas);
        })
    {
    }

    QTableWidget* Scenes() { return Child<QTableWidget>("m_tblSceneWidget"); }
    QTableWidget* Tour() { return Child<QTableWidget>("m_tblTourPosWidget"); }
    QTableWidget* Rules() { return Child<QTableWidget>("m_tblRulesWidget"); }
    QTourPosItemWidget* TourRow(int row) { return qobject_cast<QTourPosItemWidget*>(Tour()->cellWidget(row, 0)); }
    QComboBox* TourCombo(int row) { return TourRow(row)->findChild<QComboBox*>(QStringLiteral("m_cmbTourScene")); }
    QStringList TourTitles()
    {
        QStringList titles;
        for (int row = 0; row < Tour()->rowCount(); ++row)
            titles << TourRow(row)->findChild<QLabel*>(QStringLiteral("m_labTourPos"))->text();
        return titles;
    }
    QList<int> TourPresets()
    {
        QList<int> presets;
        for (int row = 0; row < Tour()->rowCount(); ++row)
            presets << (TourRow(row)->GetCurrentScene() ? TourRow(row)->GetCurrentScene()->nId : 0);
        return presets;
    }
    QStringList SceneNames()
    {
        QStringList names;
        for (int row = 0; row < Scenes()->rowCount(); ++row)
            names << Scenes()->item(row, 0)->text();
        return names;
    }

    // A click on a form button, on its tab; the messages it brought up.
    QStringList Press(const char* name) { return editorpress::Press(&widget, watch, name); }

    // A plate for the current scene, drawn as a rectangle and calibrated at the dome's present position.
    QStringList AddCalibratedPlate()
    {
        Press("m_btnAddPlate");
        QShapeOperator* op = widget.PlateOperator();
        auto* canvas = Child<QDrawWidget>("m_videoWidget_Plate");
        normalpage::PaintFrame(op);
        for (const QPoint& point : {QPoint(200, 200), QPoint(300, 200), QPoint(300, 250), QPoint(200, 250)})
            normalpage::LeftClick(canvas, point);
        return Press("m_btnPlateCalib");
    }
};

} // namespace

class TestMultiScene : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimSiteFixture> m_site;
    long m_login = 0;

    QStringList Open(std::unique_ptr<Editor>& editor) { return editorsite::OpenWindow(editor, m_login); }

private slots:
    void init()
    {
        m_site = std::make_unique<SimSiteFixture>();
        QVERIFY(m_site->Loaded());
        Sim::PtzDomes::Instance()->Reset();
        m_login = editorsite::Login(kDome);
        QVERIFY(m_login > 0);
    }

    void cleanup()
    {
        m_site.reset();
        Sim::PtzDomes::Instance()->Reset();
    }

    // The stored scenes are shown and the dome is sent to the first; while the editor is open the dome tracks
    // by scenes (mode 5), and closing it gives the device its own mode back.
    void LoadSendsTheDomeToTheFirstSceneAndClosingRestoresTheTrackingMode()
    {
        QVERIFY(SeedDome(m_login, {{2, "North", 1}, {5, "South", 0}}, {{5, 30}, {2, 40}}));
        DomeRecords device;
        QCOMPARE(device.TrackMode(m_login), kLoadedTrackMode);

        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->SceneNames(), (QStringList{"North", "South"}));
        QCOMPARE(editor->widget.CurrentPresetId(), 2);
        QCOMPARE(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 2);
        QCOMPARE(editor->TourPresets(), (QList<int>{5, 2}));
        QCOMPARE(editor->TourRow(1)->GetDuration(), 40);
        QCOMPARE(editor->widget.SceneLanes(2).size(), 1);
        QCOMPARE(device.TrackMode(m_login), 5);

        // The plate page's speed is the scene page's.
        editor->Child<QSlider>("m_hsSpeed_Plate")->setValue(7);
        QCOMPARE(editor->Child<QSlider>("m_hsSpeed")->value(), 7);

        // Loaded again without a close, the editor still knows the device's own mode.
        QVERIFY(editor->Load());
        QCOMPARE(device.TrackMode(m_login), 5);
        editor.reset();
        QCOMPARE(device.TrackMode(m_login), kLoadedTrackMode);
    }

    // Scenes are loaded only when the scene count matches the global record's and every scene has its
    // plate calibration at its own row; otherwise the operator is told and starts from no scene.
    void SceneRecordsMustAgree_data()
    {
        QTest::addColumn<int>("furtherScenes");
        QTest::addColumn<int>("plateIndexShift");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three scenes, two further") << 2 << 0 << true;
        QTest::newRow("three scenes, one further") << 1 << 0 << false;
        QTest::newRow("plates at other rows") << 2 << 1 << false;
    }
    void SceneRecordsMustAgree()
    {
        QFETCH(int, furtherScenes);
        QFETCH(int, plateIndexShift);
        QFETCH(bool, accepted);
        QVERIFY(SeedDome(m_login, {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, {{1, 10}}, {}, furtherScenes,
                         plateIndexShift));
        std::unique_ptr<Editor> editor;
        const QStringList messages = Open(editor);
        if (accepted) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(editor->Scenes()->rowCount(), 3);
        } else {
            QCOMPARE(messages, QStringList{QStringLiteral("Multi-scene information error! Please reconfigure!")});
            QCOMPARE(editor->Scenes()->rowCount(), 0);
            QCOMPARE(editor->Tour()->rowCount(), 0);
            QCOMPARE(editor->widget.CurrentPresetId(), -1);
        }
    }

    // A deleted scene takes its tour rows and its dome preset with it; the next new scene gets the freed
    // preset and default name again, and a renamed scene is renamed in every tour row. A stored tour point
    // whose preset names no scene is written back as it was.
    void PresetsAreReusedAndTheTourFollowsScenes()
    {
        QVERIFY(SeedDome(m_login, {{1, "Scene1", 0}, {2, "Scene2", 0}, {3, "Scene3", 0}},
                         {{1, 10}, {2, 20}, {3, 30}, {2, 40}, {7, 50}}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->TourPresets(), (QList<int>{1, 2, 3, 2, 0}));

        editor->Scenes()->item(1, 0)->setText(QStringLiteral("Middle"));
        QCOMPARE(editor->TourCombo(3)->itemText(1), QStringLiteral("Middle"));
        QCOMPARE(editor->TourCombo(0)->itemText(1), QStringLiteral("Middle"));
        QCOMPARE(editor->Child<QComboBox>("m_cmbScene_Rule")->itemText(1), QStringLiteral("Middle"));

        QCOMPARE(editor->Press("m_btnDeleteScene"), QStringList());
        QCOMPARE(editor->SceneNames(), (QStringList{"Middle", "Scene3"}));
        QCOMPARE(editor->widget.CurrentPresetId(), 2);
        QCOMPARE(editor->TourPresets(), (QList<int>{2, 3, 2, 0}));
        QCOMPARE(editor->TourTitles(), (QStringList{"1", "2", "3", "4"}));
        QVERIFY(!Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(1));

        QCOMPARE(editor->Press("m_btnAddScene"), QStringList());
        QCOMPARE(editor->SceneNames(), (QStringList{"Middle", "Scene3", "Scene1"}));
        QCOMPARE(editor->widget.CurrentPresetId(), 1);
        QVERIFY(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(1));
        QCOMPARE(editor->TourCombo(0)->count(), 3);
        QCOMPARE(editor->TourPresets(), (QList<int>{2, 3, 2, 0}));

        // The new scene cannot be left, nor the configuration applied, before its plate is calibrated; the
        // warning names the tab of Calibrate and brings it forward.
        auto* tabs = editor->Child<QTabWidget>("m_tabMainWidget");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Plate: Please complete calibration!")});
        QVERIFY(tabs->currentWidget()->isAncestorOf(editor->Child<QPushButton>("m_btnPlateCalib")));
        QCOMPARE(editor->AddCalibratedPlate(), QStringList{QStringLiteral("Calibrate Success!")});
        // A new tour point visits the current scene for 10 seconds.
        QCOMPARE(editor->Press("m_btnAddTourPos"), QStringList());
        QCOMPARE(editor->TourPresets(), (QList<int>{2, 3, 2, 0, 1}));
        QCOMPARE(editor->TourRow(4)->GetDuration(), 10);
        QCOMPARE(editor->Tour()->currentRow(), 4);
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});

        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.scenes.nSceneCount, 3);
        QCOMPARE(device.scenes.scenes[2].nPreset, 1);
        QCOMPARE(QString::fromUtf8(device.scenes.scenes[0].szName), QStringLiteral("Middle"));
        QCOMPARE(device.TourPresets(), (QList<int>{2, 3, 2, 7, 1}));
        QCOMPARE(device.scenes.tourPoints[3].nStayTime, 50);
        QCOMPARE(device.global->nFurtherSceneCount, 2);
        QCOMPARE(device.plates.size(), 3);
        Sim::PtzPosition at;
        QVERIFY(Sim::PtzDomes::Instance()->PresetPosition(kDomeSerial, 0, 1, &at));
        int location[3] = {};
        Sim::PtzDomes::ToLocation(at, &location[0], &location[1], &location[2]);
        QCOMPARE(device.plates[2].nPreset, 1);
        QCOMPARE(device.plates[2].nSceneIndex, 2);
        QCOMPARE(device.plates[2].nPointCount, 4);
        QCOMPARE(QList<int>(device.plates[2].domePosition, device.plates[2].domePosition + 3),
                 QList<int>(location, location + 3));
    }

    // A scene is not left while one of its shapes is being drawn: the table and the scene combos go back.
    void SwitchRefusedWhileALaneIsDrawn()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 1}, {2, "B", 0}}, {}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->Press("m_btnAddLaneLine"), QStringList());
        QVERIFY(editor->widget.LaneOperator()->IsDrawing());

        editor->watch.ClearMessages();
        editor->Scenes()->setCurrentCell(1, 0);
        QTRY_COMPARE(editor->watch.Messages(), QStringList{QStringLiteral("Please complete lane line drawing!")});
        QCOMPARE(editor->Scenes()->currentRow(), 0);
        QCOMPARE(editor->widget.CurrentPresetId(), 1);

        editor->watch.ClearMessages();
        auto* combo = editor->Child<QComboBox>("m_cmbScene_Rule");
        combo->setCurrentIndex(1);
        QTRY_COMPARE(editor->watch.Messages(), QStringList{QStringLiteral("Please complete lane line drawing!")});
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(editor->Child<QComboBox>("m_cmbScene_Lane")->currentIndex(), 0);
        QCOMPARE(editor->widget.CurrentPresetId(), 1);

        // Once the lane is drawn the switch goes through and shows the other scene's lanes.
        auto* canvas = editor->Child<QDrawWidget>("m_videoWidget_Lane");
        normalpage::PaintFrame(editor->widget.LaneOperator());
        for (const QPoint& point : {QPoint(400, 50), QPoint(400, 500), QPoint(500, 50), QPoint(500, 500)})
            normalpage::LeftClick(canvas, point);
        QVERIFY(!editor->widget.LaneOperator()->IsDrawing());
        QCOMPARE(editor->widget.SceneLanes(1).size(), 2);
        editor->Scenes()->setCurrentCell(1, 0);
        QCOMPARE(editor->widget.CurrentPresetId(), 2);
        QCOMPARE(editor->Child<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 0);
        QCOMPARE(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 2);
    }

    // Rules are written grouped by ascending preset whatever the order of the scenes; a U-turn rule on a
    // lane the scene lacks, and a rule of a listed type the editor does not build, are refused.
    void RulesAreSavedByAscendingPreset()
    {
        QVERIFY(SeedDome(m_login, {{3, "Far", 1}, {1, "Near", 0}}, {{3, 10}},
                         {{258, "Against", 3, 0}, {264, "Stop", 1, 0}, {23, "Turn", 3, 0}}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->widget.CurrentPresetId(), 3);
        QCOMPARE(editor->Rules()->rowCount(), 2);
        QCOMPARE(editor->widget.SceneRules(1).size(), 1);

        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.RulePresets(), (QList<int>{1, 3, 3}));
        QCOMPARE(RuleName(device.rules.at(0).ToRecord()), QStringLiteral("Stop"));
        QCOMPARE(RuleName(device.rules.at(2).ToRecord()), QStringLiteral("Turn"));

        // Without its lane the U-turn rule names a lane that does not exist.
        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(1);
        editor->Child<QTableWidget>("m_tblLaneLineWidget")->setCurrentCell(0, 0);
        QCOMPARE(editor->Press("m_btnDeleteLaneLine"), QStringList());
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Against lane number is not exist!")});

        // A new rule takes the first type the scene offers.
        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(4);
        QSignalSpy results(&editor->widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        QCOMPARE(editor->Press("m_btnAddRule"), QStringList());
        QCOMPARE(results.count(), 0);
        QCOMPARE(editor->Rules()->rowCount(), 3);
        QCOMPARE(int(editor->widget.SceneRules(3).value(2)->nRuleType), 258);
    }

    // With the dome unreachable a new scene is still added but asks to be stored again, and a calibration
    // fails without calibrating the plate; once the dome answers, both work.
    void DomeFailuresAreReported()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 0}}, {}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QVERIFY(m_site->Site()->SetOnline(kDomeSerial, false));
        const QStringList added = editor->Press("m_btnAddScene");
        QCOMPARE(added.value(0), QStringLiteral("Set preset failed! Please save scene again!"));
        QCOMPARE(editor->Scenes()->rowCount(), 2);
        QCOMPARE(editor->widget.CurrentPresetId(), 2);
        QCOMPARE(editor->AddCalibratedPlate(), QStringList{QStringLiteral("Calibrate failed!")});
        QVERIFY(!editor->widget.ScenePlate(2)->bCalibrated);

        QVERIFY(m_site->Site()->SetOnline(kDomeSerial, true));
        QCOMPARE(editor->Press("m_btnSaveScene"), QStringList());
        QVERIFY(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(2));
        QCOMPARE(editor->Press("m_btnPlateCalib"), QStringList{QStringLiteral("Calibrate Success!")});
        QVERIFY(editor->widget.ScenePlate(2)->bCalibrated);
    }

    // A scene holds at most eight lanes; deleting one renumbers the lanes after it.
    void LanesAreLimitedAndRenumbered()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 8}}, {}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->Press("m_btnAddLaneLine"), QStringList{QStringLiteral("Outrun max lane number!")});
        QCOMPARE(editor->widget.SceneLanes(1).size(), 8);

        auto* lanes = editor->Child<QTableWidget>("m_tblLaneLineWidget");
        lanes->setCurrentCell(1, 0);
        QShapeLane* third = editor->widget.GetLaneShape(1, 2);
        QCOMPARE(editor->Press("m_btnDeleteLaneLine"), QStringList());
        QCOMPARE(lanes->rowCount(), 7);
        QStringList names;
        for (int row = 0; row < lanes->rowCount(); ++row)
            names << lanes->item(row, 0)->text();
        QCOMPARE(names, (QStringList{"Lane1", "Lane2", "Lane3", "Lane4", "Lane5", "Lane6", "Lane7"}));
        QCOMPARE(editor->widget.GetLaneShape(1, 1), third);
        QCOMPARE(editor->widget.GetLaneShape(1, 7), static_cast<QShapeLane*>(nullptr));
    }

    // A new type replaces the rule by a fresh one of that type under the same name; a listed type the
    // editor does not build leaves the rule as it was.
    void RetypedRuleKeepsItsName()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 1}}, {}, {{264, "Stop", 1, 0}}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(4);
        auto* types = editor->Child<QComboBox>("m_cmbRuleType");
        QCOMPARE(editor->widget.RuleOperator()->GetShapeCount(), 1);

        editor->watch.ClearMessages();
        types->setCurrentIndex(types->findText(GetRuleTypeName(266)));
        MultiSceneRuleItem* rule = editor->widget.SceneRules(1).value(0);
        QVERIFY(rule);
        QCOMPARE(int(rule->nRuleType), 266);
        QCOMPARE(rule->strName, QStringLiteral("Stop"));
        QCOMPARE(editor->widget.RuleOperator()->GetShapeCount(), 0);
        QCOMPARE(editor->watch.Messages(), QStringList());

        types->setCurrentIndex(types->findText(GetRuleTypeName(27)));
        QTRY_COMPARE(editor->watch.Messages(), QStringList{QStringLiteral("Can't create rule!")});
        QCOMPARE(int(editor->widget.SceneRules(1).value(0)->nRuleType), 266);
        QCOMPARE(types->currentText(), GetRuleTypeName(266));

        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.rules.size(), 1);
        QCOMPARE(device.rules[0].nRuleType, 266);
        QCOMPARE(RuleName(device.rules[0].ToRecord()), QStringLiteral("Stop"));
        QCOMPARE(RulePreset(device.rules[0].ToRecord()), 1);
    }

    // Moving a calibrated plate drops its calibration: the scene cannot be left until it is calibrated again.
    void DraggingAPlateUndoesItsCalibration()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 0}, {2, "B", 0}}, {}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(3);
        QVERIFY(editor->widget.ScenePlate(1)->bCalibrated);
        // The stored plate spans device (3000, 3000)-(5000, 4000): its top edge runs along pixel row 211.
        normalpage::Drag(editor->Child<QDrawWidget>("m_videoWidget_Plate"), QPoint(344, 211), QPoint(354, 231));
        QVERIFY(!editor->widget.ScenePlate(1)->bCalibrated);

        editor->watch.ClearMessages();
        editor->Scenes()->setCurrentCell(1, 0);
        QTRY_COMPARE(editor->watch.Messages(), QStringList{QStringLiteral("Plate: Please complete calibration!")});
        QCOMPARE(editor->widget.CurrentPresetId(), 1);
        QCOMPARE(editor->Press("m_btnPlateCalib"), QStringList{QStringLiteral("Calibrate Success!")});
        editor->Scenes()->setCurrentCell(1, 0);
        QCOMPARE(editor->widget.CurrentPresetId(), 2);
    }

    // A stored rule this editor cannot build ends the load at the scene rules; the editor stays disabled.
    void StoredRuleOfAnotherTypeFailsTheLoad()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 1}}, {}, {{258, "Against", 1, 0}, {262, "Fast", 1, 0}}));
        auto editor = std::make_unique<Editor>(m_login);
        editor->widget.ReloadChannel();
        QTRY_COMPARE_WITH_TIMEOUT(editor->watch.Messages(),
                                  QStringList{QStringLiteral("Load scene rule information failed!")}, 20000);
        QVERIFY(!editor->Child<QPushButton>("m_btnApply")->isEnabled());
        QCOMPARE(editor->Scenes()->rowCount(), 0);
        editor.reset();
        QCOMPARE(DomeRecords().TrackMode(m_login), kLoadedTrackMode);
    }

    // A plate's sides are labelled with their lengths in picture pixels: on a canvas of half the picture's
    // size (the dome's frames are 704 x 576) a 100 x 50 rectangle measures 200 and 100.
    void PlateSidesShowPictureLengths()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 0}}, {}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        editor->Child<QDrawWidget>("m_videoWidget_Plate")->setFixedSize(kCanvas / 2);
        QCOMPARE(editor->Press("m_btnDeletePlate"), QStringList());
        QVERIFY(!editor->widget.ScenePlate(1));
        QCOMPARE(editor->AddCalibratedPlate(), QStringList{QStringLiteral("Calibrate Success!")});
        QShapeOperator* op = editor->widget.PlateOperator();
        auto* tabs = editor->Child<QTabWidget>("m_tabMainWidget");
        auto lengths = [op, tabs] {
            // Coming back to the plate page measures again, with the picture size of the latest frame.
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(3);
            DrawRecorder device;
            {
                QPainter painter(&device);
                op->Paint(&painter);
            }
            QStringList numbers;
            for (const DrawRecorder::Text& text : device.texts) {
                bool number = false;
                text.text.toInt(&number);
                if (number)
                    numbers << text.text;
            }
            return numbers;
        };
        QTRY_COMPARE_WITH_TIMEOUT(lengths(), (QStringList{"200", "100", "200", "100"}), 20000);
    }

    // Rules that cannot be packed for the device are reported at the rule step and nothing is written: not
    // the edited scenes, nor the rules the device had as if they were the new ones.
    void RulesThatCannotBePackedAreNotSaved()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 0}}, {}, {{264, "Stop", 1, 0}}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        editor->Scenes()->item(0, 0)->setText(QStringLiteral("Gate"));
        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(4);
        auto* name = editor->Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Halt"));

        // The one rule's buffer: its header and its record.
        g_refusedSize = sizeof(IvsRuleHeader) + IvsFindRuleType(264)->nRecordSize;
        QSignalSpy results(&editor->widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        QCOMPARE(editor->Press("m_btnApply"),
                 QStringList{QStringLiteral("Save rule configuration information failed!")});
        QCOMPARE(g_refusedSize.load(), std::size_t(0));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultApplyFailed);
        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(QString::fromUtf8(device.scenes.scenes[0].szName), QStringLiteral("A"));
        QCOMPARE(device.rules.size(), 1);
        QCOMPARE(RuleName(device.rules[0].ToRecord()), QStringLiteral("Stop"));

        // With the memory there, the same Apply writes both.
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords saved;
        QVERIFY(saved.Read(m_login));
        QCOMPARE(QString::fromUtf8(saved.scenes.scenes[0].szName), QStringLiteral("Gate"));
        QCOMPARE(saved.rules.size(), 1);
        QCOMPARE(RuleName(saved.rules[0].ToRecord()), QStringLiteral("Halt"));
    }

    // A scene holds at most the device's rules per scene (10 on the dome), all scenes together 32.
    void RuleLimits_data()
    {
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("rulesPerScene");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("scene full") << 1 << 10 << "Outrun max rule number at the current scene!";
        QTest::newRow("all scenes full") << 4 << 8 << "Outrun max rule number!";
    }
    void RuleLimits()
    {
        QFETCH(int, scenes);
        QFETCH(int, rulesPerScene);
        QFETCH(QString, refusal);
        QList<SceneSeed> seeds;
        QList<RuleSeed> rules;
        for (int scene = 1; scene <= scenes; ++scene) {
            seeds.append({scene, QStringLiteral("S%1").arg(scene), 0});
            for (int i = 1; i <= rulesPerScene; ++i)
                rules.append({264, QStringLiteral("P%1").arg(i), scene, 0});
        }
        QVERIFY(SeedDome(m_login, seeds, {}, rules));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->Rules()->rowCount(), rulesPerScene);
        QCOMPARE(editor->Press("m_btnAddRule"), QStringList{refusal});
        QCOMPARE(editor->Rules()->rowCount(), rulesPerScene);
    }

    // Scene names and the rule names of a scene must be given and unique before anything is written; a
    // rule with a name taken is not left.
    void NamesAreCheckedBeforeAWrite()
    {
        QVERIFY(SeedDome(m_login, {{1, "A", 0}, {2, "B", 0}}, {}, {{264, "P1", 1, 0}, {264, "P2", 1, 0}}));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        editor->Scenes()->item(1, 0)->setText(QStringLiteral("A"));
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Scene name can't repeat!")});
        editor->Scenes()->item(1, 0)->setText(QString());
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Scene name can't be empty!")});
        editor->Scenes()->item(1, 0)->setText(QStringLiteral("B"));

        editor->Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(4);
        auto* name = editor->Child<QLineEdit>("m_edtRuleName");
        QCOMPARE(name->text(), QStringLiteral("P1"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("P2"));
        QCOMPARE(editor->widget.SceneRules(1).at(0)->strName, QStringLiteral("P2"));
        editor->watch.ClearMessages();
        editor->Rules()->setCurrentCell(1, 0);
        QTRY_COMPARE(editor->watch.Messages(), QStringList{QStringLiteral("Rule name can't repeat!")});
        QCOMPARE(editor->Rules()->currentRow(), 0);
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Rule name can't repeat!")});

        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(QString::fromUtf8(device.scenes.scenes[1].szName), QStringLiteral("B"));
        QCOMPARE(RuleName(device.rules.at(0).ToRecord()), QStringLiteral("P1"));
    }

    // What one editor saved, a fresh editor shows and saves again unchanged.
    void SaveThenReopenIsEqual()
    {
        QVERIFY(SeedDome(m_login, {{4, "Gate", 2}, {6, "Bridge", 1}}, {{6, 15}, {4, 25}},
                         {{258, "Against", 4, 1}, {266, "Cross", 6, 0}, {267, "Yellow", 4, 0}}));
        DomeRecords first;
        {
            std::unique_ptr<Editor> editor;
            QCOMPARE(Open(editor), QStringList());
            editor->Child<QComboBox>("m_cmbPlateHints")->setCurrentIndex(18);
            QCOMPARE(editor->Press("m_btnSave"), QStringList{QStringLiteral("Save Success!")});
            QVERIFY(first.Read(m_login));
        }
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->SceneNames(), (QStringList{"Gate", "Bridge"}));
        QCOMPARE(editor->Child<QComboBox>("m_cmbPlateHints")->currentText(), QStringLiteral("粤"));
        QCOMPARE(editor->widget.SceneLanes(4).size(), 2);
        QCOMPARE(editor->widget.SceneRules(4).size(), 2);
        QCOMPARE(editor->Press("m_btnSave"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords second;
        QVERIFY(second.Read(m_login));

        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&second.scenes), sizeof second.scenes),
                 QByteArray(reinterpret_cast<const char*>(&first.scenes), sizeof first.scenes));
        QCOMPARE(second.global->nLaneCount, 2);
        QCOMPARE(second.global->furtherScenes[0].nLaneCount, 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(second.global->lanes), sizeof second.global->lanes),
                 QByteArray(reinterpret_cast<const char*>(first.global->lanes), sizeof first.global->lanes));
        QCOMPARE(second.plates.size(), first.plates.size());
        for (int i = 0; i < first.plates.size(); ++i)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(&second.plates[i]), sizeof(IvsPlateCalibration)),
                     QByteArray(reinterpret_cast<const char*>(&first.plates[i]), sizeof(IvsPlateCalibration)));
        QCOMPARE(second.rules.size(), 3);
        for (int i = 0; i < first.rules.size(); ++i)
            QCOMPARE(second.rules[i].stored, first.rules[i].stored);
    }
};

QTEST_MAIN(TestMultiScene)
#include "tst_multiscene.moc"
