// The traffic event editor's rules against the simulated road camera: the rule checks before a save, rows
// added, named and deleted, flow-state rules in their lane entries of "TrafficFlowStat", stored rules the
// page cannot build kept through a save, and what is saved coming back on reopening.
#include <cstring>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

#include "Dialogs/qruleitemwidget.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "netsdk/ivsrulerecords.h"
#include "support/simsitefixture.h"
#include "ruvena/editorsite.h"
#include "ruvena/trafficeditor.h"

namespace {

using trafficeditor::DeviceRecords;
using trafficeditor::TrafficEditor;

// Device points a canvas round trip may move (about 12 device units a pixel).
constexpr int kTolerance = 16;

// One rule in short form, turned into a full record by MakeRule(). Lanes count from 0, and -1
// stands for a rule without a lane.
struct RuleSeed
{
    int type;
    QString name;
    int lane;
};
using RuleSeeds = QVector<RuleSeed>;

// Builds the record through the editor that can create the type. Types the traffic event editor
// does not make, such as 23, fall back to the multi-scene editor, so a test can store rules the
// page under test has to keep without showing them.
IvsRuleRecord MakeRule(int type, const QString& name, int lane)
{
    IvsNewRuleInfo info;
    info.strName = name;
    const IvsRuleEditor editor = EditorCreatesRule(IvsRuleEditor::TrafficEvent, type) ? IvsRuleEditor::TrafficEvent
                                                                                       : IvsRuleEditor::MultiScene;
    IvsRuleRecord record = CreateTrafficRule(editor, type, info);
    SetRuleLane(record, lane);
    return record;
}

// The corners run round the square and the first is not repeated: Square(200, 8000) gives (200,
// 200), (8000, 200), (8000, 8000), (200, 8000) with a count of 4. AtDevicePlace() compares point
// by point, so this order matters there.
IvsPolygon Square(int from, int to)
{
    IvsPolygon polygon;
    polygon.nPointCount = 4;
    polygon.points[0] = {from, from};
    polygon.points[1] = {to, from};
    polygon.points[2] = {to, to};
    polygon.points[3] = {from, to};
    return polygon;
}

// What the road camera's channel 0 holds before the editor opens: a scene that passes every check before
// the rules (lanes by number, yellow right lines where asked, a detect region over most of the picture, a
// calibration area, two reference sizes, day 06:00-18:00 and night 18:00-06:00), then the rules and the
// flow entries given.
class StoredChannel
{
public:
    // Logs in with a session of its own, apart from the editor's. The tests declare the site
    // fixture before this object, so the site is built before this login and destroyed after the
    // logout.
    StoredChannel() : m_login(trafficeditor::Login(trafficeditor::kRoadCamera)) {}
    ~StoredChannel()
    {
        // The buffer filled by StoreRules() belongs to this object and is released here, whether
        // or not the login worked.
        IvsBufferRegistry::Free(m_rules.buffer);
        if (m_login > 0)
            NetSdk_Logout(m_login);
    }

    // Has to be checked before any Store or Read call, as these pass m_login on without looking at
    // it.
    bool Ready() const { return m_login > 0; }

    // Returns true only when both records are accepted; if the first is refused, the second is not
    // sent. The numbers in yellow have an effect only when they are also in lanes.
    bool StoreScene(const QList<int>& lanes, const QList<int>& yellow = {})
    {
        // make_unique value-initialises the record, so the fields not set below keep their initial
        // values rather than random memory.
        auto global = std::make_unique<IvsAnalyseGlobal>();
        qstrncpy(global->szSceneType, "Traffic", sizeof global->szSceneType);
        qstrncpy(global->szSubSceneType, "Gate", sizeof global->szSubSceneType);
        for (int number : lanes) {
            // Entries are filled in list order, so index and lane number can differ: for {0, 1,
            // 4}, lane number 4 sits in lanes[2].
            IvsLane& lane = global->lanes[global->nLaneCount++];
            // The number also fixes the place. Lane 0 spans x 1000 to 1700 and lane 1 spans 1800
            // to 2500, which leaves 100 units between neighbours; lane 4 ends at 4900.
            const int x = 1000 + 800 * number;
            lane.nLaneNo = number;
            lane.leftLine[0] = {x, 7000};
            lane.leftLine[1] = {x, 1000};
            lane.nLeftLineCount = 2;
            lane.rightLine[0] = {x + 700, 7000};
            lane.rightLine[1] = {x + 700, 1000};
            lane.nRightLineCount = 2;
            lane.nLeftLineType = 1;
            // Line type 3 is the yellow line that a rule of type 267 asks for; with type 1 on the
            // right, the same rule is turned down.
            lane.nRightLineType = yellow.contains(number) ? 3 : 1;
            lane.bHasDirection = 1;
            lane.nDirectionCount = 1;
            qstrncpy(lane.szDirections[0], "Straight", 128);
        }
        global->nCalibrateAreaCount = 1;
        IvsCalibrateArea& area = global->calibrateAreas[0];
        const IvsPolygon calib = Square(2000, 6000);
        area.nPointCount = 4;
        std::copy(calib.points, calib.points + 4, area.points);
        area.nStaffCount = 2;
        area.staffs[0].nKind = 2;
        area.staffs[0].fLength = 1.0f;
        area.staffs[1].nKind = 1;
        area.staffs[1].fLength = 1.0f;
        global->dayPeriod = {6, 0, 0, 18, 0, 0};
        // The night ends at a smaller hour than it begins because it runs over midnight. Together
        // the two periods cover 24 hours without a gap or an overlap.
        global->nightPeriod = {18, 0, 0, 6, 0, 0};
        global->nSwitchMode = 1;

        auto module = std::make_unique<IvsAnalyseModule>();
        module->nModuleCount = 1;
        IvsAnalyseModuleEntry& entry = module->modules[0];
        // Large enough to enclose the lanes (up to x 4900 for lane 4), the calibration area (2000
        // to 6000) and the rule region of 5500 to 7500 that a later test stores.
        entry.detectRegion = Square(200, 8000);
        entry.nReferSizeCount = 2;
        entry.fBaseWidth = entry.fBaseHeight = 1000.0f;
        entry.referSizes[0] = {2000, 2000, 1.0f};
        entry.referSizes[1] = {5000, 5000, 1.0f};

        CIvsDeviceSdk sdk;
        return sdk.SetConfig(m_login, "VideoAnalyseGlobal", 0, global.get(), int(sizeof *global), nullptr, 7000) == 1
               && sdk.SetConfig(m_login, "VideoAnalyseModule", 0, module.get(), int(sizeof *module), nullptr, 7000)
                      == 1;
    }

