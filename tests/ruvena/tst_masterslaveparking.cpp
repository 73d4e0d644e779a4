// The master-slave parking page in a small host that drives it as the master-slave traffic editor does, on
// the site's master-slave traffic device (master channel 0, its slave dome 1): the host's calls in order,
// the calibration and tracking zoom, lanes, the detect region and the object filter, the parking rules with
// their checks, and a save read back equal.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshaperegion.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "MasterSlave/qmasterslaveparkingwidget.h"
#include "Records/ivsheldrecord.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
#include "Records/ivsscenefields.h"
#include "Records/ivstrafficrules.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/devicelanes.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/domesite.h"
#include "ruvena/editorsite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"

using namespace normalpage;
using devicepolygons::SamePolygon;

namespace {

const char* kDevice = "192.168.1.101";
constexpr int kMaster = 0;
constexpr int kSlave = 1;
constexpr int kWaitMs = 3000;

struct SeedRule
{
    int type = 264;
    QString name;
    int lane = 0;
};

// The page as the master-slave traffic editor holds it on a master channel: built by the form loader as its
// child m_masterSlaveParkingPage, given the editor's records, loaded and saved in the editor's order.
class Host {
public:
    explicit Host(const QString& formsDir = RuvenaFormsDir()) : master(1), slave(2)
    {
        login = editorsite::Login(kDevice);
        if (login <= 0)
            return;
        int error = 0;
        PrepareMasterSlaveCapsRead(msCaps.get());
        if (sdk.QuerySystemInfo(login, "capsManager.get&MasterSlaveTracker", kMaster, msCaps.get(),
                                int(sizeof(IvsMasterSlaveCaps)), &error, 1000) != 1
            || !domesite::ReadTrafficCaps(sdk, login, caps.get(), sceneCaps.get(), split.get()))
            return;
        // The rule types offered, in this order: the page's four and one it cannot build.
        domesite::SetRuleTypes(sceneCaps.get(), {264, 258, 267, 278, 262});
        caps->nMaxRulesPerScene = 4;
        caps->nMaxExcludeRegions = 3;
        // More than a record holds: shapes stop at 20 points.
        caps->nMaxRegionPoints = 30;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());

        QIvsUiLoader loader;
        loader.SetUiPath(formsDir);
        page = qobject_cast<QMasterSlaveParkingWidget*>(loader.createWidget(
            QStringLiteral("QMasterSlaveParkingWidget"), &window, QStringLiteral("m_masterSlaveParkingPage")));
        if (!page)
            return;
        window.resize(1300, 800);
        page->resize(1300, 800);
        domesite::FixCanvasSizes(page, {"m_videoWidget_Lane", "m_videoWidget_Detect", "m_videoWidget_Rule"}, kCanvas);
        // The editor's InitUI.
        if (QMasterSlaveCalibWidget* calib = page->GetCalibWidget()) {
            calib->SetVideoOperator(&master);
            calib->SetBaseTrackMode(1);
        }
        page->SetMasterSlaveCaps(msCaps.get());
        page->SetCapsRecords(caps.get(), split.get(), sceneCaps.get());
        page->SetTrackerRecords(points.get(), tracker.get());
        page->SetGlobalConfig(global.get());
        page->SetModuleConfig(module.get());
        page->SetRuleConfig(rules.get());
        page->SetRuleConfigDialog(&dialog);
        page->SetVideoOperators(&master, &slave);
        window.show();
    }

    ~Host()
    {
        for (QIvsVideoOperator* video : {&master, &slave})
            domesite::CloseDomeVideo(*video);
        delete page;
        if (login > 0)
            NetSdk_Logout(login);
    }

    bool Ready() const { return site.Loaded() && login > 0 && page && page->CheckUI(); }

    template <typename T>
    T* Child(const char* name)
    {
        return domesite::PageChild<T>(page, name);
    }

    void Click(const char* button) { domesite::ClickChild(page, button); }

