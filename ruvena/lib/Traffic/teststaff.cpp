/*
 * Recognises the state change that ends the placing of a staff, and asks the device for its length
 * through a named device method.
 */
#include "Traffic/teststaff.h"

#include "Device/civsdevicesdk.h"
#include "netsdk/ivsdevicemethod.h"

bool TestStaffPlaced(eDrawState current, eDrawState previous)
{
    const bool drawn = previous == DrawStateDrawing && (current == DrawStateCompleted || current == DrawStateIdle);
    const bool dragged = previous == DrawStateDragging && current == DrawStateSelected;
    return drawn || dragged;
}

bool MeasureTestStaff(CIvsDeviceSdk& sdk, long login, int channel, const IvsPoint points[2], int waitMs,
                      double* length)
{
    IvsTestCalibrateIn request;
    request.nSize = sizeof(IvsTestCalibrateIn);
    // Coordinates are narrowed to 16 bits, so they have to lie within -32768..32767 to arrive
    // unchanged.
    request.start.nX = static_cast<int16_t>(points[0].nX);
    request.start.nY = static_cast<int16_t>(points[0].nY);
    request.end.nX = static_cast<int16_t>(points[1].nX);
    request.end.nY = static_cast<int16_t>(points[1].nY);
    request.nKind = 0;
    IvsTestCalibrateOut reply;
    reply.nSize = sizeof(IvsTestCalibrateOut);
    // A failed call leaves *length untouched, so the caller must test the result before reading
    // it.
    if (!sdk.CallDeviceMethod(login, channel, "devVideoAnalyse.testCalibrateWithScreenPoints", &request, &reply,
                              waitMs))
        return false;
    // A null length is accepted when only success matters.
    if (length)
        *length = reply.dLength;
    return true;
}
