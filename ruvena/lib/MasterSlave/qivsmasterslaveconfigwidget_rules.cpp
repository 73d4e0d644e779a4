// The rules tab of the master-slave editor: the master channel's analysis rules, one row each, with their
// type records and shapes on the rule canvas, their own or the global object filter, and the shared rule
// dialog for parameters, arming times and alarm linkage.
#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVector>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "MasterSlave/qivsmasterslaveconfigwidget.h"
#include "Pages/newnormalrule.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalrulepanel.h"
#include "Pages/normalrulerows.h"
#include "Pages/normalruletypes.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/rulerowwidgets.h"
#include "Records/ivsrulebuffer.h"
#include "Records/ivsscenecaps.h"
#include "Traffic/ruletypecaps.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

namespace {

// The rule types this editor builds; the device's other types are kept as they were read.
constexpr uint32_t kMasterSlaveRuleTypes[] = {kRuleCrossLine,      kRuleCrossRegion, kRuleLeft,
                                              kRuleWander,         kRulePreservation, kRuleMove,
                                              kRuleVideoAbnormal,  kRuleRetrograde,  kRuleTakenAway,
                                              kRuleParking,        kRuleCrossFence};

// Null means that this editor cannot build the type, either because it is not in the list above or
// because FindNormalRuleType does not know it. The comparison is made in 64 bits, so a value
// beyond 32 bits matches nothing.
const NormalRuleType* MasterSlaveRuleType(uint64_t ruleType)
{
    const auto* end = std::end(kMasterSlaveRuleTypes);
    if (std::find(std::begin(kMasterSlaveRuleTypes), end, ruleType) == end)
        return nullptr;
    return FindNormalRuleType(ruleType);
}

// Turns an index into an entry of the scene record, or null when out of range. The -1 of a failed
// search can therefore be passed in directly.
const IvsRuleCaps* RuleEntryAt(const IvsSceneCaps* scene, int index)
{
    return index >= 0 && index < RuleCapsCount(scene) ? &scene->rules[index] : nullptr;
}

// The counts run parallel to the scene's rule entries: counts[i] is the number of rows built from
// entry i. An index outside the list counts as 0.
int RuleCountOf(const QVector<int>& counts, int index)
{
    return index >= 0 && index < counts.size() ? counts.at(index) : 0;
}

// Never goes below zero: a count of 0 with a delta of -1 stays 0. An index outside the list
// changes nothing.
void ChangeRuleCount(QVector<int>& counts, int index, int delta)
{
    if (index >= 0 && index < counts.size())
        counts[index] = std::max(0, counts.at(index) + delta);
}

} // namespace

// ---- creation ---------------------------------------------------------------------------------------------

