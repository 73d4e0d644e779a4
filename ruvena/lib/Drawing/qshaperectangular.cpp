/*
 * Holds a rectangle as two opposite points, m_points[0] and m_points[1], and derives the rest by
 * number: corner 0 is the first point, 1 has the second's x and the first's y, 2 is the second
 * point, 3 has the first's x and the second's y. The points are not sorted, so either may be the
 * upper or left one. Drawing goes from the first press through a release that adds the second
 * point and moves that pull it, to a release that completes it. A drag applies its step first,
 * then tests the result and takes it back if it is not valid.
 */
#include "Drawing/qshaperectangular.h"

#include "Drawing/ivsgeometry.h"

QShapeRectangular::QShapeRectangular(QObject* parent) : QIShapeBase(parent) {}

// Corner 0 is repeated at the end so that neighbouring entries form the four edges, as HitSelf
// needs. With fewer than two points the raw list comes back, so an empty result means nothing has
// been placed.
QList<QPoint> QShapeRectangular::GetPoints()
{
    if (m_points.size() == 2) {
        const QPoint c0 = GetCorner(0);
        return {c0, GetCorner(1), GetCorner(2), GetCorner(3), c0};
    }
    return m_points;
}

void QShapeRectangular::Reset()
{
    m_points.clear();
    m_nCurrentIndex = 0;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Reset();
    }
    SetDrawState(DrawStateReady);
}

void QShapeRectangular::DrawRectangle(HDC dc)
{
    m_drawPoints = m_points;
    // The rectangle and its name wait for the second point.
    if (BeginDraw(m_drawPoints) && m_drawPoints.size() == 2) {
        m_drawer.SetDC(dc);
        const QPoint p0 = m_drawPoints.at(0);
        const QPoint p1 = m_drawPoints.at(1);
        m_drawer.DrawRectWithMarks(p0.x(), p0.y(), p1.x(), p1.y(), 3, m_nSelectedMark);
        m_drawer.DrawText(m_strName, p0.x(), p0.y(), m_area, 0);
    }
}

void QShapeRectangular::Draw(HDC dc)
{
    if (!m_bVisible) {
        return;
    }
    DrawRectangle(dc);
    DrawChildren(dc);
}

void QShapeRectangular::AddPoint(int x, int y)
{
    m_points.append(QPoint(x, y));
}

void QShapeRectangular::SetPoint(int corner, int x, int y)
{
    // A lone point is corner 0; the other corners do not exist yet and are ignored.
    if (m_points.size() == 1) {
        if (corner == 0) {
            m_points[0] = QPoint(x, y);
        }
        return;
    }
    if (m_points.size() != 2) {
        return;
    }
    QPoint& p0 = m_points[0];
    QPoint& p1 = m_points[1];
    switch (corner) {
    case 0:
        p0 = QPoint(x, y);
        break;
    case 1:
        // Corners 1 and 3 take one coordinate from each point, so their neighbours follow. On (0,
        // 0)-(10, 10), SetPoint(1, 12, -3) gives (0, -3)-(12, 10).
        p1.setX(x);
        p0.setY(y);
        break;
    case 2:
        p1 = QPoint(x, y);
        break;
    case 3:
        p0.setX(x);
        p1.setY(y);
        break;
    default:
        break;
    }
}

void QShapeRectangular::MovePoint(int corner, int dx, int dy)
{
    // GetCorner answers (0, 0) for a corner that does not exist, which would otherwise be taken
    // for a real position.
    if (m_points.isEmpty() || (m_points.size() == 1 && corner != 0) || corner < 0 || corner > 3) {
        return;
    }
    const QPoint c = GetCorner(corner);
    SetPoint(corner, c.x() + dx, c.y() + dy);
}

void QShapeRectangular::Move(int dx, int dy)
{
    for (QPoint& p : m_points) {
        p += QPoint(dx, dy);
    }
}

bool QShapeRectangular::CanFixPoint()
{
    return IsInsideParent() && IsInArea();
}

void QShapeRectangular::MousePressed(const QPoint& pos)
{
    PressFirstPoint(pos, m_points, DrawStateDrawing);
}

void QShapeRectangular::LeftButtonReleased(const QPoint& pos)
{
    // A release that ends a drag must not go on to place a point.
    if (EndDrag()) {
        return;
    }
    if (m_eDrawState != DrawStateDrawing || !CanFixPoint()) {
        return;
    }
    // Index 2 means the second point is already down, so this release finishes the shape.
    if (m_nCurrentIndex > 1) {
        SetDrawState(DrawStateCompleted);
        return;
    }
    AddPoint(pos.x(), pos.y());
    m_nCurrentIndex = 2;
    if (m_bMoveOnSecondPoint) {
        // Runs the move step at once, so a fixed ratio and RubberMoved apply before the mouse
        // moves again.
        MouseMoved(pos);
    }
}

