// The rules page of the single-scene traffic page: the rule table, its rule items with their type records and
// shapes, the rule checks, and the rule and traffic-flow records they are read from and written to.
#include "Traffic/qipctrafficeventwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalrulerows.h"
#include "Pages/normalruletypes.h"
#include "Pages/recordpolygon.h"
#include "Records/ivsflowentries.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/rulebuttons.h"
#include "Traffic/rulechecks.h"
#include "Traffic/ruleleave.h"
#include "Traffic/rulepanel.h"
#include "Traffic/rulerecorditem.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivstrafficflow.h"

namespace {
// The enable byte is read and written at this fixed place for each type handled here, while the
// lane, region and handler offsets come from the type's layout.
constexpr int kEnableOffset = 0x80;
constexpr uint32_t kRuleTypeCrossRegion = 3;
// Rules of this type share the table with the others but are stored elsewhere: GetRulesFromUI
// leaves them out and GetFlowStatFromUI writes them by lane.
constexpr uint32_t kRuleFlowState = 281;
// The rule types whose lane numbers must differ between rules of one type.
constexpr uint32_t kLaneCheckedTypes[] = {27, 258, 262, 263, kRuleFlowState};
// The rule types drawn with a region of their own inside the detect region.
constexpr uint32_t kRegionRuleTypes[] = {kRuleTypeCrossRegion, 264, 301, 302};

// The layout of a rule type this page creates; null for another type (or a code above 32 bits).
const IvsTrafficRuleLayout* PageRuleLayout(uint64_t ruleType)
{
    // The range is tested before the cast, because int would drop the upper bits: 0x100000003
    // would turn into 3 and pass for a cross-region rule.
    if (ruleType > 0xFFFFFFFFull || !EditorCreatesRule(IvsRuleEditor::IpcTraffic, int(ruleType)))
        return nullptr;
    return FindTrafficRuleLayout(int(ruleType));
}

bool HasOwnRegion(uint64_t ruleType)
{
    return std::find(std::begin(kRegionRuleTypes), std::end(kRegionRuleTypes), ruleType) != std::end(kRegionRuleTypes);
}

int LayoutLane(const IvsTrafficRuleLayout& layout, const uint8_t* record)
{
    // A negative offset marks a type without a lane. The result is then -1, which
    // GetFlowStatFromUI treats as having no entry.
    return layout.nLaneOffset >= 0 && record ? ReadRuleInt(record, layout.nLaneOffset) : -1;
}
} // namespace

// ---- rows and capability entries --------------------------------------------------------------------------

QRuleItemWidget* QIPCTrafficEventWidget::RuleRowWidget(int row) const
{
    // The leading colons are needed: inside the class the plain name means this method, which
    // hides the free function of the same name. The next three methods do the same.
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

NormalRuleItem* QIPCTrafficEventWidget::RuleItemAt(int row) const
{
    return ::RuleItemAt(m_tblRulesWidget, row);
}

QList<NormalRuleItem*> QIPCTrafficEventWidget::RuleItems() const
{
    return ::RuleItems(m_tblRulesWidget);
}

bool QIPCTrafficEventWidget::RuleNameTakenByOtherRow(const QString& name, int row) const
{
    return ::RuleNameTakenByOtherRow(m_tblRulesWidget, name, row);
}

int QIPCTrafficEventWidget::KeptRuleCount() const
{
    // Rules that could not be built have no row but still go back to the device, so they must
    // count towards the rule limit.
    return m_keptRules.size() + m_keptFlowEntries.size();
}

bool QIPCTrafficEventWidget::KeptRuleNamed(const QString& name) const
{
    // A kept rule is not visible in the table, yet its name is taken. Both kept lists are
    // searched, because ordinary rules and flow entries are stored in different forms.
    return StoredRuleNamed(m_keptRules, name)
        || std::any_of(m_keptFlowEntries.cbegin(), m_keptFlowEntries.cend(),
                       [&name](const FlowStateRead& kept) { return RuleName(kept.config) == name; });
}

int QIPCTrafficEventWidget::RuleLane(const NormalRuleItem* item) const
{
    const IvsTrafficRuleLayout* layout = item ? PageRuleLayout(item->nRuleType) : nullptr;
    return layout ? LayoutLane(*layout, item->record.get()) : -1;
}

// Moves to a row on behalf of the page, so the checks for leaving the old row are switched off.
// The flag is set to true at the end whatever it was before, so a caller that needs the checks off
// must turn them off again.
void QIPCTrafficEventWidget::SetCurrentRuleRow(int row)
{
    m_bRuleChangeCheck = false;
    if (m_tblRulesWidget->currentRow() == row) {
        // The table reports no change; the row is shown all the same.
        m_ruleOperator.Clear();
        ShowRule(RuleItemAt(row));
    } else {
        m_tblRulesWidget->setCurrentCell(row, 0);
    }
    m_bRuleChangeCheck = true;
}

// ---- rule types -------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::FillRuleTypes()
{
    // The old value is put back instead of plain true, so a caller that already has the type slot
    // switched off keeps it off. False means that on_m_cmbRuleType_currentIndexChanged ignores
    // changes, which here stops the refilled box from replacing the current rule.
    const bool guard = m_bRuleTypeGuard;
    m_bRuleTypeGuard = false;
    FillRuleTypeBox(m_cmbRuleType, m_pSceneCaps);
    m_bRuleTypeGuard = guard;
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_pSceneCaps);
}

