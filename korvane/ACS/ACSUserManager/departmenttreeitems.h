#pragma once

#include <QtGlobal>

class QTreeWidget;
namespace MeridModel {
class ACSUserDataManager;
}

// The person pages' drop-down department trees.
namespace DepartmentTreeItems {

// Where an item keeps its department's identifier.
constexpr int kRoleDepartment = Qt::UserRole;

// Empties the tree and lists the store's departments in it, down to the deepest level, one query per
// parent (the ancestors' names select the children), each with the group icon.
void Fill(QTreeWidget* tree, const MeridModel::ACSUserDataManager* store);

} // namespace DepartmentTreeItems
