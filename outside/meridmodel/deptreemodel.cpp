/*
 * Builds the tree from the store's department map and then keeps it in step with single edits.
 * InitDepTree fills the model from scratch, while AddDep, ModifyDep and DelDep change the store
 * first and then touch one item, which GetItem finds by the identifier in its role data. LabelOf
 * and SplitLabel are a pair: what one composes the other must take apart, and both depend on the
 * tree type. Setting the store or the tree type alters no existing item, so InitDepTree has to
 * follow.
 */
#include "meridmodel/deptreemodel.h"

#include "meridmodel/acsuserdatamanager.h"

namespace MeridModel {

DepTreeModel::DepTreeModel(QObject* parent) : QStandardItemModel(parent) {}

QString DepTreeModel::LabelOf(const QString& name, int count) const
{
    return m_treeType == 0 ? QStringLiteral("%1(%2)").arg(name).arg(count) : name;
}

void DepTreeModel::SplitLabel(const QString& label, QString& name, int& count) const
{
    count = 0;
    const int open = m_treeType == 0 ? label.lastIndexOf(QLatin1Char('(')) : -1;
    if (open < 0) {
        name = label;
        return;
    }
    name = label.left(open);
    bool ok = false;
    // The length leaves out both brackets: "Sales (North)(12)" has 17 characters and its last "("
    // at 13, so 2 characters from 14 on are read, giving 12 and the name "Sales (North)". Text
    // that is no number gives 0.
    const int value = label.mid(open + 1, label.size() - open - 2).toInt(&ok, 10);
    count = ok ? value : 0;
}

QStandardItem* DepTreeModel::NewItem(const Department_NodeInfo_t& department) const
{
    return NewItem(department, m_treeType == 0 && m_store ? m_store->GetPersonDepSzie(department.id) : 0);
}

QStandardItem* DepTreeModel::NewItem(const Department_NodeInfo_t& department, int count) const
{
    // The item has no owner until the caller appends it to a parent.
    auto* item = new QStandardItem(LabelOf(department.Name(), count));
    item->setData(department.id, DepIdRole);
    item->setData(department.level, DepLevelRole);
    item->setEditable(true);
    return item;
}

void DepTreeModel::InitDepTree(bool expand)
{
    Q_UNUSED(expand);
    // Emptied before the store is checked, so a model without a store shows nothing. Item pointers
    // taken earlier are dead from here on.
    clear();
    if (!m_store)
        return;
    QMap<qint64, Department_NodeInfo_t> departments;
    m_store->GetMapDepartmentInfo(departments);
    // Counted for the whole tree at once: asked per item, each count read the department table again.
    const QHash<qint64, int> counts = m_treeType == 0 ? m_store->GetPersonDepSizes() : QHash<qint64, int>();
    // Parents before children: by level, then by identifier (the map's order). A department whose parent
    // is missing (a damaged table) is left out with everything below it.
    QHash<QString, QStandardItem*> itemByPath;
    for (int level = 1; level <= ACSUserDataManager::MaxDepartmentLevels(); ++level) {
        for (const Department_NodeInfo_t& department : qAsConst(departments)) {
            if (department.level != level)
                continue;
            // Items are looked up by path, not by identifier: a level 3 department A, B, C finds
            // its parent under "A\B", registered in the pass for level 2.
            QStandardItem* parent = level == 1
                ? invisibleRootItem()
                : itemByPath.value(department.levelNames.mid(0, level - 1).join(QLatin1Char('\\')));
            if (!parent)
                continue;
            QStandardItem* item = NewItem(department, counts.value(department.id));
            parent->appendRow(item);
            itemByPath.insert(department.levelNames.mid(0, level).join(QLatin1Char('\\')), item);
        }
    }
}

int DepTreeModel::GetPersonSize() const
{
    return m_store ? m_store->GetAllPersonCount() : 0;
}

bool DepTreeModel::GetDepInfo(const QModelIndex& index, Department_NodeInfo_t& department) const
{
    // An index of a proxy on top of this model is refused; it has to be mapped to the source
    // first.
    if (!index.isValid() || index.model() != this)
        return false;
    return GetDepInfo(index.data(DepIdRole).toLongLong(), department);
}

bool DepTreeModel::GetDepInfo(qint64 departmentId, Department_NodeInfo_t& department) const
{
    return departmentId != 0 && m_store && m_store->GetDepartmentByDepID(departmentId, department);
}

QStandardItem* DepTreeModel::GetItem(qint64 departmentId) const
{
    if (departmentId == 0)
        return nullptr;
    // Starts at the first top-level row and stops at the first hit. In an empty model the start
    // index is invalid and the result is empty.
    const QModelIndexList found =
        match(index(0, 0), DepIdRole, QVariant(departmentId), 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : itemFromIndex(found.first());
}

bool DepTreeModel::AddDep(qint64 parentId, const QString& name)
{
    if (!m_store || name.trimmed().isEmpty())
        return false;
    Department_NodeInfo_t department;
    QStandardItem* parentItem = invisibleRootItem();
    if (parentId != 0) {
        Department_NodeInfo_t parent;
        parentItem = GetItem(parentId);
        if (!parentItem || !GetDepInfo(parentId, parent) || parent.level >= ACSUserDataManager::MaxDepartmentLevels())
            return false;
        // Takes only as many names as the parent's level says, so the new name lands right behind
        // them: a parent at level 2 gives three names and level 3.
        department.levelNames = parent.levelNames.mid(0, parent.level);
    }
    department.levelNames << name.trimmed();
    department.level = department.levelNames.size();
    department.id = m_store->GetNewDepID();
    if (m_store->AddDepartmentInfoToDepDB(department.id, department) != 0)
        return false;
    // The steps from here on run only after the store accepted the department, so a refused one
    // leaves no item behind.
    m_store->AddDepartmentInfo(department);
    m_store->UpdateMaxDepID(department.id);
    parentItem->appendRow(NewItem(department));
    return true;
}

bool DepTreeModel::ModifyDep(qint64 departmentId, const QString& name)
{
    if (!m_store || m_store->ModifyDepartmentName(departmentId, name.trimmed()) != 0)
        return false;
    // A department without an item is no failure: the store has already taken the new name.
    if (QStandardItem* item = GetItem(departmentId)) {
        const int count = m_treeType == 0 ? m_store->GetPersonDepSzie(departmentId) : 0;
        item->setText(LabelOf(name.trimmed(), count));
    }
    return true;
}

bool DepTreeModel::DelDep(qint64 departmentId)
{
    QStandardItem* item = GetItem(departmentId);
    if (!m_store || !item || m_store->DeleteDepartment(departmentId) != 0)
        return false;
    // QStandardItem::parent() is null for a top-level item, whose row belongs to the invisible
    // root. Removing the row also deletes the items below it.
    QStandardItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    parent->removeRow(item->row());
    return true;
}

} // namespace MeridModel
