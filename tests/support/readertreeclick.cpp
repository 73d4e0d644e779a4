/*
 * Finds a tree item by its text, its top-level controller and, if given, its direct parent, then
 * clicks it with the mouse.
 */
#include "support/readertreeclick.h"

#include <QTreeWidget>
#include <QtTest>

bool ClickReaderTreeItem(QTreeWidget* tree, const QString& controller, const QString& parent, const QString& text)
{
    QTreeWidgetItem* target = nullptr;
    // A later match replaces an earlier one, so name the parent when the text repeats within a
    // controller.
    for (QTreeWidgetItem* item : tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive)) {
        QTreeWidgetItem* top = item;
        while (top->parent())
            top = top->parent();
        const bool under = parent.isEmpty() || (item->parent() && item->parent()->text(0) == parent);
        if (top->text(0) == controller && under)
            target = item;
    }
    if (!target)
        return false;
    // Expanding and scrolling come before measuring, as the item's rectangle depends on both.
    tree->expandAll();
    tree->scrollToItem(target);
    const QRect place = tree->visualItemRect(target);
    if (place.isEmpty())
        return false;
    // Pop-up trees are narrow: deep items reach past the right edge, so the click goes near the left.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(place.left() + 4, place.center().y()));
    return true;
}
