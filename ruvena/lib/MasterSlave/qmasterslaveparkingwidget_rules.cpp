// The master-slave parking page's rules: the rule table and its handlers, a parking rule's own object
// filter, the rule checks, and the rule record they are shown from and written to.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperegion.h"
#include "Pages/qobjectfilterwidget.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/parkingpagesteps.h"
#include "Traffic/rulebuttons.h"
#include "Traffic/rulechecks.h"
#include "Traffic/ruleleave.h"
#include "Traffic/rulepanel.h"
#include "Traffic/rulerecorditem.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsobjectfilter.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

namespace {
// The rule type numbers this page can build; they are compared with the type in the capabilities
// and in stored records. The first and third also need lanes, see CheckRuleLanes.
constexpr int kRuleRetrograde = 258;
constexpr int kRuleParking = 264;
constexpr int kRuleOverYellowLine = 267;
constexpr int kRuleParkingDetection = 278;
// Size of the stack buffer in WriteRuleConfig; a shape with more points is not read into it.
constexpr int kPointRoom = 64;

bool IsPageRuleType(int ruleType)
{
    return ruleType == kRuleRetrograde || ruleType == kRuleParking || ruleType == kRuleOverYellowLine
           || ruleType == kRuleParkingDetection;
}

// Finds the flag inside the record's own bytes, so writing through the pointer changes the record.
// The result is null when the type has no layout, the layout has no such flag, or the flag would
// not fit.
int32_t* CustomFilterFlag(IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(record.RuleType());
    // The negative offset is ruled out before the cast to unsigned. The end of the field counts,
    // not its start: offset 100 needs 104 bytes, so a record of 102 gives null and one of 104
    // passes.
    if (!layout || layout->nCustomFilterOffset < 0 || record.IsNull()
        || uint32_t(layout->nCustomFilterOffset) + sizeof(int32_t) > record.Size())
        return nullptr;
    return reinterpret_cast<int32_t*>(record.Data() + layout->nCustomFilterOffset);
}

// Same checks as CustomFilterFlag, but for a whole IvsObjectFilter, so the offset plus the full
// filter size must fit in the record.
IvsObjectFilter* RecordObjectFilter(IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(record.RuleType());
    if (!layout || layout->nObjectFilterOffset < 0 || record.IsNull()
        || uint32_t(layout->nObjectFilterOffset) + sizeof(IvsObjectFilter) > record.Size())
        return nullptr;
    return reinterpret_cast<IvsObjectFilter*>(record.Data() + layout->nObjectFilterOffset);
}
} // namespace

void QMasterSlaveParkingWidget::FillRuleTypes()
{
    FillParkingRuleTypes(m_cmbRuleType, m_bRuleTypeHandler, m_pSceneCaps, m_pRuleConfigDialog);
}

// A name is taken if a row shows it or a kept rule has it. Kept rules have no row but are written
// back with the others, so a name missing from the table could still clash.
QString QMasterSlaveParkingWidget::GetDefaultRuleName() const
{
    return FreeRuleName(MaxSceneRules(m_pAnalyseCaps), [this](const QString& name) {
        for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r)
            if (QRuleItemWidget* row = RuleRowWidget(r); row && row->GetRuleName() == name)
                return true;
        return StoredRuleNamed(m_keptRules, name);
    });
}

// Builds the record first and the item around it; a null result means the type or record cannot be
// used here, and callers must then leave the table as it was. The caller owns the returned item
// until it is put into a row.
ParkingRuleItem* QMasterSlaveParkingWidget::CreateRuleItem(int ruleType, const IvsRuleRecord* stored, int capIndex)
{
    // A single-scene page: no preset.
    IvsRuleRecord record = ParkingRuleRecord(
        IvsRuleEditor::MasterSlaveParking, ruleType, IsPageRuleType(ruleType), stored, capIndex, m_pSceneCaps,
        m_pSplitCaps, [this]() { return GetDefaultRuleName(); }, 0, this);
    if (record.IsNull())
        return nullptr;

    ParkingRuleItem* rule = new ParkingRuleItem;
    // Only this type gets its own object filter. pObjectFilter points into the record's bytes, so
    // edits made through it need no separate copy in WriteRuleConfig. For the other types it is
    // not set here, and code elsewhere tests it before use.
    if (ruleType == kRuleParkingDetection) {
        const int32_t* flag = CustomFilterFlag(record);
        rule->bCustomFilter = flag && *flag != 0;
        rule->pObjectFilter = RecordObjectFilter(record);
        rule->nObjectFilterPresent = rule->pObjectFilter ? 1 : 0;
    }
    HoldRuleRecord(*rule, rule->typeRecord, std::move(record), capIndex, ruleType);

    // Read from typeRecord, after the record has been moved there. A rule without a region gets an
    // empty shape, so shapes has one entry either way, and WriteRuleConfig reads it at index 0.
    const IvsPolygon* region = RuleRegion(rule->typeRecord);
    QShapeRegion* shape = CreateRegionShape(m_videoWidget_Rule, region ? region->points : nullptr,
                                            region ? std::clamp(region->nPointCount, 0, int(kIvsMaxShapePoints)) : 0);
    if (ruleType == kRuleParkingDetection) {
        shape->SetName(tr("Parking Region"));
    } else {
        shape->SetName(tr("Detect Region"));
        shape->SetMaxPointCount(MaxRegionPoints());
    }
    rule->shapes << shape;
    return rule;
}

