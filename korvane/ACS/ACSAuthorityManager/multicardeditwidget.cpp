/*
 * Sets up the rule dialog, loads a rule into it, and handles the door choice, the group search and
 * the editing of valid counts. The constructor builds the form and models and connects the
 * signals; SetMultiCardInfo then fills the dialog for one add or edit. The chosen rows, the
 * candidate model's set of selected ids and m_personTotal describe the same choice and have to
 * change together. One spin box serves all chosen rows, and m_editedRow says which row its value
 * goes to, with -1 for none.
 */
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStandardItem>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/imulticardeditowner.h"
#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"
#include "ACS/ACSAuthorityManager/personpickitems.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxtreeviewdata.h"

namespace {
// The rule kind whose doors the authority database lists for a new rule's picker.
constexpr int kMultiCardRules = 5;

} // namespace

MultiCardEditWidget::MultiCardEditWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
    , m_services(services)
    , m_form(new MultiCardEditWidgetForm)
{
    m_form->SetupUi(GetCentralWidget());
    m_form->cmbDoorSelect->SetServices(m_services.deviceManager, m_services.treeExpand, m_services.rightManager);
    resize(505, 610);
    InitButtons();
    // A parent that does not implement the interface, or no parent, gives a null owner; Cancel
    // then just closes the dialog.
    m_owner = dynamic_cast<IMultiCardEditOwner*>(parent);
    m_form->cmbDoorSelect->SetTreeType(0, 0);

    ACSUserSelectWidget* picker = m_form->wdtSelectUser;
    connect(picker, &ACSUserSelectWidget::SignalUserKeySearch, this, &MultiCardEditWidget::OnBtnSearchClicked);
    connect(picker, &ACSUserSelectWidget::SignalDelUserClicked, this, &MultiCardEditWidget::OnDelUserClicked);
    connect(picker, &ACSUserSelectWidget::SignalClearUserClicked, this, &MultiCardEditWidget::OnClearClicked);
    connect(picker, &ACSUserSelectWidget::SignalSelectedUsersClicked, this,
            &MultiCardEditWidget::OnSelectedUsersClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &MultiCardEditWidget::OnOKBtnClicked);

    InitModels();
    // Ticking a candidate is what adds a group, and it reaches the dialog through this signal. The
    // connection has to follow InitModels, which creates the model.
    connect(m_candidateModel, &QStandardItemModel::itemChanged, this, &MultiCardEditWidget::OnUnSelectTableItemChanged);
    m_currentDoor = 0;
    m_candidateModel->ClearSelectedIds();
    connect(m_form->cmbDoorSelect, &AcsComboBoxTreeCtrl::SignalSeletedNode, this,
            &MultiCardEditWidget::OnSeletedDoorNode);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("MultiCardEditWidget.css"), QStringLiteral("theme1/ACS"));
}

MultiCardEditWidget::~MultiCardEditWidget() = default;

void MultiCardEditWidget::InitButtons()
{
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &MultiCardEditWidget::OnBtnCancelClicked);
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
}

void MultiCardEditWidget::InitModels()
{
    ACSUserSelectWidget* picker = m_form->wdtSelectUser;
    // Both views show a proxy, not the model itself, so an index from a view must be mapped to the
    // source before its row is used here, and mapped back before a view gets it.
    m_selectedModel = new QStandardItemModel(0, SelColumns, this);
    SetPickHeaders(m_selectedModel, {QStringLiteral("  "), tr("UserGroupName"), tr("UserCount"), tr("MaxValidCount"),
                                 tr("OpenType"), tr("Operation")});
    m_selectedProxy = new QListSortFilterProxyModel(this);
    m_selectedProxy->setSourceModel(m_selectedModel);
    picker->SetSelectedModel(m_selectedProxy);
    const int selectedWidths[SelColumns] = {40, 100, 50, 80, 80, 110};
    for (int column = 0; column < SelColumns; ++column)
        picker->SetSelectedColumnWidth(column, selectedWidths[column]);
    picker->SetSelectedTitle(tr("User group list"));
    picker->SetSearchPlaceholder(QCoreApplication::translate("QObject", "Name"));

    // The range is only a starting one; OnSelectedUsersClicked sets the bounds of the clicked row
    // before each edit.
    m_spinBox = CreateValidCountSpinBox(1, 100);
    m_spinBox->setValue(1);
    picker->SetSelectedColumnPopup(SelValidCount, m_spinBox);
    // Each change of the value is written to the model at once, so there is no separate step that
    // accepts the edit.
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MultiCardEditWidget::OnSelectedUsersValidCountChange);

    m_candidateModel = new UnSelPersonModel(this);
    m_candidateModel->setColumnCount(CandColumns);
    SetPickHeaders(m_candidateModel, {QStringLiteral("  "), tr("UserGroupName"), tr("UserCount")});
    m_candidateProxy = new QListSortFilterProxyModel(this);
    m_candidateProxy->setSourceModel(m_candidateModel);
    picker->SetUnSelectedModel(m_candidateProxy);
    // Names the cell and role where ShowUnSelectedGroups stores each group's key.
    m_candidateModel->SetIdColumnRole(CandCheck, Qt::UserRole);
    const int candidateWidths[CandColumns] = {40, 100, 155};
    for (int column = 0; column < CandColumns; ++column)
        picker->SetUnSelectedColumnWidth(column, candidateWidths[column]);
    picker->SetDepartmentVisible(false);
    // The groups ticked for Delete all at once; the groups offered chosen at once, as far as the rule
    // takes them.
    picker->TickChosenWithHeaderBox(m_selectedModel);
    picker->ChooseAllWithHeaderBox(m_candidateModel);
}

