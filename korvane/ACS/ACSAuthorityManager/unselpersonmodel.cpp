#include "ACS/ACSAuthorityManager/unselpersonmodel.h"

#include <QStandardItem>

UnSelPersonModel::UnSelPersonModel(QObject* parent) : LXGUI::LXStandardItemModel(parent) {}

void UnSelPersonModel::SetIdColumnRole(int column, int role)
{
    m_idColumn = column;
    m_idRole = role;
}

void UnSelPersonModel::AddSelectedId(int id)
{
    m_selectedIds.insert(id);
    FollowSelectionOf(id);
}

void UnSelPersonModel::RemoveSelectedId(int id)
{
    m_selectedIds.remove(id);
    FollowSelectionOf(id);
}

void UnSelPersonModel::ClearSelectedIds()
{
    if (m_selectedIds.isEmpty())
        return;
    m_selectedIds.clear();
    FollowSelectionOf(-1);
}

void UnSelPersonModel::FollowSelectionOf(int id)
{
    for (int row = 0; row < rowCount(); ++row) {
        int rowId = 0;
        if (id < 0 || (RowId(row, rowId) && rowId == id))
            FollowSelection(row);
    }
}

void UnSelPersonModel::TickUnselectedRows()
{
    for (int row = 0; row < rowCount(); ++row) {
        int id = 0;
        QStandardItem* tick = item(row, 0);
        if (!tick || !RowId(row, id) || m_selectedIds.contains(id))
            continue;
        tick->setCheckState(Qt::Checked);
        if (!m_selectedIds.contains(id))
            return;
    }
}

bool UnSelPersonModel::IsSelected(int id) const
{
    return m_selectedIds.contains(id);
}

void UnSelPersonModel::SelectedIds(QVector<int>& ids) const
{
    for (int id : m_selectedIds)
        ids.append(id);
}

bool UnSelPersonModel::RowId(int row, int& id) const
{
    const QStandardItem* cell = item(row, m_idColumn);
    if (!cell)
        return false;
    // Ids are kept as text or number; a cell that is no number counts as id 0.
    id = int(cell->data(m_idRole).toULongLong());
    return true;
}

bool UnSelPersonModel::HasUnselectedRow() const
{
    for (int row = 0; row < rowCount(); ++row) {
        int id = 0;
        if (RowId(row, id) && !m_selectedIds.contains(id))
            return true;
    }
    return false;
}

void UnSelPersonModel::FollowSelection(int row) const
{
    int id = 0;
    QStandardItem* tick = item(row, 0);
    if (!tick || !RowId(row, id))
        return;
    // The selected set is the truth; the item follows it (an unchanged value announces nothing).
    const bool selected = m_selectedIds.contains(id);
    const Qt::CheckState state = selected ? Qt::Checked : Qt::Unchecked;
    if (tick->checkState() != state)
        tick->setCheckState(state);
    if (tick->isCheckable() == selected)
        tick->setCheckable(!selected);
    if (tick->isEnabled() == selected)
        tick->setEnabled(!selected);
}

QVariant UnSelPersonModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0 && !index.parent().isValid())
        FollowSelection(index.row());
    return LXGUI::LXStandardItemModel::data(index, role);
}

bool UnSelPersonModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && !index.parent().isValid()) {
        int id = 0;
        if (RowId(index.row(), id) && m_selectedIds.contains(id))
            return false;
    }
    return LXGUI::LXStandardItemModel::setData(index, value, role);
}
