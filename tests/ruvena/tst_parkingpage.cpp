// The intelligent-tracking parking page in a small host that drives it as the intelligent-tracking
// speed-dome editor does (records read from the site's traffic dome, the page's readers on a load thread,
// then the display; on save the checks, the writers and the device writes), against the dome's presets:
// scenes on presets, the single scene or the tour, lanes and lane lines, rules per scene with their checks,
// and a save read back equal.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Dialogs/qtourpositemwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsheldrecord.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
#include "Records/ivsscenefields.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/qintellitrackparkingwidget.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "Vudeve/qradioitemwidget.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/devicelanes.h"
#include "ruvena/domepagehost.h"
#include "ruvena/domesite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"
#include "sim/simptz.h"

using namespace normalpage;

namespace {

using domesite::DomePan;
using domesite::kDomeSerial;
using domesite::LastDomePreset;
using devicepolygons::SamePolygon;
using devicepolygons::Square;

// --- the device's records, as a test lays them on the dome ----------------------------------------------

struct SeedRule
{
    int type = 264;
    QString name;
    int lane = 0;
    int scene = 0;    // 0: the scene the rule is listed with
};

struct SeedScene
{
    int preset = 1;
    QString name;
    int lanes = 2;
    QList<SeedRule> rules;
};

struct SeedSite
{
    QList<SeedScene> scenes;
    QString category = QStringLiteral("MultiScene");
    int singlePreset = 0;
    QList<QPair<int, int>> tour;          // preset, stay time
    QList<SeedRule> otherRules;           // of other editors' types: 262 and 266
};

IvsRuleRecord SeedRuleRecord(const SeedRule& seed, int preset, IvsRuleEditor editor)
{
    IvsNewRuleInfo info;
    info.strName = seed.name;
    info.nScenePreset = seed.scene ? seed.scene : preset;
    IvsRuleRecord record = CreateTrafficRule(editor, seed.type, info);
    SetRuleLane(record, seed.lane);
    if (seed.type == 23) {
        for (int line = 0; line < 3; ++line) {
            IvsPolygon* polygon = RuleUturnLine(record, line);
            polygon->nPointCount = 2;
            polygon->points[0] = {1000 + line * 1500, 2000};
            polygon->points[1] = {1000 + line * 1500, 5000};
        }
    } else if (IvsPolygon* region = RuleRegion(record)) {
        *region = Square(3000, 3000, 1500);
    }
    return record;
}

struct DeviceConfig
{
    IvsHeldRecord<IvsIntelliTrackScene> scene;
    IvsHeldRecord<IvsAnalyseGlobal> global;
    IvsHeldRecord<IvsAnalyseRule> rules;
};

void BuildConfig(const SeedSite& site, DeviceConfig* config)
{
    InitIntelliTrackSceneRecord(config->scene.get(), true);
    config->scene->bEnable = 1;
    CopyTextToField(site.category, config->scene->szCategory, 128);
    config->scene->nSinglePreset = site.singlePreset;
    for (int i = 0; i < site.tour.size(); ++i) {
        config->scene->tourPoints[i].nPreset = site.tour.at(i).first;
        config->scene->tourPoints[i].nStayTime = site.tour.at(i).second;
    }
    config->scene->nTourPointCount = site.tour.size();
    PrepareGlobalRead(config->global.get());
    config->global->nPlateHintFlag = 1;
    CopyTextToField(QStringLiteral("沪"), config->global->szPlateHint, 1024);
    std::vector<IvsRuleRecord> records;
    for (int n = 0; n < site.scenes.size(); ++n) {
        const SeedScene& seed = site.scenes.at(n);
        IvsTrackScene& entry = config->scene->scenes[n];
        entry.nPreset = seed.preset;
        CopyTextToField(seed.name, entry.szName, int(sizeof entry.szName));
        ++config->scene->nSceneCount;
        IvsSceneFields fields = GlobalSceneFields(config->global.get(), n + 1);
        std::strcpy(fields.szSceneType, "Traffic");
        *fields.pLaneCount = seed.lanes;
        for (int i = 0; i < seed.lanes; ++i)
            fields.pLanes[i] = devicelanes::UprightLane(600 + i * 900, 700, 1 + i % 3, 3 - i % 3);
        if (n > 0)
            ++config->global->nFurtherSceneCount;
        for (const SeedRule& rule : seed.rules)
            records.push_back(SeedRuleRecord(rule, seed.preset, IvsRuleEditor::IntelliTrackParking));
    }
    for (const SeedRule& rule : site.otherRules)
        records.push_back(SeedRuleRecord(rule, rule.scene, IvsRuleEditor::TrafficEvent));
    QList<IvsRuleToWrite> toWrite;
    for (const IvsRuleRecord& record : records)
        toWrite << RuleToWrite(record);
    WriteRuleBuffer(config->rules.get(), toWrite);
}

// Three scenes on presets 1, 2 and 4; the tour visits 2, 4 and a preset no scene has.
SeedSite ThreeScenes()
{
    SeedSite site;
    site.scenes = {{1, QStringLiteral("Gate"), 2, {{23, QStringLiteral("Rule1"), 0}, {264, QStringLiteral("Rule2"), 0}}},
                   {2, QStringLiteral("Bridge"), 3, {{258, QStringLiteral("Rule1"), 1}}},
                   {4, QStringLiteral("Tunnel"), 1, {}}};
    site.singlePreset = 2;
    site.tour = {{2, 30}, {4, 45}, {7, 60}};
    return site;
}

// --- the host -----------------------------------------------------------------------------------------

// The page as the intelligent-tracking speed-dome editor holds it: built by the form loader as its child
// m_wParkingPage, given the editor's records, loaded and saved in the editor's order.
class Host : public domesite::DomePageHost<QIntelliTrackParkingWidget> {
public:
    explicit Host(const QString& formsDir = RuvenaFormsDir())
    {
        if (!CapsRead())
            return;
        // The rule types offered, in this order: the page's four and one it cannot build.
        SetRuleTypes({264, 23, 258, 267, 262});
        caps->nMaxRulesPerScene = 4;
        // More than a record holds: shapes stop at 20 points.
        caps->nMaxRegionPoints = 30;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());

