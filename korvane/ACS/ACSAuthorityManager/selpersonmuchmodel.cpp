#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPixmap>

namespace {
const int kColumns = 5;
const int kPersonIdRole = Qt::UserRole;
const int kIconSize = 18;
} // namespace

SelPersonMuchModel::SelPersonMuchModel(QObject* parent) : DoorGroupUserTableModel(kColumns, parent)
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

int SelPersonMuchModel::RecordCount() const
{
    return int(m_records.size());
}

int SelPersonMuchModel::PersonIdAt(int row) const
{
    return int(m_records[size_t(row)].UserID);
}

void SelPersonMuchModel::EraseRecords(int first, int count)
{
    m_records.erase(m_records.begin() + first, m_records.begin() + first + count);
}

void SelPersonMuchModel::AppendRecord(const DoorGroupUser_t& record)
{
    AppendTo(m_records, {record});
}

void SelPersonMuchModel::AppendRecords(const std::vector<DoorGroupUser_t>& records)
{
    AppendTo(m_records, records);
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
        removeRows(0, rowCount());
        m_checkedIds.clear();
        return;
    }
    // From the bottom, one run of adjacent ticked rows at a time, so the views hear of exactly those rows.
    QSet<int> removedIds;
    int row = int(m_records.size()) - 1;
    while (row >= 0) {
        if (!m_checkedIds.contains(PersonIdAt(row))) {
            --row;
            continue;
        }
        const int last = row;
        while (row >= 0 && m_checkedIds.contains(PersonIdAt(row)))
            --row;
        const int first = row + 1;
        for (int i = first; i <= last; ++i)
            removedIds.insert(PersonIdAt(i));
        removeRows(first, last - first + 1);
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

QVariant SelPersonMuchModel::data(const QModelIndex& index, int role) const
{
    if (!IsCell(index))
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
    if (orientation == Qt::Horizontal && section == 0) {
        if (role == Qt::CheckStateRole)
            return TickState(m_checkedIds);
        if (role == LXGUI::struTreeViewData::HeaderCheckRole)
            return !m_records.empty();
    }
    return DoorGroupUserTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SelPersonMuchModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags cell = DoorGroupUserTableModel::flags(index);
    if (cell != Qt::NoItemFlags && index.column() == 0)
        return cell | Qt::ItemIsUserCheckable;
    return cell;
}
