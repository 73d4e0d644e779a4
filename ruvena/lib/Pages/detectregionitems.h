#pragma once
// The detect region tree of the general page and the master-slave editor: a top item for the detect region
// with a child per exclude region, each carrying its shape's address in its user role. Each page keeps its own
// flag that stops the tree and its shape operator from answering each other's changes.
class QDrawWidget;
class QIShapeBase;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsAnalyseModuleEntry;

// The shape an item carries; null without an item.
QIShapeBase* DetectItemShape(const QTreeWidgetItem* item);
// Makes item carry shape.
void SetDetectItemShape(QTreeWidgetItem* item, QIShapeBase* shape);

// A new item named name carrying shape, under parent or at the top without one; it becomes current while
// quiet is set.
QTreeWidgetItem* AddDetectItem(QTreeWidget* tree, QTreeWidgetItem* parent, QIShapeBase* shape, const QString& name,
                               bool& quiet);

// The item carrying shape: a top item, or a child of the top item whose shape is shape's parent; null for
// none or without a shape.
QTreeWidgetItem* FindDetectItem(const QTreeWidget* tree, QIShapeBase* shape);

// The children of detectItem and their shapes named after pattern (holding "%1"), numbered from 1.
void RenameExcludeItems(QTreeWidgetItem* detectItem, const QString& pattern);

// Takes every item out of the tree (nothing without a tree) and frees each detect shape with its exclude
// shapes.
void FreeDetectItems(QTreeWidget* tree);

// The entry's detect region from detectItem's shape and its exclude regions from detectItem's children, at
// most maxExcludes (further ones stay on screen only); both empty without detectItem.
void WriteDetectItems(QDrawWidget* canvas, const QTreeWidgetItem* detectItem, int maxExcludes,
                      IvsAnalyseModuleEntry* entry);
