#include "ACS/ACSUserManager/departmenttreeitems.h"

#include <QIcon>
#include <QStringList>
#include <QTreeWidget>

#include "meridmodel/acsuserdatamanager.h"

namespace DepartmentTreeItems {

namespace {

void AddChildren(QTreeWidget* tree, QTreeWidgetItem* parent, const QStringList& ancestors,
                 const MeridModel::ACSUserDataManager* store, const QIcon& icon)
{
    const int level = ancestors.size() + 1;
    if (level > MeridModel::ACSUserDataManager::MaxDepartmentLevels())
        return;
    QStringList names;
    QList<qint64> ids;
    store->GetChildItemNameListOneLevel(level, ancestors.value(0), ancestors.value(1), ancestors.value(2),
                                        ancestors.value(3), names, ids, false);
    for (int index = 0; index < names.size() && index < ids.size(); ++index) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, names.at(index));
        item->setIcon(0, icon);
        item->setData(0, kRoleDepartment, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(ids.at(index))));
        AddChildren(tree, item, ancestors + QStringList{names.at(index)}, store, icon);
    }
}

} // namespace

void Fill(QTreeWidget* tree, const MeridModel::ACSUserDataManager* store)
{
    tree->clear();
    if (store)
        AddChildren(tree, nullptr, QStringList(), store, QIcon(QStringLiteral("./Skin/theme1/real/Group.png")));
}

} // namespace DepartmentTreeItems
