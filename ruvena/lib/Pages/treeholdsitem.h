#pragma once
// Whether an item (a remembered address, maybe freed since) is still somewhere in a tree: the address is
// compared, never read.
class QTreeWidget;
class QTreeWidgetItem;

bool TreeHoldsItem(QTreeWidget* tree, const QTreeWidgetItem* item);
