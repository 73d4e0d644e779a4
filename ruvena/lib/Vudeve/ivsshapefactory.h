#pragma once
// Shapes built on a canvas from device point lists (device coordinates converted to the canvas's pixels).
// Each returns a new shape that the caller owns; without a canvas or points, or with a count below 1, the
// shape comes back empty.
#include "netsdk/ivsrecordbase.h"

class QDrawWidget;
class QShapeDot;
class QShapeDRectangular;
class QShapeLane;
class QShapeLine;
class QShapeRectangular;
class QShapeRegion;

QShapeDot* CreateDotShape(QDrawWidget* canvas, const short point[2]);
QShapeLine* CreateLineShape(QDrawWidget* canvas, const IvsPoint* points, int count);
// Device lists hold a polygon without its closing point; the region gets it.
QShapeRegion* CreateRegionShape(QDrawWidget* canvas, const IvsPoint* points, int count);
QShapeLane* CreateLaneShape(QDrawWidget* canvas, const IvsPoint* leftPoints, int leftCount,
                            const IvsPoint* rightPoints, int rightCount);
// Type 2: two opposite corners. Type 4: the four corners of an axis-parallel rectangle in order along its
// sides (starting along x or along y). Either way the rectangle spans the smaller to the larger coordinates;
// another type, or four points that are no such rectangle, give an empty shape.
QShapeRectangular* CreateRectangularShape(QDrawWidget* canvas, const IvsPoint* points, int type);
// A rectangle of size (truncated) around centre, both in device coordinates.
QShapeRectangular* CreateRectShape(QDrawWidget* canvas, const int centre[2], const float size[2]);
// A double rectangle around centre: outer and inner size in device coordinates (truncated).
QShapeDRectangular* CreateDRectangularShape(QDrawWidget* canvas, const int centre[2], const float outer[2],
                                            const float inner[2]);
