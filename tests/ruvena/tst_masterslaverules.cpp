// The master-slave editor's calibration areas, detection module and rules over the site's master-slave
// tracker, opened through the entry widget: areas with three vertical and one horizontal staff, saved alone
// and tested by the analyser; the detect region with its exclude regions, sensitivity, balance and global
// object filter; rules created, retyped, checked and packed, stored rules the editor cannot build written
// back unchanged; and what Save wrote read back equal after a reopen.
#include <cstdlib>
#include <cstring>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Pages/calibareaitem.h"
#include "Pages/normalruleitem.h"
#include "Pages/qobjectfilterwidget.h"
#include "Records/ivsrulebuffer.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivsrulerecords_general.h"
#include "ruvena/caseconfigdir.h"
#include "ruvena/editorsite.h"
#include "ruvena/masterslaveeditor.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/rulerows.h"

using masterslave::MasterSlaveEditor;
using normalpage::DrawLine;
using normalpage::DrawPolygon;
using normalpage::Square;
using rulerows::RowRule;
using rulerows::RuleNames;
using rulerows::RuleRow;

namespace {

const QStringList kNone;

QStringList ChildTexts(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

CalibAreaItem* AreaOf(QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CalibAreaItem*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

QIShapeBase* ShapeOf(QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<QIShapeBase*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

// A stored rule: its type and record bytes.
struct StoredRule
{
    int32_t type = 0;
    QByteArray record;
};

template <typename Rule>
StoredRule Named(int32_t type, const char* name)
{
    QByteArray bytes(int(sizeof(Rule)), '\0');
    std::strncpy(bytes.data(), name, 127);
    bytes[0x80] = 1;   // enabled
    return {type, bytes};
}

// A record of a type the editor does not build: its bytes must come back as they were.
StoredRule Foreign(int32_t type, const char* name, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 128; i < size; ++i)
        bytes[i] = char((i * 7 + type) & 0xff);
    std::strncpy(bytes.data(), name, 127);
    return {type, bytes};
}

// The channel as the device keeps it: no calibration area, no detect region, and these rules (the site
// keeps what an earlier case saved).
bool WriteRules(long login, int channel, const QList<StoredRule>& rules)
{
    editorsite::ChannelRecords records;
    if (!records.Read(login, channel))
        return false;
    records.global->nCalibrateAreaCount = 0;
    for (IvsCalibrateArea& area : records.global->calibrateAreas)
        area = IvsCalibrateArea();
    IvsAnalyseModuleEntry& module = records.module->modules[0];
    module.detectRegion = IvsPolygon();
    module.nExcludeRegionCount = 0;
    for (IvsPolygon& region : module.excludeRegions)
        region = IvsPolygon();
    if (!records.Write(login, channel))
        return false;
    QList<IvsRuleToWrite> entries;
    for (const StoredRule& rule : rules)
        entries.append({rule.type, reinterpret_cast<const uint8_t*>(rule.record.constData()),
                        uint32_t(rule.record.size())});
    if (!WriteRuleBuffer(&records.rules, entries))
        return false;
    CIvsDeviceSdk sdk;
    return sdk.SetConfig(login, "VideoAnalyseRule", channel, &records.rules, int(sizeof records.rules), nullptr, 7000)
           == 1;
}

// The device's stored rules in order.
QList<StoredRule> ReadRules(const editorsite::ChannelRecords& records)
{
    QList<StoredRule> rules;
    for (const IvsStoredRule& entry : ReadRuleBuffer(records.rules))
        rules.append({entry.nRuleType, entry.stored});
    return rules;
}

QString StoredName(const StoredRule& rule)
{
    return QString::fromLocal8Bit(rule.record.constData(), int(strnlen(rule.record.constData(), 128)));
}

} // namespace

class TestMasterSlaveRules : public QObject
{
    Q_OBJECT

private:
    // The master picture's canvas of a tab, shown, with its size.
    QDrawWidget* Canvas(MasterSlaveEditor& e, const char* name)
    {
        auto* canvas = e.Child<QDrawWidget>(name);
        if (canvas)
            e.ShowTabOf(canvas);
        QCoreApplication::processEvents();
        return canvas;
    }

    // An area drawn with the given staffs: vertical ones across the middle, the horizontal one low.
    void DrawArea(MasterSlaveEditor& e, QDrawWidget* canvas, int verticals, int horizontals)
    {
        QShapeOperator* op = e.editor->CalibShapeOperator();
        const QPoint c = canvas->rect().center();
        const int half = canvas->height() / 3;
        QCOMPARE(e.Press("m_btnAddCalib"), kNone);
        DrawPolygon(canvas, op, Square(c, half));
        QVERIFY(!op->IsDrawing());
        for (int i = 0; i < verticals; ++i) {
            QCOMPARE(e.Press("m_btnAddVerStaff"), kNone);
            const int x = -half / 2 + i * half / 3;
            DrawLine(canvas, op, c + QPoint(x, -half / 2), c + QPoint(x, 0));
            QVERIFY(!op->IsDrawing());
        }
        for (int i = 0; i < horizontals; ++i) {
            QCOMPARE(e.Press("m_btnAddHorStaff"), kNone);
            DrawLine(canvas, op, c + QPoint(-half / 2, half / 2), c + QPoint(half / 2, half / 2));
            QVERIFY(!op->IsDrawing());
        }
    }

private slots:
    void initTestCase() { m_configDir.Start(); }

    // Three vertical and one horizontal staff per area, the checks' messages, renumbering after a delete,
    // "Save Calibration" writing the global configuration alone, and a test staff the analyser measures.
    void CalibrationAreasAndStaffs()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        // A complete rule, so that only the calibration holds the save back.
        QVERIFY(WriteRules(e.login, 0, {Named<IvsVideoAbnormalDetectionRule>(19, "Abnormal")}));
        editorsite::ChannelRecords before;
        QVERIFY(before.Read(e.login, 0));
        QVERIFY(e.Open());
        QDrawWidget* canvas = Canvas(e, "m_videoWidget_Calib");
        QVERIFY(canvas);
        auto* tree = e.Child<QTreeWidget>("m_trCalibDetail");
        auto* vertical = e.Child<QDoubleSpinBox>("m_dspVerRealLength");
        auto* horizontal = e.Child<QDoubleSpinBox>("m_dspHorRealLength");
        QShapeOperator* op = e.editor->CalibShapeOperator();

        DrawArea(e, canvas, 0, 0);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* area = tree->topLevelItem(0);
        QCOMPARE(area->text(0), QStringLiteral("Region1"));
        QCOMPARE(e.Save(), QStringList{"Please Draw 3 Vertical Staff And 1 Horizontal Staff!"});

        const QPoint c = canvas->rect().center();
        const int half = canvas->height() / 3;
        // The boxes show the chosen area's lengths; the first staff of a kind fixes its length.
        tree->setCurrentItem(area);
        QCOMPARE(vertical->value(), 1.0);
        QVERIFY(vertical->isEnabled());
        vertical->setValue(2.0);
        for (int i = 0; i < 3; ++i) {
            tree->setCurrentItem(area);
            QCOMPARE(e.Press("m_btnAddVerStaff"), kNone);
            const int x = -half / 2 + i * half / 3;
            DrawLine(canvas, op, c + QPoint(x, -half / 2), c + QPoint(x, 0));
        }
        // A fourth vertical staff is not taken.
        QCOMPARE(e.Press("m_btnAddVerStaff"), kNone);
        QCOMPARE(area->childCount(), 3);
        QCOMPARE(e.Save(), QStringList{"Please Draw 1 Horizontal Staff!"});
        horizontal->setValue(3.5);
        QCOMPARE(e.Press("m_btnAddHorStaff"), kNone);
        DrawLine(canvas, op, c + QPoint(-half / 2, half / 2), c + QPoint(half / 2, half / 2));
        QCOMPARE(e.Press("m_btnAddHorStaff"), kNone);
        QCOMPARE(ChildTexts(area),
                 (QStringList{"Vertical Staff1", "Vertical Staff2", "Vertical Staff3", "Horizontal Staff1"}));

        // Deleting the second vertical staff numbers the third 2, on the canvas too; the length box of a
        // kind stays fixed while the area has a staff of it.
        tree->setCurrentItem(area->child(1));
        QCOMPARE(e.Press("m_btnDeleteCalib"), kNone);
        QCOMPARE(ChildTexts(area), (QStringList{"Vertical Staff1", "Vertical Staff2", "Horizontal Staff1"}));
        QCOMPARE(AreaOf(area)->nVerStaffCount, 2);
        // The region's children: its two test lines, then the staffs.
        QCOMPARE(op->GetShape(0)->GetChildShapes().at(3)->GetName(), QStringLiteral("Vertical Staff2"));
        tree->setCurrentItem(area);
        QVERIFY(!vertical->isEnabled());
        QCOMPARE(vertical->value(), 2.0);
        QCOMPARE(e.Save(), QStringList{"Please Draw 3 Vertical Staff!"});
        QCOMPARE(e.Press("m_btnAddVerStaff"), kNone);
        DrawLine(canvas, op, c + QPoint(half / 3, -half / 2), c + QPoint(half / 3, 0));
        QCOMPARE(AreaOf(area)->nVerStaffCount, 3);

        // The analyser measures only a saved calibration.
        tree->setCurrentItem(area);
        QCOMPARE(e.Press("m_btnTestVerCalib"), QStringList{"Please save calibration first!"});

        // "Save Calibration" writes the global configuration alone: a detect region drawn meanwhile stays
        // in the editor, and the rules on the device stay as they were.
        QDrawWidget* detect = Canvas(e, "m_videoWidget_Detect");
        QCOMPARE(e.Press("m_btnAddDetect"), kNone);
        DrawPolygon(detect, e.editor->DetectShapeOperator(), Square(detect->rect().center(), detect->height() / 3));
        Canvas(e, "m_videoWidget_Calib");
        QCOMPARE(e.Press("m_btnSaveCalib"), QStringList{"Save Calibration Success!"});
        QVERIFY(!e.editor->IsCalibrationUnsaved());
        editorsite::ChannelRecords after;
        QVERIFY(after.Read(e.login, 0));
        QCOMPARE(after.global->nCalibrateAreaCount, 1);
        const IvsCalibrateArea& saved = after.global->calibrateAreas[0];
        QCOMPARE(saved.nPointCount, 4);
        QCOMPARE(saved.nStaffCount, 4);
        QCOMPARE(saved.nSaved, 1);
        const int kinds[] = {2, 2, 1, 2};
        const float lengths[] = {2.0f, 2.0f, 3.5f, 2.0f};
        for (int s = 0; s < 4; ++s) {
            QCOMPARE(saved.staffs[s].nKind, kinds[s]);
            QCOMPARE(saved.staffs[s].fLength, lengths[s]);
            if (kinds[s] == 2)   // vertical: both ends share x
                QCOMPARE(saved.staffs[s].nX1, saved.staffs[s].nX2);
        }
        QCOMPARE(after.module->modules[0].detectRegion.nPointCount, before.module->modules[0].detectRegion.nPointCount);
        QCOMPARE(ReadRules(after).size(), 1);
        QCOMPARE(ReadRules(after).first().record, ReadRules(before).first().record);

        // A test line drawn now is measured by the analyser and named with the length; choosing another
        // item ends the test.
        tree->setCurrentItem(area);
        QCOMPARE(e.Press("m_btnTestVerCalib"), kNone);
        QShapeLine* testLine = AreaOf(area)->pVerTestStaff;
        QVERIFY(testLine && testLine->IsVisible());
        QVERIFY(!op->GetShape(0)->GetChildShapes().at(2)->IsVisible());
        e.watch.ClearMessages();
        DrawLine(canvas, op, c + QPoint(0, -half / 2), c + QPoint(0, half / 2));
        bool measured = false;
        QTRY_VERIFY_WITH_TIMEOUT((testLine->GetName().toDouble(&measured), measured), 20000);
        QVERIFY(testLine->GetName().toDouble() > 0.0);
        QCOMPARE(e.watch.Messages(), kNone);
        tree->setCurrentItem(area->child(0));
        QVERIFY(!testLine->IsVisible());
        QVERIFY(op->GetShape(0)->GetChildShapes().at(2)->IsVisible());

        // No more areas than the scene allows.
        const_cast<IvsSceneCaps*>(e.editor->CurrentSceneCaps())->nMaxCalibrateAreas = 1;
        QCOMPARE(e.Press("m_btnAddCalib"), QStringList{"Outrun max calib number!"});
    }

    // One detect region with exclude regions inside, renumbered after a delete, the sensitivity and balance,
    // and a real-size global filter that needs a calibration area.
    void DetectRegionAndModule()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        QVERIFY(WriteRules(e.login, 0, {Named<IvsVideoAbnormalDetectionRule>(19, "Abnormal")}));
        QVERIFY(e.Open());
        QDrawWidget* canvas = Canvas(e, "m_videoWidget_Detect");
        QVERIFY(canvas);
        QShapeOperator* op = e.editor->DetectShapeOperator();
        auto* tree = e.Child<QTreeWidget>("m_trDetectRegion");
        const QPoint c = canvas->rect().center();
        const int half = canvas->height() / 3;

        // Exclude regions need a detect region to belong to.
        QCOMPARE(e.Press("m_btnAddExclude"), kNone);
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(e.Press("m_btnAddDetect"), kNone);
        DrawPolygon(canvas, op, Square(c, half));
        QCOMPARE(e.Press("m_btnAddDetect"), QStringList{"Only one detect region can be drawed!"});
        QTreeWidgetItem* detect = tree->topLevelItem(0);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(e.Press("m_btnAddExclude"), kNone);
            DrawPolygon(canvas, op, Square(c + QPoint(-half / 2 + i * half / 2, 0), half / 8));
            QVERIFY(!op->IsDrawing());
        }
        QCOMPARE(ChildTexts(detect), (QStringList{"Exclude Region1", "Exclude Region2", "Exclude Region3"}));
        tree->setCurrentItem(detect->child(0));
        QCOMPARE(e.Press("m_btnDeleteDetect"), kNone);
        QCOMPARE(ChildTexts(detect), (QStringList{"Exclude Region1", "Exclude Region2"}));
        QCOMPARE(ShapeOf(detect->child(1))->GetName(), QStringLiteral("Exclude Region2"));
        QCOMPARE(ShapeOf(detect)->GetChildShapes().size(), 2);