        if (!BuildPage(formsDir, "QIntelliTrackParkingWidget", "m_wParkingPage",
                       {"m_videoWidget_PTZScene", "m_videoWidget_Lane", "m_videoWidget_Tour", "m_videoWidget_Rule"}))
            return;
        // The editor's InitUI.
        page->SetVideoOperator(&video);
        page->SetCaps(caps.get(), split.get(), sceneCaps.get());
        page->SetSceneRecord(scene.get());
        page->SetGlobalRecord(global.get());
        page->SetRuleRecord(rules.get());
        page->SetRuleConfigDialog(&dialog);
        window.show();
    }

    ~Host() { ClosePage(); }

    // The dome's records laid on the device, each scene's preset stored at its own pan.
    bool Seed(const SeedSite& seed)
    {
        DeviceConfig config;
        BuildConfig(seed, &config);
        for (const SeedScene& scene : seed.scenes)
            domesite::StorePreset(scene.preset, scene.name);
        int error = 0;
        return sdk.SetConfig(login, "IntelliTrackScene", 0, config.scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseGlobal", 0, config.global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, config.rules.get(), int(sizeof(IvsAnalyseRule)), &error, 10000) == 1;
    }

    // The editor's load: its ClearConfigUI and ResetUI, the records read and checked, the page's readers on
    // a load thread, then the display.
    bool Load()
    {
        page->ClearConfigUI();
        page->ResetUI();
        int error = 0;
        InitIntelliTrackSceneRecord(scene.get(), true);
        PrepareGlobalRead(global.get());
        PrepareRuleRead(rules.get(), kIvsRuleBufferLarge);
        if (sdk.GetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 3000) != 1
            || sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 3000) != 1
            || sdk.GetConfig(login, "VideoAnalyseRule", 0, rules.get(), int(sizeof(IvsAnalyseRule)), &error, 3000) != 1)
            return false;
        QIntelliTrackParkingWidget* parking = page;
        bool loaded = false;
        std::unique_ptr<QThread> loader(QThread::create([parking, this, &loaded] {
            parking->SetReady(false);
            parking->LoadLanes(global.get());
            loaded = parking->LoadRules(rules.get());
            if (loaded)
                parking->SetReady(true);
        }));
        loader->start();
        loader->wait();
        if (!loaded)
            return false;
        page->UpdateConfigUI();
        page->SetDevice(int(login), 0);
        page->SetSceneCategory(QString::fromLocal8Bit(scene->szCategory));
        page->ShowConfig();
        OpenVideo();
        return true;
    }

    // The editor's apply: the check, the writers in order, the writes.
    bool Save()
    {
        if (!page->CheckConfig())
            return false;
        page->GetSceneFromUI(scene.get());
        page->GetGlobalFromUI(global.get());
        page->GetRulesFromUI(rules.get());
        scene->bEnable = 1;
        CopyTextToField(page->GetSceneCategory(), scene->szCategory, 128);
        int error = 0;
        return sdk.SetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, rules.get(), int(sizeof(IvsAnalyseRule)), &error, 10000) == 1;
    }

    QTableWidget* Tour() { return Child<QTableWidget>("m_tblTourPosWidget"); }
    QTableWidget* Single() { return Child<QTableWidget>("m_tblSingleSceneWidget"); }
    QStringList SceneNames()
    {
        QStringList names;
        for (int r = 0; r < Scenes()->rowCount(); ++r)
            names << Scenes()->item(r, 0)->text();
        return names;
    }
    // Tour rows as "title:scene name:stay".
    QStringList TourRows()
    {
        QStringList rows;
        for (int r = 0; r < Tour()->rowCount(); ++r) {
            auto* row = qobject_cast<QTourPosItemWidget*>(Tour()->cellWidget(r, 0));
            rows << QStringLiteral("%1:%2:%3")
                        .arg(row->findChild<QLabel*>(QStringLiteral("m_labTourPos"))->text(),
                             row->GetCurrentScene() ? row->GetCurrentScene()->strName : QString())
                        .arg(row->GetDuration());
        }
        return rows;
    }
    // The scene name of the checked single-scene radio.
    QString CheckedSingle()
    {
        for (int r = 0; r < Single()->rowCount(); ++r) {
            auto* row = qobject_cast<QRadioItemWidget*>(Single()->cellWidget(r, 0));
            if (row->GetRadioButton()->isChecked())
                return Scenes()->item(r, 0)->text();
        }
        return QString();
    }

    IvsHeldRecord<IvsIntelliTrackScene> scene;
    IvsHeldRecord<IvsAnalyseGlobal> global;
    IvsHeldRecord<IvsAnalyseRule> rules;
};