    // Replaces the channel's rule list. An empty vector is a valid argument and stores a list
    // without rules, from which the editor starts with one new rule of its own.
    bool StoreRules(const std::vector<IvsRuleRecord>& records)
    {
        QList<IvsRuleToWrite> toWrite;
        for (const IvsRuleRecord& record : records)
            toWrite.append(RuleToWrite(record));
        CIvsDeviceSdk sdk;
        return WriteRuleBuffer(&m_rules, toWrite)
               && sdk.SetConfig(m_login, "VideoAnalyseRule", 0, &m_rules, int(sizeof m_rules), nullptr, 7000) == 1;
    }

    // With two overloads, bare empty braces would be ambiguous. This is why callers name the type,
    // as in std::vector<IvsRuleRecord>() for no rules.
    bool StoreRules(const RuleSeeds& seeds)
    {
        std::vector<IvsRuleRecord> records;
        for (const RuleSeed& seed : seeds)
            records.push_back(MakeRule(seed.type, seed.name, seed.lane));
        return StoreRules(records);
    }

    // Flow entries in use at the given positions, named "Flow%1" with the position, with a flow parameter and
    // a parameter block of their own.
    bool StoreFlows(const QList<int>& positions)
    {
        auto flow = std::make_unique<IvsTrafficFlowStat>();
        int count = 0;
        // The count has to reach the highest position, not the number of flows: {1, 4} gives 5,
        // with entries 0, 2 and 3 prepared but not in use. An empty list gives 0 and is still
        // sent.
        for (int position : positions)
            count = std::max(count, position + 1);
        if (!PrepareFlowWrite(flow.get(), count))
            return false;
        for (int position : positions) {
            IvsTrafficFlowEntry* entry = FlowEntryAt(flow.get(), position);
            entry->bInUse = 1;
            entry->bEnable = 1;
            qstrncpy(entry->szName, QStringLiteral("Flow%1").arg(position).toLatin1().constData(), 128);
            // The values differ by position, so an entry that is moved or reset shows up later:
            // position 1 gets parameter 41 and bytes of 0xA1, position 4 gets 44 and 0xA4.
            entry->nFlowParam = 40 + position;
            std::memset(entry->flowParams, 0xA0 + position, sizeof entry->flowParams);
            entry->eventHandler[0x78] = 10;
        }
        CIvsDeviceSdk sdk;
        return sdk.SetConfig(m_login, "TrafficFlowStat", 0, flow.get(), int(sizeof *flow), nullptr, 7000) == 1;
    }

    // Fetches the channel's records into device. Rules() and direct uses of device see the state
    // of the last Read(), so a test calls it again after each save before it checks the result.
    bool Read() { return device.Read(m_login, 0); }
    QList<IvsStoredRule> Rules() const { return ReadRuleBuffer(device.rules); }

