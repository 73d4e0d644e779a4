#pragma once
// Plane geometry on integer points, shared by the shapes and the editors. A point is int[2] {x, y}.
#include <QList>
#include <QPoint>
#include <QRect>

// The normal (-dy, dx) of p1 -> p2 scaled to 20 pixels, each component truncated toward zero. A segment of
// zero length has no direction: its normal is (0, 0).
void SegmentNormal(int out[2], const int p1[2], const int p2[2]);
// r.left <= x <= r.right and r.top <= y <= r.bottom (QRect's right and bottom, both inclusive).
bool PointInRect(const int p[2], const QRect& r);
// (c.y - a.y)(b.x - a.x) - (b.y - a.y)(c.x - a.x): its sign tells on which side of a -> b the point c lies.
int CrossProduct(const int a[2], const int b[2], const int c[2]);
// 1 proper crossing; 2 p1 and p2 on the line q1-q2 with p1.x or p2.x strictly inside q's x range; else 0
// (touching at an end point is 0).
int SegmentsIntersect(const int p1[2], const int p2[2], const int q1[2], const int q2[2]);
// Winding-number test over the consecutive pairs of a closed list (last point equal to the first); a point
// on an edge's line, where that edge spans it, is outside.
bool PointInPolygon(const int p[2], const QList<QPoint*>& polygon);
// Whether two polylines cross or touch; a single point touches a polyline when it is collinear with any of
// its segments. Empty lists touch nothing.
bool PolylinesTouch(const QList<QPoint*>& a, const QList<QPoint*>& b);

// The same tests on point values, as the shapes hold them.
namespace IvsGeometry {
QPoint SegmentNormal(const QPoint& p1, const QPoint& p2);
int CrossProduct(const QPoint& a, const QPoint& b, const QPoint& c);
int SegmentsIntersect(const QPoint& p1, const QPoint& p2, const QPoint& q1, const QPoint& q2);
bool PointInPolygon(const QPoint& p, const QList<QPoint>& polygon);
bool PolylinesTouch(const QList<QPoint>& a, const QList<QPoint>& b);
// Whether any two segments of the polyline cross (SegmentsIntersect non-zero).
bool AnySegmentsCross(const QList<QPoint>& points);
// The midpoint with each coordinate rounded to the nearest int, halves away from zero.
QPoint RoundedMidpoint(const QPoint& a, const QPoint& b);
// Moves (bx, by) onto the line of slope ratio (its sign following a -> b) through (ax, ay), along whichever
// axis brings it inward; false when it lands on a's row or column.
bool CorrectOntoSlope(double ratio, int ax, int ay, int& bx, int& by);
}  // namespace IvsGeometry
