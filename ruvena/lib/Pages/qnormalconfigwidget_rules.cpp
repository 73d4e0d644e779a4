// The rule tab of the general rules page: the rules of the scene, one row each, with their records and shapes.
#include "Pages/qnormalconfigwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperegion.h"
#include "Pages/filtercalibration.h"
#include "Pages/newnormalrule.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruleitem.h"
#include "Pages/normalrulepanel.h"
#include "Pages/normalrulerows.h"
#include "Pages/normalruletypes.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/rulerowwidgets.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"

// ---- capability entries and counters ----------------------------------------------------------------------

int QNormalConfigWidget::RuleCapsCount() const
{
    // Without capabilities the count is 0, so loops over the entries do not run. The upper bound
    // keeps indexes within the rules array whatever count the device reports.
    return m_pSceneCaps ? std::clamp(m_pSceneCaps->nRuleCount, 0, kIvsMaxRuleCaps) : 0;
}

const IvsRuleCaps* QNormalConfigWidget::RuleCapsAt(int index) const
{
    // The range check also covers missing capabilities, since the count is then 0 and no index
    // passes. An index of -1, meaning no entry, gives null too.
    return index >= 0 && index < RuleCapsCount() ? &m_pSceneCaps->rules[index] : nullptr;
}

bool QNormalConfigWidget::IsSingleInstanceCaps(int index) const
{
    const IvsRuleCaps* caps = RuleCapsAt(index);
    const NormalRuleType* type = caps ? FindNormalRuleType(uint32_t(caps->nRuleType)) : nullptr;
    // An entry whose type the page does not know counts as one that may be used repeatedly.
    return type && type->bSingleInstance;
}

int QNormalConfigWidget::RuleCounter(int index) const
{
    // The counter tells how many rules now use the capability entry. An index outside the list
    // reads as 0.
    return index >= 0 && index < m_ruleCounters.size() ? m_ruleCounters.at(index) : 0;
}

void QNormalConfigWidget::ChangeRuleCounter(int index, int delta)
{
    // The counter does not go below zero: at 0 a delta of -1 leaves 0.
    if (index >= 0 && index < m_ruleCounters.size())
        m_ruleCounters[index] = std::max(0, m_ruleCounters.at(index) + delta);
}

bool QNormalConfigWidget::IsPrisonScene() const
{
    // The comparison is bounded by the field's size, so a scene type that fills the field without
    // a closing null is not read past its end.
    return m_pSceneCaps && std::strncmp(m_pSceneCaps->szSceneType, "Prison", sizeof(m_pSceneCaps->szSceneType)) == 0;
}

bool QNormalConfigWidget::HasCalibrationArea() const
{
    // Asks the calibration tab's tree, so an area counts as soon as it is on screen, saved or not.
    return m_trCalibDetail && m_trCalibDetail->topLevelItemCount() > 0;
}

int QNormalConfigWidget::MaxRuleCount() const
{
    // A limit of 0 without capabilities means that the add button refuses new rules and
    // MakeDefaultRuleName tries no names.
    return m_pAnalyseCaps ? m_pAnalyseCaps->nMaxRulesPerScene : 0;
}

// ---- rows -------------------------------------------------------------------------------------------------

QRuleItemWidget* QNormalConfigWidget::RuleRowWidget(int row) const
{
    return ::RuleRowWidget(m_tblRulesWidget, row);
}

NormalRuleItem* QNormalConfigWidget::RuleItemAt(int row) const
{
    return ::RuleItemAt(m_tblRulesWidget, row);
}

NormalRuleItem* QNormalConfigWidget::CurrentRuleItem() const
{
    return ::CurrentRuleItem(m_tblRulesWidget);
}

QList<NormalRuleItem*> QNormalConfigWidget::RuleItems() const
{
    return ::RuleItems(m_tblRulesWidget);
}

bool QNormalConfigWidget::RuleNameTakenByOtherRow(const QString& name, int row) const
{
    return ::RuleNameTakenByOtherRow(m_tblRulesWidget, name, row);
}

