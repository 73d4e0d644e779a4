// The traffic rules of each scene of the multi-scene traffic editor: creation, retyping, the U-turn rule's
// lane, the checks that bind rules to lanes, and the rule buffer of "VideoAnalyseRule".
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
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
#include "Traffic/uturnshapes.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivssplitcaps.h"

namespace {
// Type numbers that get special handling in this file. CreateRuleItem can also build a rule of
// another type, as long as the editor allows it and a layout exists; such a rule gets no shapes
// and is not bound to a lane.
enum RuleType {
    kUturn = 23,
    kRetrograde = 258,
    kParking = 264,
    kCrossLane = 266,
    kOverYellowLine = 267,
    kYellowPlateInLane = 270,
    kVehicleInRoute = 283,
};
constexpr int kRuleCreateFailed = 5;
// Must not fall below kIvsMaxShapePoints: WriteLinePoints bounds its copy by that constant, not by
// the size of this array.
constexpr int kPointRoom = 64;

// Types whose geometry is a single region shape. CreateRuleItem and SyncRuleFromShapes both ask
// here, so a type added to the list gets its shape created and written back; two separate lists
// could drift apart and lose the drawing on save.
bool HasRegion(int type)
{
    return type == kRetrograde || type == kParking || type == kOverYellowLine;
}

// Lane and region are independent properties: parking (264) has a region but no lane, a U-turn
// (23) has a lane but no region, and retrograde (258) has both.
bool IsLaneBound(int type)
{
    return type == kUturn || type == kRetrograde || type == kCrossLane || type == kOverYellowLine
           || type == kYellowPlateInLane || type == kVehicleInRoute;
}

// An open line's points into a record polygon.
void WriteLinePoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPolygon* polygon)
{
    // SyncRuleFromShapes passes the result of RuleUturnLine straight in, so a null target is
    // accepted here and nothing is written.
    if (!polygon)
        return;
    IvsPoint points[kPointRoom] = {};
    int count = 0;
    GetShapePoints(canvas, shape, points, &count);
    *polygon = IvsPolygon();
    // The count is forced into the record's range: -1 becomes 0, and a count above
    // kIvsMaxShapePoints is cut to it. The polygon was reset just before, so a line that has
    // become shorter leaves no old points behind the new count.
    polygon->nPointCount = std::clamp(count, 0, kIvsMaxShapePoints);
    std::copy(points, points + polygon->nPointCount, polygon->points);
}
} // namespace

void QIvsMultiSceneTrafficEventConfigWidget::FillRuleTypes()
{
    // Filling the box moves its index, which would otherwise retype the current rule. The flag is
    // deliberately not restored at the end: it stays off until ShowRule has a rule in the panel.
    m_bRuleTypeHandler = false;
    FillRuleTypeBox(m_cmbRuleType, m_sceneCaps.get());
}

QString QIvsMultiSceneTrafficEventConfigWidget::GetDefaultRuleName(int presetId) const
{
    // Looks up with find rather than operator[], so asking for a name never creates an entry;
    // other methods take the existence of an entry as the sign that the preset is known.
    const auto found = m_rules.find(presetId);
    if (found == m_rules.end())
        return QString();
    return FreeRuleNameAmong(m_analyseCaps->nMaxRulesPerScene, found->second);
}

