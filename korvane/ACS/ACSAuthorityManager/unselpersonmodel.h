#pragma once

#include <QSet>
#include <QVector>

#include "lxgui/lxstandarditemmodel.h"

// The candidates of the rule editors that fill their rows item by item. The model keeps the ids already
// chosen and brings each row's tick in line with them whenever the tick is read: a chosen row shows checked,
// greyed and cannot be ticked, any other row unchecked and usable. The row's id is read from the cell of
// the id column under the id role. A change of the chosen set shows at once on the rows it concerns.
class UnSelPersonModel : public LXGUI::LXStandardItemModel
{
    Q_OBJECT
public:
    explicit UnSelPersonModel(QObject* parent = nullptr);

    void SetIdColumnRole(int column, int role);
    void AddSelectedId(int id);
    void RemoveSelectedId(int id);
    void ClearSelectedIds();
    bool IsSelected(int id) const;
    // Appends every selected id, in no particular order.
    void SelectedIds(QVector<int>& ids) const;
    bool HasUnselectedRow() const;
    // Ticks the rows not chosen yet, from the top, as the operator would one by one: each tick reaches the
    // owner (itemChanged), which chooses the row. The walk stops at the first tick the owner refuses.
    void TickUnselectedRows();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // The id of the row; false when the row has no id cell.
    bool RowId(int row, int& id) const;
    // Brings the tick of the row in line with the chosen set; a tick that changes says so (dataChanged).
    void FollowSelection(int row) const;
    // The rows listing the id (every row for -1).
    void FollowSelectionOf(int id);

    QSet<int> m_selectedIds;
    int m_idColumn = 1;
    int m_idRole = Qt::UserRole;
};
