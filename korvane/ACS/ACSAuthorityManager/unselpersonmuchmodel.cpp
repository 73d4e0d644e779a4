#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"

#include <QCoreApplication>

#include "lxgui/lxtreeviewdata.h"

namespace {
const int kColumns = 4;
const int kPersonIdRole = Qt::UserRole;
const int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

QString ShownDepartment(const QString& stored)
{
    if (stored == QLatin1String("Default Department"))
        return QCoreApplication::translate("QObject", "Default Department");
    return stored;
}
} // namespace

UnSelPersonMuchModel::UnSelPersonMuchModel(QObject* parent) : QAbstractTableModel(parent) {}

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

int UnSelPersonMuchModel::PersonIdAt(int row) const
{
    return int(m_persons[size_t(row)].personCode);
}

bool UnSelPersonMuchModel::HasUnselectedRow() const
{
    for (int row = 0; row < int(m_persons.size()); ++row) {
        if (!m_selectedIds.contains(PersonIdAt(row)))
            return true;
    }
    return false;
}

void UnSelPersonMuchModel::AppendPersons(const std::vector<MeridModel::_PERSON>& persons)
{
    std::vector<MeridModel::PersonInfo_t> taken;
    for (const MeridModel::_PERSON& person : persons) {
        if (!person.cardNo.isEmpty() && !m_selectedIds.contains(int(person.personCode)))
            taken.push_back(person);
    }
    if (taken.empty())
        return;
    const int first = int(m_persons.size());
    beginInsertRows(QModelIndex(), first, first + int(taken.size()) - 1);
    m_persons.insert(m_persons.end(), taken.begin(), taken.end());
    endInsertRows();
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

QModelIndex UnSelPersonMuchModel::parent(const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QModelIndex();
}

int UnSelPersonMuchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_persons.size());
}

int UnSelPersonMuchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant UnSelPersonMuchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_persons.size()) || index.column() >= kColumns)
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
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_headers.value(section);
        if (role == Qt::TextAlignmentRole)
            return kCentred;
        if (section == 0 && role == Qt::CheckStateRole) {
            int selected = 0;
            for (int row = 0; row < int(m_persons.size()); ++row)
                selected += m_selectedIds.contains(PersonIdAt(row)) ? 1 : 0;
            if (selected == 0)
                return Qt::Unchecked;
            return selected == int(m_persons.size()) ? Qt::Checked : Qt::PartiallyChecked;
        }
        if (section == 0 && role == LXGUI::struTreeViewData::HeaderCheckRole && !m_persons.empty())
            return HasUnselectedRow();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool UnSelPersonMuchModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (role == Qt::EditRole && section >= 0) {
        while (m_headers.size() <= section)
            m_headers.append(QString());
        m_headers[section] = value.toString();
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

bool UnSelPersonMuchModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int rows = int(m_persons.size());
    if (parent.isValid() || row < 0 || row > rows || count <= 0)
        return false;
    count = qMin(count, rows - row);
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_persons.erase(m_persons.begin() + row, m_persons.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags UnSelPersonMuchModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(m_persons.size()))
        return Qt::NoItemFlags;
    if (index.column() == 0) {
        if (m_selectedIds.contains(PersonIdAt(index.row())))
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
