// The rules page: the traffic rules of the channel, their regions and the rule dialog.
#include "Traffic/qivstrafficeventconfigwidget.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulerows.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/rulebuttons.h"
#include "Traffic/ruleleave.h"
#include "Traffic/rulepanel.h"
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

constexpr int kRuleCrossRegion = 3;
constexpr int kCustomFilterOffset = 0x535e0;   // CrossRegionDetection's own-filter flag
constexpr int kNameBytes = 128;
// 0x80 is 128, equal to kNameBytes: the enable byte follows directly after the name field.
constexpr int kEnableOffset = 0x80;

// The types whose rule draws its own region inside the detect region.
bool HasOwnRegion(quint64 type)
{
    switch (type) {
    case 3:
    case 12:
    case 13:
    case 264:
    case 301:
    case 302: return true;
    default: return false;
    }
}

} // namespace

// ---- items ----------------------------------------------------------------------------------------------------

NormalRuleItem* QIvsTrafficEventConfigWidget::CreateRuleItem(quint64 type, const void* data, int capsIndex)
{
    const int capsCount = RuleCapsCount(m_sceneCaps.get());
    // A negative index means the caller knows just the type, as when stored rules are shown. If
    // the lookup finds nothing either, the range check below refuses the rule.
    if (capsIndex < 0)
        capsIndex = RuleCapsIndexOf(m_sceneCaps.get(), int(type));
    if (capsIndex < 0 || capsIndex >= capsCount) {
        ShowIvsMessage(3, tr("Rule is not exist!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    // The lookup takes an int, so larger types are refused before the conversion: 0x100000003
    // would otherwise be cut down to 3 and pass for a cross-region rule.
    const IvsTrafficRuleLayout* layout = type <= 0xFFFFFFFFull ? FindTrafficRuleLayout(int(type)) : nullptr;
    if (!layout || !EditorCreatesRule(IvsRuleEditor::TrafficEvent, int(type))) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }

    IvsRuleRecord record;
    if (data) {
        // Exactly nRecordSize bytes are described to FromBytes, so the caller's data must be at
        // least that long.
        record = IvsRuleRecord::FromBytes(int(type), layout->nRecordSize, data, layout->nRecordSize);
    } else {
        // The lowest "Rule%1" no row uses; empty once every number up to the maximum is taken.
        const QString name = FreeRuleName(MaxSceneRules(m_analyseCaps.get()), [this](const QString& taken) {
            // With -1 no row is left out of the comparison. Kept rules count too, because they are
            // written back along with the shown ones and would clash.
            return RuleNameTakenByOtherRow(m_tblRulesWidget, taken, -1) || KeptRuleNamed(taken);
        });
        record = NewPageRuleRecord(IvsRuleEditor::TrafficEvent, int(type), m_sceneCaps.get(), capsIndex,
                                   m_splitCaps.get(), name, 0);
    }
    if (record.IsNull()) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }

    auto* item = new NormalRuleItem;
    item->nCapsIndex = capsIndex;
    item->nRuleType = type;
    item->strName = RuleName(record);
    item->bEnable = RuleEnabled(record);
    item->nRecordSize = int32_t(record.Size());
    // The item gets its own copy, so the caller's data and the local record may go away
    // afterwards.
    item->record.reset(new uint8_t[record.Size()]);
    std::memcpy(item->record.get(), record.Data(), record.Size());
    // Both pointers lead into the item's own buffer. They stay valid only while that buffer does,
    // so replacing item->record means setting them again.
    item->pEventHandler = reinterpret_cast<IvsEventHandler*>(item->record.get() + layout->nEventHandlerOffset);
    item->pTimeSections = reinterpret_cast<TimeSection*>(item->record.get() + layout->nTimeSectionsOffset);
    item->bCustomFilter = false;
    // No object filter of its own in this editor: the filter box stays hidden.
    item->pObjectFilter = nullptr;

    if (HasOwnRegion(type) && layout->nRegionOffset >= 0) {
        // The order of the shapes matters: SetRuleImitatedShapes expects the copy first, and
        // StoreRuleItem reads the rule's own region from index 1.
        auto* copy = new QShapeImitater;
        copy->SetName(tr("Max Detect Region"));
        copy->SetImitatedShape(DetectRegion());
        item->shapes.append(copy);

        IvsPolygon polygon;
        // Copied into a local polygon rather than accessed through a cast pointer, so the offset
        // inside the byte buffer need not be aligned.
        std::memcpy(static_cast<void*>(&polygon), item->record.get() + layout->nRegionOffset, sizeof polygon);
        const int count = std::clamp(int(polygon.nPointCount), 0, kIvsMaxShapePoints);
        QShapeRegion* region = CreateRegionShape(m_videoWidget_Rule, polygon.points, count);
        region->SetName(tr("Detect Region"));
        const int limit = RegionPointLimit();
        // Fewer than 3 points cannot enclose an area, so such a limit is ignored and the shape
        // keeps its own.
        if (limit >= 3)
            region->SetMaxPointCount(limit);
        item->shapes.append(region);
    }
    return item;
}

QRuleItemWidget* QIvsTrafficEventConfigWidget::AddRuleRow(quint64 type, const void* data, int capsIndex)
{
    NormalRuleItem* item = CreateRuleItem(type, data, capsIndex);
    if (!item)
        return nullptr;
    // The row stores the item's address as a number and does not own it. Code that drops a row or
    // gives it another item must delete the old item itself, as on_btnDelRuleItem_clicked,
    // RemoveAllRules and the type change do.
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, item->strName, item->bEnable,
                                            QVariant::fromValue<qulonglong>(quintptr(item)));
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QIvsTrafficEventConfigWidget::on_btnDelRuleItem_clicked);
    return widget;
}