    DeviceRecords device;

private:
    long m_login = 0;
    IvsAnalyseRule m_rules;
};

// Whether the shape's points, read on its canvas at its size now, lie within kTolerance of the device polygon.
bool AtDevicePlace(QDrawWidget* canvas, QIShapeBase* shape, const IvsPolygon& device)
{
    // A shape that was not found counts as misplaced, so callers may pass the result of a search
    // straight in.
    if (!canvas || !shape)
        return false;
    QList<QPoint> points = shape->GetPoints();
    // The canvas shape carries one point more than the device polygon, so 4 corners are expected
    // as 5 points. Only the first nPointCount are compared below.
    if (points.size() != device.nPointCount + 1)
        return false;
    // Works in place and turns canvas points into device units, so the differences below are in
    // the unit of kTolerance.
    canvas->ConvertPoints(points, 1);
    for (int i = 0; i < device.nPointCount; ++i) {
        if (qAbs(points[i].x() - device.points[i].nX) > kTolerance
            || qAbs(points[i].y() - device.points[i].nY) > kTolerance) {
            // The point and its target are printed because the caller's QVERIFY would only say
            // that the check was false.
            qWarning() << "point" << i << points[i] << "device" << device.points[i].nX << device.points[i].nY;
            return false;
        }
    }
    return true;
}

// Looked up on each call rather than kept in a variable, so the helpers below also work after a
// test has opened the editor a second time.
QTableWidget* Rules(TrafficEditor& editor)
{
    return editor.Child<QTableWidget>("m_tblRulesWidget");
}

// The row must exist: cellWidget() gives null for a missing cell, and the callers use the result
// without a check.
QRuleItemWidget* Row(TrafficEditor& editor, int row)
{
    return qobject_cast<QRuleItemWidget*>(Rules(editor)->cellWidget(row, 0));
}

QStringList RowNames(TrafficEditor& editor)
{
    QStringList names;
    for (int row = 0; row < Rules(editor)->rowCount(); ++row)
        names << Row(editor, row)->GetRuleName();
    return names;
}

// The rows' types as the type combo shows them for each row made current.
QStringList RowTypes(TrafficEditor& editor)
{
    // Reading the types moves the selection, since the combo shows only the current row.
    // Afterwards the last row is current, so a test that needs another row must select it again.
    QStringList types;
    for (int row = 0; row < Rules(editor)->rowCount(); ++row) {
        Rules(editor)->setCurrentCell(row, 0);
        types << editor.Child<QComboBox>("m_cmbRuleType")->currentText();
    }
    return types;
}

// Acts on the current row, which is the new one right after the add button. The function returns
// void because QVERIFY2 leaves with a plain return when the name is not in the combo.
void ChooseType(TrafficEditor& editor, const char* typeName)
{
    auto* combo = editor.Child<QComboBox>("m_cmbRuleType");
    const int index = combo->findText(QLatin1String(typeName));
    QVERIFY2(index >= 0, typeName);
    combo->setCurrentIndex(index);
}

void ShowRulesTab(TrafficEditor& editor)
{
    // The rules page is tab 4. Its canvas gets its real size only once the tab is shown, so this
    // comes before drawing on it.
    auto* tabs = editor.Child<QTabWidget>("m_tabMainWidget");
    tabs->setCurrentIndex(4);
}

// The device's rules equal, the drawn region points within a canvas round trip.
void CompareRules(const QList<IvsStoredRule>& saved, const QList<IvsStoredRule>& again)
{
    // The sizes are compared first because the loop indexes both lists by the same i. The order of
    // the rules therefore has to match as well.
    QCOMPARE(again.size(), saved.size());
    for (int i = 0; i < saved.size(); ++i) {
        QCOMPARE(again[i].nRuleType, saved[i].nRuleType);
        QCOMPARE(again[i].stored.size(), saved[i].stored.size());
        QByteArray a = saved[i].stored;
        QByteArray b = again[i].stored;
        const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(saved[i].nRuleType);
        // A type with no known layout, or with a negative offset, has no region to treat apart;
        // its bytes are compared in full below.
        if (layout && layout->nRegionOffset >= 0) {
            IvsPolygon pa;
            IvsPolygon pb;
            // Copied out into real polygons rather than read through a cast pointer, as the offset
            // into a byte array promises no alignment.
            std::memcpy(static_cast<void*>(&pa), a.constData() + layout->nRegionOffset, sizeof pa);
            std::memcpy(static_cast<void*>(&pb), b.constData() + layout->nRegionOffset, sizeof pb);
            QCOMPARE(pb.nPointCount, pa.nPointCount);
            for (int p = 0; p < pa.nPointCount; ++p) {
                QVERIFY(qAbs(pa.points[p].nX - pb.points[p].nX) <= kTolerance);
                QVERIFY(qAbs(pa.points[p].nY - pb.points[p].nY) <= kTolerance);
            }
            // The regions have passed with tolerance, so both are blanked before the exact
            // comparison of the rest. The replacement has the same length, which leaves all other
            // bytes at their offsets. a and b are copies, so the caller's lists stay unchanged.
            a.replace(layout->nRegionOffset, int(sizeof pa), QByteArray(int(sizeof pa), '\0'));
            b.replace(layout->nRegionOffset, int(sizeof pb), QByteArray(int(sizeof pb), '\0'));
        }
        QVERIFY2(a == b, qPrintable(QStringLiteral("rule %1 changed").arg(i)));
    }
}

// The editor on a device whose scene offers no flow-state rules: its load as usual, with the type then taken
// out of the scene's offer.
class NoFlowStateEditor : public QIvsTrafficEventConfigWidget
{
protected:
    // The base class has to run first, since it loads the offer that is cut down here. Its failure
    // is passed on with nothing changed.
    bool LoadCapability() override
    {
        if (!QIvsTrafficEventConfigWidget::LoadCapability())
            return false;
        auto* scene = const_cast<IvsSceneCaps*>(SceneCaps());
        // Compacts the array in place. With types [262, flow state, 27], kept ends at 2 and the
        // array reads [262, 27, 27], where the last entry lies beyond the new count. As kept is at
        // most i, no entry is overwritten before it has been read.
        int kept = 0;
        for (int i = 0; i < scene->nRuleCount; ++i)
            if (scene->rules[i].nRuleType != kIvsRuleTypeFlowState)
                scene->rules[kept++] = scene->rules[i];
        scene->nRuleCount = kept;
        return true;
    }
};

} // namespace

