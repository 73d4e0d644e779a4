#include "Traffic/detectregiontree.h"

#include <QTreeWidget>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"

DetectRegionTree::DetectRegionTree(QTreeWidget* tree, QShapeOperator& shapes, bool& treeChanging, bool& fromTree,
                                   bool& restore)
    : m_tree(tree), m_shapes(shapes), m_treeChanging(treeChanging), m_fromTree(fromTree), m_restore(restore)
{
}

QIShapeBase* DetectRegionTree::ShapeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<QIShapeBase*>(quintptr(item->data(0, Qt::UserRole).toULongLong())) : nullptr;
}

void DetectRegionTree::SetShapeOf(QTreeWidgetItem* item, QIShapeBase* shape)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(shape)));
}

void DetectRegionTree::RenameExcludes(QTreeWidgetItem* parent, const QString& pattern)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        const QString name = pattern.arg(i + 1);
        parent->child(i)->setText(0, name);
        if (QIShapeBase* shape = ShapeOf(parent->child(i)))
            shape->SetName(name);
    }
}

QTreeWidgetItem* DetectRegionTree::AddItem(QTreeWidgetItem* parent, QIShapeBase* shape, const QString& name)
{
    auto* item = new QTreeWidgetItem(QStringList(name));
    SetShapeOf(item, shape);
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    SetCurrentQuietly(item);
    return item;
}

void DetectRegionTree::SetCurrentQuietly(QTreeWidgetItem* item)
{
    m_treeChanging = true;
    m_tree->setCurrentItem(item);
    m_treeChanging = false;
}

void DetectRegionTree::Clear()
{
    m_shapes.Clear();
    m_treeChanging = true;
    while (m_tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = m_tree->takeTopLevelItem(0);
        if (QIShapeBase* region = ShapeOf(item)) {
            region->ClearChildShapes();
            delete region;
        }
        delete item;
    }
    m_treeChanging = false;
}

void DetectRegionTree::CurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_shapes.IsDrawing()) {
        SetCurrentQuietly(previous);
        m_restore = true;
        return;
    }
    m_fromTree = true;
    m_shapes.SetCurrentShape(ShapeOf(current));
    m_fromTree = false;
}

void DetectRegionTree::RestoreSelection(bool select)
{
    if (!m_restore)
        return;
    m_restore = false;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (select && !item)
        return;
    m_treeChanging = true;
    m_tree->setCurrentItem(item);
    if (select)
        item->setSelected(true);
    m_treeChanging = false;
}

void DetectRegionTree::ShapeChanged(QIShapeBase* current)
{
    QTreeWidgetItem* top = m_tree->topLevelItem(0);
    QTreeWidgetItem* found = top;
    for (int i = 0; top && i < top->childCount(); ++i)
        if (current && ShapeOf(top->child(i)) == current)
            found = top->child(i);
    SetCurrentQuietly(found);
}

void DetectRegionTree::RedrawCurrent()
{
    QTreeWidgetItem* current = m_tree->currentItem();
    QIShapeBase* shape = ShapeOf(current);
    if (!shape)
        return;
    if (!current->parent()) {
        m_shapes.RemoveChildShapes(shape);
        m_treeChanging = true;
        qDeleteAll(current->takeChildren());
        m_treeChanging = false;
    }
    m_shapes.StartDrawShape(shape);
}
