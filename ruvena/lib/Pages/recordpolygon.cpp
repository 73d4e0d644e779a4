/*
 * Bounds what the operator may draw by the device's capabilities and by the record's arrays, and
 * copies a drawn region into a record's polygon.
 */
#include "Pages/recordpolygon.h"

#include <algorithm>
#include <vector>

#include "Drawing/qishapebase.h"
#include "Vudeve/ivsshapereader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"

int RecordRegionPointLimit(const IvsAnalyseCaps* caps)
{
    const int offered = caps ? caps->nMaxRegionPoints : 0;
    // An offer of 0 or less means no limit named and gives the full room, whereas 0 exclude
    // regions really means none.
    return offered > 0 ? std::min(offered, kIvsMaxShapePoints) : kIvsMaxShapePoints;
}

int RecordExcludeRegionLimit(const IvsAnalyseCaps* caps)
{
    return caps ? std::clamp(caps->nMaxExcludeRegions, 0, kIvsMaxExcludeRegions) : kIvsMaxExcludeRegions;
}

void ReadRecordPolygon(QDrawWidget* canvas, QIShapeBase* region, IvsPolygon* polygon)
{
    if (!polygon)
        return;
    *polygon = IvsPolygon();
    if (!canvas || !region)
        return;
    // Room for every point the shape has, whatever its limit, so the reader never writes past the array.
    std::vector<IvsPoint> points(size_t(region->GetPoints().size()) + 1);
    int count = 0;
    GetPolygonPoints(canvas, region, points.data(), &count);
    // With room for 20, a count of 25 keeps the first 20 points.
    count = std::clamp(count, 0, kIvsMaxShapePoints);
    std::copy(points.begin(), points.begin() + count, polygon->points);
    polygon->nPointCount = count;
}
