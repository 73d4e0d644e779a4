#pragma once
// Shapes read back as device point lists (canvas pixels converted to device coordinates). Nothing happens
// when an argument is missing. The caller's arrays hold every point of the shape (the shapes limit their
// point counts: a region at most its maximum plus the closing point).
#include "netsdk/ivsrecordbase.h"

class QDrawWidget;
class QIShapeBase;
class QShapeDRectangular;
class QShapeLane;
class QShapeRectangular;

// Every point of the shape's outline, in order; *count their number.
void GetShapePoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count);
// The outline without its closing point (the form device lists keep a polygon in).
void GetRegionPoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count);
void GetPolygonPoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count);
// The lane's left and right lines.
void GetLanePoints(QDrawWidget* canvas, QShapeLane* lane, IvsPoint* leftPoints, int* leftCount,
                   IvsPoint* rightPoints, int* rightCount);
// Centre and (absolute) width and height of the rectangle in device coordinates.
void GetRectShapeInfo(QDrawWidget* canvas, QShapeRectangular* shape, int centre[2], float size[2]);
// The same for the outer rectangle, and the inner rectangle's size.
void GetDRectangularShapeInfo(QDrawWidget* canvas, QShapeDRectangular* shape, int centre[2], float outer[2],
                              float inner[2]);
