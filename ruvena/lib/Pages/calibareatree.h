#pragma once
// The calibration tab's tree items carry the address of their CalibAreaItem (top items) or StaffItem
// (children) in their user role; these read and set it, shape a line as a vertical staff, and do what the
// general page and the master-slave editor do alike with the tree: find, rename, free, and read it into the
// global record and show it from there.
#include <functional>

#include "Pages/calibareaitem.h"

class QDoubleSpinBox;
class QDrawWidget;
class QIShapeBase;
class QShapeOperator;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsAnalyseGlobal;
struct IvsPoint;
struct IvsStaff;

CalibAreaItem* CalibAreaOfItem(const QTreeWidgetItem* item);
StaffItem* StaffOfItem(const QTreeWidgetItem* item);
void SetCalibItemData(QTreeWidgetItem* item, const void* data);
// Each new point keeps the x of the first one, and the line shows a measuring bar.
void MakeVerticalStaff(QShapeLine* line);

// The item of a shape: the area of its region, or the staff of its line; none for a test staff.
QTreeWidgetItem* FindCalibItem(const QTreeWidget* tree, const QIShapeBase* shape);
// Names the areas, and an area's vertical staffs, by their place: pattern holds %1.
void RenameCalibAreas(QTreeWidget* tree, const QString& pattern);
void RenameVerticalStaffs(QTreeWidgetItem* areaItem, const QString& pattern);
// The lengths of the area's staffs in the spin boxes, editable while the area has no staff of the kind; with
// no area, both editable at 1.
void ShowStaffLengths(const CalibAreaItem* area, QDoubleSpinBox* horizontal, QDoubleSpinBox* vertical);
// What the spin boxes of new staffs' lengths accept: metres to the centimetre, from 0.06 to 100 horizontal
// and to 10 vertical.
void SetStaffLengthInputs(QDoubleSpinBox* horizontal, QDoubleSpinBox* vertical);
// A staff's ends (device points), kind and length.
void ReadStaff(QDrawWidget* canvas, const StaffItem* item, IvsStaff* staff);
// The areas and their staffs into the record, as many as it holds; areas beyond stay on screen only.
void ReadCalibAreas(QDrawWidget* canvas, const QTreeWidget* tree, int maxAreas, IvsAnalyseGlobal* global);
// The record's areas (as many as maxAreas, each of at most maxPoints points) and their staffs onto the tab,
// through the page's own builders, which know its canvas and its signals; then the first area current in the
// tree and in the operator, the latter with selecting set so that the page's operator handler leaves the tree
// alone, and the tree expanded.
void ShowCalibAreas(const IvsAnalyseGlobal& global, int maxAreas, int maxPoints, QTreeWidget* tree,
                    QShapeOperator& op, bool& selecting,
                    const std::function<QTreeWidgetItem*(const IvsPoint* points, int count)>& addArea,
                    const std::function<void(QTreeWidgetItem* areaItem, const IvsStaff& staff)>& addStaff);
// Takes every area out of the tree and frees its records, its region and the region's staffs.
void FreeCalibTree(QTreeWidget* tree);
