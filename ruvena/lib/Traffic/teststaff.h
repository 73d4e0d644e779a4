#pragma once
// The calibration test of the traffic pages: the device measures a staff drawn over the picture.
#include "Drawing/qishapebase.h"
#include "netsdk/ivsrecordbase.h"

class CIvsDeviceSdk;

// A staff is measured once drawn (drawing ended) or moved (dragging ended).
bool TestStaffPlaced(eDrawState current, eDrawState previous);

// Asks the device for the length of the staff from points[0] to points[1] (device coordinates); false when
// the call fails. *length is the device's answer, 0 for a staff outside the calibration.
bool MeasureTestStaff(CIvsDeviceSdk& sdk, long login, int channel, const IvsPoint points[2], int waitMs,
                      double* length);
