#pragma once

#include <QStringList>

class QString;
class QTreeWidget;

// The card pages' trees of controller readers: what they list and how the operator picks from them.
namespace ReaderTree {

// Each item as its depth in dashes, its text and, after a space, the number under readerRole (0 on
// controllers, sub-controllers and doors).
QStringList Lines(const QTreeWidget* tree, int readerRole);
// What Lines gives for the site's "Office Doors" (two readers a door) and "Lab Doors" (a two-way and a
// one-way sub-controller, numbering their own readers), all online.
QStringList OfficeDoorsLines();
QStringList LabDoorsLines();

// Clicks, as the operator does, the item with that text below the top-level item named controller and,
// unless parent is empty, directly below an item named parent: the tree is expanded and scrolled to it
// first. False when there is no such item or it cannot be shown.
bool ClickItem(QTreeWidget* tree, const QString& controller, const QString& parent, const QString& text);

} // namespace ReaderTree