        e.Child<QSlider>("m_hSliderSensitivity")->setValue(7);
        auto* balance = e.Child<QComboBox>("m_cmbDetectBalance");
        balance->setCurrentIndex(balance->findData(2));

        // A global filter by real size with a size switch on needs a calibration area; with its switches
        // off it does not.
        auto* filter = e.Child<QObjectFilterWidget>("m_widObjFilterConfig");
        auto* mode = filter->findChild<QComboBox*>(QStringLiteral("m_cmbMeasureMode"));
        QVERIFY(mode && mode->findData(1) >= 0);
        mode->setCurrentIndex(mode->findData(1));
        auto* sizeSwitch = filter->findChild<QCheckBox*>(QStringLiteral("m_ckSizeEnable"));
        for (const char* other : {"m_ckAreaEnable", "m_ckRatioEnable"})
            filter->findChild<QCheckBox*>(QLatin1String(other))->setChecked(false);
        sizeSwitch->setChecked(true);
        for (const char* name : {"m_dspMinWidth", "m_dspMinHeight"})
            filter->findChild<QDoubleSpinBox*>(QLatin1String(name))->setValue(0.5);
        for (const char* name : {"m_dspMaxWidth", "m_dspMaxHeight"})
            filter->findChild<QDoubleSpinBox*>(QLatin1String(name))->setValue(3.0);
        QCOMPARE(e.Save(), QStringList{"The object filter adopts the actual size. Please set calibration area first!"});
        sizeSwitch->setChecked(false);
        QCOMPARE(e.Save(), QStringList{"Save Success!"});

