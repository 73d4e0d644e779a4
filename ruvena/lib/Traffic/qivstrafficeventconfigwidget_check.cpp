// The checks before the records are written: lanes, regions, calibration, reference sizes, rule names, the
// lanes of lane-bound rules, day and night, and the rule shapes, in that order; the first failing check
// warns and ends the chain.
#include <cstring>

#include <QComboBox>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>

#include "Drawing/qshaperegion.h"
#include "Records/daynightperiods.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/daynightwarning.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivswidgethelpers.h"

namespace {
constexpr int kYellowLine = 3;
// This type also stands in kLaneBoundTypes, so CheckRuleLanes reaches the yellow line test for it.
constexpr int kOverYellowLine = 267;
// Rule types bound to one lane.
constexpr int kLaneBoundTypes[] = {27, 258, 262, 263, 266, 267, 281};

bool IsLaneBound(quint64 type)
{
    for (int bound : kLaneBoundTypes)
        if (type == quint64(bound))
            return true;
    return false;
}

int ComboData(QComboBox* combo)
{
    // The start value 0 is what the caller gets if the helper writes nothing.
    int value = 0;
    GetComboCurrentData(combo, &value);
    return value;
}

// Covers both a drawing in progress and a shape left with too little drawn. The page checks call
// it first, so what they test afterwards is not half drawn.
bool Busy(const QShapeOperator& op)
{
    return op.IsDrawing() || op.HasIncompleteShape();
}
} // namespace

// Reads the lane out of the rule's raw record at the offset its type's layout gives. The result is
// -1 for a missing record, a type not bound to a lane, or a field that doesn't fit; a negative
// number stored in the record comes back unchanged, and CheckRuleLanes treats it as no lane too.
int QIvsTrafficEventConfigWidget::RuleLaneNumber(const NormalRuleItem* rule)
{
    if (!rule || !rule->record || !IsLaneBound(rule->nRuleType))
        return -1;
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(int(rule->nRuleType));
    // The negative offset is ruled out before the unsigned casts, which would turn it into a huge
    // number. The four bytes must end within the record: with a size of 100, offset 96 passes and
    // 97 does not.
    if (!layout || layout->nLaneOffset < 0 || uint32_t(layout->nLaneOffset) + sizeof(int32_t) > uint32_t(rule->nRecordSize))
        return -1;
    int32_t lane = 0;
    // Copying the bytes works at any offset, where reading through an int pointer would need an
    // aligned address.
    std::memcpy(&lane, rule->record.get() + layout->nLaneOffset, sizeof lane);
    return lane;
}

void QIvsTrafficEventConfigWidget::Warn(const QString& text)
{
    ShowIvsMessage(2, text, parentWidget());
}

