#include "Traffic/regionpointlimit.h"

#include <algorithm>

#include "netsdk/ivsanalysecaps.h"

int RegionPointLimit(const IvsAnalyseCaps* caps)
{
    const int points = caps ? caps->nMaxRegionPoints : 0;
    return points > 0 ? std::min(points, int(kIvsMaxShapePoints)) : int(kIvsMaxShapePoints);
}