NormalRuleItem* QIvsTrafficEventConfigWidget::RuleOfRow(int row) const
{
    return RuleItemAt(m_tblRulesWidget, row);
}

// ---- showing ----------------------------------------------------------------------------------------------------

void QIvsTrafficEventConfigWidget::FillRuleTypeList()
{
    // Filling the box can emit currentIndexChanged, which would replace the current rule with a
    // new one. The previous flag value is restored, rather than true, so a caller that had muted
    // the slot keeps it muted.
    const bool handler = m_bRuleTypeEnabled;
    m_bRuleTypeEnabled = false;
    FillRuleTypeBox(m_cmbRuleType, m_sceneCaps.get());
    m_bRuleTypeEnabled = handler;
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_sceneCaps.get());
}

void QIvsTrafficEventConfigWidget::ShowRules()
{
    // The kept entries belong to one load; leftovers would count against the rule limit and block
    // names.
    m_unbuiltRules.clear();
    m_unbuiltFlowEntries.clear();
    const QList<IvsStoredRule> stored = ReadRuleBuffer(m_rules);
    // With neither stored rules nor flow states, the page starts with one default rule, created as
    // if the add button had been pressed.
    if (stored.isEmpty() && m_flowStates.empty()) {
        on_m_btnAddRule_clicked();
        return;
    }

    m_bRuleChangeChecks = false;
    for (const IvsStoredRule& entry : stored) {
        const IvsRuleRecord record = entry.ToRecord();
        // Going through uint32_t avoids sign extension: a type of -1 becomes 0xFFFFFFFF, which
        // still fits the 32-bit check in CreateRuleItem.
        if (AddRuleRow(quint64(uint32_t(entry.nRuleType)), record.Data(), -1))
            continue;
        // What the page cannot show goes back to the device as it came.
        m_unbuiltRules.append(entry);
    }
    for (const std::unique_ptr<IvsTrafficFlowStateRule>& flow : m_flowStates) {
        if (!flow || AddRuleRow(quint64(kIvsRuleTypeFlowState), flow.get(), -1))
            continue;
        // A flow state that gets no row is kept as the raw bytes of its entry, under its lane, so
        // fields the page does not know are kept as well.
        if (const IvsTrafficFlowEntry* entry = FlowEntryAt(m_flowStat.get(), flow->nLane))
            m_unbuiltFlowEntries.insert(flow->nLane, QByteArray(reinterpret_cast<const char*>(entry),
                                                                int(sizeof *entry)));
    }
    m_bRuleChangeChecks = true;
    // Possible although rules were read: every one of them may have ended up in the kept lists.
    if (m_tblRulesWidget->rowCount() == 0)
        return;
    // No rule is being left here, so the name and drawing checks are off while the first row is
    // selected.
    m_bRuleChangeChecks = false;
    m_tblRulesWidget->setCurrentCell(0, 0);
    m_bRuleChangeChecks = true;
    // The table's handler acts only while the editor is ready: otherwise the row is shown here.
    if (!IsReady())
        ShowRule(RuleOfRow(0));
}

