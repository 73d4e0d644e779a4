// The rules of a scene: the rule page and its handlers, the rule checks, and the rules of the rule record
// and, for traffic-flow state rules, of the traffic-flow record.
#include "Traffic/qsdtrafficeventwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QThread>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/ruleadd.h"
#include "Traffic/rulebuttons.h"
#include "Traffic/rulechecks.h"
#include "Traffic/ruleleave.h"
#include "Traffic/rulepanel.h"
#include "Traffic/ruleregionshape.h"
#include "Traffic/rulerecorditem.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivstrafficflow.h"

namespace {
constexpr int kCustomFilterOffset = 0x535e0;

// Rule types that carry a detect region of their own (and show the scene's as reference).
bool HasOwnRegion(int ruleType)
{
    return ruleType == 3 || ruleType == 264 || ruleType == 301 || ruleType == 302;
}

// Rule types whose lane numbers the scene check compares.
bool IsLaneChecked(int ruleType)
{
    return ruleType == 27 || ruleType == 258 || ruleType == 262 || ruleType == 263
           || ruleType == kIvsRuleTypeFlowState;
}
} // namespace

void QSDTrafficEventWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    m_bRuleTypeGuard = true;
    FillRuleTypeBox(m_cmbRuleType, m_pSceneCaps);
    m_bRuleTypeGuard = false;
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_pSceneCaps);
}

QString QSDTrafficEventWidget::NextRuleName(int scene) const
{
    if (!m_rules.contains(scene))
        return QString();
    return FreeRuleNameAmong(MaxSceneRules(m_pAnalyseCaps), m_rules.value(scene));
}

SDTrafficRule* QSDTrafficEventWidget::CreateRule(int ruleType, int capIndex, const IvsRuleRecord* source, int scene)
{
    // Messages only on the page's own thread: the host builds stored rules on its load thread and reports
    // the failed load itself.
    const bool mayTell = m_bActive && QThread::currentThread() == thread();
    if (capIndex == -1) {
        capIndex = RuleCapsIndexOf(m_pSceneCaps, ruleType);
        if (capIndex < 0) {
            if (mayTell)
                ShowIvsMessage(3, tr("Rule is not exist!"), this);
            return nullptr;
        }
    }
    IvsRuleRecord record;
    if (EditorCreatesRule(IvsRuleEditor::SpeedDomeTraffic, ruleType)) {
        if (source) {
            record = source->Clone();
        } else {
            record = NewPageRuleRecord(IvsRuleEditor::SpeedDomeTraffic, ruleType, m_pSceneCaps, capIndex, m_pSplitCaps,
                                       NextRuleName(scene), scene);
        }
    }
    if (record.IsNull()) {
        if (mayTell)
            ShowIvsMessage(3, tr("Can't create rule!"), this);
        return nullptr;
    }

    SDTrafficRule* rule = new SDTrafficRule;
    rule->nScene = RulePreset(record);
    HoldRuleRecord(*rule, rule->typeRecord, std::move(record), capIndex, ruleType);
    rule->bCustomFilter = false;
    rule->pObjectFilter = nullptr;
    if (HasOwnRegion(ruleType)) {
        QShapeImitater* reference = new QShapeImitater;
        reference->SetName(tr("Max Detect Region"));
        reference->SetImitatedShape(m_detectRegions.value(rule->nScene, nullptr));
        QShapeRegion* region = NewRuleRegionShape(m_videoWidget_Rule, rule->typeRecord, MaxRegionPoints());
        if (region->thread() != thread()) {
            reference->moveToThread(thread());
            region->moveToThread(thread());
        }
        rule->shapes << reference << region;
    }
    return rule;
}

void QSDTrafficEventWidget::FreeRule(SDTrafficRule* rule)
{
    // Its record and shapes go with it.
    delete rule;
}

bool QSDTrafficEventWidget::LoadRules(const IvsAnalyseRule* ruleRecord)
{
    if (!CheckUI() || !ruleRecord)
        return false;
    for (const IvsStoredRule& stored : ReadRuleBuffer(*ruleRecord)) {
        const IvsRuleRecord record = stored.ToRecord();
        SDTrafficRule* rule = CreateRule(stored.nRuleType, -1, &record, 0);
        if (!rule) {
            m_bRulesIncomplete = true;
            return false;
        }
        m_rules[rule->nScene].append(rule);
    }
    return true;
}