// Lets addColumn() and QFETCH carry the seed list in a QVariant. It stands after the unnamed
// namespace because the macro specialises a Qt template and must be at global scope.
Q_DECLARE_METATYPE(RuleSeeds)

class TestTrafficRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the variable is set before any
    // editor is created.
    void initTestCase()
    {
        QVERIFY(m_configDir.isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    }

    // An empty warning means that the save has to succeed. The warnings start with the type's name
    // in the same-type and no-lane cases, but with the rule's own name in the lane and yellow-line
    // cases, so the seeds use names that cannot be mistaken for types.
    void RuleChecks_data()
    {
        QTest::addColumn<RuleSeeds>("rules");
        QTest::addColumn<QString>("warning");
        // Lanes 0 and 1 exist; lane 1 has a yellow right line.
        QTest::newRow("same type on one lane")
            << RuleSeeds{{262, "Fast", 0}, {262, "Faster", 0}}
            << QStringLiteral("TrafficOverSpeed exist the same lane number!");
        // Sharing a lane is only refused within one type; 262 and 263 may both use lane 0.
        QTest::newRow("types share a lane") << RuleSeeds{{262, "Fast", 0}, {263, "Slow", 0}} << QString();
        // The first rule is valid, so the warning must name the second: lane 5 is not in the
        // stored scene.
        QTest::newRow("missing lane") << RuleSeeds{{27, "Jam", 1}, {266, "Cross", 5}}
                                      << QStringLiteral("Cross lane number is not exist!");
        QTest::newRow("lane above eight") << RuleSeeds{{258, "Wrong", 9}} << QStringLiteral("Wrong lane number is not exist!");
        // This row and the next differ only in the lane, so the yellow right line alone decides
        // between warning and success.
        QTest::newRow("no yellow line") << RuleSeeds{{267, "Yellow", 0}}
                                        << QStringLiteral("Yellow need a lane which has a yellow line!");
        QTest::newRow("yellow line") << RuleSeeds{{267, "Yellow", 1}} << QString();
        QTest::newRow("no lane") << RuleSeeds{{263, "Slow", -1}}
                                 << QStringLiteral("TrafficUnderSpeed need to draw a lane at least!");
        // Types and lanes differ here, which leaves the name as the only clash.
        QTest::newRow("repeated name") << RuleSeeds{{262, "Same", 0}, {27, "Same", 1}}
                                       << QStringLiteral("Rule name can't repeat!");
    }

    void RuleChecks()
    {
        QFETCH(RuleSeeds, rules);
        QFETCH(QString, warning);
        SimSiteFixture site;
        QVERIFY(site.Loaded());
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}, {1}));
        QVERIFY(channel.StoreRules(rules));
        // Entries in use would show as extra rows and spoil the row count checked below.
        QVERIFY(channel.StoreFlows({}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        // Rules that break a check are still loaded and shown; they are only turned down when the
        // page is applied.
        QCOMPARE(Rules(editor)->rowCount(), rules.size());

        editor.Click("m_btnApply");
        if (warning.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")), 20000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(warning), 20000);
            // The warning has to stop the save, not merely go along with it.
            QVERIFY(!editor.watch.Messages().contains(QStringLiteral("Save Success!")));
        }
    }

    void RowsAreNamedAndTheLastOneStays()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}));
        QVERIFY(channel.StoreRules(std::vector<IvsRuleRecord>()));
        QVERIFY(channel.StoreFlows({}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        ShowRulesTab(editor);

        // No rule stored: one new rule of the first type the scene offers.
        QCOMPARE(RowNames(editor), QStringList{QStringLiteral("Rule1")});
        // The type comes from the scene's offer, not from the device's rules, of which there are
        // none.
        QCOMPARE(editor.Child<QComboBox>("m_cmbRuleType")->currentText(), QStringLiteral("TrafficRetrograde"));
        QCOMPARE(editor.Child<QLineEdit>("m_edtRuleName")->text(), QStringLiteral("Rule1"));

        editor.Click("m_btnAddRule");
        editor.Click("m_btnAddRule");
        QCOMPARE(RowNames(editor), (QStringList{"Rule1", "Rule2", "Rule3"}));
        // A new row becomes the current one, which the type and name helpers depend on.
        QCOMPARE(Rules(editor)->currentRow(), 2);

        // A type change keeps the name and the enabled state and starts the rule afresh.
        ChooseType(editor, "TrafficOverSpeed");
        QCOMPARE(RowNames(editor).at(2), QStringLiteral("Rule3"));
        // The row's item must carry the new type at once, and the lane read from its fresh record
        // must be 0.
        QCOMPARE(editor.editor->RuleItems().at(2)->nRuleType, quint64(262));
        QCOMPARE(RuleLane(IvsRuleRecord::FromBytes(262, 341316, editor.editor->RuleItems().at(2)->record.get(),
                                                   341316)),
                 0);

        // The delete button of the first row; later rows move up, and the freed name is taken again.
        QTest::mouseClick(Row(editor, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(RowNames(editor), (QStringList{"Rule2", "Rule3"}));
        // Each row widget holds its own index. After the first row is gone, the widget that was at
        // 2 must report 1.
        QCOMPARE(Row(editor, 1)->GetIndex(), 1);
        editor.Click("m_btnAddRule");
        // The lowest free number is used rather than the next higher one: with Rule2 and Rule3
        // present, the new row is Rule1 and not Rule4.
        QCOMPARE(RowNames(editor), (QStringList{"Rule2", "Rule3", "Rule1"}));

        // An empty name keeps the row.
        Rules(editor)->setCurrentCell(1, 0);
        auto* name = editor.Child<QLineEdit>("m_edtRuleName");
        // Key events are used instead of setText() because QLineEdit sends textEdited only for
        // changes made by the user.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(Row(editor, 1)->GetRuleName(), QString());
        // Selecting another row is refused while the name is empty, so the selection must be back
        // on row 1. The keys typed next therefore go to that same rule.
        Rules(editor)->setCurrentCell(0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Rule name can't be empty!")), 5000);
        QCOMPARE(Rules(editor)->currentRow(), 1);
        QTest::keyClicks(name, QStringLiteral("Kept"));
        QCOMPARE(Row(editor, 1)->GetRuleName(), QStringLiteral("Kept"));

        // Clicks once for each row above one, always on the first: three rows take two clicks.
        for (int rows = Rules(editor)->rowCount(); rows > 1; --rows)
            QTest::mouseClick(Row(editor, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(Rules(editor)->rowCount(), 1);
        // From here on a message can only come from the refused deletion.
        editor.watch.ClearMessages();
        QTest::mouseClick(Row(editor, 0)->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            editor.watch.Messages().contains(QStringLiteral("It must include one rule at least!")), 5000);
        QCOMPARE(Rules(editor)->rowCount(), 1);
    }

    void FlowStateRulesGoToTheirLaneEntries()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        // Lane 4 leaves a hole in the numbers, which shows that a flow entry is found by lane
        // number and not by the lane's index in the scene.
        QVERIFY(channel.StoreScene({0, 1, 4}));
        QVERIFY(channel.StoreRules(RuleSeeds{{262, "Fast", 0}}));
        QVERIFY(channel.StoreFlows({1, 4}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        ShowRulesTab(editor);
        // The rows of the rule record come first, followed by the flow entries in order of
        // position.
        QCOMPARE(RowNames(editor), (QStringList{"Fast", "Flow1", "Flow4"}));
        QCOMPARE(RowTypes(editor), (QStringList{"TrafficOverSpeed", "TrafficFlowState", "TrafficFlowState"}));

        // A new flow-state rule on lane 0, and the one of lane 4 switched off.
        editor.Click("m_btnAddRule");
        ChooseType(editor, "TrafficFlowState");
        auto* name = editor.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Flow0"));
        // The new rule is row 3, so row 2 is still Flow4. Its box is clicked without making the
        // row current.
        Row(editor, 2)->findChild<QCheckBox*>()->click();
        editor.Click("m_btnSave");
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")), 20000);

        QVERIFY(channel.Read());
        const IvsTrafficFlowStat& flow = *channel.device.flow;
        // Position 4 is the highest in use, which gives 5 positions including the unused 2 and 3.
        QCOMPARE(FlowPositionCount(flow), 5);
        // Flow0 is new and has parameter 0. The other two must keep the stored 40 + position, even
        // though Flow4 has been switched off: disabled is not the same as unused.
        const struct { int position; const char* name; bool enabled; int param; } expected[] = {
            {0, "Flow0", true, 0}, {1, "Flow1", true, 41}, {4, "Flow4", false, 44}};
        for (const auto& e : expected) {
            const IvsTrafficFlowEntry* entry = FlowEntryAt(&flow, e.position);
            QVERIFY(entry);
            QCOMPARE(entry->bInUse, uint8_t(1));
            QCOMPARE(QString::fromLatin1(entry->szName), QLatin1String(e.name));
            QCOMPARE(entry->bEnable != 0, e.enabled);
            QCOMPARE(entry->nFlowParam, e.param);
        }
        // Fields the page did not change must survive the save: byte 0xA1 is 0xA0 plus position 1,
        // and the 10 is the one StoreFlows() wrote.
        QCOMPARE(FlowEntryAt(&flow, 1)->flowParams[159], uint8_t(0xA1));
        QCOMPARE(FlowEntryAt(&flow, 1)->eventHandler[0x78], uint8_t(10));
        QCOMPARE(FlowEntryAt(&flow, 2)->bInUse, uint8_t(0));
        QCOMPARE(FlowEntryAt(&flow, 3)->bInUse, uint8_t(0));
        // The rule record holds the other rules only.
        const QList<IvsStoredRule> rules = channel.Rules();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0].nRuleType, 262);
    }

    void StoredRulesThePageCannotBuildSurviveSave()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}));
        // CrossRegionDetection is no type of the scene; TrafficUturn is, but not one this editor makes.
        std::vector<IvsRuleRecord> stored;
        stored.push_back(MakeRule(262, QStringLiteral("Fast"), 0));
        stored.push_back(MakeRule(3, QStringLiteral("Region"), 0));
        stored.push_back(MakeRule(23, QStringLiteral("Turn"), 1));
        // Marks one byte inside each of the two records the page cannot show. A save that rebuilt
        // them from type, name and lane would lose the marks.
        stored[1].Data()[0x2000] = 0x5A;
        stored[2].Data()[0x3000] = 0x6B;
        QVERIFY(channel.StoreRules(stored));
        QVERIFY(channel.StoreFlows({}));

        TrafficEditor editor;
        QVERIFY(editor.Open());
        // The two reasons have messages of their own: the first is for a type missing from the
        // scene, the second for a type this editor does not make.
        QVERIFY(editor.watch.Messages().contains(QStringLiteral("Rule is not exist!")));
        QVERIFY(editor.watch.Messages().contains(QStringLiteral("Can't create rule!")));
        QCOMPARE(RowNames(editor), QStringList{QStringLiteral("Fast")});

        editor.Click("m_btnSave");
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")), 20000);
        QVERIFY(channel.Read());
        const QList<IvsStoredRule> rules = channel.Rules();
        QCOMPARE(rules.size(), 3);
        int kept = 0;
        for (const IvsStoredRule& rule : rules) {
            // Starts at 1 because the record at 0 is shown and written anew by the page, so equal
            // bytes are not demanded of it. The others are matched by type, which leaves the order
            // on the device open.
            for (size_t i = 1; i < stored.size(); ++i) {
                if (rule.nRuleType != stored[i].RuleType())
                    continue;
                QCOMPARE(rule.stored,
                         QByteArray(reinterpret_cast<const char*>(stored[i].Data()), int(stored[i].Size())));
                ++kept;
            }
        }
        // Without this count the loop would also pass if neither kept rule had come back.
        QCOMPARE(kept, 2);

        // Kept again on the next save, after reopening.
        QVERIFY(editor.Open());
        QCOMPARE(RowNames(editor), QStringList{QStringLiteral("Fast")});
        editor.Click("m_btnSave");
        // The watch still holds the message of the first save, so the second one is recognised by
        // the count.
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().count(QStringLiteral("Save Success!")) >= 2, 20000);
        QVERIFY(channel.Read());
        QCOMPARE(channel.Rules().size(), 3);
    }

    // The kept rules go to the device with the shown ones: they count against its maximum and their names are
    // taken.
    void KeptRulesCountAndKeepTheirNames()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}));
        std::vector<IvsRuleRecord> stored;
        stored.push_back(MakeRule(262, QStringLiteral("Fast"), 0));
        stored.push_back(MakeRule(3, QStringLiteral("Region"), 0));
        stored.push_back(MakeRule(23, QStringLiteral("Turn"), 1));
        QVERIFY(channel.StoreRules(stored));
        QVERIFY(channel.StoreFlows({}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        ShowRulesTab(editor);
        QCOMPARE(RowNames(editor), QStringList{QStringLiteral("Fast")});
        const int maxRules = editor.editor->AnalyseCaps()->nMaxRulesPerScene;
        // Three places are taken already, one shown and two kept, and there must be room for at
        // least one more row.
        QVERIFY(maxRules > 3);

        // The bound ends the loop even if the warning does not come. With a maximum of 8, five
        // clicks add rows, the sixth is refused, and 6 rows remain: 8 less the two kept rules.
        for (int i = 0; i < maxRules && !editor.watch.Messages().contains(QStringLiteral("Outrun max rule number!"));
             ++i)
            editor.Click("m_btnAddRule");
        QVERIFY(editor.watch.Messages().contains(QStringLiteral("Outrun max rule number!")));
        QCOMPARE(Rules(editor)->rowCount(), maxRules - 2);

        Rules(editor)->setCurrentCell(0, 0);
        auto* name = editor.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        // This name belongs to a kept rule that has no row, so the check must look beyond the
        // table.
        QTest::keyClicks(name, QStringLiteral("Turn"));
        QCOMPARE(Row(editor, 0)->GetRuleName(), QStringLiteral("Turn"));
        editor.Click("m_btnSave");
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Rule name can't repeat!")), 20000);
        QVERIFY(!editor.watch.Messages().contains(QStringLiteral("Save Success!")));
    }

    void FlowEntriesThePageCannotBuildSurviveSave()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1, 4}));
        QVERIFY(channel.StoreRules(RuleSeeds{{262, "Fast", 0}}));
        QVERIFY(channel.StoreFlows({1, 4}));
        QVERIFY(channel.Read());
        // The bytes are copied because the Read() after the save fills device again; a pointer
        // into it could not serve as the earlier state.
        const QByteArray one(reinterpret_cast<const char*>(FlowEntryAt(channel.device.flow.get(), 1)),
                             int(sizeof(IvsTrafficFlowEntry)));
        const QByteArray four(reinterpret_cast<const char*>(FlowEntryAt(channel.device.flow.get(), 4)),
                              int(sizeof(IvsTrafficFlowEntry)));

        // The window is built directly with the special editor class, so the test makes its own
        // login for it. The inner block destroys the window before that login is closed.
        const long login = trafficeditor::Login(trafficeditor::kRoadCamera);
        QVERIFY(login > 0);
        {
            editorsite::EditorWindow<NoFlowStateEditor, QRuleConfigDialog> window(login, 0, "RuleConfig",
                                                                                  "IvsTrafficEventConfig", 1);
            QVERIFY(window.Load());
            // One message for each of the two flow entries; the single row left is the rule Fast.
            QCOMPARE(window.watch.Messages().count(QStringLiteral("Rule is not exist!")), 2);
            QCOMPARE(window.Child<QTableWidget>("m_tblRulesWidget")->rowCount(), 1);
            window.Child<QPushButton>("m_btnSave")->click();
            QTRY_VERIFY_WITH_TIMEOUT(window.watch.Messages().contains(QStringLiteral("Save Success!")), 20000);
        }
        NetSdk_Logout(login);

        QVERIFY(channel.Read());
        QCOMPARE(FlowPositionCount(*channel.device.flow), 5);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(FlowEntryAt(channel.device.flow.get(), 1)),
                            int(sizeof(IvsTrafficFlowEntry))),
                 one);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(FlowEntryAt(channel.device.flow.get(), 4)),
                            int(sizeof(IvsTrafficFlowEntry))),
                 four);
        // Fast is on lane 0 but is no flow-state rule, so it must not take up the flow entry of
        // that lane.
        QCOMPARE(FlowEntryAt(channel.device.flow.get(), 0)->bInUse, uint8_t(0));
    }

    void RuleDialogEditsTheCurrentRule()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}));
        QVERIFY(channel.StoreRules(RuleSeeds{{262, "Fast", 0}, {27, "Jam", 1}}));
        QVERIFY(channel.StoreFlows({}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        ShowRulesTab(editor);
        Rules(editor)->setCurrentCell(1, 0);

        bool edited = false;
        // The handler has to be in place before the button is clicked, because edited is checked
        // directly after the click.
        editor.watch.SetHandler([&edited](QDialog* dialog) {
            QTimeSectionWidget* first = nullptr;
            // The section is picked by its index, so the test does not depend on the order in
            // which findChildren() returns the widgets.
            for (QTimeSectionWidget* section : dialog->findChildren<QTimeSectionWidget*>())
                if (section->GetIndex() == 0)
                    first = section;
            if (!first)
                return;
            first->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->setTime(QTime(10, 0, 0));
            first->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(QTime(11, 30, 0));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            // Stays false when the first section is not found or when the dialog is still visible
            // after OK, and either makes the test fail.
            edited = !dialog->isVisible();
        });
        editor.Click("m_btnRuleConfig");
        QVERIFY(edited);
        editor.Click("m_btnSave");
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")), 20000);

        QVERIFY(channel.Read());
        QList<IvsStoredRule> rules = channel.Rules();
        QCOMPARE(rules.size(), 2);
        // The device returns the rules in row order: Fast at 0 and the edited Jam at 1.
        IvsRuleRecord fast = rules[0].ToRecord();
        IvsRuleRecord jam = rules[1].ToRecord();
        QCOMPARE(RuleTimeSections(jam)[0].nStartHour, 10);
        QCOMPARE(RuleTimeSections(jam)[0].nEndHour, 11);
        QCOMPARE(RuleTimeSections(jam)[0].nEndMinute, 30);
        // The other rule keeps its whole-day section.
        QCOMPARE(RuleTimeSections(fast)[0].nStartHour, 0);
        QCOMPARE(RuleTimeSections(fast)[0].nEndHour, 23);
    }

    // The regions are loaded while only the first tab has ever been shown, so the detect and rule canvases
    // still have their first size; each tab gets its own size only when opened, and its shapes must keep
    // their place in the picture, also against each other in the rule check.
    void StoredRegionsKeepTheirPlaceOnTabsNotOpened()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}, {1}));
        // Set off the centre, so a wrong scale moves the corners and not just the size. It still
        // lies within the detect region of 200 to 8000.
        const IvsPolygon ruleRegion = Square(5500, 7500);
        IvsRuleRecord parking = MakeRule(264, QStringLiteral("Park"), 0);
        QVERIFY(RuleRegion(parking));
        *RuleRegion(parking) = ruleRegion;
        std::vector<IvsRuleRecord> stored;
        // The record is moved into the list, so the later checks use ruleRegion and not parking.
        stored.push_back(std::move(parking));
        QVERIFY(channel.StoreRules(stored));
        QVERIFY(channel.StoreFlows({}));
        QVERIFY(channel.Read());
        // Taken by value, as the Read() after the save fills device again.
        const IvsPolygon detectRegion = channel.device.module->modules[0].detectRegion;

        TrafficEditor editor;
        QVERIFY(editor.Open());
        auto* detectCanvas = editor.Child<QDrawWidget>("m_videoWidget_Detect");
        auto* ruleCanvas = editor.Child<QDrawWidget>("m_videoWidget_Rule");
        QVERIFY(detectCanvas && ruleCanvas);
        ShowRulesTab(editor);
        // Gives the pending layout and resize events a chance to run before the sizes are
        // compared.
        QCoreApplication::processEvents();
        // The case only exists while the two canvases differ in size; with equal sizes the checks
        // below would prove nothing about scaling.
        QVERIFY2(detectCanvas->size() != ruleCanvas->size(), "the detect tab is laid out before it is opened");
        Rules(editor)->setCurrentCell(0, 0);
        QIShapeBase* ruleShape = nullptr;
        // The list can also hold the detect region's copy, so the last QShapeRegion is kept.
        // Should that be the copy, the next check fails, since its corners are at 200 and 8000
        // instead of 5500 and 7500.
        for (QIShapeBase* shape : editor.editor->RuleOperator()->GetShapeList())
            if (qobject_cast<QShapeRegion*>(shape))
                ruleShape = shape;
        QVERIFY(AtDevicePlace(ruleCanvas, ruleShape, ruleRegion));

        // Applied while the detect tab has not been opened, so the rule check has to relate shapes
        // from canvases of different sizes.
        editor.Click("m_btnApply");
        QTRY_VERIFY2_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")),
                                  qPrintable(editor.watch.Messages().join(QLatin1Char('|'))), 20000);
        QVERIFY(channel.Read());
        const QList<IvsStoredRule> saved = channel.Rules();
        QCOMPARE(saved.size(), 1);
        IvsRuleRecord savedParking = saved[0].ToRecord();
        QVERIFY(RuleRegion(savedParking));
        const IvsPolygon& savedRegion = *RuleRegion(savedParking);
        QCOMPARE(savedRegion.nPointCount, 4);
        const IvsPolygon& savedDetect = channel.device.module->modules[0].detectRegion;
        QCOMPARE(savedDetect.nPointCount, 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(qAbs(savedRegion.points[i].nX - ruleRegion.points[i].nX) <= kTolerance);
            QVERIFY(qAbs(savedRegion.points[i].nY - ruleRegion.points[i].nY) <= kTolerance);
            // The detect region was not touched, yet it is saved from a canvas that still has its
            // first size; it must not be scaled by that.
            QVERIFY(qAbs(savedDetect.points[i].nX - detectRegion.points[i].nX) <= kTolerance);
            QVERIFY(qAbs(savedDetect.points[i].nY - detectRegion.points[i].nY) <= kTolerance);
        }

        editor.ShowTab(1);
        // Waits for the layout of the newly opened tab, because AtDevicePlace() converts with the
        // size the canvas has at that moment.
        QTRY_VERIFY(detectCanvas->width() > 400);
        QVERIFY(editor.editor->DetectOperator()->GetShapeCount() > 0);
        QVERIFY(AtDevicePlace(detectCanvas, editor.editor->DetectOperator()->GetShape(0), detectRegion));
    }

    void SavedRulesComeBack()
    {
        SimSiteFixture site;
        StoredChannel channel;
        QVERIFY(channel.Ready());
        QVERIFY(channel.StoreScene({0, 1}, {1}));
        QVERIFY(channel.StoreRules(std::vector<IvsRuleRecord>()));
        QVERIFY(channel.StoreFlows({}));
        TrafficEditor editor;
        QVERIFY(editor.Open());
        ShowRulesTab(editor);

        // The empty channel already gave the page one rule, so this turns Rule1 into the speed
        // rule instead of adding a row.
        ChooseType(editor, "TrafficOverSpeed");
        editor.Click("m_btnAddRule");
        ChooseType(editor, "TrafficParking");
        // The parking rule's own region, drawn inside the detect region.
        auto* canvas = editor.Child<QWidget>("m_videoWidget_Rule");
        const QPoint centre(canvas->width() / 2, canvas->height() / 2);
        normalpage::DrawPolygon(canvas, editor.editor->RuleOperator(), normalpage::Square(centre, 40));
        // The polygon must be closed before the next row is added; otherwise the region would
        // still be unfinished.
        QVERIFY(!editor.editor->RuleOperator()->IsDrawing());
        editor.Click("m_btnAddRule");
        ChooseType(editor, "TrafficCrossLane");
        auto* name = editor.Child<QLineEdit>("m_edtRuleName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Cross_1"));
        // Switches the third rule off, so the reopened page has both states to show.
        Row(editor, 2)->findChild<QCheckBox*>()->click();
        editor.Click("m_btnSave");
        QTRY_VERIFY2_WITH_TIMEOUT(editor.watch.Messages().contains(QStringLiteral("Save Success!")),
                                  qPrintable(editor.watch.Messages().join(QLatin1Char('|'))), 20000);
        QVERIFY(channel.Read());
        // Held by value as the reference for the second save, after which channel is read again.
        const QList<IvsStoredRule> saved = channel.Rules();
        QCOMPARE(saved.size(), 3);
        {
            IvsRuleRecord parking = saved[1].ToRecord();
            QVERIFY(RuleRegion(parking));
            // The closing point of the drawn shape is not stored, so the square has 4 points on
            // the device.
            QCOMPARE(RuleRegion(parking)->nPointCount, 4);
        }

        QVERIFY(editor.Open());
        ShowRulesTab(editor);
        QCOMPARE(RowNames(editor), (QStringList{"Rule1", "Rule2", "Cross_1"}));
        QCOMPARE(RowTypes(editor), (QStringList{"TrafficOverSpeed", "TrafficParking", "TrafficCrossLane"}));
        QCOMPARE(Row(editor, 0)->GetCheckState(), Qt::Checked);
        QCOMPARE(Row(editor, 2)->GetCheckState(), Qt::Unchecked);
        // RowTypes() has left the last row current, and the shapes belong to the current rule, so
        // the parking row is selected again.
        Rules(editor)->setCurrentCell(1, 0);
        // The detect region's copy and the rule's own region.
        QCOMPARE(editor.editor->RuleOperator()->GetShapeCount(), 2);

        // Saved without an edit. Whatever differs from the first save then comes from loading and
        // writing alone, and only region points may move, within kTolerance.
        editor.Click("m_btnSave");
        QTRY_VERIFY_WITH_TIMEOUT(editor.watch.Messages().count(QStringLiteral("Save Success!")) >= 2, 20000);
        QVERIFY(channel.Read());
        CompareRules(saved, channel.Rules());
    }

private:
    // QTemporaryDir removes the directory when the test object is destroyed, so it stays for all
    // test functions.
    QTemporaryDir m_configDir;
};

QTEST_MAIN(TestTrafficRules)
#include "tst_trafficrules.moc"
