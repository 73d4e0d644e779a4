#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPixmap>

namespace {
const int kColumns = 5;
const int kPersonIdRole = Qt::UserRole;
const int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const int kIconSize = 18;
} // namespace

SelPersonMuchModel::SelPersonMuchModel(QObject* parent) : QAbstractTableModel(parent)
{
    // One strip of the four looks of the delete icon; a missing image leaves four null pictures.
    const QPixmap strip(QStringLiteral("./Skin/theme1/devmanage/delete.png"));
    for (int state = 0; state < 4; ++state)
        m_deleteIcon.insert(state, strip.isNull() ? QPixmap() : strip.copy(state * kIconSize, 0, kIconSize, kIconSize));
}

void SelPersonMuchModel::AddCheckedId(int id)
{
    m_checkedIds.insert(id);
}

void SelPersonMuchModel::RemoveCheckedId(int id)
{
    m_checkedIds.remove(id);
}

void SelPersonMuchModel::ClearCheckedIds()
{
    m_checkedIds.clear();
}

bool SelPersonMuchModel::IsChecked(int id) const
{
    return m_checkedIds.contains(id);
}

int SelPersonMuchModel::CheckedCount() const
{
    return m_checkedIds.size();
}

void SelPersonMuchModel::CheckedIds(QVector<int>& ids) const
{
    for (int id : m_checkedIds)
        ids.append(id);
}

void SelPersonMuchModel::AppendRecord(const DoorGroupUser_t& record)
{
    const int row = int(m_records.size());
    beginInsertRows(QModelIndex(), row, row);
    m_records.push_back(record);
    endInsertRows();
}

void SelPersonMuchModel::AppendRecords(const std::vector<DoorGroupUser_t>& records)
{
    if (records.empty())
        return;
    const int first = int(m_records.size());
    beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
    m_records.insert(m_records.end(), records.begin(), records.end());
    endInsertRows();
}

void SelPersonMuchModel::RemoveCheckedRows()
{
    if (m_checkedIds.isEmpty())
        return;
    // Only ticked rows go: the set may still hold ids of rows removed without unticking them (a clear of
    // the list), so its size alone does not tell that every row is ticked.
    const bool everyRowTicked = std::all_of(m_records.begin(), m_records.end(), [this](const DoorGroupUser_t& r) {
        return m_checkedIds.contains(int(r.UserID));
    });
    if (everyRowTicked) {
        if (!m_records.empty()) {
            beginRemoveRows(QModelIndex(), 0, int(m_records.size()) - 1);
            m_records.clear();
            endRemoveRows();
        }
        m_checkedIds.clear();
        return;
    }
    // From the bottom, one run of adjacent ticked rows at a time, so the views hear of exactly those rows.
    QSet<int> removedIds;
    int row = int(m_records.size()) - 1;
    while (row >= 0) {
        if (!m_checkedIds.contains(int(m_records[size_t(row)].UserID))) {
            --row;
            continue;
        }
        const int last = row;
        while (row >= 0 && m_checkedIds.contains(int(m_records[size_t(row)].UserID)))
            --row;
        const int first = row + 1;
        beginRemoveRows(QModelIndex(), first, last);
        for (int i = first; i <= last; ++i)
            removedIds.insert(int(m_records[size_t(i)].UserID));
        m_records.erase(m_records.begin() + first, m_records.begin() + last + 1);
        endRemoveRows();
    }
    m_checkedIds.subtract(removedIds);
}

void SelPersonMuchModel::OnSelectCheckAllRows(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        return;
    beginResetModel();
    for (const DoorGroupUser_t& record : m_records) {
        if (state == Qt::Checked)
            m_checkedIds.insert(int(record.UserID));
        else
            m_checkedIds.remove(int(record.UserID));
    }
    endResetModel();
}

QModelIndex SelPersonMuchModel::parent(const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QModelIndex();
}

int SelPersonMuchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int SelPersonMuchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant SelPersonMuchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_records.size()) || index.column() >= kColumns)
        return QVariant();
    const DoorGroupUser_t& record = m_records[size_t(index.row())];
    switch (index.column()) {
    case 0:
        if (role == Qt::CheckStateRole)
            return m_checkedIds.contains(int(record.UserID)) ? Qt::Checked : Qt::Unchecked;
        break;
    case 1:
        if (role == Qt::DisplayRole)
            return record.OwnerID;
        if (role == kPersonIdRole)
            return QString::number(record.UserID);
        break;
    case 2:
        if (role == Qt::DisplayRole)
            return record.OwnerName;
        break;
    case 3:
        if (role == Qt::DisplayRole)
            return record.Department;
        break;
    case 4:
        if (role == LXGUI::struTreeViewData::PixmapRole0)
            return QVariant::fromValue(m_deleteIcon);
        if (role == LXGUI::struTreeViewData::PixmapTipRole0)
            return QCoreApplication::translate("QObject", "Delete");
        break;
    default:
        break;
    }
    return QVariant();
}

bool SelPersonMuchModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0
        || index.row() >= int(m_records.size()))
        return false;
    const int id = int(m_records[size_t(index.row())].UserID);
    const int state = value.toInt();
    if (state == Qt::Checked && !m_checkedIds.contains(id))
        m_checkedIds.insert(id);
    else if (state == Qt::Unchecked && m_checkedIds.contains(id))
        m_checkedIds.remove(id);
    else
        return false;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    return true;
}

QVariant SelPersonMuchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_headers.value(section);
        if (role == Qt::TextAlignmentRole)
            return kCentred;
        if (section == 0 && role == Qt::CheckStateRole) {
            int checked = 0;
            for (const DoorGroupUser_t& record : m_records)
                checked += m_checkedIds.contains(int(record.UserID)) ? 1 : 0;
            if (checked == 0)
                return Qt::Unchecked;
            return checked == int(m_records.size()) ? Qt::Checked : Qt::PartiallyChecked;
        }
        if (section == 0 && role == LXGUI::struTreeViewData::HeaderCheckRole)
            return !m_records.empty();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool SelPersonMuchModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (role == Qt::EditRole && section >= 0) {
        while (m_headers.size() <= section)
            m_headers.append(QString());
        m_headers[section] = value.toString();
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

bool SelPersonMuchModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int rows = int(m_records.size());
    if (parent.isValid() || row < 0 || row > rows || count <= 0)
        return false;
    count = qMin(count, rows - row);
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_records.erase(m_records.begin() + row, m_records.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags SelPersonMuchModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(m_records.size()))
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
