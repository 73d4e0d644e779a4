#pragma once
// The detect region tree of the traffic and parking pages: a top item for the detect region with a child
// per exclude region, each carrying its shape's address in its user role, kept in step with the page's
// shape operator. The page owns the three flags that keep the tree and the operator from answering each
// other: treeChanging while the tree is changed from code, fromTree while the tree sets the operator's
// current shape, and restore while a refused change waits for the tree's selection to settle.
class QIShapeBase;
class QShapeOperator;
class QString;
class QTreeWidget;
class QTreeWidgetItem;

class DetectRegionTree
{
public:
    DetectRegionTree(QTreeWidget* tree, QShapeOperator& shapes, bool& treeChanging, bool& fromTree, bool& restore);

    // The shape an item carries; null without an item.
    static QIShapeBase* ShapeOf(const QTreeWidgetItem* item);
    static void SetShapeOf(QTreeWidgetItem* item, QIShapeBase* shape);
    // The items under parent and their shapes named after pattern (holding "%1"), numbered from 1.
    static void RenameExcludes(QTreeWidgetItem* parent, const QString& pattern);

    // A new item named name carrying shape, under parent or at the top without one; it becomes current
    // quietly.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, QIShapeBase* shape, const QString& name);
    // item becomes current without the tree's change being answered.
    void SetCurrentQuietly(QTreeWidgetItem* item);
    // The operator emptied; every item freed with its shape and the shape's children.
    void Clear();

    // The tree's current item changed: refused while the operator draws (previous comes back, the selection
    // is restored once the tree settles), else its shape becomes the operator's current one.
    void CurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    // After a refused change: the current item made current again, and selected when select (then only with
    // a current item).
    void RestoreSelection(bool select);
    // The operator's current shape changed: its exclude item becomes current, else the detect item.
    void ShapeChanged(QIShapeBase* current);
    // The current item's shape drawn anew; a detect region loses its exclude regions first.
    void RedrawCurrent();

private:
    QTreeWidget* m_tree;
    QShapeOperator& m_shapes;
    bool& m_treeChanging;
    bool& m_fromTree;
    bool& m_restore;
};
