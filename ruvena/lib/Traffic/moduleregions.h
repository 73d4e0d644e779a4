#pragma once
// The traffic and parking pages' detect region with its exclude regions as the fields of a module record.
class QDrawWidget;
class QIShapeBase;
struct IvsAnalyseModuleEntry;

// The entry's detect region from detect and its exclude regions from detect's children, at most the ones the
// entry holds (later ones are dropped); both empty without detect.
void WriteModuleRegions(QDrawWidget* canvas, QIShapeBase* detect, IvsAnalyseModuleEntry* entry);
