// The records made from the pages: the global record (lanes, calibration, day and night), the module
// record (regions, reference sizes), the rule area and the traffic-flow record.
#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivsflowentries.h"
#include "Records/ivslanenames.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/lanerecordlines.h"
#include "Traffic/moduleregions.h"
#include "Traffic/qivstrafficeventconfigwidget.h"
#include "Traffic/referencesizes.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivstrafficflow.h"

namespace {
// sizeof counts the closing zero as well, so copying by it leaves the scene type terminated.
constexpr char kTrafficScene[] = "Traffic";
constexpr int kStaffHorizontal = 1;
constexpr int kStaffVertical = 2;
// Rules of this type are parted from the others by the two writers below: WriteRuleRecord skips
// them and WriteFlowStatRecord takes nothing else from the table.
constexpr int kFlowState = 281;

// The value starts at 0, which is what goes into the record if the helper leaves it untouched.
int ComboData(QComboBox* combo)
{
    int value = 0;
    GetComboCurrentData(combo, &value);
    return value;
}

// A shape's device points into a record polygon of at most 20 points.
template <typename Reader>
int ReadPoints(Reader read, IvsPoint* out)
{
    // Room for any shape's outline with its closing point.
    IvsPoint points[64] = {};
    int count = 0;
    read(points, &count);
    // The count comes from the shape reader and sizes the copy into the record, so it is held
    // between 0 and the record's limit. With a limit of 20, an outline of 25 points keeps its
    // first 20 and a negative count copies nothing.
    count = std::clamp(count, 0, kIvsMaxShapePoints);
    std::copy(points, points + count, out);
    return count;
}
} // namespace

// Rewrites the parts of the global record that the pages hold. Lanes and calibration are wiped and
// built anew, while fields not named here keep what they had.
void QIvsTrafficEventConfigWidget::WriteGlobalRecord()
{
    IvsAnalyseGlobal& global = *m_global;
    // The whole field is zeroed first, so no tail of a longer earlier name stays behind the new
    // one.
    std::memset(global.szSceneType, 0, sizeof global.szSceneType);
    std::memcpy(global.szSceneType, kTrafficScene, sizeof kTrafficScene);
    CopyTextToField(m_cmbSubType->currentData().toString(), global.szSubSceneType, int(sizeof global.szSubSceneType));

    // Count and array are both reset, so lanes removed on the page leave nothing behind, even past
    // the new count.
    global.nLaneCount = 0;
    std::memset(static_cast<void*>(global.lanes), 0, sizeof global.lanes);
    for (const TrafficLaneItem* lane : LaneItems()) {
        // The record has a fixed number of lane slots; lanes beyond it, in list order, are not
        // written.
        if (global.nLaneCount >= kIvsMaxLanes)
            break;
        IvsLane& entry = global.lanes[global.nLaneCount++];
        entry.nLaneNo = lane->nLaneNo;
        WriteLaneLines(m_videoWidget_Lane, lane->pShape, &entry);
        entry.nLeftLineType = lane->nLeftLineType;
        entry.nRightLineType = lane->nRightLineType;
        // The same limited number drives the copy, the stored count and the flag, so the three
        // agree: no directions give count 0 and flag 0, two give count 2 and flag 1.
        const int directions = std::min<int>(lane->directions.size(), kIvsMaxLaneDirections);
        for (int i = 0; i < directions; ++i)
            CopyTextToField(lane->directions[i], entry.szDirections[i], int(sizeof entry.szDirections[i]));
        entry.nDirectionCount = directions;
        entry.bHasDirection = directions > 0 ? 1 : 0;
        entry.nDriveDirection = lane->nDriveDirection;
        WriteLaneName(lane->strUpGoing, entry.szUpGoing);
        WriteLaneName(lane->strDownGoing, entry.szDownGoing);
    }

    global.nCalibrateAreaCount = 0;
    std::memset(static_cast<void*>(global.calibrateAreas), 0, sizeof global.calibrateAreas);
    // Without a drawn region the area count stays at 0 from the reset above and the staff lengths
    // are not written.
    if (m_pCalibRegion) {
        IvsCalibrateArea& area = global.calibrateAreas[0];
        area.nPointCount = ReadPoints(
            [this](IvsPoint* points, int* count) { GetPolygonPoints(m_videoWidget_Calib, m_pCalibRegion, points, count); },
            area.points);
        // Slot 0 holds the vertical staff and slot 1 the horizontal one, each with its length from
        // the page.
        area.nStaffCount = 2;
        area.staffs[0].nKind = kStaffVertical;
        area.staffs[0].fLength = float(m_dspVerRealLength->value());
        area.staffs[1].nKind = kStaffHorizontal;
        area.staffs[1].fLength = float(m_dspHorRealLength->value());
        global.nCalibrateAreaCount = 1;
    }

    // The further scenes' lists go back as the device filled them, not at the room a read gives them.
    TrimListToFilled<IvsDayNightEntry>(&global.dayNightList);
    TrimListToFilled<IvsSceneCalibration>(&global.calibrationList);

    global.nSwitchMode = ComboData(m_cmbSwitchMode);
    global.dayPeriod.nStartHour = ComboData(m_cmbDayStartHour);
    global.dayPeriod.nStartMinute = ComboData(m_cmbDayStartMinute);
    global.dayPeriod.nEndHour = ComboData(m_cmbDayEndHour);
    global.dayPeriod.nEndMinute = ComboData(m_cmbDayEndMinute);
    global.nightPeriod.nStartHour = ComboData(m_cmbNightStartHour);
    global.nightPeriod.nStartMinute = ComboData(m_cmbNightStartMinute);
    global.nightPeriod.nEndHour = ComboData(m_cmbNightEndHour);
    global.nightPeriod.nEndMinute = ComboData(m_cmbNightEndMinute);
}

