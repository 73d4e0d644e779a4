// The single-scene traffic page driven as its host drives it, on the site's road traffic camera: the records
// the camera keeps are read, shown, checked, written back and read again; lanes, regions, calibration,
// reference sizes, day and night times and the rules with their checks; a page whose form lacks a child.
#include <cstring>
#include <memory>
#include <thread>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/qipctrafficeventwidget.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivstrafficflow.h"
#include "ruvena/devicepolygons.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"

using namespace normalpage;

namespace {

constexpr const char* kTrafficCamera = "192.168.1.92";
const QList<int> kAllTypes = {262, 263, 27, 258, 264, 266, 267, 281, 301, 302, 3};
constexpr const char* kCanvases[] = {"m_videoWidget_Lane", "m_videoWidget_Detect", "m_videoWidget_Calib",
                                     "m_videoWidget_ReferSize", "m_videoWidget_Rule"};

// A stored type record: zeroed, the name, enabled, and the lane where the type keeps one.
QByteArray StoredRule(int type, const char* name, int lane = -1)
{
    const int size = int(IvsFindRuleType(type)->nRecordSize);
    QByteArray record(size, '\0');
    std::memcpy(record.data(), name, std::strlen(name));
    record[0x80] = 1;
    if (lane >= 0) {
        const int32_t value = lane;
        std::memcpy(record.data() + (type == 281 ? 0x88 : 0x88c), &value, sizeof value);
    }
    return record;
}

void PutLane(IvsLane* lane, int x, const char* up, const char* down)
{
    lane->nLeftLineCount = 2;
    lane->leftLine[0] = {x, 1000};
    lane->leftLine[1] = {x, 7000};
    lane->nRightLineCount = 2;
    lane->rightLine[0] = {x + 800, 1000};
    lane->rightLine[1] = {x + 800, 7000};
    lane->nLeftLineType = 2;
    lane->nRightLineType = 3;
    lane->nDriveDirection = 1;
    std::strncpy(lane->szUpGoing, up, sizeof lane->szUpGoing);
    std::strncpy(lane->szDownGoing, down, sizeof lane->szDownGoing);
}

// The page as its host has it: the camera's capabilities (with a "Traffic" scene offering the given rule
// types), the records read from the camera, a video operator with the page's windows and the rule dialog.
class Host {
public:
    explicit Host(const QList<int>& offered = kAllTypes, int maxExcludes = 10, int regionPoints = 20)
    {
        login = long(NetSdk_Login(kTrafficCamera, 37777, "admin", "Admin@1234", nullptr));
        int error = 0;
        sdk.QuerySystemInfo(login, "devVideoAnalyse.getCaps", 0, caps.get(), int(sizeof(IvsAnalyseCaps)), &error, 1000);
        caps->nMaxRulesPerScene = 10;
        caps->nMaxRegionPoints = regionPoints;
        caps->nMaxExcludeRegions = maxExcludes;
        std::strcpy(scene->szSceneType, "Traffic");
        for (int type : offered)
            scene->rules[scene->nRuleCount++].nRuleType = type;
        sdk.GetSplitCaps(login, 0, split.get(), 1000);

        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        page.resize(1400, 800);
        page.InitView(RuvenaFormsDir(), QString());
        for (const char* name : kCanvases)
            if (QWidget* canvas = Child<QWidget>(name))
                canvas->setFixedSize(kCanvas);
        page.SetVideoOperator(&video);
        page.SetCapabilities(caps.get(), split.get(), scene.get());
        page.SetGlobalRecord(global.get());
        page.SetModuleRecord(module.get());
        page.SetRuleRecord(&rules);
        page.SetRuleConfigDialog(&dialog);
        page.show();
    }

    ~Host()
    {
        page.ClearConfigUI();
        video.ClosePlayRegion();
        video.CloseVideo();
        video.ClearVideoWindows();
        FreeGlobalLists(global.get());
        FreeRuleBuffer(&rules);
        FreeTrafficFlowLists(flow.get());
        if (login > 0)
            NetSdk_Logout(login);
    }

    bool Ready() const { return site.Loaded() && login > 0 && page.CheckUI(); }

    template <typename T>
    T* Child(const char* name)
    {
        return page.findChild<T*>(QLatin1String(name));
    }

    void Click(const char* button)
    {
        auto* pressed = Child<QAbstractButton>(button);
        QVERIFY2(pressed, button);
        pressed->click();
    }

