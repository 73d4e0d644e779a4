// The intelligent-tracking traffic editor on the site's traffic dome: the stored scene category chooses the
// camera page (one fixed scene) or the speed-dome page (scenes on presets); the multi-scene check, a fourth
// scene refused, traffic-flow positions by scene blocks, the category switch starting from nothing, the dome
// steered through the platform, and Save read back by a second editor.
#include <cstring>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Entry/ivsglobals.h"
#include "Entry/ruvenawidget.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/qipctrafficeventwidget.h"
#include "Traffic/qivsintellitracktrafficeventconfigwidget.h"
#include "Traffic/qsdtrafficeventwidget.h"
#include "Vudeve/ivswidgethelpers.h"
#include "ruvena/analysersite.h"
#include "ruvena/devicelanes.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/domesite.h"
#include "ruvena/editorsite.h"
#include "ruvena/flowblocks.h"
#include "ruvena/freshsite.h"
#include "ruvena/rulerows.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "sonara/sonadisplaysurface.h"

using namespace editorsite;

namespace {

using domesite::kDome;
using domesite::kDomeSerial;
// Handed to the editor as the channel's platform identifier. The tests look for it unchanged in
// ChannelIdText() when a platform handle came with it, and for an empty text when the handle was
// 0.
const char* kDomeChannelId = "1004$1$0$0";

using Editor = QIvsIntelliTrackTrafficEventConfigWidget;
using devicepolygons::Square;

// Lanes are laid side by side: the first coordinate grows by 1200 per index, so lanes 0, 1 and 2
// start from 1500, 2700 and 3900 and stay distinct. saveReopenEqual looks for the "North" written
// here on the first lane after a save.
void PutLane(IvsLane* lane, int index)
{
    *lane = devicelanes::UprightLane(1500 + index * 1200, 1000, 1, 1);
    lane->nDriveDirection = 1;
    std::strcpy(lane->szUpGoing, "North");
    std::strcpy(lane->szDownGoing, "South");
}

// A rule in short form, which SeedRuleRecord turns into a full record. The lane counts from zero,
// and for a flow-state rule it also decides the entry's place within its scene's block.
struct SeedRule
{
    int type = 0;
    const char* name = "";
    int lane = 0;
};

// One scene as the tests describe it. BuildRecords spreads it over the scene, global, module, rule
// and flow records, and ignores the preset and name when the category is not "MultiScene".
struct SeedScene
{
    int preset = 1;
    const char* name = "";
    int lanes = 2;
    QList<SeedRule> rules;      // flow-state rules (281) go to the traffic-flow record
};

// A channel's five records as the device keeps them.
struct DeviceRecords
{
    std::unique_ptr<IvsIntelliTrackScene> scene = std::make_unique<IvsIntelliTrackScene>();
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    IvsAnalyseRule rules;
    std::unique_ptr<IvsTrafficFlowStat> flow = std::make_unique<IvsTrafficFlowStat>();

    // Every record is prepared before its first use, because both Read and BuildRecords work on
    // what the preparers set up. The unique_ptr members and the declared destructor leave the
    // struct neither copyable nor movable, so it is passed by pointer and its lists are released
    // once.
    DeviceRecords()
    {
        InitIntelliTrackSceneRecord(scene.get(), false);
        PrepareGlobalRead(global.get());
        PrepareModuleRead(module.get());
        PrepareRuleRead(&rules, kIvsRuleBufferLarge);
        PrepareTrafficFlowRead(flow.get());
    }
    // The body runs before the members are destroyed, so the lists are released while the structs
    // that hold them still exist. The scene and module records have no lists to release here.
    ~DeviceRecords()
    {
        FreeGlobalLists(global.get());
        FreeRuleBuffer(&rules);
        FreeTrafficFlowLists(flow.get());
    }

    // Reads in a fixed order and stops at the first failure. After false the later records still
    // hold what they held before, so callers check the result before comparing anything.
    bool Read(long login)
    {
        CIvsDeviceSdk sdk;
        return sdk.GetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof *scene), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof *module), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof rules), nullptr, 3000) == 1
               && sdk.GetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof *flow), nullptr, 3000) == 1;
    }

    // Stops at the first refused record, and the ones before it are then already on the dome. The
    // rule record is given 10000 as its timeout where the others get 7000.
    bool Write(long login)
    {
        CIvsDeviceSdk sdk;
        return sdk.SetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof *scene), nullptr, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), nullptr, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof *module), nullptr, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof rules), nullptr, 10000) == 1
               && sdk.SetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof *flow), nullptr, 7000) == 1;
    }
};

// Shared by ordinary and flow-state rules, so both come from the same creator for the given page
// kind. The lane is set after creation, since IvsNewRuleInfo is filled with just the name and
// preset.
IvsRuleRecord SeedRuleRecord(IvsRuleEditor editor, const SeedRule& seed, int preset)
{
    IvsNewRuleInfo info;
    info.strName = QString::fromLatin1(seed.name);
    info.nScenePreset = preset;
    IvsRuleRecord record = CreateTrafficRule(editor, seed.type, info);
    SetRuleLane(record, seed.lane);
    // Only type 264 gets a region of its own here, and only when the record has one to fill; other
    // types keep whatever CreateTrafficRule gave them.
    if (IvsPolygon* region = RuleRegion(record); region && seed.type == 264)
        *region = Square(3000, 3000, 1500);
    return record;
}

