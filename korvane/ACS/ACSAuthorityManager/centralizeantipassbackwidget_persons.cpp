// The person step of the centralized anti-passback panel: the rule's persons and the candidates they are
// chosen from.
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPixmap>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/personpickitems.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/rowbuttonimages.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxsortfilterproxymodel.h"
#include "lxgui/lxstandarditemmodel.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"

namespace AccessControlUI {

namespace {
// The person store's query kind of anti-passback rules.
constexpr int kAntiPassBackPick = 4;
// A card number shorter than this is not a usable card.
constexpr int kMinCardLength = 8;

// A free function has no tr of its own, so the title is translated in the panel's context.
bool Ask(QWidget* parent, const QString& text)
{
    return ConfirmPrompt(parent, CentralizeAntiPassBackWidget::tr("Prompt"), text);
}
} // namespace

// Sets up the two person lists, each an item model behind a sort proxy that the view shows. The
// ids of the chosen persons are kept in the candidate model and serve both lists: they decide
// which candidates are offered and what CollectPersons reports. A row index coming from a view
// belongs to the proxy and has to be mapped before it is used on a model.
void CentralizeAntiPassBackWidget::InitPersonViews()
{
    connect(m_userSelect, &ACSUserSelectWidget::SignalUserKeySearch, this,
            &CentralizeAntiPassBackWidget::OnBtnSearchClicked);
    connect(m_userSelect, &ACSUserSelectWidget::SignalDelUserClicked, this,
            &CentralizeAntiPassBackWidget::OnDelUserClicked);
    connect(m_userSelect, &ACSUserSelectWidget::SignalClearUserClicked, this,
            &CentralizeAntiPassBackWidget::OnClearClicked);

    m_selectedModel = new LXGUI::LXStandardItemModel(0, SelColumns, this);
    SetPickHeaders(m_selectedModel, {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department"), tr("Operation")});
    m_selectedProxy = new LXGUI::LXSortFilterProxyModel(this);
    m_selectedProxy->setSourceModel(m_selectedModel);
    m_userSelect->SetSelectedModel(m_selectedProxy);
    const int selectedWidths[SelColumns] = {40, 100, 110, 100, 50};
    for (int column = 0; column < SelColumns; ++column)
        m_userSelect->SetSelectedColumnWidth(column, selectedWidths[column]);

    m_candidateModel = new UnSelPersonModel(this);
    m_candidateModel->setColumnCount(CandColumns);
    // Tells the candidate model where a row's person id is: under Qt::UserRole in the number
    // column, the same place AddCheckedPerson reads it from.
    m_candidateModel->SetIdColumnRole(CandNumber, Qt::UserRole);
    SetPickHeaders(m_candidateModel, {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department")});
    m_candidateProxy = new LXGUI::LXSortFilterProxyModel(this);
    m_candidateProxy->setSourceModel(m_candidateModel);
    m_userSelect->SetUnSelectedModel(m_candidateProxy);
    const int candidateWidths[CandColumns] = {40, 100, 100, 100};
    for (int column = 0; column < CandColumns; ++column)
        m_userSelect->SetUnSelectedColumnWidth(column, candidateWidths[column]);

    ConnectCandidateChanges();
    m_userSelect->SetDepartmentVisible(true);
    connect(m_userSelect, &ACSUserSelectWidget::SignalDepartChange, this, &CentralizeAntiPassBackWidget::OnDepartChange);

    m_candidateModel->ClearSelectedIds();
    m_loadedRows.clear();
    connect(m_userSelect, &ACSUserSelectWidget::SignalSelectedPixmapClicked, this,
            &CentralizeAntiPassBackWidget::OnOperateBtnClicked);
    // The select-all boxes of the two headers: the rule's persons ticked for Delete, the candidates chosen
    // (each tick reaches OnUnSelectTableItemChanged, which, after the last, makes the box unusable).
    m_userSelect->TickChosenWithHeaderBox(m_selectedModel);
    m_userSelect->ChooseAllWithHeaderBox(m_candidateModel);
}

// RefreshCheckAllHeader drops and restores this connection. The unique flag keeps a repeated call
// from adding a second one, which would run the slot twice for one change.
void CentralizeAntiPassBackWidget::ConnectCandidateChanges()
{
    connect(m_candidateModel, &QStandardItemModel::itemChanged, this,
            &CentralizeAntiPassBackWidget::OnUnSelectTableItemChanged, Qt::UniqueConnection);
}

void CentralizeAntiPassBackWidget::DisconnectCandidateChanges()
{
    disconnect(m_candidateModel, &QStandardItemModel::itemChanged, this,
               &CentralizeAntiPassBackWidget::OnUnSelectTableItemChanged);
}

// Starts the person step afresh for the rule in m_ruleKey. The stored rows are read first, then
// both lists and the chosen ids are emptied before the rows are shown. Without the authority
// database the rule simply appears with no persons.
void CentralizeAntiPassBackWidget::LoadRulePersons()
{
    m_loadedRows.clear();
    if (m_rightManager)
        m_rightManager->QueryAntiPassBackUsers(m_ruleKey, m_loadedRows);
    m_selectedModel->removeRows(0, m_selectedModel->rowCount());
    // The ids of the rule shown before must go before the loop below, or its duplicate check would
    // skip persons that both rules share.
    m_candidateModel->ClearSelectedIds();
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());
    m_userSelect->SetUnSelectedHeaderClickable(true);
    m_userSelect->ReloadDepartment();
    m_userSelect->ClearDepartment();
    for (const Nexa::AcsAntiPassBackUser_t& row : m_loadedRows) {
        const int id = static_cast<int>(row.UserID);
        // A person stored twice for the rule is shown once. Both rows stay in m_loadedRows, so
        // CollectPersons gives both the same state.
        if (m_candidateModel->IsSelected(id))
            continue;
        m_candidateModel->AddSelectedId(id);
        AppendSelectedRow(row);
    }
}

// The items follow the order of SelectedColumn: tick, number, name, department, operation. The
// delete image sits under PixmapRole0, the role OnOperateBtnClicked checks for, and the number
// item is given the person id that RemoveSelectedRow reads back.
void CentralizeAntiPassBackWidget::AppendSelectedRow(const Nexa::AcsAntiPassBackUser_t& person)
{
    auto* remove = new QStandardItem;
    remove->setData(QVariant::fromValue(RowButtonImages(QStringLiteral("./Skin/theme1/devmanage/delete.png"))),
                     LXGUI::struTreeViewData::PixmapRole0);
    remove->setData(QCoreApplication::translate("QObject", "Delete"), LXGUI::struTreeViewData::PixmapTipRole0);
    m_selectedModel->appendRow({NewPickTickItem(), NewPersonNumberItem(person.strOwnerID, person.UserID),
                                new QStandardItem(person.strOwnerName), new QStandardItem(person.strDepartment),
                                remove});
}

// The trimmed text is kept in the panel, so a later change of department queries with the same
// search. Text made of blanks alone becomes an empty search text.
void CentralizeAntiPassBackWidget::OnBtnSearchClicked(QString& text)
{
    m_searchText = text.trimmed();
    QueryUnselectedPersons();
}

// The argument is not needed because the query reads the current department from the selector. The
// header is refreshed after the query, when the new candidate rows are there to be judged.
void CentralizeAntiPassBackWidget::OnDepartChange(QString department)
{
    Q_UNUSED(department);
    QueryUnselectedPersons();
    RefreshCheckAllHeader();
}

// Refills the candidates from the person store, using the kept search text, the current
// department, the controller and the rule. The old rows are removed even when nothing is found, so
// an empty result shows an empty list rather than the previous one.
void CentralizeAntiPassBackWidget::QueryUnselectedPersons()
{
    const QString department = m_userSelect->GetDepartment();
    std::vector<MeridModel::_PERSON> persons;
    if (m_personStore)
        m_personStore->QueryPersonInfoFromDB(m_searchText, m_searchText, QString(), department, m_deviceId, 0,
                                             m_ruleKey, kAntiPassBackPick, persons);
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());
    if (persons.empty())
        return;
    for (const MeridModel::_PERSON& person : persons) {
        const uint32_t id = static_cast<uint32_t>(person.personCode);
        // Persons without a usable card and persons already chosen are not offered. A card number
        // of length 7 is passed over, one of length 8 is accepted.
        if (person.cardNo.size() < kMinCardLength || m_candidateModel->IsSelected(static_cast<int>(id)))
            continue;
        const QString departmentName = ShownDepartment(person.departmentName);
        m_candidateModel->appendRow({NewPickTickItem(), NewPersonNumberItem(person.personId, id),
                                     new QStandardItem(person.name), new QStandardItem(departmentName)});
    }
}

// The model reports every kind of item change, so this lets through only an enabled box in the
// tick column that is now checked. Clearing a tick does not take a person back; that is done from
// the list of chosen persons.
void CentralizeAntiPassBackWidget::OnUnSelectTableItemChanged(QStandardItem* item)
{
    if (!item || item->column() != CandCheck || item->checkState() != Qt::Checked || !item->isEnabled())
        return;
    AddCheckedPerson(item->row());
}

// Adds the candidate to the chosen ids and to the list of chosen persons, while its row stays
// among the candidates. The record built here only feeds the shown row; CollectPersons later makes
// its own record from the id.
void CentralizeAntiPassBackWidget::AddCheckedPerson(int row)
{
    const QStandardItem* number = m_candidateModel->item(row, CandNumber);
    if (!number)
        return;
    const uint32_t id = static_cast<uint32_t>(number->data(Qt::UserRole).toULongLong());
    // One tick can lead to more than one change report; the id check keeps the person from being
    // listed twice.
    if (m_candidateModel->IsSelected(static_cast<int>(id)))
        return;
    m_candidateModel->AddSelectedId(static_cast<int>(id));
    Nexa::AcsAntiPassBackUser_t person;
    person.KeyID = 0;
    person.AntiPassID = m_ruleKey;
    person.UserID = id;
    person.OperatorType = 1;
    person.strOwnerID = number->text();
    const QStandardItem* name = m_candidateModel->item(row, CandName);
    const QStandardItem* department = m_candidateModel->item(row, CandDepartment);
    person.strOwnerName = name ? name->text() : QString();
    person.strDepartment = department ? department->text() : QString();
    AppendSelectedRow(person);
    // The id was registered above, so this person no longer counts as unselected. Once the last
    // candidate is chosen, the select-all box has nothing left to do and is made unusable.
    if (!m_candidateModel->HasUnselectedRow())
        m_userSelect->SetUnSelectedHeaderClickable(false);
}

// Makes the select-all box usable again when some candidate is not chosen; it does not make it
// unusable, which AddCheckedPerson does. An empty candidate list leaves the box as it is. The
// change slot is disconnected meanwhile, so item updates made during these calls are not taken for
// ticks by the operator.
void CentralizeAntiPassBackWidget::RefreshCheckAllHeader()
{
    if (m_candidateModel->rowCount() == 0)
        return;
    DisconnectCandidateChanges();
    if (m_candidateModel->HasUnselectedRow())
        m_userSelect->SetUnSelectedHeaderClickable(true);
    ConnectCandidateChanges();
}

// The id is read before the row goes, because the number item that holds it goes with the row.
// Dropping the id lets the person be chosen again and makes CollectPersons mark a stored one as
// removed.
void CentralizeAntiPassBackWidget::RemoveSelectedRow(int row)
{
    const QStandardItem* number = m_selectedModel->item(row, SelNumber);
    if (number)
        m_candidateModel->RemoveSelectedId(static_cast<int>(number->data(Qt::UserRole).toULongLong()));
    m_selectedModel->removeRow(row);
}

// Counts the ticked rows first, so that with none ticked the operator gets a hint instead of a
// question. Nothing changes unless the question is confirmed.
void CentralizeAntiPassBackWidget::OnDelUserClicked()
{
    int checked = 0;
    for (int row = 0; row < m_selectedModel->rowCount(); ++row) {
        const QStandardItem* tick = m_selectedModel->item(row, SelCheck);
        if (tick && tick->checkState() == Qt::Checked)
            ++checked;
    }
    if (checked == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Select a person to delete."),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    if (!Ask(this, tr("Are you sure to delete selected users?")))
        return;
    // Rows are removed from the bottom up so that the numbers still to be visited stay valid. With
    // rows 1 and 3 ticked, 3 goes first and 1 is still row 1; going down, removing 1 would turn
    // row 3 into row 2.
    for (int row = m_selectedModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* tick = m_selectedModel->item(row, SelCheck);
        if (tick && tick->checkState() == Qt::Checked)
            RemoveSelectedRow(row);
    }
    RefreshCheckAllHeader();
}

// The rows and the whole set of chosen ids are dropped together, so the two stay in step.
// m_loadedRows is kept, and CollectPersons can therefore report each stored person as removed.
void CentralizeAntiPassBackWidget::OnClearClicked()
{
    if (!Ask(this, tr("Are you sure to clear users?")))
        return;
    m_selectedModel->removeRows(0, m_selectedModel->rowCount());
    m_candidateModel->ClearSelectedIds();
    RefreshCheckAllHeader();
}

void CentralizeAntiPassBackWidget::OnOperateBtnClicked(const QModelIndex& index,
                                                       LXGUI::struTreeViewData::LXItemDataRole role)
{
    // The view reports clicks with the role of the image that was hit; other roles are not the
    // delete button.
    if (role != LXGUI::struTreeViewData::PixmapRole0)
        return;
    if (!Ask(this, tr("Are you sure to delete the person?")))
        return;
    // The index belongs to the sorted proxy, so its row can differ from the model's row. Without
    // the mapping another person could be removed.
    const QModelIndex source = m_selectedProxy->mapToSource(index);
    if (!source.isValid())
        return;
    RemoveSelectedRow(source.row());
    RefreshCheckAllHeader();
}

int CentralizeAntiPassBackWidget::GetSelectedPersonCount() const
{
    return m_selectedModel->rowCount();
}

// Compares the stored rows with the ids chosen now. With 5 and 7 stored, 7 removed and 9 added,
// the result is 5 with state 0, 7 with state 3 and 9 with state 1. The stored rows are kept, so a
// further call with the same choices gives the same result.
void CentralizeAntiPassBackWidget::CollectPersons(Nexa::AcsAntiPassBackUserVector& persons)
{
    persons.clear();
    for (Nexa::AcsAntiPassBackUser_t& row : m_loadedRows) {
        row.OperatorType = m_candidateModel->IsSelected(static_cast<int>(row.UserID)) ? 0 : 3;
        persons.push_back(row);
    }
    QVector<int> chosen;
    m_candidateModel->SelectedIds(chosen);
    for (const int id : chosen) {
        // A stored person who was removed and then chosen again was already reported with state 0
        // above; without this check a second, new row would follow.
        const bool loaded = std::any_of(m_loadedRows.begin(), m_loadedRows.end(),
                                        [id](const Nexa::AcsAntiPassBackUser_t& row) {
                                            return static_cast<int>(row.UserID) == id;
                                        });
        if (loaded)
            continue;
        // Key 0 and state 1 mark a row that is not stored yet. It carries the rule and the person
        // id but no name or department, which were only needed for showing.
        Nexa::AcsAntiPassBackUser_t person;
        person.KeyID = 0;
        person.AntiPassID = m_ruleKey;
        person.UserID = static_cast<uint32_t>(id);
        person.OperatorType = 1;
        persons.push_back(person);
    }
}

} // namespace AccessControlUI
