/*
 * Carries the plate editor's settings from the device records to the widgets and back. ShowGlobal
 * and ShowModule fill the lane list, the detect region and the controls from m_global and
 * m_module, while LoadRuleConfig takes a cross-line rule out of m_rules into m_rule. On the way
 * back, CheckConfig tests the drawing, and the three functions ending in FromUI write into the
 * same records. Row order in the lane list has a meaning for the writer: row 0 is the pre line and
 * each later row is one lane.
 */
#include "Traffic/qivsplateconfigwidget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QVector>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/lanerecordlines.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsrulerecords.h"

// What the plate editor shows of the records it read, its checks, and the records it writes back.

namespace {
constexpr int32_t kRuleCrossLine = 2;
constexpr char kSceneTraffic[] = "Traffic";
// Distances are stored in hundredths of a metre.
constexpr double kDistanceScale = 100.0;

// Bounds a point count read from a record before it is used on a fixed array: 25 becomes 20 and -3
// becomes 0.
int StoredCount(int32_t count)
{
    return std::clamp<int32_t>(count, 0, kIvsMaxShapePoints);
}

// A shape's device points into a record's list of at most 20: the reader needs room for every point the
// shape has, the record keeps what fits.
template <typename Reader>
void ReadPoints(int shapePoints, IvsPoint* out, int32_t* count, Reader read)
{
    // The extra element keeps data() usable for a shape without points, and a negative size counts
    // as none: 5 points get room for 6, 0 points room for 1.
    QVector<IvsPoint> points(std::max(shapePoints, 0) + 1);
    int n = 0;
    read(points.data(), &n);
    // A shape of 23 points leaves its first 20 in the record; the last 3 are dropped.
    n = std::clamp(n, 0, kIvsMaxShapePoints);
    std::copy(points.constBegin(), points.constBegin() + n, out);
    *count = n;
}

// The hundredths an operator means by a two-decimal spin box value: the product is rounded, since 0.29 * 100
// is 28.999... in binary.
int32_t Hundredths(double value)
{
    return int32_t(std::lround(value * kDistanceScale));
}
} // namespace

void QIvsPlateConfigWidget::ShowGlobal()
{
    const IvsAnalyseGlobal& global = *m_global;
    // GetGlobalFromUI writes the same pre line into every lane, so the first lane's copy is enough
    // to show it. With no lanes stored, no pre line row is added.
    if (global.nLaneCount > 0) {
        const IvsLane& first = global.lanes[0];
        AddPreLineItem(first.preLine, StoredCount(first.nPreLineCount));
    }
    m_nLaneCount = 0;
    // The count comes from the record, so it is held within the lane array before it drives the
    // loop.
    const int lanes = std::clamp<int32_t>(global.nLaneCount, 0, kIvsMaxLanes);
    for (int i = 0; i < lanes; ++i) {
        const IvsLane& lane = global.lanes[i];
        AddLaneItem(lane.leftLine, StoredCount(lane.nLeftLineCount), lane.rightLine, StoredCount(lane.nRightLineCount));
    }
    if (m_listLaneLineWidget->count() > 0) {
        // An empty stored shape is waiting to be drawn; the first row is made current all the same.
        m_bListGuard = true;
        // setCurrentRow emits the list's change signals before it returns, so the guard is raised
        // around this one call and the shape is selected explicitly afterwards.
        m_listLaneLineWidget->setCurrentRow(0);
        m_bListGuard = false;
        m_bReselectPending = false;
        SelectItemShape(m_listLaneLineWidget->item(0));
    }

    // A flag of zero or less means that no hint is stored, and the box falls back to its first
    // entry.
    if (global.nPlateHintFlag <= 0) {
        m_cmbPlateHints->setCurrentIndex(0);
    } else {
        // The field is zero-terminated within its size only when the device kept it so.
        const QByteArray hint(global.szPlateHint, int(strnlen(global.szPlateHint, sizeof global.szPlateHint)));
        SelectComboByText(m_cmbPlateHints, hint.constData());
    }
    m_dspCameraHeight->setValue(global.dCameraHeight);
    // Stored hundredths are shown in metres; the divisor is a double, so 1250 gives 12.5 and not
    // 12.
    m_dspNearDistance->setValue(global.nNearDistance / kDistanceScale);
    m_dspFarDistance->setValue(global.nFarDistance / kDistanceScale);
}

void QIvsPlateConfigWidget::ShowModule()
{
    const IvsAnalyseModule& module = *m_module;
    if (module.nModuleCount > 0 && module.modules[0].bPlateModeValid != 0)
        SetComboCurrentData(m_cmbPlateAnalyseMode, module.modules[0].nPlateMode);
    else
        m_cmbPlateAnalyseMode->setCurrentIndex(0);
    // The region depends on there being a module entry, not on the mode's valid flag, so it is
    // shown even when the mode above fell back to its default.
    if (module.nModuleCount > 0) {
        const IvsPolygon& region = module.modules[0].detectRegion;
        AddDetectRegion(region.points, StoredCount(region.nPointCount));
        m_detectOperator.SetCurrentShape(m_pDetectRegion);
    }
}

