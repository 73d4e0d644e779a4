#include "Fisheye/qfishcoverwidget.h"

#include <cmath>

namespace {

// Where the lens circle crosses a line of constant normalised coordinate, on the side that sign gives, as a
// pixel along the other axis: that axis runs from normalised n0 over nSpan units and from pixel a0 over aSpan
// pixels to a1. The fallback when the circle does not cross the line between a0 and a1.
qint64 CrossingPixel(qint64 line, qint64 sign, qint64 n0, qint64 nSpan, qint64 a0, qint64 aSpan, qint64 a1,
                     qint64 fallback)
{
    const qint64 offset = line - QFishCoverWidget::kCircleCentre;
    const qint64 rest = QFishCoverWidget::kCircleRadiusSquared - offset * offset;
    if (rest < 0)
        return fallback;
    const double root = std::sqrt(double(rest));
    const double crossing = QFishCoverWidget::kCircleCentre + (sign >= 0 ? root : -root);
    const qint64 at = qint64(std::trunc((crossing - n0) * aSpan / nSpan + a0));
    return at < a0 || at > a1 ? fallback : at;
}

} // namespace

QFishCoverWidget::QFishCoverWidget(QWidget* parent) : QCalibrationCoverWidget(parent)
{
}

QPoint QFishCoverWidget::PullOntoPicture(QPoint c) const
{
    const QRect bound = GetBoundRect();
    const QRect coordinates = GetCoordinateRect();
    const qint64 left = bound.left();
    const qint64 right = bound.right();
    const qint64 top = bound.top();
    const qint64 bottom = bound.bottom();
    const qint64 wa = bound.width() - 1;
    const qint64 ha = bound.height() - 1;
    const qint64 nx = coordinates.x();
    const qint64 ny = coordinates.y();
    const qint64 nw = coordinates.width() - 1;
    const qint64 nh = coordinates.height() - 1;
    // Without an area to map through there is no picture to keep the marker on.
    if (wa <= 0 || ha <= 0 || nw <= 0 || nh <= 0)
        return c;

    const qint64 dx = nx + (c.x() - left) * nw / wa - kCircleCentre;
    const qint64 dy = ny + (c.y() - top) * nh / ha - kCircleCentre;
    // In floating point: a pointer far from a small area squares to more than 64 bits hold.
    const double d = double(dx) * double(dx) + double(dy) * double(dy);
    if (d < double(kCircleRadiusSquared))
        return QCalibrationCoverWidget::PullOntoPicture(c);

    const double r = std::sqrt(d);
    const qint64 px = qint64(std::trunc(double(dx) * kCircleRadius / r));
    const qint64 py = qint64(std::trunc(double(dy) * kCircleRadius / r));
    qint64 cx = (px + kCircleCentre - nx) * wa / nw + left;
    qint64 cy = (py + kCircleCentre - ny) * ha / nh + top;

    // While zoomed the point on the circle may lie beyond the area: it goes where the circle crosses the
    // edge it lies beyond, or into a corner when the circle does not cross that edge inside the area.
    if (cx < left) {
        cx = left;
        cy = CrossingPixel(nx, dy, ny, nh, top, ha, bottom, top);
    } else if (cx > right) {
        cx = right;
        cy = CrossingPixel(nx + nw, dy, ny, nh, top, ha, bottom, bottom);
    } else if (cy < top) {
        cy = top;
        cx = CrossingPixel(ny, dx, nx, nw, left, wa, right, left);
    } else if (cy > bottom) {
        cy = bottom;
        cx = CrossingPixel(ny + nh, dx, nx, nw, left, wa, right, right);
    }
    return QPoint(int(cx), int(cy));
}
