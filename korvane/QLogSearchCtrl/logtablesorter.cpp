/*
 * Orders a table's rows through its view and remembers the last accepted sort in m_column and
 * m_order, from which a refused click is undone. The cells need their keys from SetSortKeys before
 * a sort. Renumber runs after sorting, because the numbers follow the shown order.
 */
#include "QLogSearchCtrl/logtablesorter.h"

#include <utility>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStandardItem>
#include <QTreeView>

#include "View/Common/qlistsortfilterproxymodel.h"

LogTableSorter::LogTableSorter(QTreeView* view, const Layout& layout, std::function<int()> page,
                               std::function<int()> rowsPerPage, QObject* parent)
    : QObject(parent), m_view(view), m_layout(layout), m_page(std::move(page)), m_rowsPerPage(std::move(rowsPerPage))
{
    m_view->header()->setSectionsClickable(true);
}

LogTableSorter::Layout LogTableSorter::ClientTable()
{
    return Layout{{0, 6}, 6, true};
}

LogTableSorter::Layout LogTableSorter::DeviceTable()
{
    return Layout{{0, 4}, 4, false};
}

LogTableSorter::Layout LogTableSorter::AlarmTable()
{
    return Layout{{0, 6, 7, 8}, 6, false};
}

void LogTableSorter::SetSortKeys(QStandardItem* item, const QStringList& keys)
{
    item->setData(keys.size(), QListSortFilterProxyModel::KeyCountRole);
    for (int i = 0; i < keys.size(); ++i)
        item->setData(keys.at(i), QListSortFilterProxyModel::FirstKeyRole + i);
}

void LogTableSorter::SortBySection(int section, bool fromHeader)
{
    QHeaderView* header = m_view->header();
    // The click has already moved the indicator, so it is put back to the sort still in force.
    if (fromHeader && m_layout.refusedSections.contains(section)) {
        header->setSortIndicatorShown(true);
        header->setSortIndicator(m_column, m_order);
        return;
    }
    // Section 0 holds the row numbers this class writes, so a direct call sorts by section 1
    // instead.
    if (!fromHeader && section == 0)
        section = 1;
    if (!fromHeader && section == m_layout.freeTextColumn) {
        header->setSortIndicator(m_column, m_order);
        Renumber();
        return;
    }
    // The order the header shows now: flipped by the click, or kept for a direct call. Read before the time
    // pre-sort moves the indicator.
    const Qt::SortOrder order = header->sortIndicatorOrder();
    // m_preSortColumn keeps repeated sorts of the same column from running the time sort again.
    if (m_layout.timePreSort && section != 1 && section != m_preSortColumn) {
        m_preSortColumn = section;
        m_view->sortByColumn(1, Qt::AscendingOrder);
    }
    header->setSortIndicatorShown(true);
    m_view->sortByColumn(section, order);
    header->setSortIndicator(section, order);
    m_column = section;
    m_order = order;
    Renumber();
}

void LogTableSorter::Resort()
{
    SortBySection(m_view->header()->sortIndicatorSection(), false);
}

void LogTableSorter::Renumber()
{
    QAbstractItemModel* model = m_view->model();
    if (!model)
        return;
    // Page 3 with 20 rows per page starts after 40, so its first row reads 41; a page below 1
    // counts as 1.
    const int first = (qMax(1, m_page()) - 1) * m_rowsPerPage();
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, 0), QString::number(first + row + 1), Qt::EditRole);
}
