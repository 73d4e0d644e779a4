#pragma once
// Shape-level figures (polylines with vertex marks, rectangles, arrowheads, direction marks, labels) built from
// the primitives of its own painter. All coordinates are widget pixels.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "Drawing/qwinpainter.h"

class QShapeDrawer {
public:
    QShapeDrawer() = default;
    QShapeDrawer(const QShapeDrawer&) = delete;
    QShapeDrawer& operator=(const QShapeDrawer&) = delete;

    void SetDC(HDC dc);
    void SetPen(int width, QColor colour, int style);
    void DrawPointMark(int x, int y, int r, int type);

    // The line, then a mark at each end.
    void DrawLineWithMarks(int x1, int y1, int x2, int y2, int r, int type);
    // The rectangle, then a mark at each corner.
    void DrawRectWithMarks(int x1, int y1, int x2, int y2, int r, int type);
    // Every segment, every point marked (one point: one mark).
    void DrawPolyline(const QList<QPoint>& points, int r, int type);
    // Every segment, points 0 .. n - 2 marked (the closing point repeats the first); fewer than two: nothing.
    void DrawPolygon(const QList<QPoint>& points, int r, int type);
    // Two lines from tip, the reversed direction turned by +angle and -angle and scaled to length. A zero
    // direction draws nothing.
    void DrawArrowHead(QPoint tip, QPoint direction, int angleDegrees, int length);
    // align 1: centred in area; align 0: top-left at (x, y), moved back inside area when it would pass its
    // width or height; any other align: at (0, 0).
    void DrawText(const QString& text, int x, int y, QRect area, int align);
    // One direction mark of type 1..10 on the segment p0 -> p1 (arrows at the ends, a crossing arrow with
    // "A"/"B" labels, bars, or a text at the midpoint). A segment of zero length carries no direction, so
    // only its text is drawn.
    void DrawSegmentMark(QPoint p0, QPoint p1, int type, bool labels, QRect area, QString text);
    // DrawSegmentMark on every segment (which 0), the first (1) or the last (2); segment i takes texts[i].
    void DrawSegmentMarks(const QList<QPoint>& points, int type, int which, bool labels, QRect area,
                          const QStringList& texts);
    // The into / out of / both-ways mark of a closed region (types 1, 2, 3) across its first edge.
    void DrawRegionMark(const QList<QPoint>& points, int type, bool labels, QRect area);

private:
    QWinPainter m_painter;
};