bool QIvsTrafficEventConfigWidget::CheckLaneLines()
{
    if (Busy(m_laneOperator)) {
        Warn(tr("Please complete lane line drawing!"));
        return false;
    }
    if (m_tblLaneLineWidget->rowCount() == 0) {
        Warn(tr("Please add lane line!"));
        return false;
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckDetectRegion()
{
    if (Busy(m_detectOperator)) {
        Warn(tr("Please complete detection drawing!"));
        return false;
    }
    if (m_trDetectRegion->topLevelItemCount() == 0) {
        Warn(tr("Please draw detect region!"));
        return false;
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckCalibration()
{
    if (Busy(m_calibOperator)) {
        Warn(tr("Please complete calibration drawing!"));
        return false;
    }
    if (!m_pCalibRegion) {
        Warn(tr("Please draw calibration region!"));
        return false;
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckReferSizes()
{
    if (Busy(m_referSizeOperator)) {
        Warn(tr("Please complete reference size drawing!"));
        return false;
    }
    // The lower limit alone is tested here: two rectangles pass, one does not.
    if (m_referRects.size() < 2) {
        Warn(tr("Please draw 2~3 reference size shape!"));
        return false;
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckRuleNames()
{
    if (Busy(m_ruleOperator)) {
        Warn(tr("Please complete rule drawing!"));
        return false;
    }
    const QList<NormalRuleItem*> rules = RuleItems();
    for (int i = 0; i < rules.size(); ++i) {
        if (rules[i]->strName.isEmpty()) {
            Warn(tr("Rule name can't be empty!"));
            return false;
        }
        // A name must also differ from those KeptRuleNamed knows, which RuleItems does not return
        // to this loop.
        if (KeptRuleNamed(rules[i]->strName)) {
            Warn(tr("Rule name can't repeat!"));
            return false;
        }
        // Starting at i + 1 compares each pair once and never a rule with itself. The comparison
        // is case-sensitive, so "A" and "a" may stand side by side.
        for (int j = i + 1; j < rules.size(); ++j) {
            if (rules[j]->strName == rules[i]->strName) {
                Warn(tr("Rule name can't repeat!"));
                return false;
            }
        }
    }
    return true;
}

// Goes through the lane-bound rules type by type. Within a type each rule needs an existing lane
// of its own, while rules of different types may share one.
bool QIvsTrafficEventConfigWidget::CheckRuleLanes()
{
    QSet<int> lanes;
    QHash<int, const TrafficLaneItem*> laneByNumber;
    for (const TrafficLaneItem* lane : LaneItems()) {
        // A lane numbered -1, as AddLaneRow gives when no number is free, is left out here, so a
        // rule can't be bound to it.
        if (lane->nLaneNo >= 0 && lane->nLaneNo < kMaxLanes) {
            lanes.insert(lane->nLaneNo);
            laneByNumber.insert(lane->nLaneNo, lane);
        }
    }
    const QList<NormalRuleItem*> rules = RuleItems();
    // The lane-bound types in the order they first occur.
    QList<quint64> types;
    for (const NormalRuleItem* rule : rules)
        if (IsLaneBound(rule->nRuleType) && !types.contains(rule->nRuleType))
            types << rule->nRuleType;
    for (quint64 type : types) {
        // The set starts empty for each type: rules of types 258 and 262 may both use lane 3, but
        // a second rule of type 258 on lane 3 fails.
        QSet<int> used;
        for (const NormalRuleItem* rule : rules) {
            if (rule->nRuleType != type)
                continue;
            const int lane = RuleLaneNumber(rule);
            // A negative lane passes this test on purpose, so that it reaches the message about
            // drawing a lane further down.
            if (lane >= 0 && !lanes.contains(lane)) {
                Warn(tr("%1 lane number is not exist!").arg(rule->strName));
                return false;
            }
            if (type == quint64(kOverYellowLine) && lane >= 0) {
                // The lookup can't give null: the test above has already returned for a lane that
                // isn't in the set, and the set and the hash are filled together.
                const TrafficLaneItem* item = laneByNumber.value(lane);
                // A yellow line on either side is enough; the rule fails when both sides have
                // another type.
                if (item->nLeftLineType != kYellowLine && item->nRightLineType != kYellowLine) {
                    Warn(tr("%1 need a lane which has a yellow line!").arg(rule->strName));
                    return false;
                }
            }
            if (used.contains(lane)) {
                Warn(tr("%1 exist the same lane number!").arg(GetRuleTypeName(type)));
                return false;
            }
            if (lane < 0) {
                Warn(tr("%1 need to draw a lane at least!").arg(GetRuleTypeName(type)));
                return false;
            }
            // Reached with a valid lane only, so -1 never enters the set and two rules without a
            // lane aren't reported as sharing one.
            used.insert(lane);
        }
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckDayNight()
{
    const DayNightCheck result = CheckDayNightPeriods(
        DayMinutes(ComboData(m_cmbDayStartHour), ComboData(m_cmbDayStartMinute)),
        DayMinutes(ComboData(m_cmbDayEndHour), ComboData(m_cmbDayEndMinute)),
        DayMinutes(ComboData(m_cmbNightStartHour), ComboData(m_cmbNightStartMinute)),
        DayMinutes(ComboData(m_cmbNightEndHour), ComboData(m_cmbNightEndMinute)));
    // The rest runs for a failed check and serves to choose the wording of the warning.
    if (result == DayNightCheck::Valid)
        return true;
    // Hour and minute must both agree: 06:00 to 06:00 counts as the same, 06:00 to 06:30 does not.
    const bool daySame = ComboData(m_cmbDayStartHour) == ComboData(m_cmbDayEndHour)
                         && ComboData(m_cmbDayStartMinute) == ComboData(m_cmbDayEndMinute);
    Warn(DayNightWarning(result, m_cmbDayStartHour, m_cmbNightStartHour, daySame));
    return false;
}

bool QIvsTrafficEventConfigWidget::CheckRuleShapes()
{
    QShapeRegion* detect = DetectRegion();
    for (const NormalRuleItem* rule : RuleItems()) {
        for (QIShapeBase* shape : rule->shapes) {
            // A relation of 2 is the one result accepted. Without a detect region any rule that
            // has a shape fails, while a rule with no shapes passes.
            if (!detect || QIShapeBase::ShapeRelation(detect, shape) != 2) {
                Warn(tr("%1 has shape over detect shape").arg(rule->strName));
                return false;
            }
        }
    }
    return true;
}

bool QIvsTrafficEventConfigWidget::CheckConfig()
{
    // The && chain stops at the first false, so the user sees one warning at a time.
    // CheckDetectRegion must stay ahead of CheckRuleShapes, or a missing region would be reported
    // as a fault of a rule's shape.
    return CheckUI() && CheckLaneLines() && CheckDetectRegion() && CheckCalibration() && CheckReferSizes()
           && CheckRuleNames() && CheckRuleLanes() && CheckDayNight() && CheckRuleShapes();
}