ParkingRuleItem* QMasterSlaveParkingWidget::RuleAtRow(int row) const
{
    return RuleOfRow<ParkingRuleItem>(m_tblRulesWidget, row);
}

QRuleItemWidget* QMasterSlaveParkingWidget::RuleRowWidget(int row) const
{
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

// The row carries the rule pointer as its data, which is how RuleAtRow finds it later. A null
// return leaves the table without a new row, and ShowRules uses it to tell which stored rules
// could not be built.
QRuleItemWidget* QMasterSlaveParkingWidget::AddRuleRow(int ruleType, const IvsRuleRecord* stored, int capIndex)
{
    ParkingRuleItem* rule = CreateRuleItem(ruleType, stored, capIndex);
    if (!rule)
        return nullptr;
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, rule->strName, rule->bEnable, RuleRowData(rule));
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QMasterSlaveParkingWidget::on_btnDelRuleItem_clicked);
    return widget;
}

void QMasterSlaveParkingWidget::ShowRules()
{
    if (!m_pRules)
        return;
    if (m_pRules->nRuleCount <= 0) {
        // A device without rules gets one new rule of the first type.
        on_m_btnAddRule_clicked();
        return;
    }
    // A rule this page cannot build stays on the device: it is written back as it was read.
    m_keptRules << BuildStoredRules(*m_pRules, [this](const IvsStoredRule& stored, const IvsRuleRecord& record) {
        return AddRuleRow(stored.nRuleType, &record, -1) != nullptr;
    });
    // This happens when none of the stored rules could be built: they are all kept and there is no
    // row to select.
    if (m_tblRulesWidget->rowCount() == 0)
        return;
    SelectRowWithout(m_tblRulesWidget, 0, m_bRuleValidateOnSwitch);
}

void QMasterSlaveParkingWidget::ShowRule(ParkingRuleItem* rule)
{
    if (!rule)
        return;
    // Filling the panel changes the type box, and its handler would take that for a choice by the
    // user and replace the rule with a fresh one. The flag stays off until the whole rule is
    // shown.
    m_bRuleTypeHandler = false;
    RulePanel{m_edtRuleName, m_cmbRuleType, &m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*rule, 0, rule->pObjectFilter != nullptr, rule->typeRecord.Data());
    if (rule->pObjectFilter) {
        m_widCustomObjFilterConfig->SetObjectFilter(*rule->pObjectFilter);
        m_widCustomObjFilterConfig->ShowObjectFilter();
    }
    m_bRuleTypeHandler = true;
}

void QMasterSlaveParkingWidget::on_m_btnAddRule_clicked()
{
    if (m_ruleOperator.IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), this);
        return;
    }
    if (m_cmbRuleType->count() == 0)
        return;
    // The rules kept unshown are on the device as well.
    if (m_tblRulesWidget->rowCount() + m_keptRules.size() >= MaxSceneRules(m_pAnalyseCaps)) {
        ShowIvsMessage(2, tr("Outrun max rule number!"), this);
        return;
    }
    // The current rule is checked before the new row exists, so a refused name leaves the table
    // untouched.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), this))
        return;
    const int capIndex = m_cmbRuleType->itemData(0).toInt();
    if (!AddRuleRow(RuleCapsType(m_pSceneCaps, capIndex), nullptr, 0))
        return;
    SelectRowWithout(m_tblRulesWidget, m_tblRulesWidget->rowCount() - 1, m_bRuleValidateOnSwitch);
}

void QMasterSlaveParkingWidget::on_btnDelRuleItem_clicked(int row)
{
    if (m_tblRulesWidget->rowCount() <= 1) {
        ShowIvsMessage(2, tr("It must include one rule at least!"), this);
        return;
    }
    // The row being removed may be the current one, and its name or unfinished drawing should not
    // block the move to another row. The delete button of any row leads here, with that row's
    // number.
    m_bRuleValidateOnSwitch = false;
    RemoveRuleRow(row);
    m_bRuleValidateOnSwitch = true;
}

