// The person side of the user-group editor: the group's persons, the card holders offered beside them,
// taking persons in and removing them again.
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidgetform.h"
#include "ACS/ACSAuthorityManager/personpickitems.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// The person store's query kind of multi-card user groups.
constexpr int kUserGroupPick = 3;
// A card number shorter than this is not a usable card.
constexpr int kMinCardLength = 8;
// A search text of this length is also tried as a card number.
constexpr int kCardSearchLength = 8;
} // namespace

void MultiCardUserGroupEditWidget::InitPersonModels()
{
    ACSUserSelectWidget* picker = m_pUi->wdtSelectUser;
    m_pSelectedModel = new QStandardItemModel(0, SelColumns, nullptr);
    SetPickHeaders(m_pSelectedModel, {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department"), tr("Operation")});
    m_pSelectedProxy = new QListSortFilterProxyModel(nullptr);
    m_pSelectedProxy->setSourceModel(m_pSelectedModel);
    picker->SetSelectedModel(m_pSelectedProxy);
    const int selectedWidths[] = {40, 100, 110, 100};
    for (int column = 0; column < 4; ++column)
        picker->SetSelectedColumnWidth(column, selectedWidths[column]);

    m_pCandidateModel = new UnSelPersonModel(nullptr);
    m_pCandidateModel->setColumnCount(CandColumns);
    m_pCandidateModel->SetIdColumnRole(CandNumber, Qt::UserRole);
    SetPickHeaders(m_pCandidateModel, {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department")});
    m_pCandidateProxy = new QListSortFilterProxyModel(nullptr);
    m_pCandidateProxy->setSourceModel(m_pCandidateModel);
    picker->SetUnSelectedModel(m_pCandidateProxy);
    const int candidateWidths[] = {40, 100, 155};
    for (int column = 0; column < 3; ++column)
        picker->SetUnSelectedColumnWidth(column, candidateWidths[column]);
    picker->SetDepartmentVisible(true);
    // The persons ticked for Delete all at once; the card holders listed chosen at once, up to the limit.
    picker->TickChosenWithHeaderBox(m_pSelectedModel);
    picker->ChooseAllWithHeaderBox(m_pCandidateModel);
}

void MultiCardUserGroupEditWidget::ConnectCandidateChanges()
{
    connect(m_pCandidateModel, &QStandardItemModel::itemChanged, this,
            &MultiCardUserGroupEditWidget::OnUnSelectTableItemChanged, Qt::UniqueConnection);
}

void MultiCardUserGroupEditWidget::DisconnectCandidateChanges()
{
    disconnect(m_pCandidateModel, &QStandardItemModel::itemChanged, this,
               &MultiCardUserGroupEditWidget::OnUnSelectTableItemChanged);
}

QWidget* MultiCardUserGroupEditWidget::SelectedDeleteCell(int row) const
{
    return m_pUi->wdtSelectUser->GetSelectedIndexWidget(m_pSelectedProxy->index(row, SelOperation));
}

void MultiCardUserGroupEditWidget::DisplaySelGroupUserInfoToList(Nexa::AcsMultiCardUserGroupUserVector& vecGroupUser)
{
    m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
    m_pCandidateModel->ClearSelectedIds();
    for (const Nexa::AcsMultiCardUserGroupUser_t& user : vecGroupUser) {
        AppendSelectedRow(user.UserCodeID, user.strOwnerID, user.strOwnerName, ShownDepartment(user.strDepartment));
        m_pCandidateModel->AddSelectedId(int(user.UserCodeID));
    }
}

void MultiCardUserGroupEditWidget::AppendSelectedRow(uint32_t personId, const QString& number, const QString& name,
                                                     const QString& department)
{
    const int row = m_pSelectedModel->rowCount();
    m_pSelectedModel->appendRow({NewPickTickItem(), NewPersonNumberItem(number, personId), new QStandardItem(name),
                                 new QStandardItem(department), new QStandardItem});
    auto* cell = new ACSTableOperateItemWidget(this);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnDelete);
    if (QPushButton* button = cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete))
        connect(button, &QPushButton::clicked, this, &MultiCardUserGroupEditWidget::OnTableItemDeleteClicked);
    m_pUi->wdtSelectUser->SetSelectedIndexWidget(m_pSelectedProxy->index(row, SelOperation), cell);
}

void MultiCardUserGroupEditWidget::OnBtnSearchClicked(QString& strSearchText)
{
    m_strSearchText = strSearchText.trimmed();
    SearchUnSelectedPersons();
}

void MultiCardUserGroupEditWidget::OnDepartChange(QString department)
{
    Q_UNUSED(department);
    SearchUnSelectedPersons();
    UpdateUnSelectedHeader();
}

void MultiCardUserGroupEditWidget::SearchUnSelectedPersons()
{
    std::vector<MeridModel::_PERSON> persons;
    if (m_services.personStore) {
        const QString card = m_strSearchText.size() == kCardSearchLength ? m_strSearchText : QString();
        m_services.personStore->QueryPersonInfoFromDB(m_strSearchText, m_strSearchText, card,
                                                      m_pUi->wdtSelectUser->GetDepartment(), 0, 0, m_group.KeyID,
                                                      kUserGroupPick, persons);
    }
    ShowUnSelectedPersons(persons);
}

void MultiCardUserGroupEditWidget::ShowUnSelectedPersons(std::vector<MeridModel::_PERSON>& persons)
{
    m_pCandidateModel->removeRows(0, m_pCandidateModel->rowCount());
    for (const MeridModel::_PERSON& person : persons) {
        const uint32_t id = uint32_t(person.personCode);
        if (person.cardNo.size() < kMinCardLength || m_pCandidateModel->IsSelected(int(id)))
            continue;
        m_pCandidateModel->appendRow({NewPickTickItem(), NewPersonNumberItem(person.personId, id),
                                      new QStandardItem(person.name),
                                      new QStandardItem(ShownDepartment(person.departmentName))});
    }
}

void MultiCardUserGroupEditWidget::OnUnSelectTableItemChanged(QStandardItem* item)
{
    if (item && item->column() == CandCheck && item->checkState() == Qt::Checked)
        AddPersonToSelected(item);
}

void MultiCardUserGroupEditWidget::AddPersonToSelected(QStandardItem* item)
{
    if (!item->isEnabled() || item->checkState() != Qt::Checked)
        return;
    if (m_pSelectedModel->rowCount() >= kGroupUserLimit) {
        Notify(tr("The count of user cannot be more than 50!"));
        DisconnectCandidateChanges();
        item->setCheckState(Qt::Unchecked);
        ConnectCandidateChanges();
        return;
    }
    const int row = item->row();
    const QStandardItem* number = m_pCandidateModel->item(row, CandNumber);
    if (!number)
        return;
    const uint32_t id = uint32_t(number->data(Qt::UserRole).toULongLong());
    if (m_pCandidateModel->IsSelected(int(id)))
        return;
    const QStandardItem* name = m_pCandidateModel->item(row, CandName);
    const QStandardItem* department = m_pCandidateModel->item(row, CandDepartment);
    m_pCandidateModel->AddSelectedId(int(id));
    AppendSelectedRow(id, number->text(), name ? name->text() : QString(), department ? department->text() : QString());
    if (!m_pCandidateModel->HasUnselectedRow())
        m_pUi->wdtSelectUser->SetUnSelectedHeaderClickable(false);
}

void MultiCardUserGroupEditWidget::UpdateUnSelectedHeader()
{
    DisconnectCandidateChanges();
    if (m_pCandidateModel->rowCount() > 0 && m_pCandidateModel->HasUnselectedRow())
        m_pUi->wdtSelectUser->SetUnSelectedHeaderClickable(true);
    ConnectCandidateChanges();
}

void MultiCardUserGroupEditWidget::RemoveSelectedRow(int row)
{
    if (const QStandardItem* number = m_pSelectedModel->item(row, SelNumber))
        m_pCandidateModel->RemoveSelectedId(int(number->data(Qt::UserRole).toULongLong()));
    m_pSelectedModel->removeRow(row);
}

void MultiCardUserGroupEditWidget::OnDelUserClicked()
{
    bool anyChecked = false;
    for (int row = 0; row < m_pSelectedModel->rowCount() && !anyChecked; ++row) {
        const QStandardItem* tick = m_pSelectedModel->item(row, SelCheck);
        anyChecked = tick && tick->checkState() == Qt::Checked;
    }
    if (!anyChecked) {
        Notice(tr("Select a person to delete."));
        return;
    }
    if (!Confirm(tr("Are you sure to delete selected users?")))
        return;
    for (int row = m_pSelectedModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* tick = m_pSelectedModel->item(row, SelCheck);
        if (tick && tick->checkState() == Qt::Checked)
            RemoveSelectedRow(row);
    }
    UpdateUnSelectedHeader();
}

void MultiCardUserGroupEditWidget::OnClearClicked()
{
    if (!Confirm(tr("Are you sure to clear user?")))
        return;
    m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
    m_pCandidateModel->ClearSelectedIds();
    UpdateUnSelectedHeader();
}

void MultiCardUserGroupEditWidget::OnTableItemDeleteClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    if (!Confirm(tr("Are you sure to delete the person?")))
        return;
    const QModelIndex index = m_pSelectedProxy->mapToSource(
        m_pUi->wdtSelectUser->SelectedIndexAt(button->parentWidget()->pos()));
    if (!index.isValid())
        return;
    RemoveSelectedRow(index.row());
    UpdateUnSelectedHeader();
}
