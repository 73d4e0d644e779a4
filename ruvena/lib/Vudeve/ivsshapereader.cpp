#include "Vudeve/ivsshapereader.h"

#include <QList>
#include <QPoint>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshaperectangular.h"

namespace {
enum : int { kCanvasToDevice = 1 };

// A shape keeps the pixels of the area it last had: one left off its canvas while the canvas was resized (a
// rule not shown) holds the old size's pixels.
QList<QPoint> OnCanvas(QDrawWidget* canvas, const QIShapeBase& shape, const QList<QPoint>& points)
{
    return QIShapeBase::MapPoints(points, shape.GetArea(), canvas->ShapeArea());
}

void WriteDevicePoints(QDrawWidget* canvas, const QIShapeBase& shape, const QList<QPoint>& outline, IvsPoint* out,
                       int* count)
{
    QList<QPoint> points = OnCanvas(canvas, shape, outline);
    canvas->ConvertPoints(points, kCanvasToDevice);
    for (int i = 0; i < points.size(); ++i) {
        out[i].nX = points.at(i).x();
        out[i].nY = points.at(i).y();
    }
    *count = points.size();
}

// Centre and size of a rectangle whose corners are converted to device coordinates first.
void DeviceRectInfo(QDrawWidget* canvas, const QShapeRectangular& shape, int centre[2], float size[2])
{
    QList<QPoint> corners = OnCanvas(canvas, shape, shape.GetRectPoints());
    canvas->ConvertPoints(corners, kCanvasToDevice);
    QShapeRectangular device;
    if (corners.size() == 2)
        device.SetRect(corners.at(0).x(), corners.at(0).y(), corners.at(1).x(), corners.at(1).y());
    if (centre) {
        const QPoint c = device.GetCenter();
        centre[0] = c.x();
        centre[1] = c.y();
    }
    size[0] = float(device.GetWidth());
    size[1] = float(device.GetHeight());
}
} // namespace

void GetShapePoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count)
{
    if (!canvas || !shape || !points || !count)
        return;
    WriteDevicePoints(canvas, *shape, shape->GetPoints(), points, count);
}

void GetRegionPoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count)
{
    if (!canvas || !shape || !points || !count)
        return;
    QList<QPoint> outline = shape->GetPoints();
    if (!outline.isEmpty())
        outline.removeLast();
    WriteDevicePoints(canvas, *shape, outline, points, count);
}

void GetPolygonPoints(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint* points, int* count)
{
    GetRegionPoints(canvas, shape, points, count);
}

void GetLanePoints(QDrawWidget* canvas, QShapeLane* lane, IvsPoint* leftPoints, int* leftCount,
                   IvsPoint* rightPoints, int* rightCount)
{
    if (!canvas || !lane || !leftPoints || !leftCount || !rightPoints || !rightCount)
        return;
    WriteDevicePoints(canvas, *lane, lane->GetLeftLine(), leftPoints, leftCount);
    WriteDevicePoints(canvas, *lane, lane->GetRightLine(), rightPoints, rightCount);
}

void GetRectShapeInfo(QDrawWidget* canvas, QShapeRectangular* shape, int centre[2], float size[2])
{
    if (!canvas || !shape || !centre || !size)
        return;
    DeviceRectInfo(canvas, *shape, centre, size);
}

void GetDRectangularShapeInfo(QDrawWidget* canvas, QShapeDRectangular* shape, int centre[2], float outer[2],
                              float inner[2])
{
    if (!canvas || !shape || !centre || !outer || !inner)
        return;
    DeviceRectInfo(canvas, *shape, centre, outer);
    DeviceRectInfo(canvas, *shape->GetInnerRect(), nullptr, inner);
}
