#include "Vudeve/ivsshapefactory.h"

#include <QList>
#include <QPoint>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"

namespace {
enum : int { kDeviceToCanvas = 0 };

QList<QPoint> ToCanvas(QDrawWidget* canvas, const IvsPoint* points, int count)
{
    QList<QPoint> converted;
    converted.reserve(count);
    for (int i = 0; i < count; ++i)
        converted.append(QPoint(points[i].nX, points[i].nY));
    canvas->ConvertPoints(converted, kDeviceToCanvas);
    return converted;
}

// The rectangle spanned by two corners, smaller coordinates first.
void SetSpan(QShapeRectangular* shape, const QPoint& a, const QPoint& b)
{
    shape->SetRect(qMin(a.x(), b.x()), qMin(a.y(), b.y()), qMax(a.x(), b.x()), qMax(a.y(), b.y()));
}

bool IsAxisParallelRectangle(const IvsPoint* p)
{
    const bool alongX = p[0].nY == p[1].nY && p[1].nX == p[2].nX && p[2].nY == p[3].nY && p[3].nX == p[0].nX;
    const bool alongY = p[0].nX == p[1].nX && p[1].nY == p[2].nY && p[2].nX == p[3].nX && p[3].nY == p[0].nY;
    return alongX || alongY;
}

// Converts the corners the shape was given in device coordinates.
QList<QPoint> CornersToCanvas(QDrawWidget* canvas, const QShapeRectangular& shape)
{
    QList<QPoint> corners = shape.GetRectPoints();
    canvas->ConvertPoints(corners, kDeviceToCanvas);
    return corners;
}
// The shape's pixels are the canvas's as it is now: should the canvas be resized before the shape is put on
// it (a tab not opened yet, a rule not shown), the shape follows when it is.
template <class Shape>
Shape* Framed(QDrawWidget* canvas, Shape* shape)
{
    const QRect area = canvas->ShapeArea();
    shape->SetArea(area.left(), area.top(), area.right(), area.bottom());
    return shape;
}
} // namespace

QShapeDot* CreateDotShape(QDrawWidget* canvas, const short point[2])
{
    auto* shape = new QShapeDot;
    if (!canvas || !point)
        return shape;
    QList<QPoint> converted = {QPoint(point[0], point[1])};
    canvas->ConvertPoints(converted, kDeviceToCanvas);
    shape->SetDotPoint(converted.first());
    return Framed(canvas, shape);
}

QShapeLine* CreateLineShape(QDrawWidget* canvas, const IvsPoint* points, int count)
{
    auto* shape = new QShapeLine;
    if (!canvas || !points || count < 1)
        return shape;
    shape->SetLinePoints(ToCanvas(canvas, points, count));
    return Framed(canvas, shape);
}

QShapeRegion* CreateRegionShape(QDrawWidget* canvas, const IvsPoint* points, int count)
{
    auto* shape = new QShapeRegion;
    if (!canvas || !points || count < 1)
        return shape;
    QList<QPoint> outline = ToCanvas(canvas, points, count);
    outline.append(outline.first());
    shape->SetRegionPoints(outline);
    return Framed(canvas, shape);
}

QShapeLane* CreateLaneShape(QDrawWidget* canvas, const IvsPoint* leftPoints, int leftCount,
                            const IvsPoint* rightPoints, int rightCount)
{
    auto* shape = new QShapeLane;
    if (!canvas || !leftPoints || !rightPoints || leftCount < 1 || rightCount < 1)
        return shape;
    shape->SetLanePoints(ToCanvas(canvas, leftPoints, leftCount), ToCanvas(canvas, rightPoints, rightCount));
    return Framed(canvas, shape);
}

QShapeRectangular* CreateRectangularShape(QDrawWidget* canvas, const IvsPoint* points, int type)
{
    auto* shape = new QShapeRectangular;
    if (!canvas || !points)
        return shape;
    if (type == 2) {
        const QList<QPoint> corners = ToCanvas(canvas, points, 2);
        SetSpan(shape, corners.at(0), corners.at(1));
    } else if (type == 4 && IsAxisParallelRectangle(points)) {
        const IvsPoint opposite[2] = {points[0], points[2]};
        const QList<QPoint> corners = ToCanvas(canvas, opposite, 2);
        SetSpan(shape, corners.at(0), corners.at(1));
    }
    return Framed(canvas, shape);
}

QShapeRectangular* CreateRectShape(QDrawWidget* canvas, const int centre[2], const float size[2])
{
    auto* shape = new QShapeRectangular;
    if (!canvas || !centre || !size)
        return shape;
    shape->SetCentreRect(centre[0], centre[1], int(size[0]), int(size[1]));
    const QList<QPoint> corners = CornersToCanvas(canvas, *shape);
    shape->SetRect(corners.at(0).x(), corners.at(0).y(), corners.at(1).x(), corners.at(1).y());
    return Framed(canvas, shape);
}

QShapeDRectangular* CreateDRectangularShape(QDrawWidget* canvas, const int centre[2], const float outer[2],
                                            const float inner[2])
{
    auto* shape = new QShapeDRectangular;
    if (!canvas || !centre || !outer || !inner)
        return shape;
    shape->SetCentreRects(centre[0], centre[1], int(outer[0]), int(outer[1]), int(inner[0]), int(inner[1]));
    const QList<QPoint> o = CornersToCanvas(canvas, *shape);
    const QList<QPoint> i = CornersToCanvas(canvas, *shape->GetInnerRect());
    shape->SetRects(o.at(0).x(), o.at(0).y(), o.at(1).x(), o.at(1).y(), i.at(0).x(), i.at(0).y(), i.at(1).x(),
                    i.at(1).y());
    return Framed(canvas, shape);
}