// ---- rule items -------------------------------------------------------------------------------------------

QString QIPCTrafficEventWidget::GetDefaultRuleName() const
{
    // Row -1 matches no row, so none is left out of the comparison and a free name differs from
    // each name in the table.
    return FreeRuleName(MaxSceneRules(m_pAnalyseCaps),
                        [this](const QString& name) { return RuleNameTakenByOtherRow(name, -1) || KeptRuleNamed(name); });
}

// Builds a rule from stored bytes or, without them, from the defaults of its type. On failure it
// shows a message and returns null, and the caller owns nothing. A negative capIndex has the type
// looked up in the scene's capabilities; a negative storedSize means that the stored data is a
// full record.
NormalRuleItem* QIPCTrafficEventWidget::CreateRuleItem(uint64_t ruleType, const uint8_t* stored, int capIndex,
                                                       int storedSize)
{
    if (capIndex < 0) {
        capIndex = RuleCapsIndexOf(m_pSceneCaps, int(ruleType));
        if (capIndex < 0) {
            ShowIvsMessage(3, tr("Rule is not exist!"), parentWidget());
            return nullptr;
        }
    }
    const IvsTrafficRuleLayout* layout = PageRuleLayout(ruleType);
    if (!layout) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        return nullptr;
    }

    auto* item = new NormalRuleItem;
    // The buffer starts as zeros, which matters for short entries. With a record of 100 bytes and
    // 60 stored, the last 40 stay zero; with 200 stored, only the first 100 are copied.
    item->record.reset(new uint8_t[layout->nRecordSize]());
    uint8_t* record = item->record.get();
    if (stored) {
        // A stored entry shorter than its type's record gives only its own bytes.
        const size_t bytes = storedSize < 0 ? layout->nRecordSize
                                            : std::min<size_t>(size_t(storedSize), layout->nRecordSize);
        std::memcpy(record, stored, bytes);
    } else {
        const IvsRuleRecord fresh = NewPageRuleRecord(IvsRuleEditor::IpcTraffic, int(ruleType), m_pSceneCaps, capIndex,
                                                      m_pSplitCaps, GetDefaultRuleName(), 0);
        // The sizes must be equal because the fresh record is copied whole into a buffer of the
        // layout's size.
        if (fresh.IsNull() || fresh.Size() != layout->nRecordSize) {
            delete item;
            ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
            return nullptr;
        }
        std::memcpy(record, fresh.Data(), fresh.Size());
    }

    // The name and the enable state are copied out and edited on the item. They reach the record
    // again only through WriteRuleConfig.
    item->strName = ReadRuleName(record);
    item->bEnable = record[kEnableOffset] != 0;
    // These two pointers lead into the item's own record buffer, so edits made through them change
    // the record directly. They hold only as long as that buffer does: replacing it would leave
    // them dangling.
    item->pEventHandler = reinterpret_cast<IvsEventHandler*>(record + layout->nEventHandlerOffset);
    item->pTimeSections = reinterpret_cast<TimeSection*>(record + layout->nTimeSectionsOffset);
    item->nCapsIndex = capIndex;
    item->nRuleType = ruleType;
    item->nRecordSize = int32_t(layout->nRecordSize);
    item->bCustomFilter = false;

    // Only these types get shapes; for the others the list stays empty, and code that reads it
    // must check that.
    if (HasOwnRegion(ruleType) && layout->nRegionOffset >= 0) {
        auto* imitation = new QShapeImitater;
        imitation->SetName(tr("Max Detect Region"));
        imitation->SetImitatedShape(DetectRegionShape());
        const auto* own = reinterpret_cast<const IvsPolygon*>(record + layout->nRegionOffset);
        QShapeRegion* region = CreateRegionShape(m_videoWidget_Rule, own->points,
                                                 std::clamp(int(own->nPointCount), 0, int(kIvsMaxShapePoints)));
        region->SetName(tr("Detect Region"));
        region->SetMaxPointCount(MaxRegionPoints());
        // The order is relied on elsewhere: AttachDetectImitations expects the imitation first,
        // and WriteRuleConfig reads the rule's own region at index 1.
        item->shapes = {imitation, region};
    }
    return item;
}

