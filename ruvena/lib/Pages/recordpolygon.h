#pragma once
// A region drawn on a canvas as the polygon field of a device record.
#include "netsdk/ivsrecordbase.h"

class QDrawWidget;
class QIShapeBase;
struct IvsAnalyseCaps;

// The most points a region polygon may take: the capability's limit (the field's 20 when the device names
// none), never more than the field holds.
int RecordRegionPointLimit(const IvsAnalyseCaps* caps);

// The most exclude regions one detect region may take: the capability's limit (0: none), never more than
// the module record holds, so that every region the operator draws is also written; the record's 10 when
// there is no capability record.
int RecordExcludeRegionLimit(const IvsAnalyseCaps* caps);

// The region's outline in device coordinates without its closing point, at most the points the field holds
// (later ones are dropped); an empty polygon without a canvas or a region.
void ReadRecordPolygon(QDrawWidget* canvas, QIShapeBase* region, IvsPolygon* polygon);