void QShapeRectangular::RightButtonReleased(const QPoint&)
{
    if (m_eDrawState != DrawStateDrawing || !CanFixPoint()) {
        return;
    }
    // The right button can finish a rectangle but never adds a point.
    if (m_nCurrentIndex == 2) {
        SetDrawState(DrawStateCompleted);
    }
}

void QShapeRectangular::MouseMoved(const QPoint& pos)
{
    if (m_eDrawState != DrawStateDrawing) {
        return;
    }
    // Mode 0 lets the current corner follow the mouse freely; mode 1 keeps the first point as
    // anchor and fits corner 2 to the ratio.
    if (m_nDrawMode == 0) {
        SetPoint(m_nCurrentIndex, pos.x(), pos.y());
    } else if (m_nDrawMode == 1 && m_points.size() == 2) {
        SetPointKeepRatio(m_points.at(0).x(), m_points.at(0).y(), pos.x(), pos.y(), 2);
    }
    if (m_points.size() == 2) {
        RubberMoved();
    }
}

bool QShapeRectangular::IsRectDragValid()
{
    // The smallest size a drag may leave is 6 by 6.
    return IsInsideParent() && GetWidth() > 5 && GetHeight() > 5 && IsInArea();
}

bool QShapeRectangular::IsDragValid()
{
    return IsRectDragValid();
}

void QShapeRectangular::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    // Reported before any state is tested, so a listener sees the step even when this shape is not
    // allowed to move or change itself.
    if (m_bReportDrags) {
        emit MouseDragShape(pos, delta);
    }
    if (!DragGoesOn(pos)) {
        return;
    }
    const int index = m_nCurrentIndex;
    QPoint d = delta;
    QPoint target = pos + delta;
    bool whole = false;
    int corner = index;
    // In edge mode 0 an edge moves the whole rectangle and a corner resizes it. In the other mode
    // edges -1 to -4 resize and a corner moves the whole.
    if (m_nEdgeMode == 0) {
        whole = index < 0;
    } else if (index <= -1 && index >= -4) {
        corner = -1 - index;
        // Edges 0 and 2 run along x, so only the y part of the step counts; for 1 and 3 it is the
        // reverse.
        if (corner == 0 || corner == 2) {
            d.setX(0);
        } else {
            d.setY(0);
        }
        // The pointer may hold the edge anywhere along its length, so the target is worked out
        // from the corner and not from the pointer.
        target = GetCorner(corner) + d;
    } else {
        whole = true;
    }
    if (whole) {
        if (!m_bMovable) {
            m_bDragBlocked = false;
            return;
        }
        MoveWhole(d);
        return;
    }
    if (!m_bVertexEditable || corner < 0 || corner > 3) {
        m_bDragBlocked = false;
        return;
    }
    const int opposite = (corner + 2) % 4;
    if (m_nSymmetric == 1) {
        // Opposite corners take opposite steps, which keeps the centre in place.
        MovePoint(corner, d.x(), d.y());
        MovePoint(opposite, -d.x(), -d.y());
        if (!IsDragValid()) {
            MovePoint(corner, -d.x(), -d.y());
            MovePoint(opposite, d.x(), d.y());
            m_bDragBlocked = true;
        }
    } else if (m_nDrawMode == 1) {
        // The corrected corner need not lie at the old one plus d, so -d could not undo it; the
        // old position is kept and set again. The opposite corner is the anchor and does not move.
        const QPoint remembered = GetCorner(corner);
        const QPoint anchor = GetCorner(opposite);
        SetPointKeepRatio(anchor.x(), anchor.y(), target.x(), target.y(), corner);
        if (!IsDragValid()) {
            SetPoint(corner, remembered.x(), remembered.y());
        }
    } else {
        MovePoint(corner, d.x(), d.y());
        if (!IsDragValid()) {
            MovePoint(corner, -d.x(), -d.y());
            m_bDragBlocked = true;
        }
    }
}

bool QShapeRectangular::HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index)
{
    // Corners grab first; an edge tells which one it is as -1 - its number.
    const QList<QPoint> outline = GetPoints();
    // Leaves out the repeated fifth point.
    const int corners = qMin(outline.size(), 4);
    for (int i = 0; i < corners; ++i) {
        if (grabRect.contains(outline.at(i))) {
            *index = i;
            return true;
        }
    }
    // Edges are numbered below zero because 0 to 3 mean corners: edge 2 is stored as -3, and
    // MouseDragged gets it back as -1 - (-3) = 2.
    for (int e = 0; e + 1 < outline.size(); ++e) {
        if (IvsGeometry::PolylinesTouch(grabBox, {outline.at(e), outline.at(e + 1)})) {
            *index = -1 - e;
            return true;
        }
    }
    return false;
}