QRuleItemWidget* QIPCTrafficEventWidget::AddRuleRow(uint64_t ruleType, const uint8_t* stored, int capIndex,
                                                    int storedSize)
{
    NormalRuleItem* item = CreateRuleItem(ruleType, stored, capIndex, storedSize);
    // Null tells the caller that no row was added; ShowRules uses this to decide which stored
    // rules to keep aside. The new row is not made current here.
    if (!item)
        return nullptr;
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, item);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QIPCTrafficEventWidget::on_btnDelRuleItem_clicked);
    return widget;
}

void QIPCTrafficEventWidget::DeleteRuleRow(int row)
{
    NormalRuleItem* item = RuleItemAt(row);
    if (!item)
        return;
    // The operator may be showing the shapes of this rule, so it drops them before anything is
    // removed. The item itself is deleted last, once the table row and the drawing no longer refer
    // to it.
    m_ruleOperator.Clear();
    m_tblRulesWidget->removeCellWidget(row, 0);
    RemoveRuleTableRow(m_tblRulesWidget, row);
    // Whether or not the table reported a change, the row now current is the one shown.
    m_ruleOperator.Clear();
    if (NormalRuleItem* shown = RuleItemAt(m_tblRulesWidget->currentRow()))
        ShowRule(shown);
    delete item;
}

void QIPCTrafficEventWidget::ShowRule(NormalRuleItem* item)
{
    if (!item)
        return;
    // Filling the type box would otherwise call its slot, which replaces the current rule by a
    // fresh one of the chosen type.
    m_bRuleTypeGuard = false;
    // This page has no rule of its own object filter.
    RulePanel{m_edtRuleName, m_cmbRuleType, &m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter,
              m_rdCustomObjFilter, m_pRuleConfigDialog}
        .Show(*item, 1, false, item->record.get());
    m_bRuleTypeGuard = true;
}

void QIPCTrafficEventWidget::AttachDetectImitations(bool attach)
{
    // Null unlinks the imitations. The delete slot for regions calls this once with false before a
    // shape goes and once with true afterwards.
    QIShapeBase* detect = attach ? DetectRegionShape() : nullptr;
    for (NormalRuleItem* item : RuleItems())
        if (!item->shapes.isEmpty())
            if (auto* imitation = qobject_cast<QShapeImitater*>(item->shapes.first()))
                imitation->SetImitatedShape(detect);
}

// ---- showing, clearing and reading ------------------------------------------------------------------------

void QIPCTrafficEventWidget::ClearFlowStateList()
{
    m_flowStateList.clear();
}

