#pragma once

#include <vector>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/doorgroupusertablemodel.h"

// The persons of a door group as its detail view lists them: name and department, read only, in the order
// they were added. Role 256 of the department column holds the person id as decimal text.
class GroupDetailUserModel : public DoorGroupUserTableModel
{
    Q_OBJECT
public:
    enum Column { ColName = 0, ColDepartment, ColCount };

    explicit GroupDetailUserModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // One insertion for the whole list; nothing for an empty one.
    void AddUsers(const std::vector<DoorGroupUser_t>& users);
    void AddUser(const DoorGroupUser_t& user);
    void ClearUsers();
    const std::vector<DoorGroupUser_t>& Users() const { return m_users; }

private:
    int RecordCount() const override;
    int PersonIdAt(int row) const override;
    void EraseRecords(int first, int count) override;

    std::vector<DoorGroupUser_t> m_users;
};