void QIvsTrafficEventConfigWidget::ShowRule(NormalRuleItem* rule)
{
    if (!rule)
        return;
    // Showing a rule sets the type box; with the slot live, that would count as the user choosing
    // a type and would rebuild the rule.
    m_bRuleTypeEnabled = false;
    // The rules of this editor have no object filter of their own.
    RulePanel{m_edtRuleName, m_cmbRuleType, &m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*rule, 1, rule->pObjectFilter != nullptr, rule->record.get());
    m_bRuleTypeEnabled = true;
}

void QIvsTrafficEventConfigWidget::SetRuleImitatedShapes(bool on)
{
    // Switching on without a detect region has the same effect as switching off, since
    // DetectRegion returns null then.
    QIShapeBase* region = on ? DetectRegion() : nullptr;
    const QList<NormalRuleItem*> items = RuleItems();
    for (NormalRuleItem* item : items)
        if (!item->shapes.isEmpty())
            if (auto* copy = qobject_cast<QShapeImitater*>(item->shapes.first()))
                copy->SetImitatedShape(region);
}

// ---- writing and clearing ----------------------------------------------------------------------------------

void QIvsTrafficEventConfigWidget::StoreRuleItem(int row)
{
    NormalRuleItem* item = RuleOfRow(row);
    if (!item || !item->record)
        return;
    uint8_t* record = item->record.get();
    // The row's check box is the source for the enabled state, so it is read here before the
    // record is written.
    item->bEnable = RuleRowWidget(m_tblRulesWidget, row)->GetCheckState() == Qt::Checked;
    // The whole field is cleared first, so no bytes of a longer earlier name remain behind a
    // shorter one.
    std::memset(record, 0, kNameBytes);
    CopyTextToField(item->strName, reinterpret_cast<char*>(record), kNameBytes);
    record[kEnableOffset] = item->bEnable ? 1 : 0;
    // The offset exists in the cross-region record only; writing it for other types would hit
    // unrelated data or run past the buffer.
    if (item->nRuleType == quint64(kRuleCrossRegion)) {
        const int32_t custom = item->bCustomFilter ? 1 : 0;
        std::memcpy(record + kCustomFilterOffset, &custom, sizeof custom);
    }
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(int(item->nRuleType));
    // Needs the second shape: index 0 is the copy of the detect region, which is not stored with
    // the rule.
    if (HasOwnRegion(item->nRuleType) && layout && layout->nRegionOffset >= 0 && item->shapes.size() > 1) {
        IvsPolygon polygon;
        ReadRecordPolygon(m_videoWidget_Rule, item->shapes.at(1), &polygon);
        std::memcpy(record + layout->nRegionOffset, static_cast<const void*>(&polygon), sizeof polygon);
    }
}

void QIvsTrafficEventConfigWidget::RemoveAllRules()
{
    m_ruleOperator.Clear();
    // Collected before the table is cleared, because the rows hold the addresses of the items.
    const QList<NormalRuleItem*> items = RuleItems();
    const bool checks = m_bRuleChangeChecks;
    m_bRuleChangeChecks = false;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleChangeChecks = checks;
    // Deleted last, when neither the operator nor the table refers to the items any more.
    qDeleteAll(items);
    m_unbuiltRules.clear();
    m_unbuiltFlowEntries.clear();
}

// ---- slots ----------------------------------------------------------------------------------------------------