// Turns the flow record into a list that ShowRules later puts into the table, so it has to run
// before ShowRules. A null record leaves the list empty.
void QIPCTrafficEventWidget::LoadFlowStatRules(const IvsTrafficFlowStat* flow)
{
    ClearFlowStateList();
    if (!flow)
        return;
    const int count = std::clamp(int(flow->nInlineCount), 0, int(kIvsInlineFlowEntries));
    for (int i = 0; i < count; ++i) {
        const IvsTrafficFlowEntry& entry = flow->entries[i];
        if (!entry.bInUse)
            continue;
        FlowStateRead read;
        // The place in the array is the lane number. If entries 0 and 2 of three are in use, the
        // list gets two elements, for lanes 0 and 2.
        read.nLane = i;
        read.config = QByteArray(int(sizeof(IvsTrafficFlowStateRule)), '\0');
        FlowEntryToRule(entry, i, reinterpret_cast<IvsTrafficFlowStateRule*>(read.config.data()));
        // The raw entry is kept beside the converted rule, so that an entry the page cannot build
        // can be written back byte for byte.
        read.entry = QByteArray(reinterpret_cast<const char*>(&entry), int(sizeof(entry)));
        m_flowStateList.append(read);
    }
}

// Fills the table from the rule buffer and from the flow list. What cannot be built goes into the
// two kept lists, which are emptied first so that nothing from an earlier record is written back.
void QIPCTrafficEventWidget::ShowRules()
{
    m_keptRules.clear();
    m_keptFlowEntries.clear();
    const QList<IvsStoredRule> stored = m_pRules ? ReadRuleBuffer(*m_pRules) : QList<IvsStoredRule>();
    if (stored.isEmpty() && m_flowStateList.isEmpty()) {
        // With nothing stored at all, the page starts with one new rule, made in the same way as
        // by the Add button and under the same limits.
        on_m_btnAddRule_clicked();
        return;
    }
    m_bRuleChangeCheck = false;
    for (const IvsStoredRule& rule : stored) {
        const IvsRuleRecord record = rule.ToRecord();
        // The type passes through uint32_t so that a negative code is not widened with its sign:
        // -1 becomes 0xFFFFFFFF and not a 64-bit value of all ones. The true size goes along
        // because a stored entry may be shorter than its type's record.
        if (!AddRuleRow(uint64_t(uint32_t(rule.nRuleType)), record.Data(), -1, int(record.Size())))
            m_keptRules.append(rule);
    }
    for (const FlowStateRead& read : qAsConst(m_flowStateList)) {
        if (!AddRuleRow(kRuleFlowState, reinterpret_cast<const uint8_t*>(read.config.constData()), -1,
                        read.config.size()))
            m_keptFlowEntries.append(read);
    }
    m_bRuleChangeCheck = true;
    // If no rule could be built there is no row to show, though the kept rules are still written
    // back later.
    if (m_tblRulesWidget->rowCount() > 0)
        SetCurrentRuleRow(0);
}

void QIPCTrafficEventWidget::ClearRules()
{
    m_ruleOperator.Clear();
    // The items are reached through the table, so they are collected before it is emptied and
    // deleted only when no row leads to them.
    const QList<NormalRuleItem*> items = RuleItems();
    m_bRuleChangeCheck = false;
    ClearTableWidget(m_tblRulesWidget);
    m_bRuleChangeCheck = true;
    qDeleteAll(items);
    m_keptRules.clear();
    m_keptFlowEntries.clear();
}

// ---- writing ----------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::WriteRuleConfig(NormalRuleItem* item)
{
    const IvsTrafficRuleLayout* layout = item ? PageRuleLayout(item->nRuleType) : nullptr;
    if (!layout)
        return;
    uint8_t* record = item->record.get();
    WriteRuleName(record, item->strName);
    record[kEnableOffset] = item->bEnable ? 1 : 0;
    if (item->nRuleType == kRuleTypeCrossRegion && layout->nCustomFilterOffset >= 0)
        WriteRuleInt(record, layout->nCustomFilterOffset, item->bCustomFilter ? 1 : 0);
    // The size check covers items without a region of their own, for which index 1 does not exist.
    if (HasOwnRegion(item->nRuleType) && layout->nRegionOffset >= 0 && item->shapes.size() > 1) {
        ReadRecordPolygon(m_videoWidget_Rule, item->shapes.at(1),
                          reinterpret_cast<IvsPolygon*>(record + layout->nRegionOffset));
    }
}

