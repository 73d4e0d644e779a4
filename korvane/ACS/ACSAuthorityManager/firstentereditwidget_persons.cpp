// The persons of the first-card rule editor: the rule's persons and the card holders of the door they are
// chosen from.
#include "ACS/ACSAuthorityManager/firstentereditwidget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/firstentereditwidgetform.h"
#include "ACS/ACSAuthorityManager/personpickitems.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// The person store's query kind of first-card rules.
constexpr int kFirstEnterPick = 2;
// A card number shorter than this is not a usable card; a search text of this length may be one.
constexpr int kCardLength = 8;

uint32_t PersonCodeOf(const QStandardItem* number)
{
    return number ? uint32_t(number->data(Qt::UserRole).toULongLong()) : 0;
}
} // namespace

void FirstEnterEditWidget::InitPersonModels()
{
    ACSUserSelectWidget* picker = m_pUi->wdtSelectUser;
    const QStringList titles = {QStringLiteral("  "), tr("Person ID"), tr("Name"), tr("Department"), tr("Operation")};

    m_selectedModel = new QStandardItemModel(0, SelColumns);
    m_selectedProxy = new QListSortFilterProxyModel(this);
    m_selectedProxy->setSourceModel(m_selectedModel);
    picker->SetSelectedModel(m_selectedProxy);
    const int selectedWidths[SelColumns] = {40, 100, 110, 100, 50};
    for (int column = 0; column < SelColumns; ++column)
        picker->SetSelectedColumnWidth(column, selectedWidths[column]);
    SetPickHeaders(m_selectedModel, titles);

    m_candidateModel = new UnSelPersonModel;
    m_candidateModel->setColumnCount(CandColumns);
    m_candidateModel->SetIdColumnRole(CandNumber, Qt::UserRole);
    m_candidateProxy = new QListSortFilterProxyModel(this);
    m_candidateProxy->setSourceModel(m_candidateModel);
    picker->SetUnSelectedModel(m_candidateProxy);
    const int candidateWidths[CandColumns] = {40, 100, 100, 100};
    for (int column = 0; column < CandColumns; ++column)
        picker->SetUnSelectedColumnWidth(column, candidateWidths[column]);
    SetPickHeaders(m_candidateModel, titles.mid(0, CandColumns));
    // The persons ticked for Delete all at once; every card holder listed chosen at once.
    picker->TickChosenWithHeaderBox(m_selectedModel);
    picker->ChooseAllWithHeaderBox(m_candidateModel);
}

void FirstEnterEditWidget::ConnectCandidateChanges()
{
    connect(m_candidateModel, &QStandardItemModel::itemChanged, this,
            &FirstEnterEditWidget::OnUnSelectTableItemChanged, Qt::UniqueConnection);
}

void FirstEnterEditWidget::DisconnectCandidateChanges()
{
    disconnect(m_candidateModel, &QStandardItemModel::itemChanged, this,
               &FirstEnterEditWidget::OnUnSelectTableItemChanged);
}

void FirstEnterEditWidget::ClearSelectedRows()
{
    m_selectedModel->removeRows(0, m_selectedModel->rowCount());
    m_candidateModel->ClearSelectedIds();
}

void FirstEnterEditWidget::ShowSelectedUsers(const std::vector<Nexa::AcsFirstEnterCardUser_t>& users)
{
    ClearSelectedRows();
    for (const Nexa::AcsFirstEnterCardUser_t& user : users)
        AppendSelectedRow(user.UserID, user.strOwnerID, user.strOwnerName, user.strDepartment);
}

void FirstEnterEditWidget::AppendSelectedRow(uint32_t personCode, const QString& number, const QString& name,
                                             const QString& department)
{
    // A person is listed once, however often the person is found.
    if (m_candidateModel->IsSelected(int(personCode)))
        return;
    m_candidateModel->AddSelectedId(int(personCode));
    m_selectedModel->appendRow(
        {NewPickTickItem(), NewPersonNumberItem(number, personCode), new QStandardItem(name),
         new QStandardItem(department), new QStandardItem});

    auto* cell = new ACSTableOperateItemWidget(this);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnDelete);
    if (QPushButton* remove = cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete))
        connect(remove, &QPushButton::clicked, this, &FirstEnterEditWidget::OnTableItemDeleteClicked);
    const QModelIndex source = m_selectedModel->index(m_selectedModel->rowCount() - 1, SelOperation);
    m_pUi->wdtSelectUser->SetSelectedIndexWidget(m_selectedProxy->mapFromSource(source), cell);
}

void FirstEnterEditWidget::OnBtnSearchClicked(QString& strSearchText)
{
    m_searchKey = strSearchText.trimmed();
    QueryUnSelectedUsers();
}

void FirstEnterEditWidget::OnDepartChange(QString strName)
{
    // The picker's own choice counts, not the text it reports.
    Q_UNUSED(strName);
    QueryUnSelectedUsers();
    RefreshUnSelectedHeader();
}

