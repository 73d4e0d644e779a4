#pragma once

#include <vector>

#include <QSet>
#include <QVector>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/doorgroupusertablemodel.h"
#include "lxgui/lxtreeviewdata.h"

// The chosen persons of a door group: five columns (tick, person number, name, department, delete icon),
// every cell computed from the member records on demand. The checked set holds the ticked persons;
// removeRows leaves the removed persons' ids in it.
class SelPersonMuchModel : public DoorGroupUserTableModel
{
    Q_OBJECT
public:
    explicit SelPersonMuchModel(QObject* parent = nullptr);

    void AddCheckedId(int id);
    void RemoveCheckedId(int id);
    void ClearCheckedIds();
    bool IsChecked(int id) const;
    int CheckedCount() const;
    // Appends every checked id, in no particular order.
    void CheckedIds(QVector<int>& ids) const;

    void AppendRecord(const DoorGroupUser_t& record);
    void AppendRecords(const std::vector<DoorGroupUser_t>& records);
    // Removes the ticked rows; their ids leave the checked set.
    void RemoveCheckedRows();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    // Checked ticks every row, Unchecked unticks every row; Partially checked changes nothing.
    void OnSelectCheckAllRows(Qt::CheckState state);

private:
    int RecordCount() const override;
    int PersonIdAt(int row) const override;
    void EraseRecords(int first, int count) override;

    QSet<int> m_checkedIds;
    std::vector<DoorGroupUser_t> m_records;
    LXGUI::LXPixmapStateMap m_deleteIcon;
};
