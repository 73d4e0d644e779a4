// The rules of the parking page's scenes: the rule table and its handlers, the U-turn rules' lanes, and the
// rule checks.
#include "Traffic/qintellitrackparkingwidget.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QThread>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/parkingpagesteps.h"
#include "Traffic/ruleadd.h"
#include "Traffic/rulebuttons.h"
#include "Traffic/rulechecks.h"
#include "Traffic/ruleleave.h"
#include "Traffic/rulepanel.h"
#include "Traffic/ruleregionshape.h"
#include "Traffic/rulerecorditem.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Traffic/uturnshapes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"

namespace {
constexpr int kRuleUturn = 23;
constexpr int kRuleRetrograde = 258;
constexpr int kRuleParking = 264;
constexpr int kRuleOverYellowLine = 267;

bool IsPageRuleType(int ruleType)
{
    return ruleType == kRuleUturn || ruleType == kRuleRetrograde || ruleType == kRuleParking
           || ruleType == kRuleOverYellowLine;
}

bool IsUturn(const ParkingRuleItem* rule)
{
    return rule && int(rule->nRuleType) == kRuleUturn;
}

void MoveToThreadOf(QObject* object, QObject* owner)
{
    if (object && object->thread() != owner->thread())
        object->moveToThread(owner->thread());
}
} // namespace

void QIntelliTrackParkingWidget::UpdateConfigUI()
{
    if (CheckUI())
        FillRuleTypes();
}

void QIntelliTrackParkingWidget::FillRuleTypes()
{
    FillParkingRuleTypes(m_cmbRuleType, m_bRuleTypeHandler, m_pSceneCaps, m_pRuleConfigDialog);
}

QString QIntelliTrackParkingWidget::GetDefaultRuleName(int sceneId) const
{
    if (!m_ruleMap.contains(sceneId))
        return QString();
    return FreeRuleNameAmong(MaxSceneRules(m_pAnalyseCaps), m_ruleMap.value(sceneId));
}

int QIntelliTrackParkingWidget::CountRules() const
{
    // The rules the page keeps without showing them are on the device as well.
    int count = m_keptRules.size();
    for (const auto& rules : m_ruleMap)
        count += rules.size();
    return count;
}

ParkingRuleItem* QIntelliTrackParkingWidget::CreateRuleItem(int ruleType, const IvsRuleRecord* stored, int capIndex,
                                                            int sceneId)
{
    // Messages only while ready on the page's own thread: a load builds stored rules on the host's thread.
    const bool mayTell = m_bReady && QThread::currentThread() == thread();
    IvsRuleRecord record = ParkingRuleRecord(
        IvsRuleEditor::IntelliTrackParking, ruleType, IsPageRuleType(ruleType), stored, capIndex, m_pSceneCaps,
        m_pSplitCaps, [this, sceneId]() { return GetDefaultRuleName(sceneId); }, sceneId, mayTell ? this : nullptr);
    if (record.IsNull())
        return nullptr;

    ParkingRuleItem* rule = new ParkingRuleItem;
    rule->nSceneId = RulePreset(record);
    HoldRuleRecord(*rule, rule->typeRecord, std::move(record), capIndex, ruleType);

    if (ruleType == kRuleUturn) {
        rule->shapes = NewUturnShapes(m_videoWidget_Rule, rule->typeRecord,
                                      GetLaneShape(rule->nSceneId, RuleLane(rule->typeRecord)), 2);
    } else {
        rule->shapes << NewRuleRegionShape(m_videoWidget_Rule, rule->typeRecord, MaxRegionPoints());
    }
    for (QIShapeBase* shape : rule->shapes)
        MoveToThreadOf(shape, this);
    return rule;
}

ParkingRuleItem* QIntelliTrackParkingWidget::RuleAtRow(int row) const
{
    return RuleOfRow<ParkingRuleItem>(m_tblRulesWidget, row);
}