// The module entry of a scene: a detect region, two reference sizes.
void PutModule(IvsAnalyseModuleEntry* module, int preset)
{
    module->nPreset = preset;
    module->detectRegion = Square(1000, 1000, 6000);
    // The count has to match the two sizes filled below; saveReopenEqual checks that 2 comes back
    // after a save.
    module->nReferSizeCount = 2;
    module->fBaseWidth = 800.0f;
    module->fBaseHeight = 600.0f;
    module->referSizes[0] = {3000, 3000, 1.0f};
    module->referSizes[1] = {5000, 5000, 0.5f};
}

// Records of the category with these scenes; the single-scene category uses the first scene only, at
// preset 0. further < 0: one further scene per scene after the first, with both per-scene lists as long.
void BuildRecords(const char* category, const QList<SeedScene>& scenes, DeviceRecords* out, int further = -1,
                  int listEntries = -1)
{
    // Only the exact text "MultiScene" counts, as in the editor under test. "multiscene",
    // "FullScene" and an empty category therefore all get the records of one fixed scene.
    const bool multi = std::strcmp(category, "MultiScene") == 0;
    const IvsRuleEditor editor = multi ? IvsRuleEditor::SpeedDomeTraffic : IvsRuleEditor::IpcTraffic;
    std::strcpy(out->scene->szCategory, category);
    out->global->dayPeriod = {6, 0, 0, 18, 0, 0};
    out->global->nightPeriod = {18, 0, 0, 6, 0, 0};
    // TwoScenes() under "SingleScene" gives a count of 1, so its second scene leaves no trace in
    // any record. An empty list gives 0.
    const int count = multi ? int(scenes.size()) : std::min(1, int(scenes.size()));
    // The first scene lives in the global record itself, so three scenes need two further ones.
    // The floor of 0 covers an empty scene list.
    if (further < 0)
        further = std::max(0, count - 1);
    // Must come after the further count is settled, because the default length is taken from it:
    // three scenes give further 2 and lists of 2.
    if (listEntries < 0)
        listEntries = further;
    // Both lists belong to the global record and are released with it by the DeviceRecords
    // destructor.
    auto* dayNight = ReplaceListForWrite<IvsDayNightEntry>(&out->global->dayNightList, listEntries);
    auto* calibrations = ReplaceListForWrite<IvsSceneCalibration>(&out->global->calibrationList, listEntries);
    // Stored as asked, even when it disagrees with the scenes filled below. With three scenes and
    // further 1, two further scenes are still written but the count says 1, which is the mismatch
    // multiSceneCheck needs.
    out->global->nFurtherSceneCount = further;
    for (int i = 0; i < listEntries; ++i) {
        dayNight[i].day = out->global->dayPeriod;
        dayNight[i].night = out->global->nightPeriod;
        calibrations[i].nAreaCount = 1;
        calibrations[i].areas[0] = devicepolygons::StaffedCalibration();
    }

    std::vector<IvsRuleRecord> records;
    // Keyed by preset, and a QMap is ordered by key, so the scenes' flow rules are handed on in
    // ascending preset order whatever the order of the seeds.
    QMap<int, QList<SeedRule>> flows;
    for (int n = 0; n < count; ++n) {
        const SeedScene& seed = scenes.at(n);
        // The fixed scene is not tied to a dome position, so its module entry, rules and flow
        // entries all carry preset 0 instead of the seed's own number.
        const int preset = multi ? seed.preset : 0;
        if (multi) {
            IvsTrackScene& element = out->scene->scenes[n];
            element.nPreset = seed.preset;
            CopyTextToField(QString::fromLatin1(seed.name), element.szName, int(sizeof element.szName));
            ++out->scene->nSceneCount;
        }
        const bool first = n == 0;
        // Scene n of the list lands in furtherScenes[n - 1]: the second scene goes to index 0. The
        // pointer is null for the first scene, so each use below has to test which scene it is on.
        IvsFurtherScene* next = first ? nullptr : &out->global->furtherScenes[n - 1];
        std::strcpy(first ? out->global->szSceneType : next->szSceneType, "Traffic");
        (first ? out->global->nLaneCount : next->nLaneCount) = seed.lanes;
        for (int i = 0; i < seed.lanes; ++i)
            PutLane(first ? &out->global->lanes[i] : &next->lanes[i], i);
        // Further scenes got their calibration from the per-scene list above; the first has its
        // own fields in the global record.
        if (first) {
            out->global->nCalibrateAreaCount = 1;
            out->global->calibrateAreas[0] = devicepolygons::StaffedCalibration();
        }
        // Entries are placed by scene order, not by preset. For TwoScenes() the second entry is
        // modules[1] with preset 3.
        PutModule(&out->module->modules[n], preset);
        ++out->module->nModuleCount;
        for (const SeedRule& rule : seed.rules) {
            // Flow-state rules never reach the rule record. From TwoScenes() "Rule1" of the first
            // scene goes to the rule buffer, while "Flow1" waits under preset 1 for the flow
            // record.
            if (rule.type == kIvsRuleTypeFlowState)
                flows[preset] << rule;
            else
                records.push_back(SeedRuleRecord(editor, rule, preset));
        }
    }
    // Built only after the vector has stopped growing, and used while it is still alive, so an
    // entry that refers to its record cannot be left pointing at moved storage.
    QList<IvsRuleToWrite> toWrite;
    for (const IvsRuleRecord& record : records)
        toWrite << RuleToWrite(record);
    WriteRuleBuffer(&out->rules, toWrite);

    // Flow-state entries by scene blocks (the fixed scene: the lane is the position).
    flowblocks::WriteFlowBlocks(out->flow.get(), flows, [editor](const SeedRule& rule, int preset) {
        return SeedRuleRecord(editor, rule, preset);
    });
}