void QNormalConfigWidget::SetCurrentRuleRowByPage(int row)
{
    if (m_tblRulesWidget->currentRow() == row) {
        // The table reports no change; the row is shown all the same.
        if (NormalRuleItem* item = RuleItemAt(row)) {
            // The combo box is filled before the detail is shown, because ShowRuleDetail searches
            // it for the rule's entry. A type allowed once and already in use is listed only when
            // it is passed as the one to keep.
            FillRuleTypeCombo(item->nCapsIndex);
            ShowRuleDetail(item);
        }
        return;
    }
    // The flag tells the table's slot that the page moves the row itself, so the checks on the
    // rule being left are skipped. Callers that need them make them beforehand.
    m_bRowChangeByPage = true;
    m_tblRulesWidget->setCurrentCell(row, 0);
    m_bRowChangeByPage = false;
}

// ---- creation ---------------------------------------------------------------------------------------------

NormalRuleItem* QNormalConfigWidget::CreateRule(uint64_t ruleType, const void* source, int index, int sourceSize)
{
    if (index < 0) {
        // A negative index asks for a lookup by type, as for stored rules, and the first match
        // wins. Going through uint32_t keeps a negative code from being widened to 64 bits with
        // its sign: -1 compares as 0xFFFFFFFF.
        for (int i = 0; i < RuleCapsCount() && index < 0; ++i)
            if (uint64_t(uint32_t(m_pSceneCaps->rules[i].nRuleType)) == ruleType)
                index = i;
    }
    const IvsRuleCaps* caps = RuleCapsAt(index);
    // Both failures return before a counter is changed or an item exists, so the caller has
    // nothing to undo. The message and the result signal have already gone out.
    if (!caps) {
        ShowIvsMessage(3, tr("Rule is not exist!"), this);
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }
    const NormalRuleType* type = FindNormalRuleType(ruleType);
    if (!type) {
        ShowIvsMessage(3, tr("Can't create rule!"), this);
        emit IvsConfigResult(IvsResultRuleFailed);
        return nullptr;
    }

    // A stored entry may be shorter than the type's record: only its own bytes are copied.
    const size_t bytes = sourceSize < 0 ? type->nRecordSize : size_t(sourceSize);
    // A default name is made only for a new rule. One with a source passes an empty name, its own
    // being part of the record.
    NormalRuleItem* item = NewNormalRuleItem(*type, ruleType, index, source, bytes,
                                             source ? QString() : MakeDefaultRuleName(), caps, m_pSplitCaps);
    // The shapes are built from the item's record, so this has to follow the record's creation.
    item->shapes = CreateNormalRuleShapes(*type, item->record.get(), m_videoWidget_Rule, RuleLimits(), IsPrisonScene());
    // Counted here rather than when a row is added. While a type is being changed, the old and the
    // new rule are therefore both counted until the old one is subtracted.
    ChangeRuleCounter(index, 1);
    return item;
}

NormalRuleLimits QNormalConfigWidget::RuleLimits() const
{
    // Without analysis capabilities the limits fall back to what a stored shape can hold.
    return m_pAnalyseCaps ? MakeNormalRuleLimits(m_pAnalyseCaps->nMaxLinePoints, m_pAnalyseCaps->nMaxRegionPoints)
                          : MakeNormalRuleLimits(kIvsMaxShapePoints, kIvsMaxShapePoints);
}

bool QNormalConfigWidget::AddRule(uint64_t ruleType, const void* source, int index, int sourceSize)
{
    NormalRuleItem* item = CreateRule(ruleType, source, index, sourceSize);
    // False means the table is unchanged; UpdateRuleConfigUI uses this to set the stored rule
    // aside.
    if (!item)
        return false;
    QRuleItemWidget* widget = AppendRuleRow(m_tblRulesWidget, item);
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &QNormalConfigWidget::on_btnDelRuleItem_clicked);
    return true;
}

