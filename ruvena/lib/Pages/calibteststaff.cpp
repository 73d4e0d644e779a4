/*
 * Lets the user draw a staff in a calibrated area and has the device work out its length.
 * AddTestStaffs gives an area two hidden lines, BeginStaffTestView shows one and starts its
 * drawing, and EndStaffTestView hides and empties both. In between, the page passes the operator's
 * state changes to MeasureDrawnTestStaff, which picks out a finished drawing or drag, asks the
 * device and writes the length on the line as its name.
 */
#include "Pages/calibteststaff.h"

#include <QString>
#include <QVector>

#include "Device/civsdevicesdk.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperegion.h"
#include "Pages/calibareatree.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsdevicemethod.h"

namespace {
constexpr int kTestCalibrateWaitMs = 1000;
} // namespace

void AddTestStaffs(QDrawWidget* canvas, CalibAreaItem* area, const std::function<void(QShapeLine*)>& watch)
{
    if (!area || !area->pRegion)
        return;
    QShapeLine* vertical = CreateLineShape(canvas, nullptr, 0);
    vertical->SetVisible(false);
    vertical->SetMaxPointCount(2);
    MakeVerticalStaff(vertical);
    QShapeLine* horizontal = CreateLineShape(canvas, nullptr, 0);
    horizontal->SetVisible(false);
    horizontal->SetMaxPointCount(2);
    // Watched before they join the region, so the page misses nothing they report. They get no
    // tree item and are not counted, which leaves the check in CalibAreasFault unaffected.
    watch(vertical);
    watch(horizontal);
    area->pRegion->AddChildShape(vertical);
    area->pRegion->AddChildShape(horizontal);
    area->pVerTestStaff = vertical;
    area->pHorTestStaff = horizontal;
}

void BeginStaffTestView(QShapeOperator& op, CalibAreaItem* area, QShapeLine* staff)
{
    for (QIShapeBase* shape : op.GetShapeList())
        if (shape != area->pRegion)
            shape->SetVisible(false);
    // Hides both test staffs along with the real ones, so the chosen staff is shown only
    // afterwards.
    area->pRegion->SetChildrenVisible(false);
    staff->SetVisible(true);
    // The name holds the length measured last, which would be wrong for the new drawing.
    staff->SetName(QString());
    op.StartDrawShape(staff);
}

void EndStaffTestView(QShapeOperator& op, CalibAreaItem* area)
{
    for (QIShapeBase* shape : op.GetShapeList())
        shape->SetVisible(true);
    // This shows the test staffs too; the loop below has to come after it to hide them again.
    area->pRegion->SetChildrenVisible(true);
    for (QShapeLine* staff : {area->pVerTestStaff, area->pHorTestStaff}) {
        if (!staff)
            continue;
        staff->SetVisible(false);
        staff->Reset();
        staff->SetDrawState(DrawStateIdle);
    }
}

int TestStaffKind(const CalibAreaItem* area, const QIShapeBase* shape)
{
    // The shape is checked for null first, or no shape at all would match an area without test
    // staffs. The results 0 and 1 are the kinds of the device request, not the 1 and 2 of
    // StaffItem.
    if (shape && shape == area->pHorTestStaff)
        return 0;
    if (shape && shape == area->pVerTestStaff)
        return 1;
    return -1;
}

// True at the moment a staff comes to rest: Drawing to Completed or Idle, or Dragging to Selected.
// Selected to Idle is false, so merely deselecting a staff does not ask the device again.
bool TestStaffPlaced(eDrawState current, eDrawState previous)
{
    const bool drawn = previous == DrawStateDrawing && (current == DrawStateCompleted || current == DrawStateIdle);
    const bool dragged = previous == DrawStateDragging && current == DrawStateSelected;
    return drawn || dragged;
}

bool MeasureStaffLength(CIvsDeviceSdk& sdk, long login, int channel, const IvsPoint points[2], int kind, int waitMs,
                        double* length)
{
    IvsTestCalibrateIn request;
    request.nSize = sizeof(IvsTestCalibrateIn);
    // The request holds 16-bit coordinates, so the points must lie within -32768 to 32767.
    request.start.nX = static_cast<int16_t>(points[0].nX);
    request.start.nY = static_cast<int16_t>(points[0].nY);
    request.end.nX = static_cast<int16_t>(points[1].nX);
    request.end.nY = static_cast<int16_t>(points[1].nY);
    request.nKind = kind;
    IvsTestCalibrateOut reply;
    reply.nSize = sizeof(IvsTestCalibrateOut);
    if (!sdk.CallDeviceMethod(login, channel, "devVideoAnalyse.testCalibrateWithScreenPoints", &request, &reply,
                              waitMs))
        return false;
    // Written on success only; a failed call leaves the caller's value alone.
    if (length)
        *length = reply.dLength;
    return true;
}

StaffTestResult MeasureTestStaff(CIvsDeviceSdk& sdk, long login, int channel, QDrawWidget* canvas,
                                 QIShapeBase* staff, int kind, double* length)
{
    QVector<IvsPoint> points(staff->GetPoints().size() + 1);
    int count = 0;
    GetShapePoints(canvas, staff, points.data(), &count);
    if (count < 2)
        return StaffTestResult::kNotDrawn;
    if (!MeasureStaffLength(sdk, login, channel, points.constData(), kind, kTestCalibrateWaitMs, length))
        return StaffTestResult::kFailed;
    // Needs a non-null length, unlike MeasureStaffLength. The text has at most six significant
    // digits: 3.14159265 shows as 3.14159.
    staff->SetName(QStringLiteral("%1").arg(*length));
    return StaffTestResult::kMeasured;
}

// Null means there is nothing to tell the user: a good measurement, a change that places no staff,
// a shape that is not a test staff, or a line with fewer than two points. The device is asked only
// after the first checks pass.
const char* MeasureDrawnTestStaff(CIvsDeviceSdk& sdk, long login, int channel, QDrawWidget* canvas,
                                  QShapeOperator& op, const CalibAreaItem* area, eDrawState current,
                                  eDrawState previous)
{
    if (!TestStaffPlaced(current, previous) || !area)
        return nullptr;
    QIShapeBase* shape = op.GetCurrentShape();
    const int kind = TestStaffKind(area, shape);
    if (kind < 0)
        return nullptr;
    double length = 0.0;
    const StaffTestResult result = MeasureTestStaff(sdk, login, channel, canvas, shape, kind, &length);
    if (result == StaffTestResult::kFailed)
        return "Test Calibrate Failed!";
    // The device can answer and still give a length of 0, which is reported apart from a failed
    // call because redrawing the staff may help.
    if (result == StaffTestResult::kMeasured && length == 0.0)
        return "Test Calibrate Failed! Please modify staff!";
    return nullptr;
}