void QIPCTrafficEventWidget::GetRulesFromUI(IvsAnalyseRule* rules)
{
    if (!rules || !CheckUI())
        return;
    QList<IvsRuleToWrite> toWrite;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* item = RuleItemAt(row);
        if (!item)
            continue;
        // The check box in the row is the source of the enable state; the item is brought into
        // line with it just before writing.
        item->bEnable = RuleRowWidget(row)->GetCheckState() == Qt::Checked;
        WriteRuleConfig(item);
        // The list holds pointers to the items' records and not copies, so no item may be changed
        // or deleted before WriteRuleBuffer has run.
        if (item->nRuleType != kRuleFlowState)
            toWrite.append({int32_t(uint32_t(item->nRuleType)), item->record.get(), uint32_t(item->nRecordSize)});
    }
    // Rules the page could not build go back to the device as they came.
    for (const IvsStoredRule& kept : qAsConst(m_keptRules))
        toWrite.append(RuleToWrite(kept));
    WriteRuleBuffer(rules, toWrite);
}

// Places each flow rule at the entry of its lane, so the record can have gaps. With a kept entry
// on lane 1 and rules on lanes 0 and 4, the count becomes 5 and entries 2 and 3 are zero, which
// LoadFlowStatRules skips as not in use.
void QIPCTrafficEventWidget::GetFlowStatFromUI(IvsTrafficFlowStat* flow)
{
    if (!flow || !CheckUI())
        return;
    QList<NormalRuleItem*> flowRules;
    // Starting at -1 makes the count 0 when there is no flow rule and no kept entry.
    int highest = -1;
    for (const FlowStateRead& kept : qAsConst(m_keptFlowEntries))
        if (kept.nLane >= 0 && kept.nLane < kIvsInlineFlowEntries)
            highest = std::max(highest, kept.nLane);
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* item = RuleItemAt(row);
        if (!item || item->nRuleType != kRuleFlowState)
            continue;
        item->bEnable = RuleRowWidget(row)->GetCheckState() == Qt::Checked;
        WriteRuleConfig(item);
        // The lane is read after WriteRuleConfig, from the same record that is converted further
        // down. A lane outside the array has no entry to go to, so the rule is not written.
        const int lane = RuleLane(item);
        if (lane < 0 || lane >= kIvsInlineFlowEntries)
            continue;
        flowRules.append(item);
        highest = std::max(highest, lane);
    }
    // Inline entries only; the overflow list the host read is given back, not left to leak.
    PrepareFlowWrite(flow, highest + 1);
    // The whole array is cleared, beyond the new count as well, so that no earlier entry remains.
    for (IvsTrafficFlowEntry& entry : flow->entries)
        std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
    // Entries the page could not build go back as they were stored; a rule of the table on the same lane wins.
    for (const FlowStateRead& kept : qAsConst(m_keptFlowEntries))
        if (kept.nLane >= 0 && kept.nLane < kIvsInlineFlowEntries
            && kept.entry.size() == int(sizeof(IvsTrafficFlowEntry)))
            std::memcpy(static_cast<void*>(&flow->entries[kept.nLane]), kept.entry.constData(),
                        sizeof(IvsTrafficFlowEntry));
    for (NormalRuleItem* item : qAsConst(flowRules)) {
        // Clearing the entry again removes a kept entry on the same lane before the rule is
        // written. If two rows share a lane, the later row's entry is the one that stays.
        IvsTrafficFlowEntry& entry = flow->entries[RuleLane(item)];
        std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
        RuleToFlowEntry(*reinterpret_cast<const IvsTrafficFlowStateRule*>(item->record.get()), &entry);
    }
    flow->nInlineCount = highest + 1;
}

// ---- checks -----------------------------------------------------------------------------------------------

bool QIPCTrafficEventWidget::CheckRuleNames()
{
    // Unfinished drawings are refused before the names are looked at, so the user gets one message
    // at a time.
    if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete rule drawing!"), parentWidget());
        return false;
    }
    QStringList names;
    for (const NormalRuleItem* item : RuleItems())
        names << item->strName;
    QString refusal = RuleNamesRefusal(names);
    // RuleNamesRefusal is given the table's names only, so a clash with a kept rule is looked for
    // separately, and only if the table itself had nothing to refuse.
    if (refusal.isEmpty() && std::any_of(names.cbegin(), names.cend(), [this](const QString& name) {
            return KeptRuleNamed(name);
        }))
        refusal = tr("Rule name can't repeat!");
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, parentWidget());
    return refusal.isEmpty();
}

