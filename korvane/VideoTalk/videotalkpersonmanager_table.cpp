// The resident table: pages of the store's residents, their rows, the header sort, the search and the
// organisation the table shows.
#include "VideoTalk/videotalkpersonmanager.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSet>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/ostablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/taltableview.h"
#include "ui_videotalkpersonmanager.h"

namespace {

// The store's sort key of a sortable column; 0 for the columns that do not sort.
int SortKeyOfColumn(int column)
{
    switch (column) {
    case VideoTalkPersonManager::ColumnDepartment:
        return 5;   // organisation, then room code
    case VideoTalkPersonManager::ColumnName:
        return 2;
    case VideoTalkPersonManager::ColumnCardNo:
        return 1;
    case VideoTalkPersonManager::ColumnCardType:
        return 4;
    default:
        return 0;
    }
}

} // namespace

int VideoTalkPersonManager::RowsPerPage() const
{
    return qMax(1, m_pUi->m_pPersonTablelist->GetNumOfOnePage());
}

void VideoTalkPersonManager::ReloadFirstPage()
{
    std::vector<Person> persons;
    m_pStore->GetQueryPage(RowsPerPage(), 1, persons);
    FillPersonTable(persons);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(persons.empty() ? 0 : 1);
}

void VideoTalkPersonManager::UpdateTotalPage()
{
    const qint64 count = qint64(m_pStore->GetPersonCount(true));
    const int n = RowsPerPage();
    m_pUi->m_pPersonTablelist->SetTotalPage(int(count / n + (count % n != 0 ? 1 : 0)));
}

void VideoTalkPersonManager::OnPage(int nPage)
{
    std::vector<Person> persons;
    m_pStore->GetQueryPage(RowsPerPage(), nPage, persons);
    FillPersonTable(persons);
}

void VideoTalkPersonManager::OnPerPage()
{
    std::vector<Person> persons;
    m_pStore->GetQueryPage(RowsPerPage(), 1, persons);
    FillPersonTable(persons);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void VideoTalkPersonManager::RemoveAllRows()
{
    if (!m_pRowModel)
        return;
    if (m_pTableView) {
        for (int row = 0; row < m_pRowModel->rowCount(); ++row) {
            const QModelIndex index = m_pProxyModel->index(row, ColumnOperation);
            if (QWidget* cell = m_pTableView->indexWidget(index)) {
                // The view deletes it once back in its own event loop: one of its buttons may still be in
                // its click, as a row action waits for its download with events processed.
                cell->hide();
                m_pTableView->setIndexWidget(index, nullptr);
            }
        }
    }
    m_pRowModel->removeRows(0, m_pRowModel->rowCount());
}

void VideoTalkPersonManager::FillPersonTable(const std::vector<Person>& persons)
{
    if (!m_pRowModel)
        return;
    RemoveAllRows();
    for (const Person& person : persons)
        AddPersonRow(person);
}

void VideoTalkPersonManager::WritePersonCells(const Person& person, int row)
{
    QStandardItem* check = m_pRowModel->item(row, ColumnCheck);
    if (!check) {
        check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Unchecked);
        m_pRowModel->setItem(row, ColumnCheck, check);
    }
    check->setData(qint64(person.id), Qt::UserRole);
    m_pRowModel->setData(m_pRowModel->index(row, ColumnCardNo), QString::fromStdString(person.card.cardNo));
    m_pRowModel->setData(m_pRowModel->index(row, ColumnName), QString::fromStdString(person.name));
    const QModelIndex department = m_pRowModel->index(row, ColumnDepartment);
    m_pRowModel->setData(department, m_pStore->GetOrganizationName(person.organizationId, nullptr));
    m_pRowModel->setData(department, qint64(person.organizationId), Qt::UserRole);
    m_pRowModel->setData(m_pRowModel->index(row, ColumnRoomCode), m_pStore->GetRoomCodeText(person.roomCode));
    m_pRowModel->setData(m_pRowModel->index(row, ColumnCardType), m_pStore->GetCardTypeName(person.card.cardType));
}

void VideoTalkPersonManager::SetRowButtons(OstTableListOperateBtn* buttons, const Person& person)
{
    // The order matters: the freeze toggle takes its colour from the face it shows before the new face.
    const bool hasCard = !person.card.cardNo.empty();
    buttons->SetLossBtnEnabled(hasCard);
    buttons->SetFreezeBtnEnabled(hasCard);
    buttons->SetFreezeBtnState(!hasCard || person.card.cardStatus == MeridLogic::VideoTalkCardNormal);
}

void VideoTalkPersonManager::AddPersonRow(const Person& person)
{
    const int row = m_pRowModel->rowCount();
    QList<QStandardItem*> items;
    for (int column = 0; column < ColumnCount; ++column)
        items << new QStandardItem;
    items[ColumnCheck]->setCheckable(true);
    items[ColumnCheck]->setCheckState(Qt::Unchecked);
    m_pRowModel->appendRow(items);
    WritePersonCells(person, row);
    if (!m_pTableView)
        return;
    auto* buttons = new OstTableListOperateBtn(this);
    connect(buttons->pBtnModify, &QPushButton::clicked, this, &VideoTalkPersonManager::OnBtnClickListEdit);
    connect(buttons->pBtnDelete, &QPushButton::clicked, this, &VideoTalkPersonManager::OnBtnClickListDelete);
    connect(buttons, &OstTableListOperateBtn::SignalClickLabelBtn, this, &VideoTalkPersonManager::OnBtnClickListLabelBtn);
    SetRowButtons(buttons, person);
    m_pTableView->setIndexWidget(m_pProxyModel->index(row, ColumnOperation), buttons);
}