// Two complete scenes on presets 1 and 3, each stored at its own pan of the dome.
QList<SeedScene> TwoScenes()
{
    // The lanes are chosen to make the flow blocks tell apart: lane 1 of a two-lane scene and lane
    // 2 of a three-lane scene give blocks of 2 and 3, five positions in all. Changing a lane or
    // preset here changes the numbers in several tests.
    SeedScene gate{1, "Gate", 2, {{27, "Rule1", 0}, {281, "Flow1", 1}}};
    SeedScene bridge{3, "Bridge", 3, {{262, "Rule1", 0}, {281, "Flow2", 2}}};
    return {gate, bridge};
}

// Adds a scene without rules on preset 5. Three scenes fill the dome page, which
// fourthSceneRefused relies on, and multiSceneCheck cuts its seeds from this list.
QList<SeedScene> ThreeScenes()
{
    QList<SeedScene> scenes = TwoScenes();
    scenes << SeedScene{5, "Tunnel", 1, {}};
    return scenes;
}

// The records built from the scenes written to the dome; false when the dome does not take them.
bool WriteRecords(long login, const char* category, const QList<SeedScene>& scenes)
{
    // The counts are left to their defaults, so the scene, global and per-scene lists agree. A
    // test that needs them to disagree calls BuildRecords itself.
    DeviceRecords device;
    BuildRecords(category, scenes, &device);
    return device.Write(login);
}

// The scene record holds only preset numbers; the positions behind them are stored on the
// simulated dome separately. Tests that follow the dome's last preset call this before the editor
// loads.
void StorePresets(const QList<SeedScene>& scenes)
{
    for (const SeedScene& seed : scenes)
        domesite::StorePreset(seed.preset, QString::fromLatin1(seed.name));
}

// The editor as the entry widget builds it for the dome's channel.
struct Window : EditorWindow<Editor, QRuleConfigDialog>
{
    // The lambda captures the handle and the identifiers by value, so it does not depend on the
    // constructor's parameters staying alive. The defaults, handle 0 and no identifiers, give an
    // editor that steers through the device login.
    Window(long login, int platformHandle = 0, const QStringList& ids = {})
        : EditorWindow(login, 0, "RuleConfig", "IvsIntelliTrackTrafficEventConfig", 1, [=](Editor& editor) {
            editor.resize(1500, 950);
            editor.SetWebDeviceInfo(platformHandle, ids);
        })
    {
    }

    QStackedWidget* Stack() { return Child<QStackedWidget>("m_stackedConfigWidget"); }
    QComboBox* Category() { return Child<QComboBox>("m_cmbCategory"); }
    // Both pages use child names such as m_tblLaneLineWidget and m_tabMainWidget, so the search
    // has to start at the page; from the window it could find the other page's widget. A wrong
    // name gives null, which callers do not test for.
    template <typename T>
    T* SD(const char* name)
    {
        return widget.SDPage()->findChild<T*>(QLatin1String(name));
    }
    template <typename T>
    T* IPC(const char* name)
    {
        return widget.IPCPage()->findChild<T*>(QLatin1String(name));
    }
    QStringList SceneNames()
    {
        QStringList names;
        QTableWidget* table = SD<QTableWidget>("m_tblSceneWidget");
        for (int r = 0; r < table->rowCount(); ++r)
            names << table->item(r, 0)->text();
        return names;
    }
    // Old messages are cleared first so that an earlier "Save Success!" cannot satisfy the wait.
    // On a timeout it returns false and leaves the messages in place, and callers print them with
    // the failed check.
    bool Save()
    {
        watch.ClearMessages();
        Child<QPushButton>("m_btnSave")->click();
        return QTest::qWaitFor([this] { return watch.Messages().contains(QStringLiteral("Save Success!")); }, KorvaneTest::WaitMs(20000));
    }
};

