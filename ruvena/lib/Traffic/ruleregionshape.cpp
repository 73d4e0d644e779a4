/*
 * Turns the region stored in a rule record into a named shape on a canvas.
 */
#include "Traffic/ruleregionshape.h"

#include <algorithm>

#include <QCoreApplication>

#include "Drawing/qshaperegion.h"
#include "Records/ivsrulerecord.h"
#include "Records/ivstrafficrules.h"
#include "Vudeve/ivsshapefactory.h"

QShapeRegion* NewRuleRegionShape(QDrawWidget* canvas, IvsRuleRecord& record, int maxPoints)
{
    const IvsPolygon* region = RuleRegion(record);
    // The stored count is clamped before use: -5 is passed on as 0, and no count reads past
    // kIvsMaxShapePoints.
    QShapeRegion* shape = CreateRegionShape(canvas, region ? region->points : nullptr,
                                            region ? std::clamp(region->nPointCount, 0, int(kIvsMaxShapePoints)) : 0);
    shape->SetName(QCoreApplication::translate("RuleRegionShape", "Detect Region"));
    shape->SetMaxPointCount(maxPoints);
    return shape;
}