LXGUI::LXSpinBox* MultiCardEditWidget::CreateValidCountSpinBox(int minimum, int maximum)
{
    auto* spin = new LXGUI::LXSpinBox(m_form->wdtSelectUser);
    spin->setStyleSheet(QStringLiteral("text-align:center;"));
    spin->setFrame(false);
    spin->setAutoFillBackground(true);
    spin->setRange(minimum, maximum);
    return spin;
}

// Starts over from an empty dialog with a copy of the rule, or with a blank record when the rule
// is null. The chosen groups are shown before the candidates are searched, because the search
// leaves out whatever is already in the set of selected ids.
bool MultiCardEditWidget::SetMultiCardInfo(const Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e operation)
{
    // The spin box must let go of its row before the rows are removed.
    StopEditing();
    m_personTotal = 0;
    m_operation = operation;
    m_selectedModel->removeRows(0, m_selectedModel->rowCount());
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());

    m_record = rule ? *rule : Nexa::AcsMultiCard_t();
    RightManagerAnalyse* rights = m_services.rightManager;
    // The door stays at -1 when there is no authority database to look it up.
    m_currentDoor = -1;
    if (rights) {
        rights->GetMultiCardGroupsOfRule(m_record, false);
        m_currentDoor = rights->GetDoorChannelId(m_record.DeviceID, m_record.DoorID);
    }
    ShowSelectedGroups(m_record.vecUserGroups);

    AcsComboBoxTreeCtrl* door = m_form->cmbDoorSelect;
    ACSUserSelectWidget* picker = m_form->wdtSelectUser;
    door->SetSelectedId(m_currentDoor);
    if (m_operation == Nexa::OperatorAdd) {
        door->SetText(m_record.strDoorName);
        door->SetReadOnly(false);
        SetTitle(tr("MultiCard Add"));
        QList<qint64> used;
        if (rights)
            rights->GetRuleUsedDoors(kMultiCardRules, used);
        // The ids are copied one by one because qint64 and int64_t are different types on
        // platforms where int64_t is long, and the two lists then do not convert.
        QList<int64_t> disabled;
        for (qint64 id : used)
            disabled.append(id);
        door->SetDisabledIds(disabled);
        // The candidates wait for a door to check their persons against.
        picker->SetUnSelectedEnabled(false);
    } else {
        door->SetSelectedId(m_currentDoor);
        door->SetText(m_record.strDoorName);
        door->SetReadOnly(true);
        SetTitle(tr("MultiCard Edit"));
        picker->SetUnSelectedEnabled(true);
    }

    // The search takes a reference and trims the text in place, so it needs a variable even for an
    // empty text.
    QString all;
    OnBtnSearchClicked(all);
    // Only adding fails on an empty list, since there is then nothing to choose. When editing, the
    // list may be empty simply because the rule already holds every usable group.
    if (m_operation == Nexa::OperatorAdd && m_candidateModel->rowCount() == 0) {
        Notice(tr("Please add usergroup first!"));
        return false;
    }
    update();
    return true;
}

// Position i in the list picks slot i of ValidCount and OpenType, so the loop ends at kGroupSlots.
// RemoveAllSelected has set the total to 0, which lets it be summed afresh: groups of 12 and 8
// persons give 20.
void MultiCardEditWidget::ShowSelectedGroups(const std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups)
{
    RemoveAllSelected();
    for (size_t i = 0; i < groups.size() && i < size_t(Nexa::AcsMultiCard_t::kGroupSlots); ++i) {
        const Nexa::AcsMultiCardOpenDoorUserGroup_t& group = groups[i];
        // A group that lost persons since the rule was stored cannot ask for more than it has.
        const int validCount = qMin(int(m_record.ValidCount[i]), int(group.nUserCount));
        AppendSelectedRow(group.KeyID, group.UserGroupName, group.nUserCount, validCount, m_record.OpenType[i]);
        m_candidateModel->AddSelectedId(int(group.KeyID));
        m_personTotal += group.nUserCount;
    }
}

