/*
 * Keeps three things in step while calibration areas and staffs are edited: the tree items, the
 * records whose addresses they carry, and the shapes in the operator. A new staff takes
 * NewStaffLine, then the caller makes the line a child of the region, then AddStaffItem. Redrawing
 * an area takes both DropAreaStaffs, for counts and shapes, and FreeStaffItems, for items and
 * records. The staff counts in the area record number new staffs and decide what CalibAreasFault
 * reports, so an edit that skips them breaks both.
 */
#include "Pages/calibareaedits.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibareatree.h"
#include "Vudeve/ivsshapefactory.h"
#include "netsdk/ivsanalyseglobal.h"

namespace {
void DeleteStaffItem(QShapeOperator& op, QTreeWidgetItem* staffItem, const QString& verticalPattern)
{
    QTreeWidgetItem* areaItem = staffItem->parent();
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    StaffItem* staff = StaffOfItem(staffItem);
    // Copied now because the record is freed before the kind is asked for again at the end.
    const int kind = staff->nType;
    if (kind == StaffItem::kHorizontal)
        --area->nHorStaffCount;
    else if (kind == StaffItem::kVertical)
        --area->nVerStaffCount;
    op.RemoveChildShape(area->pRegion, staff->pLine);
    op.SetCurrentShape(area->pRegion);
    // The staff record is read by the look-ups the tree's change signals run: it goes after its item.
    areaItem->removeChild(staffItem);
    delete staffItem;
    delete staff;
    // Closes the gap in the numbers: with 1, 2 and 3 present and 2 deleted, the third becomes 2
    // and the count 2, so the next new staff is 3 and no name appears twice.
    if (kind == StaffItem::kVertical)
        RenameVerticalStaffs(areaItem, verticalPattern);
}

void DeleteAreaItem(QShapeOperator& op, QTreeWidget* tree, QTreeWidgetItem* areaItem, const QString& pattern,
                    const std::function<void(const QTreeWidgetItem*, const CalibAreaItem*)>& forget)
{
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    // Out of the tree before its records go: the handlers that the change of current item runs read them.
    QTreeWidgetItem* taken = tree->takeTopLevelItem(tree->indexOfTopLevelItem(areaItem));
    // Called while the area, its staffs' records and its region all still exist, so the page can
    // compare their addresses with what it remembers.
    forget(taken, area);
    // Deleting a tree item frees its child items but not the records their user role points to.
    for (int c = 0; c < taken->childCount(); ++c)
        delete StaffOfItem(taken->child(c));
    delete taken;
    // Read out before the area is freed; the operator lets go of the region last, when no tree
    // item leads to it any more.
    QIShapeBase* region = area->pRegion;
    delete area;
    op.RemoveShape(region);
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    RenameCalibAreas(tree, pattern);
}
} // namespace

QTreeWidgetItem* NewCalibAreaItem(QShapeOperator& op, QShapeRegion* region, const QString& pattern)
{
    // The relation and the list it is checked against are set before the region joins the
    // operator.
    region->SetRelation(0);
    region->SetRelationShapes(&op.GetShapeList());
    const int index = op.AddShape(region);
    // AddShape gives a place counted from 0, so the first area is named with 1, as
    // RenameCalibAreas would name it.
    const QString name = pattern.arg(index + 1);
    region->SetName(name);

    auto* area = new CalibAreaItem;
    area->pRegion = region;
    auto* item = new QTreeWidgetItem(QStringList(name));
    SetCalibItemData(item, area);
    return item;
}

// Without a record *kind keeps the caller's value, so the caller sets it beforehand for a staff to
// be drawn.
QShapeLine* NewStaffLine(QDrawWidget* canvas, const IvsStaff* staff, int* kind)
{
    if (!staff)
        return CreateLineShape(canvas, nullptr, 0);
    const IvsPoint ends[2] = {{staff->nX1, staff->nY1}, {staff->nX2, staff->nY2}};
    *kind = staff->nKind;
    return CreateLineShape(canvas, ends, 2);
}

QTreeWidgetItem* AddStaffItem(QTreeWidgetItem* areaItem, QShapeLine* line, int kind, double length,
                              const QString& horizontalPattern, const QString& verticalPattern)
{
    CalibAreaItem* area = CalibAreaOfItem(areaItem);
    QString text;
    // An unknown kind matches neither branch: the staff still gets a record and an item, but is
    // not counted and has an empty name.
    if (kind == StaffItem::kHorizontal) {
        line->SetMaxPointCount(2);
        ++area->nHorStaffCount;
        area->dHorRealLength = length;
        text = horizontalPattern.arg(area->nHorStaffCount);
    } else if (kind == StaffItem::kVertical) {
        MakeVerticalStaff(line);
        line->SetMaxPointCount(2);
        ++area->nVerStaffCount;
        // The area holds one length per kind, so the staff added last sets it for all of that
        // kind.
        area->dVerRealLength = length;
        text = verticalPattern.arg(area->nVerStaffCount);
    }
    line->SetName(text);
    auto* staff = new StaffItem;
    staff->nType = kind;
    staff->dRealLength = length;
    staff->pLine = line;
    auto* item = new QTreeWidgetItem(QStringList(text));
    SetCalibItemData(item, staff);
    areaItem->addChild(item);
    return item;
}

void DeleteCalibItem(QShapeOperator& op, QTreeWidget* tree, QTreeWidgetItem* item, const QString& areaPattern,
                     const QString& verticalPattern,
                     const std::function<void(const QTreeWidgetItem* areaItem, const CalibAreaItem* area)>& forget)
{
    if (item->parent())
        DeleteStaffItem(op, item, verticalPattern);
    else
        DeleteAreaItem(op, tree, item, areaPattern, forget);
}

void DropAreaStaffs(QShapeOperator& op, CalibAreaItem* area)
{
    area->nVerStaffCount = 0;
    area->nHorStaffCount = 0;
    // Nulled with the shapes, so that EndStaffTestView skips them and TestStaffKind matches
    // nothing until AddTestStaffs makes new ones.
    area->pVerTestStaff = nullptr;
    area->pHorTestStaff = nullptr;
    op.RemoveChildShapes(area->pRegion);
}

void FreeStaffItems(QTreeWidgetItem* areaItem)
{
    // The children are detached in one go, so the loop runs over a list that the deletions do not
    // change.
    for (QTreeWidgetItem* child : areaItem->takeChildren()) {
        delete StaffOfItem(child);
        delete child;
    }
}

// Reports the first faulty area in tree order. The counts must match exactly: 2 or 4 vertical
// staffs with 1 horizontal both ask for 3 vertical. A tree without areas passes.
const char* CalibAreasFault(const QShapeOperator& op, const QTreeWidget* tree)
{
    if (op.IsDrawing() || op.HasIncompleteShape())
        return "Please complete calibration drawing!";
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const CalibAreaItem* area = CalibAreaOfItem(tree->topLevelItem(i));
        const bool verticalOk = area->nVerStaffCount == CalibAreaItem::kMaxVerticalStaffs;
        const bool horizontalOk = area->nHorStaffCount == CalibAreaItem::kMaxHorizontalStaffs;
        if (verticalOk && horizontalOk)
            continue;
        if (!verticalOk && !horizontalOk)
            return "Please Draw 3 Vertical Staff And 1 Horizontal Staff!";
        if (!verticalOk)
            return "Please Draw 3 Vertical Staff!";
        return "Please Draw 1 Horizontal Staff!";
    }
    return nullptr;
}
