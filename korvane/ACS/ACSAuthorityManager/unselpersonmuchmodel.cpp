#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"

#include <algorithm>

#include <QCoreApplication>

#include "lxgui/lxtreeviewdata.h"

namespace {
const int kColumns = 4;
const int kPersonIdRole = Qt::UserRole;

QString ShownDepartment(const QString& stored)
{
    if (stored == QLatin1String("Default Department"))
        return QCoreApplication::translate("QObject", "Default Department");
    return stored;
}
} // namespace

UnSelPersonMuchModel::UnSelPersonMuchModel(QObject* parent) : DoorGroupUserTableModel(kColumns, parent) {}

void UnSelPersonMuchModel::AddSelectedId(int id)
{
    m_selectedIds.insert(id);
}

void UnSelPersonMuchModel::RemoveSelectedId(int id)
{
    m_selectedIds.remove(id);
}

void UnSelPersonMuchModel::ClearSelectedIds()
{
    m_selectedIds.clear();
}

bool UnSelPersonMuchModel::IsSelected(int id) const
{
    return m_selectedIds.contains(id);
}

void UnSelPersonMuchModel::SelectedIds(QVector<int>& ids) const
{
    for (int id : m_selectedIds)
        ids.append(id);
}

int UnSelPersonMuchModel::RecordCount() const
{
    return int(m_persons.size());
}

int UnSelPersonMuchModel::PersonIdAt(int row) const
{
    return int(m_persons[size_t(row)].personCode);
}

void UnSelPersonMuchModel::EraseRecords(int first, int count)
{
    m_persons.erase(m_persons.begin() + first, m_persons.begin() + first + count);
}

bool UnSelPersonMuchModel::HasUnselectedRow() const
{
    for (int row = 0; row < int(m_persons.size()); ++row) {
        if (!m_selectedIds.contains(PersonIdAt(row)))
            return true;
    }
    return false;
}

void UnSelPersonMuchModel::AppendPersons(std::vector<MeridModel::_PERSON> persons)
{
    // A department of thousands: the persons are moved in, never copied.
    persons.erase(std::remove_if(persons.begin(), persons.end(),
                                 [this](const MeridModel::_PERSON& person) {
                                     return person.cardNo.isEmpty() || m_selectedIds.contains(int(person.personCode));
                                 }),
                  persons.end());
    if (m_persons.empty()) {
        if (persons.empty())
            return;
        beginInsertRows(QModelIndex(), 0, int(persons.size()) - 1);
        m_persons.swap(persons);
        endInsertRows();
        return;
    }
    AppendTo(m_persons, std::move(persons));
}

void UnSelPersonMuchModel::CheckAllRows(Qt::CheckState state, std::vector<DoorGroupUser_t>& chosen)
{
    if (state != Qt::Checked)
        return;
    beginResetModel();
    for (int row = 0; row < int(m_persons.size()); ++row) {
        const MeridModel::PersonInfo_t& person = m_persons[size_t(row)];
        const int id = PersonIdAt(row);
        if (m_selectedIds.contains(id))
            continue;
        m_selectedIds.insert(id);
        DoorGroupUser_t user;
        user.UserID = uint32_t(id);
        user.OwnerID = person.personId;
        user.OwnerName = person.name;
        user.Department = ShownDepartment(person.departmentName);
        chosen.push_back(user);
    }
    endResetModel();
}

QVariant UnSelPersonMuchModel::data(const QModelIndex& index, int role) const
{
    if (!IsCell(index))
        return QVariant();
    const MeridModel::PersonInfo_t& person = m_persons[size_t(index.row())];
    switch (index.column()) {
    case 0:
        if (role == Qt::CheckStateRole)
            return m_selectedIds.contains(PersonIdAt(index.row())) ? Qt::Checked : Qt::Unchecked;
        break;
    case 1:
        if (role == Qt::DisplayRole)
            return person.personId;
        if (role == kPersonIdRole)
            return QString::number(PersonIdAt(index.row()));
        break;
    case 2:
        if (role == Qt::DisplayRole)
            return person.name;
        break;
    case 3:
        if (role == Qt::DisplayRole)
            return ShownDepartment(person.departmentName);
        break;
    default:
        break;
    }
    return QVariant();
}

bool UnSelPersonMuchModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0
        || index.row() >= int(m_persons.size()) || value.toInt() != Qt::Checked
        || m_selectedIds.contains(PersonIdAt(index.row())))
        return false;
    // A copy: a receiver may empty or refill the model while it handles the signal.
    const MeridModel::PersonInfo_t person = m_persons[size_t(index.row())];
    const bool selected = true;
    emit SignalDataSelectedChanged(&person, selected);
    // The receiver may have taken rows away; announce only a cell that still exists.
    if (index.row() < int(m_persons.size()))
        emit dataChanged(index, index, {Qt::CheckStateRole});
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    return true;
}

QVariant UnSelPersonMuchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0) {
        if (role == Qt::CheckStateRole)
            return TickState(m_selectedIds);
        if (role == LXGUI::struTreeViewData::HeaderCheckRole && !m_persons.empty())
            return HasUnselectedRow();
    }
    return DoorGroupUserTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags UnSelPersonMuchModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags cell = DoorGroupUserTableModel::flags(index);
    if (cell == Qt::NoItemFlags || index.column() != 0)
        return cell;
    // A chosen person's tick shows checked and cannot be used.
    if (m_selectedIds.contains(PersonIdAt(index.row())))
        return Qt::NoItemFlags;
    return cell | Qt::ItemIsUserCheckable;
}
