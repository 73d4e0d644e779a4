#pragma once
// The edits the general page and the master-slave editor make alike to their calibration tree and its shapes:
// a new area or staff, a staff or an area taken out, an area's staffs dropped before it is drawn again, and
// the check before the areas are saved or tested. Names and messages come from the page, in its own words.
#include <functional>

#include "Pages/calibareaitem.h"

class QDrawWidget;
class QShapeOperator;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsStaff;

// A new area of the region, which the page has made and watches: it may neither cross nor lie inside the
// operator's other areas, joins the operator and is named by its place (pattern holds %1). Its item carries
// the area and is in no tree yet.
QTreeWidgetItem* NewCalibAreaItem(QShapeOperator& op, QShapeRegion* region, const QString& pattern);

// The line of a new staff: from the record's ends, whose kind it then takes into *kind, or empty, to be
// drawn.
QShapeLine* NewStaffLine(QDrawWidget* canvas, const IvsStaff* staff, int* kind);
// Makes the line, already a child of the area's region, a staff of the kind: two points for a known kind,
// the area counting it and taking its length for the kind, named by its number among the area's staffs of
// the kind (the patterns hold %1). Its item is the area item's last child.
QTreeWidgetItem* AddStaffItem(QTreeWidgetItem* areaItem, QShapeLine* line, int kind, double length,
                              const QString& horizontalPattern, const QString& verticalPattern);

// Takes a staff or an area out. A staff leaves its area, the operator's current shape then the area, and the
// area's vertical staffs are renamed after a vertical one. An area's item leaves the tree, forget drops what
// the page remembers of it, it is freed with its staffs and its region, the first area becomes current and
// the areas are renamed. The patterns hold %1.
void DeleteCalibItem(QShapeOperator& op, QTreeWidget* tree, QTreeWidgetItem* item, const QString& areaPattern,
                     const QString& verticalPattern,
                     const std::function<void(const QTreeWidgetItem* areaItem, const CalibAreaItem* area)>& forget);

// Before an area is drawn again: no staffs and no test staffs counted, and the region's children gone from
// the operator.
void DropAreaStaffs(QShapeOperator& op, CalibAreaItem* area);
// Takes the staff items out of an area's item and frees them with their records.
void FreeStaffItems(QTreeWidgetItem* areaItem);

// Why the areas cannot be saved or tested yet (source text, for the page to translate): a shape not drawn
// to its end, or an area without its three vertical and one horizontal staffs; null when they can.
const char* CalibAreasFault(const QShapeOperator& op, const QTreeWidget* tree);