void QNormalConfigWidget::DeleteRule(int row)
{
    // The item is reached through the row's widget, so it is fetched before the row is removed.
    NormalRuleItem* item = RuleItemAt(row);
    if (!item)
        return;
    ChangeRuleCounter(item->nCapsIndex, -1);
    // The operator only forgets shapes; the item deletes them below.
    for (QIShapeBase* shape : qAsConst(item->shapes))
        if (m_ruleOperator.ContainsShape(shape)) {
            // The canvas is emptied only if it shows one of this rule's shapes. Deleting another
            // row leaves the current rule's drawing in place.
            m_ruleOperator.Clear();
            break;
        }

    // Removing the row can change the table's current row, so the old one is noted first to tell
    // below whether the shown rule was deleted.
    const int current = m_tblRulesWidget->currentRow();
    m_bRowChangeByPage = true;
    m_tblRulesWidget->removeCellWidget(row, 0);
    m_tblRulesWidget->removeRow(row);
    m_bRowChangeByPage = false;
    if (NormalRuleItem* shown = CurrentRuleItem()) {
        // The counter has gone down, so a type allowed once may be free again and has to appear in
        // the list.
        FillRuleTypeCombo(shown->nCapsIndex);
        if (current == row) {
            // The row that takes the deleted one's place is shown whether or not the table reported the change.
            ShowRuleDetail(shown);
        } else {
            // Filling the list lost its selection. Only that is put back: the shown rule has not
            // changed, and its canvas and name field need no reload.
            m_bFillingRuleTypes = true;
            m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(shown->nCapsIndex));
            m_bFillingRuleTypes = false;
        }
    }
    // The row widgets carry their own row number for the delete signal. With row 1 of four
    // deleted, the former rows 2 and 3 become 1 and 2; without this their buttons would name the
    // wrong row.
    for (int later = row; later < m_tblRulesWidget->rowCount(); ++later)
        if (QRuleItemWidget* widget = RuleRowWidget(later))
            widget->SetIndex(later);
    // Freed last, when neither the table nor the operator refers to the item or its shapes.
    FreeRuleItem(item);
}

void QNormalConfigWidget::FreeRuleItem(NormalRuleItem* item)
{
    delete item;
}

QString QNormalConfigWidget::MakeDefaultRuleName() const
{
    // The lowest free number is taken: with Rule1 and Rule3 in use the result is "Rule2". Below
    // the rule limit one of the tried names is free; at the limit the result may be empty, which
    // does no harm on a type change, as the old name is put in.
    for (int i = 1; i <= MaxRuleCount(); ++i) {
        const QString name = QStringLiteral("Rule%1").arg(i);
        if (!RuleNameTakenByOtherRow(name, -1) && !KeptRuleNamed(m_keptRules, name))
            return name;
    }
    return QString();
}

void QNormalConfigWidget::FillRuleTypeCombo(int keep)
{
    // Clearing and filling raise index changes, which would otherwise be taken for the user
    // choosing another type and replace the current rule.
    m_bFillingRuleTypes = true;
    m_cmbRuleType->clear();
    for (int i = 0; i < RuleCapsCount(); ++i) {
        // A type allowed once is left out when a rule uses it, except for the entry named by keep,
        // so that the current rule still finds its own type.
        if (IsSingleInstanceCaps(i) && RuleCounter(i) > 0 && i != keep)
            continue;
        // The capability index is stored as data because skipped entries shift the positions: if
        // the second of three is left out, position 1 stands for index 2.
        m_cmbRuleType->addItem(GetRuleTypeName(uint32_t(m_pSceneCaps->rules[i].nRuleType)), i);
    }
    m_bFillingRuleTypes = false;
}

int QNormalConfigWidget::FirstAvailableRuleType() const
{
    for (int i = 0; i < RuleCapsCount(); ++i)
        if (!IsSingleInstanceCaps(i) || RuleCounter(i) < 1)
            return i;
    // Reached when all entries are single-use types already taken, or when there are no entries.
    return -1;
}