    // Lanes, a detect region and rules laid on the device's master channel.
    bool Seed(int lanes, const QList<SeedRule>& seedRules, const QList<SeedRule>& otherRules = {})
    {
        IvsHeldRecord<IvsAnalyseGlobal> g;
        IvsHeldRecord<IvsAnalyseModule> m;
        int error = 0;
        PrepareGlobalRead(g.get());
        PrepareModuleRead(m.get());
        if (sdk.GetConfig(login, "VideoAnalyseGlobal", kMaster, g.get(), int(sizeof(IvsAnalyseGlobal)), &error, kWaitMs) != 1
            || sdk.GetConfig(login, "VideoAnalyseModule", kMaster, m.get(), int(sizeof(IvsAnalyseModule)), &error, kWaitMs) != 1)
            return false;
        IvsSceneFields fields = GlobalSceneFields(g.get(), 1);
        std::strcpy(fields.szSceneType, "Traffic");
        *fields.pLaneCount = lanes;
        for (int i = 0; i < lanes; ++i)
            fields.pLanes[i] = devicelanes::UprightLane(600 + i * 1500, 900, 2, 3);
        m->nModuleCount = 1;
        m->modules[0].detectRegion = devicepolygons::Square(1000, 1000, 5000);
        m->modules[0].nExcludeRegionCount = 1;
        m->modules[0].excludeRegions[0] = devicepolygons::Square(2000, 2000, 1000);
        std::vector<IvsRuleRecord> records;
        auto add = [&records](const SeedRule& seed, IvsRuleEditor editor) {
            IvsNewRuleInfo info;
            info.strName = seed.name;
            IvsRuleRecord record = CreateTrafficRule(editor, seed.type, info);
            SetRuleLane(record, seed.lane);
            if (IvsPolygon* region = RuleRegion(record))
                *region = devicepolygons::Square(3000, 3000, 1500);
            records.push_back(std::move(record));
        };
        for (const SeedRule& seed : seedRules)
            add(seed, IvsRuleEditor::MasterSlaveParking);
        for (const SeedRule& seed : otherRules)
            add(seed, IvsRuleEditor::TrafficEvent);
        QList<IvsRuleToWrite> toWrite;
        for (const IvsRuleRecord& record : records)
            toWrite << RuleToWrite(record);
        IvsHeldRecord<IvsAnalyseRule> r;
        WriteRuleBuffer(r.get(), toWrite);
        return sdk.SetConfig(login, "VideoAnalyseGlobal", kMaster, g.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseModule", kMaster, m.get(), int(sizeof(IvsAnalyseModule)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", kMaster, r.get(), int(sizeof(IvsAnalyseRule)), &error, 10000) == 1;
    }

    // The editor's load: ClearConfigUI and ResetUI, the records read, then the capability lists, the
    // calibration page's device, the display and the video.
    bool Load()
    {
        page->ClearConfigUI();
        page->ResetUI();
        int error = 0;
        PrepareMasterSlaveGlobalRead(tracker.get());
        PrepareGlobalRead(global.get());
        PrepareModuleRead(module.get());
        PrepareRuleRead(rules.get(), kIvsRuleBufferLarge);
        if (!sdk.GetCalibratePoints(login, kSlave, points.get(), kWaitMs)
            || sdk.GetConfig(login, "MasterSlaveTrackerGlobal", kMaster, tracker.get(), int(sizeof(IvsMasterSlaveGlobal)), &error, kWaitMs) != 1
            || sdk.GetConfig(login, "VideoAnalyseGlobal", kMaster, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, kWaitMs) != 1
            || sdk.GetConfig(login, "VideoAnalyseModule", kMaster, module.get(), int(sizeof(IvsAnalyseModule)), &error, kWaitMs) != 1
            || sdk.GetConfig(login, "VideoAnalyseRule", kMaster, rules.get(), int(sizeof(IvsAnalyseRule)), &error, kWaitMs) != 1)
            return false;
        page->LoadCameraTypes();
        page->UpdateRuleCaps();
        page->GetCalibWidget()->SetDevice(int(login), kMaster, kMaster + 1, 4);
        page->ShowConfig();
        if (!m_videoOpen) {
            master.OpenVideo(login, kMaster, nullptr, 0, false);
            slave.OpenVideo(login, kSlave, nullptr, 0, false);
            m_videoOpen = true;
        }
        page->OpenVideo();
        return true;
    }

