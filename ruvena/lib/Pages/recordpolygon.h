#pragma once
// A region drawn on a canvas as the polygon field of a device record.
#include "netsdk/ivsrecordbase.h"

class QDrawWidget;
class QIShapeBase;
struct IvsAnalyseCaps;

// The most points a region polygon may take: the capability's limit (the field's 20 when the device names
// none), never more than the field holds.
int RecordRegionPointLimit(const IvsAnalyseCaps* caps);

// The region's outline in device coordinates without its closing point, at most the points the field holds
// (later ones are dropped); an empty polygon without a canvas or a region.
void ReadRecordPolygon(QDrawWidget* canvas, QIShapeBase* region, IvsPolygon* polygon);