NormalRuleItem* QIvsMasterSlaveConfigWidget::CreateRuleItem(uint64_t ruleType, const void* source, int capIndex)
{
    // Loaded rules come with -1 and are looked up by type; the add button and the type combo
    // already know the entry. A type beyond 32 bits is not looked up, as the cast would cut it
    // down to another one: 0x100000005 would be searched as 5.
    if (capIndex < 0 && m_sceneCaps && ruleType <= 0xFFFFFFFFull)
        capIndex = FindRuleCapsIndex(*m_sceneCaps, int(uint32_t(ruleType)));
    const IvsRuleCaps* entry = RuleEntryAt(m_sceneCaps.get(), capIndex);
    // The current scene does not list the type. Both refusals come before anything is allocated or
    // counted, so the caller has nothing to undo.
    if (!entry) {
        ShowIvsMessage(3, tr("Rule is not exist!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    // The scene lists the type, but this editor has no form for it.
    const NormalRuleType* type = MasterSlaveRuleType(ruleType);
    if (!type) {
        ShowIvsMessage(3, tr("Can't create rule!"), parentWidget());
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }

    // The caller's record is of the type's full size (the bounded reader pads a short entry with zeros).
    NormalRuleItem* item = NewNormalRuleItem(*type, ruleType, capIndex, source, type->nRecordSize,
                                             source ? QString() : NextRuleName(), entry, m_splitCaps.get());
    // A shape takes no more points than the device allows nor than a record's field holds.
    const NormalRuleLimits limits = m_caps ? MakeNormalRuleLimits(m_caps->nMaxLinePoints, m_caps->nMaxRegionPoints)
                                           : MakeNormalRuleLimits(kIvsMaxShapePoints, kIvsMaxShapePoints);
    item->shapes = CreateNormalRuleShapes(*type, item->record.get(), m_videoWidget_Rule, limits, false);
    // Counted only once the item exists. RemoveRuleRow and the type change take the count back,
    // ClearRules resets all counts.
    ChangeRuleCount(m_ruleCounts, capIndex, 1);
    return item;
}

// A null source makes a new rule, otherwise the rule is built from the record. Returns null when
// the item was refused, which CreateRuleItem has already reported; no row is added then.
QRuleItemWidget* QIvsMasterSlaveConfigWidget::AddRuleRow(uint64_t ruleType, const void* source, int capIndex)
{
    NormalRuleItem* item = CreateRuleItem(ruleType, source, capIndex);
    if (!item)
        return nullptr;
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, item);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QIvsMasterSlaveConfigWidget::on_btnDelRuleItem_clicked);
    return widget;
}

// Call it with m_bRuleChecksEnabled lowered, since removing the row can move the current cell. The
// item is fetched through its row, so before the row goes, and deleted last, when neither canvas
// nor table refers to it.
void QIvsMasterSlaveConfigWidget::RemoveRuleRow(int row)
{
    NormalRuleItem* item = RuleItemAt(m_tblRulesWidget, row);
    if (!item)
        return;
    // Done before the combo is refilled below, so that the type of the removed rule counts as free
    // again.
    ChangeRuleCount(m_ruleCounts, item->nCapsIndex, -1);
    // The operator only forgets shapes; the item deletes its own below.
    for (QIShapeBase* shape : qAsConst(item->shapes)) {
        // The canvas is cleared only if it shows this rule; deleting another row leaves the
        // displayed shapes alone. Clear drops them all, so one match ends the search.
        if (m_ruleOperator.ContainsShape(shape)) {
            m_ruleOperator.Clear();
            break;
        }
    }
    const int current = m_tblRulesWidget->currentRow();
    m_tblRulesWidget->removeCellWidget(row, 0);
    m_tblRulesWidget->removeRow(row);
    // The rule on display stays, but its type list may have grown: if the removed row was the
    // video-abnormality rule, that type can be offered again.
    if (current >= 0 && current != row) {
        if (NormalRuleItem* shown = CurrentRuleItem(m_tblRulesWidget)) {
            FillRuleTypeCombo(shown->nCapsIndex);
            // FillRuleTypeCombo ends with the flag raised. It must be lowered again, or selecting
            // the entry would run the type-change slot and replace the rule with a blank one.
            m_bRuleTypeComboReady = false;
            m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(shown->nCapsIndex));
            m_bRuleTypeComboReady = true;
        }
    }
    // Rows below moved up by one: after row 2 is removed, the old row 3 is row 2. Each widget
    // keeps its own index, which has to follow for its row to be found again.
    for (int later = row; later < m_tblRulesWidget->rowCount(); ++later)
        if (QRuleItemWidget* widget = RuleRowWidget(m_tblRulesWidget, later))
            widget->SetIndex(later);
    delete item;
}

// Gives the lowest free name: with Rule1 and Rule3 taken it returns Rule2. Kept rules count as
// well, because they are saved along with the rows. The -1 exempts no row from the comparison. The
// result is empty without capabilities or when every number up to the maximum is taken.
QString QIvsMasterSlaveConfigWidget::NextRuleName() const
{
    const int maxRules = m_caps ? m_caps->nMaxRulesPerScene : 0;
    for (int i = 1; i <= maxRules; ++i) {
        const QString name = QStringLiteral("Rule%1").arg(i);
        if (!RuleNameTakenByOtherRow(m_tblRulesWidget, name, -1) && !KeptRuleNamed(m_keptRules, name))
            return name;
    }
    return QString();
}

// Every type may repeat except video abnormality, whose entry is free only while its count is 0.
// If that entry comes first and is in use, the result is 1, provided the scene has a second entry;
// -1 means nothing can be added.
int QIvsMasterSlaveConfigWidget::FirstFreeRuleEntry() const
{
    for (int i = 0; i < RuleCapsCount(m_sceneCaps.get()); ++i)
        if (m_sceneCaps->rules[i].nRuleType != int32_t(kRuleVideoAbnormal) || RuleCountOf(m_ruleCounts, i) == 0)
            return i;
    return -1;
}

