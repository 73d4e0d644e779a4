/*
 * Keeps a tree of region items and a shape operator on the same current shape, in both directions.
 * A change in the tree goes through CurrentItemChanged to the operator, and a change in the
 * operator comes back through ShapeChanged. The flags are references to the caller's variables,
 * which therefore have to outlive this object, as do the tree and the operator. A change refused
 * while drawing is finished later by RestoreSelection.
 */
#include "Traffic/detectregiontree.h"

#include <QTreeWidget>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Pages/detectregionitems.h"

DetectRegionTree::DetectRegionTree(QTreeWidget* tree, QShapeOperator& shapes, bool& treeChanging, bool& fromTree,
                                   bool& restore)
    : m_tree(tree), m_shapes(shapes), m_treeChanging(treeChanging), m_fromTree(fromTree), m_restore(restore)
{
}

QIShapeBase* DetectRegionTree::ShapeOf(const QTreeWidgetItem* item)
{
    return DetectItemShape(item);
}

void DetectRegionTree::SetShapeOf(QTreeWidgetItem* item, QIShapeBase* shape)
{
    SetDetectItemShape(item, shape);
}

void DetectRegionTree::RenameExcludes(QTreeWidgetItem* parent, const QString& pattern)
{
    if (parent)
        RenameExcludeItems(parent, pattern);
}

QTreeWidgetItem* DetectRegionTree::AddItem(QTreeWidgetItem* parent, QIShapeBase* shape, const QString& name)
{
    return AddDetectItem(m_tree, parent, shape, name, m_treeChanging);
}

void DetectRegionTree::SetCurrentQuietly(QTreeWidgetItem* item)
{
    // Qt reports the new current item from within setCurrentItem, so the flag has to be up around
    // the call. It ends false whatever it was before.
    m_treeChanging = true;
    m_tree->setCurrentItem(item);
    m_treeChanging = false;
}

void DetectRegionTree::Clear()
{
    // The operator lets go of its shapes before the items are freed together with them.
    m_shapes.Clear();
    m_treeChanging = true;
    FreeDetectItems(m_tree);
    m_treeChanging = false;
}

void DetectRegionTree::CurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (m_shapes.IsDrawing()) {
        // The tree has already moved on by now, so refusing means setting the old item again.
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
    // Cleared before the item test, so a restore that finds no item is used up as well.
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
    // The top item is the fallback: a null shape, or one that no child carries, selects it, and an
    // empty tree gives null.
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
    // ShapeOf gives null without an item, so past this test current can be used unchecked.
    if (!shape)
        return;
    if (!current->parent()) {
        // The child shapes leave the operator while the detect shape still leads to them; only
        // then do their items go.
        m_shapes.RemoveChildShapes(shape);
        m_treeChanging = true;
        qDeleteAll(current->takeChildren());
        m_treeChanging = false;
    }
    m_shapes.StartDrawShape(shape);
}
