#pragma once

#include <QAbstractItemModel>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtTest>

#include "meridmodel/devicetreemodelbase.h"

// What tests of the device trees need: find the shown node of a kind and id (or all of a kind), read its check mark and tick
// its check box with the mouse, as an operator does.
namespace TreeCheckBox {

inline QModelIndex Find(const QAbstractItemModel* model, const QModelIndex& parent, int kind, qint64 id)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == kind &&
            index.data(MeridModel::TreeRoleNodeId).toLongLong() == id)
            return index;
        const QModelIndex below = Find(model, index, kind, id);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The first node of that kind below parent with that id, or with any id when id is negative.
inline QModelIndex FindOfKind(const QAbstractItemModel* model, const QModelIndex& parent, int kind, qint64 id)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == kind &&
            (id < 0 || index.data(MeridModel::TreeRoleNodeId).toLongLong() == id))
            return index;
        const QModelIndex below = FindOfKind(model, index, kind, id);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// The node as the view shows it; invalid when the view does not show it.
inline QModelIndex Shown(const QTreeView* tree, int kind, qint64 id)
{
    return Find(tree->model(), QModelIndex(), kind, id);
}

inline void CollectIds(const QAbstractItemModel* model, const QModelIndex& parent, int kind, QSet<qint64>& ids)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == kind)
            ids.insert(index.data(MeridModel::TreeRoleNodeId).toLongLong());
        CollectIds(model, index, kind, ids);
    }
}

// The ids of the nodes of that kind the view shows.
inline QSet<qint64> ShownIds(const QTreeView* tree, int kind)
{
    QSet<qint64> ids;
    CollectIds(tree->model(), QModelIndex(), kind, ids);
    return ids;
}

// The mark the view shows, -1 without a check box or when the node is not shown.
inline int Mark(const QTreeView* tree, int kind, qint64 id)
{
    const QVariant state = Shown(tree, kind, id).data(Qt::CheckStateRole);
    return state.isValid() ? state.toInt() : -1;
}

// Clicks the node's check box; false when the node is not shown.
inline bool Click(QTreeView* tree, int kind, qint64 id)
{
    const QModelIndex index = Shown(tree, kind, id);
    if (!index.isValid())
        return false;
    tree->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    return true;
}

} // namespace TreeCheckBox