bool QSDTrafficEventWidget::LoadTrafficFlowStat(const IvsTrafficFlowStat* flowRecord)
{
    if (!CheckUI() || !flowRecord)
        return false;
    // A scene's entries lie in one block in lane order; the block starts right after the previous scene's
    // last entry in use.
    int previousPosition = -1;
    int previousScene = 0;
    int previousLane = -1;
    bool first = true;
    for (int position = 0; position < FlowPositionCount(*flowRecord); ++position) {
        const IvsTrafficFlowEntry* entry = FlowEntryAt(flowRecord, position);
        if (!entry || !entry->bInUse)
            continue;
        const int distance = position - previousPosition;
        const int lane = (!first && entry->nPreset == previousScene) ? previousLane + distance : distance - 1;
        if (lane > kMaxFlowLane) {
            m_bRulesIncomplete = true;
            return false;
        }
        IvsRuleRecord record(kIvsRuleTypeFlowState, sizeof(IvsTrafficFlowStateRule));
        FlowEntryToRule(*entry, lane, record.As<IvsTrafficFlowStateRule>());
        SDTrafficRule* rule = CreateRule(kIvsRuleTypeFlowState, -1, &record, entry->nPreset);
        if (!rule) {
            // No scene list may hold a rule that is not there; the load fails as for the rule record.
            m_bRulesIncomplete = true;
            return false;
        }
        m_rules[rule->nScene].append(rule);
        first = false;
        previousPosition = position;
        previousScene = entry->nPreset;
        previousLane = lane;
    }
    return true;
}

SDTrafficRule* QSDTrafficEventWidget::RuleAtRow(int row) const
{
    return RuleOfRow<SDTrafficRule>(m_tblRulesWidget, row);
}

QRuleItemWidget* QSDTrafficEventWidget::RuleRowWidget(int row) const
{
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

void QSDTrafficEventWidget::AddRuleRow(SDTrafficRule* rule)
{
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, rule->strName, rule->bEnable, RuleRowData(rule));
    connect(widget, &QRuleItemWidget::RuleEnableEdited, this, &QSDTrafficEventWidget::on_ckRuleEnable_clicked);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QSDTrafficEventWidget::on_btnDelRuleItem_clicked);
}

void QSDTrafficEventWidget::ShowRules()
{
    m_operators[kOpRule].Clear();
    m_bRuleGuard = true;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleGuard = false;
    m_edtRuleName->clear();
    m_bRuleTypeGuard = true;
    m_cmbRuleType->setCurrentIndex(0);
    m_bRuleTypeGuard = false;
    const QList<SDTrafficRule*> rules = m_rules.value(m_nCurrentScene);
    for (SDTrafficRule* rule : rules)
        AddRuleRow(rule);
    if (rules.isEmpty())
        return;
    m_bRuleGuard = true;
    m_tblRulesWidget->setCurrentCell(0, 0);
    m_bRuleGuard = false;
    ShowRule(rules.first());
}

void QSDTrafficEventWidget::ShowRule(SDTrafficRule* rule)
{
    if (!rule)
        return;
    m_bRuleTypeGuard = true;
    RulePanel{m_edtRuleName, m_cmbRuleType, &m_operators[kOpRule], m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*rule, 1, rule->pObjectFilter != nullptr, rule->typeRecord.Data());
    m_bRuleTypeGuard = false;
}

void QSDTrafficEventWidget::ShowDetectRegionInRules(int scene, QShapeRegion* region)
{
    for (SDTrafficRule* rule : m_rules.value(scene))
        if (!rule->shapes.isEmpty())
            if (auto* reference = qobject_cast<QShapeImitater*>(rule->shapes.first()))
                reference->SetImitatedShape(region);
}

void QSDTrafficEventWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bActive || row == previousRow || m_bRuleGuard)
        return;
    if (row < 0) {
        m_operators[kOpRule].Clear();
        return;
    }
    auto refuse = [this, previousRow]() {
        m_bRuleGuard = true;
        m_tblRulesWidget->setCurrentCell(previousRow, 0);
        m_bRuleGuard = false;
        m_bRuleReselect = true;
    };
    if (m_bRuleNameCheckOff
        || MayLeaveRuleRow(m_tblRulesWidget, previousRow, m_edtRuleName->text(), m_operators[kOpRule], this, refuse))
        ShowRule(RuleAtRow(row));
}

void QSDTrafficEventWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!m_bRuleReselect)
        return;
    m_bRuleReselect = false;
    m_bRuleGuard = true;
    m_tblRulesWidget->setCurrentCell(m_tblRulesWidget->currentRow(), 0);
    m_bRuleGuard = false;
}

void QSDTrafficEventWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    if (!m_bActive || m_bRuleTypeGuard || index < 0)
        return;
    const int row = m_tblRulesWidget->currentRow();
    SDTrafficRule* old = RuleAtRow(row);
    if (!old || !m_rules.contains(m_nCurrentScene))
        return;
    const int capIndex = m_cmbRuleType->itemData(index).toInt();
    SDTrafficRule* rule = CreateRule(RuleCapsType(m_pSceneCaps, capIndex), capIndex, nullptr, m_nCurrentScene);
    if (!rule) {
        // The rule stays as it was, and so does the type shown.
        m_bRuleTypeGuard = true;
        SetComboCurrentData(m_cmbRuleType, old->nCapsIndex);
        m_bRuleTypeGuard = false;
        return;
    }
    // A new type starts from its own values: only the name and the enable flag stay.
    PutRetypedRule(m_tblRulesWidget, row, m_rules[m_nCurrentScene], old, rule);
    m_operators[kOpRule].Clear();
    FreeRule(old);
    ShowRule(rule);
}

void QSDTrafficEventWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    RenameCurrentRule(m_tblRulesWidget, RuleAtRow(m_tblRulesWidget->currentRow()), text);
}

void QSDTrafficEventWidget::on_ckRuleEnable_clicked(int row)
{
    if (SDTrafficRule* rule = RuleAtRow(row))
        rule->bEnable = RuleRowWidget(row)->GetCheckState() == Qt::Checked;
}

void QSDTrafficEventWidget::on_m_btnAddRule_clicked()
{
    if (m_nCurrentScene < 1 || !m_rules.contains(m_nCurrentScene))
        return;
    int total = 0;
    for (const auto& rules : m_rules)
        total += rules.size();
    const RuleAddCounts counts{m_tblRulesWidget->rowCount(), MaxSceneRules(m_pAnalyseCaps), total, kMaxRulesInAll};
    if (!MayAddSceneRule(m_operators[kOpRule], RuleCapsCount(m_pSceneCaps) != 0, counts, this))
        return;
    // The rule shown is left for the new one: its name must do.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), this))
        return;
    SDTrafficRule* rule = CreateRule(RuleCapsType(m_pSceneCaps, 0), 0, nullptr, m_nCurrentScene);
    if (!rule)
        return;
    AddRuleRow(rule);
    m_rules[m_nCurrentScene].append(rule);
    m_bRuleNameCheckOff = true;
    m_tblRulesWidget->setCurrentCell(m_tblRulesWidget->rowCount() - 1, 0);
    m_bRuleNameCheckOff = false;
}

void QSDTrafficEventWidget::on_btnDelRuleItem_clicked(int row)
{
    SDTrafficRule* rule = RuleAtRow(row);
    if (!rule)
        return;
    if (m_tblRulesWidget->rowCount() <= 1) {
        ShowIvsMessage(2, tr("It must include one rule at least!"), this);
        return;
    }
    m_bRuleNameCheckOff = true;
    // The operator forgets the rule's shapes before they go.
    m_operators[kOpRule].Clear();
    // The table deletes the row's widget with the row.
    m_tblRulesWidget->removeCellWidget(row, 0);
    RemoveRuleTableRow(m_tblRulesWidget, row);
    m_rules[m_nCurrentScene].removeOne(rule);
    FreeRule(rule);
    ShowRule(RuleAtRow(m_tblRulesWidget->currentRow()));
    m_bRuleNameCheckOff = false;
}

void QSDTrafficEventWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !RuleAtRow(m_tblRulesWidget->currentRow()))
        return;
    ExecRuleDialog(m_pRuleConfigDialog, DialogRules(m_rules.value(m_nCurrentScene)));
}

void QSDTrafficEventWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(m_operators[kOpRule]);
}

