/*
 * Polls the tree's model with a recursive wildcard match until a node's text contains the name,
 * then scrolls to that node and clicks its centre.
 */
#include "support/departmentclick.h"

#include <QTest>
#include <QTreeView>

bool ClickDepartment(QTreeView* tree, const QString& name)
{
    QModelIndex node;
    const bool shown = QTest::qWaitFor([&] {
        // One hit is asked for; without a hit the list is empty and value(0) gives an invalid
        // index.
        node = tree->model()
                   ->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("*%1*").arg(name), 1,
                           Qt::MatchWildcard | Qt::MatchRecursive)
                   .value(0);
        return node.isValid();
    });
    if (!shown)
        return false;
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    return true;
}
