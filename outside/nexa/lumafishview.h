#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Nexa {

// The part of a fisheye picture that one dewarped view shows, on the picture's scale of 8192 across and 8192
// down, and what a drag and a wheel turn do to it. The lens is the circle inscribed in the picture (its
// diameter the picture's height, centred), so on this scale it is an ellipse once the picture is wider than
// high. A view stays whole: its size lies between kMinSize and the whole picture, its centre inside the lens
// and the part inside the picture.
namespace LumaFishView {

constexpr int kScale = 8192;
constexpr int kMinSize = kScale / 32;

// Where a drag of a view started: the part the view showed and the pointer, in 0..8192 of the region the
// pointer was measured in. A drag ends with operation 8, or when another kind of drag begins.
struct DragStart
{
    bool active = false;
    int family = -1;   // 0: a drag inside the view, 1: a pan (15..18), 2: an outline drag (19..22)
    QRect part;
    QPoint point;
};

// The family of a drag operation (see DragStart); -1 for any other operation.
int DragFamily(int operation);

// The part moved back onto the lens: the size bounded to kMinSize..kScale, a centre beyond the lens drawn back
// to where the way from from (a centre on the lens the part came from) leaves it, or without from onto the
// lens along the line from the lens's centre, then the part shifted into the picture. picture is the
// picture's size in pixels; an empty size counts as a square picture.
QRect KeptOnLens(const QRect& part, const QSize& picture, const QPoint* from = nullptr);

// A stored view (centre and size as GetFisheyePointInfo reports them) that can be shown again, moved back onto
// the lens when it lies beyond it; false for a size no view ever had (below kMinSize or beyond the picture).
bool RestoredView(const QPoint& centre, const QSize& size, const QSize& picture, QRect* part);

// The part a drag operation leaves. start holds where the drag began, point the pointer now and pointSpace
// the part of the picture that the pointer's region shows (the whole picture for the source region, the
// view's own start part for a view). The part follows the pointer's travel since the start, turned into the
// picture's units: against it for a drag inside the view (0..3, the picture is taken along), with it for a
// pan or an outline drag. Where the pointer did not travel (a layout whose pointer is not told, as in a
// single-view mode), speed steps above 1 move the part an eighth of its size each in the direction the code
// gives. An outline drag at speed 0, the drag over a circular source picture, puts the view's centre on
// the point.
QRect DraggedPart(const DragStart& start, int operation, int speed, const QPoint& point, const QRect& pointSpace,
                  const QSize& picture);

// The part after a wheel step of value (4 in, 5 out), about its centre and kept on the lens.
QRect ZoomedPart(const QRect& part, int operation, int value, const QSize& picture);

} // namespace LumaFishView
} // namespace Nexa
