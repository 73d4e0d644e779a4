#pragma once
// The staff test of a calibration: the device measures the real length of a staff drawn over the picture. On
// the general page and the master-slave editor the staff is a calibration area's hidden test staff, drawn
// alone on the canvas; the traffic pages draw a staff of their own and measure it through the first two calls alone.
#include <functional>

#include "Drawing/qishapebase.h"
#include "Pages/calibareaitem.h"
#include "netsdk/ivsrecordbase.h"

class CIvsDeviceSdk;
class QDrawWidget;
class QIShapeBase;
class QShapeOperator;

// A staff is measured once drawn (drawing ended) or moved (dragging ended).
bool TestStaffPlaced(eDrawState current, eDrawState previous);
// Asks the device for the length of the staff from points[0] to points[1] (device coordinates) measured as
// kind; false when the call fails. *length is the device's answer, 0 for a staff outside the calibration.
bool MeasureStaffLength(CIvsDeviceSdk& sdk, long login, int channel, const IvsPoint points[2], int kind, int waitMs,
                        double* length);

// The two hidden test staffs of an area, straight onto its region (not through the operator: they are drawn
// only when a test asks for them); watch sees each line before it joins the region.
void AddTestStaffs(QDrawWidget* canvas, CalibAreaItem* area, const std::function<void(QShapeLine*)>& watch);

enum class StaffTestResult { kNotDrawn, kFailed, kMeasured };

// Hides every other area and the area's own staffs, shows the test staff and starts drawing it.
void BeginStaffTestView(QShapeOperator& op, CalibAreaItem* area, QShapeLine* staff);
// Everything back in view; the test staffs hidden, emptied and idle.
void EndStaffTestView(QShapeOperator& op, CalibAreaItem* area);
// The kind the device measures a test staff of the area as: 0 horizontal, 1 vertical; -1 for another shape.
int TestStaffKind(const CalibAreaItem* area, const QIShapeBase* shape);
// Asks the device the real length of the drawn test staff and names the staff with it (into *length).
StaffTestResult MeasureTestStaff(CIvsDeviceSdk& sdk, long login, int channel, QDrawWidget* canvas,
                                 QIShapeBase* staff, int kind, double* length);
// A test staff of the area under test drawn to its end or dragged (the change of draw state from previous
// to current) is measured: what went wrong (source text, for the page to translate), or null when it was
// measured, or when there was nothing to measure.
const char* MeasureDrawnTestStaff(CIvsDeviceSdk& sdk, long login, int channel, QDrawWidget* canvas,
                                  QShapeOperator& op, const CalibAreaItem* area, eDrawState current,
                                  eDrawState previous);
