#include "ACS/ACSAuthorityManager/groupdetailusermodel.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace

GroupDetailUserModel::GroupDetailUserModel(QObject* parent) : QAbstractTableModel(parent) {}

QModelIndex GroupDetailUserModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int GroupDetailUserModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_users.size());
}

int GroupDetailUserModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant GroupDetailUserModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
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

QVariant GroupDetailUserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_headers.value(section);
        if (role == Qt::TextAlignmentRole)
            return kCentred;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GroupDetailUserModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (role == Qt::EditRole && section >= 0) {
        while (m_headers.size() <= section)
            m_headers.append(QString());
        m_headers[section] = value.toString();
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

bool GroupDetailUserModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int rows = rowCount(parent);
    if (row < 0 || row > rows || count < 1)
        return false;
    count = qMin(count, rows - row);
    if (count == 0)
        return true;
    beginRemoveRows(parent, row, row + count - 1);
    m_users.erase(m_users.begin() + row, m_users.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags GroupDetailUserModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void GroupDetailUserModel::AddUsers(const std::vector<DoorGroupUser_t>& users)
{
    if (users.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(users.size()) - 1);
    m_users.insert(m_users.end(), users.begin(), users.end());
    endInsertRows();
}

void GroupDetailUserModel::AddUser(const DoorGroupUser_t& user)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_users.push_back(user);
    endInsertRows();
}

void GroupDetailUserModel::ClearUsers()
{
    if (m_users.empty())
        return;
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    m_users.clear();
    endRemoveRows();
}