// The stored rules of the device, by the bounded reader.
QList<IvsStoredRule> DeviceRules(Host& host)
{
    IvsHeldRecord<IvsAnalyseRule> rules;
    PrepareRuleRead(rules.get(), kIvsRuleBufferLarge);
    int error = 0;
    if (host.sdk.GetConfig(host.login, "VideoAnalyseRule", 0, rules.get(), int(sizeof(IvsAnalyseRule)), &error, 3000) != 1)
        return {};
    return ReadRuleBuffer(*rules);
}

} // namespace

class TestParkingPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_configDir.Start(); }

    void init() { Sim::PtzDomes::Instance()->Reset(); }

    // The host's calls in their order: inert until the first reset, a category change before any load only
    // renames the tour tab, a load shows the first scene at its preset; a form without one of the bound
    // children gives a page that leaves every host call alone.
    void hostCallsInOrder()
    {
        {
            Host host;
            QVERIFY(host.Ready());
            QCOMPARE(host.page->objectName(), QStringLiteral("m_wParkingPage"));
            QVERIFY(host.page->CheckUI());
            QVERIFY(!host.page->IsReady());
            auto* tabs = host.Child<QTabWidget>("m_tabMainWidget");
            const int tourTab = tabs->indexOf(host.Child<QWidget>("m_wTourPage"));
            auto* stacked = host.Child<QStackedWidget>("m_stackedTourWidget");
            host.page->SetSceneCategory(QStringLiteral("SingleScene"));
            QCOMPARE(tabs->tabText(tourTab), QStringLiteral("Scene Choice"));
            QCOMPARE(stacked->currentIndex(), 0);
            host.page->SetSceneCategory(QStringLiteral("MultiScene"));
            QCOMPARE(tabs->tabText(tourTab), QStringLiteral("Tour Configuration"));
            QCOMPARE(stacked->currentIndex(), 1);
            QCOMPARE(host.Scenes()->rowCount(), 0);
            // Nothing loaded: the check has nothing to refuse.
            QVERIFY(host.page->CheckConfig());

            QVERIFY(host.Seed(ThreeScenes()));
            MessageCatcher messages;
            tabs->setCurrentIndex(3);
            QVERIFY(host.Load());
            QVERIFY(host.page->IsReady());
            QCOMPARE(tabs->currentIndex(), 0);
            QCOMPARE(host.SceneNames(), (QStringList{"Gate", "Bridge", "Tunnel"}));
            QCOMPARE(host.page->GetCurrentSceneId(), 1);
            QCOMPARE(LastDomePreset(), 1);
            QCOMPARE(host.Child<QComboBox>("m_cmbPlateHints")->currentText(), QStringLiteral("沪"));
            QCOMPARE(host.Child<QComboBox>("m_cmbPlateHints")->count(), 31);
            QCOMPARE(host.Child<QComboBox>("m_cmbRuleType")->count(), 5);
            QVERIFY(messages.Texts().isEmpty());
        }
        {
            QTemporaryDir forms;
            QVERIFY(forms.isValid());
            QVERIFY(CopyFormsWith(forms, QStringLiteral("QIntelliTrackParkingWidget.ui"), "name=\"m_tblTourPosWidget\"",
                                  "name=\"m_tblTourPosRenamed\""));

            Host host(forms.path());
            QVERIFY(host.Ready());
            QVERIFY(!host.page->CheckUI());
            QVERIFY(host.Seed(ThreeScenes()));
            MessageCatcher messages;
            host.Load();
            QCOMPARE(host.Scenes()->rowCount(), 0);
            QVERIFY(!host.page->CheckConfig());
            // Nothing of the records is touched, and no slot answers the buttons.
            const int32_t scenes = host.scene->nSceneCount;
            const int32_t ruleCount = host.rules->nRuleCount;
            host.page->GetSceneFromUI(host.scene.get());
            host.page->GetRulesFromUI(host.rules.get());
            QCOMPARE(host.scene->nSceneCount, scenes);
            QCOMPARE(host.rules->nRuleCount, ruleCount);
            host.Click("m_btnAddScene");
            QCOMPARE(host.Scenes()->rowCount(), 0);
            QVERIFY(messages.Texts().isEmpty());
        }
    }

    // Scenes on presets: a switch moves the dome, new scenes take free presets and names where the dome
    // looks, deletes remove the preset, a repeated name is refused at the switch.
    void scenesOnPresets()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(ThreeScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        host.SelectScene(2);
        QCOMPARE(host.page->GetCurrentSceneId(), 4);
        QCOMPARE(LastDomePreset(), 4);
        QCOMPARE(DomePan(), 80.0);
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Lane")->currentIndex(), 2);
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Rule")->currentIndex(), 2);
        // A chooser switches the scene as well.
        host.Child<QComboBox>("m_cmbScene_Rule")->setCurrentIndex(1);
        QCOMPARE(host.page->GetCurrentSceneId(), 2);
        QCOMPARE(DomePan(), 40.0);

        // A new scene: preset 3 (the smallest free), "Scene1", stored where the dome looks now.
        Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 150.0, 20.0, 1.0);
        host.Click("m_btnAddScene");
        QCOMPARE(host.SceneNames().value(3), QStringLiteral("Scene1"));
        QCOMPARE(host.page->GetCurrentSceneId(), 3);
        Sim::PtzPosition stored;
        QVERIFY(Sim::PtzDomes::Instance()->PresetPosition(kDomeSerial, 0, 3, &stored));
        QCOMPARE(stored.pan, 150.0);
        // Every tour row offers it; the row whose preset matched no scene still has none.
        QCOMPARE(host.TourRows(), (QStringList{"1:Bridge:30", "2:Tunnel:45", "3::60"}));
        auto* firstTour = qobject_cast<QTourPosItemWidget*>(host.Tour()->cellWidget(0, 0));
        QCOMPARE(firstTour->findChild<QComboBox*>(QStringLiteral("m_cmbTourScene"))->count(), 4);

        // Renamed to a name another scene has: the table takes it, every list follows, the next switch
        // refuses it.
        host.Scenes()->item(3, 0)->setText(QStringLiteral("Gate"));
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Lane")->itemText(3), QStringLiteral("Gate"));
        QCOMPARE(firstTour->findChild<QComboBox*>(QStringLiteral("m_cmbTourScene"))->itemText(3), QStringLiteral("Gate"));
        messages.Clear();
        host.SelectScene(0);
        QCOMPARE(host.page->GetCurrentSceneId(), 3);
        QCOMPARE(host.Scenes()->currentRow(), 3);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Scene name can't repeat!")});
        host.Scenes()->item(3, 0)->setText(QStringLiteral("Yard"));

        // Ten scenes at most; their presets are 1..10.
        for (int scenes = host.Scenes()->rowCount(); scenes < 10; ++scenes)
            host.Click("m_btnAddScene");
        messages.Clear();
        host.Click("m_btnAddScene");
        QCOMPARE(host.Scenes()->rowCount(), 10);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max scene number!")});
        QCOMPARE(int(Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).size()), 10);

        // Deleting "Bridge" (preset 2, the checked single scene, visited by tour row 1): its preset goes
        // from the dome, its tour row goes, the others are renumbered, the first radio is checked.
        QCOMPARE(host.CheckedSingle(), QStringLiteral("Bridge"));
        host.SelectScene(1);
        host.Click("m_btnDeleteScene");
        QVERIFY(!Sim::PtzDomes::Instance()->Presets(kDomeSerial, 0).count(2));
        QCOMPARE(host.Scenes()->rowCount(), 9);
        // The tour row whose preset matched no scene took the scene added on that preset (7, "Scene3").
        QCOMPARE(host.TourRows(), (QStringList{"1:Tunnel:45", "2:Scene3:60"}));
        QCOMPARE(host.CheckedSingle(), QStringLiteral("Gate"));
        QCOMPARE(host.Child<QComboBox>("m_cmbScene_Lane")->count(), 9);
        QVERIFY(host.page->GetCurrentSceneId() != 2 && host.page->GetCurrentSceneId() > 0);
        // Adding again reuses preset 2 and the first free default name.
        host.Click("m_btnAddScene");
        QCOMPARE(host.page->GetCurrentSceneId(), 2);
        // A deleted default name is free again: the next scene takes it with the deleted preset.
        const int second = host.SceneNames().indexOf(QStringLiteral("Scene2"));
        QVERIFY(second >= 0);
        host.SelectScene(second);
        const int secondId = host.page->GetCurrentSceneId();
        host.Click("m_btnDeleteScene");
        QVERIFY(!host.SceneNames().contains(QStringLiteral("Scene2")));
        host.Click("m_btnAddScene");
        QCOMPARE(host.SceneNames().last(), QStringLiteral("Scene2"));
        QCOMPARE(host.page->GetCurrentSceneId(), secondId);
        QVERIFY(messages.Texts().filter(QStringLiteral("failed")).isEmpty());
    }

    // The single scene and the tour: each category shows its table; both are written whatever the
    // category; a tour row whose preset matched no scene keeps that preset; tour rows follow deletes.
    void singleSceneOrTour()
    {
        Host host;
        QVERIFY(host.Ready());
        SeedSite seed = ThreeScenes();
        seed.category = QStringLiteral("SingleScene");
        QVERIFY(host.Seed(seed));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.Child<QStackedWidget>("m_stackedTourWidget")->currentIndex(), 0);
        QCOMPARE(host.CheckedSingle(), QStringLiteral("Bridge"));
        // Choosing a scene in the single-scene table switches to it.
        host.Single()->setCurrentCell(2, 0);
        QCOMPARE(host.page->GetCurrentSceneId(), 4);
        qobject_cast<QRadioItemWidget*>(host.Single()->cellWidget(2, 0))->GetRadioButton()->click();

        // A tour row for the current scene; the tour table follows the scene switch.
        host.Click("m_btnAddTourPos");
        QCOMPARE(host.TourRows().value(3), QStringLiteral("4:Tunnel:10"));
        host.SelectScene(1);
        QCOMPARE(host.Tour()->currentRow(), 0);
        // Choosing a tour row of another scene switches to that scene.
        host.Tour()->setCurrentCell(1, 0);
        QCOMPARE(host.page->GetCurrentSceneId(), 4);
        host.Click("m_btnDeleteTourPos");
        QCOMPARE(host.TourRows(), (QStringList{"1:Bridge:30", "2::60", "3:Tunnel:10"}));

        QVERIFY(host.Save());
        QCOMPARE(host.scene->nSinglePreset, 4);
        QCOMPARE(host.scene->nTourPointCount, 3);
        QCOMPARE(host.scene->tourPoints[0].nPreset, 2);
        QCOMPARE(host.scene->tourPoints[1].nPreset, 7);
        QCOMPARE(host.scene->tourPoints[1].nStayTime, 60);
        QCOMPARE(host.scene->tourPoints[2].nPreset, 4);
        QCOMPARE(host.scene->nSingleSize, 12);
        QCOMPARE(host.scene->nTourSize, 136);
        QVERIFY(host.Load());
        QCOMPARE(host.CheckedSingle(), QStringLiteral("Tunnel"));
        QCOMPARE(host.TourRows(), (QStringList{"1:Bridge:30", "2::60", "3:Tunnel:10"}));
        QVERIFY(messages.Texts().isEmpty());
    }

    // Lanes: eight at most, line types per lane, renaming after a delete with the U-turn rule's lane
    // imitation following its lane number, and a lane being drawn holding the scene.
    void lanesAndLaneLines()
    {
        Host host;
        QVERIFY(host.Ready());
        SeedSite seed = ThreeScenes();
        seed.scenes[0].lanes = 8;
        seed.scenes[1].rules = {{23, QStringLiteral("Rule1"), 1}};
        QVERIFY(host.Seed(seed));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QShapeOperator* laneOp = host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpLane);
        QCOMPARE(host.Lanes()->rowCount(), 8);
        host.Click("m_btnAddLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 8);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max lane number!")});
        messages.Clear();

        // Line types show per lane and change the current one only.
        auto* left = host.Child<QComboBox>("m_cmbLeftLineType");
        auto* right = host.Child<QComboBox>("m_cmbRightLineType");
        host.Lanes()->setCurrentCell(1, 0);
        QCOMPARE(left->currentData().toInt(), 2);
        QCOMPARE(right->currentData().toInt(), 2);
        left->setCurrentIndex(2);
        host.Lanes()->setCurrentCell(0, 0);
        QCOMPARE(left->currentData().toInt(), 1);
        QCOMPARE(right->currentData().toInt(), 3);
        // A click on empty video leaves no lane selected; the line types then change nothing.
        laneOp->SetCurrentShape(nullptr);
        QCOMPARE(host.Lanes()->currentItem(), nullptr);
        right->setCurrentIndex(0);

        // Scene "Bridge": three lanes, a U-turn rule on lane 1 (0-based).
        host.SelectScene(1);
        QCOMPARE(host.Lanes()->rowCount(), 3);
        QIShapeBase* third = laneOp->GetShape(2);
        QVERIFY(third);
        host.Lanes()->setCurrentCell(1, 0);
        host.Click("m_btnDeleteLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 2);
        QCOMPARE(host.Lanes()->item(1, 0)->text(), QStringLiteral("Lane2"));
        QCOMPARE(third->GetName(), QStringLiteral("Lane2"));
        QVERIFY(host.page->CheckConfig());
        // The rule still names lane 1, which is now the former third lane: it is saved as it was.
        QVERIFY(host.Save());

        // A new lane being drawn holds the scene until it is complete.
        host.Click("m_btnAddLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 3);
        auto* canvas = host.Child<QWidget>("m_videoWidget_Lane");
        PaintFrame(laneOp);
        LeftClick(canvas, QPoint(450, 100));
        host.SelectScene(0);
        QCOMPARE(host.page->GetCurrentSceneId(), 2);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete lane line drawing!")});
        // Switching lanes meanwhile is refused silently.
        host.Lanes()->setCurrentCell(0, 0);
        QCOMPARE(host.Lanes()->currentRow(), 2);
        for (const QPoint& point : {QPoint(450, 450), QPoint(520, 100), QPoint(520, 450)})
            LeftClick(canvas, point);
        QVERIFY(!laneOp->IsDrawing() && !laneOp->HasIncompleteShape());
        messages.Clear();
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        const IvsFurtherScene& bridge = host.global->furtherScenes[0];
        QCOMPARE(bridge.nLaneCount, 3);
        QCOMPARE(bridge.lanes[2].nLeftLineCount, 2);
        QCOMPARE(bridge.lanes[2].nLeftLineType, 1);
        // The two lines drawn at x 450 and 520, in device coordinates (the lane decides which is left).
        QCOMPARE(QSet<int>({bridge.lanes[2].leftLine[0].nX, bridge.lanes[2].rightLine[0].nX}),
                 QSet<int>({(450 * 8191 + 352) / 704, (520 * 8191 + 352) / 704}));
        QCOMPARE(host.global->lanes[1].nLeftLineType, 3);
        QCOMPARE(host.global->lanes[0].nRightLineType, 3);
    }

    // The U-turn imitation follows its lane through deletes: after the second of three lanes goes, lane
    // number 1 is the former third lane; with no lane at that position it imitates nothing.
    void uturnImitationFollowsLanes()
    {
        Host host;
        QVERIFY(host.Ready());
        SeedSite seed = ThreeScenes();
        seed.scenes[1].rules = {{23, QStringLiteral("Rule1"), 1}};
        QVERIFY(host.Seed(seed));
        QVERIFY(host.Load());
        host.SelectScene(1);
        QShapeOperator* laneOp = host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpLane);
        QShapeOperator* ruleOp = host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpRule);
        // The lines the rule's lane imitation paints on a frame of its own.
        auto imitationPaints = [&]() {
            auto* imitation = qobject_cast<QShapeImitater*>(ruleOp->GetShape(0));
            QShapeOperator alone;
            if (imitation)
                alone.AddShape(imitation);
            const int lines = PaintedLines(&alone);
            alone.Clear();
            return lines;
        };
        QVERIFY(imitationPaints() > 0);
        host.Lanes()->setCurrentCell(1, 0);
        host.Click("m_btnDeleteLaneLine");
        QVERIFY(imitationPaints() > 0);
        host.Lanes()->setCurrentCell(1, 0);
        host.Click("m_btnDeleteLaneLine");
        QCOMPARE(host.Lanes()->rowCount(), 1);
        QCOMPARE(imitationPaints(), 0);
        // A lane added at that position is imitated again.
        host.Click("m_btnAddLaneLine");
        auto* canvas = host.Child<QWidget>("m_videoWidget_Lane");
        PaintFrame(laneOp);
        for (const QPoint& point : {QPoint(300, 100), QPoint(300, 450), QPoint(380, 100), QPoint(380, 450)})
            LeftClick(canvas, point);
        QVERIFY(imitationPaints() > 0);
    }

    // Rules per scene: default names, the limits, a type change, and drawn regions.
    void rulesPerScene()
    {
        Host host;
        QVERIFY(host.Ready());
        QVERIFY(host.Seed(ThreeScenes()));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.RuleNames(), (QStringList{"Rule1", "Rule2"}));
        // The U-turn rule shows its pre-line selected; its lines hold two points each.
        QShapeOperator* ruleOp = host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpRule);
        QCOMPARE(ruleOp->GetShapeCount(), 4);
        QCOMPARE(ruleOp->GetCurrentShape(), ruleOp->GetShape(1));
        QCOMPARE(ruleOp->GetShape(1)->GetName(), QStringLiteral("PreLine"));

        // Scene "Tunnel" has none: the first rule is "Rule1" of the first listed type, then "Rule2".
        host.SelectScene(2);
        QCOMPARE(host.Rules()->rowCount(), 0);
        host.Click("m_btnAddRule");
        auto* canvas = host.Child<QWidget>("m_videoWidget_Rule");
        DrawPolygon(canvas, ruleOp, Square(QPoint(300, 300), 80));
        host.Click("m_btnAddRule");
        DrawPolygon(canvas, ruleOp, Square(QPoint(200, 200), 50));
        QCOMPARE(host.RuleNames(), (QStringList{"Rule1", "Rule2"}));
        QCOMPARE(host.Child<QComboBox>("m_cmbRuleType")->currentText(), QStringLiteral("TrafficParking"));
        // Deleting Rule1 frees its number.
        rulerows::RuleRow(host.Rules(), 0)->on_m_btnDelRule_clicked();
        QCOMPARE(host.RuleNames(), QStringList{"Rule2"});
        host.Click("m_btnAddRule");
        DrawPolygon(canvas, ruleOp, Square(QPoint(400, 300), 60));
        QCOMPARE(host.RuleNames(), (QStringList{"Rule2", "Rule1"}));

        // A type change keeps the name and the enable flag, not the shapes.
        QRuleItemWidget* enable = rulerows::RuleRow(host.Rules(), 1);
        enable->SetCheckState(Qt::Unchecked);
        enable->on_m_ckRuleEnable_clicked();
        host.Child<QComboBox>("m_cmbRuleType")->setCurrentIndex(2);
        QCOMPARE(host.RuleNames(), (QStringList{"Rule2", "Rule1"}));
        QCOMPARE(ruleOp->GetShapeCount(), 1);
        QVERIFY(ruleOp->GetShape(0)->GetPoints().isEmpty());
        DrawPolygon(canvas, ruleOp, Square(QPoint(400, 300), 60));
        // A type the page cannot build leaves the rule as it was.
        messages.Clear();
        host.Child<QComboBox>("m_cmbRuleType")->setCurrentIndex(4);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Can't create rule!")});
        QCOMPARE(host.Child<QComboBox>("m_cmbRuleType")->currentIndex(), 2);
        messages.Clear();

        // The per-scene maximum comes before the name checks.
        host.Click("m_btnAddRule");
        DrawPolygon(canvas, ruleOp, Square(QPoint(500, 400), 40));
        // The capability allows 30 points; a record holds 20, and so does the region.
        host.Click("m_btnAddRule");
        QList<QPoint> circle;
        for (int i = 0; i < 24; ++i)
            circle << QPoint(350 + int(200 * std::cos(i * M_PI / 12)), 280 + int(200 * std::sin(i * M_PI / 12)));
        DrawPolygon(canvas, ruleOp, circle);
        QVERIFY(!ruleOp->IsDrawing() && !ruleOp->HasIncompleteShape());
        host.Child<QLineEdit>("m_edtRuleName")->clear();
        messages.Clear();
        host.Click("m_btnAddRule");
        QCOMPARE(host.Rules()->rowCount(), 4);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max rule number at the current scene!")});
        messages.Clear();
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        int inTunnel = 0;
        for (const IvsStoredRule& stored : DeviceRules(host)) {
            const IvsRuleRecord record = stored.ToRecord();
            if (RulePreset(record) != 4)
                continue;
            ++inTunnel;
            IvsRuleRecord copy = stored.ToRecord();
            if (RuleName(record) == QLatin1String("Rule1")) {
                QCOMPARE(stored.nRuleType, 258);
                QVERIFY(!RuleEnabled(record));
                QCOMPARE(RuleRegion(copy)->nPointCount, 4);
            }
            if (RuleName(record) == QLatin1String("Rule4"))
                QCOMPARE(RuleRegion(copy)->nPointCount, 20);
        }
        QCOMPARE(inTunnel, 4);
    }

    // 32 rules over all scenes: none more in any scene.
    void thirtyTwoRulesInAll()
    {
        Host host;
        QVERIFY(host.Ready());
        host.caps->nMaxRulesPerScene = 8;
        SeedSite seed;
        for (int preset = 1; preset <= 4; ++preset) {
            SeedScene scene{preset, QStringLiteral("S%1").arg(preset), 1, {}};
            for (int n = 1; n <= 8; ++n)
                scene.rules << SeedRule{264, QStringLiteral("Rule%1").arg(n), 0};
            if (preset == 4)
                scene.rules.removeLast();
            seed.scenes << scene;
        }
        seed.scenes << SeedScene{5, QStringLiteral("S5"), 1, {}};
        QVERIFY(host.Seed(seed));
        MessageCatcher messages;
        QVERIFY(host.Load());
        host.SelectScene(4);
        host.Click("m_btnAddRule");
        DrawPolygon(host.Child<QWidget>("m_videoWidget_Rule"),
                    host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpRule), Square(QPoint(300, 300), 80));
        QCOMPARE(host.Rules()->rowCount(), 1);
        host.Click("m_btnAddRule");
        QCOMPARE(host.Rules()->rowCount(), 1);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max rule number!")});
    }

    // The lane-number checks of a scene's rules.
    void ruleLaneChecks_data()
    {
        QTest::addColumn<int>("lanes");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("laneNumbers");
        QTest::addColumn<QString>("message");
        QTest::newRow("two U-turns on lane 0") << 2 << QList<int>{23, 23} << QList<int>{0, 0}
                                               << QStringLiteral("TrafficUturn exist the same lane number!");
        QTest::newRow("U-turn and retrograde share lane 0") << 2 << QList<int>{23, 258} << QList<int>{0, 0} << QString();
        QTest::newRow("retrograde lane 2 of two") << 2 << QList<int>{258, 258} << QList<int>{0, 2}
                                                  << QStringLiteral("Rule2 lane number is not exist!");
        QTest::newRow("negative lane passes") << 1 << QList<int>{258, 258} << QList<int>{-1, 0} << QString();
        QTest::newRow("over yellow line without lanes") << 0 << QList<int>{264, 267} << QList<int>{0, 0}
                                                        << QStringLiteral("TrafficOverYellowLine need to draw a lane at least!");
        QTest::newRow("parking is not checked") << 0 << QList<int>{264} << QList<int>{5} << QString();
    }

    void ruleLaneChecks()
    {
        QFETCH(int, lanes);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, laneNumbers);
        QFETCH(QString, message);
        Host host;
        QVERIFY(host.Ready());
        SeedScene scene{1, QStringLiteral("Gate"), lanes, {}};
        for (int i = 0; i < types.size(); ++i)
            scene.rules << SeedRule{types.at(i), QStringLiteral("Rule%1").arg(i + 1), laneNumbers.at(i)};
        SeedSite seed;
        seed.scenes = {scene, SeedScene{2, QStringLiteral("Bridge"), 1, {}}};
        QVERIFY(host.Seed(seed));
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.page->CheckConfig(), message.isEmpty());
        QCOMPARE(messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Leaving the scene is refused the same way.
        messages.Clear();
        host.SelectScene(1);
        QCOMPARE(host.page->GetCurrentSceneId(), message.isEmpty() ? 2 : 1);
    }

    // Write, reload, equal: scenes, lanes, plate hint and rules; rules of unknown scenes and of types the
    // page cannot build survive unchanged.
    void writeReloadEqual()
    {
        Host host;
        QVERIFY(host.Ready());
        SeedSite seed = ThreeScenes();
        seed.scenes[0].rules << SeedRule{267, QStringLiteral("Rule3"), 0};
        // A rule of scene 9, which no scene has, and rules of types not offered or not the page's.
        seed.scenes[0].rules << SeedRule{264, QStringLiteral("Lost"), 0, 9};
        seed.otherRules = {{262, QStringLiteral("Speed"), 0, 1}, {266, QStringLiteral("Cross"), 0, 2}};
        QVERIFY(host.Seed(seed));
        const QList<IvsStoredRule> before = DeviceRules(host);
        QCOMPARE(before.size(), 7);
        MessageCatcher messages;
        QVERIFY(host.Load());
        QCOMPARE(host.RuleNames(), (QStringList{"Rule1", "Rule2", "Rule3"}));

        // Unchanged: the device gets back what it had, the page's rules by ascending scene.
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        QList<IvsStoredRule> after = DeviceRules(host);
        QCOMPARE(after.size(), 7);
        auto find = [](const QList<IvsStoredRule>& rules, const QString& name) -> const IvsStoredRule* {
            for (const IvsStoredRule& rule : rules)
                if (RuleName(rule.ToRecord()) == name && rule.nRuleType != 0)
                    return &rule;
            return nullptr;
        };
        for (const char* name : {"Speed", "Cross"}) {
            const IvsStoredRule* was = find(before, QLatin1String(name));
            const IvsStoredRule* is = find(after, QLatin1String(name));
            QVERIFY2(was && is, name);
            QCOMPARE(is->nRuleType, was->nRuleType);
            QVERIFY2(is->stored == was->stored, name);
        }
        const IvsStoredRule* lost = find(after, QStringLiteral("Lost"));
        QVERIFY(lost);
        QCOMPARE(RulePreset(lost->ToRecord()), 9);

        // Edits: a lane and a rule on the last scene, another plate hint, a renamed scene.
        host.SelectScene(2);
        QShapeOperator* laneOp = host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpLane);
        host.Click("m_btnAddLaneLine");
        auto* laneCanvas = host.Child<QWidget>("m_videoWidget_Lane");
        PaintFrame(laneOp);
        for (const QPoint& point : {QPoint(450, 100), QPoint(450, 450), QPoint(520, 100), QPoint(520, 450)})
            LeftClick(laneCanvas, point);
        host.Child<QComboBox>("m_cmbRightLineType")->setCurrentIndex(2);
        host.Click("m_btnAddRule");
        DrawPolygon(host.Child<QWidget>("m_videoWidget_Rule"),
                    host.page->GetShapeOperator(QIntelliTrackParkingWidget::kOpRule), Square(QPoint(300, 300), 80));
        host.Child<QComboBox>("m_cmbPlateHints")->setCurrentIndex(0);
        host.Scenes()->item(1, 0)->setText(QStringLiteral("Viaduct"));
        QVERIFY(host.Save());
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(host.rules->nRuleCount, 8);

        // What was written is what a reload shows.
        const std::unique_ptr<IvsIntelliTrackScene> sceneWritten = std::make_unique<IvsIntelliTrackScene>(*host.scene);
        std::vector<IvsLane> lanesWritten;
        for (int n = 1; n <= 3; ++n) {
            IvsSceneFields fields = GlobalSceneFields(host.global.get(), n);
            for (int i = 0; i < *fields.pLaneCount; ++i)
                lanesWritten.push_back(fields.pLanes[i]);
        }
        QVERIFY(host.Load());
        QCOMPARE(host.SceneNames(), (QStringList{"Gate", "Viaduct", "Tunnel"}));
        QCOMPARE(host.scene->nSceneCount, sceneWritten->nSceneCount);
        for (int i = 0; i < sceneWritten->nSceneCount; ++i) {
            QCOMPARE(host.scene->scenes[i].nPreset, sceneWritten->scenes[i].nPreset);
            QCOMPARE(QByteArray(host.scene->scenes[i].szName), QByteArray(sceneWritten->scenes[i].szName));
        }
        QCOMPARE(host.global->nFurtherSceneCount, 2);
        QCOMPARE(QByteArray(host.global->furtherScenes[1].szPlateHint), QByteArray("京"));
        QCOMPARE(host.Child<QComboBox>("m_cmbPlateHints")->currentText(), QStringLiteral("京"));
        std::vector<IvsLane> lanesRead;
        for (int n = 1; n <= 3; ++n) {
            IvsSceneFields fields = GlobalSceneFields(host.global.get(), n);
            for (int i = 0; i < *fields.pLaneCount; ++i)
                lanesRead.push_back(fields.pLanes[i]);
        }
        QCOMPARE(lanesRead.size(), size_t(7));
        QCOMPARE(lanesRead.size(), lanesWritten.size());
        for (size_t i = 0; i < lanesRead.size(); ++i) {
            QCOMPARE(lanesRead[i].nLeftLineType, lanesWritten[i].nLeftLineType);
            QCOMPARE(lanesRead[i].nRightLineType, lanesWritten[i].nRightLineType);
            QCOMPARE(lanesRead[i].nLeftLineCount, lanesWritten[i].nLeftLineCount);
            QCOMPARE(lanesRead[i].leftLine[1].nY, lanesWritten[i].leftLine[1].nY);
        }
        QCOMPARE(lanesRead.back().nRightLineType, 3);
        host.SelectScene(2);
        QCOMPARE(host.Lanes()->rowCount(), 2);
        QCOMPARE(host.RuleNames(), QStringList{"Rule1"});
        const QList<IvsStoredRule> reread = DeviceRules(host);
        QCOMPARE(reread.size(), 8);
        const IvsStoredRule* added = nullptr;
        for (const IvsStoredRule& rule : reread)
            if (RulePreset(rule.ToRecord()) == 4)
                added = &rule;
        QVERIFY(added);
        IvsRuleRecord addedRecord = added->ToRecord();
        QCOMPARE(added->nRuleType, 264);
        // The square drawn from (220, 220) to (380, 380) on the canvas, in device coordinates.
        IvsPolygon drawn;
        drawn.nPointCount = 4;
        const int x0 = (220 * 8191 + 352) / 704, x1 = (380 * 8191 + 352) / 704;
        const int y0 = (220 * 8191 + 288) / 576, y1 = (380 * 8191 + 288) / 576;
        drawn.points[0] = {x0, y0};
        drawn.points[1] = {x1, y0};
        drawn.points[2] = {x1, y1};
        drawn.points[3] = {x0, y1};
        QVERIFY(SamePolygon(*RuleRegion(addedRecord), drawn));
        QVERIFY(messages.Texts().isEmpty());
    }

private:
    CaseConfigDir m_configDir;
};

QTEST_MAIN(TestParkingPage)
#include "tst_parkingpage.moc"
