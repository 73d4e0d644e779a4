#pragma once
// The calibration tab's tree items carry the address of their CalibAreaItem (top items) or StaffItem
// (children) in their user role; these read and set it, and shape a line as a vertical staff.
#include "Pages/calibareaitem.h"

class QTreeWidgetItem;

CalibAreaItem* CalibAreaOfItem(const QTreeWidgetItem* item);
StaffItem* StaffOfItem(const QTreeWidgetItem* item);
void SetCalibItemData(QTreeWidgetItem* item, const void* data);
// Each new point keeps the x of the first one, and the line shows a measuring bar.
void MakeVerticalStaff(QShapeLine* line);
