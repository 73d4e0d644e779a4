#pragma once

class QString;
class QTreeWidget;

// Clicks, as the operator does, the item with that text below the top-level item named controller and,
// unless parent is empty, directly below an item named parent: the tree is expanded and scrolled to it
// first. False when there is no such item or it cannot be shown.
bool ClickReaderTreeItem(QTreeWidget* tree, const QString& controller, const QString& parent, const QString& text);
