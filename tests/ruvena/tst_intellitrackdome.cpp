// The intelligent-tracking speed-dome editor over the site's tracking dome: the tracking switch, the scene
// type and the category it shows itself; the parking page it hosts for the "Traffic" scene type (loaded,
// shown, checked and written by the editor); the scene records' agreement at load; Save then reopen; and the
// entry widget creating it for configuration type 4.
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qtourpositemwidget.h"
#include "Entry/ruvenawidget.h"
#include "Records/ivsheldrecord.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenefields.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/qintellitrackparkingwidget.h"
#include "Traffic/qivsintellitracksdconfigwidget.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsintellitrack.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/devicelanes.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/editorpress.h"
#include "ruvena/editorsite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/ruvenaforms.h"
#include "sim/simptz.h"
#include "support/simsitefixture.h"

namespace {

const char* const kDome = "192.168.1.102";
const std::string kDomeSerial = "KVSD0102";
const QSize kCanvas(704, 576);

using Widget = QIvsIntelliTrackSDConfigWidget;

struct SceneSeed
{
    int preset = 1;
    QString name;
    int lanes = 0;
    QStringList parkingRules;
};

struct DomeSeed
{
    bool enable = true;
    QString category = QStringLiteral("SingleScene");
    QString sceneType = QStringLiteral("Traffic");
    QList<SceneSeed> scenes;
    int singlePreset = 0;
    QList<QPair<int, int>> tour;
    // -1: one further scene for every scene after the first.
    int furtherScenes = -1;
    // Rules the parking page does not edit: {type, name, preset}.
    QList<std::tuple<int, QString, int>> otherRules;
};

DomeSeed TwoScenes()
{
    DomeSeed seed;
    seed.scenes = {{1, QStringLiteral("East"), 2, {QStringLiteral("Rule1")}}, {3, QStringLiteral("West"), 1, {}}};
    seed.singlePreset = 3;
    seed.tour = {{3, 20}, {1, 40}};
    return seed;
}

// The three records laid on the dome, each scene's preset stored at its own pan.
bool SeedDome(long login, const DomeSeed& seed)
{
    IvsHeldRecord<IvsIntelliTrackScene> scene;
    IvsHeldRecord<IvsAnalyseGlobal> global;
    IvsHeldRecord<IvsAnalyseRule> rules;
    InitIntelliTrackSceneRecord(scene.get(), true);
    scene->bEnable = seed.enable ? 1 : 0;
    CopyTextToField(seed.category, scene->szCategory, int(sizeof scene->szCategory));
    scene->nSinglePreset = seed.singlePreset;
    for (int i = 0; i < seed.tour.size(); ++i) {
        scene->tourPoints[i].nPreset = seed.tour.at(i).first;
        scene->tourPoints[i].nStayTime = seed.tour.at(i).second;
    }
    scene->nTourPointCount = seed.tour.size();
    PrepareGlobalRead(global.get());
    CopyTextToField(seed.sceneType, global->szSceneType, int(sizeof global->szSceneType));
    QList<IvsRuleToWrite> toWrite;
    std::vector<IvsRuleRecord> records;
    for (int n = 0; n < seed.scenes.size(); ++n) {
        const SceneSeed& entry = seed.scenes.at(n);
        scene->scenes[n].nPreset = entry.preset;
        CopyTextToField(entry.name, scene->scenes[n].szName, int(sizeof scene->scenes[n].szName));
        ++scene->nSceneCount;
        IvsSceneFields fields = GlobalSceneFields(global.get(), n + 1);
        CopyTextToField(seed.sceneType, fields.szSceneType, 128);
        *fields.pLaneCount = entry.lanes;
        for (int i = 0; i < entry.lanes; ++i)
            fields.pLanes[i] = devicelanes::UprightLane(800 + i * 1200, 800, 1, 3);
        if (n > 0)
            ++global->nFurtherSceneCount;
        for (const QString& name : entry.parkingRules) {
            IvsNewRuleInfo info;
            info.strName = name;
            info.nScenePreset = entry.preset;
            IvsRuleRecord record = CreateTrafficRule(IvsRuleEditor::IntelliTrackParking, 264, info);
            SetRuleLane(record, 0);
            *RuleRegion(record) = devicepolygons::Square(3000, 3000, 1500);
            records.push_back(std::move(record));
        }
    }
    for (const auto& [type, name, preset] : seed.otherRules) {
        IvsNewRuleInfo info;
        info.strName = name;
        info.nScenePreset = preset;
        IvsRuleRecord record = CreateTrafficRule(IvsRuleEditor::TrafficEvent, type, info);
        if (record.IsNull())
            record = CreateTrafficRule(IvsRuleEditor::IntelliTrackParking, type, info);
        records.push_back(std::move(record));
    }
    if (seed.furtherScenes >= 0)
        global->nFurtherSceneCount = seed.furtherScenes;
    for (const IvsRuleRecord& record : records)
        toWrite << RuleToWrite(record);
    WriteRuleBuffer(rules.get(), toWrite);

    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    for (const SceneSeed& entry : seed.scenes) {
        domes->TurnTo(kDomeSerial, 0, 25.0 * entry.preset, 10.0, 1.0);
        domes->SetPreset(kDomeSerial, 0, entry.preset, entry.name.toStdString());
    }
    CIvsDeviceSdk sdk;
    return sdk.SetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), nullptr, 7000) == 1
           && sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr, 7000) == 1
           && sdk.SetConfig(login, "VideoAnalyseRule", 0, rules.get(), int(sizeof(IvsAnalyseRule)), nullptr, 10000) == 1;
}

