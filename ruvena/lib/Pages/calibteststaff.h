#pragma once
// The staff test of a calibration area: the area's hidden test staff is drawn alone on the canvas and the
// device measures its real length.
#include <functional>

#include "Drawing/qishapebase.h"
#include "Pages/calibareaitem.h"

class CIvsDeviceSdk;
class QDrawWidget;
class QIShapeBase;
class QShapeOperator;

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
