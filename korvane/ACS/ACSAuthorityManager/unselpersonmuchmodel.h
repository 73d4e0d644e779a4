#pragma once

#include <vector>

#include <QSet>
#include <QVector>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/doorgroupusertablemodel.h"
#include "meridmodel/acsperson.h"

// The candidates of the door-group person selection: persons with a card, four columns (tick, person
// number, name, department), every cell computed from the persons on demand. The selected set holds the
// persons already chosen on the other side; their ticks show checked and cannot be used. The model never
// adds to the set itself: whoever receives SignalDataSelectedChanged does. removeRows leaves the removed
// persons' ids in the selected set.
class UnSelPersonMuchModel : public DoorGroupUserTableModel
{
    Q_OBJECT
public:
    explicit UnSelPersonMuchModel(QObject* parent = nullptr);

    void AddSelectedId(int id);
    void RemoveSelectedId(int id);
    void ClearSelectedIds();
    bool IsSelected(int id) const;
    // Appends every selected id, in no particular order.
    void SelectedIds(QVector<int>& ids) const;
    bool HasUnselectedRow() const;

    // Appends, in order, the persons that have a card and are not selected.
    void AppendPersons(std::vector<MeridModel::_PERSON> persons);
    // With Checked: every row not yet selected becomes selected and is appended to chosen as a new member
    // record. Any other state changes nothing.
    void CheckAllRows(Qt::CheckState state, std::vector<DoorGroupUser_t>& chosen);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The operator ticked a candidate. The person is a copy that lives only while the signal is delivered:
    // receivers are connected directly and copy what they keep.
    void SignalDataSelectedChanged(const MeridModel::PersonInfo_t* person, const bool& selected);

private:
    int RecordCount() const override;
    int PersonIdAt(int row) const override;
    void EraseRecords(int first, int count) override;

    QSet<int> m_selectedIds;
    std::vector<MeridModel::PersonInfo_t> m_persons;
};