        editorsite::ChannelRecords saved;
        QVERIFY(saved.Read(e.login, 0));
        const IvsAnalyseModuleEntry& module = saved.module->modules[0];
        QCOMPARE(saved.module->nModuleCount, 1);
        QCOMPARE(int(module.bySensitivity), 7);
        QCOMPARE(module.nDetectBalance, 2);
        QCOMPARE(module.detectRegion.nPointCount, 4);
        QCOMPARE(module.nExcludeRegionCount, 2);
        QCOMPARE(module.excludeRegions[1].nPointCount, 4);
        IvsObjectFilter stored;
        ModuleFilterToObjectFilter(&module, &stored);
        QCOMPARE(int(stored.byMeasureMode), 1);

        // Shown again as saved.
        QVERIFY(e.Reopen());
        tree = e.Child<QTreeWidget>("m_trDetectRegion");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(ChildTexts(tree->topLevelItem(0)), (QStringList{"Exclude Region1", "Exclude Region2"}));
        QCOMPARE(e.Child<QSlider>("m_hSliderSensitivity")->value(), 7);
        QCOMPARE(e.Child<QComboBox>("m_cmbDetectBalance")->currentData().toInt(), 2);

        // Redrawing the detect region drops its exclude regions first.
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(e.Press("m_btnRedrawDetect"), kNone);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
        QCOMPARE(ShapeOf(tree->topLevelItem(0))->GetChildShapes().size(), 0);
    }

    // Stored rules shown or kept, the video-abnormality rule offered once, a new rule's name and defaults,
    // retyping, the move-detection check, and the rules packed back with the kept ones unchanged.
    void RulesCreatedCheckedAndPacked()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        StoredRule line = Named<IvsCrossLineDetectionRule>(2, "Gate");
        {
            auto* rule = reinterpret_cast<IvsCrossLineDetectionRule*>(line.record.data());
            rule->base.nParam = 1;
            rule->base.shape.nPointCount = 2;
            rule->base.shape.points[0] = {1000, 4000};
            rule->base.shape.points[1] = {7000, 4000};
        }
        // Type 4 is not offered by the scene ("Rule is not exist!"), type 6 is offered but not built here
        // ("Can't create rule!"): both go back to the device as they came.
        const StoredRule paste = Foreign(4, "Paste", int(sizeof(IvsPasteDetectionRule)));
        const StoredRule stay = Foreign(6, "Stay", 5000);
        QVERIFY(WriteRules(e.login, 0,
                           {Named<IvsVideoAbnormalDetectionRule>(19, "Abnormal1"), paste,
                            Named<IvsVideoAbnormalDetectionRule>(19, "Abnormal2"), line, stay}));
        QVERIFY(e.Open());
        QVERIFY(e.watch.Messages().contains(QStringLiteral("Rule is not exist!")));
        QVERIFY(e.watch.Messages().contains(QStringLiteral("Can't create rule!")));
        auto* table = e.Child<QTableWidget>("m_tblRulesWidget");
        auto* types = e.Child<QComboBox>("m_cmbRuleType");
        auto* name = e.Child<QLineEdit>("m_edtRuleName");
        QDrawWidget* canvas = Canvas(e, "m_videoWidget_Rule");
        QShapeOperator* op = e.editor->RuleShapeOperator();
        QCOMPARE(RuleNames(table), (QStringList{"Abnormal1", "Abnormal2", "Gate"}));
        QCOMPARE(table->currentRow(), 0);
        const IvsSceneCaps* scene = e.editor->CurrentSceneCaps();
        int abnormalEntry = -1;
        for (int i = 0; i < scene->nRuleCount; ++i)
            if (scene->rules[i].nRuleType == 19)
                abnormalEntry = i;
        QVERIFY(abnormalEntry >= 0);
        QVERIFY(types->findData(abnormalEntry) >= 0);   // the rule that is one keeps its type on offer

        // The line rule: its stored line with the direction's mark; type 19 is not offered to it.
        table->setCurrentCell(2, 0);
        QCOMPARE(name->text(), QStringLiteral("Gate"));
        QCOMPARE(types->findData(abnormalEntry), -1);
        QCOMPARE(op->GetShapeCount(), 1);
        QCOMPARE(op->GetShape(0)->GetPoints().size(), 2);
        QCOMPARE(op->GetShape(0)->GetName(), QStringLiteral("Cross Line"));

        // A new rule takes the first entry (the line rule), the first free name and its type's defaults.
        QCOMPARE(e.Press("m_btnAddRule"), kNone);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->currentRow(), 3);
        QCOMPARE(RuleRow(table, 3)->GetRuleName(), QStringLiteral("Rule1"));
        NormalRuleItem* added = RowRule(table, 3);
        QCOMPARE(added->nRuleType, uint64_t(2));
        const auto* defaults = reinterpret_cast<const IvsCrossLineDetectionRule*>(added->record.get());
        QCOMPARE(defaults->base.nParam, 2);
        QCOMPARE(defaults->nEntryValue, 1);
        QCOMPARE(defaults->base.head.nObjectTypeCount, 1);
        QCOMPARE(QByteArray(defaults->base.head.szObjectTypes[0]), QByteArray("Human"));
        // Not drawn yet: another row cannot be chosen, nor a rule added.
        QCOMPARE(e.Press("m_btnAddRule"), QStringList{"Please complete drawing!"});
        e.watch.ClearMessages();
        table->setCurrentCell(0, 0);
        QTRY_COMPARE(e.watch.Messages(), QStringList{"Please complete drawing!"});
        QTRY_COMPARE(table->currentRow(), 3);

        // Retyped to the region rule: name and enabled state stay, the shapes and values are the new type's.
        QTest::mouseClick(RuleRow(table, 3)->findChild<QCheckBox*>(QStringLiteral("m_ckRuleEnable")), Qt::LeftButton);
        QCOMPARE(RuleRow(table, 3)->GetCheckState(), Qt::Unchecked);
        types->setCurrentIndex(types->findData(1));
        NormalRuleItem* retyped = RowRule(table, 3);
        QCOMPARE(retyped->nRuleType, uint64_t(3));
        QCOMPARE(retyped->strName, QStringLiteral("Rule1"));
        QCOMPARE(RuleRow(table, 3)->GetCheckState(), Qt::Unchecked);
        QCOMPARE(reinterpret_cast<const IvsCrossRegionDetectionRule*>(retyped->record.get())->nParam4, 10);
        QCOMPARE(op->GetShapeCount(), 1);
        QCOMPARE(op->GetShape(0)->GetName(), QStringLiteral("Cross Region"));
        const QPoint c = canvas->rect().center();
        const int half = canvas->height() / 4;
        DrawPolygon(canvas, op, Square(c, half));
        QVERIFY(!op->HasIncompleteShape());

        // A move-detection rule needs a calibration area.
        QCOMPARE(e.Press("m_btnAddRule"), kNone);
        QCOMPARE(RuleRow(table, 4)->GetRuleName(), QStringLiteral("Rule2"));
        int moveEntry = -1;
        for (int i = 0; i < scene->nRuleCount; ++i)
            if (scene->rules[i].nRuleType == 9)
                moveEntry = i;
        types->setCurrentIndex(types->findData(moveEntry));
        QCOMPARE(RowRule(table, 4)->nRuleType, uint64_t(9));
        DrawPolygon(canvas, op, Square(c + QPoint(half / 2, 0), half / 2));
        QCOMPARE(e.Save(), QStringList{"Move Detection need calibration!"});
        // A repeated name keeps the row from being left.
        name->setText(QStringLiteral("Gate"));
        emit name->textEdited(name->text());
        QCOMPARE(RuleRow(table, 4)->GetRuleName(), QStringLiteral("Gate"));
        e.watch.ClearMessages();
        table->setCurrentCell(0, 0);
        QTRY_COMPARE(e.watch.Messages(), QStringList{"Rule name can't repeat!"});
        QCOMPARE(table->currentRow(), 4);
        QTest::mouseClick(RuleRow(table, 4)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 4);

        QCOMPARE(e.Save(), QStringList{"Save Success!"});
        editorsite::ChannelRecords saved;
        QVERIFY(saved.Read(e.login, 0));
        const QList<StoredRule> rules = ReadRules(saved);
        QCOMPARE(rules.size(), 6);
        QStringList names;
        for (const StoredRule& rule : rules)
            names << StoredName(rule);
        QCOMPARE(names, (QStringList{"Abnormal1", "Abnormal2", "Gate", "Rule1", "Paste", "Stay"}));
        QCOMPARE(rules.at(3).type, 3);
        QCOMPARE(int(rules.at(3).record.at(0x80)), 0);   // disabled
        const auto* region = reinterpret_cast<const IvsCrossRegionDetectionRule*>(rules.at(3).record.constData());
        QCOMPARE(region->base.shape.nPointCount, 4);
        // The stored line rule as it came, its line back in device units within a pixel.
        const auto* gate = reinterpret_cast<const IvsCrossLineDetectionRule*>(rules.at(2).record.constData());
        QCOMPARE(rules.at(2).type, 2);
        QCOMPARE(gate->base.nParam, 1);
        QCOMPARE(gate->base.shape.nPointCount, 2);
        QVERIFY(std::abs(gate->base.shape.points[1].nX - 7000) < 32);
        QVERIFY(std::abs(gate->base.shape.points[1].nY - 4000) < 32);
        QCOMPARE(rules.at(2).record.left(0x88c), line.record.left(0x88c));
        QCOMPARE(rules.at(2).record.mid(0x930), line.record.mid(0x930));
        QCOMPARE(rules.at(4).type, 4);
        QCOMPARE(rules.at(4).record, paste.record);
        QCOMPARE(rules.at(5).type, 6);
        QCOMPARE(rules.at(5).record, stay.record);

        // The last rule cannot go.
        for (int row = table->rowCount() - 1; row > 0; --row)
            QTest::mouseClick(RuleRow(table, row)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")),
                              Qt::LeftButton);
        QCOMPARE(table->rowCount(), 1);
        e.watch.ClearMessages();
        QTest::mouseClick(RuleRow(table, 0)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QTRY_COMPARE(e.watch.Messages(), QStringList{"It must include one rule at least!"});
        QCOMPARE(table->rowCount(), 1);
    }

    // As many rules as the device allows: no more are added; a freed name is the next rule's, and the
    // video-abnormality type that rules already use is not offered to it.
    void RuleNumberAndNames()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        QList<StoredRule> stored;
        for (int i = 1; i <= 10; ++i)
            stored << Named<IvsVideoAbnormalDetectionRule>(19, qPrintable(QStringLiteral("Rule%1").arg(i)));
        QVERIFY(WriteRules(e.login, 0, stored));
        QVERIFY(e.Open());
        auto* table = e.Child<QTableWidget>("m_tblRulesWidget");
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(e.Press("m_btnAddRule"), QStringList{"Outrun max rule number!"});
        QTest::mouseClick(RuleRow(table, 2)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(e.Press("m_btnAddRule"), kNone);
        QCOMPARE(table->currentRow(), 9);
        QCOMPARE(RuleRow(table, 9)->GetRuleName(), QStringLiteral("Rule3"));
        QCOMPARE(RowRule(table, 9)->nRuleType, uint64_t(2));
        auto* types = e.Child<QComboBox>("m_cmbRuleType");
        for (int i = 0; i < types->count(); ++i)
            QVERIFY(e.editor->CurrentSceneCaps()->rules[types->itemData(i).toInt()].nRuleType != 19);
    }

    // The rules the page keeps unbuilt go to the device with the shown ones: they count against its maximum
    // and their names are taken, for a renamed rule as for a new rule's default name.
    void KeptRulesCountAndKeepTheirNames()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        StoredRule line = Named<IvsCrossLineDetectionRule>(2, "Gate");
        {
            auto* rule = reinterpret_cast<IvsCrossLineDetectionRule*>(line.record.data());
            rule->base.nParam = 1;
            rule->base.shape.nPointCount = 2;
            rule->base.shape.points[0] = {1000, 4000};
            rule->base.shape.points[1] = {7000, 4000};
        }
        // Ten at most: eight shown beside the two kept.
        QList<StoredRule> stored{line};
        for (int i = 1; i <= 7; ++i)
            stored << Named<IvsVideoAbnormalDetectionRule>(19, qPrintable(QStringLiteral("Watch%1").arg(i)));
        stored << Foreign(4, "Rule1", int(sizeof(IvsPasteDetectionRule))) << Foreign(6, "Rule2", 5000);
        QVERIFY(WriteRules(e.login, 0, stored));
        QVERIFY(e.Open());
        auto* table = e.Child<QTableWidget>("m_tblRulesWidget");
        auto* name = e.Child<QLineEdit>("m_edtRuleName");
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(RuleRow(table, 0)->GetRuleName(), QStringLiteral("Gate"));

        name->setText(QStringLiteral("Rule2"));
        emit name->textEdited(name->text());
        QCOMPARE(e.Save(), QStringList{"Rule name can't repeat!"});
        name->setText(QStringLiteral("Gate"));
        emit name->textEdited(name->text());

        QCOMPARE(e.Press("m_btnAddRule"), QStringList{"Outrun max rule number!"});
        QTest::mouseClick(RuleRow(table, 7)->findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 7);
        QCOMPARE(e.Press("m_btnAddRule"), kNone);
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(RuleRow(table, 7)->GetRuleName(), QStringLiteral("Rule3"));
    }

    // A rule with its own filter by real size needs a calibration area as the global filter does; a rule
    // on the global filter is not asked.
    void RuleFilterNeedsCalibration()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        StoredRule custom = Named<IvsLeftDetectionRule>(5, "Bags");
        {
            auto* rule = reinterpret_cast<IvsLeftDetectionRule*>(custom.record.data());
            rule->base.shape.nPointCount = 3;
            rule->base.shape.points[0] = {1000, 1000};
            rule->base.shape.points[1] = {3000, 1000};
            rule->base.shape.points[2] = {2000, 3000};
            rule->bCustomFilter = 1;
            auto* filter = reinterpret_cast<IvsObjectFilter*>(rule->objectFilter);
            filter->byMeasureMode = 1;
            filter->byAreaEnable = 1;
        }
        QVERIFY(WriteRules(e.login, 0, {custom}));
        QVERIFY(e.Open());
        auto* table = e.Child<QTableWidget>("m_tblRulesWidget");
        QCOMPARE(RuleNames(table), QStringList{"Bags"});
        QVERIFY(e.Child<QRadioButton>("m_rdCustomObjFilter")->isChecked());
        QCOMPARE(e.Save(),
                 QStringList{"Bags customized object filter adopts the actual size. Please set calibration area first!"});
        // Back on the global filter, it saves; the rule keeps its own filter's values for later.
        QTest::mouseClick(e.Child<QRadioButton>("m_rdGlobalObjFilter"), Qt::LeftButton);
        QCOMPARE(e.Save(), QStringList{"Save Success!"});
        editorsite::ChannelRecords saved;
        QVERIFY(saved.Read(e.login, 0));
        const QList<StoredRule> rules = ReadRules(saved);
        QCOMPARE(rules.size(), 1);
        const auto* rule = reinterpret_cast<const IvsLeftDetectionRule*>(rules.first().record.constData());
        QCOMPARE(rule->bCustomFilter, 0);
        QCOMPARE(int(reinterpret_cast<const IvsObjectFilter*>(rule->objectFilter)->byAreaEnable), 1);
    }

    // Everything the three tabs edit, saved, reopened and saved again, comes back the same.
    void SaveReopenEqual()
    {
        MasterSlaveEditor e;
        QVERIFY(e.SiteLoaded());
        QVERIFY(WriteRules(e.login, 0, {}));
        QVERIFY(e.Open());
        QDrawWidget* calib = Canvas(e, "m_videoWidget_Calib");
        DrawArea(e, calib, 3, 1);
        e.Child<QSpinBox>("m_spJitter")->setValue(33);

        QDrawWidget* detect = Canvas(e, "m_videoWidget_Detect");
        const QPoint c = detect->rect().center();
        const int half = detect->height() / 3;
        QCOMPARE(e.Press("m_btnAddDetect"), kNone);
        DrawPolygon(detect, e.editor->DetectShapeOperator(), {c + QPoint(-half, -half), c + QPoint(half, -half / 2),
                                                              c + QPoint(half / 2, half), c + QPoint(-half, half / 3),
                                                              c + QPoint(-half / 2, 0)});
        QCOMPARE(e.Press("m_btnAddExclude"), kNone);
        DrawPolygon(detect, e.editor->DetectShapeOperator(), Square(c, half / 4));

        // The default rule (a line) drawn, and a region rule added.
        QDrawWidget* rule = Canvas(e, "m_videoWidget_Rule");
        const QPoint r = rule->rect().center();
        const int side = rule->height() / 3;
        auto* table = e.Child<QTableWidget>("m_tblRulesWidget");
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(RuleRow(table, 0)->GetRuleName(), QStringLiteral("Rule1"));
        DrawPolygon(rule, e.editor->RuleShapeOperator(), {r + QPoint(-side, 0), r + QPoint(side, side / 3)});
        QCOMPARE(e.Press("m_btnAddRule"), kNone);
        auto* types = e.Child<QComboBox>("m_cmbRuleType");
        types->setCurrentIndex(types->findData(2));   // the third entry: left detection
        DrawPolygon(rule, e.editor->RuleShapeOperator(), Square(r, side / 2));
        QCOMPARE(e.Save(), QStringList{"Save Success!"});

        editorsite::ChannelRecords first;
        QVERIFY(first.Read(e.login, 0));
        QCOMPARE(first.global->nCalibrateAreaCount, 1);
        QCOMPARE(first.global->nJitter, 33);
        QCOMPARE(first.module->modules[0].detectRegion.nPointCount, 5);
        QCOMPARE(ReadRules(first).size(), 2);

        QVERIFY(e.Reopen());
        QCOMPARE(e.Child<QTreeWidget>("m_trCalibDetail")->topLevelItem(0)->childCount(), 4);
        QCOMPARE(e.Child<QSpinBox>("m_spJitter")->value(), 33);
        QCOMPARE(RuleNames(e.Child<QTableWidget>("m_tblRulesWidget")), (QStringList{"Rule1", "Rule2"}));
        QCOMPARE(e.Save(), QStringList{"Save Success!"});
        editorsite::ChannelRecords second;
        QVERIFY(second.Read(e.login, 0));
        QCOMPARE(QByteArray(second.global->szSceneType), QByteArray(first.global->szSceneType));
        QCOMPARE(second.global->nJitter, first.global->nJitter);
        QCOMPARE(second.global->nDejitter, first.global->nDejitter);
        QCOMPARE(second.global->nCalibrateAreaCount, first.global->nCalibrateAreaCount);
        QVERIFY(std::memcmp(second.global->calibrateAreas, first.global->calibrateAreas,
                            sizeof(first.global->calibrateAreas))
                == 0);
        QVERIFY(std::memcmp(&second.module->modules[0], &first.module->modules[0], sizeof(IvsAnalyseModuleEntry)) == 0);
        const QList<StoredRule> a = ReadRules(first);
        const QList<StoredRule> b = ReadRules(second);
        QCOMPARE(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(b.at(i).type, a.at(i).type);
            QVERIFY2(b.at(i).record == a.at(i).record, qPrintable(QStringLiteral("rule %1 differs").arg(i)));
        }
    }

private:
    CaseConfigDir m_configDir;
};

QTEST_MAIN(TestMasterSlaveRules)
#include "tst_masterslaverules.moc"
