// The speed-dome traffic page in a small host that drives it as the intelligent-tracking traffic editor
// does (records read from the site's traffic dome, the page's record readers on a load thread, then the
// display; on save the checks, the writers and the device writes), against the dome's presets and
// analyser: scenes on presets, day and night times, lanes, calibration and its test, detect and exclude
// regions, reference sizes, rules with their traffic-flow entries, and a save read back equal.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QThread>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/qsdtrafficeventwidget.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivstrafficflow.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/devicelanes.h"
#include "ruvena/domepagehost.h"
#include "ruvena/domesite.h"
#include "ruvena/flowblocks.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"
#include "sim/simptz.h"
#include "sonara/sonadisplaysurface.h"

using namespace normalpage;

namespace {

using domesite::kDomeSerial;
using domesite::LastDomePreset;
using devicepolygons::Near;
using devicepolygons::SamePolygon;
using devicepolygons::Square;

// --- the device's records, as a test lays them on the dome ----------------------------------------------

struct SeedRule
{
    int type = 0;
    QString name;
    int lane = 0;
};

struct SeedScene
{
    int preset = 1;
    QString name;
    int lanes = 2;
    bool calibration = true;
    bool detect = true;
    int excludes = 0;
    QList<SeedRule> rules;        // flow-state rules (281) go to the traffic-flow record
    SDDayNightTimes times = kSDDefaultDayNight;
};

// The dome's analysis configuration with these scenes, each on its preset stored at its own pan.
struct DeviceConfig
{
    std::unique_ptr<IvsIntelliTrackScene> scene = std::make_unique<IvsIntelliTrackScene>();
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    IvsAnalyseRule rules;
    std::unique_ptr<IvsTrafficFlowStat> flow = std::make_unique<IvsTrafficFlowStat>();

    ~DeviceConfig()
    {
        FreeGlobalLists(global.get());
        FreeRuleBuffer(&rules);
        FreeTrafficFlowLists(flow.get());
    }
};

IvsLane SeedLane(int index)
{
    return devicelanes::UprightLane(1500 + index * 1200, 1000, 1, 1);
}

IvsRuleRecord SeedRuleRecord(const SeedRule& seed, int preset)
{
    IvsNewRuleInfo info;
    info.strName = seed.name;
    info.nScenePreset = preset;
    IvsRuleRecord record = CreateTrafficRule(IvsRuleEditor::SpeedDomeTraffic, seed.type, info);
    SetRuleLane(record, seed.lane);
    if (IvsPolygon* region = RuleRegion(record); region && (seed.type == 264 || seed.type == 3))
        *region = Square(3000, 3000, 1500);
    return record;
}

void BuildConfig(const QList<SeedScene>& scenes, DeviceConfig* config)
{
    InitIntelliTrackSceneRecord(config->scene.get(), false);
    std::strcpy(config->scene->szCategory, "MultiScene");
    PrepareGlobalRead(config->global.get());
    PrepareModuleRead(config->module.get());
    const int further = int(scenes.size()) - 1;
    auto* dayNight = ReplaceListForWrite<IvsDayNightEntry>(&config->global->dayNightList, further);
    auto* calibrations = ReplaceListForWrite<IvsSceneCalibration>(&config->global->calibrationList, further);
    config->global->nFurtherSceneCount = further;
    std::vector<IvsRuleRecord> records;
    QMap<int, QList<SeedRule>> flows;
    for (int n = 0; n < scenes.size(); ++n) {
        const SeedScene& seed = scenes.at(n);
        IvsTrackScene& element = config->scene->scenes[n];
        element.nPreset = seed.preset;
        CopyTextToField(seed.name, element.szName, int(sizeof element.szName));
        ++config->scene->nSceneCount;

        int32_t* laneCount = n == 0 ? &config->global->nLaneCount : &config->global->furtherScenes[n - 1].nLaneCount;
        IvsLane* lanes = n == 0 ? config->global->lanes : config->global->furtherScenes[n - 1].lanes;
        std::strcpy(n == 0 ? config->global->szSceneType : config->global->furtherScenes[n - 1].szSceneType, "Traffic");
        *laneCount = seed.lanes;
        for (int i = 0; i < seed.lanes; ++i)
            lanes[i] = SeedLane(i);
        IvsTimePeriod day{seed.times[0], seed.times[1], seed.times[2], seed.times[3], seed.times[4], seed.times[5]};
        IvsTimePeriod night{seed.times[6], seed.times[7], seed.times[8], seed.times[9], seed.times[10], seed.times[11]};
        if (n == 0) {
            config->global->dayPeriod = day;
            config->global->nightPeriod = night;
            if (seed.calibration) {
                config->global->nCalibrateAreaCount = 1;
                config->global->calibrateAreas[0] = devicepolygons::StaffedCalibration();
            }
        } else {
            dayNight[n - 1].day = day;
            dayNight[n - 1].night = night;
            if (seed.calibration) {
                calibrations[n - 1].nAreaCount = 1;
                calibrations[n - 1].areas[0] = devicepolygons::StaffedCalibration();
            }
        }

        IvsAnalyseModuleEntry& module = config->module->modules[n];
        module.nPreset = seed.preset;
        if (seed.detect) {
            module.detectRegion = Square(1000, 1000, 6000);
            module.nExcludeRegionCount = seed.excludes;
            for (int i = 0; i < seed.excludes; ++i)
                module.excludeRegions[i] = Square(1200 + i * 1500, 5500, 1000);
        }
        module.nReferSizeCount = 2;
        module.fBaseWidth = 800.0f;
        module.fBaseHeight = 600.0f;
        module.referSizes[0] = {3000, 3000, 1.0f};
        module.referSizes[1] = {5000, 5000, 0.5f};
        ++config->module->nModuleCount;

        for (const SeedRule& rule : seed.rules) {
            if (rule.type == kIvsRuleTypeFlowState)
                flows[seed.preset] << rule;
            else
                records.push_back(SeedRuleRecord(rule, seed.preset));
        }
    }
    QList<IvsRuleToWrite> toWrite;
    for (const IvsRuleRecord& record : records)
        toWrite << RuleToWrite(record);
    WriteRuleBuffer(&config->rules, toWrite);

    flowblocks::WriteFlowBlocks(config->flow.get(), flows, SeedRuleRecord);
}

// Two complete scenes on presets 1 and 3.
QList<SeedScene> TwoScenes()
{
    SeedScene gate;
    gate.preset = 1;
    gate.name = QStringLiteral("Gate");
    gate.excludes = 1;
    gate.rules = {{27, QStringLiteral("Rule1"), 0}, {262, QStringLiteral("Rule2"), 1}};
    SeedScene bridge;
    bridge.preset = 3;
    bridge.name = QStringLiteral("Bridge");
    bridge.rules = {{267, QStringLiteral("Rule1"), 0}};
    return {gate, bridge};
}

// --- the host -----------------------------------------------------------------------------------------

// The page as the intelligent-tracking traffic editor holds it: built by the form loader as its child
// m_widSDConfig, given the editor's records, loaded and saved in the editor's order.
class Host : public domesite::DomePageHost<QSDTrafficEventWidget> {
public:
    explicit Host(const QString& formsDir = RuvenaFormsDir())
    {
        if (!CapsRead())
            return;
        // The rule types the tests choose from, in this order.
        SetRuleTypes({27, 262, 263, 258, 264, 267, 281});
        caps->nMaxRulesPerScene = 4;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());