void QNormalConfigWidget::SetLineDirection(QShapeLine* line, int direction)
{
    SetRuleLineDirection(line, direction);
}

void QNormalConfigWidget::SetRegionDirection(QShapeRegion* region, int direction)
{
    SetRuleRegionDirection(region, direction);
}

// ---- showing a rule ---------------------------------------------------------------------------------------

void QNormalConfigWidget::ShowRuleDetail(NormalRuleItem* item)
{
    if (!item)
        return;
    // Guards the combo box: selecting the rule's type here must not start the replacement of the
    // rule.
    m_bFillingRuleTypes = true;
    m_edtRuleName->setText(item->strName);
    m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(item->nCapsIndex));
    m_bFillingRuleTypes = false;

    NormalRulePanel{&m_ruleOperator, m_widObjFilterBG, m_rdGlobalObjFilter, m_rdCustomObjFilter,
                    m_widCustomObjFilterConfig, m_pRuleConfigDialog}
        .Show(*item);
}

// Brings the shapes in line with a parameter. With a name the new value is taken as passed; an
// empty name, used once the dialog is accepted, means that the values are read from the record.
void QNormalConfigWidget::CurRuleParamChanged(const QString& name, int value)
{
    NormalRuleItem* item = CurrentRuleItem();
    // The switch works on 32 bits, so larger types are turned away first; 0x100000001 would
    // otherwise be handled as type 1.
    if (!item || item->nRuleType > 0xFFFFFFFFull)
        return;
    const uint8_t* record = item->record.get();
    const bool direction = name == QLatin1String("nDirection");
    // A rule without shapes gives null, and qobject_cast passes null on, so no case needs its own
    // check.
    QIShapeBase* first = item->shapes.isEmpty() ? nullptr : item->shapes.first();

    switch (uint32_t(item->nRuleType)) {
    case kRuleCrossLine:
        if (direction || name.isEmpty())
            SetLineDirection(qobject_cast<QShapeLine*>(first),
                             direction ? value : ReadRuleInt(record, int(offsetof(IvsShapeRuleBase, nParam))));
        break;
    case kRuleCrossRegion:
        // Read from the record, the direction applies only if RuleActionsCross holds; otherwise
        // the region gets -1.
        if (direction)
            SetRegionDirection(qobject_cast<QShapeRegion*>(first), value);
        else if (name.isEmpty())
            SetRegionDirection(qobject_cast<QShapeRegion*>(first), RuleActionsCross(record)
                                          ? ReadRuleInt(record, int(offsetof(IvsShapeRuleBase, nParam)))
                                          : -1);
        break;
    case kRuleCrossFence:
        if (direction || name.isEmpty())
            SetLineDirection(qobject_cast<QShapeLine*>(first),
                             direction ? value : ReadRuleInt(record, int(offsetof(IvsCrossFenceDetectionRule, nDirection))));
        break;
    case kRuleFight: {
        // A change of the mode itself brings the new value. For other names the mode in the record
        // decides, so repeated calls lead to the same shapes.
        const int32_t mode = name == QLatin1String("emDetectMode") ? value : FightDetectMode(record);
        if (FightModeHasRegion(mode)) {
            if (item->shapes.isEmpty()) {
                // The region is created only if the rule has none, so moving between two modes
                // that use a region keeps the drawn one. It also has to be put on the canvas,
                // since the rule is the one being shown.
                item->shapes.append(CreateFightRegion(RuleLimits()));
                m_ruleOperator.Clear();
                m_ruleOperator.AddShapes(item->shapes);
                m_ruleOperator.SetCurrentShape(item->shapes.first());
            }
        } else if (mode == 2) {
            // The operator must forget the shapes before they are deleted, or it would be left
            // with pointers to freed ones.
            m_ruleOperator.Clear();
            qDeleteAll(item->shapes);
            item->shapes.clear();
        }
        break;
    }
    default:
        break;
    }
}

