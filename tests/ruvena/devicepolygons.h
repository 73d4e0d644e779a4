#pragma once
// Device polygons a test lays on a device and compares with what a page's canvases write back.
#include <QtGlobal>

#include <algorithm>

#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsrecordbase.h"

namespace devicepolygons {

// Device points a canvas round trip may move (about 12 device units a pixel).
constexpr int kTolerance = 16;

// A device square with its corner at (x, y), corners in drawing order.
inline IvsPolygon Square(int x, int y, int side)
{
    IvsPolygon polygon;
    polygon.nPointCount = 4;
    polygon.points[0] = {x, y};
    polygon.points[1] = {x + side, y};
    polygon.points[2] = {x + side, y + side};
    polygon.points[3] = {x, y + side};
    return polygon;
}

inline bool Near(const IvsPoint& a, const IvsPoint& b)
{
    return qAbs(a.nX - b.nX) <= kTolerance && qAbs(a.nY - b.nY) <= kTolerance;
}

// The same points within kTolerance.
inline bool SamePolygon(const IvsPolygon& a, const IvsPolygon& b)
{
    if (a.nPointCount != b.nPointCount)
        return false;
    for (int i = 0; i < a.nPointCount; ++i)
        if (!Near(a.points[i], b.points[i]))
            return false;
    return true;
}

// A calibration area: the square from (2000, 2000) to (6000, 6000) with a horizontal staff of 3.5 m and a
// vertical one of 2.25 m.
inline IvsCalibrateArea StaffedCalibration()
{
    IvsCalibrateArea area;
    const IvsPoint corners[4] = {{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}};
    area.nPointCount = 4;
    std::copy(corners, corners + 4, area.points);
    area.nStaffCount = 2;
    area.staffs[0].nKind = 1;
    area.staffs[0].fLength = 3.5f;
    area.staffs[1].nKind = 2;
    area.staffs[1].fLength = 2.25f;
    return area;
}

} // namespace devicepolygons