// Builds an item from a stored record or, without one, from the defaults of the type, and returns
// null after a refusal. The caller owns the result and must put it in m_rules itself. presetId
// serves new records only; a stored record brings its own preset. A negative capsIndex means that
// it is looked up by type.
MultiSceneRuleItem* QIvsMultiSceneTrafficEventConfigWidget::CreateRuleItem(int type, int typeHigh,
                                                                           const IvsRuleRecord* stored, int capsIndex,
                                                                           int presetId)
{
    auto refuse = [this](int level, const QString& text) -> MultiSceneRuleItem* {
        // A load stays silent; the base reports the failed step.
        if (IsReady()) {
            ShowIvsMessage(level, text, parentWidget());
            emit IvsConfigResult(IvsSettingResult(kRuleCreateFailed));
        }
        return nullptr;
    };
    if (capsIndex < 0) {
        capsIndex = typeHigh == 0 ? FindRuleCapsIndex(*m_sceneCaps, type) : -1;
        if (capsIndex < 0)
            return refuse(3, tr("Rule is not exist!"));
    }
    // A capsIndex given by the caller skips the lookup above, so typeHigh is tested again here.
    // The type must also be one this editor creates and one with a known layout.
    if (typeHigh != 0 || !EditorCreatesRule(IvsRuleEditor::MultiScene, type) || !FindTrafficRuleLayout(type))
        return refuse(3, tr("Can't create rule!"));

    IvsRuleRecord config;
    // The clone gives the item a record of its own, apart from the one the caller passed in.
    if (stored && !stored->IsNull()) {
        config = stored->Clone();
    } else {
        config = NewPageRuleRecord(IvsRuleEditor::MultiScene, type, m_sceneCaps.get(), capsIndex, m_splitCaps.get(),
                                   GetDefaultRuleName(presetId), presetId);
    }
    // Both branches can end in a null record. Testing before the item is allocated means that a
    // refusal has nothing to free.
    if (config.IsNull())
        return refuse(3, tr("Can't create rule!"));

    auto* rule = new MultiSceneRuleItem;
    // The preset has to be read before the next statement, which moves config away.
    rule->nPreset = RulePreset(config);
    HoldRuleRecord(*rule, rule->config, std::move(config), capsIndex, type);

    // Taken from the item after the move, so that the shapes are built from the record the item
    // holds and not from the emptied local one.
    IvsRuleRecord& record = rule->config;
    if (type == kUturn) {
        // The lane shape is found by the record's preset and lane number and still belongs to the
        // lane. AttachUturnLanes must therefore detach it before the lanes of the scene are
        // deleted.
        rule->shapes = NewUturnShapes(m_videoWidget_Rule, record, GetLaneShape(rule->nPreset, RuleLane(record)),
                                      kIvsMaxShapePoints);
    } else if (HasRegion(type)) {
        rule->shapes << NewRuleRegionShape(m_videoWidget_Rule, record, RecordRegionPointLimit(m_analyseCaps.get()));
    }
    for (QIShapeBase* shape : rule->shapes)
        Adopt(shape);
    return rule;
}

// Rows carry the raw item pointer and the operator works on the item's shapes, so callers first
// clear the operator and remove or repoint the row, and only then delete.
void QIvsMultiSceneTrafficEventConfigWidget::DeleteRuleItem(MultiSceneRuleItem* rule)
{
    delete rule;   // the item deletes its shapes and owns its record
}

// The row widget carries the item's pointer, which RuleAt reads back. The rule is not added to
// m_rules here, because ShowSceneRules uses this method for rules that are already listed.
QRuleItemWidget* QIvsMultiSceneTrafficEventConfigWidget::AddRuleRow(MultiSceneRuleItem* rule)
{
    const int row = m_tblRulesWidget->rowCount();
    QRuleItemWidget* widget = NewRuleRowWidget(row, rule->strName, rule->bEnable, RuleRowData(rule));
    connect(widget, &QRuleItemWidget::RuleEnableEdited, this, &QIvsMultiSceneTrafficEventConfigWidget::on_ckRuleEnable_clicked);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QIvsMultiSceneTrafficEventConfigWidget::on_btnDelRuleItem_clicked);
    const bool handler = m_bRuleTableHandler;
    m_bRuleTableHandler = false;
    m_tblRulesWidget->insertRow(row);
    m_tblRulesWidget->setCellWidget(row, 0, widget);
    m_tblRulesWidget->setRowHeight(row, std::max(widget->sizeHint().height(), 30));
    m_bRuleTableHandler = handler;
    return widget;
}