// Refills the combo for the rule built from entry capIndex, or for no rule with -1. Filling makes
// the first item current, so the caller has to select the rule's own entry afterwards, and must
// lower the ready flag to do so, as it is raised on return.
void QIvsMasterSlaveConfigWidget::FillRuleTypeCombo(int capIndex)
{
    m_bRuleTypeComboReady = false;
    m_cmbRuleType->clear();
    for (int i = 0; i < RuleCapsCount(m_sceneCaps.get()); ++i) {
        const int32_t type = m_sceneCaps->rules[i].nRuleType;
        // The video-abnormality rule exists once: offered only to the rule that is it, or while none is.
        if (type == int32_t(kRuleVideoAbnormal) && i != capIndex && RuleCountOf(m_ruleCounts, i) > 0)
            continue;
        // The entry index travels as item data because a skipped entry shifts the positions: entry
        // 2 may stand at position 1.
        m_cmbRuleType->addItem(GetRuleTypeName(uint32_t(type)), i);
    }
    m_bRuleTypeComboReady = true;
}

// Sizes the counts to the current scene. Rows must be added after this call, since a count for an
// index outside the list is dropped.
void QIvsMasterSlaveConfigWidget::ResetRuleTypes()
{
    m_ruleCounts = QVector<int>(RuleCapsCount(m_sceneCaps.get()), 0);
    FillRuleTypeCombo(-1);
}

// ---- showing ----------------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::ShowRules()
{
    m_keptRules.clear();
    const IvsAnalyseRule* rules = m_config.Rules();
    // An empty configuration starts with one new rule, in line with the delete button, which
    // refuses to remove the last row. The slot's own checks apply here too.
    if (rules->nRuleCount <= 0) {
        on_m_btnAddRule_clicked();
        return;
    }
    // Through the bounded reader: no entry is read past itself or the buffer.
    const QList<IvsStoredRule> stored = ReadRuleBuffer(*rules);
    for (const IvsStoredRule& entry : stored) {
        // The step through uint32_t prevents sign extension: -1 becomes 0xFFFFFFFF and not a
        // 64-bit value with all bits set.
        const uint64_t ruleType = uint64_t(uint32_t(entry.nRuleType));
        // The record at its type's full size: the entry's own bytes and zeros after a short one.
        const NormalRuleType* type = MasterSlaveRuleType(ruleType);
        // A known type with an unreadable record must not reach AddRuleRow, where a null source
        // means a new blank rule; the test below stops it. For an unknown type the null record
        // does no harm, because CreateRuleItem refuses the type itself.
        const IvsRuleRecord record =
            type ? IvsRuleRecord::FromBytes(entry.nRuleType, type->nRecordSize, entry.stored.constData(),
                                            size_t(entry.stored.size()))
                 : IvsRuleRecord();
        // A rule this page cannot build goes back to the device as it came.
        if ((type && record.IsNull()) || !AddRuleRow(ruleType, record.Data(), -1))
            m_keptRules.append({entry.nRuleType, entry.stored});
    }
    ShowRuleRow(0);
}

// Shows a row whether or not it is already current. In the usual case it just moves the current
// cell, and on_m_tblRulesWidget_currentCellChanged does the display.
void QIvsMasterSlaveConfigWidget::ShowRuleRow(int row)
{
    NormalRuleItem* item = RuleItemAt(m_tblRulesWidget, row);
    if (!item)
        return;
    if (m_tblRulesWidget->currentRow() == row) {
        // The table reports no change; the row is shown all the same.
        m_ruleOperator.Clear();
        FillRuleTypeCombo(item->nCapsIndex);
        ShowRuleInfo(item);
        return;
    }
    // The row is left without the checks on drawing and name, so a caller that needs them has to
    // make them first, as on_m_btnAddRule_clicked does.
    m_bRuleChecksEnabled = false;
    m_tblRulesWidget->setCurrentCell(row, 0);
    m_bRuleChecksEnabled = true;
}