bool QIPCTrafficEventWidget::CheckRuleLanes()
{
    QList<LaneBoundRule> bound;
    // Rules of other types are left out. A listed rule whose layout has no lane is still passed
    // on, with -1 as its lane.
    for (const NormalRuleItem* item : RuleItems())
        if (std::find(std::begin(kLaneCheckedTypes), std::end(kLaneCheckedTypes), item->nRuleType)
            != std::end(kLaneCheckedTypes))
            bound << LaneBoundRule{int(item->nRuleType), RuleLane(item), item->strName};
    RuleLaneLimits limits;
    // The limit is the number of lanes now in the lane table, so deleting a lane there can make a
    // rule fail here.
    limits.nLaneCount = m_tblLaneLineWidget->rowCount();
    limits.nLaneLimit = kIvsMaxLanes;
    const QString refusal = RuleLanesRefusal(bound, limits);
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, parentWidget());
    return refusal.isEmpty();
}

bool QIPCTrafficEventWidget::CheckRuleShapes()
{
    QIShapeBase* detect = DetectRegionShape();
    for (NormalRuleItem* item : RuleItems()) {
        for (QIShapeBase* shape : qAsConst(item->shapes)) {
            // The imitation has no points of its own.
            if (qobject_cast<QShapeImitater*>(shape))
                continue;
            // Any relation other than 2 refuses the rule. The check stops at the first shape that
            // fails, so one message names one rule.
            if (QIShapeBase::ShapeRelation(detect, shape) != 2) {
                ShowIvsMessage(2, tr("%1 has shape over detect shape").arg(item->strName), parentWidget());
                return false;
            }
        }
    }
    return true;
}

// ---- slots ------------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!m_bReady || row == previousRow)
        return;
    // The skip flag covers one change only. It is used up here, so the next change is handled as
    // usual.
    if (m_bRuleChangeSkip) {
        m_bRuleChangeSkip = false;
        return;
    }
    if (row < 0) {
        m_ruleOperator.Clear();
        return;
    }
    // With the check off, as during loading and deletion, the move is accepted without looking at
    // the old row, which may no longer exist.
    if (m_bRuleChangeCheck) {
        QString refusal;
        if (m_ruleOperator.IsDrawing())
            refusal = tr("Please complete drawing!");
        else if (previousRow >= 0 && RuleItemAt(previousRow))
            refusal = RuleLeaveRefusal(m_tblRulesWidget, previousRow, m_edtRuleName->text());
        if (!refusal.isEmpty()) {
            // The table has already moved, so it is sent back with the slot told to ignore that
            // step. The flag is lowered again afterwards in case no change was reported and the
            // slot did not use it up.
            m_bRuleChangeSkip = true;
            m_tblRulesWidget->setCurrentCell(previousRow, 0);
            m_bRuleChangeSkip = false;
            ShowIvsMessage(2, refusal, parentWidget());
            // Raised only after going back and after the message, so that a selection change
            // caused by either does not use it up. The next one then restores the highlighted row.
            m_bRuleReselect = true;
            return;
        }
    }
    m_ruleOperator.Clear();
    ShowRule(RuleItemAt(row));
}

void QIPCTrafficEventWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!m_bReady || !m_bRuleReselect)
        return;
    m_bRuleReselect = false;
    const int row = m_tblRulesWidget->currentRow();
    if (row >= 0) {
        m_bRuleChangeSkip = true;
        // The current row is already right at this point; what needs repair is the selection, so
        // the row is selected whole and any other row is dropped.
        m_tblRulesWidget->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_bRuleChangeSkip = false;
    }
}