// Fills one module entry: fixed filter settings first, then the detection regions and reference
// sizes read from their canvases.
void QIvsTrafficEventConfigWidget::WriteModuleRecord()
{
    m_module->nModuleCount = 1;
    IvsAnalyseModuleEntry& module = m_module->modules[0];
    module.byFilterType = 1;
    module.byFilterMode = 2;
    module.wFilterFlag = 1;
    std::fill(std::begin(module.byFilterSwitches), std::end(module.byFilterSwitches), uint8_t(1));

    WriteModuleRegions(m_videoWidget_Detect, DetectRegion(), &module);
    WriteModuleReferSizes(m_videoWidget_ReferSize, m_referRects, &module);
}

// Gathers the table's rules and the stored ones into one list and writes the buffer in a single
// call. The list holds bare pointers into the rules' own records, so no rule may be freed before
// WriteRuleBuffer returns.
void QIvsTrafficEventConfigWidget::WriteRuleRecord()
{
    QList<IvsRuleToWrite> toWrite;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* rule = RuleOfRow(row);
        if (!rule || rule->nRuleType == quint64(kFlowState))
            continue;
        // StoreRuleItem comes before the record's pointer and size are taken, so the list sees
        // whatever it changes in them.
        StoreRuleItem(row);
        toWrite << IvsRuleToWrite{int32_t(rule->nRuleType), rule->record.get(), uint32_t(rule->nRecordSize)};
    }
    // Stored rules the page could not show go back as they came.
    for (const IvsStoredRule& stored : m_unbuiltRules)
        toWrite << RuleToWrite(stored);
    WriteRuleBuffer(&m_rules, toWrite);
}

// Works in two passes, because the entry count has to be known before the record is prepared. The
// first finds the highest lane in use, the second fills the entries, which are indexed by lane and
// not by row.
void QIvsTrafficEventConfigWidget::WriteFlowStatRecord()
{
    QList<NormalRuleItem*> flowRules;
    int count = 0;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* rule = RuleOfRow(row);
        // The size test keeps the cast below from reading past a record shorter than the flow rule
        // structure.
        if (!rule || rule->nRuleType != quint64(kFlowState)
            || size_t(rule->nRecordSize) < sizeof(IvsTrafficFlowStateRule))
            continue;
        StoreRuleItem(row);
        const int lane = reinterpret_cast<const IvsTrafficFlowStateRule*>(rule->record.get())->nLane;
        // The lane becomes an index into the entries array, so one outside it is left out here,
        // before it can raise the count.
        if (lane < 0 || lane >= kIvsInlineFlowEntries)
            continue;
        flowRules << rule;
        // The count reaches up to the highest lane, not just the number of rules: rules on lanes 0
        // and 3 give 4, with entries 1 and 2 lying between.
        count = std::max(count, lane + 1);
    }
    // Stored entries that have no row raise the count in the same way, otherwise one on a high
    // lane would fall outside it.
    for (auto it = m_unbuiltFlowEntries.cbegin(); it != m_unbuiltFlowEntries.cend(); ++it)
        if (it.key() >= 0 && it.key() < kIvsInlineFlowEntries)
            count = std::max(count, it.key() + 1);

    std::memset(m_flowStat->reserved, 0, sizeof m_flowStat->reserved);
    PrepareFlowWrite(m_flowStat.get(), count);
    for (auto it = m_unbuiltFlowEntries.cbegin(); it != m_unbuiltFlowEntries.cend(); ++it) {
        if (it.key() < 0 || it.key() >= kIvsInlineFlowEntries)
            continue;
        IvsTrafficFlowEntry& entry = m_flowStat->entries[it.key()];
        // The smaller size wins: a longer stored entry is cut off, and a shorter one leaves the
        // rest of the slot as it was prepared.
        std::memcpy(static_cast<void*>(&entry), it.value().constData(),
                    std::min(sizeof entry, size_t(it.value().size())));
    }
    // The page's rules come after the stored entries, so on a shared lane the page's values are
    // written last. The lane was range-checked when the rule was gathered.
    for (const NormalRuleItem* rule : flowRules) {
        const auto* record = reinterpret_cast<const IvsTrafficFlowStateRule*>(rule->record.get());
        RuleToFlowEntry(*record, &m_flowStat->entries[record->nLane]);
    }
}

// Writes the four records from the pages. With an incomplete form it returns before touching the
// first, so the records keep their earlier contents.
void QIvsTrafficEventConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    WriteGlobalRecord();
    WriteModuleRecord();
    WriteRuleRecord();
    WriteFlowStatRecord();
}