// Expects the combo to hold the item's entry already, otherwise findData gives -1 and the combo
// goes blank. The flag stays down throughout, so showing a rule is not taken for a change of its
// type.
void QIvsMasterSlaveConfigWidget::ShowRuleInfo(NormalRuleItem* item)
{
    if (!item)
        return;
    m_bRuleTypeComboReady = false;
    // setText does not emit textEdited, so showing the name does not run the rename slot.
    m_edtRuleName->setText(item->strName);
    m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(item->nCapsIndex));

    NormalRulePanel{&m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter, m_rdCustomObjFilter,
                    m_widCustomObjFilterConfig, m_pRuleConfigDialog}
        .Show(*item);
    m_bRuleTypeComboReady = true;
}

// Brings the direction drawn on the canvas in line with the rule. The name "nDirection" applies
// the given value at once; an empty name reads the direction back from the record, as after the
// dialog was accepted; any other name is ignored.
void QIvsMasterSlaveConfigWidget::CurRuleParamChanged(const QString& name, int value)
{
    NormalRuleItem* item = CurrentRuleItem(m_tblRulesWidget);
    if (!item || item->shapes.isEmpty())
        return;
    const uint8_t* record = item->record.get();
    const bool direction = name == QLatin1String("nDirection");
    if (!direction && !name.isEmpty())
        return;
    // Only the first shape of a rule carries the direction.
    QIShapeBase* first = item->shapes.first();
    switch (item->nRuleType) {
    case kRuleCrossLine:
        SetRuleLineDirection(first, direction ? value : ReadRuleInt(record, int(offsetof(IvsShapeRuleBase, nParam))));
        break;
    // This type keeps its direction in a field of its own, not in nParam as the cross-line rule
    // does.
    case kRuleCrossFence:
        SetRuleLineDirection(
            first, direction ? value : ReadRuleInt(record, int(offsetof(IvsCrossFenceDetectionRule, nDirection))));
        break;
    // The stored direction applies only if the rule's actions include crossing; otherwise -1 is
    // passed in its place.
    case kRuleCrossRegion:
        if (direction)
            SetRuleRegionDirection(first, value);
        else
            SetRuleRegionDirection(first, RuleActionsCross(record)
                                              ? ReadRuleInt(record, int(offsetof(IvsShapeRuleBase, nParam)))
                                              : -1);
        break;
    default:
        break;
    }
}

// ---- writing ----------------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::GetRuleFromUI(NormalRuleItem* item)
{
    // Writes name, enabled state, filter choice and shapes into the item's record. An item that is
    // null or of a type this editor does not build is left untouched.
    const NormalRuleType* type = item ? MasterSlaveRuleType(item->nRuleType) : nullptr;
    if (!type)
        return;
    uint8_t* record = item->record.get();
    WriteRuleName(record, item->strName);
    // The record is raw bytes that start with the common head, so the field is reached the same
    // way for every type.
    reinterpret_cast<IvsRuleHead*>(record)->bEnable = item->bEnable ? 1 : 0;
    // A negative offset marks a type without a field for this choice.
    if (type->nCustomFilterOffset >= 0)
        WriteRuleInt(record, type->nCustomFilterOffset, item->bCustomFilter ? 1 : 0);
    WriteNormalRuleShapes(*type, record, item->shapes, m_videoWidget_Rule, false);
}

void QIvsMasterSlaveConfigWidget::GetRulesFromUI()
{
    // With the filter page still open its values are only in the widget, and the rule would be
    // saved with the old filter. Types without an object filter have a null pointer here.
    NormalRuleItem* current = CurrentRuleItem(m_tblRulesWidget);
    if (current && current->pObjectFilter && m_stackedRuleWidget->currentWidget() == m_customObjFilterPage)
        *current->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();

    // The list holds pointers into the items' records and the kept rules, not copies. None of them
    // may be freed or resized before WriteRuleBuffer has run.
    QList<IvsRuleToWrite> toWrite;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* item = RuleItemAt(m_tblRulesWidget, row);
        if (!item)
            continue;
        // The check box in the row decides. It is copied to the item first because GetRuleFromUI
        // takes the state from there.
        item->bEnable = RuleRowWidget(m_tblRulesWidget, row)->GetCheckState() == Qt::Checked;
        GetRuleFromUI(item);
        toWrite.append({int32_t(uint32_t(item->nRuleType)), item->record.get(), uint32_t(item->nRecordSize)});
    }
    // Rules the page could not build go back to the device as they came.
    for (const NormalRuleKept& kept : qAsConst(m_keptRules))
        toWrite.append({kept.nRuleType, reinterpret_cast<const uint8_t*>(kept.record.constData()),
                        uint32_t(kept.record.size())});
    // Rows come first and kept rules after them, so a kept rule that was read between two others
    // moves to the end.
    WriteRuleBuffer(m_config.Rules(), toWrite);
}

