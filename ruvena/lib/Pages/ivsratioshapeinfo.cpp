/*
 * Converts between a centre with two bar sizes in device coordinates and a cross drawn in canvas
 * pixels. Creating goes through a temporary rectangle per bar, whose corners are converted and
 * handed to the shape; reading back measures the two bars separately.
 */
#include "Pages/ivsratioshapeinfo.h"

#include <QList>
#include <QPoint>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshaperatio.h"
#include "Vudeve/ivsshapereader.h"

namespace {
enum : int { kDeviceToCanvas = 0 };

// The canvas corners of a rectangle of size around centre, both given in device coordinates.
QList<QPoint> CanvasCorners(QDrawWidget* canvas, const int centre[2], const float size[2])
{
    QShapeRectangular device;
    // The casts drop fractions, so a width of 10.9 is drawn as 10.
    device.SetCentreRect(centre[0], centre[1], int(size[0]), int(size[1]));
    QList<QPoint> corners = device.GetRectPoints();
    canvas->ConvertPoints(corners, kDeviceToCanvas);
    return corners;
}
} // namespace

QShapeRatio* CreateRatioShape(QDrawWidget* canvas, const int centre[2], const float firstSize[2],
                              const float secondSize[2])
{
    auto* shape = new QShapeRatio;
    if (!canvas || !centre || !firstSize || !secondSize)
        return shape;
    const QList<QPoint> v = CanvasCorners(canvas, centre, firstSize);
    const QList<QPoint> h = CanvasCorners(canvas, centre, secondSize);
    // Each rectangle must give exactly two opposite corners; otherwise the still empty shape is
    // returned and the caller owns it all the same.
    if (v.size() != 2 || h.size() != 2)
        return shape;
    shape->SetRects(v.at(0).x(), v.at(0).y(), v.at(1).x(), v.at(1).y(), h.at(0).x(), h.at(0).y(), h.at(1).x(),
                    h.at(1).y());
    // Its pixels are the canvas's as it is now; a later resize of the canvas carries them along.
    const QRect area = canvas->ShapeArea();
    shape->SetArea(area.left(), area.top(), area.right(), area.bottom());
    return shape;
}

void GetRatioShapeInfo(QDrawWidget* canvas, QShapeRatio* shape, int centre[2], float firstSize[2],
                       float secondSize[2])
{
    if (!canvas || !shape || !centre || !firstSize || !secondSize)
        return;
    // This call is made for the centre; firstSize is passed again below for the vertical bar.
    GetRectShapeInfo(canvas, shape, centre, firstSize);
    // Takes the bars' own centres, so that they do not replace the centre of the whole cross.
    int unused[2] = {0, 0};
    GetRectShapeInfo(canvas, shape->GetVerticalBar(), unused, firstSize);
    GetRectShapeInfo(canvas, shape->GetHorizontalBar(), unused, secondSize);
}