void FirstEnterEditWidget::QueryUnSelectedUsers()
{
    const QString department = m_pUi->wdtSelectUser->GetDepartment();
    const QString card = m_searchKey.size() == kCardLength ? m_searchKey : QString();
    MeridLogic::ChannelRecord channel;
    if (!m_services.deviceManager || m_services.deviceManager->GetChannel(m_currentDoor, channel) != 0)
        return;
    std::vector<MeridModel::_PERSON> persons;
    if (m_services.personStore)
        m_services.personStore->QueryPersonInfoFromDB(m_searchKey, m_searchKey, card, department, channel.m_deviceId,
                                                      channel.m_number, m_rule.KeyID, kFirstEnterPick, persons);
    ShowUnSelectedUsers(persons);
}

void FirstEnterEditWidget::ShowUnSelectedUsers(const std::vector<MeridModel::_PERSON>& persons)
{
    m_candidateModel->removeRows(0, m_candidateModel->rowCount());
    for (const MeridModel::_PERSON& person : persons) {
        const auto code = uint32_t(person.personCode);
        if (person.cardNo.size() < kCardLength || m_candidateModel->IsSelected(int(code)))
            continue;
        const QString department = ShownDepartment(person.departmentName);
        m_candidateModel->appendRow({NewPickTickItem(), NewPersonNumberItem(person.personId, code),
                                     new QStandardItem(person.name), new QStandardItem(department)});
    }
}

void FirstEnterEditWidget::OnUnSelectTableItemChanged(QStandardItem* item)
{
    if (item && item->column() == CandCheck && item->checkState() == Qt::Checked)
        AddSelectedUser(item);
}

void FirstEnterEditWidget::AddSelectedUser(QStandardItem* item)
{
    if (!item->isEnabled() || item->checkState() != Qt::Checked)
        return;
    const int row = item->row();
    const QStandardItem* number = m_candidateModel->item(row, CandNumber);
    const uint32_t code = PersonCodeOf(number);
    if (!number || m_candidateModel->IsSelected(int(code)))
        return;
    const QStandardItem* name = m_candidateModel->item(row, CandName);
    const QStandardItem* department = m_candidateModel->item(row, CandDepartment);
    AppendSelectedRow(code, number->data(Qt::EditRole).toString(), name ? name->text() : QString(),
                      department ? department->text() : QString());
    if (!m_candidateModel->HasUnselectedRow())
        m_pUi->wdtSelectUser->SetUnSelectedHeaderClickable(false);
}

void FirstEnterEditWidget::RemoveSelectedRow(int row)
{
    m_candidateModel->RemoveSelectedId(int(PersonCodeOf(m_selectedModel->item(row, SelNumber))));
    m_selectedModel->removeRow(row);
}

void FirstEnterEditWidget::RefreshUnSelectedHeader()
{
    if (m_candidateModel->rowCount() == 0)
        return;
    DisconnectCandidateChanges();
    if (m_candidateModel->HasUnselectedRow())
        m_pUi->wdtSelectUser->SetUnSelectedHeaderClickable(true);
    ConnectCandidateChanges();
}

void FirstEnterEditWidget::OnDelUserClicked()
{
    int ticked = 0;
    for (int row = 0; row < m_selectedModel->rowCount(); ++row) {
        const QStandardItem* tick = m_selectedModel->item(row, SelCheck);
        if (tick && tick->checkState() == Qt::Checked)
            ++ticked;
    }
    if (ticked == 0) {
        Notice(tr("Select a person to delete."));
        return;
    }
    if (!Ask(tr("Are you sure to delete selected users?")))
        return;
    for (int row = m_selectedModel->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* tick = m_selectedModel->item(row, SelCheck);
        if (tick && tick->checkState() == Qt::Checked)
            RemoveSelectedRow(row);
    }
    RefreshUnSelectedHeader();
}

void FirstEnterEditWidget::OnTableItemDeleteClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !Ask(tr("Are you sure to delete the person?")))
        return;
    // The button sits in its row's cell; the cell's place in the view names the row.
    const QWidget* cell = button->parentWidget();
    const QModelIndex index = m_pUi->wdtSelectUser->SelectedIndexAt(cell ? cell->pos() : button->pos());
    const QModelIndex source = m_selectedProxy->mapToSource(index);
    if (!source.isValid())
        return;
    RemoveSelectedRow(source.row());
    RefreshUnSelectedHeader();
}

void FirstEnterEditWidget::OnClearClicked()
{
    if (!Ask(tr("Are you sure to clear users?")))
        return;
    ClearSelectedRows();
    RefreshUnSelectedHeader();
}

std::vector<Nexa::AcsFirstEnterCardUser_t> FirstEnterEditWidget::CollectSelectedUsers() const
{
    std::vector<Nexa::AcsFirstEnterCardUser_t> users;
    for (int row = 0; row < m_selectedModel->rowCount(); ++row) {
        const QStandardItem* number = m_selectedModel->item(row, SelNumber);
        const QStandardItem* name = m_selectedModel->item(row, SelName);
        const QStandardItem* department = m_selectedModel->item(row, SelDepartment);
        Nexa::AcsFirstEnterCardUser_t user;
        user.OperatorType = -1;
        user.FirstEnterCardID = m_rule.KeyID;
        user.UserID = PersonCodeOf(number);
        user.strOwnerID = number ? number->data(Qt::EditRole).toString() : QString();
        user.strOwnerName = name ? name->text() : QString();
        user.strDepartment = department ? department->text() : QString();
        users.push_back(user);
    }
    return users;
}