        if (!BuildPage(formsDir, "QSDTrafficEventWidget", "m_widSDConfig",
                       {"m_videoWidget_PTZScene", "m_videoWidget_Lane", "m_videoWidget_Detect", "m_videoWidget_Calib",
                        "m_videoWidget_ReferSize", "m_videoWidget_Rule"}))
            return;
        // The editor's InitUI.
        page->SetVideoOperator(&video);
        page->SetCapabilities(caps.get(), split.get(), sceneCaps.get());
        page->SetSceneRecord(scene.get());
        page->SetRuleConfigDialog(&dialog);
        window.show();
        InitIntelliTrackSceneRecord(scene.get(), false);
    }

    ~Host()
    {
        ClosePage();
        FreeGlobalLists(global.get());
        FreeRuleBuffer(&rules);
        FreeTrafficFlowLists(flow.get());
    }

    // The dome's records laid on the device, each scene's preset stored at its own pan.
    bool Seed(const QList<SeedScene>& scenes)
    {
        DeviceConfig config;
        BuildConfig(scenes, &config);
        for (const SeedScene& seed : scenes)
            domesite::StorePreset(seed.preset, seed.name);
        int error = 0;
        return sdk.SetConfig(login, "IntelliTrackScene", 0, config.scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseGlobal", 0, config.global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseModule", 0, config.module.get(), int(sizeof(IvsAnalyseModule)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, &config.rules, int(sizeof(IvsAnalyseRule)), &error, 10000) == 1
               && sdk.SetConfig(login, "TrafficFlowStat", 0, config.flow.get(), int(sizeof(IvsTrafficFlowStat)), &error, 7000) == 1;
    }

    // The editor's load: records read, the page's readers on a load thread, then the display.
    bool Load()
    {
        page->ClearConfigUI();
        page->ResetUI();
        int error = 0;
        InitIntelliTrackSceneRecord(scene.get(), false);
        PrepareGlobalRead(global.get());
        PrepareModuleRead(module.get());
        PrepareRuleRead(&rules, kIvsRuleBufferLarge);
        PrepareTrafficFlowRead(flow.get());
        if (sdk.GetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 3000) != 1
            || sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 3000) != 1
            || sdk.GetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof(IvsAnalyseModule)), &error, 3000) != 1
            || sdk.GetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof(IvsAnalyseRule)), &error, 3000) != 1
            || sdk.GetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof(IvsTrafficFlowStat)), &error, 3000) != 1)
            return false;
        QSDTrafficEventWidget* sd = page;
        // On a thread of its own, as the editor's load task runs them.
        bool loaded = false;
        std::unique_ptr<QThread> loader(QThread::create([sd, this, &loaded] {
            sd->LoadLanes(global.get());
            sd->LoadCalibrations(global.get());
            sd->LoadDayNightTimes(global.get());
            sd->LoadDetectRegions(module.get());
            sd->LoadReferenceSizes(module.get());
            loaded = sd->LoadRules(&rules) && sd->LoadTrafficFlowStat(flow.get());
        }));
        loader->start();
        loader->wait();
        page->UpdateConfigUI();
        page->SetDeviceInfo(login, 0);
        page->SetPtzDevice(login, 0);
        page->ShowScenes();
        OpenVideo();
        return loaded;
    }

    // The editor's apply: the checks, the writers in order, the writes; the global record stored clears
    // the calibration changes.
    bool Save()
    {
        if (!page->CheckConfig())
            return false;
        std::strcpy(scene->szCategory, "MultiScene");
        page->GetSceneRecord(scene.get());
        page->GetGlobalConfig(global.get());
        page->GetModuleConfig(module.get());
        page->GetRuleConfig(&rules);
        page->GetTrafficFlowStat(flow.get());
        int error = 0;
        if (sdk.SetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 7000) != 1
            || sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) != 1)
            return false;
        page->SetCalibrationChanged(false);
        return sdk.SetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof(IvsAnalyseModule)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof(IvsAnalyseRule)), &error, 10000) == 1
               && sdk.SetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof(IvsTrafficFlowStat)), &error, 7000) == 1;
    }

    QTreeWidget* Tree() { return Child<QTreeWidget>("m_trDetectRegion"); }

    std::unique_ptr<IvsIntelliTrackScene> scene = std::make_unique<IvsIntelliTrackScene>();
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    IvsAnalyseRule rules;
    std::unique_ptr<IvsTrafficFlowStat> flow = std::make_unique<IvsTrafficFlowStat>();
};

bool SurfaceShown(QWidget* window)
{
    auto* surface = window ? window->findChild<Sonara::CSonaDisplaySurface*>() : nullptr;
    return surface && surface->isVisible();
}

} // namespace

