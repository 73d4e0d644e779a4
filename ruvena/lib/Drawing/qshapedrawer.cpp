/*
 * Composes figures from lines, rectangles, point marks and text and hands them to one painter, the
 * only state kept between calls. No figure chooses its own device context or pen, so SetDC and
 * SetPen decide how the following ones come out. The mark methods build on each other:
 * DrawRegionMark picks a mark type and passes the region's first edge to DrawSegmentMark, which
 * DrawSegmentMarks also calls for open or closed point lists. DrawSegmentMark in turn draws
 * through DrawArrowHead and DrawText.
 */
#include "Drawing/qshapedrawer.h"

#include <QtMath>

#include "Drawing/ivsgeometry.h"

void QShapeDrawer::SetDC(HDC dc)
{
    m_painter.SetDC(dc);
}

void QShapeDrawer::SetPen(int width, QColor colour, int style)
{
    m_painter.SetPen(width, colour, style);
}

void QShapeDrawer::DrawPointMark(int x, int y, int r, int type)
{
    m_painter.DrawPointMark(x, y, r, type);
}

void QShapeDrawer::DrawLineWithMarks(int x1, int y1, int x2, int y2, int r, int type)
{
    m_painter.DrawLine(x1, y1, x2, y2);
    m_painter.DrawPointMark(x1, y1, r, type);
    m_painter.DrawPointMark(x2, y2, r, type);
}

void QShapeDrawer::DrawRectWithMarks(int x1, int y1, int x2, int y2, int r, int type)
{
    m_painter.DrawRect(x1, y1, x2, y2);
    m_painter.DrawPointMark(x1, y1, r, type);
    m_painter.DrawPointMark(x2, y1, r, type);
    m_painter.DrawPointMark(x2, y2, r, type);
    m_painter.DrawPointMark(x1, y2, r, type);
}

void QShapeDrawer::DrawPolyline(const QList<QPoint>& points, int r, int type)
{
    if (points.isEmpty()) {
        return;
    }
    // Each pass marks only the start of its segment, so a shared vertex is marked once; the last
    // point gets its mark after the loop.
    for (int i = 0; i + 1 < points.size(); ++i) {
        m_painter.DrawLine(points.at(i).x(), points.at(i).y(), points.at(i + 1).x(), points.at(i + 1).y());
        m_painter.DrawPointMark(points.at(i).x(), points.at(i).y(), r, type);
    }
    m_painter.DrawPointMark(points.last().x(), points.last().y(), r, type);
}

void QShapeDrawer::DrawPolygon(const QList<QPoint>& points, int r, int type)
{
    // A square arrives as five points, the fifth equal to the first, and gives four lines and four
    // marks.
    for (int i = 0; i + 1 < points.size(); ++i) {
        m_painter.DrawLine(points.at(i).x(), points.at(i).y(), points.at(i + 1).x(), points.at(i + 1).y());
        m_painter.DrawPointMark(points.at(i).x(), points.at(i).y(), r, type);
    }
}

void QShapeDrawer::DrawArrowHead(QPoint tip, QPoint direction, int angleDegrees, int length)
{
    // The conversion to double comes before the multiplication, so large coordinates cannot
    // overflow an int when squared.
    const double d = qSqrt(double(direction.x()) * direction.x() + double(direction.y()) * direction.y());
    if (d == 0.0) {
        return;
    }
    // The direction is reversed and brought to the wanted length: direction (3, 4) with length 10
    // gives (-6, -8), which points back from the tip.
    const double vx = -direction.x() * length / d;
    const double vy = -direction.y() * length / d;
    const double angle = qDegreesToRadians(double(angleDegrees));
    // The same vector is turned once each way to give the two strokes; the int conversion below
    // cuts their ends towards zero.
    for (const double a : {angle, -angle}) {
        const double rx = vx * qCos(a) - vy * qSin(a);
        const double ry = vx * qSin(a) + vy * qCos(a);
        m_painter.DrawLine(tip.x(), tip.y(), tip.x() + int(rx), tip.y() + int(ry));
    }
}

void QShapeDrawer::DrawText(const QString& text, int x, int y, QRect area, int align)
{
    // Here x and y are ignored. A text 40 wide in an area 100 wide starts 30 from its left edge;
    // one larger than the area sticks out equally on both sides.
    if (align == 1) {
        const QSize size = m_painter.GetTextSize(text);
        m_painter.DrawText(text, area.x() + (area.width() - size.width()) / 2,
                           area.y() + (area.height() - size.height()) / 2);
    } else if (align == 0) {
        const QSize size = m_painter.GetTextSize(text);
        // With an area width of 100, a text 30 wide at x = 80 would end at 110, so it moves to x =
        // 50. A text at least as wide as the area is not moved, since shifting could not make it
        // fit.
        if (size.width() < area.width() && x + size.width() > area.width()) {
            x -= size.width();
        }
        if (size.height() < area.height() && y + size.height() > area.height()) {
            y -= size.height();
        }
        m_painter.DrawText(text, x, y);
    } else {
        m_painter.DrawText(text, 0, 0);
    }
}

