/*
 * Ties tree items to drawn shapes by storing each shape's address as a number in the item's user
 * role. Items are added, found, renamed and freed through that address, so it must be replaced or
 * the item dropped before its shape is deleted elsewhere. WriteDetectItems follows the same links
 * to turn the tree into a record entry.
 */
#include "Pages/detectregionitems.h"

#include <algorithm>

#include <QTreeWidget>

#include "Drawing/qishapebase.h"
#include "Pages/recordpolygon.h"
#include "netsdk/ivsanalysemodule.h"

QIShapeBase* DetectItemShape(const QTreeWidgetItem* item)
{
    // An item that was never given a shape yields 0 here, which becomes a null pointer.
    return item ? reinterpret_cast<QIShapeBase*>(item->data(0, Qt::UserRole).toULongLong()) : nullptr;
}

void SetDetectItemShape(QTreeWidgetItem* item, QIShapeBase* shape)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(shape)));
}

QTreeWidgetItem* AddDetectItem(QTreeWidget* tree, QTreeWidgetItem* parent, QIShapeBase* shape, const QString& name,
                               bool& quiet)
{
    auto* item = new QTreeWidgetItem(QStringList(name));
    SetDetectItemShape(item, shape);
    // Set before the insertion, because the tree sends its change signals from inside these calls
    // and the page's handlers must already find the flag up.
    quiet = true;
    if (parent)
        parent->addChild(item);
    else
        tree->addTopLevelItem(item);
    tree->setCurrentItem(item);
    quiet = false;
    return item;
}

QTreeWidgetItem* FindDetectItem(const QTreeWidget* tree, QIShapeBase* shape)
{
    if (!shape)
        return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (DetectItemShape(top) == shape)
            return top;
        // Exclude shapes are looked for only here, so a shape needs its parent set before its item
        // can be found.
        if (shape->GetParentShape() == DetectItemShape(top)) {
            for (int c = 0; c < top->childCount(); ++c)
                if (DetectItemShape(top->child(c)) == shape)
                    return top->child(c);
        }
    }
    return nullptr;
}

void RenameExcludeItems(QTreeWidgetItem* detectItem, const QString& pattern)
{
    for (int i = 0; i < detectItem->childCount(); ++i) {
        QTreeWidgetItem* child = detectItem->child(i);
        // Numbers follow the present order: when the second of three children is removed, the
        // former third becomes number 2.
        const QString name = pattern.arg(i + 1);
        child->setText(0, name);
        if (QIShapeBase* shape = DetectItemShape(child))
            shape->SetName(name);
    }
}

void FreeDetectItems(QTreeWidget* tree)
{
    while (tree && tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* top = tree->takeTopLevelItem(0);
        // The exclude regions are children of the detect region's shape and go with it.
        if (QIShapeBase* shape = DetectItemShape(top)) {
            shape->ClearChildShapes();
            delete shape;
        }
        // Deleting the top item deletes its child items too; the addresses they carry are stale by
        // now and are not read again.
        delete top;
    }
}

void WriteDetectItems(QDrawWidget* canvas, const QTreeWidgetItem* detectItem, int maxExcludes,
                      IvsAnalyseModuleEntry* entry)
{
    // Everything is cleared first, so regions removed from the tree do not survive in the entry.
    entry->detectRegion = IvsPolygon();
    for (IvsPolygon& region : entry->excludeRegions)
        region = IvsPolygon();
    entry->nExcludeRegionCount = 0;
    if (!detectItem)
        return;
    ReadRecordPolygon(canvas, DetectItemShape(detectItem), &entry->detectRegion);
    // With five children and maxExcludes 3, no more than the first three are written.
    const int excludes = std::min({detectItem->childCount(), maxExcludes, kIvsMaxExcludeRegions});
    for (int i = 0; i < excludes; ++i)
        ReadRecordPolygon(canvas, DetectItemShape(detectItem->child(i)), &entry->excludeRegions[i]);
    entry->nExcludeRegionCount = excludes;
}
