#pragma once

#include <memory>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QStringList>
#include <QtTest>

#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/devicetreemodelbase.h"

// Reads the wizard's decoder tree as shown and drops its nodes onto screen tiles the way a drag does.
namespace DecoderTreeRig {

inline void CollectShown(const QAbstractItemModel* model, const QModelIndex& parent, const QString& path,
                         QStringList& lines)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int kind = index.data(MeridModel::TreeRoleNodeKind).toInt();
        const QString here = path.isEmpty() ? text : path + QLatin1Char('/') + text;
        // Groups only hold the lines below them.
        if (kind != 1)
            lines << here;
        CollectShown(model, index, kind == 1 ? QString() : here, lines);
    }
}

// "Device" and "Device/Output" for every device and output node the tree shows.
inline QStringList ShownNodes(const MeridComponent::GroupTreeCtrl* tree)
{
    QStringList lines;
    CollectShown(tree->model(), QModelIndex(), QString(), lines);
    return lines;
}

// The shown node of the output with that text below the device node.
inline QModelIndex OutputNode(const MeridComponent::GroupTreeCtrl* tree, qint64 device, const QString& output,
                              const QModelIndex& parent = QModelIndex())
{
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == 2 &&
            index.data(MeridModel::TreeRoleNodeId).toLongLong() == device) {
            for (int c = 0; c < model->rowCount(index); ++c) {
                const QModelIndex child = model->index(c, 0, index);
                if (child.data(Qt::DisplayRole).toString() == output)
                    return child;
            }
            return QModelIndex();
        }
        const QModelIndex below = OutputNode(tree, device, output, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Enters and drops the tree's drag data of the node onto the widget; false without data.
inline bool DropNode(const MeridComponent::GroupTreeCtrl* tree, const QModelIndex& node, QWidget* target)
{
    std::unique_ptr<QMimeData> data(tree->model()->mimeData({node}));
    if (!data)
        return false;
    const QPoint at(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}

} // namespace DecoderTreeRig
