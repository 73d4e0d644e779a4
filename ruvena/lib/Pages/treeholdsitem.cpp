/*
 * Walks the tree, nested items included, until an address matches; null arguments give false.
 */
#include "Pages/treeholdsitem.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

bool TreeHoldsItem(QTreeWidget* tree, const QTreeWidgetItem* item)
{
    if (!tree || !item)
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (*it == item)
            return true;
    return false;
}
