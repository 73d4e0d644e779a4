/*
 * Holds the lane and rule table steps that parking pages share, as free functions working on the
 * caller's tables, flags and items. Lanes go from records into items through NewParkingLaneItem
 * and back through WriteParkingLanes. Stored rules are offered to the page by BuildStoredRules,
 * and those it cannot build are handed on to WriteParkingRules, so that they are written back too.
 * Handler flags are lowered around changes made from code, so the page's handlers can tell them
 * from the user's.
 */
#include "Traffic/parkingpagesteps.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeoperator.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/lanerows.h"
#include "Traffic/rulechecks.h"
#include "Traffic/rulerecorditem.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
constexpr int kMaxParkingLanes = 8;
constexpr int kRuleOverYellowLine = 267;
} // namespace

ParkingLaneItem::~ParkingLaneItem()
{
    // The shape goes with its item unless pShape was cleared first, as RemoveParkingLaneRow does.
    delete pShape;
}

void SelectRowWithout(QTableWidget* table, int row, bool& flag)
{
    flag = false;
    table->setCurrentCell(row, 0);
    // Set to true rather than to its former value, so a caller that had it lowered finds it raised
    // afterwards.
    flag = true;
}

void PutBackRow(QTableWidget* table, int previousRow, bool& handler, bool& restore)
{
    SelectRowWithout(table, previousRow, handler);
    // Marked only after the row is back, so a selection change during the put-back does not use up
    // the mark.
    restore = true;
}

void PutBackItem(QTableWidget* table, QTableWidgetItem* previous, bool& handler, bool& restore)
{
    // Works as PutBackRow does, but previous may be null, which leaves the table without a current
    // item.
    handler = false;
    table->setCurrentItem(previous);
    handler = true;
    restore = true;
}

void ReselectPutBackRow(QTableWidget* table, bool& restore)
{
    if (!restore)
        return;
    // Cleared first, because selecting the cell can bring the selection handler back in here; the
    // second entry then returns at once.
    restore = false;
    table->setCurrentCell(table->currentRow(), 0);
}

ParkingLaneItem* NewParkingLaneItem(QDrawWidget* canvas, const IvsLane* lane, const QObject* owner)
{
    ParkingLaneItem* item = new ParkingLaneItem;
    item->pShape = LaneShapeOfRecord(canvas, lane);
    // Without a record both line types keep the item's default of 1.
    if (lane) {
        item->nLeftLineType = lane->nLeftLineType;
        item->nRightLineType = lane->nRightLineType;
    }
    // A shape lives on its page's thread like the page, wherever the lanes were read.
    if (owner && item->pShape->thread() != owner->thread())
        item->pShape->moveToThread(owner->thread());
    return item;
}

bool MayAddParkingLane(const QShapeOperator& lanes, int rows, QWidget* parent)
{
    if (lanes.IsDrawing())
        return false;
    // With 7 rows an eighth lane may be added; with 8 it is refused.
    if (rows >= kMaxParkingLanes) {
        ShowIvsMessage(2, QCoreApplication::translate("ParkingPageSteps", "Outrun max lane number!"), parent);
        return false;
    }
    return true;
}

void RemoveParkingLaneRow(QTableWidget* table, QShapeOperator& lanes, int row, ParkingLaneItem* lane)
{
    // The row goes before its lane is deleted, so the renumbering below never reads the address of
    // a lane that is gone.
    table->removeRow(row);
    // The operator deletes the shape it removes.
    lanes.RemoveShape(lane->pShape);
    // Keeps the item's destructor from deleting the shape a second time.
    lane->pShape = nullptr;
    delete lane;
    RenumberLaneRows(table, LaneRowShapes<ParkingLaneItem>(table));
}

void WriteParkingLanes(QDrawWidget* canvas, const QList<ParkingLaneItem*>& lanes, int32_t* laneCount,
                       IvsLane* lanesOut)
{
    *laneCount = 0;
    // All entries are cleared, not just those to be filled, so lanes left from a longer list
    // disappear.
    for (int i = 0; i < kIvsMaxLanes; ++i)
        lanesOut[i] = IvsLane();
    for (const ParkingLaneItem* lane : lanes) {
        // Lanes beyond the record's room are dropped from the end of the list.
        if (*laneCount >= kIvsMaxLanes)
            break;
        IvsLane& entry = lanesOut[*laneCount];
        WriteLaneLines(canvas, lane->pShape, &entry);
        entry.nLeftLineType = lane->nLeftLineType;
        entry.nRightLineType = lane->nRightLineType;
        ++*laneCount;
    }
}