QRuleItemWidget* QIvsMultiSceneTrafficEventConfigWidget::RuleRowWidget(int row) const
{
    // The leading :: is needed: without it the name resolves to this member, which takes one
    // argument.
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

MultiSceneRuleItem* QIvsMultiSceneTrafficEventConfigWidget::RuleAt(int row) const
{
    return RuleOfRow<MultiSceneRuleItem>(m_tblRulesWidget, row);
}

// With the check flag off, the change of row shows the new rule at once and skips the name check
// on the row being left. The old flag value is restored, because a caller may already have turned
// it off.
void QIvsMultiSceneTrafficEventConfigWidget::SelectRuleRow(int row)
{
    const bool check = m_bCheckBeforeRuleSwitch;
    m_bCheckBeforeRuleSwitch = false;
    m_tblRulesWidget->setCurrentCell(row, 0);
    m_bCheckBeforeRuleSwitch = check;
}

// Rebuilds the rule page for a preset; a preset of 0 or less, or an unknown one, leaves it empty.
// The operator is cleared first because it still works on shapes of the previous scene. The table
// flag ends as true, not as it was, since SelectRuleRow below depends on the handler to show the
// first rule.
void QIvsMultiSceneTrafficEventConfigWidget::ShowSceneRules(int presetId)
{
    m_ruleOperator->Clear();
    m_bRuleTableHandler = false;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleTableHandler = true;
    m_bRuleTypeHandler = false;
    m_edtRuleName->clear();
    if (m_cmbRuleType->count() > 0)
        m_cmbRuleType->setCurrentIndex(0);
    m_widObjFilterBG->hide();
    if (presetId <= 0 || !m_rules.count(presetId))
        return;
    for (MultiSceneRuleItem* rule : m_rules[presetId])
        AddRuleRow(rule);
    if (m_tblRulesWidget->rowCount() > 0)
        SelectRuleRow(0);
}

// The type box is set while the panel is filled, and with the flag on that would replace the very
// rule being shown. For a U-turn rule 1 is passed instead of 0, matching SyncRuleFromShapes, where
// the rule's own lines start at index 1 of shapes.
void QIvsMultiSceneTrafficEventConfigWidget::ShowRule(MultiSceneRuleItem* rule)
{
    if (!rule)
        return;
    m_bRuleTypeHandler = false;
    // This editor's rules have no object filter of their own.
    RulePanel{m_edtRuleName, m_cmbRuleType, m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*rule, rule->nRuleType == kUturn ? 1 : 0, rule->pObjectFilter != nullptr, rule->config.Data());
    m_bRuleTypeHandler = true;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnAddRule_clicked()
{
    if (m_nCurPresetId <= 0 || !m_rules.count(m_nCurPresetId))
        return;
    QList<MultiSceneRuleItem*>& rules = m_rules[m_nCurPresetId];
    int all = 0;
    // Two limits apply, one for the scene and one for the whole editor. With scenes holding 3, 0
    // and 2 rules, the first scene is judged with 3 against nMaxRulesPerScene and 5 against
    // kMaxRulesInAll.
    for (const auto& entry : m_rules)
        all += entry.second.size();
    const RuleAddCounts counts{rules.size(), m_analyseCaps->nMaxRulesPerScene, all, kMaxRulesInAll};
    if (!MayAddSceneRule(*m_ruleOperator, m_cmbRuleType->count() != 0, counts, parentWidget()))
        return;
    // The rule shown is left for the new one: its name must do.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), parentWidget()))
        return;
    // A new rule starts with the first type in the box and is retyped through the box afterwards.
    // The item data is an index into the caps' rules, not a type number.
    const int capsIndex = m_cmbRuleType->itemData(0).toInt();
    MultiSceneRuleItem* rule = CreateRuleItem(m_sceneCaps->rules[capsIndex].nRuleType, 0, nullptr, capsIndex,
                                              m_nCurPresetId);
    if (!rule)
        return;
    // Row and list entry are both added at the end, so the row number is also the position in the
    // scene's list; the type change relies on that. Selecting comes last, because the handler
    // finds the rule through the finished row.
    AddRuleRow(rule);
    rules.append(rule);
    SelectRuleRow(m_tblRulesWidget->rowCount() - 1);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblRulesWidget_currentCellChanged(int currentRow, int, int previousRow,
                                                                                    int)
{
    if (!IsReady() || currentRow == previousRow || !m_bRuleTableHandler)
        return;
    // No current row means that the table has run empty, so no shape may stay in the operator.
    if (currentRow < 0) {
        m_ruleOperator->Clear();
        return;
    }
    if (!m_bCheckBeforeRuleSwitch) {
        ShowRule(RuleAt(currentRow));
        return;
    }
    // A mouse press in a Qt item view moves the current cell first and the selection afterwards,
    // so the selection would still land on the refused row. The reselect flag makes
    // on_m_tblRulesWidget_itemSelectionChanged set the cell once more.
    auto restore = [this, previousRow] {
        m_bRuleTableHandler = false;
        m_tblRulesWidget->setCurrentCell(previousRow, 0);
        m_bRuleTableHandler = true;
        m_bRuleReselect = true;
    };
    if (m_ruleOperator->IsDrawing()) {
        restore();
        return;
    }
    // The name is taken from the edit field and compared with the other rows. With rows A, B and
    // C, leaving row 1 after renaming it to C hits row 2 and is refused; row 1 itself is skipped,
    // as it would match its own name. An empty name already fills failure, so the loop does not
    // run.
    if (previousRow >= 0) {
        const QString name = m_edtRuleName->text();
        QString failure;
        if (name.isEmpty())
            failure = tr("Rule name can't be empty!");
        for (int row = 0; row < m_tblRulesWidget->rowCount() && failure.isEmpty(); ++row)
            if (row != previousRow && RuleAt(row) && RuleAt(row)->strName == name)
                failure = tr("Rule name can't repeat!");
        if (!failure.isEmpty()) {
            restore();
            ShowIvsMessage(2, failure, parentWidget());
            return;
        }
    }
    ShowRule(RuleAt(currentRow));
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!IsReady() || !m_bRuleReselect)
        return;
    // Cleared before the cell is set, because that call can raise this signal again.
    m_bRuleReselect = false;
    const bool handler = m_bRuleTableHandler;
    m_bRuleTableHandler = false;
    m_tblRulesWidget->setCurrentCell(m_tblRulesWidget->currentRow(), 0);
    m_bRuleTableHandler = handler;
}

// textEdited comes from typing only, so the setText and clear calls that fill the panel do not
// rename a rule.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_edtRuleName_textEdited(QString curText)
{
    RenameCurrentRule(m_tblRulesWidget, RuleAt(m_tblRulesWidget->currentRow()), curText);
}

// Changing the type replaces the whole item: the new one starts from the defaults of its type, and
// only the name and the enabled state are carried over. The old item lives until the new one
// exists, so a refusal loses nothing.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    const int row = m_tblRulesWidget ? m_tblRulesWidget->currentRow() : -1;
    MultiSceneRuleItem* old = RuleAt(row);
    if (!m_bRuleTypeHandler || !old || index < 0 || !m_rules.count(m_nCurPresetId))
        return;
    const int capsIndex = m_cmbRuleType->itemData(index).toInt();
    // The count in the caps is clamped to the array size first, so a larger reported count cannot
    // let the index run past the array.
    if (capsIndex < 0 || capsIndex >= std::clamp(m_sceneCaps->nRuleCount, 0, kIvsMaxRuleCaps))
        return;
    MultiSceneRuleItem* rule = CreateRuleItem(m_sceneCaps->rules[capsIndex].nRuleType, 0, nullptr, capsIndex,
                                              m_nCurPresetId);
    if (!rule) {
        // The rule keeps its type.
        m_bRuleTypeHandler = false;
        SetComboCurrentData(m_cmbRuleType, old->nCapsIndex);
        m_bRuleTypeHandler = true;
        return;
    }
    // Replaces the default name given at creation. The record itself keeps that default until
    // SyncRuleFromShapes copies the item's name into it.
    rule->strName = old->strName;
    rule->bEnable = old->bEnable;
    QRuleItemWidget* widget = RuleRowWidget(row);
    // The row, the list and the operator all let go of the old item before it is deleted below.
    widget->SetData(RuleRowData(rule));
    QList<MultiSceneRuleItem*>& rules = m_rules[m_nCurPresetId];
    const int at = widget->GetIndex();
    if (at >= 0 && at < rules.size())
        rules[at] = rule;
    m_ruleOperator->Clear();
    DeleteRuleItem(old);
    ShowRule(rule);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_ckRuleEnable_clicked(int nItemIndex)
{
    // The state is kept in the item only; SyncRuleFromShapes carries it into the record.
    if (MultiSceneRuleItem* rule = RuleAt(nItemIndex))
        rule->bEnable = RuleRowWidget(nItemIndex)->GetCheckState() == Qt::Checked;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_btnDelRuleItem_clicked(int nItemIndex)
{
    MultiSceneRuleItem* rule = RuleAt(nItemIndex);
    if (!rule || m_nCurPresetId <= 0 || !m_rules.count(m_nCurPresetId))
        return;
    // Removing the row can make another one current. The check is off because the name in the edit
    // field may belong to the rule that is being deleted.
    m_bCheckBeforeRuleSwitch = false;
    m_ruleOperator->Clear();
    QWidget* widget = m_tblRulesWidget->cellWidget(nItemIndex, 0);
    m_tblRulesWidget->removeCellWidget(nItemIndex, 0);
    delete widget;
    RemoveRuleTableRow(m_tblRulesWidget, nItemIndex);
    m_rules[m_nCurPresetId].removeOne(rule);
    DeleteRuleItem(rule);
    // The operator was cleared even if the deleted row was not the current one, so the current
    // rule has to be shown again in either case.
    const int current = m_tblRulesWidget->currentRow();
    if (current >= 0)
        ShowRule(RuleAt(current));
    else
        m_edtRuleName->clear();
    m_bCheckBeforeRuleSwitch = true;
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(*m_ruleOperator);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnClearRule_clicked()
{
    if (MultiSceneRuleItem* rule = RuleAt(m_tblRulesWidget->currentRow()))
        RedrawShapes(*m_ruleOperator, rule->shapes, true);
}

void QIvsMultiSceneTrafficEventConfigWidget::on_m_btnRuleConfig_clicked()
{
    MultiSceneRuleItem* rule = RuleAt(m_tblRulesWidget->currentRow());
    if (!rule || !m_pRuleConfigDialog)
        return;
    // The dialog works on the rules of the whole scene. After it is accepted the lane of the
    // current rule may differ, and the call below, which names no single parameter, brings the
    // lane shape in line with the record.
    if (ExecRuleDialog(m_pRuleConfigDialog, DialogRules(m_rules[m_nCurPresetId])) == 1)
        CurRuleParamChanged(QString(), 0);
}

void QIvsMultiSceneTrafficEventConfigWidget::CurRuleParamChanged(QString strParamName, int nCurParamValue)
{
    MultiSceneRuleItem* rule = m_tblRulesWidget ? RuleAt(m_tblRulesWidget->currentRow()) : nullptr;
    // Of the rules here, the U-turn rule is the one that displays a lane's shape, so a parameter
    // change affects no other type's drawing. An empty optional leaves the lane shape as it is.
    if (!rule || rule->nRuleType != kUturn)
        return;
    if (const std::optional<int> lane = UturnLaneAfterChange(strParamName, nCurParamValue, rule->config))
        SetUturnLane(rule->shapes, GetLaneShape(rule->nPreset, *lane));
}

// Detaching passes a null lane, so that a rule's shapes hold no pointer to a lane about to be
// deleted. Attaching finds the shape again by the lane number in the record, which detaching
// leaves untouched.
void QIvsMultiSceneTrafficEventConfigWidget::AttachUturnLanes(int presetId, bool attach)
{
    if (!m_rules.count(presetId))
        return;
    for (MultiSceneRuleItem* rule : m_rules[presetId])
        if (rule->nRuleType == kUturn)
            SetUturnLane(rule->shapes, attach ? GetLaneShape(presetId, RuleLane(rule->config)) : nullptr);
}

// Judges the rules in the table, that is, those of the current scene. An unfinished drawing is
// reported before the names are looked at.
bool QIvsMultiSceneTrafficEventConfigWidget::CheckRules(bool showMessages)
{
    auto fail = [this, showMessages](const QString& text) {
        if (showMessages)
            ShowIvsMessage(2, text, parentWidget());
        return false;
    };
    if (m_ruleOperator->IsDrawing() || m_ruleOperator->HasIncompleteShape())
        return fail(tr("Please complete rule drawing!"));
    QStringList names;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row)
        if (MultiSceneRuleItem* rule = RuleAt(row))
            names << rule->strName;
    const QString refusal = RuleNamesRefusal(names);
    return refusal.isEmpty() || fail(refusal);
}

bool QIvsMultiSceneTrafficEventConfigWidget::CheckRuleLanes(bool showMessages)
{
    QList<LaneBoundRule> bound;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row)
        if (MultiSceneRuleItem* rule = RuleAt(row); rule && IsLaneBound(int(rule->nRuleType)))
            bound << LaneBoundRule{int(rule->nRuleType), RuleLane(rule->config), rule->strName};
    RuleLaneLimits limits;
    // Lane numbers are judged against the rows of the lane table, so both tables must show the
    // same scene; the scene switch fills them together.
    limits.nLaneCount = m_tblLaneLineWidget->rowCount();
    limits.nDrawnLaneType = kOverYellowLine;
    const QString refusal = RuleLanesRefusal(bound, limits);
    if (!refusal.isEmpty() && showMessages)
        ShowIvsMessage(2, refusal, parentWidget());
    return refusal.isEmpty();
}

// Name, enabled state and preset live in the item and the geometry on the canvas until this copies
// them into the record. It has to run before a record is written.
void QIvsMultiSceneTrafficEventConfigWidget::SyncRuleFromShapes(MultiSceneRuleItem* rule)
{
    IvsRuleRecord& record = rule->config;
    SetRuleName(record, rule->strName);
    SetRuleEnabled(record, rule->bEnable);
    SetRulePreset(record, rule->nPreset);
    if (rule->nRuleType == kUturn) {
        for (int i = 0; i < 3 && i + 1 < rule->shapes.size(); ++i)
            WriteLinePoints(m_videoWidget_Rule, rule->shapes.at(i + 1), RuleUturnLine(record, i));
    } else if (HasRegion(int(rule->nRuleType)) && !rule->shapes.isEmpty()) {
        ReadRecordPolygon(m_videoWidget_Rule, rule->shapes.first(), RuleRegion(record));
    }
}

bool QIvsMultiSceneTrafficEventConfigWidget::GetRulesFromUI()
{
    // The map is ordered by preset: rules go out grouped by ascending preset, whatever the scene order.
    QList<IvsRuleToWrite> toWrite;
    for (auto& entry : m_rules)
        for (MultiSceneRuleItem* rule : entry.second) {
            // Covers the rules of every scene, not just the one shown, and comes first because
            // RuleToWrite takes the record as it stands.
            SyncRuleFromShapes(rule);
            toWrite << RuleToWrite(rule->config);
        }
    return WriteRuleBuffer(&m_ruleList, toWrite);
}

bool QIvsMultiSceneTrafficEventConfigWidget::LoadRules()
{
    for (const IvsStoredRule& stored : ReadRuleBuffer(m_ruleList)) {
        const IvsRuleRecord record = stored.ToRecord();
        // The -1 has the caps index looked up by type, and the 0 is no real preset: the stored
        // record supplies that. The first rule that cannot be created ends the load, and those
        // before it stay in m_rules until ClearRules.
        MultiSceneRuleItem* rule = CreateRuleItem(stored.nRuleType, 0, &record, -1, 0);
        if (!rule)
            return false;
        // Creates the list for a preset that has no scene yet. AddSceneRow keeps such a list, and
        // GetRulesFromUI writes its rules even if no scene ever claims the preset.
        m_rules[rule->nPreset].append(rule);
    }
    return true;
}

// The operator and the rows go before the items, since both refer to them.
void QIvsMultiSceneTrafficEventConfigWidget::ClearRules()
{
    m_ruleOperator->Clear();
    const bool handler = m_bRuleTableHandler;
    m_bRuleTableHandler = false;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleTableHandler = handler;
    for (auto& entry : m_rules)
        for (MultiSceneRuleItem* rule : entry.second)
            DeleteRuleItem(rule);
    m_rules.clear();
}