void QIvsTrafficEventConfigWidget::on_m_btnAddRule_clicked()
{
    if (m_ruleOperator.IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), parentWidget());
        return;
    }
    if (m_cmbRuleType->count() == 0)
        return;
    const int maxRules = MaxSceneRules(m_analyseCaps.get());
    // Kept rules take up room as well: with a maximum of 10, eight rows and two kept rules,
    // another one is refused.
    if (m_tblRulesWidget->rowCount() + KeptRuleCount() >= maxRules) {
        ShowIvsMessage(2, tr("Outrun max rule number!"), parentWidget());
        return;
    }
    // The rule shown is left for the new one: its name must do.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), parentWidget()))
        return;
    // The item data is an index into m_sceneCaps->rules, not the position in the box. A new rule
    // starts with the first type listed.
    const int capsIndex = m_cmbRuleType->itemData(0).toInt();
    if (capsIndex < 0 || capsIndex >= RuleCapsCount(m_sceneCaps.get()))
        return;
    if (!AddRuleRow(quint64(uint32_t(m_sceneCaps->rules[capsIndex].nRuleType)), nullptr, capsIndex))
        return;
    const int row = m_tblRulesWidget->rowCount() - 1;
    // Leaving the old row was already checked above, so the table's slot need not ask a second
    // time.
    m_bRuleChangeChecks = false;
    m_tblRulesWidget->setCurrentCell(row, 0);
    m_bRuleChangeChecks = true;
    // The table's handler acts only while the editor is ready: otherwise the row is shown here.
    if (!IsReady())
        ShowRule(RuleOfRow(row));
}

void QIvsTrafficEventConfigWidget::on_btnDelRuleItem_clicked(int row)
{
    // Counts shown rows only; kept rules do not make up for the last row.
    if (m_tblRulesWidget->rowCount() <= 1) {
        ShowIvsMessage(2, tr("It must include one rule at least!"), parentWidget());
        return;
    }
    NormalRuleItem* item = RuleOfRow(row);
    if (!item)
        return;
    // The operator only holds the shown rule's shapes; they are deleted with the item below.
    for (QIShapeBase* shape : qAsConst(item->shapes)) {
        if (m_ruleOperator.ContainsShape(shape)) {
            // One match is enough, as Clear drops all the shapes. The empty operator also tells
            // the end of this method that a rule has to be shown again.
            m_ruleOperator.Clear();
            break;
        }
    }
    // The row that goes may be the current one, and its name or unfinished drawing must not hold
    // up the move to another row.
    m_bRuleChangeChecks = false;
    // The row widget sent the signal: the table deletes it once control is back in the event loop.
    m_tblRulesWidget->removeCellWidget(row, 0);
    RemoveRuleTableRow(m_tblRulesWidget, row);
    m_bRuleChangeChecks = true;
    // Deleted after its row is gone, so a table slot that ran during the removal could not look up
    // a dead item.
    delete item;
    // When the row that was current went, the new current row is shown even if the table kept its number.
    if (m_ruleOperator.GetShapeCount() == 0)
        if (NormalRuleItem* shown = RuleOfRow(m_tblRulesWidget->currentRow()))
            ShowRule(shown);
}

void QIvsTrafficEventConfigWidget::on_m_btnRuleConfig_clicked()
{
    NormalRuleItem* current = RuleOfRow(m_tblRulesWidget->currentRow());
    if (!m_pRuleConfigDialog || !current)
        return;
    // The dialog receives the items of the whole page, though it opens only when a current row
    // exists.
    ExecRuleDialog(m_pRuleConfigDialog, RuleItems());
}

void QIvsTrafficEventConfigWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(m_ruleOperator);
}

void QIvsTrafficEventConfigWidget::on_m_btnClearRule_clicked()
{
    if (NormalRuleItem* item = RuleOfRow(m_tblRulesWidget->currentRow()))
        RedrawShapes(m_ruleOperator, item->shapes, false);
}

void QIvsTrafficEventConfigWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    // Index -1 is what a combo box reports when it is emptied; the flag is off while the code
    // itself sets the box.
    if (!m_bRuleTypeEnabled || index < 0)
        return;
    const int row = m_tblRulesWidget->currentRow();
    NormalRuleItem* old = RuleOfRow(row);
    if (!old)
        return;
    const int capsIndex = m_cmbRuleType->itemData(index).toInt();
    const int capsCount = RuleCapsCount(m_sceneCaps.get());
    // The new rule is built before anything of the old one is touched, so a failure leaves the row
    // intact.
    NormalRuleItem* item = capsIndex >= 0 && capsIndex < capsCount
                               ? CreateRuleItem(quint64(uint32_t(m_sceneCaps->rules[capsIndex].nRuleType)), nullptr,
                                                capsIndex)
                               : nullptr;
    if (!item) {
        // The rule stays as it was, and so does the type shown.
        m_bRuleTypeEnabled = false;
        SetComboCurrentData(m_cmbRuleType, old->nCapsIndex);
        m_bRuleTypeEnabled = true;
        return;
    }
    // Only the name and the enabled state carry over; the rest, including the region, starts from
    // the new type's defaults. The new record came with a free name of its own, so its name field
    // is overwritten too.
    item->strName = old->strName;
    item->bEnable = old->bEnable;
    std::memset(item->record.get(), 0, kNameBytes);
    CopyTextToField(item->strName, reinterpret_cast<char*>(item->record.get()), kNameBytes);
    item->record[kEnableOffset] = item->bEnable ? 1 : 0;
    // The row must point to the new item before the old one is deleted, because RuleOfRow reads
    // the address from there.
    RuleRowWidget(m_tblRulesWidget, row)->SetData(QVariant::fromValue<qulonglong>(quintptr(item)));
    ShowRule(item);
    delete old;
}

void QIvsTrafficEventConfigWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    RenameCurrentRule(m_tblRulesWidget, RuleOfRow(m_tblRulesWidget->currentRow()), text);
}

void QIvsTrafficEventConfigWidget::on_m_tblRulesWidget_currentCellChanged(int currentRow, int, int previousRow, int)
{
    // Moves within a row do not change the rule. Before the editor is ready, ShowRules and the add
    // button show the row themselves.
    if (!IsReady() || currentRow == previousRow)
        return;
    if (!m_bRuleTableArmed) {
        // The change back to the previous row that a refusal below made.
        m_bRuleTableArmed = true;
        return;
    }
    // A negative row means that the table has no current cell, so there is no rule to show.
    if (currentRow < 0) {
        m_ruleOperator.Clear();
        return;
    }
    if (m_bRuleChangeChecks && previousRow >= 0 && RuleOfRow(previousRow)) {
        const QString refusal = m_ruleOperator.IsDrawing()
                                    ? tr("Please complete drawing!")
                                    : RuleLeaveRefusal(m_tblRulesWidget, previousRow, m_edtRuleName->text());
        if (!refusal.isEmpty()) {
            // Example: a move from row 2 to row 4 is refused. setCurrentCell(2, 0) calls this slot
            // again with current 2 and previous 4; that inner call finds the flag off, switches it
            // on and returns, so row 2 is neither checked nor shown anew.
            m_bRuleTableArmed = false;
            m_tblRulesWidget->setCurrentCell(previousRow, 0);
            // The selection can still follow the click after the current cell was put back;
            // itemSelectionChanged uses this flag to select the right row again.
            m_bRuleRestorePending = true;
            ShowIvsMessage(2, refusal, parentWidget());
            return;
        }
    }
    // The shapes of the rule being left come out before those of the new one are shown.
    m_ruleOperator.Clear();
    ShowRule(RuleOfRow(currentRow));
}

void QIvsTrafficEventConfigWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!m_bRuleRestorePending)
        return;
    // Reset first, because setCurrentCell below changes the selection and can call this slot
    // again; the second call then returns at once.
    m_bRuleRestorePending = false;
    const int row = m_tblRulesWidget->currentRow();
    if (row >= 0)
        m_tblRulesWidget->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int QIvsTrafficEventConfigWidget::KeptRuleCount() const
{
    // Rules without a row still belong to the channel, so the add button includes them in its
    // limit.
    return m_unbuiltRules.size() + m_unbuiltFlowEntries.size();
}

bool QIvsTrafficEventConfigWidget::KeptRuleNamed(const QString& name) const
{
    if (StoredRuleNamed(m_unbuiltRules, name))
        return true;
    for (const QByteArray& entry : m_unbuiltFlowEntries) {
        // An entry shorter than the structure is skipped, so the name is not read past the end of
        // the array.
        if (size_t(entry.size()) < sizeof(IvsTrafficFlowEntry))
            continue;
        const char* field = entry.constData() + offsetof(IvsTrafficFlowEntry, szName);
        // The length is bounded because a name that fills the whole field has no terminating zero.
        if (QString::fromLocal8Bit(field, int(qstrnlen(field, sizeof(IvsTrafficFlowEntry::szName)))) == name)
            return true;
    }
    return false;
}