// Leaves m_rule holding either the first cross-line rule of the buffer or a zeroed one with
// initial time sections, then hands those sections to the dialog if there is one.
void QIvsPlateConfigWidget::LoadRuleConfig()
{
    bool found = false;
    for (const IvsStoredRule& stored : ReadRuleBuffer(m_rules)) {
        if (stored.nRuleType != kRuleCrossLine)
            continue;
        // An entry of another size than the layout's gives its own bytes and zeros after them.
        const IvsRuleRecord record = stored.ToRecord();
        // A null result leaves found false, so the defaults below apply. The search ends at this
        // entry either way; a second cross-line rule is not tried.
        if (const auto* rule = record.As<IvsCrossLineDetectionRule>()) {
            std::memcpy(static_cast<void*>(m_rule.get()), rule, sizeof(IvsCrossLineDetectionRule));
            found = true;
        }
        break;
    }
    if (!found) {
        // Clearing comes first because InitTimeSections is given just the time table; the other
        // fields would otherwise keep values from an earlier load.
        std::memset(static_cast<void*>(m_rule.get()), 0, sizeof(IvsCrossLineDetectionRule));
        InitTimeSections(&m_rule->base.timeSections[0][0], kIvsWeekDays, kIvsSectionsPerDay);
    }
    if (m_pConfigDialog)
        m_pConfigDialog->SetTimeSections(&m_rule->base.timeSections[0][0], kIvsWeekDays, kIvsSectionsPerDay);
}

// Stops at the first failed test, so the operator sees one message at a time. An unfinished lane
// drawing is reported before the line counts are looked at.
bool QIvsPlateConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    QWidget* parent = parentWidget();
    if (m_laneOperator.IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), parent);
        return false;
    }
    if (m_nPreLineCount <= 0) {
        ShowIvsMessage(2, tr("Please add preline!"), parent);
        return false;
    }
    if (m_nLaneCount <= 0) {
        ShowIvsMessage(2, tr("Please add lane line!"), parent);
        return false;
    }
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), parent);
        return false;
    }
    if (!m_pDetectRegion) {
        ShowIvsMessage(2, tr("Please draw detect region!"), parent);
        return false;
    }
    return true;
}

void QIvsPlateConfigWidget::GetGlobalFromUI()
{
    IvsAnalyseGlobal& global = *m_global;
    std::memset(global.szSceneType, 0, sizeof global.szSceneType);
    // The size of the constant includes its terminating zero, so the name is closed as well as
    // copied.
    std::memcpy(global.szSceneType, kSceneTraffic, sizeof kSceneTraffic);
    global.nLaneCount = 0;
    // Lanes are rebuilt from zero, so a lane removed from the list leaves nothing behind in its
    // old slot.
    for (IvsLane& lane : global.lanes)
        std::memset(static_cast<void*>(&lane), 0, sizeof lane);

    LaneLineRecord* preLine = RecordOf(m_listLaneLineWidget->item(0));
    if (preLine && preLine->nKind != KindPreLine)
        preLine = nullptr;
    // Starts after the pre line. A list of one pre line and three lanes gives nLaneCount 3, with
    // the pre line repeated in lanes 0 to 2.
    for (int row = 1; row < m_listLaneLineWidget->count() && global.nLaneCount < kIvsMaxLanes; ++row) {
        LaneLineRecord* record = RecordOf(m_listLaneLineWidget->item(row));
        IvsLane& lane = global.lanes[global.nLaneCount];
        lane.bPlateLane = 1;
        if (preLine) {
            ReadPoints(preLine->pShape->GetPoints().size(), lane.preLine, &lane.nPreLineCount,
                       [&](IvsPoint* points, int* n) { GetShapePoints(m_videoWidget_Lane, preLine->pShape, points, n); });
        }
        // A row without a lane record still takes up a slot, which then carries the plate flag and
        // the pre line but no side lines.
        if (record && record->nKind == KindLane)
            WriteLaneLines(m_videoWidget_Lane, static_cast<QShapeLane*>(record->pShape), &lane);
        ++global.nLaneCount;
    }

    global.nPlateHintFlag = 1;
    GetComboTextLocal8Bit(m_cmbPlateHints, global.szPlateHint, int(sizeof global.szPlateHint));
    global.dCameraHeight = m_dspCameraHeight->value();
    global.nNearDistance = Hundredths(m_dspNearDistance->value());
    global.nFarDistance = Hundredths(m_dspFarDistance->value());
}

void QIvsPlateConfigWidget::GetModuleFromUI()
{
    IvsAnalyseModule& module = *m_module;
    // One module entry is written, whatever count was read. Fields of the entry that are not set
    // here keep their loaded values.
    module.nModuleCount = 1;
    IvsAnalyseModuleEntry& entry = module.modules[0];
    entry.bPlateModeValid = 1;
    GetComboCurrentData(m_cmbPlateAnalyseMode, &entry.nPlateMode);
    ReadRecordPolygon(m_videoWidget_Detect, m_pDetectRegion, &entry.detectRegion);
}

void QIvsPlateConfigWidget::GetRulesFromUI()
{
    // The list entry points straight at m_rule's memory, so m_rule must stay in place until
    // WriteRuleBuffer has returned.
    const QList<IvsRuleToWrite> rules{
        {kRuleCrossLine, reinterpret_cast<const uint8_t*>(m_rule.get()), uint32_t(sizeof(IvsCrossLineDetectionRule))}};
    WriteRuleBuffer(&m_rules, rules);
}
