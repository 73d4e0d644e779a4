/*
 * Serves the persons of a door group to a view from one vector, where the row number is the vector
 * index. Adding goes through the base's AppendTo and clearing through removeRows, while the base
 * class reaches the records through the three small overrides here. Nothing is editable.
 */
#include "ACS/ACSAuthorityManager/groupdetailusermodel.h"

GroupDetailUserModel::GroupDetailUserModel(QObject* parent) : DoorGroupUserTableModel(ColCount, parent) {}

int GroupDetailUserModel::RecordCount() const
{
    return static_cast<int>(m_users.size());
}

int GroupDetailUserModel::PersonIdAt(int row) const
{
    // The row is not checked: it must lie between 0 and RecordCount() - 1.
    return static_cast<int>(m_users[static_cast<size_t>(row)].UserID);
}

void GroupDetailUserModel::EraseRecords(int first, int count)
{
    // The range is half open: first 2 and count 3 erase the records 2, 3 and 4, and first + count
    // must not pass the end.
    m_users.erase(m_users.begin() + first, m_users.begin() + first + count);
}

QVariant GroupDetailUserModel::data(const QModelIndex& index, int role) const
{
    if (!IsCell(index))
        return QVariant();
    const DoorGroupUser_t& user = m_users[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        if (index.column() == ColName)
            return user.OwnerName;
        if (index.column() == ColDepartment)
            return user.Department;
    } else if (role == Qt::UserRole && index.column() == ColDepartment) {
        return QString::number(user.UserID);
    }
    return QVariant();
}

bool GroupDetailUserModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

void GroupDetailUserModel::AddUsers(const std::vector<DoorGroupUser_t>& users)
{
    AppendTo(m_users, users);
}

void GroupDetailUserModel::AddUser(const DoorGroupUser_t& user)
{
    AppendTo(m_users, {user});
}

void GroupDetailUserModel::ClearUsers()
{
    // Takes the path of a row removal instead of emptying m_users behind the model's back.
    removeRows(0, rowCount());
}