void VideoTalkPersonManager::UpdatePersonRow(const Person& person, int row)
{
    if (row < 0 && m_pTableView)
        row = m_pTableView->currentIndex().row();
    if (row < 0 || row >= m_pRowModel->rowCount())
        return;
    WritePersonCells(person, row);
    // A row without a widget keeps its buttons as they are.
    if (OstTableListOperateBtn* buttons = RowButtons(row))
        SetRowButtons(buttons, person);
}

qint64 VideoTalkPersonManager::RowPersonId(int row) const
{
    if (!m_pRowModel || row < 0 || row >= m_pRowModel->rowCount())
        return 0;
    return m_pRowModel->index(row, ColumnCheck).data(Qt::UserRole).toLongLong();
}

void VideoTalkPersonManager::RefreshCurrentPage()
{
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    int page = table->GetCurPage();
    if (m_pRowModel->rowCount() == 0)
        page = qMax(1, page - 1);
    std::vector<Person> persons;
    m_pStore->GetQueryPage(RowsPerPage(), page, persons);
    // The rows left on the page stay; the residents that moved up into it follow them.
    QSet<qint64> shown;
    for (int row = 0; row < m_pRowModel->rowCount(); ++row)
        shown.insert(RowPersonId(row));
    for (const Person& person : persons) {
        if (!shown.contains(person.id))
            AddPersonRow(person);
    }
    UpdateTotalPage();
    table->SetCurPage(page);
}

void VideoTalkPersonManager::OnSelectAllRows(int, bool bIsSelAll)
{
    if (!m_pRowModel)
        return;
    for (int row = 0; row < m_pRowModel->rowCount(); ++row) {
        if (QStandardItem* item = m_pRowModel->item(row, ColumnCheck))
            item->setCheckState(bIsSelAll ? Qt::Checked : Qt::Unchecked);
    }
}

void VideoTalkPersonManager::OnTableViewHeaderClicked(int iCloumn)
{
    QHeaderView* header = m_pTableView ? m_pTableView->header() : nullptr;
    if (!header)
        return;
    const int key = SortKeyOfColumn(iCloumn);
    if (key == 0) {
        // A column that does not sort: the indicator goes back to the column sorted before.
        if (m_iSortColumn > 0) {
            header->setSortIndicator(m_iSortColumn, Qt::SortOrder(m_iSortOrder));
            header->setSortIndicatorShown(true);
        }
        return;
    }
    // The header flipped its indicator on the click: a new column starts ascending, the same one reverses.
    const Qt::SortOrder order = header->sortIndicatorOrder();
    header->setSortIndicator(iCloumn, order);
    header->setSortIndicatorShown(true);
    m_iSortColumn = iCloumn;
    m_iSortOrder = order;
    m_pStore->SetSortOrder(key, order == Qt::DescendingOrder ? 2 : 1);
    if (m_strKeyword.isEmpty()) {
        ReloadFirstPage();
    } else {
        OnPage(1);
        UpdateTotalPage();
        m_pUi->m_pPersonTablelist->SetCurPage(1);
    }
}

void VideoTalkPersonManager::ClearSortIndicator()
{
    m_iSortColumn = -1;
    if (m_pTableView && m_pTableView->header())
        m_pTableView->header()->setSortIndicatorShown(false);
}

void VideoTalkPersonManager::OnClickPersonListSeartchBtn(QString& strKeyword)
{
    const QString keyword = strKeyword.trimmed();
    m_strKeyword = keyword;
    SetCurrentDepartment(m_iCurrentDepartment);
    if (keyword.isEmpty()) {
        ClearSortIndicator();
        ReloadFirstPage();
        return;
    }
    // The sort indicator stays: the store keeps its order.
    OnPage(1);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void VideoTalkPersonManager::OnClickDepTreeItem(qint64 iDepID)
{
    if (iDepID == m_iCurrentDepartment)
        return;
    SetCurrentDepartment(iDepID);
    if (iDepID != 0) {
        ClearSortIndicator();
        ReloadFirstPage();
        return;
    }
    // A click where no organisation is: nothing to list.
    RemoveAllRows();
    m_pUi->m_pPersonTablelist->SetTotalPage(0);
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void VideoTalkPersonManager::OnSlotUpdateDep(int64_t iDepartmentID, QString strName)
{
    for (int row = 0; row < m_pRowModel->rowCount(); ++row) {
        const QModelIndex index = m_pRowModel->index(row, ColumnDepartment);
        if (index.data(Qt::UserRole).toLongLong() == qint64(iDepartmentID))
            m_pRowModel->setData(index, strName);
    }
}
