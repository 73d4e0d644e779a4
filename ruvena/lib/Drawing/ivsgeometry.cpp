/*
 * Answers side, crossing and containment questions about points, segments and polylines in integer
 * coordinates. The free functions at the top unpack int[2] points or pointer lists and pass them
 * to the IvsGeometry versions, while PointInRect does its own comparison. Crossing is decided by
 * the signs of one 64-bit cross product, and the polyline tests run SegmentsIntersect over pairs
 * of segments. Nothing here keeps state, so the calls need no order.
 */
#include "Drawing/ivsgeometry.h"

#include <QtMath>

namespace {

// The operands are widened before the products: two differences of 100000 multiply to 10000000000,
// beyond a 32-bit int. For a (0, 0), b (10, 0) and c (5, 5) the result is 5 * 10 - 0 * 5 = 50; c
// at (5, -5) gives -50.
qint64 Cross64(qint64 ax, qint64 ay, qint64 bx, qint64 by, qint64 cx, qint64 cy)
{
    return (cy - ay) * (bx - ax) - (by - ay) * (cx - ax);
}

int Sign(qint64 v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A null entry becomes (0, 0) instead of being dropped, so the list keeps its length and its
// number of segments.
QList<QPoint> Values(const QList<QPoint*>& list)
{
    QList<QPoint> out;
    out.reserve(list.size());
    for (const QPoint* p : list) {
        out.append(p ? *p : QPoint());
    }
    return out;
}

}  // namespace

void SegmentNormal(int out[2], const int p1[2], const int p2[2])
{
    const QPoint n = IvsGeometry::SegmentNormal(QPoint(p1[0], p1[1]), QPoint(p2[0], p2[1]));
    out[0] = n.x();
    out[1] = n.y();
}

bool PointInRect(const int p[2], const QRect& r)
{
    return r.left() <= p[0] && p[0] <= r.right() && r.top() <= p[1] && p[1] <= r.bottom();
}

int CrossProduct(const int a[2], const int b[2], const int c[2])
{
    return IvsGeometry::CrossProduct(QPoint(a[0], a[1]), QPoint(b[0], b[1]), QPoint(c[0], c[1]));
}

int SegmentsIntersect(const int p1[2], const int p2[2], const int q1[2], const int q2[2])
{
    return IvsGeometry::SegmentsIntersect(QPoint(p1[0], p1[1]), QPoint(p2[0], p2[1]), QPoint(q1[0], q1[1]),
                                          QPoint(q2[0], q2[1]));
}

bool PointInPolygon(const int p[2], const QList<QPoint*>& polygon)
{
    return IvsGeometry::PointInPolygon(QPoint(p[0], p[1]), Values(polygon));
}

bool PolylinesTouch(const QList<QPoint*>& a, const QList<QPoint*>& b)
{
    return IvsGeometry::PolylinesTouch(Values(a), Values(b));
}

namespace IvsGeometry {

QPoint SegmentNormal(const QPoint& p1, const QPoint& p2)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    const double len = qSqrt(dx * dx + dy * dy);
    if (len == 0.0) {
        return QPoint(0, 0);
    }
    // For (0, 0) to (3, 4) the length is 5 and the result (-16, 12).
    return QPoint(int(-dy / len * 20), int(dx / len * 20));
}

int CrossProduct(const QPoint& a, const QPoint& b, const QPoint& c)
{
    return int(Cross64(a.x(), a.y(), b.x(), b.y(), c.x(), c.y()));
}

int SegmentsIntersect(const QPoint& p1, const QPoint& p2, const QPoint& q1, const QPoint& q2)
{
    const int d1 = Sign(Cross64(q1.x(), q1.y(), q2.x(), q2.y(), p1.x(), p1.y()));
    const int d2 = Sign(Cross64(q1.x(), q1.y(), q2.x(), q2.y(), p2.x(), p2.y()));
    const int d3 = Sign(Cross64(p1.x(), p1.y(), p2.x(), p2.y(), q1.x(), q1.y()));
    const int d4 = Sign(Cross64(p1.x(), p1.y(), p2.x(), p2.y(), q2.x(), q2.y()));
    // Both pairs of ends must lie strictly on opposite sides. An end exactly on the other line has
    // sign 0, so polyline neighbours, which share a point, do not get past this test.
    if (d1 * d2 < 0 && d3 * d4 < 0) {
        return 1;
    }
    // On a common line only x is compared: with q from (0, 0) to (5, 0), p from (2, 0) to (8, 0)
    // gives 2, since 0 < 2 < 5.
    if (d1 == 0 && d2 == 0) {
        const int lo = qMin(q1.x(), q2.x());
        const int hi = qMax(q1.x(), q2.x());
        if ((lo < p1.x() && p1.x() < hi) || (lo < p2.x() && p2.x() < hi)) {
            return 2;
        }
    }
    return 0;
}

bool PointInPolygon(const QPoint& p, const QList<QPoint>& polygon)
{
    if (polygon.size() < 3 && (polygon.isEmpty() || polygon.first() != polygon.last())) {
        return false;
    }
    // Counts the edges to the right of p, plus one or minus one by direction. In the square (0,0),
    // (10,0), (10,10), (0,10), (0,0), the point (5, 5) meets one such edge and ends at 1; (-5, 5)
    // meets two opposite ones and ends at 0.
    int winding = 0;
    for (int i = 0; i + 1 < polygon.size(); ++i) {
        const QPoint& a = polygon.at(i);
        const QPoint& b = polygon.at(i + 1);
        const qint64 value = qint64(b.x() - a.x()) * (p.y() - a.y()) - qint64(p.x() - a.x()) * (b.y() - a.y());
        // The range includes one end only, so an outline passing through a vertex at p's height is
        // counted once there, not twice.
        if (a.y() <= p.y() && p.y() < b.y()) {
            if (value > 0) {
                ++winding;
            } else if (value == 0) {
                return false;
            }
        } else if (b.y() <= p.y() && p.y() < a.y()) {
            if (value < 0) {
                --winding;
            } else if (value == 0) {
                return false;
            }
        }
    }
    return winding != 0;
}

namespace {

// Tests the whole line through each segment, without regard to where the segment ends.
bool PointOnAnySegmentLine(const QPoint& p, const QList<QPoint>& line)
{
    for (int i = 0; i + 1 < line.size(); ++i) {
        if (Cross64(line.at(i).x(), line.at(i).y(), line.at(i + 1).x(), line.at(i + 1).y(), p.x(), p.y()) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool PolylinesTouch(const QList<QPoint>& a, const QList<QPoint>& b)
{
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    if (a.size() == 1 && b.size() == 1) {
        return a.first() == b.first();
    }
    if (a.size() == 1) {
        return PointOnAnySegmentLine(a.first(), b);
    }
    if (b.size() == 1) {
        return PointOnAnySegmentLine(b.first(), a);
    }
    for (int i = 0; i + 1 < a.size(); ++i) {
        for (int j = 0; j + 1 < b.size(); ++j) {
            if (SegmentsIntersect(a.at(i), a.at(i + 1), b.at(j), b.at(j + 1)) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool AnySegmentsCross(const QList<QPoint>& points)
{
    for (int i = 0; i + 1 < points.size(); ++i) {
        // Starting after i tests each pair once and never a segment against itself.
        for (int j = i + 1; j + 1 < points.size(); ++j) {
            if (SegmentsIntersect(points.at(i), points.at(i + 1), points.at(j), points.at(j + 1)) != 0) {
                return true;
            }
        }
    }
    return false;
}

QPoint RoundedMidpoint(const QPoint& a, const QPoint& b)
{
    // Dividing by 2.0 keeps the half that integer division would drop: 3 and 4 give 3.5, then 4.
    return QPoint(qRound((a.x() + b.x()) / 2.0), qRound((a.y() + b.y()) / 2.0));
}

bool CorrectOntoSlope(double ratio, int ax, int ay, int& bx, int& by)
{
    double f = ratio;
    const double slope = double(by - ay) / double(bx - ax);
    if ((f > 0) != (slope > 0)) {
        f = -f;
    }
    const double c = ay - ax * f;
    // With a at (0, 0) and ratio 0.5, b (10, 10) is past the line and becomes (10, 5), while (10,
    // 2) becomes (4, 2). The second case divides by f, so the ratio must not be zero.
    if (by >= bx * f + c) {
        by = int(bx * f + c);
    } else {
        bx = int((by - c) / f);
    }
    return bx != ax && by != ay;
}

}  // namespace IvsGeometry