QRuleItemWidget* QIntelliTrackParkingWidget::RuleRowWidget(int row) const
{
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

void QIntelliTrackParkingWidget::AddRuleRow(ParkingRuleItem* rule)
{
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, rule->strName, rule->bEnable, RuleRowData(rule));
    connect(widget, &QRuleItemWidget::RuleEnableEdited, this, &QIntelliTrackParkingWidget::on_ckRuleEnable_clicked);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QIntelliTrackParkingWidget::on_btnDelRuleItem_clicked);
}

void QIntelliTrackParkingWidget::ShowSceneRules(int sceneId)
{
    m_operators[kOpRule].Clear();
    m_bRuleTableHandler = false;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleTableHandler = true;
    m_edtRuleName->clear();
    const bool typeHandler = m_bRuleTypeHandler;
    m_bRuleTypeHandler = false;
    m_cmbRuleType->setCurrentIndex(0);
    m_bRuleTypeHandler = typeHandler;
    if (sceneId < 1 || !m_ruleMap.contains(sceneId))
        return;
    const QList<ParkingRuleItem*> rules = m_ruleMap.value(sceneId);
    for (ParkingRuleItem* rule : rules)
        AddRuleRow(rule);
    if (rules.isEmpty())
        return;
    SelectRowWithout(m_tblRulesWidget, 0, m_bRuleSwitchChecks);
}

void QIntelliTrackParkingWidget::ShowRule(ParkingRuleItem* rule)
{
    if (!rule)
        return;
    m_bRuleTypeHandler = false;
    RulePanel{m_edtRuleName, m_cmbRuleType, &m_operators[kOpRule], m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*rule, IsUturn(rule) ? 1 : 0, rule->pObjectFilter != nullptr, rule->typeRecord.Data());
    m_bRuleTypeHandler = true;
}

void QIntelliTrackParkingWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || !m_bRuleTableHandler || row == previousRow)
        return;
    if (row < 0) {
        m_operators[kOpRule].Clear();
        return;
    }
    auto refuse = [this, previousRow]() {
        PutBackRow(m_tblRulesWidget, previousRow, m_bRuleTableHandler, m_bRuleRestore);
    };
    if (!m_bRuleSwitchChecks
        || MayLeaveRuleRow(m_tblRulesWidget, previousRow, m_edtRuleName->text(), m_operators[kOpRule], this, refuse))
        ShowRule(RuleAtRow(row));
}

void QIntelliTrackParkingWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblRulesWidget, m_bRuleRestore);
}

void QIntelliTrackParkingWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    if (!m_bRuleTypeHandler || index < 0)
        return;
    const int row = m_tblRulesWidget->currentRow();
    ParkingRuleItem* old = RuleAtRow(row);
    if (!old)
        return;
    const int capIndex = m_cmbRuleType->itemData(index).toInt();
    ParkingRuleItem* rule =
        CreateRuleItem(RuleCapsType(m_pSceneCaps, capIndex), nullptr, capIndex, m_nCurrentSceneId);
    if (!rule) {
        // The rule stays as it was, and so does the type shown.
        KeepRuleTypeShown(m_cmbRuleType, m_bRuleTypeHandler, old->nCapsIndex);
        return;
    }
    // A new type starts from its own values: only the name and the enable flag stay.
    PutRetypedRule(m_tblRulesWidget, row, m_ruleMap[m_nCurrentSceneId], old, rule);
    m_operators[kOpRule].Clear();
    delete old;
    ShowRule(rule);
}

void QIntelliTrackParkingWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    RenameCurrentRule(m_tblRulesWidget, RuleAtRow(m_tblRulesWidget->currentRow()), text);
}

void QIntelliTrackParkingWidget::on_ckRuleEnable_clicked(int row)
{
    if (ParkingRuleItem* rule = RuleAtRow(row))
        rule->bEnable = RuleRowWidget(row)->GetCheckState() == Qt::Checked;
}