void QShapeDrawer::DrawSegmentMark(QPoint p0, QPoint p1, int type, bool labels, QRect area, QString text)
{
    const QPoint m = IvsGeometry::RoundedMidpoint(p0, p1);
    // Must come before the zero-length test below: a text needs only the midpoint, not a
    // direction.
    if (type == 10) {
        if (!text.isEmpty()) {
            DrawText(text, m.x(), m.y(), area, 0);
        }
        return;
    }
    if (p0 == p1) {
        return;
    }
    const QPoint n = IvsGeometry::SegmentNormal(p0, p1);
    // The crossing line of types 4 to 6 runs between b and a, which lie at equal distances on
    // opposite sides of the midpoint. Type 4 has its arrowhead at b, type 5 at a, and type 6 at
    // both.
    const QPoint b = m + n;
    const QPoint a = m - n;
    switch (type) {
    case 1:
        DrawArrowHead(p0, p0 - p1, 30, 10);
        break;
    case 2:
        DrawArrowHead(p1, p1 - p0, 30, 10);
        break;
    case 3:
        DrawArrowHead(p0, p0 - p1, 30, 10);
        DrawArrowHead(p1, p1 - p0, 30, 10);
        break;
    case 4:
    case 5:
    case 6:
        m_painter.DrawLine(b.x(), b.y(), a.x(), a.y());
        if (type != 5) {
            DrawArrowHead(b, n, 30, 10);
        }
        if (type != 4) {
            DrawArrowHead(a, -n, 30, 10);
        }
        if (labels) {
            DrawText(QStringLiteral("B"), b.x(), b.y(), area, 0);
            DrawText(QStringLiteral("A"), a.x(), a.y(), area, 0);
        }
        break;
    // At 90 degrees the two strokes leave the tip in opposite directions, square to the segment,
    // and so form a bar of about 12 pixels instead of an arrowhead.
    case 7:
        DrawArrowHead(p0, p0 - p1, 90, 6);
        break;
    case 8:
        DrawArrowHead(p1, p1 - p0, 90, 6);
        break;
    case 9:
        DrawArrowHead(p0, p0 - p1, 90, 6);
        DrawArrowHead(p1, p1 - p0, 90, 6);
        break;
    default:
        break;
    }
}

void QShapeDrawer::DrawSegmentMarks(const QList<QPoint>& points, int type, int which, bool labels, QRect area,
                                    const QStringList& texts)
{
    // Four points make segments 0, 1 and 2. For the last one alone, i is 2, so it takes texts[2]
    // and not the first text; a list that is too short yields an empty text.
    const int segments = points.size() - 1;
    if (segments < 1) {
        return;
    }
    int first = 0;
    int last = segments - 1;
    if (which == 1) {
        last = 0;
    } else if (which == 2) {
        first = segments - 1;
    } else if (which != 0) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        DrawSegmentMark(points.at(i), points.at(i + 1), type, labels, area, i < texts.size() ? texts.at(i) : QString());
    }
}

void QShapeDrawer::DrawRegionMark(const QList<QPoint>& points, int type, bool labels, QRect area)
{
    if (points.size() < 3 || points.first() != points.last()) {
        return;
    }
    const QPoint p0 = points.at(0);
    const QPoint p1 = points.at(1);
    if (p0 == p1) {
        return;
    }
    const QPoint m = IvsGeometry::RoundedMidpoint(p0, p1);
    const QPoint n = IvsGeometry::SegmentNormal(p0, p1);
    // A probe point one twentieth of the normal away from the edge, on the side of b in
    // DrawSegmentMark. It stays close to the edge so that it tells which side of this edge is the
    // interior.
    const QPoint t = m + QPoint(qRound(n.x() / 20.0), qRound(n.y() / 20.0));
    const bool inside = IvsGeometry::PointInPolygon(t, points);
    const bool positive = IvsGeometry::CrossProduct(p0, p1, t) > 0;
    int markType = 0;
    if (type == 1) {
        // When positive holds, a probe inside the region gives type 4, whose arrowhead at b points
        // inwards; a probe outside gives type 5, with the arrowhead at a. Type 2 below swaps the
        // two.
        markType = inside == positive ? 4 : 5;
    } else if (type == 2) {
        markType = inside != positive ? 4 : 5;
    } else if (type == 3) {
        markType = 6;
    }
    if (markType != 0) {
        DrawSegmentMark(p0, p1, markType, labels, area, QString());
    }
}
