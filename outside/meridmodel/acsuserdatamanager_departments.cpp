// The person store's departments: up to five levels, each row naming its parent, and the persons counted
// in a department and the departments below it.
#include "meridmodel/acsuserdatamanager.h"

#include <QHash>
#include <QSet>

#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
// Keeps the department tree and counts the persons in it. The table is read whole as links from
// parent to child and walked in memory by SubtreeOf, so person counts and the list of departments
// below one rest on the same subtree. Paths of level names become records and back with this one
// separator, and a record made from a path has no id until CheckDepIsExist finds it. Renaming and
// deleting change the row first, then m_departments, and signal last, so a listener finds both
// already changed.
const QChar kPathSeparator = QLatin1Char('\\');

// The department and every one below it by the parent links, breadth first; a parent loop in a damaged
// table is walked once.
QList<qint64> SubtreeOf(const QMultiHash<qint64, qint64>& children, qint64 departmentId)
{
    // The list is both the result and the queue of the walk. With 2 and 3 below 1, and 4 below 2,
    // it starts as 1, gains 2 and 3, then 4. The department itself is the first entry, even when
    // the table does not know it.
    QList<qint64> subtree{departmentId};
    QSet<qint64> seen{departmentId};
    // The size is read again on each pass, because the loop appends to the list it walks.
    for (int i = 0; i < subtree.size(); ++i) {
        const QList<qint64> below = children.values(subtree.at(i));
        for (qint64 child : below) {
            if (!seen.contains(child)) {
                seen.insert(child);
                subtree << child;
            }
        }
    }
    return subtree;
}
}

// The record is overwritten in either case. An id of 0 in it afterwards is what tells that the
// department was not found.
bool ACSUserDataManager::GetDepartmentByDepID(qint64 departmentId, _DepartmentnodeInfo& department) const
{
    const QMap<qint64, _DepartmentnodeInfo> departments = GetMapDepartmentInfo();
    department = departments.value(departmentId, _DepartmentnodeInfo());
    return department.id != 0;
}

void ACSUserDataManager::GetMapDepartmentInfo(QMap<qint64, _DepartmentnodeInfo>& departments) const
{
    departments = GetMapDepartmentInfo();
}

// Only the direct children, in the order of their ids; DepartmentSubtree gives all levels.
QList<qint64> ACSUserDataManager::GetChildDepartmentIDs(qint64 parentId) const
{
    QList<qint64> ids;
    Statement select(m_db, "SELECT DEPT_ID FROM Department_table WHERE PARENT_ID = ? ORDER BY DEPT_ID");
    if (!select)
        return ids;
    sqlite3_bind_int64(select.get(), 1, parentId);
    while (select.Row())
        ids << sqlite3_column_int64(select.get(), 0);
    return ids;
}

void ACSUserDataManager::GetChildDepIDByDepID(qint64 departmentId, std::vector<unsigned long>& children) const
{
    children.clear();
    if (!m_db)
        return;
    const QList<qint64> subtree = DepartmentSubtree(departmentId);
    // Starts at 1 to leave out the department itself, which SubtreeOf puts first.
    for (int i = 1; i < subtree.size(); ++i)
        children.push_back(static_cast<unsigned long>(subtree.at(i)));
}

QList<qint64> ACSUserDataManager::DepartmentSubtree(qint64 departmentId) const
{
    return SubtreeOf(DepartmentChildren(), departmentId);
}

QMultiHash<qint64, qint64> ACSUserDataManager::DepartmentChildren() const
{
    QMultiHash<qint64, qint64> children;
    Statement select(m_db, "SELECT DEPT_ID, PARENT_ID FROM Department_table");
    // The parent is the key and the child the value: a row with DEPT_ID 5 and PARENT_ID 2 adds 5
    // to the entries of 2.
    while (select.Row())
        children.insert(sqlite3_column_int64(select.get(), 1), sqlite3_column_int64(select.get(), 0));
    return children;
}

QHash<qint64, int> ACSUserDataManager::GetPersonDepSizes() const
{
    QHash<qint64, int> sizes;
    if (!m_db)
        return sizes;
    const QMultiHash<qint64, qint64> children = DepartmentChildren();
    QHash<qint64, int> own;
    {
        // Counts only the persons directly in each department. One without persons gets no row
        // here, and own.value gives 0 for it below.
        Statement count(m_db, "SELECT DEPT_ID, COUNT(*) FROM ACM_owner GROUP BY DEPT_ID");
        while (count.Row())
            own.insert(sqlite3_column_int64(count.get(), 0), sqlite3_column_int(count.get(), 1));
    }
    // Each department's count is the sum over the same subtree GetPersonDepSzie counts in, from the two
    // reads above: a tree of thousands of departments is labelled without a read of the table per item.
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        // Each row of the department table is a value in the links once, top departments included,
        // so walking the values reaches every department. With 2 persons in department 1 and 3 in
        // its only child, the sizes become 5 and 3.
        const qint64 department = it.value();
        if (sizes.contains(department))
            continue;
        int total = 0;
        for (qint64 member : SubtreeOf(children, department))
            total += own.value(member);
        sizes.insert(department, total);
    }
    return sizes;
}

