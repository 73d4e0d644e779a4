/*
 * Looks up a tree widget's item by text and clicks it with simulated mouse events, taking the
 * tree's current item as proof that a click arrived.
 */
#include "support/treewidgetclick.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <QtTest>

#include "support/testdeadline.h"

namespace TreeWidgetClick {

QTreeWidgetItem* Find(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

bool Click(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!item)
        return false;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree->scrollToItem(item);
    // With no current item beforehand, an item that was current already cannot pass for one the
    // click reached.
    tree->setCurrentItem(nullptr);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < KorvaneTest::WaitMs(5000)) {
        // The rectangle is asked for anew each round, since the item moves while the tree unfolds.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
        if (tree->currentItem() == item)
            return true;
        QTest::qWait(20);
    }
    return false;
}

} // namespace TreeWidgetClick
