#include "ACS/ACSAuthorityManager/doorgroupusertablemodel.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace

DoorGroupUserTableModel::DoorGroupUserTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

QModelIndex DoorGroupUserTableModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int DoorGroupUserTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecordCount();
}

int DoorGroupUserTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DoorGroupUserTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_headers.value(section);
        if (role == Qt::TextAlignmentRole)
            return kCentred;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DoorGroupUserTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (role == Qt::EditRole && section >= 0) {
        while (m_headers.size() <= section)
            m_headers.append(QString());
        m_headers[section] = value.toString();
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

bool DoorGroupUserTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int rows = RecordCount();
    if (parent.isValid() || row < 0 || row > rows || count <= 0)
        return false;
    count = qMin(count, rows - row);
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    EraseRecords(row, count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags DoorGroupUserTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= RecordCount())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool DoorGroupUserTableModel::IsCell(const QModelIndex& index) const
{
    return index.isValid() && index.row() < RecordCount() && index.column() < m_columns;
}

Qt::CheckState DoorGroupUserTableModel::TickState(const QSet<int>& ids) const
{
    const int rows = RecordCount();
    int ticked = 0;
    for (int row = 0; row < rows; ++row)
        ticked += ids.contains(PersonIdAt(row)) ? 1 : 0;
    if (ticked == 0)
        return Qt::Unchecked;
    return ticked == rows ? Qt::Checked : Qt::PartiallyChecked;
}