// Takes the rules apart in the order of their references: canvas, then table, then items.
void QIvsMasterSlaveConfigWidget::ClearRules()
{
    m_ruleOperator.Clear();
    // Collected now, since the items are reached through the rows that are about to be cleared.
    const QList<NormalRuleItem*> items = RuleItems(m_tblRulesWidget);
    m_bRuleChecksEnabled = false;
    if (m_tblRulesWidget)
        ClearTableWidget(m_tblRulesWidget);
    m_bRuleChecksEnabled = true;
    qDeleteAll(items);
    m_keptRules.clear();
    // Zeroes the counts but keeps the length of the list; ResetRuleTypes resizes it for another
    // scene.
    m_ruleCounts.fill(0);
    // Both flags go back to their idle state, so a refused row change from before the clearing
    // cannot affect the next rows.
    m_bRuleReselect = false;
    m_bTakeNextRuleChange = true;
}

// ---- checks -----------------------------------------------------------------------------------------------

bool QIvsMasterSlaveConfigWidget::CheckRules()
{
    // The filter's shapes are checked only while its page is open. The checks end at the first
    // failure.
    if (m_stackedRuleWidget->currentWidget() == m_customObjFilterPage
        && !m_widCustomObjFilterConfig->CheckFilterShapes())
        return false;
    if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete rule drawing!"), parentWidget());
        return false;
    }
    // Disabled rules are checked too: one move rule without a calibration entry blocks the save.
    for (const NormalRuleItem* item : RuleItems(m_tblRulesWidget)) {
        if (item->nRuleType == kRuleMove && m_trCalibDetail->topLevelItemCount() == 0) {
            ShowIvsMessage(2, tr("Move Detection need calibration!"), parentWidget());
            return false;
        }
    }
    QString refusal =
        RuleRowNamesRefusal(m_tblRulesWidget, tr("Rule name can't be empty!"), tr("Rule name can't repeat!"));
    // Kept rules are not in the table, so the row check cannot see them, yet they are saved
    // together with the rows and a shared name would clash.
    if (refusal.isEmpty()) {
        for (const NormalRuleItem* item : RuleItems(m_tblRulesWidget)) {
            if (KeptRuleNamed(m_keptRules, item->strName)) {
                refusal = tr("Rule name can't repeat!");
                break;
            }
        }
    }
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, parentWidget());
    return refusal.isEmpty();
}

// ---- slots ------------------------------------------------------------------------------------------------

void QIvsMasterSlaveConfigWidget::on_m_btnAddRule_clicked()
{
    if (!CheckUI())
        return;
    if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), parentWidget());
        return;
    }
    // An empty combo means that the scene offers no type to build.
    if (m_cmbRuleType->count() == 0)
        return;
    // Kept rules take up room on the device as well: at a maximum of 10, 7 rows and 3 kept rules
    // leave no space. Without capabilities the maximum is 0 and every addition is refused.
    if (m_tblRulesWidget->rowCount() + m_keptRules.size() >= (m_caps ? m_caps->nMaxRulesPerScene : 0)) {
        ShowIvsMessage(2, tr("Outrun max rule number!"), parentWidget());
        return;
    }
    // The current rule's name is checked here because ShowRuleRow below leaves the row with the
    // checks off. With no current row an empty name field is accepted.
    const int current = m_tblRulesWidget->currentRow();
    if (current >= 0 && m_edtRuleName->text().isEmpty()) {
        ShowIvsMessage(2, tr("Rule name can't be empty!"), parentWidget());
        return;
    }
    if (RuleNameTakenByOtherRow(m_tblRulesWidget, m_edtRuleName->text(), current)) {
        ShowIvsMessage(2, tr("Rule name can't repeat!"), parentWidget());
        return;
    }
    const int entry = FirstFreeRuleEntry();
    if (entry < 0)
        return;
    // The null source asks for a new rule with a generated name.
    QRuleItemWidget* widget = AddRuleRow(uint64_t(uint32_t(m_sceneCaps->rules[entry].nRuleType)), nullptr, entry);
    if (!widget)
        return;
    ShowRuleRow(widget->GetIndex());
}