void QSDTrafficEventWidget::on_m_btnClearRule_clicked()
{
    SDTrafficRule* rule = RuleAtRow(m_tblRulesWidget->currentRow());
    if (!rule)
        return;
    m_operators[kOpRule].Clear();
    for (QIShapeBase* shape : rule->shapes)
        shape->Reset();
    m_operators[kOpRule].AddShapes(rule->shapes);
}

bool QSDTrafficEventWidget::CheckRules()
{
    if (m_nCurrentScene < 1)
        return true;
    if (m_tblRulesWidget->rowCount() == 0) {
        ShowIvsMessage(2, tr("It must include one rule at least!"), nullptr);
        return false;
    }
    if (m_operators[kOpRule].IsDrawing() || m_operators[kOpRule].HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete rule drawing!"), this);
        return false;
    }
    const QString refusal = RuleNamesRefusal(RuleRowNames(m_tblRulesWidget));
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

bool QSDTrafficEventWidget::CheckRuleLanes()
{
    if (m_nCurrentScene < 1)
        return true;
    QList<LaneBoundRule> bound;
    for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r)
        if (const SDTrafficRule* rule = RuleAtRow(r); rule && IsLaneChecked(int(rule->nRuleType)))
            bound << LaneBoundRule{int(rule->nRuleType), RuleLane(rule->typeRecord), rule->strName};
    RuleLaneLimits limits;
    limits.nLaneCount = m_lanes.value(m_nCurrentScene).size();
    limits.bNoLaneRefused = true;
    const QString refusal = RuleLanesRefusal(bound, limits);
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

void QSDTrafficEventWidget::UpdateRuleRecord(SDTrafficRule* rule, int scene)
{
    IvsRuleRecord& record = rule->typeRecord;
    SetRuleName(record, rule->strName);
    SetRuleEnabled(record, rule->bEnable);
    SetRulePreset(record, scene);
    rule->nScene = scene;
    if (rule->nRuleType == 3 && record.Size() >= kCustomFilterOffset + sizeof(int32_t)) {
        const int32_t custom = rule->bCustomFilter ? 1 : 0;
        std::memcpy(record.Data() + kCustomFilterOffset, &custom, sizeof custom);
    }
    IvsPolygon* polygon = HasOwnRegion(int(rule->nRuleType)) ? RuleRegion(record) : nullptr;
    QIShapeBase* region = rule->shapes.value(1, nullptr);
    if (polygon && region)
        ReadRecordPolygon(m_videoWidget_Rule, region, polygon);
}

void QSDTrafficEventWidget::GetRuleConfig(IvsAnalyseRule* ruleRecord)
{
    if (!CheckUI() || !ruleRecord)
        return;
    // Scenes by ascending preset, each list in order; flow-state rules go to the traffic-flow record.
    QList<IvsRuleToWrite> toWrite;
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        for (SDTrafficRule* rule : it.value()) {
            if (rule->nRuleType == uint64_t(kIvsRuleTypeFlowState))
                continue;
            UpdateRuleRecord(rule, it.key());
            toWrite << RuleToWrite(rule->typeRecord);
        }
    }
    WriteRuleBuffer(ruleRecord, toWrite);
}

void QSDTrafficEventWidget::GetTrafficFlowStat(IvsTrafficFlowStat* flowRecord)
{
    if (!CheckUI() || !flowRecord)
        return;
    // One block per scene (ascending preset) of its highest flow-state lane + 1 positions, without gaps.
    QMap<int, int> blockStart;
    int total = 0;
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        int highest = -1;
        for (const SDTrafficRule* rule : it.value())
            if (rule->nRuleType == uint64_t(kIvsRuleTypeFlowState))
                highest = std::max(highest, RuleLane(rule->typeRecord));
        if (highest < 0)
            continue;
        blockStart.insert(it.key(), total);
        total += highest + 1;
    }
    if (!PrepareFlowWrite(flowRecord, total))
        return;
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        for (SDTrafficRule* rule : it.value()) {
            if (rule->nRuleType != uint64_t(kIvsRuleTypeFlowState))
                continue;
            UpdateRuleRecord(rule, it.key());
            const int lane = RuleLane(rule->typeRecord);
            IvsTrafficFlowEntry* entry = FlowEntryAt(flowRecord, blockStart.value(it.key()) + lane);
            if (entry && lane >= 0)
                RuleToFlowEntry(*rule->typeRecord.As<IvsTrafficFlowStateRule>(), entry);
        }
    }
}