// ---- writing ----------------------------------------------------------------------------------------------

void QNormalConfigWidget::GetRuleFromUI(NormalRuleItem* item)
{
    if (!item)
        return;
    const NormalRuleType* type = FindNormalRuleType(item->nRuleType);
    uint8_t* record = item->record.get();
    // Name and enable state lie in the head common to the records, so they are written before the
    // type is looked at. The rest needs the type's description and is skipped without it.
    WriteRuleName(record, item->strName);
    reinterpret_cast<IvsRuleHead*>(record)->bEnable = item->bEnable ? 1 : 0;
    if (!type)
        return;
    // A negative offset marks a type whose record has no switch for a custom filter.
    if (type->nCustomFilterOffset >= 0)
        WriteRuleInt(record, type->nCustomFilterOffset, item->bCustomFilter ? 1 : 0);
    WriteNormalRuleShapes(*type, record, item->shapes, m_videoWidget_Rule, IsPrisonScene());
}

void QNormalConfigWidget::TakeCustomFilterOfCurrentRule()
{
    NormalRuleItem* item = CurrentRuleItem();
    // The editor is read only while its page is open. At other times what it holds need not belong
    // to the current rule, and copying it would overwrite that rule's filter.
    if (item && item->pObjectFilter && m_stackedRuleWidget->currentWidget() == m_customObjFilterPage)
        *item->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();
}

void QNormalConfigWidget::GetRuleConfigFromUI(IvsAnalyseRule* ruleList)
{
    if (!ruleList)
        return;
    // Comes before the rows are packed, so that a filter still being edited is part of what is
    // written.
    TakeCustomFilterOfCurrentRule();
    QList<NormalRulePacked> packed;
    for (int row = 0; row < m_tblRulesWidget->rowCount(); ++row) {
        NormalRuleItem* item = RuleItemAt(row);
        if (!item)
            continue;
        // The check box in the row is the source of the enable state; it goes to the item here and
        // from there to the record in GetRuleFromUI.
        item->bEnable = RuleRowWidget(row)->GetCheckState() == Qt::Checked;
        GetRuleFromUI(item);
        // The list takes pointers into the items' records and, further down, into the kept rules.
        // Neither may be changed or freed until WriteRuleEntries has returned.
        packed.append({int32_t(uint32_t(item->nRuleType)), item->record.get(), item->nRecordSize});
    }
    // Rules the page could not build go back to the device as they came.
    for (const NormalRuleKept& kept : qAsConst(m_keptRules))
        packed.append({kept.nRuleType, reinterpret_cast<const uint8_t*>(kept.record.constData()),
                       int32_t(kept.record.size())});
    WriteRuleEntries(ruleList, packed);
}

void QNormalConfigWidget::UpdateRuleConfigUI()
{
    m_keptRules.clear();
    const QList<NormalRuleEntry> entries = ReadRuleEntries(m_pRuleConfig);
    // Inserting rows can move the table's current row. The flag keeps those moves from running the
    // checks meant for a user leaving a rule.
    m_bRowChangeByPage = true;
    for (const NormalRuleEntry& entry : entries) {
        // The index of -1 has CreateRule find the capability entry by type. If no rule can be
        // built, its bytes are copied, so the kept rule does not depend on the stored
        // configuration staying in memory.
        if (!AddRule(uint64_t(uint32_t(entry.nRuleType)), entry.record, -1, entry.nRecordSize))
            m_keptRules.append({entry.nRuleType, QByteArray(reinterpret_cast<const char*>(entry.record),
                                                            entry.nRecordSize)});
    }
    m_bRowChangeByPage = false;
    // Also when none of the stored rules could be built: the table always holds one rule to edit.
    if (m_tblRulesWidget->rowCount() == 0)
        on_m_btnAddRule_clicked();
    else
        SetCurrentRuleRowByPage(0);
}