    // The editor's apply: the check, the writers in order, the writes.
    bool Save()
    {
        if (!page->CheckConfig())
            return false;
        page->GetTrackerConfig(tracker.get());
        page->GetLaneConfig(global.get());
        page->GetModuleConfig(module.get());
        page->GetRuleConfig(rules.get());
        int error = 0;
        return sdk.SetConfig(login, "MasterSlaveTrackerGlobal", kMaster, tracker.get(), int(sizeof(IvsMasterSlaveGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseGlobal", kMaster, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseModule", kMaster, module.get(), int(sizeof(IvsAnalyseModule)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", kMaster, rules.get(), int(sizeof(IvsAnalyseRule)), &error, 10000) == 1;
    }

    QTableWidget* Lanes() { return Child<QTableWidget>("m_tblLaneLineWidget"); }
    QTableWidget* Rules() { return Child<QTableWidget>("m_tblRulesWidget"); }
    QTreeWidget* Tree() { return Child<QTreeWidget>("m_trDetectRegion"); }
    QRuleItemWidget* RuleRow(int row) { return rulerows::RuleRow(Rules(), row); }
    QStringList RuleNames() { return rulerows::RuleNames(Rules()); }
    // The rules of the host's record: type and name.
    QStringList StoredRules()
    {
        QStringList out;
        for (const IvsStoredRule& stored : ReadRuleBuffer(*rules)) {
            const IvsRuleRecord record = stored.ToRecord();
            out << QStringLiteral("%1:%2").arg(stored.nRuleType).arg(RuleName(record));
        }
        return out;
    }

    SimSiteFixture site;
    long login = 0;
    CIvsDeviceSdk sdk;
    QWidget window;
    QIvsVideoOperator master;
    QIvsVideoOperator slave;
    QRuleConfigDialog dialog;
    QMasterSlaveParkingWidget* page = nullptr;
    IvsHeldRecord<IvsMasterSlaveCaps> msCaps;
    IvsHeldRecord<IvsAnalyseCaps> caps;
    IvsHeldRecord<IvsSplitCaps> split;
    IvsHeldRecord<IvsSceneCaps> sceneCaps;
    IvsHeldRecord<IvsCalibratePointList> points;
    IvsHeldRecord<IvsMasterSlaveGlobal> tracker;
    IvsHeldRecord<IvsAnalyseGlobal> global;
    IvsHeldRecord<IvsAnalyseModule> module;
    IvsHeldRecord<IvsAnalyseRule> rules;

private:
    bool m_videoOpen = false;
};

} // namespace

class TestMasterSlaveParking : public QObject
{
    Q_OBJECT

private slots:
    void hostCallsAndTracking();
    void incompleteFormIgnoresHost();
    void lanesRegionsAndFilter();
    void rulesCreatedAndChecked();
    void ruleLaneChecks();
};

// The host's calls in order: the calibration page gets the slave's points and the tracker record, the zoom
// settings show and save; each tab shows its own master window.
void TestMasterSlaveParking::hostCallsAndTracking()
{
    Host host;
    QVERIFY(host.Ready());
    QVERIFY(host.Seed(2, {{264, QStringLiteral("Rule1")}}));
    // Zoom type 2, level -3 on the device.
    {
        IvsMasterSlaveGlobal config;
        int error = 0;
        QCOMPARE(host.sdk.GetConfig(host.login, "MasterSlaveTrackerGlobal", kMaster, &config, int(sizeof config), &error, kWaitMs), 1);
        config.nZoomType = 2;
        config.nTrackZoomLevel = -3;
        QCOMPARE(host.sdk.SetConfig(host.login, "MasterSlaveTrackerGlobal", kMaster, &config, int(sizeof config), &error, 7000), 1);
    }
    // One calibration point on the slave dome, the only one.
    IvsCalibratePointList before;
    QVERIFY(host.sdk.GetCalibratePoints(host.login, kSlave, &before, kWaitMs));
    for (int i = 0; i < before.nCount; ++i) {
        const int point[2] = {before.points[i].master.nX, before.points[i].master.nY};
        host.sdk.RemoveCalibratePoint(host.login, kSlave, point, kWaitMs);
    }
    const int master[2] = {4000, 3000};
    int slave[2] = {-1, -1};
    QVERIFY(host.sdk.AddCalibratePoint(host.login, kSlave, master, slave, false, kWaitMs));
    MessageCatcher messages;
    QVERIFY(host.Load());
    QVERIFY(host.page->IsReady());
    QCOMPARE(host.page->GetCalibWidget()->findChild<QTableWidget*>(QStringLiteral("m_tblCalibPointWidget"))->rowCount(), 1);
    auto* zoomType = host.Child<QComboBox>("m_cmbZoomType");
    auto* zoomLevel = host.Child<QSlider>("m_hsTrackZoomLevel");
    QCOMPARE(zoomType->currentData().toInt(), 2);
    QCOMPARE(zoomType->currentText(), QStringLiteral("ExpectMultiAdaptive"));
    QCOMPARE(zoomLevel->value(), -3);
    QCOMPARE(zoomLevel->minimum(), -5);
    QCOMPARE(zoomLevel->maximum(), 5);

    // Tabs: the calibration page's master view on tab 0, the object filter's own window on tab 3.
    auto* tabs = host.Child<QTabWidget>("m_tabMainWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QMasterSlaveCalibWidget* calib = host.page->GetCalibWidget();
    QTRY_VERIFY_WITH_TIMEOUT(calib->GetMasterVideoWidget()->isVisible(), 20000);
    tabs->setCurrentIndex(3);
    QTRY_VERIFY_WITH_TIMEOUT(host.Child<QWidget>("m_widObjFilterConfig")->isVisible(), 20000);
    tabs->setCurrentIndex(0);

    zoomType->setCurrentIndex(zoomType->findData(1));
    zoomLevel->setValue(4);
    QVERIFY(host.Save());
    QVERIFY(messages.Texts().isEmpty());
    QCOMPARE(host.tracker->nSize, 16460);
    QVERIFY(host.Load());
    QCOMPARE(host.tracker->nZoomType, 1);
    QCOMPARE(host.tracker->nTrackZoomLevel, 4);
    QCOMPARE(zoomType->currentData().toInt(), 1);
    QCOMPARE(zoomLevel->value(), 4);
    // A reload shows the same lanes and rules once.
    QCOMPARE(host.Lanes()->rowCount(), 2);
    QCOMPARE(host.RuleNames(), QStringList{QStringLiteral("Rule1")});
    QCOMPARE(host.page->GetCalibWidget()->findChild<QTableWidget*>(QStringLiteral("m_tblCalibPointWidget"))->rowCount(), 1);
    host.sdk.RemoveCalibratePoint(host.login, kSlave, master, kWaitMs);
}

// A form without one of the page's children: the page refuses it and leaves the host's records alone.
void TestMasterSlaveParking::incompleteFormIgnoresHost()
{
    QTemporaryDir forms;
    QVERIFY(forms.isValid());
    const QDir source(RuvenaFormsDir());
    for (const QString& name : source.entryList({QStringLiteral("*.ui")}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), forms.filePath(name)));
    QFile form(forms.filePath(QStringLiteral("QMasterSlaveParkingWidget.ui")));
    QVERIFY(form.open(QIODevice::ReadOnly));
    QByteArray text = form.readAll();
    form.close();
    text.replace("name=\"m_hsTrackZoomLevel\"", "name=\"m_hsSomethingElse\"");
    QVERIFY(form.remove());
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write(text);
    form.close();

    Host host(forms.path());
    QVERIFY(host.page);
    QVERIFY(!host.page->CheckUI());
    QVERIFY(host.Load());
    QVERIFY(!host.page->IsReady());
    const int ruleCount = host.rules->nRuleCount;
    const int32_t bufferLength = host.rules->nBufferLength;
    host.page->GetRuleConfig(host.rules.get());
    host.page->GetTrackerConfig(host.tracker.get());
    QCOMPARE(host.rules->nRuleCount, ruleCount);
    QCOMPARE(host.rules->nBufferLength, bufferLength);
    QVERIFY(!host.page->CheckConfig());
}

// Lanes with their line types, the eight-lane limit and renumbering; the detect region with the
// capability's exclude limit, redraw and delete; the module's filter; a save read back equal.
void TestMasterSlaveParking::lanesRegionsAndFilter()
{
    Host host;
    QVERIFY(host.Ready());
    QVERIFY(host.Seed(3, {{264, QStringLiteral("Rule1")}}));
    MessageCatcher messages;
    QVERIFY(host.Load());
    QCOMPARE(host.Lanes()->rowCount(), 3);
    QCOMPARE(host.Lanes()->currentRow(), 0);
    QShapeOperator* laneOp = host.page->GetLaneOperator();
    QShapeOperator* detectOp = host.page->GetDetectOperator();

    // Deleting the second lane retitles the rest, rows and shapes alike.
    QIShapeBase* third = laneOp->GetShape(2);
    host.Lanes()->setCurrentCell(1, 0);
    host.Click("m_btnDeleteLaneLine");
    QCOMPARE(host.Lanes()->rowCount(), 2);
    QCOMPARE(host.Lanes()->item(1, 0)->text(), QStringLiteral("Lane2"));
    QCOMPARE(third->GetName(), QStringLiteral("Lane2"));

    // A new lane drawn; while it is drawn the lane row stays.
    auto* laneCanvas = host.Child<QWidget>("m_videoWidget_Lane");
    host.Click("m_btnAddLaneLine");
    QCOMPARE(host.Lanes()->rowCount(), 3);
    PaintFrame(laneOp);
    LeftClick(laneCanvas, QPoint(450, 100));
    host.Lanes()->setCurrentCell(0, 0);
    QCOMPARE(host.Lanes()->currentRow(), 2);
    QVERIFY(!host.page->CheckConfig());
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete lane line drawing!")});
    messages.Clear();
    for (const QPoint& point : {QPoint(450, 450), QPoint(520, 100), QPoint(520, 450)})
        LeftClick(laneCanvas, point);
    QVERIFY(!laneOp->IsDrawing() && !laneOp->HasIncompleteShape());
    // Up to eight lanes; the ninth is refused.
    for (int lanes = host.Lanes()->rowCount(); lanes < 8; ++lanes) {
        host.Click("m_btnAddLaneLine");
        PaintFrame(laneOp);
        const int x = 30 + 40 * host.Lanes()->rowCount();
        for (const QPoint& point : {QPoint(x, 100), QPoint(x, 450), QPoint(x + 20, 100), QPoint(x + 20, 450)})
            LeftClick(laneCanvas, point);
    }
    host.Click("m_btnAddLaneLine");
    QCOMPARE(host.Lanes()->rowCount(), 8);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max lane number!")});
    messages.Clear();

    // Regions: the stored detect region with its one exclude region; two more reach the capability's 3.
    QCOMPARE(host.Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* detect = host.Tree()->topLevelItem(0);
    QCOMPARE(detect->text(0), QStringLiteral("Detect Region"));
    QCOMPARE(detect->childCount(), 1);
    auto* detectCanvas = host.Child<QWidget>("m_videoWidget_Detect");
    for (int i = 0; i < 2; ++i) {
        host.Click("m_btnAddExclude");
        DrawPolygon(detectCanvas, detectOp, Square(QPoint(300 + 60 * i, 300), 20));
    }
    QCOMPARE(detect->childCount(), 3);
    QCOMPARE(detect->child(2)->text(0), QStringLiteral("Exclude Region3"));
    host.Click("m_btnAddExclude");
    QCOMPARE(detect->childCount(), 3);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max exclude region number!")});
    messages.Clear();
    host.Click("m_btnAddDetect");
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Only one detect region can be drawed!")});
    messages.Clear();
    // Deleting the first exclude region retitles the others.
    host.Tree()->setCurrentItem(detect->child(0));
    host.Click("m_btnDeleteDetect");
    QCOMPARE(detect->childCount(), 2);
    QCOMPARE(detect->child(0)->text(0), QStringLiteral("Exclude Region1"));
    QCOMPARE(host.Tree()->currentItem(), detect);

    QVERIFY(host.Save());
    QVERIFY(messages.Texts().isEmpty());
    IvsSceneFields fields = GlobalSceneFields(host.global.get(), 1);
    QCOMPARE(QByteArray(fields.szSceneType), QByteArray("Traffic"));
    QCOMPARE(*fields.pLaneCount, 8);
    // Stored lanes keep their line types, new ones get 1 and 1.
    QCOMPARE(fields.pLanes[0].nLeftLineType, 2);
    QCOMPARE(fields.pLanes[1].nRightLineType, 3);
    QCOMPARE(fields.pLanes[2].nLeftLineType, 1);
    QCOMPARE(fields.pLanes[2].nRightLineType, 1);
    QCOMPARE(host.module->nModuleCount, 1);
    QVERIFY(SamePolygon(host.module->modules[0].detectRegion, devicepolygons::Square(1000, 1000, 5000)));
    QCOMPARE(host.module->modules[0].nExcludeRegionCount, 2);
    const IvsAnalyseModuleEntry saved = host.module->modules[0];
    std::vector<IvsLane> savedLanes(fields.pLanes, fields.pLanes + 8);

    // Reloaded: the same lanes and regions.
    QVERIFY(host.Load());
    QCOMPARE(host.Lanes()->rowCount(), 8);
    QCOMPARE(host.Tree()->topLevelItem(0)->childCount(), 2);
    fields = GlobalSceneFields(host.global.get(), 1);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(fields.pLanes[i].nLeftLineCount, savedLanes[i].nLeftLineCount);
        QCOMPARE(fields.pLanes[i].nLeftLineType, savedLanes[i].nLeftLineType);
        QCOMPARE(fields.pLanes[i].nRightLineType, savedLanes[i].nRightLineType);
    }
    for (int i = 0; i < 2; ++i)
        QVERIFY(SamePolygon(host.module->modules[0].excludeRegions[i], saved.excludeRegions[i]));
    QVERIFY(host.Save());
    QVERIFY(SamePolygon(host.module->modules[0].excludeRegions[1], saved.excludeRegions[1]));

    // Redrawing the detect region drops its exclude regions.
    host.Tree()->setCurrentItem(host.Tree()->topLevelItem(0));
    host.Click("m_btnRedrawDetect");
    QCOMPARE(host.Tree()->topLevelItem(0)->childCount(), 0);
    QVERIFY(!host.page->CheckConfig());
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Please complete detection drawing!")});
}

// Rules: a device without rules gets one; default names, the rule limit, the only rule kept, a refused
// switch for a repeated name, retyping, the point limit; a stored rule of a type the page cannot build is
// not listed but written back unchanged, so it counts against the limit and its name is taken.
void TestMasterSlaveParking::rulesCreatedAndChecked()
{
    Host host;
    QVERIFY(host.Ready());
    QVERIFY(host.Seed(2, {}));
    MessageCatcher messages;
    QVERIFY(host.Load());
    QCOMPARE(host.RuleNames(), QStringList{QStringLiteral("Rule1")});
    QCOMPARE(host.Child<QComboBox>("m_cmbRuleType")->currentText(), QStringLiteral("TrafficParking"));
    QCOMPARE(host.RuleRow(0)->GetCheckState(), Qt::Checked);
    host.Click("m_btnAddRule");
    QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule2")}));
    host.RuleRow(1)->DelRuleItem(1);
    host.RuleRow(0)->DelRuleItem(0);
    QCOMPARE(host.RuleNames(), QStringList{QStringLiteral("Rule1")});
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("It must include one rule at least!")});
    messages.Clear();

    // Three stored rules and one of another editor's types (262); five rules at most.
    QVERIFY(host.Seed(2, {{264, QStringLiteral("Rule1")}, {278, QStringLiteral("Rule3")}, {258, QStringLiteral("Back")}},
                      {{262, QStringLiteral("Other")}}));
    host.caps->nMaxRulesPerScene = 5;
    QVERIFY(host.Load());
    QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule3"), QStringLiteral("Back")}));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Can't create rule!")});
    messages.Clear();
    // The first free name is taken; four rows beside the kept rule reach the limit.
    host.Click("m_btnAddRule");
    QCOMPARE(host.RuleNames().last(), QStringLiteral("Rule2"));
    host.Click("m_btnAddRule");
    QCOMPARE(host.Rules()->rowCount(), 4);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Outrun max rule number!")});
    messages.Clear();

    // The parking detection rule shows the filter choice, its region its own name.
    host.Rules()->setCurrentCell(1, 0);
    QVERIFY(!host.Child<QWidget>("m_widObjFilterBG")->isHidden());
    QCOMPARE(host.page->GetRuleOperator()->GetCurrentShape()->GetName(), QStringLiteral("Parking Region"));
    // The retrograde rule's region stops at 20 points although the capability says 30.
    host.Rules()->setCurrentCell(2, 0);
    QShapeOperator* ruleOp = host.page->GetRuleOperator();
    QIShapeBase* region = ruleOp->GetCurrentShape();
    QVERIFY(region);
    host.Click("m_btnReDrawRule");
    PaintFrame(ruleOp);
    auto* ruleCanvas = host.Child<QWidget>("m_videoWidget_Rule");
    // Points round a circle: the twentieth closes the region.
    for (int i = 0; i < 20; ++i) {
        const double angle = 2 * M_PI * i / 20;
        LeftClick(ruleCanvas, QPoint(350 + int(200 * std::cos(angle)), 280 + int(200 * std::sin(angle))));
    }
    QVERIFY(!ruleOp->IsDrawing());
    QCOMPARE(region->GetPoints().size(), 21);
    QVERIFY(host.Child<QWidget>("m_widObjFilterBG")->isHidden());

    // A repeated name: the switch is refused, and so is the check.
    auto* name = host.Child<QLineEdit>("m_edtRuleName");
    name->setText(QStringLiteral("Rule1"));
    name->textEdited(name->text());
    host.Rules()->setCurrentCell(0, 0);
    QCOMPARE(host.Rules()->currentRow(), 2);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Rule name can't repeat!")});
    messages.Clear();
    QVERIFY(!host.page->CheckConfig());
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Rule name can't repeat!")});
    messages.Clear();
    // The kept rule's name as well.
    name->setText(QStringLiteral("Other"));
    name->textEdited(name->text());
    QVERIFY(!host.page->CheckConfig());
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Rule name can't repeat!")});
    messages.Clear();
    name->setText(QStringLiteral("Back"));
    name->textEdited(name->text());

    // Retyping the first rule to parking detection keeps its name and starts its region afresh.
    host.Rules()->setCurrentCell(0, 0);
    auto* type = host.Child<QComboBox>("m_cmbRuleType");
    type->setCurrentIndex(type->findText(QStringLiteral("ParkingDetection")));
    QCOMPARE(host.RuleNames().first(), QStringLiteral("Rule1"));
    QVERIFY(host.Child<QRadioButton>("m_rdGlobalObjFilter")->isChecked());
    QCOMPARE(host.page->GetRuleOperator()->GetCurrentShape()->GetPoints().size(), 0);
    DrawPolygon(host.Child<QWidget>("m_videoWidget_Rule"), host.page->GetRuleOperator(), Square(QPoint(200, 200), 40));
    // The type not offered by this page is refused when chosen, and the type shown stays the rule's.
    const int parkingType = type->currentIndex();
    type->setCurrentIndex(type->count() - 1);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Can't create rule!")});
    QCOMPARE(type->currentIndex(), parkingType);
    messages.Clear();

    // The new rule (Rule2) has no region yet: drawn, then saved.
    host.Rules()->setCurrentCell(3, 0);
    DrawPolygon(host.Child<QWidget>("m_videoWidget_Rule"), host.page->GetRuleOperator(), Square(QPoint(400, 300), 40));
    host.RuleRow(3)->SetCheckState(Qt::Unchecked);
    // The parking detection rule "Rule3" takes its own filter; the host saves with that page open.
    host.Rules()->setCurrentCell(1, 0);
    QCOMPARE(host.RuleNames().at(1), QStringLiteral("Rule3"));
    host.Child<QRadioButton>("m_rdCustomObjFilter")->click();
    QCOMPARE(host.Child<QStackedWidget>("m_stackedRuleWidget")->currentWidget(),
             host.Child<QWidget>("m_customObjFilterPage"));
    QVERIFY(host.Save());
    QVERIFY(messages.Texts().isEmpty());
    const QStringList saved{QStringLiteral("278:Rule1"), QStringLiteral("278:Rule3"), QStringLiteral("258:Back"),
                            QStringLiteral("264:Rule2"), QStringLiteral("262:Other")};
    QCOMPARE(host.StoredRules(), saved);

    // Reloaded: equal, the unbuildable rule again kept aside.
    QVERIFY(host.Load());
    QCOMPARE(host.RuleNames(), (QStringList{QStringLiteral("Rule1"), QStringLiteral("Rule3"), QStringLiteral("Back"),
                                            QStringLiteral("Rule2")}));
    QCOMPARE(host.RuleRow(3)->GetCheckState(), Qt::Unchecked);
    host.Rules()->setCurrentCell(1, 0);
    QVERIFY(host.Child<QRadioButton>("m_rdCustomObjFilter")->isChecked());
    {
        IvsRuleRecord rule3 = ReadRuleBuffer(*host.rules).at(1).ToRecord();
        int32_t flag = 0;
        std::memcpy(&flag, rule3.Data() + 0x535E8, sizeof flag);
        QCOMPARE(flag, 1);
        host.Rules()->setCurrentCell(0, 0);
    }
    QCOMPARE(host.StoredRules(), saved);
    const QList<IvsStoredRule> stored = ReadRuleBuffer(*host.rules);
    IvsRuleRecord first = stored.at(0).ToRecord();
    QCOMPARE(RuleRegion(first)->nPointCount, 4);
    QVERIFY(host.Save());
    QCOMPARE(host.StoredRules(), saved);
    IvsRuleRecord again = ReadRuleBuffer(*host.rules).at(0).ToRecord();
    QVERIFY(SamePolygon(*RuleRegion(again), *RuleRegion(first)));
}