void QIvsMasterSlaveConfigWidget::on_btnDelRuleItem_clicked(int row)
{
    // Only rows count here; kept rules do not make up for the last row.
    if (m_tblRulesWidget->rowCount() > 1) {
        // Removing the row can move the current cell, and the checks would then hold the user to a
        // rule that is being deleted.
        m_bRuleChecksEnabled = false;
        RemoveRuleRow(row);
        m_bRuleChecksEnabled = true;
        return;
    }
    ShowIvsMessage(2, tr("It must include one rule at least!"), parentWidget());
}

void QIvsMasterSlaveConfigWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !CurrentRuleItem(m_tblRulesWidget))
        return;
    m_pRuleConfigDialog->SetRuleList(RuleItems(m_tblRulesWidget));
    m_pRuleConfigDialog->ShowRuleConfig();
    // The empty name makes CurRuleParamChanged read the direction from the record. After a cancel
    // the canvas stays as it is.
    if (m_pRuleConfigDialog->exec() == QDialog::Accepted)
        CurRuleParamChanged(QString(), 0);
}

void QIvsMasterSlaveConfigWidget::on_m_btnReDrawRule_clicked()
{
    if (QIShapeBase* shape = m_ruleOperator.GetCurrentShape())
        m_ruleOperator.StartDrawShape(shape);
}

void QIvsMasterSlaveConfigWidget::on_m_btnClearRule_clicked()
{
    NormalRuleItem* item = CurrentRuleItem(m_tblRulesWidget);
    if (!item)
        return;
    // Covers every shape of the rule, where the redraw button takes only the current one.
    for (QIShapeBase* shape : qAsConst(item->shapes))
        m_ruleOperator.StartDrawShape(shape);
}

// Handles leaving one rule and showing the next. A refusal puts the previous row back, which calls
// this slot again from within; m_bTakeNextRuleChange lets that inner call pass without effect. A
// change of column only is ignored.
void QIvsMasterSlaveConfigWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    if (!IsReady() || row == previousRow || !CheckUI())
        return;
    if (!m_bTakeNextRuleChange) {
        // The change that putting the previous row back caused.
        m_bTakeNextRuleChange = true;
        return;
    }
    if (row < 0) {
        m_ruleOperator.Clear();
        return;
    }
    // Programmatic row changes lower m_bRuleChecksEnabled and skip this. The first fault found is
    // the one reported, with an unfinished drawing ahead of the name.
    if (m_bRuleChecksEnabled && previousRow >= 0 && RuleItemAt(m_tblRulesWidget, previousRow)) {
        QString refusal;
        if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape())
            refusal = tr("Please complete drawing!");
        else if (m_edtRuleName->text().isEmpty())
            refusal = tr("Rule name can't be empty!");
        else if (RuleNameTakenByOtherRow(m_tblRulesWidget, m_edtRuleName->text(), previousRow))
            refusal = tr("Rule name can't repeat!");
        if (!refusal.isEmpty()) {
            // Must be lowered before setCurrentCell, which emits the change signal before it
            // returns; the inner call raises it again.
            m_bTakeNextRuleChange = false;
            m_tblRulesWidget->setCurrentCell(previousRow, 0);
            ShowIvsMessage(2, refusal, parentWidget());
            // Asks the next selection change to select the previous row again, as the view may
            // still mark the row that was clicked.
            m_bRuleReselect = true;
            return;
        }
    }
    m_ruleOperator.Clear();
    NormalRuleItem* item = RuleItemAt(m_tblRulesWidget, row);
    if (!item)
        return;
    // The list is filled for this rule first, so that ShowRuleInfo finds its entry.
    FillRuleTypeCombo(item->nCapsIndex);
    ShowRuleInfo(item);
}

void QIvsMasterSlaveConfigWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!IsReady() || !m_bRuleReselect)
        return;
    // Lowered before the selection is set, because setting it can emit this same signal again.
    m_bRuleReselect = false;
    const int row = m_tblRulesWidget->currentRow();
    if (row >= 0)
        m_tblRulesWidget->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A type change builds a new item and swaps it into the row. Only the name and the enabled state
// are carried over; shapes and parameters start anew, since each type has its own record.
void QIvsMasterSlaveConfigWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    if (!m_bRuleTypeComboReady || index < 0 || !CheckUI())
        return;
    const int row = m_tblRulesWidget->currentRow();
    NormalRuleItem* old = RuleItemAt(m_tblRulesWidget, row);
    if (!old)
        return;
    const int entry = m_cmbRuleType->itemData(index).toInt();
    const IvsRuleCaps* caps = RuleEntryAt(m_sceneCaps.get(), entry);
    // The new item is made while the old one still stands, so a refusal leaves the row complete.
    NormalRuleItem* item = caps ? CreateRuleItem(uint64_t(uint32_t(caps->nRuleType)), nullptr, entry) : nullptr;
    if (!item) {
        // The rule keeps its type, and the combo shows it again.
        m_bRuleTypeComboReady = false;
        m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(old->nCapsIndex));
        m_bRuleTypeComboReady = true;
        return;
    }
    // The new item was counted by CreateRuleItem, so only the old entry has to be reduced. Its
    // list position is its own: going from entry 0 to entry 2 lowers counts[0] here after
    // counts[2] was raised.
    ChangeRuleCount(m_ruleCounts, old->nCapsIndex, -1);
    item->strName = old->strName;
    item->bEnable = old->bEnable;
    // CreateRuleItem gave the item a generated name, so the record has to be overwritten as well
    // as the item's fields.
    WriteRuleName(item->record.get(), item->strName);
    reinterpret_cast<IvsRuleHead*>(item->record.get())->bEnable = item->bEnable ? 1 : 0;
    // The row widget holds the item's address as a plain number, which does not follow the swap.
    // It has to be replaced before the old item is deleted.
    RuleRowWidget(m_tblRulesWidget, row)->SetData(QVariant::fromValue<qulonglong>(quintptr(item)));
    ShowRuleInfo(item);
    // Comes last, once the row refers to the new item and the panel has been switched to it.
    delete old;
}

void QIvsMasterSlaveConfigWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    // Runs only for typing by the user. An empty or repeated name may stand while it is being
    // edited; it is refused on leaving the row or in CheckRules.
    RenameCurrentRule(m_tblRulesWidget, CurrentRuleItem(m_tblRulesWidget), text);
}

void QIvsMasterSlaveConfigWidget::on_m_rdGlobalObjFilter_clicked()
{
    // Changes the choice only; the values of the custom filter stay with the rule.
    if (NormalRuleItem* item = CurrentRuleItem(m_tblRulesWidget))
        item->bCustomFilter = false;
}

void QIvsMasterSlaveConfigWidget::on_m_rdCustomObjFilter_clicked()
{
    if (NormalRuleItem* item = CurrentRuleItem(m_tblRulesWidget)) {
        item->bCustomFilter = true;
        m_stackedRuleWidget->setCurrentWidget(m_customObjFilterPage);
    }
}

// Leaves the filter page, with use telling whether the rule takes its own filter or the global
// one.
void QIvsMasterSlaveConfigWidget::on_ctrlCustomObjFilterBack_clicked(bool use)
{
    if (NormalRuleItem* item = CurrentRuleItem(m_tblRulesWidget)) {
        item->bCustomFilter = use;
        // Stored even when use is false, so the values are there if the custom filter is chosen
        // later. It has to happen here, because GetRulesFromUI and CheckObjectFilters read the
        // widget only while its page is open.
        if (item->pObjectFilter)
            *item->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();
    }
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    // setChecked does not emit clicked, so the two radio button slots do not run and the filter
    // page is not opened again.
    m_rdGlobalObjFilter->setChecked(!use);
    m_rdCustomObjFilter->setChecked(use);
}