// The trimmed text goes back to the caller through the reference. Without a database the list of
// groups stays empty, and the candidates are cleared.
void MultiCardEditWidget::OnBtnSearchClicked(QString& strSearchText)
{
    strSearchText = strSearchText.trimmed();
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> groups;
    if (m_services.rightManager)
        m_services.rightManager->QueryMultiCardUserGroups(2000, 1, strSearchText, groups);
    ShowUnSelectedGroups(groups);
}

void MultiCardEditWidget::ShowUnSelectedGroups(const std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups)
{
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());
    for (const Nexa::AcsMultiCardOpenDoorUserGroup_t& group : groups) {
        // A group without persons opens nothing; a chosen one is not offered twice.
        if (m_candidateModel->IsSelected(int(group.KeyID)) || group.nUserCount < 1)
            continue;
        auto* check = new QStandardItem;
        // The item gets its state before it joins the model. A loose item emits no itemChanged, so
        // filling the list is not taken for the user ticking groups.
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        // RowKey reads the key back from this column and role.
        check->setData(QVariant::fromValue<qulonglong>(group.KeyID), Qt::UserRole);
        auto* name = new QStandardItem;
        name->setData(group.UserGroupName, Qt::EditRole);
        auto* count = new QStandardItem;
        count->setData(QString::number(group.nUserCount), Qt::EditRole);
        m_candidateModel->appendRow({check, name, count});
    }
}

// Groups are checked against the door when they are added, so a choice made for one door does not
// carry over to another. Choosing the same door again, or any door while nothing is chosen, asks
// no question.
void MultiCardEditWidget::OnSeletedDoorNode(int64_t UniqueID)
{
    if (UniqueID != m_currentDoor && m_selectedModel->rowCount() > 0) {
        if (!Ask(tr("Reselect door ,will clear the selected usergroups?"))) {
            // After a refusal m_currentDoor and the chosen groups stay as they were, and the
            // selector refreshes its text.
            m_form->cmbDoorSelect->RefreshText();
            return;
        }
        StopEditing();
        RemoveAllSelected();
        UpdateUnSelectHeader();
    }
    m_currentDoor = UniqueID;
    // An id of 0 or below is recorded but does not unlock the candidates.
    if (UniqueID > 0)
        m_form->wdtSelectUser->SetUnSelectedEnabled(true);
}

void MultiCardEditWidget::OnSelectedUsersClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    ACSUserSelectWidget* picker = m_form->wdtSelectUser;
    // The slot is disconnected while the spin box is loaded, so it cannot be entered again halfway
    // through.
    disconnect(picker, &ACSUserSelectWidget::SignalSelectedUsersClicked, this,
               &MultiCardEditWidget::OnSelectedUsersClicked);
    // Setting bounds and value can emit valueChanged, which writes to m_editedRow. Say the last
    // row edited held 5 and the new row allows at most 2: setMaximum pulls the spin box down to 2,
    // and without this reset that 2 would land in the last row.
    m_editedRow = -1;
    const int row = m_selectedProxy->mapToSource(index).row();
    const QStandardItem* cell = m_selectedModel->item(row, SelValidCount);
    if (cell) {
        m_spinBox->setMinimum(cell->data(kMinValidRole).toInt());
        m_spinBox->setMaximum(cell->data(kMaxValidRole).toInt());
        m_spinBox->setValue(cell->data(Qt::EditRole).toInt());
        // Set only after the spin box holds the new row's own value, so from here on changes are
        // the user's.
        m_editedRow = row;
    }
    connect(picker, &ACSUserSelectWidget::SignalSelectedUsersClicked, this,
            &MultiCardEditWidget::OnSelectedUsersClicked);
}

void MultiCardEditWidget::OnSelectedUsersValidCountChange(int iValue)
{
    // Values that arrive while no row is being edited, as during loading, are dropped.
    if (m_editedRow < 0)
        return;
    if (QStandardItem* cell = m_selectedModel->item(m_editedRow, SelValidCount))
        cell->setData(iValue, Qt::EditRole);
}

// m_editedRow is a plain row number, so this has to run before rows are removed or moved;
// otherwise the next change could be written to a different group.
void MultiCardEditWidget::StopEditing()
{
    if (m_spinBox)
        m_spinBox->hide();
    m_editedRow = -1;
}

void MultiCardEditWidget::OnBtnCancelClicked()
{
    // The owner is told first, as reject() ends the modal run.
    if (m_owner)
        m_owner->CancelMultiCardEdit();
    reject();
}

void MultiCardEditWidget::OnCloseBtmClicked()
{
    // Closing the window takes the same path as Cancel, so the owner hears of it too.
    OnBtnCancelClicked();
}

void MultiCardEditWidget::mousePressEvent(QMouseEvent* event)
{
    // A press that reaches the dialog itself folds the door tree away before the base class
    // handles it.
    m_form->cmbDoorSelect->ShowTreePopup(false);
    LXGUI::LXCustomDialog::mousePressEvent(event);
}

void MultiCardEditWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool MultiCardEditWidget::Ask(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