// What the dome keeps of the editor's three records.
struct DomeRecords
{
    IvsHeldRecord<IvsIntelliTrackScene> scene;
    IvsHeldRecord<IvsAnalyseGlobal> global;
    IvsHeldRecord<IvsAnalyseRule> rules;

    bool Read(long login)
    {
        CIvsDeviceSdk sdk;
        InitIntelliTrackSceneRecord(scene.get(), true);
        PrepareGlobalRead(global.get());
        PrepareRuleRead(rules.get(), kIvsRuleBufferLarge);
        return sdk.GetConfig(login, "IntelliTrackScene", 0, scene.get(), int(sizeof(IvsIntelliTrackScene)), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), nullptr, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseRule", 0, rules.get(), int(sizeof(IvsAnalyseRule)), nullptr, 3000) == 1;
    }
    QString Category() const { return QString::fromLocal8Bit(scene->szCategory); }
    QStringList SceneNames() const
    {
        QStringList names;
        for (int i = 0; i < scene->nSceneCount; ++i)
            names << QString::fromLocal8Bit(scene->scenes[i].szName);
        return names;
    }
    // "name@preset" of every stored rule, in buffer order.
    QStringList Rules() const
    {
        QStringList list;
        for (const IvsStoredRule& stored : ReadRuleBuffer(*rules)) {
            const IvsRuleRecord record = stored.ToRecord();
            list << QStringLiteral("%1@%2").arg(RuleName(record)).arg(RulePreset(record));
        }
        return list;
    }
};