// Changing the type replaces the whole item, since each type has its own record layout. Name and
// enable state carry over; the other settings start from the new type's defaults.
void QIPCTrafficEventWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    if (!m_bRuleTypeGuard || index < 0)
        return;
    const int row = m_tblRulesWidget->currentRow();
    QRuleItemWidget* widget = RuleRowWidget(row);
    NormalRuleItem* old = RuleItemAt(row);
    if (!widget || !old)
        return;
    // The box stores the index of the capability entry with each type, not the type itself, and
    // the index is checked before it is used.
    const int capIndex = m_cmbRuleType->itemData(index).toInt();
    if (capIndex < 0 || capIndex >= RuleCapsCount(m_pSceneCaps))
        return;
    NormalRuleItem* item = CreateRuleItem(uint32_t(RuleCapsType(m_pSceneCaps, capIndex)), nullptr, capIndex);
    if (!item) {
        // The rule stays as it was, and so does the choice shown.
        m_bRuleTypeGuard = false;
        // The box is moved back with its slot switched off, because otherwise the step back would
        // create yet another rule.
        m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(old->nCapsIndex));
        m_bRuleTypeGuard = true;
        return;
    }
    item->strName = old->strName;
    item->bEnable = old->bEnable;
    // The row must point to the new item before the old one is deleted, and the operator drops the
    // old shapes in between. Deleting earlier would leave the row and the drawing with pointers to
    // freed memory.
    widget->SetData(QVariant::fromValue<qulonglong>(quintptr(item)));
    m_ruleOperator.Clear();
    ShowRule(item);
    delete old;
}

void QIPCTrafficEventWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    const int row = m_tblRulesWidget->currentRow();
    NormalRuleItem* item = RuleItemAt(row);
    if (!item)
        return;
    // The row's label and the item change together while typing. Whether the name is acceptable is
    // checked only when the row is left or the rules are checked.
    RuleRowWidget(row)->SetRuleName(text);
    item->strName = text;
}

void QIPCTrafficEventWidget::on_m_btnAddRule_clicked()
{
    if (!CheckUI())
        return;
    if (m_ruleOperator.IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), parentWidget());
        return;
    }
    if (m_cmbRuleType->count() == 0)
        return;
    // Kept rules use up places too: with a limit of 10, eight rows and two kept rules already
    // refuse a new one.
    if (m_tblRulesWidget->rowCount() + KeptRuleCount() >= MaxSceneRules(m_pAnalyseCaps)) {
        ShowIvsMessage(2, tr("Outrun max rule number!"), parentWidget());
        return;
    }
    // The rule shown is left for the new one: its name must do.
    if (!MayLeaveCurrentRuleRow(m_tblRulesWidget, m_edtRuleName->text(), parentWidget()))
        return;
    // A new rule takes the first type in the box, whatever type is chosen for the rule now shown.
    const int capIndex = m_cmbRuleType->itemData(0).toInt();
    if (capIndex < 0 || capIndex >= RuleCapsCount(m_pSceneCaps))
        return;
    if (AddRuleRow(uint32_t(RuleCapsType(m_pSceneCaps, capIndex)), nullptr, 0))
        SetCurrentRuleRow(m_tblRulesWidget->rowCount() - 1);
}

void QIPCTrafficEventWidget::on_btnDelRuleItem_clicked(int row)
{
    if (m_tblRulesWidget->rowCount() > 1) {
        // The row that is going away needs no check for a valid name or a finished drawing, so the
        // deletion runs with the checks off. Kept rules do not count here: one row must remain in
        // the table.
        m_bRuleChangeCheck = false;
        DeleteRuleRow(row);
        m_bRuleChangeCheck = true;
    } else {
        ShowIvsMessage(2, tr("It must include one rule at least!"), parentWidget());
    }
}

void QIPCTrafficEventWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !RuleItemAt(m_tblRulesWidget->currentRow()))
        return;
    // The dialog gets the whole list of rules, not just the current one, although a current rule
    // is required to open it.
    ExecRuleDialog(m_pRuleConfigDialog, RuleItems());
}

void QIPCTrafficEventWidget::on_m_btnReDrawRule_clicked()
{
    RedrawCurrentShape(m_ruleOperator);
}

void QIPCTrafficEventWidget::on_m_btnClearRule_clicked()
{
    if (NormalRuleItem* item = RuleItemAt(m_tblRulesWidget->currentRow()))
        RedrawShapes(m_ruleOperator, item->shapes, false);
}