    // The camera's records as a host reads them before a load.
    bool Read()
    {
        int error = 0;
        PrepareGlobalRead(global.get());
        PrepareModuleRead(module.get());
        PrepareRuleRead(&rules, kIvsRuleBufferLarge);
        PrepareTrafficFlowRead(flow.get());
        return sdk.GetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof(IvsAnalyseModule)), &error, 3000) == 1
               && sdk.GetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof(IvsAnalyseRule)), &error, 3000) == 1
               && sdk.GetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof(IvsTrafficFlowStat)), &error, 3000) == 1;
    }

    // The records written to the camera as a host writes them on save.
    bool Write()
    {
        int error = 0;
        return sdk.SetConfig(login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof(IvsAnalyseGlobal)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseModule", 0, module.get(), int(sizeof(IvsAnalyseModule)), &error, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", 0, &rules, int(sizeof(IvsAnalyseRule)), &error, 10000) == 1
               && sdk.SetConfig(login, "TrafficFlowStat", 0, flow.get(), int(sizeof(IvsTrafficFlowStat)), &error, 7000) == 1;
    }

    // A load cycle in the host's order, the flow-state rules read on a worker thread as the host's load does.
    bool Load()
    {
        if (!Read())
            return false;
        page.ClearConfigUI();
        page.ResetUI();
        std::thread worker([this] { page.LoadFlowStatRules(flow.get()); });
        worker.join();
        page.UpdateConfigUI();
        page.SetDeviceInfo(login, 0);
        page.ShowConfig();
        page.OpenVideo();
        return true;
    }

    // A save in the host's order; false when the page's checks refuse.
    bool Save()
    {
        if (!page.CheckConfig())
            return false;
        page.GetGlobalFromUI(global.get());
        page.GetModuleFromUI(module.get());
        page.GetRulesFromUI(&rules);
        page.GetFlowStatFromUI(flow.get());
        if (!Write())
            return false;
        page.SetCalibrationChanged(false);
        return true;
    }

    // Records a save accepts: three lanes, the detect region with an exclude region, the calibration area with
    // its staffs, two reference sizes, day 06:00-18:00 and night 18:00-06:00, and the given rules.
    void StoreValid(const QList<QPair<int, QByteArray>>& storedRules = {}, const QList<int>& flowLanes = {})
    {
        Read();
        global->nLaneCount = 3;
        PutLane(&global->lanes[0], 1500, "North", "South");
        PutLane(&global->lanes[1], 3000, "East", "West");
        PutLane(&global->lanes[2], 4500, "Left", "Right");
        global->nCalibrateAreaCount = 1;
        IvsCalibrateArea& area = global->calibrateAreas[0];
        const IvsPolygon square = devicepolygons::Square(1000, 1000, 5000);
        area.nPointCount = 4;
        std::copy(square.points, square.points + 4, area.points);
        area.nStaffCount = 2;
        area.staffs[0] = {0, 0, 0, 0, 2.5f, 2};
        area.staffs[1] = {0, 0, 0, 0, 3.5f, 1};
        global->dayPeriod = {6, 0, 0, 18, 0, 0};
        global->nightPeriod = {18, 0, 0, 6, 0, 0};
        module->nModuleCount = 1;
        IvsAnalyseModuleEntry& entry = module->modules[0];
        entry.detectRegion = devicepolygons::Square(500, 500, 7000);
        entry.nExcludeRegionCount = 1;
        entry.excludeRegions[0] = devicepolygons::Square(6000, 6000, 800);
        entry.fBaseWidth = 600;
        entry.fBaseHeight = 400;
        entry.nReferSizeCount = 2;
        entry.referSizes[0] = {2000, 2000, 1.0f};
        entry.referSizes[1] = {5000, 5000, 2.0f};
        QList<IvsRuleToWrite> toWrite;
        for (const auto& rule : storedRules)
            toWrite.append({rule.first, reinterpret_cast<const uint8_t*>(rule.second.constData()),
                            uint32_t(rule.second.size())});
        WriteRuleBuffer(&rules, toWrite);
        std::memset(static_cast<void*>(flow->entries), 0, sizeof flow->entries);
        flow->nInlineCount = 0;
        for (int lane : flowLanes) {
            IvsTrafficFlowEntry& flowEntry = flow->entries[lane];
            flowEntry.bInUse = 1;
            flowEntry.bEnable = 1;
            flowEntry.nFlowParam = 40 + lane;
            flowEntry.flowParams[7] = uint8_t(lane + 1);
            std::snprintf(flowEntry.szName, sizeof flowEntry.szName, "Flow%d", lane);
            flow->nInlineCount = std::max(flow->nInlineCount, lane + 1);
        }
        Write();
    }

    QTableWidget* Rules() { return Child<QTableWidget>("m_tblRulesWidget"); }
    QTableWidget* Lanes() { return Child<QTableWidget>("m_tblLaneLineWidget"); }
    QTreeWidget* Tree() { return Child<QTreeWidget>("m_trDetectRegion"); }
    QStringList RuleNames() { return rulerows::RuleNames(Rules()); }
    void SetTime(const char* prefix, int hour, int minute)
    {
        SetComboCurrentData(Child<QComboBox>(QByteArray("m_cmb") + prefix + "Hour"), hour);
        SetComboCurrentData(Child<QComboBox>(QByteArray("m_cmb") + prefix + "Minute"), minute);
    }

    SimSiteFixture site;
    long login = 0;
    CIvsDeviceSdk sdk;
    std::unique_ptr<IvsAnalyseCaps> caps = std::make_unique<IvsAnalyseCaps>();
    std::unique_ptr<IvsSplitCaps> split = std::make_unique<IvsSplitCaps>();
    std::unique_ptr<IvsSceneCaps> scene = std::make_unique<IvsSceneCaps>();
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    std::unique_ptr<IvsTrafficFlowStat> flow = std::make_unique<IvsTrafficFlowStat>();
    IvsAnalyseRule rules;
    QRuleConfigDialog dialog;
    QIvsVideoOperator video{1};
    QIPCTrafficEventWidget page;
};

QByteArray EntryBytes(const IvsTrafficFlowEntry& entry)
{
    return QByteArray(reinterpret_cast<const char*>(&entry), int(sizeof entry));
}

} // namespace