void QMasterSlaveParkingWidget::RemoveRuleRow(int row)
{
    // The row is taken out and another rule shown through the callback before the removed item is
    // deleted.
    delete TakeParkingRuleRow(m_tblRulesWidget, m_ruleOperator, row,
                              [this](ParkingRuleItem* shown) { ShowRule(shown); });
}

void QMasterSlaveParkingWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    if (!m_bRuleTypeHandler || index < 0)
        return;
    // A change of type replaces the whole rule item, since each type has its own record. The new
    // item is built first, so a failure leaves the old one in place.
    const int row = m_tblRulesWidget->currentRow();
    ParkingRuleItem* old = RuleAtRow(row);
    if (!old)
        return;
    const int capIndex = m_cmbRuleType->itemData(index).toInt();
    ParkingRuleItem* rule = CreateRuleItem(RuleCapsType(m_pSceneCaps, capIndex), nullptr, capIndex);
    if (!rule) {
        // The rule stays as it was, and so does the type shown.
        KeepRuleTypeShown(m_cmbRuleType, m_bRuleTypeHandler, old->nCapsIndex);
        return;
    }
    // A new type starts from its own values: only the name and the enable flag stay.
    rule->strName = old->strName;
    rule->bEnable = old->bEnable;
    // The row and the panel are pointed at the new rule before the old one is deleted; in the
    // other order RuleAtRow would return a deleted item in between.
    RuleRowWidget(row)->SetData(RuleRowData(rule));
    ShowRule(rule);
    delete old;
}

void QMasterSlaveParkingWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    RenameCurrentRule(m_tblRulesWidget, RuleAtRow(m_tblRulesWidget->currentRow()), text);
}

void QMasterSlaveParkingWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || row == previousRow)
        return;
    // A false flag means exactly one change is to be ignored, and it is armed again at once.
    // PutBackRow is given this flag for the step back to the previous row.
    if (!m_bRuleTakeNextChange) {
        m_bRuleTakeNextChange = true;
        return;
    }
    // No row is current, as when the table is emptied; there is nothing to check or show, so only
    // the drawn shapes go.
    if (row < 0) {
        m_ruleOperator.Clear();
        return;
    }
    // The table has already moved when this runs, so a refusal has to move it back. An unfinished
    // drawing is reported before any problem with the name, and the row is restored before the
    // message box opens.
    if (m_bRuleValidateOnSwitch) {
        QString refusal;
        if (m_ruleOperator.IsDrawing())
            refusal = tr("Please complete drawing!");
        else
            refusal = RuleLeaveRefusal(m_tblRulesWidget, previousRow, m_edtRuleName->text());
        if (!refusal.isEmpty()) {
            PutBackRow(m_tblRulesWidget, previousRow, m_bRuleTakeNextChange, m_bRuleRestore);
            ShowIvsMessage(2, refusal, this);
            return;
        }
    }
    // The operator is emptied of the previous rule's shapes before ShowRule puts in those of the
    // new row.
    m_ruleOperator.Clear();
    ShowRule(RuleAtRow(row));
}

void QMasterSlaveParkingWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (m_bReady)
        ReselectPutBackRow(m_tblRulesWidget, m_bRuleRestore);
}

void QMasterSlaveParkingWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !RuleAtRow(m_tblRulesWidget->currentRow()))
        return;
    QList<NormalRuleItem*> rules;
    // The dialog gets the rules of all rows, in table order, not just the current one; the current
    // row only has to exist.
    for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r)
        if (ParkingRuleItem* rule = RuleAtRow(r))
            rules << rule;
    ExecRuleDialog(m_pRuleConfigDialog, rules);
}

void QMasterSlaveParkingWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(m_ruleOperator);
}

void QMasterSlaveParkingWidget::on_m_btnClearRule_clicked()
{
    if (ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow()))
        RedrawShapes(m_ruleOperator, rule->shapes, false);
}

void QMasterSlaveParkingWidget::on_m_rdCustomObjFilter_clicked()
{
    if (ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow())) {
        rule->bCustomFilter = true;
        m_stackedRuleWidget->setCurrentWidget(m_customObjFilterPage);
    }
}

void QMasterSlaveParkingWidget::on_m_rdGlobalObjFilter_clicked()
{
    // Only the choice changes: the rule's own filter values stay in its record and are there again
    // if the custom filter is chosen later.
    if (ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow()))
        rule->bCustomFilter = false;
}

void QMasterSlaveParkingWidget::on_ctrlCustomObjFilterBack_clicked(bool custom)
{
    ParkingRuleItem* rule = RuleAtRow(m_tblRulesWidget->currentRow());
    if (rule) {
        rule->bCustomFilter = custom;
        // The values are stored whichever way the page is left, even when the global filter is
        // chosen. Rules without their own filter have no place for them.
        if (rule->pObjectFilter)
            *rule->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();
    }
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    // setChecked does not emit clicked, so the two radio button handlers do not run and the filter
    // page is not opened again.
    m_rdGlobalObjFilter->setChecked(!custom);
    m_rdCustomObjFilter->setChecked(custom);
}

