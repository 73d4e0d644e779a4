/*
 * Works out where a view's rectangle ends up after a drag, a wheel step or a restore, keeping no
 * state between calls. Each of these forms the rectangle asked for and passes it through
 * KeptOnLens, which bounds the size, then the centre to the lens, then the part to the picture. A
 * drag is computed from its recorded start and not from the last result, so repeating a call does
 * not add up movement.
 */
#include "nexa/lumafishview.h"

#include <algorithm>
#include <cmath>

namespace Nexa {
namespace LumaFishView {

namespace {

constexpr int kHalf = kScale / 2;

// The centre as the views report it: the left edge plus half the width.
QPoint CentreOf(const QRect& part)
{
    // QRect::center() would give 49 for a part from 0 with width 100; this gives 50.
    return QPoint(part.x() + part.width() / 2, part.y() + part.height() / 2);
}

// The exact inverse of CentreOf, with the same halving, so a part taken apart and rebuilt at the
// same size does not creep, even at odd sizes.
QRect AroundCentre(const QPoint& centre, const QSize& size)
{
    return QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

// The lens's half axes on the picture's scale.
void LensAxes(const QSize& picture, double* rx, double* ry)
{
    *rx = kHalf;
    *ry = kHalf;
    // Without a size both half axes stay equal, which is the circle of a square picture.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // A 1600x1200 picture gives rx = 4096 * 1200 / 1600 = 3072 and leaves ry at 4096.
    if (picture.width() > picture.height())
        *rx = double(kHalf) * picture.height() / picture.width();
    else
        *ry = double(kHalf) * picture.width() / picture.height();
}

} // namespace

int DragFamily(int operation)
{
    if (operation >= 0 && operation <= 3)
        return 0;
    if (operation >= 15 && operation <= 18)
        return 1;
    if (operation >= 19 && operation <= 22)
        return 2;
    return -1;
}

QRect KeptOnLens(const QRect& part, const QSize& picture, const QPoint* from)
{
    // Bounded first, because the position limits further down, kScale minus the size, must not
    // fall below 0.
    const QSize size(std::clamp(part.width(), kMinSize, kScale), std::clamp(part.height(), kMinSize, kScale));
    const QPoint wanted = CentreOf(part);
    double rx = 0;
    double ry = 0;
    LensAxes(picture, &rx, &ry);
    double dx = wanted.x() - kHalf;
    double dy = wanted.y() - kHalf;
    // Distance from the middle measured in half axes: 1 is the rim, more is beyond the lens.
    auto reachOf = [rx, ry](double x, double y) { return std::sqrt((x / rx) * (x / rx) + (y / ry) * (y / ry)); };
    if (reachOf(dx, dy) > 1.0 && from != nullptr && reachOf(from->x() - kHalf, from->y() - kHalf) <= 1.0) {
        // A view moved from a place on the lens stops where its way leaves the lens.
        const double fx = from->x() - kHalf;
        const double fy = from->y() - kHalf;
        const double wx = dx - fx;
        const double wy = dy - fy;
        // Solves for the fraction t of the way at which the reach is 1. from lies on the lens, so
        // c is at most 0 and the larger root is the way out. From the middle of a round lens, a
        // way of 8192 to the right gives a = 4, b = 0, c = -1 and t = 0.5, which stops at 4096.
        const double a = (wx / rx) * (wx / rx) + (wy / ry) * (wy / ry);
        const double b = 2 * (fx * wx / (rx * rx) + fy * wy / (ry * ry));
        const double c = (fx / rx) * (fx / rx) + (fy / ry) * (fy / ry) - 1;
        const double t = a > 0 ? std::clamp((-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a), 0.0, 1.0) : 0;
        dx = fx + t * wx;
        dy = fy + t * wy;
    }
    // Catches calls without from, a from beyond the lens, and rounding in the step above. Dividing
    // both parts by the reach keeps the direction.
    const double reach = reachOf(dx, dy);
    if (reach > 1.0) {
        dx /= reach;
        dy /= reach;
    }
    // Truncated towards the lens's centre: a centre on the rim stays on it.
    QRect kept = AroundCentre(QPoint(kHalf + int(dx), kHalf + int(dy)), size);
    // Moving the part into the picture moves its centre towards the middle, so it stays on the lens.
    kept.moveLeft(std::clamp(kept.left(), 0, kScale - size.width()));
    kept.moveTop(std::clamp(kept.top(), 0, kScale - size.height()));
    return kept;
}

bool RestoredView(const QPoint& centre, const QSize& size, const QSize& picture, QRect* part)
{
    // An odd size is refused here rather than bounded, and part is left unchanged.
    if (size.width() < kMinSize || size.height() < kMinSize || size.width() > kScale || size.height() > kScale)
        return false;
    *part = KeptOnLens(AroundCentre(centre, size), picture);
    return true;
}

QRect DraggedPart(const DragStart& start, int operation, int speed, const QPoint& point, const QRect& pointSpace,
                  const QSize& picture)
{
    const int family = DragFamily(operation);
    if (family < 0)
        return start.part;
    // The pointer is a share of pointSpace: 4096 in a region that starts at 1000 and is 2000 wide
    // lands on 2000. The product is formed in 64 bits.
    const QPoint onPicture(pointSpace.x() + int(qint64(point.x()) * pointSpace.width() / kScale),
                           pointSpace.y() + int(qint64(point.y()) * pointSpace.height() / kScale));
    // No from is passed, so a point beyond the lens is drawn straight towards the middle.
    if (family == 2 && speed == 0)
        return KeptOnLens(AroundCentre(onPicture, start.part.size()), picture);

    const QPoint from = CentreOf(start.part);
    const QPoint travel = point - start.point;
    QPoint shift(int(qint64(travel.x()) * pointSpace.width() / kScale),
                 int(qint64(travel.y()) * pointSpace.height() / kScale));
    if (travel.isNull()) {
        // Speeds 0 and 1 give no movement; speed 3 moves a part 800 wide by 2 * 800 / 8 = 200.
        const int steps = std::max(0, speed - 1);
        // Both 15..18 and 19..22 reduce to 0..3, the order of kUnits: up, down, left, right.
        const int k = family == 0 ? operation : (operation - 15) % 4;
        const int across = steps * start.part.width() / 8;
        const int down = steps * start.part.height() / 8;
        static const QPoint kUnits[4] = {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)};
        shift = QPoint(kUnits[k].x() * across, kUnits[k].y() * down);
    }
    // Applies to the stepped shift as well, so operation 0 moves the part down where 15 moves it
    // up.
    if (family == 0)
        shift = -shift;
    return KeptOnLens(start.part.translated(shift), picture, &from);
}

QRect ZoomedPart(const QRect& part, int operation, int value, const QSize& picture)
{
    // A value of 1 changes each side by 128 and 3 by 384; zero and negative values count as 1.
    const int step = std::max(1, value) * kScale / 64;
    const int grow = operation == 5 ? step : operation == 4 ? -step : 0;
    // Each side is bounded on its own, so a part that is not square can change its proportions at
    // a limit.
    const QSize size(std::clamp(part.width() + grow, kMinSize, kScale),
                     std::clamp(part.height() + grow, kMinSize, kScale));
    return KeptOnLens(AroundCentre(CentreOf(part), size), picture);
}

} // namespace LumaFishView
} // namespace Nexa
