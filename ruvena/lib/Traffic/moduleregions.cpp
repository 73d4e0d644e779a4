/*
 * Writes a detect shape and its child shapes into a module entry as polygons. The entry, which
 * must not be null, is emptied first, so nothing of its former regions survives, whether or not
 * there is a shape.
 */
#include "Traffic/moduleregions.h"

#include <algorithm>

#include "Drawing/qishapebase.h"
#include "Pages/recordpolygon.h"
#include "netsdk/ivsanalysemodule.h"

void WriteModuleRegions(QDrawWidget* canvas, QIShapeBase* detect, IvsAnalyseModuleEntry* entry)
{
    entry->detectRegion = IvsPolygon();
    entry->nExcludeRegionCount = 0;
    for (IvsPolygon& exclude : entry->excludeRegions)
        exclude = IvsPolygon();
    if (!detect)
        return;
    ReadRecordPolygon(canvas, detect, &entry->detectRegion);
    const QList<QIShapeBase*>& excludes = detect->GetChildShapes();
    // The smaller of the two numbers bounds both the list and the entry's array.
    const int count = std::min(int(excludes.size()), int(kIvsMaxExcludeRegions));
    for (int i = 0; i < count; ++i)
        ReadRecordPolygon(canvas, excludes.at(i), &entry->excludeRegions[i]);
    entry->nExcludeRegionCount = count;
}
