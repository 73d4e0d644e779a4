#pragma once
// The detect region shape of a traffic rule whose type record stores a region of its own.
class IvsRuleRecord;
class QDrawWidget;
class QShapeRegion;

// A new region shape (the caller's) on canvas, named as the detect region, drawn from the region record
// stores (empty for a record without one) and taking at most maxPoints.
QShapeRegion* NewRuleRegionShape(QDrawWidget* canvas, IvsRuleRecord& record, int maxPoints);