void QMasterSlaveParkingWidget::ClearRules()
{
    m_ruleOperator.Clear();
    // The pointers are collected first, because the rows are the only way to reach them. The items
    // are deleted after the table is emptied, so a row change during that still finds live rules.
    QList<ParkingRuleItem*> rules;
    for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r)
        if (ParkingRuleItem* rule = RuleAtRow(r))
            rules << rule;
    ClearTableWidget(m_tblRulesWidget);
    qDeleteAll(rules);
    m_keptRules.clear();
}

bool QMasterSlaveParkingWidget::CheckRules()
{
    // The filter shapes are checked only while their page is open, as that is when they may be
    // half edited.
    if (m_stackedRuleWidget->currentWidget() == m_customObjFilterPage
        && !m_widCustomObjFilterConfig->CheckFilterShapes())
        return false;
    if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete rule drawing!"), this);
        return false;
    }
    QStringList names;
    // A row without a rule adds an empty name, so the list keeps one entry per row.
    for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r)
        names << (RuleAtRow(r) ? RuleAtRow(r)->strName : QString());
    QString refusal = RuleNamesRefusal(names);
    // RuleNamesRefusal sees only the names in the table; a clash with a kept rule is looked for
    // separately, and only if the first check found nothing to report.
    if (refusal.isEmpty()
        && std::any_of(names.cbegin(), names.cend(),
                       [this](const QString& name) { return StoredRuleNamed(m_keptRules, name); }))
        refusal = tr("Rule name can't repeat!");
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

bool QMasterSlaveParkingWidget::CheckRuleLanes()
{
    // Only these two types are passed as needing lanes, along with the number of rows in the lane
    // table. This joins two parts of the page, so it can change its answer after a lane is
    // deleted.
    const QString refusal = ParkingRuleLanesRefusal(m_tblRulesWidget, {kRuleRetrograde, kRuleOverYellowLine},
                                                    m_tblLaneLineWidget->rowCount());
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

void QMasterSlaveParkingWidget::WriteRuleConfig(ParkingRuleItem* rule)
{
    IvsRuleRecord& record = rule->typeRecord;
    SetRuleName(record, rule->strName);
    SetRuleEnabled(record, rule->bEnable);
    if (IvsPolygon* polygon = RuleRegion(record)) {
        QIShapeBase* region = rule->shapes.value(0, nullptr);
        // The size is checked before the buffer is filled. With no shape, or with more than 64
        // points, the polygon in the record stays as it was.
        if (region && region->GetPoints().size() <= kPointRoom) {
            IvsPoint points[kPointRoom];
            int count = 0;
            GetPolygonPoints(m_videoWidget_Rule, region, points, &count);
            polygon->nPointCount = std::clamp(count, 0, int(kIvsMaxShapePoints));
            // The whole array is cleared before the copy, so old points do not remain behind the
            // new ones: a region cut from 6 points to 4 ends with 4 points followed by empty
            // entries.
            std::fill(std::begin(polygon->points), std::end(polygon->points), IvsPoint());
            std::copy(points, points + polygon->nPointCount, polygon->points);
        }
    }
    if (int(rule->nRuleType) == kRuleParkingDetection)
        if (int32_t* flag = CustomFilterFlag(record))
            *flag = rule->bCustomFilter ? 1 : 0;
}

void QMasterSlaveParkingWidget::GetRuleConfig(IvsAnalyseRule* rules)
{
    if (!CheckUI() || !rules)
        return;
    // With the filter page still open, its values have not been stored by the Back handler yet, so
    // they are taken over here before the records are written.
    if (m_stackedRuleWidget->currentWidget() == m_customObjFilterPage)
        if (ParkingRuleItem* current = RuleAtRow(m_tblRulesWidget->currentRow()); current && current->pObjectFilter)
            *current->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();
    QList<IvsRuleToWrite> toWrite;
    for (int r = 0; r < m_tblRulesWidget->rowCount(); ++r) {
        ParkingRuleItem* rule = RuleAtRow(r);
        if (!rule)
            continue;
        // The enable state is read from the row's check box here and must be in the rule before
        // WriteRuleConfig copies it to the record, which is then added to the list.
        rule->bEnable = RuleRowWidget(r)->GetCheckState() == Qt::Checked;
        WriteRuleConfig(rule);
        toWrite << RuleToWrite(rule->typeRecord);
    }
    // Then the rules the page kept without building them, as they were read.
    WriteParkingRules(rules, toWrite, m_keptRules);
}