bool DomeOffers(long login, const char* sceneType)
{
    auto caps = std::make_unique<IvsAnalyseCaps>();
    CIvsDeviceSdk sdk;
    if (sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", 0, caps.get(), int(sizeof(IvsAnalyseCaps)), nullptr, 1000) < 1)
        return false;
    for (int i = 0; i < caps->nSceneTypeCount && i < kIvsMaxSceneTypes; ++i)
        if (qstrcmp(caps->szSceneTypes[i], sceneType) == 0)
            return true;
    return false;
}

// The editor as the entry widget sets it up, on the dome's one channel, with canvases of a fixed size.
class Editor : public editorsite::EditorWindow<Widget, QRuleConfigDialog>
{
public:
    explicit Editor(long login)
        : EditorWindow(login, 0, "RuleConfig", "IvsIntelliTrackSDConfig", 1, [](Widget& widget) {
            widget.resize(1500, 950);
            for (const char* name : {"m_videoWidget_PTZScene", "m_videoWidget_Lane", "m_videoWidget_Tour", "m_videoWidget_Rule"})
                widget.findChild<QWidget*>(QLatin1String(name))->setFixedSize(kCanvas);
        })
    {
    }

    QIntelliTrackParkingWidget* Page() { return widget.ParkingPage(); }
    QCheckBox* TrackEnable() { return Child<QCheckBox>("m_ckTrackEnable"); }
    QComboBox* SceneType() { return Child<QComboBox>("m_cmbSceneType"); }
    QComboBox* Category() { return Child<QComboBox>("m_cmbCategory"); }
    QTableWidget* Scenes() { return Child<QTableWidget>("m_tblSceneWidget"); }
    QTableWidget* Tour() { return Child<QTableWidget>("m_tblTourPosWidget"); }
    QTableWidget* Lanes() { return Child<QTableWidget>("m_tblLaneLineWidget"); }
    QStringList ItemData(QComboBox* combo)
    {
        QStringList data;
        for (int i = 0; i < combo->count(); ++i)
            data << combo->itemData(i).toString();
        return data;
    }
    QStringList SceneNames()
    {
        QStringList names;
        for (int row = 0; row < Scenes()->rowCount(); ++row)
            names << Scenes()->item(row, 0)->text();
        return names;
    }
    QString TourTabText()
    {
        auto* tabs = Child<QTabWidget>("m_tabMainWidget");
        return tabs->tabText(tabs->indexOf(Child<QWidget>("m_wTourPage")));
    }
    // A click on a button of the editor; the messages it brought up.
    QStringList Press(const char* name) { return editorpress::Press(&widget, watch, name); }
};

} // namespace

class TestIntelliTrackDome : public QObject
{
    Q_OBJECT

private:
    CaseConfigDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    long m_login = 0;

