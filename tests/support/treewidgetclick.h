#pragma once

class QString;
class QTreeWidget;
class QTreeWidgetItem;

// A tree widget's item clicked as the operator clicks it.
namespace TreeWidgetClick {
// The first item of that text anywhere in the tree, null when none.
QTreeWidgetItem* Find(QTreeWidget* tree, const QString& text);
// Its ancestors expanded, then a click on its text. The tree animates the expansion and takes no click
// meanwhile, so the click is repeated until one reaches it (5 s at most); false for no item or no luck.
bool Click(QTreeWidget* tree, QTreeWidgetItem* item);
} // namespace TreeWidgetClick