bool ACSUserDataManager::GetChildItemNameListOneLevel(int level, const QString& level1, const QString& level2,
                                                      const QString& level3, const QString& level4,
                                                      QStringList& names, QList<qint64>& ids, bool recursive) const
{
    Q_UNUSED(recursive);
    names.clear();
    ids.clear();
    // False means no database or a level out of range. A level where nothing matches gives true
    // with empty lists.
    if (!m_db || level < 1 || level > MaxDepartmentLevels())
        return false;
    // The names above the wanted level: for level 3 the first two, for level 1 none, so that every
    // top department matches.
    const QStringList ancestors = QStringList{level1, level2, level3, level4}.mid(0, level - 1);
    const QMap<qint64, _DepartmentnodeInfo> departments = GetMapDepartmentInfo();
    for (const _DepartmentnodeInfo& department : departments) {
        if (department.level == level && department.levelNames.mid(0, level - 1) == ancestors) {
            // Both lists grow together, so the name and the id at one position belong to the same
            // department.
            names << department.Name();
            ids << department.id;
        }
    }
    return true;
}

int ACSUserDataManager::GetPersonDepSzie(qint64 departmentId) const
{
    const QList<qint64> subtree = DepartmentSubtree(departmentId);
    QStringList marks;
    // One placeholder per department, as the number of bound values has to match: a subtree of
    // three gives IN (?,?,?). The subtree holds at least the department itself, so the list is
    // never empty.
    for (int i = 0; i < subtree.size(); ++i)
        marks << QStringLiteral("?");
    Statement count(m_db, QStringLiteral("SELECT COUNT(*) FROM ACM_owner WHERE DEPT_ID IN (%1)")
                              .arg(marks.join(QLatin1Char(','))));
    if (!count)
        return 0;
    for (int i = 0; i < subtree.size(); ++i)
        sqlite3_bind_int64(count.get(), i + 1, subtree.at(i));
    return count.Row() ? sqlite3_column_int(count.get(), 0) : 0;
}

QString ACSUserDataManager::ChangeDepStuToString(const _DepartmentnodeInfo& department) const
{
    // A negative length would make mid return all names, so the level is held at 0 or above; level
    // 0 gives an empty text.
    return department.levelNames.mid(0, qMax(0, department.level)).join(kPathSeparator);
}

_DepartmentnodeInfo ACSUserDataManager::ChangeStringToDepStu(const QString& path) const
{
    _DepartmentnodeInfo department;
    for (const QString& part : path.split(kPathSeparator)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            department.levelNames << name;
    }
    // A deeper path than the tree can show ends at its fifth level.
    department.levelNames = department.levelNames.mid(0, MaxDepartmentLevels());
    // Even an empty path gets level 1, but it has no names, and CheckDepIsExist refuses it for
    // that.
    department.level = qMax(1, department.levelNames.size());
    return department;
}

// Fills in the id of the department the path leads to. On false the record keeps the id it came
// with.
bool ACSUserDataManager::CheckDepIsExist(_DepartmentnodeInfo& department) const
{
    // Only the names down to the record's own level count, so one holding more names can be asked
    // for level by level.
    const QStringList path = department.levelNames.mid(0, department.level);
    if (path.isEmpty())
        return false;
    // Asked for every level of every imported row: found down the path, not by reading every department.
    const qint64 found = DepartmentOfPath(m_db, path);
    if (found == 0)
        return false;
    department.id = found;
    return true;
}

int ACSUserDataManager::ModifyDepartmentName(qint64 departmentId, const QString& name)
{
    if (name.trimmed().isEmpty())
        return -1;
    Statement update(m_db, "UPDATE Department_table SET DEPT_FULL_NAME = ?, UPDATE_TIME = ? WHERE DEPT_ID = ?");
    if (!update)
        return -1;
    BindText(update.get(), 1, name);
    BindText(update.get(), 2, DateTimeText(QDateTime::currentDateTime()));
    sqlite3_bind_int64(update.get(), 3, departmentId);
    // An UPDATE that matches no row still succeeds in SQLite, so the change count is what shows an
    // unknown id.
    if (!update.Done() || sqlite3_changes(m_db) != 1)
        return -1;
    m_departments.insert(departmentId, name);
    emit SignalModifyDep(ulong(departmentId));
    return 0;
}

int ACSUserDataManager::DeleteDepartment(qint64 departmentId)
{
    // Only an empty leaf may go: a child left behind would name a parent that no longer exists,
    // and a person a department that no longer exists.
    if (!GetChildDepartmentIDs(departmentId).isEmpty() || CheckPersonIsExist(departmentId))
        return -1;
    Statement remove(m_db, "DELETE FROM Department_table WHERE DEPT_ID = ?");
    if (!remove)
        return -1;
    sqlite3_bind_int64(remove.get(), 1, departmentId);
    if (!remove.Done() || sqlite3_changes(m_db) != 1)
        return -1;
    m_departments.remove(departmentId);
    emit SignalRemoveDep(ulong(departmentId));
    return 0;
}

} // namespace MeridModel