void QNormalConfigWidget::ClearRules()
{
    m_ruleOperator.Clear();
    // The items are reached through the rows, so they are collected before the table is cleared;
    // afterwards they could no longer be found or freed.
    const QList<NormalRuleItem*> items = RuleItems();
    m_bRowChangeByPage = true;
    ClearTableWidget(m_tblRulesWidget);
    m_bRowChangeByPage = false;
    for (NormalRuleItem* item : items)
        FreeRuleItem(item);
    m_keptRules.clear();
    // Resetting all counters at once replaces the step down that DeleteRule makes for a single
    // rule. The list keeps its length, so the indexes stay valid.
    m_ruleCounters.fill(0);
}

// ---- checks -----------------------------------------------------------------------------------------------

bool QNormalConfigWidget::CheckRules()
{
    // While the custom filter page is open its shapes are checked first, and a refusal there ends
    // the check with no further message from this method.
    if (m_stackedRuleWidget->currentWidget() == m_customObjFilterPage && !m_widCustomObjFilterConfig->CheckFilterShapes())
        return false;
    if (m_ruleOperator.IsDrawing() || m_ruleOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete rule drawing!"), this);
        return false;
    }
    const QList<NormalRuleItem*> items = RuleItems();
    for (NormalRuleItem* item : items) {
        // A move rule depends on the calibration tab: one area there is enough, whichever rule it
        // was drawn for.
        if (item->nRuleType == kRuleMove && !HasCalibrationArea()) {
            ShowIvsMessage(2, tr("Move Detection need calibration!"), this);
            return false;
        }
    }
    // The table's names are checked for empty and repeated ones first, then against the kept
    // rules. One message is shown at most, for the first refusal found.
    QString refusal =
        RuleRowNamesRefusal(m_tblRulesWidget, tr("Rule name can't be empty!"), tr("Rule name can't repeat!"));
    // The rules kept unshown go to the device beside the table's.
    if (refusal.isEmpty()
        && std::any_of(items.cbegin(), items.cend(),
                       [this](const NormalRuleItem* item) { return KeptRuleNamed(m_keptRules, item->strName); }))
        refusal = tr("Rule name can't repeat!");
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

bool QNormalConfigWidget::CheckObjectFilterCalibration()
{
    // The open editor is copied into its rule first, so the test below sees the filter as it is on
    // screen.
    TakeCustomFilterOfCurrentRule();
    if (HasCalibrationArea())
        return true;
    // Reached only without a calibration area. The global filter and those of the rules are
    // examined, and the %1 in the second text leaves room for the rule concerned.
    const QString refusal = FilterCalibrationRefusal(
        m_widObjFilterConfig->GetObjectFilter(), RuleItems(),
        tr("The object filter adopts the actual size. Please set calibration area first!"),
        tr("%1 customized object filter adopts the actual size. Please set calibration area first!"));
    if (!refusal.isEmpty())
        ShowIvsMessage(2, refusal, this);
    return refusal.isEmpty();
}

// ---- slots ------------------------------------------------------------------------------------------------

void QNormalConfigWidget::on_m_btnAddRule_clicked()
{
    if (m_ruleOperator.IsDrawing()) {
        ShowIvsMessage(2, tr("Please complete drawing!"), this);
        return;
    }
    if (m_cmbRuleType->count() == 0)
        return;
    // The rules kept unshown are on the device as well.
    if (m_tblRulesWidget->rowCount() + m_keptRules.size() >= MaxRuleCount()) {
        ShowIvsMessage(2, tr("Outrun max rule number!"), this);
        return;
    }
    const int current = m_tblRulesWidget->currentRow();
    // The name of the rule being left is checked here, because the row change below is made by the
    // page and the table's slot skips its own checks then.
    if (current >= 0) {
        if (m_edtRuleName->text().isEmpty()) {
            ShowIvsMessage(2, tr("Rule name can't be empty!"), this);
            return;
        }
        if (RuleNameTakenByOtherRow(m_edtRuleName->text(), current)) {
            ShowIvsMessage(2, tr("Rule name can't repeat!"), this);
            return;
        }
    }
    const int index = FirstAvailableRuleType();
    if (index < 0)
        return;
    // The index is passed along, so CreateRule does not search by type and the counter of exactly
    // this entry goes up.
    if (AddRule(uint64_t(uint32_t(m_pSceneCaps->rules[index].nRuleType)), nullptr, index))
        SetCurrentRuleRowByPage(m_tblRulesWidget->rowCount() - 1);
}

void QNormalConfigWidget::on_btnDelRuleItem_clicked(int row)
{
    // The last rule cannot be deleted, which keeps one row to edit, as UpdateRuleConfigUI sets up
    // after loading.
    if (m_tblRulesWidget->rowCount() > 1)
        DeleteRule(row);
    else
        ShowIvsMessage(2, tr("It must include one rule at least!"), this);
}

void QNormalConfigWidget::on_m_btnRuleConfig_clicked()
{
    if (!m_pRuleConfigDialog || !CurrentRuleItem())
        return;
    // The dialog gets the items themselves. Once it is accepted, the empty name makes
    // CurRuleParamChanged read the current rule's record again and adapt its shapes.
    m_pRuleConfigDialog->SetRuleList(RuleItems());
    m_pRuleConfigDialog->ShowRuleConfig();
    if (m_pRuleConfigDialog->exec() == QDialog::Accepted)
        CurRuleParamChanged(QString(), 0);
}

void QNormalConfigWidget::on_m_btnReDrawRule_clicked()
{
    // Redraws the selected shape alone; with none selected the button does nothing.
    if (QIShapeBase* shape = m_ruleOperator.GetCurrentShape())
        m_ruleOperator.StartDrawShape(shape);
}

void QNormalConfigWidget::on_m_btnClearRule_clicked()
{
    NormalRuleItem* item = CurrentRuleItem();
    if (!item)
        return;
    for (QIShapeBase* shape : qAsConst(item->shapes))
        m_ruleOperator.StartDrawShape(shape);
}

void QNormalConfigWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    // An equal row means that only the column changed, and the shown rule stays.
    if (!m_bReady || row == previousRow)
        return;
    // The setCurrentCell further down that returns to the previous row enters this slot again.
    // That rule is still on the page, so there is nothing to reload.
    if (m_bRowRestoring) {
        m_bRowRestoring = false;
        return;
    }
    if (row < 0) {
        m_ruleOperator.Clear();
        return;
    }
    // The checks apply to moves by the user. After a deletion the previous row may have no item,
    // and there is then no rule to check.
    if (!m_bRowChangeByPage && previousRow >= 0 && RuleItemAt(previousRow)) {
        QString refusal;
        if (m_ruleOperator.IsDrawing())
            refusal = tr("Please complete drawing!");
        else if (m_edtRuleName->text().isEmpty())
            refusal = tr("Rule name can't be empty!");
        else if (RuleNameTakenByOtherRow(m_edtRuleName->text(), previousRow))
            refusal = tr("Rule name can't repeat!");
        if (!refusal.isEmpty()) {
            m_bRowRestoring = true;
            m_tblRulesWidget->setCurrentCell(previousRow, 0);
            m_bRowRestoring = false;
            // The view may still select the clicked row after this slot returns. The flag has
            // on_m_tblRulesWidget_itemSelectionChanged bring the selection back to the current
            // row.
            m_bRestoreRuleSelection = true;
            // Shown after the row is restored, so the table is already back on the refused rule
            // while the message is open.
            ShowIvsMessage(2, refusal, this);
            return;
        }
    }
    NormalRuleItem* item = RuleItemAt(row);
    // The previous rule's shapes leave the canvas before the new rule is shown, and also when the
    // row has no item.
    m_ruleOperator.Clear();
    if (!item)
        return;
    FillRuleTypeCombo(item->nCapsIndex);
    ShowRuleDetail(item);
}