void FillParkingRuleTypes(QComboBox* types, bool& typeHandler, const IvsSceneCaps* caps, QRuleConfigDialog* dialog)
{
    // The former value is put back here, so this may be called while the caller itself has the
    // handler off.
    const bool handler = typeHandler;
    typeHandler = false;
    FillRuleTypeBox(types, caps);
    typeHandler = handler;
    if (dialog)
        dialog->SetRuleParamCaps(caps);
}

IvsRuleRecord ParkingRuleRecord(IvsRuleEditor editor, int ruleType, bool offered, const IvsRuleRecord* stored,
                                int& capIndex, const IvsSceneCaps* caps, const IvsSplitCaps* splitCaps,
                                const std::function<QString()>& newName, int preset, QWidget* parent)
{
    // The refusals are silent without a parent; the caller then has only the null record to go by.
    auto tell = [parent](const char* text) {
        if (parent)
            ShowIvsMessage(3, QCoreApplication::translate("ParkingPageSteps", text), parent);
    };
    // The index is looked up only when negative and is returned through the reference, so the
    // caller can reuse it; an index of 0 or more is taken as it is.
    if (capIndex < 0) {
        capIndex = RuleCapsIndexOf(caps, ruleType);
        if (capIndex < 0) {
            tell("Rule is not exist!");
            return IvsRuleRecord();
        }
    }
    IvsRuleRecord record;
    // newName runs only when a new record is made, not for a copy of a stored one. A type that is
    // not offered leaves the record null and so ends in the same message as a failed creation.
    if (offered)
        record = stored ? stored->Clone()
                        : NewPageRuleRecord(editor, ruleType, caps, capIndex, splitCaps, newName(), preset);
    if (record.IsNull())
        tell("Can't create rule!");
    return record;
}

ParkingRuleItem* TakeParkingRuleRow(QTableWidget* rules, QShapeOperator& shapes, int row,
                                    const std::function<void(ParkingRuleItem*)>& show)
{
    // Fetched before the row is removed, since afterwards the same row number may mean the next
    // rule.
    ParkingRuleItem* rule = RuleOfRow<ParkingRuleItem>(rules, row);
    if (!rule)
        return nullptr;
    // The operator is emptied before show puts the next rule's shapes into it.
    shapes.Clear();
    RemoveRuleTableRow(rules, row);
    // The current row may be the next one without a reported change of row.
    if (ParkingRuleItem* shown = RuleOfRow<ParkingRuleItem>(rules, rules->currentRow()))
        show(shown);
    return rule;
}

void KeepRuleTypeShown(QComboBox* types, bool& typeHandler, int capsIndex)
{
    // Without this, setting the old type again would look like another change of type by the user.
    typeHandler = false;
    SetComboCurrentData(types, capsIndex);
    typeHandler = true;
}

QList<IvsStoredRule> BuildStoredRules(const IvsAnalyseRule& record,
                                      const std::function<bool(const IvsStoredRule&, const IvsRuleRecord&)>& build)
{
    QList<IvsStoredRule> kept;
    // The walk never reads an entry past itself or the buffer.
    for (const IvsStoredRule& stored : ReadRuleBuffer(record)) {
        const IvsRuleRecord rule = stored.ToRecord();
        // The build callback takes over what it accepts; only refused entries are collected, in
        // their stored form.
        if (!build(stored, rule))
            kept << stored;
    }
    return kept;
}

void WriteParkingRules(IvsAnalyseRule* record, QList<IvsRuleToWrite> built, const QList<IvsStoredRule>& kept)
{
    // Kept rules go behind the built ones, so the order can change: stored A, B, C with B not
    // built is written as A, C, B.
    for (const IvsStoredRule& rule : kept)
        built << RuleToWrite(rule);
    WriteRuleBuffer(record, built);
}

QString ParkingRuleLanesRefusal(QTableWidget* rules, const QList<int>& laneTypes, int laneCount)
{
    QList<LaneBoundRule> bound;
    for (int r = 0; r < rules->rowCount(); ++r) {
        const ParkingRuleItem* rule = RuleOfRow<ParkingRuleItem>(rules, r);
        // A row without a rule gets type 0 just to have a value; the test below skips it by the
        // null rule.
        const int type = rule ? int(rule->nRuleType) : 0;
        if (rule && laneTypes.contains(type))
            bound << LaneBoundRule{type, RuleLane(rule->typeRecord), rule->strName};
    }
    // laneCount is the number to be checked against, so a page can pass the count that would
    // remain after a removal before it removes anything.
    RuleLaneLimits limits;
    limits.nLaneCount = laneCount;
    limits.nDrawnLaneType = kRuleOverYellowLine;
    return RuleLanesRefusal(bound, limits);
}
