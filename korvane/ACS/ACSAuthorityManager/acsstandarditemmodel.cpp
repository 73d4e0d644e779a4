/*
 * Extends the standard item model for list tables with centred cells, check boxes and rows found
 * by an id. The id sits in a cell under Qt::UserRole apart from the visible text, so renaming a
 * row leaves its id alone. SetupListTable connects a view and labels the headers, for which the
 * model must already have its columns.
 */
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"

#include <QHeaderView>
#include <QTreeView>

#include "ACS/ACSMainControl/drawinfoform.h"

namespace {
// The header role the skinned table views read to draw a header cell as a title.
constexpr int kHeaderRole = 367;
} // namespace

AcsStandardItemModel::AcsStandardItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

QVariant AcsStandardItemModel::data(const QModelIndex& index, int role) const
{
    // Overrides any alignment stored in an item. Headers do not pass through here, so
    // SetupListTable aligns them itself.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QStandardItemModel::data(index, role);
}

QList<int> AcsStandardItemModel::CheckedRows(int column) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        // A cell without an item is skipped, and a partially checked one does not count.
        const QStandardItem* entry = item(row, column);
        if (entry && entry->checkState() == Qt::Checked)
            rows.append(row);
    }
    return rows;
}

void AcsStandardItemModel::CheckAllRows(int column, Qt::CheckState state)
{
    SetAllRowsCheckState(this, column, state);
}

QList<int> AcsStandardItemModel::KeyedRows(int column, qlonglong key) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        // Going through text accepts an id stored as a number or as a string: 42 and "42" both
        // match key 42. A cell with no id or an unreadable one converts to 0, so key 0 matches
        // those rows too.
        if (index(row, column).data(Qt::UserRole).toString().toLongLong() == key)
            rows.append(row);
    }
    return rows;
}

void AcsStandardItemModel::RenameKeyedRows(int column, qlonglong key, const QString& name)
{
    // The matching rows are collected before the first rename, so handlers of the change signal do
    // not disturb the search.
    for (int row : KeyedRows(column, key))
        setData(index(row, column), name, Qt::EditRole);
}

void AcsStandardItemModel::RenameFirstKeyedRow(int column, qlonglong key, const QString& name)
{
    const QList<int> rows = KeyedRows(column, key);
    // Further rows with the same id keep their text; RenameKeyedRows changes them all.
    if (!rows.isEmpty())
        setData(index(rows.first(), column), name, Qt::EditRole);
}

void AcsStandardItemModel::SetupListTable(QTreeView* view, const QStringList& headers, int minimumSection)
{
    // The view does not take ownership: the model has to be kept alive by its parent or its
    // creator.
    view->setModel(this);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setAlternatingRowColors(true);
    QHeaderView* header = view->header();
    header->setMinimumSectionSize(minimumSection);
    header->setStretchLastSection(true);
    header->setLineWidth(0);
    for (int column = 0; column < headers.size(); ++column) {
        // A header beyond the model's column count is ignored, so the columns passed to the
        // constructor limit how many headers appear.
        setHeaderData(column, Qt::Horizontal, headers.at(column));
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
        setHeaderData(column, Qt::Horizontal, true, kHeaderRole);
    }
    // Gives the first header a check state to start from, stored as an int like the alignment
    // above.
    setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
}