class TestSdTrafficEvent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_configDir.Start(); }

    void init() { Sim::PtzDomes::Instance()->Reset(); }

    // A form without one of the bound children gives a page that leaves every host call alone.
    void incompleteFormIgnoresTheHost()
    {
        QTemporaryDir forms;
        QVERIFY(forms.isValid());
        QVERIFY(CopyFormsWith(forms, QStringLiteral("QSDTrafficEventWidget.ui"), "name=\"m_tblRulesWidget\"",
                              "name=\"m_tblRulesRenamed\""));

        Host host(forms.path());
        QVERIFY(host.Ready());
        QVERIFY(!host.page->CheckUI());
        QVERIFY(host.Seed(TwoScenes()));
        MessageCatcher messages;
        host.Load();
        QCOMPARE(host.Scenes()->rowCount(), 0);
        QVERIFY(!host.page->CheckConfig());
        // Nothing of the records is touched.
        const int32_t lanes = host.global->nLaneCount;
        const int32_t ruleCount = host.rules.nRuleCount;
        host.page->GetGlobalConfig(host.global.get());
        host.page->GetRuleConfig(&host.rules);
        QCOMPARE(host.global->nLaneCount, lanes);
        QCOMPARE(host.rules.nRuleCount, ruleCount);
        QVERIFY(messages.Texts().isEmpty());
    }

    // The loaded scenes, the switch between them moving the dome, new scenes on free presets, and deletes.
    void scenesOnPresets()
    {
        Host host;
        QVERIFY(host.Ready());
        QCOMPARE(host.page->objectName(), QStringLiteral("m_widSDConfig"));
        QVERIFY(host.Seed(TwoScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.Scenes()->rowCount(), 2);
        QCOMPARE(host.Scenes()->item(1, 0)->text(), QStringLiteral("Bridge"));
        QCOMPARE(host.page->GetCurrentScene(), 1);
        QCOMPARE(LastDomePreset(), 1);
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Rule")->currentText(), QStringLiteral("Gate"));

        host.SelectScene(1);
        QCOMPARE(host.page->GetCurrentScene(), 3);
        QCOMPARE(LastDomePreset(), 3);
        Sim::PtzPosition position;
        QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
        QCOMPARE(position.pan, 60.0);
        // Every selector follows; choosing one switches the scene.
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Lane")->currentIndex(), 1);
        host.Child<QComboBox>("m_cmbScene_Detect")->setCurrentIndex(0);
        QCOMPARE(host.page->GetCurrentScene(), 1);
        QCOMPARE(host.Scenes()->currentRow(), 0);

        // A new scene takes the smallest free preset and the first free name, stored where the dome looks.
        Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 100.0, 30.0, 1.0);
        host.Click("m_btnAddScene");
        QCOMPARE(host.Scenes()->rowCount(), 3);
        QCOMPARE(host.Scenes()->item(2, 0)->text(), QStringLiteral("Scene1"));
        QCOMPARE(host.page->GetCurrentScene(), 2);
        Sim::PtzPosition stored;
        QVERIFY(Sim::PtzDomes::Instance()->PresetPosition(kDomeSerial, 0, 2, &stored));
        QCOMPARE(stored.pan, 100.0);
        QVERIFY(host.page->IsCalibrationChanged(2));
        // Leaving the new, empty scene is refused until it is complete; so is a fourth scene.
        host.SelectScene(0);
        QCOMPARE(host.page->GetCurrentScene(), 2);
        QCOMPARE(host.Scenes()->currentRow(), 2);
        QVERIFY(messages.Texts().contains(QStringLiteral("Please draw calibration region!")));
        messages.Clear();
        host.Click("m_btnAddScene");
        QCOMPARE(host.Scenes()->rowCount(), 3);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw calibration region!")});

        // A renamed scene repeating another's name is refused by the check.
        host.Scenes()->item(2, 0)->setText(QStringLiteral("Gate"));
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Param")->itemText(2), QStringLiteral("Gate"));
        messages.Clear();
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts().value(0), QStringLiteral("Scene name can't repeat!"));

        // Deleting it removes its preset from the dome; adding again reuses preset and name.
        host.Click("m_btnDeleteScene");
        QCOMPARE(host.Scenes()->rowCount(), 2);
        QVERIFY(!Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(2));
        QVERIFY(host.page->GetCurrentScene() == 1 || host.page->GetCurrentScene() == 3);
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Calib")->count(), 2);
        host.Click("m_btnAddScene");
        QCOMPARE(host.Scenes()->item(2, 0)->text(), QStringLiteral("Scene1"));
        QCOMPARE(host.page->GetCurrentScene(), 2);

        // Without scenes the configuration is refused.
        host.Click("m_btnDeleteScene");
        host.SelectScene(0);
        host.Click("m_btnDeleteScene");
        host.Click("m_btnDeleteScene");
        QCOMPARE(host.Scenes()->rowCount(), 0);
        QCOMPARE(host.page->GetCurrentScene(), -1);
        messages.Clear();
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("It must include one scene at least!")});
    }

    // Each video page shows its own window; a page without video shows none; a reset goes back to the
    // scene page and the rule information page.
    void pagesShowTheirVideo()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(TwoScenes()));
        QVERIFY(host.Load());
        auto* tabs = host.Child<QTabWidget>("m_tabMainWidget");
        QCOMPARE(tabs->count(), 7);
        const char* canvases[6] = {"m_videoWidget_PTZScene", "m_videoWidget_Lane",      "m_videoWidget_Detect",
                                   "m_videoWidget_Calib",    "m_videoWidget_ReferSize", "m_videoWidget_Rule"};
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(host.Child<QWidget>(canvases[0])), 20000);
        for (int page = 1; page < 6; ++page) {
            tabs->setCurrentIndex(page);
            QVERIFY(SurfaceShown(host.Child<QWidget>(canvases[page])));
            QVERIFY(!SurfaceShown(host.Child<QWidget>(canvases[page - 1])));
        }
        tabs->setCurrentIndex(6);
        for (const char* canvas : canvases)
            QVERIFY(!SurfaceShown(host.Child<QWidget>(canvas)));
        host.Child<QStackedWidget>("m_stackedRuleWidget")->setCurrentIndex(1);
        host.page->ResetUI();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(host.Child<QStackedWidget>("m_stackedRuleWidget")->currentWidget(), host.Child<QWidget>("m_ruleInfoPage"));
    }

    void fourthSceneIsRefused()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        SeedScene third = scenes.at(1);
        third.preset = 5;
        third.name = QStringLiteral("Tunnel");
        scenes << third;
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        host.Click("m_btnAddScene");
        QCOMPARE(host.Scenes()->rowCount(), 3);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max scene number!")});
    }

    void dayAndNightTimes_data()
    {
        QTest::addColumn<QList<int>>("combos");   // day start h, m, day end h, m, night start h, m, night end h, m
        QTest::addColumn<QString>("message");   // the times are on the Parameter tab; the message says so
        QTest::newRow("day over midnight, night in the gap") << QList<int>{22, 0, 6, 0, 6, 0, 22, 0} << QString();
        QTest::newRow("touching ends") << QList<int>{9, 0, 16, 0, 16, 0, 9, 0} << QString();
        QTest::newRow("night overlaps the day") << QList<int>{22, 0, 6, 0, 7, 0, 23, 0}
                                               << QStringLiteral("Parameter: Bright and dim time can't intersect!");
        QTest::newRow("both over midnight") << QList<int>{22, 0, 6, 0, 21, 0, 5, 0}
                                            << QStringLiteral("Parameter: Bright and dim time can't intersect!");
        QTest::newRow("empty day") << QList<int>{9, 30, 9, 30, 20, 0, 4, 0}
                                   << QStringLiteral("Parameter: Start time and end time can't be same!");
    }

    void dayAndNightTimes()
    {
        QFETCH(QList<int>, combos);
        QFETCH(QString, message);
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[1].times = {8, 0, 0, 15, 0, 0, 19, 30, 0, 3, 0, 0};
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        // The second scene's stored times show when it is chosen.
        host.SelectScene(1);
        QCOMPARE(host.Child<QComboBox>("m_cmbDayStartHour")->currentData().toInt(), 8);
        QCOMPARE(host.Child<QComboBox>("m_cmbNightStartMinute")->currentData().toInt(), 30);
        QCOMPARE(host.Child<QComboBox>("m_cmbNightEndHour")->currentData().toInt(), 3);

        const char* names[8] = {"m_cmbDayStartHour",   "m_cmbDayStartMinute",   "m_cmbDayEndHour",   "m_cmbDayEndMinute",
                                "m_cmbNightStartHour", "m_cmbNightStartMinute", "m_cmbNightEndHour", "m_cmbNightEndMinute"};
        for (int i = 0; i < 8; ++i)
            SetComboCurrentData(host.Child<QComboBox>(names[i]), combos.at(i));
        // Saved while the operator is on the Rule tab.
        auto* tabs = host.Child<QTabWidget>("m_tabMainWidget");
        tabs->setCurrentWidget(host.Child<QWidget>("m_wRulePage"));
        const bool saved = host.Save();
        // A refusal brings the tab with the times to the front.
        QCOMPARE(tabs->currentWidget(), host.Child<QWidget>(message.isEmpty() ? "m_wRulePage" : "m_wParamPage"));
        if (!message.isEmpty()) {
            QVERIFY(!saved);
            QCOMPARE(messages.Texts(), QStringList{message});
            return;
        }
        QVERIFY(saved);
        QVERIFY(messages.Texts().isEmpty());
        // The second scene's times went to its day-night entry; the first scene kept its own.
        const auto* entry = ListEntryAt<IvsDayNightEntry>(host.global->dayNightList, 0);
        QVERIFY(entry);
        QCOMPARE(entry->day.nStartHour, combos[0]);
        QCOMPARE(entry->day.nEndHour, combos[2]);
        QCOMPARE(entry->night.nStartHour, combos[4]);
        QCOMPARE(entry->night.nEndMinute, combos[7]);
        QCOMPARE(host.global->dayPeriod.nStartHour, 9);
        QCOMPARE(host.global->nightPeriod.nEndHour, 4);
        QCOMPARE(host.global->dayNightList.nFilled, 1);
    }

    // Lanes per scene: values carried as read, new lanes drawn, texts cut at a character boundary, deletes
    // renaming the rest and the rules' lane numbers checked against them.
    void lanesPerScene()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[1].lanes = 3;
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.Lanes()->rowCount(), 2);
        QCOMPARE(host.Lanes()->item(1, 0)->text(), QStringLiteral("Lane2"));

        // Second scene: a direction and both texts on its second lane, a 16-character name whose UTF-8 form
        // is longer than the field.
        host.SelectScene(1);
        QCOMPARE(host.Lanes()->rowCount(), 3);
        host.Lanes()->setCurrentCell(1, 0);
        SetComboCurrentData(host.Child<QComboBox>("m_cmbDriveDirection"), 1);
        auto* up = host.Child<QLineEdit>("m_edtUpGoing");
        auto* down = host.Child<QLineEdit>("m_edtDownGoing");
        QCOMPARE(up->maxLength(), 16);
        up->setFocus();
        QTest::keyClicks(up, QStringLiteral("North"));
        down->setFocus();
        const QString longName = QStringLiteral("东西南北中发白东西南北中发白东西");
        QCOMPARE(longName.size(), 16);
        down->setText(longName);
        emit down->textEdited(longName);
        // A new lane, drawn on the canvas, starts with line types 1 and 1.
        auto* canvas = host.Child<QWidget>("m_videoWidget_Lane");
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpLane);
        host.Click("m_btnAddLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 4);
        PaintFrame(op);
        for (const QPoint& point : {QPoint(450, 100), QPoint(450, 450), QPoint(520, 100), QPoint(520, 450)})
            LeftClick(canvas, point);
        QVERIFY(!op->IsDrawing() && !op->HasIncompleteShape());
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        const IvsFurtherScene& second = host.global->furtherScenes[0];
        QCOMPARE(second.nLaneCount, 4);
        QCOMPARE(second.lanes[1].nDriveDirection, 1);
        QCOMPARE(QByteArray(second.lanes[1].szUpGoing), QByteArray("North"));
        // Five whole characters (15 bytes) fit; the sixth would split.
        QCOMPARE(QByteArray(second.lanes[1].szDownGoing, 16), longName.left(5).toUtf8() + QByteArray(1, '\0'));
        QCOMPARE(second.lanes[3].nLeftLineType, 1);
        QCOMPARE(second.lanes[3].nRightLineType, 1);
        QCOMPARE(second.lanes[3].nLeftLineCount, 2);

        // Read back: the same on the second scene.
        QVERIFY(host.Load());
        host.SelectScene(1);
        QCOMPARE(host.Lanes()->rowCount(), 4);
        host.Lanes()->setCurrentCell(1, 0);
        QCOMPARE(host.Child<QComboBox>("m_cmbDriveDirection")->currentData().toInt(), 1);
        QCOMPARE(up->text(), QStringLiteral("North"));
        QCOMPARE(down->text(), longName.left(5));

        // Deleting the second of four lanes renames the rest; a rule on lane 3 (the fourth) is then refused.
        host.Click("m_btnDeleteLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 3);
        QCOMPARE(host.Lanes()->item(1, 0)->text(), QStringLiteral("Lane2"));
        QCOMPARE(host.Lanes()->item(2, 0)->text(), QStringLiteral("Lane3"));
        QVERIFY(host.Save());
        QCOMPARE(host.global->furtherScenes[0].nLaneCount, 3);
    }

    void lanesKeepTheirValuesAndLaneNumbersAreChecked()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[0].lanes = 3;
        scenes[0].rules = {{262, QStringLiteral("Fast"), 2}, {263, QStringLiteral("Slow"), 0}};
        QVERIFY(host.Seed(scenes));
        // Lane 1 as the device holds it: values 3 and 0.
        int error = 0;
        PrepareGlobalRead(host.global.get());
        QVERIFY(host.sdk.GetConfig(host.login, "VideoAnalyseGlobal", 0, host.global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 3000) == 1);
        host.global->lanes[0].nLeftLineType = 3;
        host.global->lanes[0].nRightLineType = 0;
        QVERIFY(host.sdk.SetConfig(host.login, "VideoAnalyseGlobal", 0, host.global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1);
        MessageCatcher messages;
        QVERIFY(host.Load());
        QVERIFY(host.Save());
        QCOMPARE(host.global->lanes[0].nLeftLineType, 3);
        QCOMPARE(host.global->lanes[0].nRightLineType, 0);

        // The rule on lane 2 loses its lane when the second lane goes.
        host.Lanes()->setCurrentCell(1, 0);
        host.Click("m_btnDeleteLaneLine");
        messages.Clear();
        QVERIFY(!host.Save());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Fast lane number is not exist!")});
    }

    void rulesOfOneTypeNeedTheirOwnLanes()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[0].rules = {{262, QStringLiteral("Fast1"), 0}, {263, QStringLiteral("Slow"), 0},
                           {262, QStringLiteral("Fast2"), 0}};
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QVERIFY(!host.Save());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TrafficOverSpeed exist the same lane number!")});
        // Over-speed and under-speed on one lane pass.
        qobject_cast<QRuleItemWidget*>(host.Rules()->cellWidget(2, 0))->findChild<QAbstractButton*>(QStringLiteral("m_btnDelRule"))->click();
        QCOMPARE(host.Rules()->rowCount(), 2);
        messages.Clear();
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
    }

    // The calibration area read with its staffs, tested once stored, and refused while changed.
    void calibrationAndItsTest()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(TwoScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.Child<QDoubleSpinBox>("m_dspHorRealLength")->value(), 3.5);
        QCOMPARE(host.Child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 2.25);
        QVERIFY(!host.page->IsCalibrationChanged(1));

        // A loaded calibration is tested at once: the staff drawn is measured by the device.
        auto* canvas = host.Child<QWidget>("m_videoWidget_Calib");
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpCalib);
        host.Child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(QSDTrafficEventWidget::kPageCalib);
        host.Click("m_btnTestCalib");
        QIShapeBase* staff = op->GetCurrentShape();
        QVERIFY(staff && staff->IsVisible());
        DrawLine(canvas, op, QPoint(250, 200), QPoint(250, 380));
        QVERIFY(messages.Texts().isEmpty());
        bool measured = false;
        QVERIFY(staff->GetName().toDouble(&measured) > 0.0);
        QVERIFY(measured);

        // Dragging the area marks it changed: no test until stored.
        op->SetCurrentShape(op->GetShape(0));
        QVERIFY(!staff->IsVisible());
        Drag(canvas, QPoint(344, 141), QPoint(354, 151));
        QVERIFY(host.page->IsCalibrationChanged(1));
        host.Click("m_btnTestCalib");
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please save calibration first!")});
        messages.Clear();

        // Written back: staff 0 vertical, staff 1 horizontal; the lengths edited in the boxes.
        auto* horizontal = host.Child<QDoubleSpinBox>("m_dspHorRealLength");
        horizontal->setValue(4.75);
        emit horizontal->editingFinished();
        QVERIFY(host.Save());
        QVERIFY(!host.page->IsCalibrationChanged(1));
        const IvsCalibrateArea& area = host.global->calibrateAreas[0];
        QCOMPARE(host.global->nCalibrateAreaCount, 1);
        QCOMPARE(area.nPointCount, 4);
        QCOMPARE(area.nStaffCount, 2);
        QCOMPARE(area.staffs[0].nKind, 2);
        QCOMPARE(area.staffs[0].fLength, 2.25f);
        QCOMPARE(area.staffs[1].nKind, 1);
        QCOMPARE(area.staffs[1].fLength, 4.75f);
        const auto* second = ListEntryAt<IvsSceneCalibration>(host.global->calibrationList, 0);
        QVERIFY(second && second->nAreaCount == 1);
        host.Click("m_btnTestCalib");
        QVERIFY(messages.Texts().isEmpty());

        // Without calibration the scene is refused.
        host.Click("m_btnDeleteCalib");
        QVERIFY(!host.Save());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw calibration region!")});
    }

    // A scene that is not shown but has no calibration would leave the global record without its part:
    // the save is refused, naming it, and the writer still writes every scene in its place.
    void aSceneWithoutCalibrationRefusesTheSave()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[1].calibration = false;
        scenes[1].times = {7, 0, 0, 17, 0, 0, 19, 0, 0, 5, 0, 0};
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.page->GetCurrentScene(), 1);
        QVERIFY(!host.Save());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Bridge: Please draw calibration region!")});

        // The writer keeps every scene in its place: the second scene's lanes and times are there, its
        // calibration part empty.
        host.page->GetGlobalConfig(host.global.get());
        QCOMPARE(host.global->nCalibrateAreaCount, 1);
        QCOMPARE(host.global->nFurtherSceneCount, 1);
        QCOMPARE(host.global->furtherScenes[0].nLaneCount, 2);
        const auto* calibration = ListEntryAt<IvsSceneCalibration>(host.global->calibrationList, 0);
        QVERIFY(calibration && calibration->nAreaCount == 0);
        const auto* times = ListEntryAt<IvsDayNightEntry>(host.global->dayNightList, 0);
        QVERIFY(times && times->day.nStartHour == 7 && times->night.nEndHour == 5);
    }

    // Exclude regions renamed after a delete, a redrawn detect region without them, the point limit, and a
    // scene whose module holds no detect region.
    void detectAndExcludeRegions()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[0].excludes = 3;
        scenes[1].detect = false;
        QVERIFY(host.Seed(scenes));
        // A capability above what a record holds is kept to the record's 20 points.
        host.caps->nMaxRegionPoints = 32;
        MessageCatcher messages;
        QVERIFY(host.Load());
        QTreeWidget* tree = host.Tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* top = tree->topLevelItem(0);
        QCOMPARE(top->childCount(), 3);
        tree->setCurrentItem(top->child(1));
        host.Click("m_btnDeleteDetect");
        QCOMPARE(top->childCount(), 2);
        QCOMPARE(top->child(1)->text(0), QStringLiteral("Exclude Region2"));
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpDetect);
        QCOMPARE(op->GetShape(0)->GetChildShapes().at(1)->GetName(), QStringLiteral("Exclude Region2"));
        QVERIFY(host.Save());
        QCOMPARE(host.module->modules[0].nExcludeRegionCount, 2);
        QVERIFY(SamePolygon(host.module->modules[0].excludeRegions[1], Square(1200 + 2 * 1500, 5500, 1000)));

        // Redrawing the detect region drops its exclude regions; 25 clicks make a region of 20 points.
        tree->setCurrentItem(top);
        host.Click("m_btnRedrawDetect");
        QCOMPARE(top->childCount(), 0);
        auto* canvas = host.Child<QWidget>("m_videoWidget_Detect");
        QList<QPoint> points;
        for (int i = 0; i < 25; ++i) {
            const double angle = 2 * M_PI * i / 25;
            points << QPoint(352 + int(250 * std::cos(angle)), 288 + int(230 * std::sin(angle)));
        }
        DrawPolygon(canvas, op, points);
        QVERIFY(!op->IsDrawing());
        // The shape itself stops at 20 corners (and its closing point), so nothing drawn is lost on save.
        QCOMPARE(op->GetShape(0)->GetPoints().size(), 21);
        QVERIFY(host.Save());
        QCOMPARE(host.module->modules[0].detectRegion.nPointCount, 20);
        QCOMPARE(host.module->modules[0].nExcludeRegionCount, 0);

        // The second scene's module has no detect region.
        host.SelectScene(1);
        QCOMPARE(host.page->GetCurrentScene(), 3);
        QCOMPARE(tree->topLevelItemCount(), 0);
        messages.Clear();
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw detect region!")});
        host.Click("m_btnAddDetect");
        host.Click("m_btnAddDetect");
        QCOMPARE(messages.Texts().last(), QStringLiteral("Only one detect region can be drawed!"));
    }

    // The device's exclude-region limit holds, a limit of none as well.
    void excludeRegionsKeepTheDeviceLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("two") << 2;
        QTest::newRow("none") << 0;
    }

    void excludeRegionsKeepTheDeviceLimit()
    {
        QFETCH(int, limit);
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[0].excludes = 0;
        QVERIFY(host.Seed(scenes));
        host.caps->nMaxExcludeRegions = limit;
        MessageCatcher messages;
        QVERIFY(host.Load());
        QTreeWidgetItem* top = host.Tree()->topLevelItem(0);
        QVERIFY(top);
        QCOMPARE(top->childCount(), 0);
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpDetect);
        auto* canvas = host.Child<QWidget>("m_videoWidget_Detect");
        for (int i = 0; i < limit; ++i) {
            host.Tree()->setCurrentItem(top);
            host.Click("m_btnAddExclude");
            QCOMPARE(top->childCount(), i + 1);
            DrawPolygon(canvas, op, Square(QPoint(250 + 120 * i, 280), 30));
            QVERIFY(!op->IsDrawing());
        }
        QVERIFY(messages.Texts().isEmpty());
        host.Tree()->setCurrentItem(top);
        host.Click("m_btnAddExclude");
        QCOMPARE(top->childCount(), limit);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max exclude region number!")});
    }

    // Reference rectangles of widths 100, 50 and 200 are written with ratios 1, 0.5 and 2 and read back so.
    void referenceSizes()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(TwoScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpReferSize);
        QCOMPARE(op->GetShapeCount(), 2);
        host.Click("m_btnClearReferSize");
        QCOMPARE(op->GetShapeCount(), 0);
        messages.Clear();
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please draw 2~3 reference size shape!")});

        // Drawn as two corners each (pixels: 100 device units are about 8.6 pixels across).
        auto* canvas = host.Child<QWidget>("m_videoWidget_ReferSize");
        const QList<QPair<QPoint, QPoint>> corners = {{QPoint(100, 100), QPoint(186, 160)},
                                                      {QPoint(300, 300), QPoint(343, 330)},
                                                      {QPoint(400, 100), QPoint(572, 220)}};
        for (const auto& pair : corners) {
            host.Click("m_btnAddReferSize");
            PaintFrame(op);
            LeftClick(canvas, pair.first);
            LeftClick(canvas, pair.second);
            QVERIFY(!op->IsDrawing());
        }
        host.Click("m_btnAddReferSize");
        QCOMPARE(op->GetShapeCount(), 3);
        QVERIFY(host.Save());
        const IvsAnalyseModuleEntry& entry = host.module->modules[0];
        QCOMPARE(entry.nReferSizeCount, 3);
        QCOMPARE(entry.referSizes[0].fRatio, 1.0f);
        QVERIFY(qAbs(entry.referSizes[1].fRatio - 0.5f) < 0.03f);
        QVERIFY(qAbs(entry.referSizes[2].fRatio - 2.0f) < 0.05f);
        QVERIFY(qAbs(entry.fBaseWidth - 1000.0f) < 30.0f);

        // Read back, the later rectangles keep the first one's proportion, scaled by their ratios.
        QVERIFY(host.Load());
        QCOMPARE(op->GetShapeCount(), 3);
        auto* third = static_cast<QShapeRectangular*>(op->GetShape(2));
        auto* first = static_cast<QShapeRectangular*>(op->GetShape(0));
        QVERIFY(qAbs(third->GetHeight() - 2 * first->GetHeight()) <= 2);
        QVERIFY(qAbs(third->GetWidth() - 2 * first->GetWidth()) <= 2);
    }

    // The rule page: the offered types, new rules, the per-scene limit, a type change, deletes.
    void rulesPerScene()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(TwoScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        auto* types = host.Child<QComboBox>("m_cmbRuleType");
        QCOMPARE(types->count(), 7);
        QCOMPARE(types->itemText(0), QStringLiteral("TrafficJam"));
        QCOMPARE(types->itemText(1), QStringLiteral("TrafficOverSpeed"));
        QCOMPARE(types->itemData(1).toInt(), 1);
        QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule2")}));
        QCOMPARE(types->currentText(), QStringLiteral("TrafficJam"));

        // "Add" makes a TrafficJam rule with the first free name; the fifth rule of a scene is refused.
        host.Click("m_btnAddRule");
        QCOMPARE(host.RuleNames().last(), QStringLiteral("Rule3"));
        QCOMPARE(host.Rules()->currentRow(), 2);
        QCOMPARE(types->currentIndex(), 0);
        host.Click("m_btnAddRule");
        host.Click("m_btnAddRule");
        QCOMPARE(host.Rules()->rowCount(), 4);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max rule number at the current scene!")});
        messages.Clear();

        // A type change keeps the name; a parking rule gets its detect region drawn within the scene's.
        types->setCurrentIndex(4);
        QCOMPARE(host.RuleNames().last(), QStringLiteral("Rule4"));
        QShapeOperator* op = host.page->GetShapeOperator(QSDTrafficEventWidget::kOpRule);
        QCOMPARE(op->GetShapeCount(), 2);
        QCOMPARE(op->GetShape(0)->GetName(), QStringLiteral("Max Detect Region"));
        DrawPolygon(host.Child<QWidget>("m_videoWidget_Rule"), op, Square(QPoint(300, 300), 40));
        QVERIFY(!op->IsDrawing());
        // The two new jam rules sit on lane 0 like Rule1.
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("TrafficJam exist the same lane number!")});
        messages.Clear();
        for (int row : {3, 2})
            qobject_cast<QRuleItemWidget*>(host.Rules()->cellWidget(row - 1, 0))
                ->findChild<QAbstractButton*>(QStringLiteral("m_btnDelRule"))
                ->click();
        QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule4")}));
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());

        // Saved in preset order; the parking rule's region and scene are there.
        const QList<IvsStoredRule> stored = ReadRuleBuffer(host.rules);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).nRuleType, 27);
        QCOMPARE(stored.at(1).nRuleType, 264);
        QCOMPARE(stored.at(2).nRuleType, 267);
        IvsRuleRecord parking = stored.at(1).ToRecord();
        QCOMPARE(RulePreset(parking), 1);
        QCOMPARE(RuleName(parking), QStringLiteral("Rule4"));
        QCOMPARE(RuleRegion(parking)->nPointCount, 4);
        IvsRuleRecord yellow = stored.at(2).ToRecord();
        QCOMPARE(RulePreset(yellow), 3);

        // The last rule of a scene cannot go; a scene without rules is refused.
        host.SelectScene(1);
        QCOMPARE(host.RuleNames(), QStringList{QStringLiteral("Rule1")});
        qobject_cast<QRuleItemWidget*>(host.Rules()->cellWidget(0, 0))
            ->findChild<QAbstractButton*>(QStringLiteral("m_btnDelRule"))
            ->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("It must include one rule at least!")});
    }

    // Flow-state rules live in the traffic-flow record by scene blocks, never in the rule record.
    void trafficFlowEntries()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[0].rules << SeedRule{281, QStringLiteral("Flow1"), 1} << SeedRule{281, QStringLiteral("Flow0"), 0};
        scenes[1].rules << SeedRule{281, QStringLiteral("FlowB"), 0};
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule2"), QStringLiteral("Flow0"),
                                                QStringLiteral("Flow1")}));
        host.SelectScene(1);
        QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("FlowB")}));
        QVERIFY(host.Save());
        QCOMPARE(host.flow->nInlineCount, 3);
        const auto name = [&host](int position) {
            const IvsTrafficFlowEntry* entry = FlowEntryAt(host.flow.get(), position);
            return entry && entry->bInUse ? QString::fromLocal8Bit(entry->szName) : QString();
        };
        QCOMPARE(name(0), QStringLiteral("Flow0"));
        QCOMPARE(name(1), QStringLiteral("Flow1"));
        QCOMPARE(name(2), QStringLiteral("FlowB"));
        QCOMPARE(FlowEntryAt(host.flow.get(), 2)->nPreset, 3);
        for (const IvsStoredRule& stored : ReadRuleBuffer(host.rules))
            QVERIFY(stored.nRuleType != kIvsRuleTypeFlowState);
        QCOMPARE(host.rules.nRuleCount, 3);
    }

    // A type the page does not create is refused when chosen, and the type shown stays the rule's.
    void refusedTypeChangeKeepsTheType()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(TwoScenes()));
        host.SetRuleTypes({27, 262, 263, 258, 264, 267, 281, 23});
        MessageCatcher messages;
        QVERIFY(host.Load());
        auto* types = host.Child<QComboBox>("m_cmbRuleType");
        QCOMPARE(types->currentText(), QStringLiteral("TrafficJam"));
        types->setCurrentIndex(types->count() - 1);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Can't create rule!")});
        QCOMPARE(types->currentText(), QStringLiteral("TrafficJam"));
        QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule2")}));
    }

    // A flow-state entry the scene's capabilities cannot build fails the rule load: no scene holds a
    // missing rule and the page refuses to write over the device's records.
    void unbuildableFlowEntryFailsTheLoad()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        scenes[1].rules << SeedRule{281, QStringLiteral("FlowB"), 0};
        QVERIFY(host.Seed(scenes));
        host.SetRuleTypes({27, 262, 263, 267});
        MessageCatcher messages;
        QVERIFY(!host.Load());
        // Built off the GUI thread, the failure is the host's to report.
        QVERIFY(messages.Texts().isEmpty());
        host.SelectScene(1);
        QCOMPARE(host.RuleNames(), QStringList{QStringLiteral("Rule1")});
        QVERIFY(!host.page->CheckConfig());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Load scene rule information failed!")});
    }

    // Three scenes written, read back, and written again give the same records.
    void writeReloadEqual()
    {
        Host host;
        QVERIFY(host.Ready());
        QList<SeedScene> scenes = TwoScenes();
        SeedScene third = scenes.at(0);
        third.preset = 6;
        third.name = QStringLiteral("Tunnel");
        third.lanes = 3;
        third.excludes = 2;
        third.times = {6, 30, 0, 18, 0, 0, 18, 30, 0, 6, 0, 0};
        third.rules = {{264, QStringLiteral("Park"), 0}, {281, QStringLiteral("Flow"), 2}};
        scenes << third;
        scenes[0].rules << SeedRule{281, QStringLiteral("Flow"), 1};
        QVERIFY(host.Seed(scenes));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        auto copy = [](const auto& record) {
            return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(record)));
        };
        // What a save left in the host's records: the rule buffer, the flow positions, and each scene's part
        // of the global record.
        const auto ruleBytes = [&host] {
            return QByteArray(IvsBufferRegistry::Data(host.rules.buffer), host.rules.nBufferLength);
        };
        const auto flowBytes = [&host, &copy] {
            QByteArray bytes;
            for (int p = 0; p < FlowPositionCount(*host.flow); ++p)
                bytes += copy(*FlowEntryAt(host.flow.get(), p));
            return bytes;
        };
        const auto globalBytes = [&host, &copy] {
            QByteArray bytes = copy(host.global->lanes) + copy(host.global->calibrateAreas[0])
                               + copy(host.global->dayPeriod) + copy(host.global->nightPeriod);
            for (int n = 0; n < 2; ++n)
                bytes += copy(host.global->furtherScenes[n].lanes)
                         + copy(*ListEntryAt<IvsSceneCalibration>(host.global->calibrationList, n))
                         + copy(*ListEntryAt<IvsDayNightEntry>(host.global->dayNightList, n));
            return bytes;
        };
        const QByteArray scene = copy(*host.scene);
        const QByteArray module = copy(*host.module);
        const QByteArray ruleBuffer = ruleBytes();
        const QByteArray flow = flowBytes();
        const QByteArray global = globalBytes();

        QVERIFY(host.Load());
        QCOMPARE(host.Scenes()->rowCount(), 3);
        QVERIFY(host.Save());
        QCOMPARE(copy(*host.scene), scene);
        QCOMPARE(copy(*host.module), module);
        QCOMPARE(ruleBytes(), ruleBuffer);
        QCOMPARE(flowBytes(), flow);
        QCOMPARE(globalBytes(), global);

        // And against what was laid on the device: scenes, presets, geometry within a pixel, times, flows.
        QCOMPARE(host.scene->nSceneCount, 3);
        QCOMPARE(host.scene->scenes[2].nPreset, 6);
        QCOMPARE(QByteArray(host.scene->scenes[2].szName), QByteArray("Tunnel"));
        QCOMPARE(host.global->furtherScenes[1].nLaneCount, 3);
        const IvsLane lane = SeedLane(2);
        QVERIFY(Near(host.global->furtherScenes[1].lanes[2].rightLine[1], lane.rightLine[1]));
        QCOMPARE(ListEntryAt<IvsDayNightEntry>(host.global->dayNightList, 1)->day.nStartMinute, 30);
        QCOMPARE(host.module->modules[2].nPreset, 6);
        QVERIFY(SamePolygon(host.module->modules[2].detectRegion, Square(1000, 1000, 6000)));
        QCOMPARE(host.module->modules[2].nExcludeRegionCount, 2);
        QVERIFY(qAbs(host.module->modules[2].referSizes[1].fRatio - 0.5f) < 0.02f);
        // Flow blocks: scene 1 lanes 0..1, scene 6 lanes 0..2.
        QCOMPARE(FlowPositionCount(*host.flow), 5);
        QVERIFY(FlowEntryAt(host.flow.get(), 1)->bInUse && FlowEntryAt(host.flow.get(), 4)->bInUse);
        QCOMPARE(FlowEntryAt(host.flow.get(), 4)->nPreset, 6);
        QVERIFY(!FlowEntryAt(host.flow.get(), 2)->bInUse);
    }

private:
    CaseConfigDir m_configDir;
};

QTEST_MAIN(TestSdTrafficEvent)
#include "tst_sdtrafficevent.moc"