// The lane-number checks of the retrograde and over-yellow-line rules.
void TestMasterSlaveParking::ruleLaneChecks()
{
    struct Case
    {
        const char* tag;
        int lanes;
        QList<SeedRule> rules;
        QString message;
    };
    const QList<Case> cases = {
        {"same lane", 2, {{258, QStringLiteral("A"), 0}, {258, QStringLiteral("B"), 0}},
         QStringLiteral("TrafficRetrograde exist the same lane number!")},
        {"lane missing", 2, {{258, QStringLiteral("A"), 2}}, QStringLiteral("A lane number is not exist!")},
        {"no lane at all", 0, {{267, QStringLiteral("A"), 0}},
         QStringLiteral("TrafficOverYellowLine need to draw a lane at least!")},
        {"negative lane, yellow lines", 1,
         {{258, QStringLiteral("A"), -1}, {267, QStringLiteral("B"), 0}, {267, QStringLiteral("C"), 0}}, QString()},
    };
    Host host;
    QVERIFY(host.Ready());
    MessageCatcher messages;
    for (const Case& c : cases) {
        QVERIFY2(host.Seed(c.lanes, c.rules), c.tag);
        QVERIFY2(host.Load(), c.tag);
        messages.Clear();
        QCOMPARE(host.page->CheckConfig(), c.message.isEmpty());
        QCOMPARE(messages.Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

QTEST_MAIN(TestMasterSlaveParking)
#include "tst_masterslaveparking.moc"
