#pragma once
// Lanes a test lays on a device: each bounded by two upright lines, in device coordinates.
#include "netsdk/ivsanalyseglobal.h"

namespace devicelanes {

// A lane whose left line stands at x and right line at x + width, both from top down to bottom, with the
// line types (1 white solid, 2 white dotted, 3 yellow).
inline IvsLane UprightLane(int x, int width, int leftType, int rightType, int top = 1500, int bottom = 6500)
{
    IvsLane lane;
    lane.nLeftLineCount = 2;
    lane.leftLine[0] = {x, top};
    lane.leftLine[1] = {x, bottom};
    lane.nRightLineCount = 2;
    lane.rightLine[0] = {x + width, top};
    lane.rightLine[1] = {x + width, bottom};
    lane.nLeftLineType = leftType;
    lane.nRightLineType = rightType;
    return lane;
}

} // namespace devicelanes