    QStringList Open(std::unique_ptr<Editor>& editor) { return editorsite::OpenWindow(editor, m_login); }

private slots:
    void initTestCase() { m_configDir.Start(); }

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
        NetSdk_Logout(m_login);
        m_site.reset();
        Sim::PtzDomes::Instance()->Reset();
    }

    // The dome as the site ships it: tracking on, several scenes, no scene stored yet.
    void theShippedDomeLoads()
    {
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QVERIFY(editor->TrackEnable()->isChecked());
        QCOMPARE(editor->SceneType()->currentData().toString(), QStringLiteral("Traffic"));
        QCOMPARE(editor->ItemData(editor->SceneType()), (QStringList{"Traffic", "Normal"}));
        QCOMPARE(editor->Category()->currentData().toString(), QStringLiteral("MultiScene"));
        QCOMPARE(editor->Page()->GetSceneCategory(), QStringLiteral("MultiScene"));
        QCOMPARE(editor->Scenes()->rowCount(), 0);
        QVERIFY(editor->Child<QPushButton>("m_btnApply")->isEnabled());
    }

    // The switch, the scene type and the category are the editor's own; the page shows the scenes, its tour
    // tab follows the category, and a category change reaches the page but not the records.
    void showsTheSwitchSceneTypeAndCategory()
    {
        QVERIFY(SeedDome(m_login, TwoScenes()));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QVERIFY(editor->TrackEnable()->isChecked());
        QCOMPARE(editor->SceneType()->currentData().toString(), QStringLiteral("Traffic"));
        QVERIFY(editor->ItemData(editor->SceneType()).contains(QStringLiteral("Traffic")));
        // A traffic dome has no full-scene category.
        QCOMPARE(editor->ItemData(editor->Category()), (QStringList{"SingleScene", "MultiScene"}));
        QCOMPARE(editor->Category()->currentData().toString(), QStringLiteral("SingleScene"));

        // The hosted page: loaded from the records, shown with its first scene at its preset.
        QIntelliTrackParkingWidget* page = editor->Page();
        QVERIFY(page && page->CheckUI() && page->IsReady());
        QCOMPARE(editor->SceneNames(), (QStringList{"East", "West"}));
        QCOMPARE(page->GetCurrentSceneId(), 1);
        QCOMPARE(Sim::PtzDomes::Instance()->LastPreset(kDomeSerial, 0), 1);
        QCOMPARE(editor->Lanes()->rowCount(), 2);
        QCOMPARE(page->GetSceneCategory(), QStringLiteral("SingleScene"));
        QCOMPARE(editor->TourTabText(), QStringLiteral("Scene Choice"));
        QCOMPARE(editor->Child<QStackedWidget>("m_stackedTourWidget")->currentIndex(), 0);
        QCOMPARE(editor->Tour()->rowCount(), 2);

        editor->Category()->setCurrentIndex(1);
        QCOMPARE(page->GetSceneCategory(), QStringLiteral("MultiScene"));
        QCOMPARE(editor->TourTabText(), QStringLiteral("Tour Configuration"));
        QCOMPARE(editor->Child<QStackedWidget>("m_stackedTourWidget")->currentIndex(), 1);
        QCOMPARE(QString::fromLocal8Bit(editor->widget.SceneRecord().szCategory), QStringLiteral("SingleScene"));
        QCOMPARE(editor->widget.SceneRecord().bEnable, 1);
        QVERIFY(editor->watch.Messages().isEmpty());
    }

    // More scenes than the global record holds lanes for: the scenes are dropped and the operator is told,
    // but the editor is shown to configure them again. With enough further scenes the load passes.
    void sceneRecordsMustAgree_data()
    {
        QTest::addColumn<int>("furtherScenes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three scenes, one further") << 1 << false;
        QTest::newRow("three scenes, two further") << 2 << true;
        QTest::newRow("three scenes, three further") << 3 << true;
    }
    void sceneRecordsMustAgree()
    {
        QFETCH(int, furtherScenes);
        QFETCH(bool, accepted);
        DomeSeed seed = TwoScenes();
        seed.scenes << SceneSeed{5, QStringLiteral("North"), 0, {}};
        seed.furtherScenes = furtherScenes;
        QVERIFY(SeedDome(m_login, seed));
        std::unique_ptr<Editor> editor;
        const QStringList messages = Open(editor);
        if (accepted) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(editor->SceneNames(), (QStringList{"East", "West", "North"}));
            return;
        }
        QCOMPARE(messages, QStringList{QStringLiteral("Multi-scene information error! Please reconfigure!")});
        QCOMPARE(editor->Scenes()->rowCount(), 0);
        QCOMPARE(editor->widget.SceneRecord().nSceneCount, 0);
        QCOMPARE(editor->widget.SceneRecord().scenes[0].nPreset, 0);
        // The editor is usable: the switch and category are shown, and a first scene can be added.
        QVERIFY(editor->TrackEnable()->isChecked());
        QCOMPARE(editor->Category()->currentData().toString(), QStringLiteral("SingleScene"));
        editor->Press("m_btnAddScene");
        QCOMPARE(editor->Scenes()->rowCount(), 1);
    }

    // A scene type the analysis capabilities do not list fails the load at the current-scene capabilities;
    // the editor stays disabled.
    void unknownSceneTypeFailsTheLoad()
    {
        DomeSeed seed = TwoScenes();
        seed.sceneType = QStringLiteral("NoSuchScene");
        QVERIFY(SeedDome(m_login, seed));
        Editor editor(m_login);
        editor.watch.ClearMessages();
        editor.widget.ReloadChannel();
        QTRY_COMPARE_WITH_TIMEOUT(editor.watch.Messages(),
                                  QStringList{QStringLiteral("Load current scene capability set failed!")}, 20000);
        QVERIFY(!editor.widget.IsLoading());
        QVERIFY(!editor.Child<QPushButton>("m_btnApply")->isEnabled());
        QCOMPARE(editor.Scenes()->rowCount(), 0);
    }

    // Apply runs the page's check before anything is written: a repeated scene name keeps the device as it
    // was. Then the switch, the category, a new scene and a tour point are saved; a new editor shows the
    // same, and the device keeps what the editor wrote, the stored rule included.
    void saveAndReopenShowTheSame()
    {
        DomeSeed seed = TwoScenes();
        // A rule of a type the page does not build and one of a scene the dome does not have.
        seed.otherRules = {{262, QStringLiteral("Speed"), 1}, {264, QStringLiteral("Ghost"), 9}};
        QVERIFY(SeedDome(m_login, seed));
        DomeRecords before;
        QVERIFY(before.Read(m_login));
        {
            std::unique_ptr<Editor> editor;
            QCOMPARE(Open(editor), QStringList());
            editor->Scenes()->item(1, 0)->setText(QStringLiteral("East"));
            QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Scene name can't repeat!")});
            DomeRecords unchanged;
            QVERIFY(unchanged.Read(m_login));
            QCOMPARE(unchanged.SceneNames(), (QStringList{"East", "West"}));
            editor->Scenes()->item(1, 0)->setText(QStringLiteral("West"));

            editor->TrackEnable()->setChecked(false);
            editor->Category()->setCurrentIndex(1);
            Sim::PtzDomes::Instance()->TurnTo(kDomeSerial, 0, 140.0, 15.0, 1.0);
            editor->Press("m_btnAddScene");
            QCOMPARE(editor->SceneNames(), (QStringList{"East", "West", "Scene1"}));
            QCOMPARE(editor->Press("m_btnAddTourPos"), QStringList());
            QCOMPARE(editor->Press("m_btnSave"), QStringList{QStringLiteral("Save Success!")});
        }
        DomeRecords after;
        QVERIFY(after.Read(m_login));
        QCOMPARE(after.scene->bEnable, 0);
        QCOMPARE(after.Category(), QStringLiteral("MultiScene"));
        QCOMPARE(after.SceneNames(), (QStringList{"East", "West", "Scene1"}));
        QCOMPARE(after.scene->nTourPointCount, 3);
        QCOMPARE(after.scene->tourPoints[2].nPreset, 2);
        QCOMPARE(after.global->nFurtherSceneCount, 2);
        QCOMPARE(QString::fromLocal8Bit(after.global->szSceneType), QStringLiteral("Traffic"));
        QStringList expected{QStringLiteral("Rule1@1"), QStringLiteral("Speed@1"), QStringLiteral("Ghost@9")};
        QStringList stored = after.Rules();
        expected.sort();
        stored.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(before.Rules().size(), 3);

        std::unique_ptr<Editor> reopened;
        QCOMPARE(Open(reopened), QStringList());
        QVERIFY(!reopened->TrackEnable()->isChecked());
        QCOMPARE(reopened->Category()->currentData().toString(), QStringLiteral("MultiScene"));
        QCOMPARE(reopened->Page()->GetSceneCategory(), QStringLiteral("MultiScene"));
        QCOMPARE(reopened->SceneNames(), (QStringList{"East", "West", "Scene1"}));
        QCOMPARE(reopened->Tour()->rowCount(), 3);
        QCOMPARE(reopened->Lanes()->rowCount(), 2);
        // Saved again unchanged, the device keeps the same records.
        QCOMPARE(reopened->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords again;
        QVERIFY(again.Read(m_login));
        QCOMPARE(again.SceneNames(), after.SceneNames());
        QCOMPARE(again.Category(), after.Category());
        QCOMPARE(again.scene->bEnable, 0);
        QCOMPARE(again.Rules(), after.Rules());
        QCOMPARE(std::memcmp(again.scene->tourPoints, after.scene->tourPoints, sizeof after.scene->tourPoints), 0);
    }

    // A stored category the traffic dome does not offer is shown as none and saved as it was.
    void anUnofferedCategoryIsKept()
    {
        DomeSeed seed = TwoScenes();
        seed.category = QStringLiteral("FullScene");
        QVERIFY(SeedDome(m_login, seed));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->Category()->currentIndex(), -1);
        QCOMPARE(editor->SceneNames(), (QStringList{"East", "West"}));
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.Category(), QStringLiteral("FullScene"));
        QCOMPARE(device.SceneNames(), (QStringList{"East", "West"}));
        // Once the operator picks one, it is written.
        editor->Category()->setCurrentIndex(0);
        QCOMPARE(editor->Press("m_btnApply"), QStringList{QStringLiteral("Save Success!")});
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.Category(), QStringLiteral("SingleScene"));
    }

    // Any scene type but "Traffic": three categories, no page shown, and Apply and Save do nothing.
    void otherSceneTypesSaveNothing()
    {
        QVERIFY(DomeOffers(m_login, "Normal"));
        DomeSeed seed = TwoScenes();
        seed.sceneType = QStringLiteral("Normal");
        seed.category = QStringLiteral("FullScene");
        QVERIFY(SeedDome(m_login, seed));
        std::unique_ptr<Editor> editor;
        QCOMPARE(Open(editor), QStringList());
        QCOMPARE(editor->SceneType()->currentData().toString(), QStringLiteral("Normal"));
        QCOMPARE(editor->ItemData(editor->Category()), (QStringList{"SingleScene", "MultiScene", "FullScene"}));
        QCOMPARE(editor->Category()->currentData().toString(), QStringLiteral("FullScene"));
        QCOMPARE(editor->Scenes()->rowCount(), 0);
        editor->TrackEnable()->setChecked(false);
        QSignalSpy results(&editor->widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        QCOMPARE(editor->Press("m_btnApply"), QStringList());
        QCOMPARE(editor->Press("m_btnSave"), QStringList());
        QCOMPARE(results.count(), 0);
        DomeRecords device;
        QVERIFY(device.Read(m_login));
        QCOMPARE(device.scene->bEnable, 1);
        QCOMPARE(device.Category(), QStringLiteral("FullScene"));
    }

    // The entry widget makes this editor for type 4 with its style section; without the rule dialog's form
    // it makes none.
    void entryWidgetCreatesItForTypeFour()
    {
        QVERIFY(SeedDome(m_login, TwoScenes()));
        MessageCatcher messages;
        {
            RuvenaWidget widget;
            widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
            widget.ShowIvsSettingWidget(m_login, IvsCfgIntelliTrackSD, 0, nullptr, 0);
            QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentEditor() != nullptr, 5000);
            auto* editor = qobject_cast<QIvsIntelliTrackSDConfigWidget*>(widget.CurrentEditor());
            QVERIFY(editor != nullptr);
            QVERIFY(!widget.StyleText(QStringLiteral("IvsIntelliTrackSDConfig")).isEmpty());
            QCOMPARE(editor->styleSheet(), widget.StyleText(QStringLiteral("IvsIntelliTrackSDConfig")));
            QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->ParkingPage()->IsReady(), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(editor->findChild<QTableWidget*>(QStringLiteral("m_tblSceneWidget"))->rowCount(), 2,
                                      20000);
            QVERIFY(messages.Texts().isEmpty());
            widget.CloseIvsPlayRegion();
            widget.CloseIvsVideo();
        }
        {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            for (const QString& name : QDir(RuvenaFormsDir()).entryList(QDir::Files))
                if (name != QLatin1String("QRuleConfigWidget.ui"))
                    QVERIFY(QFile::copy(QDir(RuvenaFormsDir()).filePath(name), dir.filePath(name)));
            RuvenaWidget widget;
            widget.SetViewStyle(dir.path(), RuvenaStyleFileName());
            widget.ShowIvsSettingWidget(m_login, IvsCfgIntelliTrackSD, 0, nullptr, 0);
            QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Load Ui failed!")}, 5000);
            QVERIFY(widget.CurrentEditor() == nullptr);
            QVERIFY(widget.findChild<QIIvsBaseConfigWidget*>() == nullptr);
        }
        {
            // Without the parking page's form the page exists but stays inert: the editor is kept, its load
            // stops at the scene rules, and nothing is written.
            messages.Clear();
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            for (const QString& name : QDir(RuvenaFormsDir()).entryList(QDir::Files))
                if (name != QLatin1String("QIntelliTrackParkingWidget.ui"))
                    QVERIFY(QFile::copy(QDir(RuvenaFormsDir()).filePath(name), dir.filePath(name)));
            RuvenaWidget widget;
            widget.SetViewStyle(dir.path(), RuvenaStyleFileName());
            widget.ShowIvsSettingWidget(m_login, IvsCfgIntelliTrackSD, 0, nullptr, 0);
            QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentEditor() != nullptr, 5000);
            auto* editor = qobject_cast<QIvsIntelliTrackSDConfigWidget*>(widget.CurrentEditor());
            QVERIFY(editor != nullptr && !editor->ParkingPage()->CheckUI());
            QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(), QStringList{QStringLiteral("Load scene rule information failed!")},
                                      20000);
            QVERIFY(!editor->findChild<QPushButton*>(QStringLiteral("m_btnApply"))->isEnabled());
            widget.CloseIvsPlayRegion();
            widget.CloseIvsVideo();
        }
    }
};

QTEST_MAIN(TestIntelliTrackDome)
#include "tst_intellitrackdome.moc"