// A null window counts as not shown. Qt also reports a surface as not visible when one of its
// parents is hidden, so a surface on a page or tab that is not in front gives false.
bool SurfaceShown(QWidget* window)
{
    auto* surface = window ? window->findChild<Sonara::CSonaDisplaySurface*>() : nullptr;
    return surface && surface->isVisible();
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row has a newly started site and
// its own login, and nothing a row saves on the dome carries over to the next.
class TestIntelliTrackTraffic : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site.Start();
        // A failed check inside Start() returns only from Start(), not from here. Without this
        // test the login would be tried on a site that did not come up.
        if (QTest::currentTestFailed())
            return;
        m_login = Login(kDome);
        QVERIFY(m_login > 0);
    }

    void cleanup()
    {
        // domeSteeredThroughThePlatform turns platform mode on and leaves it on, and a failed
        // check can end a test early. Clearing it here keeps the later tests on the device login
        // in both cases.
        g_bPlatformMode = false;
        NetSdk_Logout(m_login);
        m_site.Stop();
    }

    // Any stored category but "MultiScene" is one fixed scene on the camera page.
    void categoryChoosesThePage_data()
    {
        QTest::addColumn<QByteArray>("category");
        // One number serves as the editor's mode, the index in the category box and the index in
        // the page stack: 0 for the camera page, 1 for the dome page.
        QTest::addColumn<int>("mode");
        QTest::newRow("none stored") << QByteArray("") << 0;
        QTest::newRow("single scene") << QByteArray("SingleScene") << 0;
        QTest::newRow("full scene") << QByteArray("FullScene") << 0;
        QTest::newRow("a lower-case multi") << QByteArray("multiscene") << 0;
        QTest::newRow("multi scene") << QByteArray("MultiScene") << 1;
    }
    void categoryChoosesThePage()
    {
        QFETCH(QByteArray, category);
        QFETCH(int, mode);
        QVERIFY(WriteRecords(m_login, category.constData(), TwoScenes()));
        StorePresets(TwoScenes());
        Window window(m_login);
        QVERIFY(window.widget.CheckUI());
        QVERIFY(window.Load());
        QCOMPARE(window.widget.CategoryMode(), mode);
        QCOMPARE(window.Category()->currentIndex(), mode);
        // The box has no separate answer for the other categories: with "FullScene" or nothing
        // stored it reads "SingleScene".
        QCOMPARE(window.Category()->currentData().toString(),
                 mode ? QStringLiteral("MultiScene") : QStringLiteral("SingleScene"));
        QCOMPARE(window.Stack()->currentIndex(), mode);
        if (mode == 0) {
            QCOMPARE(window.IPC<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 2);
            // The rule record's rules, then the flow-state rules by lane.
            QCOMPARE(rulerows::RuleNames(window.IPC<QTableWidget>("m_tblRulesWidget")),
                     QStringList({"Rule1", "Flow1"}));
        } else {
            QCOMPARE(window.SceneNames(), QStringList({"Gate", "Bridge"}));
            QCOMPARE(window.SD<QTableWidget>("m_tblSceneWidget")->currentRow(), 0);
            // The first scene is the selected one, so the lanes are the 2 of "Gate" and not the 3
            // of "Bridge".
            QCOMPARE(window.SD<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 2);
        }
        QVERIFY(window.watch.Messages().isEmpty());
    }

    // The stored scenes must match the global record's further scenes and both of its per-scene lists; a
    // mismatch asks for a new configuration and shows the page without scenes.
    void multiSceneCheck_data()
    {
        QTest::addColumn<int>("scenes");
        QTest::addColumn<int>("further");
        QTest::addColumn<int>("lists");
        QTest::addColumn<bool>("passes");
        // With no stored scene there is nothing to match, so 2 further scenes against lists of 1
        // still pass.
        QTest::newRow("no scene, whatever else") << 0 << 2 << 1 << true;
        QTest::newRow("three with two further") << 3 << 2 << 2 << true;
        QTest::newRow("three with one further") << 3 << 1 << 1 << false;
        // The further count fits three scenes here, so only the short lists can fail the check;
        // the row above fails with counts that agree with each other but not with the scenes.
        QTest::newRow("three, lists of one") << 3 << 2 << 1 << false;
    }
    void multiSceneCheck()
    {
        QFETCH(int, scenes);
        QFETCH(int, further);
        QFETCH(int, lists);
        QFETCH(bool, passes);
        {
            DeviceRecords device;
            // No scene: one scene's records with no rule, which no scene list could hold.
            const QList<SeedScene> seeds =
                scenes > 0 ? ThreeScenes().mid(0, scenes) : QList<SeedScene>{{1, "Gate", 2, {}}};
            BuildRecords("MultiScene", seeds, &device, further, lists);
            // For the row without scenes BuildRecords counted the one "Gate" seed, and this takes
            // the count back to 0. For the other rows it writes the number already there.
            device.scene->nSceneCount = scenes;
            QVERIFY(device.Write(m_login));
        }
        StorePresets(ThreeScenes());
        Window window(m_login);
        // Shown for reconfiguration either way.
        QVERIFY(window.Load());
        QCOMPARE(window.Stack()->currentIndex(), 1);
        if (passes) {
            QCOMPARE(window.SceneNames().size(), scenes);
            QVERIFY(window.watch.Messages().isEmpty());
        } else {
            QTRY_COMPARE(window.watch.Messages(), QStringList({"Multi-scene information error! Please reconfigure!"}));
            QVERIFY(window.SceneNames().isEmpty());
            // The editor's own copy is emptied as well, the entries and not just the count, so a
            // later save could not bring a dropped scene back.
            QCOMPARE(window.widget.SceneRecord().nSceneCount, 0);
            QCOMPARE(window.widget.SceneRecord().scenes[0].nPreset, 0);
        }
    }

    // The dome page holds three scenes: a fourth is refused.
    void fourthSceneRefused()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", ThreeScenes()));
        StorePresets(ThreeScenes());
        Window window(m_login);
        QVERIFY(window.Load());
        QCOMPARE(window.SceneNames(), QStringList({"Gate", "Bridge", "Tunnel"}));
        window.SD<QPushButton>("m_btnAddScene")->click();
        QTRY_COMPARE(window.watch.Messages(), QStringList({"Outrun max scene number!"}));
        QCOMPARE(window.SceneNames().size(), 3);
    }

    // Saved flow-state rules lie in one block per scene, in preset order, each as long as its highest lane.
    void flowPositionsBySceneBlocks()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", TwoScenes()));
        StorePresets(TwoScenes());
        {
            Window window(m_login);
            QVERIFY(window.Load());
            // The inner scope closes the editor before the dome is read, and the joined messages
            // show which step failed if the save did not succeed.
            QVERIFY2(window.Save(), qPrintable(window.watch.Messages().join(QLatin1Char('|'))));
        }
        DeviceRecords saved;
        QVERIFY(saved.Read(m_login));
        // Preset 1: lanes 0..1 at positions 0..1; preset 3: lanes 0..2 at positions 2..4.
        QCOMPARE(FlowPositionCount(*saved.flow), 5);
        struct Expected { int position; const char* name; int preset; };
        // A position is the start of the scene's block plus the lane: "Flow1" is 0 + 1 = 1, and
        // "Flow2" is 2 + 2 = 4, because the first block takes two positions.
        for (const Expected& expected : {Expected{1, "Flow1", 1}, Expected{4, "Flow2", 3}}) {
            const IvsTrafficFlowEntry* entry = FlowEntryAt(saved.flow.get(), expected.position);
            QVERIFY(entry);
            QCOMPARE(int(entry->bInUse), 1);
            QCOMPARE(QByteArray(entry->szName), QByteArray(expected.name));
            QCOMPARE(entry->nPreset, expected.preset);
        }
        // Lanes without a flow rule keep their positions and are marked as not in use. Leaving
        // them out would shift every entry behind them to another lane.
        for (int unused : {0, 2, 3})
            QCOMPARE(int(FlowEntryAt(saved.flow.get(), unused)->bInUse), 0);
        QCOMPARE(QByteArray(saved.scene->szCategory), QByteArray("MultiScene"));
    }

    // A failed read ends the load with the record's name and leaves the editor disabled; a flow-state entry
    // the dome page cannot take fails the scene rules.
    void loadFailures_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("message");
        QTest::newRow("dome offline") << true << "Load video analyse capability set failed!";
        QTest::newRow("flow-state entry past the eighth lane") << false << "Load scene rule information failed!";
    }
    void loadFailures()
    {
        QFETCH(bool, offline);
        QFETCH(QString, message);
        QList<SeedScene> scenes = TwoScenes();
        // Lanes count from zero, so 8 is the ninth. Both rows carry this rule, but the offline row
        // fails at the capabilities and never gets as far as reading it.
        scenes[0].rules << SeedRule{281, "Far", 8};
        QVERIFY(WriteRecords(m_login, "MultiScene", scenes));
        StorePresets(TwoScenes());
        // Taken offline only after the login and the writes, so that the editor's load is what
        // fails and not the preparation.
        if (offline)
            QVERIFY(Sim::Site::Instance()->SetOnline(kDomeSerial, false));
        Window window(m_login);
        window.widget.ReloadChannel();
        QTRY_COMPARE_WITH_TIMEOUT(window.watch.Messages(), QStringList({message}), 20000);
        QVERIFY(!window.widget.IsLoading());
        QVERIFY(!window.Child<QPushButton>("m_btnApply")->isEnabled());
        QVERIFY(!window.Child<QPushButton>("m_btnSave")->isEnabled());
    }

    // A refused write stops the save at its record and names it.
    void failedSaveNamesTheRecord()
    {
        QVERIFY(WriteRecords(m_login, "SingleScene", TwoScenes()));
        Window window(m_login);
        QVERIFY(window.Load());
        // Attached after the load, so it counts only what the save reports.
        QSignalSpy results(&window.widget, &Editor::IvsConfigResult);
        QVERIFY(Sim::Site::Instance()->SetOnline(kDomeSerial, false));
        window.Child<QPushButton>("m_btnSave")->click();
        QTRY_COMPARE_WITH_TIMEOUT(window.watch.Messages(),
                                  QStringList({"Save scene configuration information failed!"}), 20000);
        // One result for the whole save shows that it ended at the first refused record instead of
        // trying and reporting the others too.
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultSaveFailed);
    }

    // Switching the category starts the chosen kind of scene from nothing; the device keeps its records
    // until a save.
    void categorySwitchStartsEmpty()
    {
        QVERIFY(WriteRecords(m_login, "SingleScene", TwoScenes()));
        Window window(m_login);
        QVERIFY(window.Load());
        // The starting point for the checks below: two lanes are on show, so a later 0 means that
        // the switch cleared them.
        QCOMPARE(window.IPC<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 2);

        window.Category()->setCurrentIndex(1);
        QCOMPARE(window.widget.CategoryMode(), 1);
        QCOMPARE(window.Stack()->currentIndex(), 1);
        QVERIFY(window.SceneNames().isEmpty());
        const IvsAnalyseGlobal& global = window.widget.GlobalRecord();
        QCOMPARE(global.nLaneCount, 0);
        QCOMPARE(global.nCalibrateAreaCount, 0);
        // The seeds store 6 to 18 for the day and 18 to 6 for the night, so these hours cannot be
        // left over from the dome; they are the values an empty configuration starts with. The
        // night runs past midnight, from 20 to 4.
        QCOMPARE(global.dayPeriod.nStartHour, 9);
        QCOMPARE(global.dayPeriod.nEndHour, 16);
        QCOMPARE(global.nightPeriod.nStartHour, 20);
        QCOMPARE(global.nightPeriod.nEndHour, 4);
        QCOMPARE(window.widget.ModuleRecord().nModuleCount, 0);
        QCOMPARE(window.widget.RuleRecord().nRuleCount, 0);

        // Going back does not restore the stored scene: the camera page starts from nothing as
        // well.
        window.Category()->setCurrentIndex(0);
        QCOMPARE(window.Stack()->currentIndex(), 0);
        QCOMPARE(window.IPC<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 0);
        // No stored rule comes back (the page offers a new one of its own).
        const QStringList rules = rulerows::RuleNames(window.IPC<QTableWidget>("m_tblRulesWidget"));
        QVERIFY2(!rules.contains(QStringLiteral("Flow1")), qPrintable(rules.join(QLatin1Char('|'))));
        // The stored scene had two rules, "Rule1" and "Flow1", so at most one row means that they
        // did not both return.
        QVERIFY2(rules.size() <= 1, qPrintable(rules.join(QLatin1Char('|'))));
        QVERIFY(window.watch.Messages().isEmpty());

        DeviceRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.global->nLaneCount, 2);
        // One and not two, because "Flow1" is kept in the flow record.
        QCOMPARE(device.rules.nRuleCount, 1);
    }

    // With a platform session and the channel's identifier the dome page steers the dome through the
    // platform; without a platform handle it uses the device login even when identifiers were given.
    void domeSteeredThroughThePlatform()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", TwoScenes()));
        StorePresets(TwoScenes());
        Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
        {
            Window window(m_login, 0, {QString::fromLatin1(kDomeChannelId)});
            QVERIFY(window.Load());
            // Without a handle the identifier is dropped, yet selecting the second scene below
            // still turns the dome to preset 3, through the device login.
            QCOMPARE(QByteArray(window.widget.ChannelIdText()), QByteArray());
            window.SD<QTableWidget>("m_tblSceneWidget")->setCurrentCell(1, 0);
            QTRY_COMPARE(domes->LastPreset(kDomeSerial, 0), 3);
        }

        int32_t handle = 0;
        QCOMPARE(ORBSDK_Create(1, &handle), int(ORBSDK_OK));
        const tagLoginInfo account = PlatformAccount();
        QCOMPARE(ORBSDK_Login(handle, &account, 10000), int(ORBSDK_OK));
        // Set before the window is built, and cleared again by cleanup.
        g_bPlatformMode = true;
        {
            Window window(m_login, handle, {QString::fromLatin1(kDomeChannelId)});
            // The platform's groups were loaded for the session.
            int groups = -1;
            // Asked before the window loads, so the devices found were fetched while the window
            // was being set up with the handle.
            int devices = -1;
            QCOMPARE(ORBSDK_GetDGroupCount(handle, "001002002", &groups, &devices), int(ORBSDK_OK));
            QCOMPARE(devices, 2);
            QVERIFY(window.Load());
            QCOMPARE(QByteArray(window.widget.ChannelIdText()), QByteArray(kDomeChannelId));
            window.SD<QTableWidget>("m_tblSceneWidget")->setCurrentCell(1, 0);
            QTRY_COMPARE(domes->LastPreset(kDomeSerial, 0), 3);
            // Going back to preset 1 also prepares the last step: a move that wrongly went through
            // would show as 3.
            window.SD<QTableWidget>("m_tblSceneWidget")->setCurrentCell(0, 0);
            QTRY_COMPARE(domes->LastPreset(kDomeSerial, 0), 1);
            // Without the platform session the dome no longer follows.
            QCOMPARE(ORBSDK_Logout(handle, 10000), int(ORBSDK_OK));
            window.watch.ClearMessages();
            window.SD<QTableWidget>("m_tblSceneWidget")->setCurrentCell(1, 0);
            QTRY_COMPARE_WITH_TIMEOUT(window.watch.Messages(), QStringList({"Go to preset failed!"}), 20000);
            // The device login is still valid here, but the page does not fall back to it, so the
            // dome stays on preset 1.
            QCOMPARE(domes->LastPreset(kDomeSerial, 0), 1);
        }
        QCOMPARE(ORBSDK_Destroy(handle), int(ORBSDK_OK));
    }

    // The dome's platform identifier as the editor keeps it for the channel.
    void channelIdentifierText_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("kept");
        // Padded with 9s to exactly 63 characters, the longest identifier that is kept. One more
        // character and it is dropped whole, not cut short.
        const QString longest = QStringLiteral("1004$1$0$0").leftJustified(63, QLatin1Char('9'));
        // 77 is just a handle other than 0; no platform session is opened in this test.
        QTest::newRow("platform channel") << 77 << QString::fromLatin1(kDomeChannelId) << QByteArray(kDomeChannelId);
        QTest::newRow("63 characters") << 77 << longest << longest.toLatin1();
        QTest::newRow("64 characters: none") << 77 << longest + QLatin1Char('9') << QByteArray();
        QTest::newRow("no platform handle") << 0 << QString::fromLatin1(kDomeChannelId) << QByteArray();
    }
    void channelIdentifierText()
    {
        QFETCH(int, handle);
        QFETCH(QString, id);
        QFETCH(QByteArray, kept);
        QVERIFY(WriteRecords(m_login, "SingleScene", TwoScenes()));
        Window window(m_login, handle, {id});
        QCOMPARE(window.widget.PlatformHandle(), handle);
        QVERIFY(window.Load());
        QCOMPARE(QByteArray(window.widget.ChannelIdText()), kept);
    }

    // What one editor saved, a second one loads the same, in both categories.
    void saveReopenEqual_data()
    {
        QTest::addColumn<QByteArray>("category");
        QTest::newRow("camera page") << QByteArray("SingleScene");
        QTest::newRow("speed-dome page") << QByteArray("MultiScene");
    }
    void saveReopenEqual()
    {
        QFETCH(QByteArray, category);
        const bool multi = category == "MultiScene";
        QVERIFY(WriteRecords(m_login, category.constData(), TwoScenes()));
        StorePresets(TwoScenes());
        QStringList scenes;
        QStringList rules;
        QStringList lanes;
        {
            Window window(m_login);
            QVERIFY(window.Load());
            QVERIFY2(window.Save(), qPrintable(window.watch.Messages().join(QLatin1Char('|'))));
            // Taken after the save, so these lists are what the first editor still shows once its
            // records are on the dome.
            scenes = multi ? window.SceneNames() : QStringList();
            QTableWidget* ruleTable = multi ? window.SD<QTableWidget>("m_tblRulesWidget")
                                            : window.IPC<QTableWidget>("m_tblRulesWidget");
            rules = rulerows::RuleNames(ruleTable);
            QTableWidget* laneTable = multi ? window.SD<QTableWidget>("m_tblLaneLineWidget")
                                            : window.IPC<QTableWidget>("m_tblLaneLineWidget");
            for (int r = 0; r < laneTable->rowCount(); ++r)
                lanes << laneTable->item(r, 0)->text();
        }
        DeviceRecords saved;
        QVERIFY(saved.Read(m_login));
        QCOMPARE(QByteArray(saved.scene->szCategory), category);
        // Two in both categories, because the global record's own fields belong to the first
        // scene, "Gate".
        QCOMPARE(saved.global->nLaneCount, 2);
        QCOMPARE(QByteArray(saved.global->lanes[0].szUpGoing), QByteArray("North"));
        QCOMPARE(saved.global->nCalibrateAreaCount, 1);
        QCOMPARE(saved.global->calibrateAreas[0].nStaffCount, 2);
        QCOMPARE(saved.global->dayPeriod.nStartHour, 6);
        QCOMPARE(saved.module->modules[0].nReferSizeCount, 2);
        // Each scene has one rule outside the flow record, so two scenes give 2 and the fixed
        // scene gives 1.
        QCOMPARE(saved.rules.nRuleCount, multi ? 2 : 1);
        if (multi) {
            QCOMPARE(saved.scene->nSceneCount, 2);
            QCOMPARE(saved.scene->scenes[1].nPreset, 3);
            QCOMPARE(QByteArray(saved.scene->scenes[1].szName), QByteArray("Bridge"));
            QCOMPARE(saved.global->nFurtherSceneCount, 1);
            // The second scene sits at index 0 of the further scenes but at index 1 of the scene
            // and module lists.
            QCOMPARE(saved.global->furtherScenes[0].nLaneCount, 3);
            QCOMPARE(saved.module->modules[1].nPreset, 3);
        }

        Window again(m_login);
        QVERIFY(again.Load());
        QCOMPARE(again.widget.CategoryMode(), multi ? 1 : 0);
        if (multi)
            QCOMPARE(again.SceneNames(), scenes);
        QTableWidget* ruleTable = multi ? again.SD<QTableWidget>("m_tblRulesWidget")
                                        : again.IPC<QTableWidget>("m_tblRulesWidget");
        QCOMPARE(rulerows::RuleNames(ruleTable), rules);
        QTableWidget* laneTable = multi ? again.SD<QTableWidget>("m_tblLaneLineWidget")
                                        : again.IPC<QTableWidget>("m_tblLaneLineWidget");
        QStringList lanesAgain;
        for (int r = 0; r < laneTable->rowCount(); ++r)
            lanesAgain << laneTable->item(r, 0)->text();
        QCOMPARE(lanesAgain, lanes);
        QVERIFY(again.watch.Messages().isEmpty());
    }

    // The active page shows its main video window: the scene canvas of the dome page, the lane canvas of
    // the camera page; the category switch moves the video along.
    void activePageShowsItsVideo()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", TwoScenes()));
        StorePresets(TwoScenes());
        Window window(m_login);
        QVERIFY(window.Load());
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(window.SD<QWidget>("m_videoWidget_PTZScene")), 20000);
        // Each page's tabs move the video to their own canvases.
        window.SD<QTabWidget>("m_tabMainWidget")->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(window.SD<QWidget>("m_videoWidget_Lane")), 20000);
        // Checked without waiting: once the new canvas shows the video, the old one must already
        // have lost it.
        QVERIFY(!SurfaceShown(window.SD<QWidget>("m_videoWidget_PTZScene")));
        // The times page has no video window of its own: it shows none.
        window.SD<QTabWidget>("m_tabMainWidget")->setCurrentIndex(6);
        QTRY_VERIFY_WITH_TIMEOUT(!SurfaceShown(window.SD<QWidget>("m_videoWidget_Lane")), 20000);
        window.Category()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(window.IPC<QWidget>("m_videoWidget_Lane")), 20000);
        QVERIFY(!SurfaceShown(window.SD<QWidget>("m_videoWidget_PTZScene")));
        window.IPC<QTabWidget>("m_tabMainWidget")->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(window.IPC<QWidget>("m_videoWidget_Detect")), 20000);
        QVERIFY(!SurfaceShown(window.IPC<QWidget>("m_videoWidget_Lane")));
        // The dome page was left on the times tab, which shows no video, yet it comes back with
        // the scene canvas.
        window.Category()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(SurfaceShown(window.SD<QWidget>("m_videoWidget_PTZScene")), 20000);
    }

    // The entry widget hands the editor the platform it was given; the editor then names the dome by the
    // channel's platform identifier.
    void entryWidgetHandsOverThePlatform()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", TwoScenes()));
        StorePresets(TwoScenes());
        int32_t handle = 0;
        QCOMPARE(ORBSDK_Create(1, &handle), int(ORBSDK_OK));
        const tagLoginInfo account = PlatformAccount();
        QCOMPARE(ORBSDK_Login(handle, &account, 10000), int(ORBSDK_OK));
        {
            MessageCatcher messages;
            RuvenaWidget widget;
            widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
            // Given before the editor exists, because the entry widget passes it on when it
            // creates one.
            widget.SetWebDeviceInfo(handle, {QString::fromLatin1(kDomeChannelId)});
            widget.resize(1500, 950);
            widget.show();
            widget.ShowIvsSettingWidget(m_login, IvsCfgIntelliTrackTrafficEvent, 0, nullptr, 0);
            QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentEditor() != nullptr, 10000);
            auto* editor = qobject_cast<Editor*>(widget.CurrentEditor());
            QVERIFY(editor);
            QCOMPARE(editor->PlatformHandle(), handle);
            QTRY_COMPARE_WITH_TIMEOUT(QByteArray(editor->ChannelIdText()), QByteArray(kDomeChannelId), 20000);
            // No scene is clicked here: loading selects the first scene, and that alone sends the
            // dome to preset 1.
            QTRY_COMPARE_WITH_TIMEOUT(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 1, 20000);
            QVERIFY(messages.Texts().isEmpty());
            widget.CloseIvsPlayRegion();
            widget.CloseIvsVideo();
        }
        QCOMPARE(ORBSDK_Destroy(handle), int(ORBSDK_OK));
    }

    // A speed-dome page whose form lacks a child is left alone by the editor's calls: it reads no rules, so
    // the stored scenes fail to load and the editor stays disabled, the device's records as they were.
    void incompleteSpeedDomePageIsLeftAlone()
    {
        QVERIFY(WriteRecords(m_login, "MultiScene", TwoScenes()));
        QTemporaryDir forms;
        QVERIFY(forms.isValid());
        // Renaming the table in the copied form makes the page's lookup by name miss it, while the
        // editor's own form stays complete.
        QVERIFY(CopyFormsWith(forms, QStringLiteral("QSDTrafficEventWidget.ui"), "name=\"m_tblSceneWidget\"",
                              "name=\"m_tblSceneRenamed\""));

        // Declared first so that it watches from the start and is destroyed last. The dialog
        // likewise comes before the editor that uses it and outlives it.
        ModalWatch watch;
        QRuleConfigDialog dialog;
        dialog.SetViewStyle(forms.path(), QString());
        Editor editor;
        editor.SetRuleConfigDialog(&dialog);
        editor.InitView(forms.path(), QString());
        QVERIFY(editor.CheckUI());
        QVERIFY(!editor.SDPage()->CheckUI());
        editor.resize(1500, 950);
        editor.show();
        editor.SetDeviceInfo(m_login, 0, nullptr, 0);
        int channels = 1;
        editor.SetDeviceCaps(&channels);
        editor.ReloadChannel();
        auto* apply = editor.findChild<QPushButton*>(QStringLiteral("m_btnApply"));
        QTRY_COMPARE_WITH_TIMEOUT(watch.Messages(), QStringList({"Load scene rule information failed!"}), 20000);
        QVERIFY(!editor.IsLoading());
        // The stored category had already been applied when the rules failed, so the mode stays on
        // the dome page.
        QCOMPARE(editor.CategoryMode(), 1);
        QVERIFY(!apply->isEnabled());
        editor.ClosePlayRegion();
        DeviceRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.scene->nSceneCount, 2);
    }

private:
    freshsite::FreshSite m_site;
    long m_login = 0;
};

// The test class is declared in this source file, so its moc output has to be included below;
// without it the Q_OBJECT members would be undefined.
QTEST_MAIN(TestIntelliTrackTraffic)
#include "tst_intellitracktraffic.moc"