bool QShapeRectangular::SetPointKeepRatio(int ax, int ay, int bx, int by, int corner)
{
    // Without a ratio, or with the two points level in x or y, there is no slope to follow; the
    // points stay untouched.
    if (m_nRatioWidth == 0 || m_nRatioHeight == 0 || bx == ax || by == ay) {
        return false;
    }
    if (!IvsGeometry::CorrectOntoSlope(m_dRatio, ax, ay, bx, by)) {
        return false;
    }
    SetPoint(corner, bx, by);
    return true;
}

void QShapeRectangular::SetDrawMode(int mode)
{
    m_nDrawMode = mode;
}

// Keeps the corners in the order given, so a reversed pair keeps its direction for GetSize.
void QShapeRectangular::SetRect(int x0, int y0, int x1, int y1)
{
    m_points = {QPoint(x0, y0), QPoint(x1, y1)};
}

void QShapeRectangular::SetCentreRect(int cx, int cy, int w, int h)
{
    // Halves are whole numbers: width 21 around 50 runs from 40 to 60. A negative width swaps the
    // sides.
    SetRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void QShapeRectangular::SetRatio(int width, int height)
{
    m_nRatioWidth = width;
    m_nRatioHeight = height;
    // Height over width, so 16 by 9 gives 0.5625. A zero width avoids the division, and
    // SetPointKeepRatio refuses such a ratio anyway.
    m_dRatio = width != 0 ? double(height) / width : 0.0;
}

QPoint QShapeRectangular::GetCenter() const
{
    if (m_points.size() == 2) {
        return QPoint((m_points.at(0).x() + m_points.at(1).x()) / 2, (m_points.at(0).y() + m_points.at(1).y()) / 2);
    }
    return m_points.size() == 1 ? m_points.first() : QPoint(0, 0);
}

// Signed, unlike GetWidth and GetHeight: points (100, 100) and (40, 70) give (-60, -30).
// QShapeRatio reads the drawing direction from it.
QSize QShapeRectangular::GetSize() const
{
    if (m_points.size() < 2) {
        return QSize(0, 0);
    }
    return QSize(m_points.at(1).x() - m_points.at(0).x(), m_points.at(1).y() - m_points.at(0).y());
}

int QShapeRectangular::GetWidth() const
{
    return m_points.size() < 2 ? 0 : qAbs(m_points.at(0).x() - m_points.at(1).x());
}

int QShapeRectangular::GetHeight() const
{
    return m_points.size() < 2 ? 0 : qAbs(m_points.at(0).y() - m_points.at(1).y());
}

QPoint QShapeRectangular::GetTopLeft() const
{
    if (m_points.isEmpty()) {
        return QPoint(0, 0);
    }
    if (m_points.size() == 1) {
        return m_points.first();
    }
    return QPoint(qMin(m_points.at(0).x(), m_points.at(1).x()), qMin(m_points.at(0).y(), m_points.at(1).y()));
}

QPoint QShapeRectangular::GetCorner(int corner) const
{
    if (m_points.size() == 1) {
        return corner == 0 ? m_points.first() : QPoint(0, 0);
    }
    if (m_points.size() != 2) {
        return QPoint(0, 0);
    }
    const QPoint& p0 = m_points.at(0);
    const QPoint& p1 = m_points.at(1);
    switch (corner) {
    case 0:
        return p0;
    case 1:
        return QPoint(p1.x(), p0.y());
    case 2:
        return p1;
    case 3:
        return QPoint(p0.x(), p1.y());
    default:
        return QPoint(0, 0);
    }
}

void QShapeRectangular::ScalePoints(const QRect& from, const QRect& to)
{
    // The ratio is turned into two points, mapped like the corners, and read back as their
    // difference. If only the area's width doubles, 10 by 10 becomes about 20 by 10.
    const QList<QPoint> ratio = MapPoints({QPoint(from.left(), from.top()),
                                           QPoint(from.left() + m_nRatioWidth, from.top() + m_nRatioHeight)},
                                          from, to);
    m_points = MapPoints(m_points, from, to);
    // A fixed ratio is the picture's: in pixels it follows the area's proportions.
    if (m_nRatioWidth != 0 && m_nRatioHeight != 0) {
        SetRatio(ratio.at(1).x() - ratio.at(0).x(), ratio.at(1).y() - ratio.at(0).y());
    }
}
