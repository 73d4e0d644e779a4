/*
 * Looks up a tree item by its exact display text, once or repeatedly until a timeout.
 */
#include "support/shownnode.h"

#include <QAbstractItemModel>
#include <QTest>

QModelIndex ShownNode(const QAbstractItemModel* model, const QString& text)
{
    const QModelIndexList hits =
        model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive | Qt::MatchExactly);
    return hits.isEmpty() ? QModelIndex() : hits.first();
}

QModelIndex WaitForShownNode(const QAbstractItemModel* model, const QString& text, int timeoutMs)
{
    // Each poll overwrites found, so after a timeout it holds the last, invalid result.
    QModelIndex found;
    (void)QTest::qWaitFor([&] { return (found = ShownNode(model, text)).isValid(); }, timeoutMs);
    return found;
}