void QNormalConfigWidget::on_m_tblRulesWidget_itemSelectionChanged()
{
    if (!m_bReady || !m_bRestoreRuleSelection)
        return;
    // Reset first, because setting the cell changes the selection and enters this slot again.
    m_bRestoreRuleSelection = false;
    const int row = m_tblRulesWidget->currentRow();
    if (row >= 0)
        m_tblRulesWidget->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QNormalConfigWidget::on_m_cmbRuleType_currentIndexChanged(int comboIndex)
{
    if (m_bFillingRuleTypes || comboIndex < 0)
        return;
    const int row = m_tblRulesWidget->currentRow();
    NormalRuleItem* old = RuleItemAt(row);
    if (!old)
        return;
    // The position in the list can differ from the capability index, so the index is taken from
    // the entry's data.
    const int capsIndex = m_cmbRuleType->itemData(comboIndex).toInt();
    const IvsRuleCaps* caps = RuleCapsAt(capsIndex);
    // A type change builds a whole new rule with its own record and shapes. The old one stays
    // untouched until this has succeeded.
    NormalRuleItem* item = caps ? CreateRule(uint64_t(uint32_t(caps->nRuleType)), nullptr, capsIndex) : nullptr;
    if (!item) {
        // The rule stays as it was, and so does the choice shown.
        m_bFillingRuleTypes = true;
        m_cmbRuleType->setCurrentIndex(m_cmbRuleType->findData(old->nCapsIndex));
        m_bFillingRuleTypes = false;
        return;
    }
    // Name and enable state outlive the change of type; parameters and shapes do not. Both are
    // written to the item and to its record, so the two agree before the next GetRuleFromUI.
    item->strName = old->strName;
    item->bEnable = old->bEnable;
    WriteRuleName(item->record.get(), item->strName);
    reinterpret_cast<IvsRuleHead*>(item->record.get())->bEnable = item->bEnable ? 1 : 0;
    // The row's widget stores the item's address as a number. It is switched to the new item
    // before the old one is freed, so the row does not refer to a deleted rule.
    RuleRowWidget(row)->SetData(QVariant::fromValue<qulonglong>(quintptr(item)));
    ShowRuleDetail(item);
    ChangeRuleCounter(old->nCapsIndex, -1);
    FreeRuleItem(old);
}

void QNormalConfigWidget::on_m_edtRuleName_textEdited(const QString& text)
{
    NormalRuleItem* item = CurrentRuleItem();
    if (!item)
        return;
    // Runs for typing only, not for the setText in ShowRuleDetail. Empty or repeated names are
    // accepted here and refused when the row is left, a rule is added or CheckRules runs.
    RuleRowWidget(m_tblRulesWidget->currentRow())->SetRuleName(text);
    item->strName = text;
}

void QNormalConfigWidget::on_m_rdGlobalObjFilter_clicked()
{
    // Only the choice changes. The rule's own filter stays stored and is there again if custom is
    // chosen later.
    if (NormalRuleItem* item = CurrentRuleItem())
        item->bCustomFilter = false;
}

void QNormalConfigWidget::on_m_rdCustomObjFilter_clicked()
{
    if (NormalRuleItem* item = CurrentRuleItem()) {
        item->bCustomFilter = true;
        m_stackedRuleWidget->setCurrentWidget(m_customObjFilterPage);
    }
}

void QNormalConfigWidget::on_ctrlCustomObjFilterBack_clicked(bool custom)
{
    NormalRuleItem* item = CurrentRuleItem();
    if (item) {
        item->bCustomFilter = custom;
        // The editor's content is kept even if the user returns with the global filter chosen, so
        // the custom settings are not lost.
        if (item->pObjectFilter)
            *item->pObjectFilter = m_widCustomObjFilterConfig->GetObjectFilter();
    }
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    // setChecked does not raise clicked, so the two slots above do not run and the filter page is
    // not opened again.
    m_rdGlobalObjFilter->setChecked(!custom);
    m_rdCustomObjFilter->setChecked(custom);
}