class TstIpcTrafficEvent : public QObject {
    Q_OBJECT

private slots:
    // The form loader builds the page by its class name and gives it its form.
    void LoaderBuildsThePage()
    {
        QIvsUiLoader loader;
        loader.SetUiPath(RuvenaFormsDir());
        QWidget parent;
        QWidget* built = loader.createWidget(QStringLiteral("QIPCTrafficEventWidget"), &parent,
                                             QStringLiteral("m_widIPCConfig"));
        auto* page = qobject_cast<QIPCTrafficEventWidget*>(built);
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("m_widIPCConfig"));
        QVERIFY(page->CheckUI());
    }

    // A form without one of the bound children: the page refuses itself and every host call leaves the
    // records and the page alone.
    void IncompleteFormIgnoresTheHost()
    {
        QTemporaryDir dir;
        QVERIFY(CopyFormsWith(dir, QStringLiteral("QIPCTrafficEventWidget.ui"), "name=\"m_cmbNightEndMinute\"",
                              "name=\"m_cmbSomethingElse\""));

        MessageCatcher messages;
        auto caps = std::make_unique<IvsAnalyseCaps>();
        auto scene = std::make_unique<IvsSceneCaps>();
        scene->rules[scene->nRuleCount++].nRuleType = 262;
        caps->nMaxRulesPerScene = 10;
        auto global = std::make_unique<IvsAnalyseGlobal>();
        auto module = std::make_unique<IvsAnalyseModule>();
        auto flow = std::make_unique<IvsTrafficFlowStat>();
        global->nLaneCount = 1;
        PutLane(&global->lanes[0], 1000, "Up", "Down");
        module->nModuleCount = 3;
        IvsAnalyseRule rules;
        QIvsVideoOperator video(1);
        {
            QIPCTrafficEventWidget page;
            page.InitView(dir.path(), QString());
            QVERIFY(!page.CheckUI());
            page.SetVideoOperator(&video);
            page.SetCapabilities(caps.get(), nullptr, scene.get());
            page.SetGlobalRecord(global.get());
            page.SetModuleRecord(module.get());
            page.SetRuleRecord(&rules);
            page.SetRuleConfigDialog(nullptr);
            page.ClearConfigUI();
            page.ResetUI();
            page.LoadFlowStatRules(flow.get());
            page.UpdateConfigUI();
            page.SetDeviceInfo(1, 0);
            page.ShowConfig();
            page.OpenVideo();
            QVERIFY(!page.CheckConfig());
            page.GetGlobalFromUI(global.get());
            page.GetModuleFromUI(module.get());
            page.GetRulesFromUI(&rules);
            page.GetFlowStatFromUI(flow.get());
            page.SetCalibrationChanged(false);
            QCOMPARE(page.GetLaneOperator()->GetShapeCount(), 0);
        }
        QCOMPARE(global->nLaneCount, 1);
        QCOMPARE(QByteArray(global->lanes[0].szUpGoing), QByteArray("Up"));
        QCOMPARE(module->nModuleCount, 3);
        QCOMPARE(rules.nRuleCount, 0);
        QCOMPARE(rules.buffer, IvsBufferId(0));
        QCoreApplication::processEvents();
        QVERIFY(messages.Texts().isEmpty());
    }

    // The host's load, save and load again: what the camera kept comes back the same.
    void WriteReloadEqual()
    {
        MessageCatcher messages;
        QByteArray speed = StoredRule(262, "Speed", 1);
        QByteArray throwing = StoredRule(302, "Throw");
        const IvsPolygon own = devicepolygons::Square(2000, 2000, 1500);
        std::memcpy(throwing.data() + 0x53538, &own, sizeof own);
        {
            Host host;
            QVERIFY(host.Ready());
            host.StoreValid({{262, speed}, {302, throwing}}, {0, 2});
            QVERIFY(host.Load());
            QCOMPARE(host.Lanes()->rowCount(), 3);
            QCOMPARE(host.Lanes()->item(2, 0)->text(), QStringLiteral("Lane3"));
            QCOMPARE(host.Child<QLineEdit>("m_edtUpGoing")->text(), QStringLiteral("North"));
            QCOMPARE(host.Tree()->topLevelItemCount(), 1);
            QCOMPARE(host.Tree()->topLevelItem(0)->childCount(), 1);
            QCOMPARE(host.page.GetReferRects().size(), 2);
            QCOMPARE(host.Child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 2.5);
            QCOMPARE(host.Child<QDoubleSpinBox>("m_dspHorRealLength")->value(), 3.5);
            // The rule record's rules first, in their order, then the flow-state rules by lane.
            QCOMPARE(host.RuleNames(), QStringList({"Speed", "Throw", "Flow0", "Flow2"}));
            QCOMPARE(host.Rules()->currentRow(), 0);
            const bool saved = host.Save();
            QCoreApplication::processEvents();
            QVERIFY2(saved, qPrintable(messages.Texts().join(QLatin1Char('|'))));
            QVERIFY(messages.Texts().isEmpty());
        }
        Host again;
        QVERIFY(again.Read());
        const IvsAnalyseGlobal& global = *again.global;
        QCOMPARE(QByteArray(global.szSceneType), QByteArray("Traffic"));
        QCOMPARE(global.nLaneCount, 3);
        QCOMPARE(QByteArray(global.lanes[1].szUpGoing), QByteArray("East"));
        QCOMPARE(global.lanes[1].nDriveDirection, 1);
        QCOMPARE(global.lanes[1].nLeftLineType, 2);
        QCOMPARE(global.lanes[1].nRightLineType, 3);
        QCOMPARE(global.lanes[0].nLeftLineCount, 2);
        QVERIFY(std::abs(global.lanes[0].leftLine[1].nY - 7000) < 16);
        QCOMPARE(global.nCalibrateAreaCount, 1);
        QCOMPARE(global.calibrateAreas[0].nPointCount, 4);
        QCOMPARE(global.calibrateAreas[0].nStaffCount, 2);
        QCOMPARE(global.calibrateAreas[0].staffs[0].nKind, 2);
        QCOMPARE(global.calibrateAreas[0].staffs[0].fLength, 2.5f);
        QCOMPARE(global.calibrateAreas[0].staffs[1].nKind, 1);
        QCOMPARE(global.dayPeriod.nStartHour, 6);
        QCOMPARE(global.nightPeriod.nStartHour, 18);
        const IvsAnalyseModuleEntry& module = again.module->modules[0];
        QCOMPARE(again.module->nModuleCount, 1);
        QCOMPARE(QByteArray(module.szObjectType), QByteArray("Unknown"));
        QCOMPARE(module.detectRegion.nPointCount, 4);
        QCOMPARE(module.nExcludeRegionCount, 1);
        QCOMPARE(module.nReferSizeCount, 2);
        QCOMPARE(module.referSizes[0].fRatio, 1.0f);
        QVERIFY(std::abs(module.referSizes[1].fRatio - 2.0f) < 0.05f);
        QVERIFY(std::abs(module.fBaseWidth - 600.0f) < 20.0f);
        QCOMPARE(module.byFilterType, uint8_t(1));
        QCOMPARE(module.byFilterMode, uint8_t(2));
        QCOMPARE(module.wFilterFlag, uint16_t(1));
        const QList<IvsStoredRule> stored = ReadRuleBuffer(again.rules);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).nRuleType, 262);
        QCOMPARE(stored.at(0).stored.mid(0x88c, 4), speed.mid(0x88c, 4));
        QCOMPARE(stored.at(1).nRuleType, 302);
        QCOMPARE(stored.at(1).stored.mid(0x53538, int(sizeof(IvsPolygon))).left(4), throwing.mid(0x53538, 4));
        QCOMPARE(again.flow->nInlineCount, 3);
        QVERIFY(again.flow->entries[0].bInUse);
        QVERIFY(!again.flow->entries[1].bInUse);
        QVERIFY(again.flow->entries[2].bInUse);
        QCOMPARE(again.flow->entries[2].nFlowParam, 42);
        QCOMPARE(again.flow->entries[2].flowParams[7], uint8_t(3));
        QCOMPARE(QByteArray(again.flow->entries[2].szName), QByteArray("Flow2"));

        // Reopened, the page shows the same.
        QVERIFY(again.Load());
        QCOMPARE(again.RuleNames(), QStringList({"Speed", "Throw", "Flow0", "Flow2"}));
        QCOMPARE(again.Lanes()->rowCount(), 3);
    }

    // An empty rule record and no flow rule give one rule of the first offered type, "Rule1".
    void EmptyRecordsGiveOneDefaultRule()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        QCOMPARE(host.RuleNames(), QStringList({"Rule1"}));
        QCOMPARE(host.Child<QComboBox>("m_cmbRuleType")->currentText(), GetRuleTypeName(262));
        // The only rule may not be deleted.
        qobject_cast<QRuleItemWidget*>(host.Rules()->cellWidget(0, 0))->DelRuleItem(0);
        QTRY_VERIFY(messages.Texts().contains(QStringLiteral("It must include one rule at least!")));
        QCOMPARE(host.Rules()->rowCount(), 1);
    }

    void DayAndNight_data()
    {
        QTest::addColumn<QList<int>>("times");   // day start h, m, day end h, m, night start h, m, night end h, m
        QTest::addColumn<QString>("warning");  // the times are on the Lane Line tab; the warning says so
        QTest::newRow("day then night") << QList<int>{6, 0, 18, 0, 18, 0, 6, 0} << QString();
        QTest::newRow("overlap by half an hour")
            << QList<int>{6, 0, 18, 30, 18, 0, 6, 0} << QStringLiteral("Lane Line: Bright and dim time can't intersect!");
        QTest::newRow("day starts where it ends")
            << QList<int>{20, 0, 20, 0, 1, 0, 5, 0} << QStringLiteral("Lane Line: Start time and end time can't be same!");
        QTest::newRow("night inside the day")
            << QList<int>{6, 0, 20, 0, 8, 0, 9, 0} << QStringLiteral("Lane Line: Bright and dim time can't intersect!");
    }

    void DayAndNight()
    {
        QFETCH(QList<int>, times);
        QFETCH(QString, warning);
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        host.SetTime("DayStart", times[0], times[1]);
        host.SetTime("DayEnd", times[2], times[3]);
        host.SetTime("NightStart", times[4], times[5]);
        host.SetTime("NightEnd", times[6], times[7]);
        // The dialog's Apply checks the page while the operator is on the Rule tab.
        auto* tabs = host.Child<QTabWidget>("m_tabMainWidget");
        tabs->setCurrentWidget(host.Child<QWidget>("m_wRule"));
        QCOMPARE(host.page.CheckConfig(), warning.isEmpty());
        QCoreApplication::processEvents();
        // A refusal brings the tab with the times to the front.
        QCOMPARE(tabs->currentWidget(), host.Child<QWidget>(warning.isEmpty() ? "m_wRule" : "m_wLane"));
        if (warning.isEmpty()) {
            QVERIFY(messages.Texts().isEmpty());
            host.page.GetGlobalFromUI(host.global.get());
            QCOMPARE(host.global->dayPeriod.nEndHour, times[2]);
            QCOMPARE(host.global->nightPeriod.nEndMinute, times[7]);
        } else {
            QTRY_COMPARE(messages.Texts(), QStringList({warning}));
        }
    }

    // Lanes: at most 8, renumbered after a delete, travel names cut at a character boundary, and a row
    // change refused while a lane is being drawn.
    void Lanes()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        host.Read();
        PutLane(&host.global->lanes[2], 4500, "ABCDEFGHIJKLMNOP", "x");
        host.Write();
        QVERIFY(host.Load());
        QTableWidget* lanes = host.Lanes();
        QCOMPARE(lanes->rowCount(), 3);
        lanes->setCurrentCell(2, 0);
        // 16 bytes without a terminator read back whole.
        QCOMPARE(host.Child<QLineEdit>("m_edtUpGoing")->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));

        lanes->setCurrentCell(1, 0);
        host.Click("m_btnDeleteLaneLine");
        QCOMPARE(lanes->rowCount(), 2);
        QCOMPARE(lanes->item(1, 0)->text(), QStringLiteral("Lane2"));
        QCOMPARE(host.page.GetLaneOperator()->GetShape(1)->GetName(), QStringLiteral("Lane2"));

        // Seven word characters of three bytes each: 21 bytes, cut to five whole characters.
        lanes->setCurrentCell(0, 0);
        QLineEdit* up = host.Child<QLineEdit>("m_edtUpGoing");
        up->clear();
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8("北京上海广州深"));
        QApplication::sendEvent(up, &typed);
        QCOMPARE(up->text(), QString::fromUtf8("北京上海广州深"));
        host.page.GetGlobalFromUI(host.global.get());
        QCOMPARE(QByteArray(host.global->lanes[0].szUpGoing, 16), QString::fromUtf8("北京上海广").toUtf8() + QByteArray(1, '\0'));
        QCOMPARE(QByteArray(host.global->lanes[1].szUpGoing, 16), QByteArray("ABCDEFGHIJKLMNOP"));
        QCOMPARE(host.global->nLaneCount, 2);

        // A new lane waits to be drawn: the row stays on it.
        host.Click("m_btnAddLaneLine");
        QCOMPARE(lanes->rowCount(), 3);
        PaintFrame(host.page.GetLaneOperator());
        QVERIFY(host.page.GetLaneOperator()->IsDrawing());
        lanes->setCurrentCell(0, 0);
        QCOMPARE(lanes->currentRow(), 2);
        // And a complete check asks for it.
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts().value(0), QStringLiteral("Please complete lane line drawing!"));

        // Eight lanes at most.
        messages.Clear();
        host.Read();
        host.global->nLaneCount = 8;
        for (int i = 0; i < 8; ++i)
            PutLane(&host.global->lanes[i], 300 + i * 900, "u", "d");
        host.Write();
        QVERIFY(host.Load());
        QCOMPARE(lanes->rowCount(), 8);
        host.Click("m_btnAddLaneLine");
        QTRY_COMPARE(messages.Texts(), QStringList({"Outrun max lane number!"}));
        QCOMPARE(lanes->rowCount(), 8);
    }

    // Exclude regions: limited by the capability but never beyond the record's 10 (0: none), all of them
    // written, renumbered after a delete; a region takes at most the record's 20 points even when the
    // capability allows more.
    void ExcludeRegions()
    {
        MessageCatcher messages;
        {
            // A device that takes no exclude region refuses the first.
            Host none(kAllTypes, 0);
            QVERIFY(none.Ready());
            none.StoreValid();
            QVERIFY(none.Load());
            none.page.findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"))->setCurrentIndex(1);
            QTreeWidgetItem* detect = none.Tree()->topLevelItem(0);
            none.Tree()->setCurrentItem(detect);
            const int loaded = detect->childCount();
            none.Click("m_btnAddExclude");
            QTRY_COMPARE(messages.Texts(), QStringList({"Outrun max exclude region number!"}));
            QCOMPARE(detect->childCount(), loaded);
            messages.Clear();
        }
        Host host(kAllTypes, 12, 30);
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        host.page.findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"))->setCurrentIndex(1);
        QTreeWidget* tree = host.Tree();
        QTreeWidgetItem* detect = tree->topLevelItem(0);
        QWidget* canvas = host.Child<QWidget>("m_videoWidget_Detect");
        QShapeOperator* op = host.page.GetDetectOperator();
        // Nine more exclude regions, small squares inside the detect region, fill the record's ten.
        QCOMPARE(detect->childCount(), 1);
        for (int i = 0; i < 9; ++i) {
            tree->setCurrentItem(detect);
            host.Click("m_btnAddExclude");
            DrawPolygon(canvas, op, Square(QPoint(80 + (i % 6) * 60, 100 + (i / 6) * 80), 15));
            QVERIFY(!op->IsDrawing());
        }
        QCOMPARE(detect->childCount(), 10);
        QVERIFY(messages.Texts().isEmpty());
        // The device says 12; an eleventh is refused, since the save would drop it.
        tree->setCurrentItem(detect);
        host.Click("m_btnAddExclude");
        QTRY_COMPARE(messages.Texts(), QStringList({"Outrun max exclude region number!"}));
        QCOMPARE(detect->childCount(), 10);
        host.page.GetModuleFromUI(host.module.get());
        QCOMPARE(host.module->modules[0].nExcludeRegionCount, 10);

        tree->setCurrentItem(detect->child(1));
        host.Click("m_btnDeleteDetect");
        QCOMPARE(detect->childCount(), 9);
        QCOMPARE(tree->currentItem(), detect);
        for (int i = 0; i < detect->childCount(); ++i) {
            QCOMPARE(detect->child(i)->text(0), QStringLiteral("Exclude Region%1").arg(i + 1));
            auto* shape = reinterpret_cast<QIShapeBase*>(quintptr(detect->child(i)->data(0, Qt::UserRole).toULongLong()));
            QCOMPARE(shape->GetName(), QStringLiteral("Exclude Region%1").arg(i + 1));
        }
        host.page.GetModuleFromUI(host.module.get());
        QCOMPARE(host.module->modules[0].nExcludeRegionCount, 9);

        // A new detect region of many clicks keeps the record's 20 points.
        messages.Clear();
        tree->setCurrentItem(detect);
        host.Click("m_btnDeleteDetect");
        QCOMPARE(tree->topLevelItemCount(), 0);
        host.Click("m_btnAddDetect");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QList<QPoint> ring;
        for (int i = 0; i < 26; ++i) {
            const double angle = 2 * M_PI * i / 26;
            ring << QPoint(350 + int(250 * std::cos(angle)), 290 + int(220 * std::sin(angle)));
        }
        DrawPolygon(canvas, op, ring);
        host.page.GetModuleFromUI(host.module.get());
        QCOMPARE(host.module->modules[0].detectRegion.nPointCount, 20);
        QCOMPARE(host.module->modules[0].nExcludeRegionCount, 0);
        host.Click("m_btnAddDetect");
        QTRY_COMPARE(messages.Texts(), QStringList({"Only one detect region can be drawed!"}));
    }

    // Calibration: the device measures a test staff once the calibration is saved; a changed calibration
    // must be saved first.
    void CalibrationTest()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        host.page.findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"))->setCurrentIndex(2);
        QWidget* canvas = host.Child<QWidget>("m_videoWidget_Calib");
        QShapeOperator* op = host.page.GetCalibOperator();
        QVERIFY(host.page.GetCalibArea());
        QVERIFY(!host.page.IsCalibrationChanged());

        host.Click("m_btnTestCalib");
        QVERIFY(host.page.GetTestStaff()->IsVisible());
        DrawLine(canvas, op, QPoint(200, 200), QPoint(300, 260));
        const QString measured = host.page.GetTestStaff()->GetName();
        bool number = false;
        const double length = measured.toDouble(&number);
        // The camera measures by the saved staffs' lengths across their area.
        QVERIFY2(number && length > 0.0, qPrintable(measured));
        QCoreApplication::processEvents();
        QVERIFY(messages.Texts().isEmpty());

        // Redrawing the area changes the calibration: a test waits for a save.
        messages.Clear();
        op->SetCurrentShape(host.page.GetCalibArea());
        host.Click("m_btnRedrawCalib");
        DrawPolygon(canvas, op, Square(QPoint(300, 250), 120));
        QVERIFY(host.page.IsCalibrationChanged());
        host.Click("m_btnTestCalib");
        QTRY_COMPARE(messages.Texts(), QStringList({"Please save calibration first!"}));
        QVERIFY(host.Save());
        QVERIFY(!host.page.IsCalibrationChanged());

        // Without an answer from the device.
        messages.Clear();
        host.page.SetDeviceInfo(0, 0);
        host.Click("m_btnTestCalib");
        DrawLine(canvas, op, QPoint(250, 200), QPoint(350, 260));
        QTRY_COMPARE(messages.Texts(), QStringList({"Test Calibrate Failed!"}));
    }

    // The rule checks of a save: one lane per rule type, lanes that exist, and rule regions inside the
    // detect region.
    void RuleChecks_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("lanes");
        QTest::addColumn<QString>("warning");
        QTest::newRow("two speed rules on one lane")
            << QList<int>{262, 262} << QList<int>{0, 0}
            << QStringLiteral("%1 exist the same lane number!").arg(GetRuleTypeName(262));
        QTest::newRow("speed and jam on one lane") << QList<int>{262, 27} << QList<int>{0, 0} << QString();
        QTest::newRow("cross lane rules are not checked") << QList<int>{266, 266} << QList<int>{0, 0} << QString();
        QTest::newRow("retrograde on a missing lane")
            << QList<int>{258} << QList<int>{3} << QStringLiteral("R0 lane number is not exist!");
    }

    void RuleChecks()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, lanes);
        QFETCH(QString, warning);
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        QList<QPair<int, QByteArray>> stored;
        for (int i = 0; i < types.size(); ++i)
            stored << qMakePair(types[i], StoredRule(types[i], qPrintable(QStringLiteral("R%1").arg(i)), lanes[i]));
        host.StoreValid(stored, {});
        QVERIFY(host.Load());
        QCOMPARE(host.page.CheckConfig(), warning.isEmpty());
        QCoreApplication::processEvents();
        if (warning.isEmpty())
            QVERIFY(messages.Texts().isEmpty());
        else
            QTRY_COMPARE(messages.Texts(), QStringList({warning}));
    }

    // Flow-state rules are checked by lane like the other lane rules: two made in the table on one lane are
    // refused; they are written to the flow record, not the rule record.
    void FlowStateRules()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid({{262, StoredRule(262, "A", 0)}, {262, StoredRule(262, "B", 1)}});
        QVERIFY(host.Load());
        QComboBox* type = host.Child<QComboBox>("m_cmbRuleType");
        for (int row = 0; row < 2; ++row) {
            host.Rules()->setCurrentCell(row, 0);
            type->setCurrentIndex(type->findText(GetRuleTypeName(281)));
        }
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({QStringLiteral("%1 exist the same lane number!").arg(GetRuleTypeName(281))}));

        host.page.GetFlowStatFromUI(host.flow.get());
        QCOMPARE(host.flow->nInlineCount, 1);
        host.page.GetRulesFromUI(&host.rules);
        QCOMPARE(host.rules.nRuleCount, 0);
    }

    // A rule's own region must lie inside the detect region.
    void RuleRegionOverDetect()
    {
        MessageCatcher messages;
        QByteArray parking = StoredRule(264, "Park");
        const IvsPolygon outside = devicepolygons::Square(100, 100, 300);
        std::memcpy(parking.data() + 0x53544, &outside, sizeof outside);
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid({{264, parking}});
        QVERIFY(host.Load());
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({"Park has shape over detect shape"}));
    }

    // Stored rules and flow-state entries of types the scene does not offer stay out of the table and go
    // back to the camera unchanged on save, a flow-state rule in the rule list among them.
    void UnofferedRulesSurviveSave()
    {
        MessageCatcher messages;
        QByteArray throwing = StoredRule(302, "Throw");
        throwing[0x535dc] = 7;
        throwing[0x1000] = 0x5a;
        const QByteArray listedFlow = StoredRule(281, "Listed", 3);
        {
            Host host({262});
            QVERIFY(host.Ready());
            host.StoreValid({{262, StoredRule(262, "Speed", 0)}, {302, throwing}, {281, listedFlow}}, {1});
            const QByteArray storedFlow = EntryBytes(host.flow->entries[1]);
            QVERIFY(host.Load());
            QCOMPARE(host.RuleNames(), QStringList({"Speed"}));
            QTRY_COMPARE(messages.Texts(),
                         QStringList({"Rule is not exist!", "Rule is not exist!", "Rule is not exist!"}));
            messages.Clear();
            QVERIFY(host.Save());
            QVERIFY(messages.Texts().isEmpty());
            QCOMPARE(EntryBytes(host.flow->entries[1]), storedFlow);
        }
        Host again({262});
        QVERIFY(again.Read());
        const QList<IvsStoredRule> stored = ReadRuleBuffer(again.rules);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).nRuleType, 262);
        QCOMPARE(stored.at(1).nRuleType, 302);
        QCOMPARE(stored.at(1).stored, throwing);
        QCOMPARE(stored.at(2).nRuleType, 281);
        QCOMPARE(stored.at(2).stored, listedFlow);
        QCOMPARE(again.flow->nInlineCount, 2);
        QVERIFY(again.flow->entries[1].bInUse);
        QCOMPARE(QByteArray(again.flow->entries[1].szName), QByteArray("Flow1"));
        QCOMPARE(again.flow->entries[1].nFlowParam, 41);
    }

    // The kept rules go to the camera with the shown ones: they count against its maximum and their names
    // are taken, for a new rule's default name as for a renamed one.
    void KeptRulesCountAndKeepTheirNames()
    {
        MessageCatcher messages;
        Host host({262});
        QVERIFY(host.Ready());
        host.StoreValid({{262, StoredRule(262, "Rule1", 0)}, {302, StoredRule(302, "Rule2")}}, {1});
        QVERIFY(host.Load());
        QCOMPARE(host.RuleNames(), QStringList({"Rule1"}));
        QTRY_COMPARE(messages.Texts(), QStringList({"Rule is not exist!", "Rule is not exist!"}));
        messages.Clear();

        // Ten at most: the table takes eight beside the two kept.
        for (int i = 0; i < 10 && !messages.Texts().contains(QStringLiteral("Outrun max rule number!")); ++i)
            host.Click("m_btnAddRule");
        QCOMPARE(messages.Texts(), QStringList({"Outrun max rule number!"}));
        QCOMPARE(host.Rules()->rowCount(), 8);
        QVERIFY(!host.RuleNames().contains(QStringLiteral("Rule2")));
        QCOMPARE(host.RuleNames().at(1), QStringLiteral("Rule3"));

        messages.Clear();
        QLineEdit* name = host.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Flow1"));
        QCOMPARE(host.RuleNames().at(7), QStringLiteral("Flow1"));
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({"Rule name can't repeat!"}));
    }

    // What a record holds that the page shows differently: no module, a calibration area without a
    // horizontal staff.
    void RecordsShownAsTheyAre()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        host.Read();
        host.module->nModuleCount = 0;
        host.global->calibrateAreas[0].nStaffCount = 1;
        host.Write();
        QVERIFY(host.Load());
        QCOMPARE(host.Tree()->topLevelItemCount(), 0);
        QVERIFY(host.page.GetReferRects().isEmpty());
        QCOMPARE(host.Child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 2.5);
        QCOMPARE(host.Child<QDoubleSpinBox>("m_dspHorRealLength")->value(), 1.0);
        host.page.GetGlobalFromUI(host.global.get());
        QCOMPARE(host.global->calibrateAreas[0].nStaffCount, 2);
        QCOMPARE(host.global->calibrateAreas[0].staffs[0].nKind, 2);
        QCOMPARE(host.global->calibrateAreas[0].staffs[1].nKind, 1);
        QCOMPARE(host.global->calibrateAreas[0].staffs[1].fLength, 1.0f);
        // Without a detect region a save is refused.
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({"Please draw detect region!"}));
    }

    // Reference sizes: a third one drawn keeps the first one's proportion, a fourth is not offered, and
    // fewer than two are refused on save.
    void ReferenceSizes()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        host.page.findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"))->setCurrentIndex(3);
        QShapeOperator* op = host.page.GetReferOperator();
        QWidget* canvas = host.Child<QWidget>("m_videoWidget_ReferSize");
        QCOMPARE(op->GetShapeCount(), 2);
        host.Click("m_btnAddReferSize");
        QCOMPARE(host.page.GetReferRects().size(), 3);
        PaintFrame(op);
        LeftClick(canvas, QPoint(400, 300));
        LeftClick(canvas, QPoint(500, 420));
        QVERIFY(!op->IsDrawing());
        const QSize first = host.page.GetReferRects().at(0)->GetSize();
        const QSize third = host.page.GetReferRects().at(2)->GetSize();
        QVERIFY(third.width() > 0);
        QVERIFY(std::abs(double(third.height()) / third.width() - double(first.height()) / first.width()) < 0.1);
        host.Click("m_btnAddReferSize");
        QCOMPARE(host.page.GetReferRects().size(), 3);
        host.page.GetModuleFromUI(host.module.get());
        QCOMPARE(host.module->modules[0].nReferSizeCount, 3);
        QCOMPARE(host.module->modules[0].referSizes[0].fRatio, 1.0f);
        QVERIFY(host.module->modules[0].referSizes[2].fRatio > 0.0f);

        host.Click("m_btnClearReferSize");
        QVERIFY(host.page.GetReferRects().isEmpty());
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({"Please draw 2~3 reference size shape!"}));
    }

    // The background redraw asks the camera and says how it went.
    void RedrawBackground()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid();
        QVERIFY(host.Load());
        host.Click("m_btnRedrawBG");
        QTRY_COMPARE(messages.Texts(), QStringList({"ReDraw Background Success!"}));
        messages.Clear();
        host.page.SetDeviceInfo(0, 0);
        host.Click("m_btnRedrawBG");
        QTRY_COMPARE(messages.Texts(), QStringList({"ReDraw BackGroud Failed!"}));
    }

    // Leaving a rule whose name was emptied is refused and the row stays; a repeated name is refused on save.
    void RuleNames()
    {
        MessageCatcher messages;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid({{262, StoredRule(262, "A", 0)}, {27, StoredRule(27, "B", 1)}});
        QVERIFY(host.Load());
        QLineEdit* name = host.Child<QLineEdit>("m_edtRuleName");
        QCOMPARE(name->text(), QStringLiteral("A"));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(host.RuleNames().at(0), QString());
        host.Rules()->setCurrentCell(1, 0);
        QTRY_COMPARE(messages.Texts(), QStringList({"Rule name can't be empty!"}));
        QCOMPARE(host.Rules()->currentRow(), 0);

        messages.Clear();
        QTest::keyClicks(name, QStringLiteral("B"));
        QCOMPARE(host.RuleNames(), QStringList({"B", "B"}));
        QVERIFY(!host.page.CheckConfig());
        QTRY_COMPARE(messages.Texts(), QStringList({"Rule name can't repeat!"}));

        // Renamed, the rule is written under its new name.
        messages.Clear();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Quick"));
        QVERIFY(host.page.CheckConfig());
        host.page.GetRulesFromUI(&host.rules);
        const QList<IvsStoredRule> stored = ReadRuleBuffer(host.rules);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(QByteArray(stored.at(0).stored.constData()), QByteArray("Quick"));
    }

    // Changing a rule's type keeps its name and enabled state and starts the new type's defaults.
    void ChangingTheRuleType()
    {
        MessageCatcher messages;
        QByteArray speed = StoredRule(262, "Speed", 1);
        speed[0x890] = 99;
        Host host;
        QVERIFY(host.Ready());
        host.StoreValid({{262, speed}});
        QVERIFY(host.Load());
        QComboBox* type = host.Child<QComboBox>("m_cmbRuleType");
        type->setCurrentIndex(type->findText(GetRuleTypeName(263)));
        QCOMPARE(host.RuleNames(), QStringList({"Speed"}));
        host.page.GetRulesFromUI(&host.rules);
        const QList<IvsStoredRule> stored = ReadRuleBuffer(host.rules);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).nRuleType, 263);
        const IvsRuleRecord record = stored.at(0).ToRecord();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.Data())), QByteArray("Speed"));
        int32_t lane = -1;
        int32_t minimum = 0;
        std::memcpy(&lane, record.Data() + 0x88c, 4);
        std::memcpy(&minimum, record.Data() + 0x894, 4);
        QCOMPARE(lane, 0);
        QCOMPARE(minimum, 60);
        QVERIFY(messages.Texts().isEmpty());
    }
};

QTEST_MAIN(TstIpcTrafficEvent)
#include "tst_ipctrafficevent.moc"