void QIntelliTrackParkingWidget::on_m_btnAddRule_clicked()
{
    if (m_nCurrentSceneId < 1)
        return;
    const RuleAddCounts counts{m_tblRulesWidget->rowCount(), MaxSceneRules(m_pAnalyseCaps), CountRules(),
                               kMaxRulesInAll};
    if (!MayAddSceneRule(m_operators[kOpRule], m_cmbRuleType->count() != 0, counts, this))
        return;
    // The rule shown is left for the new one: its name must do.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), this))
        return;
    const int capIndex = m_cmbRuleType->itemData(0).toInt();
    ParkingRuleItem* rule =
        CreateRuleItem(RuleCapsType(m_pSceneCaps, capIndex), nullptr, capIndex, m_nCurrentSceneId);
    if (!rule)
        return;
    AddRuleRow(rule);
    m_ruleMap[m_nCurrentSceneId].append(rule);
    SelectRowWithout(m_tblRulesWidget, m_tblRulesWidget->rowCount() - 1, m_bRuleSwitchChecks);
}

void QIntelliTrackParkingWidget::on_btnDelRuleItem_clicked(int row)
{
    m_bRuleSwitchChecks = false;
    RemoveRuleRow(row);
    m_bRuleSwitchChecks = true;
}

void QIntelliTrackParkingWidget::RemoveRuleRow(int row)
{
    if (m_nCurrentSceneId < 1)
        return;
    ParkingRuleItem* rule = TakeParkingRuleRow(m_tblRulesWidget, m_operators[kOpRule], row,
                                               [this](ParkingRuleItem* shown) { ShowRule(shown); });
    if (!rule)
        return;
    m_ruleMap[m_nCurrentSceneId].removeOne(rule);
    delete rule;
}

void QIntelliTrackParkingWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !RuleAtRow(m_tblRulesWidget->currentRow()))
        return;
    if (ExecRuleDialog(m_pRuleConfigDialog, DialogRules(m_ruleMap.value(m_nCurrentSceneId))) == 1)
        CurRuleParamChanged(QString(), 0);
}

void QIntelliTrackParkingWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(m_operators[kOpRule]);
}

void QIntelliTrackParkingWidget::on_m_btnClearRule_clicked()
{
    if (ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow()))
        RedrawShapes(m_operators[kOpRule], rule->shapes, true);
}

void QIntelliTrackParkingWidget::CurRuleParamChanged(const QString& name, int value)
{
    ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow());
    if (!IsUturn(rule))
        return;
    if (const std::optional<int> lane = UturnLaneAfterChange(name, value, rule->typeRecord))
        SetUturnLane(rule->shapes, GetLaneShape(rule->nSceneId, *lane));
}

void QIntelliTrackParkingWidget::AttachUturnLanes(int sceneId, bool attach)
{
    for (ParkingRuleItem* rule : m_ruleMap.value(sceneId))
        if (IsUturn(rule))
            SetUturnLane(rule->shapes, attach ? GetLaneShape(sceneId, RuleLane(rule->typeRecord)) : nullptr);
}

void QIntelliTrackParkingWidget::ClearRules()
{
    m_operators[kOpRule].Clear();
    ClearTableWidget(m_tblRulesWidget);
    for (auto& rules : m_ruleMap)
        qDeleteAll(rules);
    m_ruleMap.clear();
    m_keptRules.clear();
}

void QIntelliTrackParkingWidget::RemoveSceneRules(int sceneId)
{
    if (sceneId == m_nCurrentSceneId) {
        m_operators[kOpRule].Clear();
        ClearTableWidget(m_tblRulesWidget);
    }
    qDeleteAll(m_ruleMap.take(sceneId));
}

bool QIntelliTrackParkingWidget::CheckRules(bool showMessages)
{
    if (m_operators[kOpRule].IsDrawing() || m_operators[kOpRule].HasIncompleteShape()) {
        Warn(tr("Please complete rule drawing!"), this, showMessages);
        return false;
    }
    const QString refusal = RuleNamesRefusal(RuleRowNames(m_tblRulesWidget));
    Warn(refusal, this, showMessages);
    return refusal.isEmpty();
}

bool QIntelliTrackParkingWidget::CheckRuleLanes(bool showMessages)
{
    const QString refusal = ParkingRuleLanesRefusal(
        m_tblRulesWidget, {kRuleUturn, kRuleRetrograde, kRuleOverYellowLine}, m_tblLaneLineWidget->rowCount());
    Warn(refusal, this, showMessages);
    return refusal.isEmpty();
}
