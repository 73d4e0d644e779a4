/*
 * Keeps an inner rectangle in step with the inherited outer one while the pair is drawn, dragged
 * or rescaled. In draw mode 0 RubberMoved derives the inner rectangle from fixed margins; in mode
 * 1 a corner drag goes through SetPointKeepRatio, which needs the sizes and scales from
 * SetSizeRatio. MouseDragged changes both rectangles first, then tests the result and puts both
 * back if it is not valid.
 */
#include "Drawing/qshapedrectangular.h"

#include "Drawing/ivsgeometry.h"

QShapeDRectangular::QShapeDRectangular(QObject* parent) : QShapeRectangular(parent)
{
    m_bMoveOnSecondPoint = false;
    m_innerRect.SetSymmetric(1);
    m_innerRect.SetMovable(false);
    m_innerRect.SetAutoStart(false);
    // The child list now points to a member, not to a heap object, so RemoveChildShape and
    // ClearChildShapes must keep it away from any delete.
    AddChildShape(&m_innerRect);
}

void QShapeDRectangular::Reset()
{
    QShapeRectangular::Reset();
    // The inner rectangle is never drawn on its own: it must not wait for points as the outer one does, or a
    // finished double rectangle would stay incomplete.
    m_innerRect.SetDrawState(DrawStateIdle);
}

bool QShapeDRectangular::RemoveChildShape(QIShapeBase* child)
{
    // Once the inner rectangle has left the list, a second removal goes to the base method like
    // that of any other shape.
    if (child && child == &m_innerRect && m_childShapes.contains(child)) {
        TakeChildShape(child);
        return true;
    }
    return QShapeRectangular::RemoveChildShape(child);
}

void QShapeDRectangular::ClearChildShapes()
{
    // The loop removes entries from m_childShapes, so it walks a copy. The inner rectangle is
    // taken out of that copy first, which keeps it out of qDeleteAll and leaves it in the child
    // list.
    QList<QIShapeBase*> others = m_childShapes;
    others.removeAll(&m_innerRect);
    for (QIShapeBase* child : qAsConst(others)) {
        child->ClearChildShapes();
        m_childShapes.removeAll(child);
    }
    qDeleteAll(others);
}

void QShapeDRectangular::SetDrawMode(int mode)
{
    m_nDrawMode = mode;
    m_innerRect.SetSelectable(mode == 0);
}

void QShapeDRectangular::SetRects(int x0, int y0, int x1, int y1, int ix0, int iy0, int ix1, int iy1)
{
    SetRect(x0, y0, x1, y1);
    m_innerRect.SetRect(ix0, iy0, ix1, iy1);
}

void QShapeDRectangular::SetCentreRects(int cx, int cy, int w, int h, int iw, int ih)
{
    SetCentreRect(cx, cy, w, h);
    m_innerRect.SetCentreRect(cx, cy, iw, ih);
}

void QShapeDRectangular::SetSizeRatio(int width, int height, double scaleX, double scaleY)
{
    SetRatio(width, height);
    m_nRatioWidth = width;
    m_nRatioHeight = height;
    // Height over width, the slope of the diagonal: 200 by 100 gives 0.5. A zero width stores 0.0
    // to avoid the division, and SetPointKeepRatio refuses such a size before using the slope.
    m_dRatio = width != 0 ? double(height) / width : 0.0;
    m_dInnerScaleX = scaleX;
    m_dInnerScaleY = scaleY;
}

void QShapeDRectangular::GetSizeRatio(double* rx, double* ry) const
{
    const QSize outer = GetSize();
    const QSize inner = m_innerRect.GetSize();
    // The outputs keep their old values here, so a caller should initialise them. An outer size of
    // 200 by 100 with an inner one of 100 by 50 gives 0.5 for both.
    if (outer.width() == 0 || outer.height() == 0) {
        return;
    }
    if (rx) {
        *rx = double(inner.width()) / outer.width();
    }
    if (ry) {
        *ry = double(inner.height()) / outer.height();
    }
}

bool QShapeDRectangular::CanFixPoint()
{
    if (!IsInsideParent() || !IsInArea()) {
        return false;
    }
    // Refuses the point while the outer rectangle has both of its points but the inner one lacks
    // its own, as when RubberMoved found too little room for it.
    return !(m_points.size() == 2 && m_innerRect.GetRectPoints().size() < 2);
}

void QShapeDRectangular::RubberMoved()
{
    if (m_nDrawMode != 0) {
        return;
    }
    // With margins of 10 the outer rectangle must measure at least 25 each way, which leaves 5 for
    // the inner one.
    if (GetWidth() >= 2 * m_nHorizontalMargin + 5 && GetHeight() >= 2 * m_nVerticalMargin + 5) {
        const QPoint p0 = m_points.at(0);
        const QPoint p1 = m_points.at(1);
        // The signs turn the margins inwards whichever way the user draws: from x = 100 to x = 40,
        // sx is -1 and the inner rectangle runs from 90 to 50.
        const int sx = (p1.x() - p0.x()) < 1 ? -1 : 1;
        const int sy = (p1.y() - p0.y()) < 1 ? -1 : 1;
        m_innerRect.SetRect(p0.x() + m_nHorizontalMargin * sx, p0.y() + m_nVerticalMargin * sy,
                            p1.x() - m_nHorizontalMargin * sx, p1.y() - m_nVerticalMargin * sy);
    } else {
        m_innerRect.Reset();
        m_innerRect.SetDrawState(DrawStateIdle);
    }
}

bool QShapeDRectangular::SetPointKeepRatio(int ax, int ay, int bx, int by, int corner)
{
    // The tests up to the first SetPoint touch only local values, so a return of false leaves both
    // rectangles as they were. The point a is the fixed corner and b the moving one.
    if (m_nRatioWidth == 0 || m_nRatioHeight == 0 || qAbs(by - ay) <= 8 || qAbs(bx - ax) <= 8) {
        return false;
    }
    if (!IvsGeometry::CorrectOntoSlope(m_dRatio, ax, ay, bx, by)) {
        return false;
    }
    const int cx = (ax + bx) / 2;
    const int cy = (ay + by) / 2;
    // Half the inner size, signed like the drag. From (0, 0) to (200, 100) with scales of 0.5, the
    // centre is (100, 50), l is 50 and m is 25, so the inner rectangle spans (50, 25) to (150,
    // 75).
    const int l = int((bx - ax) * m_dInnerScaleX * 0.5);
    const int m = int((by - ay) * m_dInnerScaleY * 0.5);
    const bool innerSet = m_innerRect.GetRectPoints().size() == 2;
    if (qAbs(l) <= 3 || (qAbs(m) <= 3 && innerSet)) {
        return false;
    }
    SetPoint(corner, bx, by);
    if (innerSet) {
        m_innerRect.SetPoint(0, cx - l, cy - m);
        m_innerRect.SetPoint(2, cx + l, cy + m);
    } else {
        m_innerRect.SetRect(cx - l, cy - m, cx + l, cy + m);
    }
    return true;
}

bool QShapeDRectangular::IsDoubleDragValid()
{
    return IsInsideParent() && GetWidth() > 5 && GetHeight() > 5 && m_innerRect.GetWidth() > 5
           && m_innerRect.GetHeight() > 5 && IsInArea();
}

void QShapeDRectangular::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    if (!DragGoesOn(pos)) {
        return;
    }
    m_bDragBlocked = false;
    const int k = m_nCurrentIndex;
    const int dx = delta.x();
    const int dy = delta.y();
    if (k < 0) {
        if (!m_bMovable) {
            return;
        }
        MoveWhole(delta);
        return;
    }
    if (k > 3) {
        return;
    }
    // Corners 0 and 2 face each other, as do 1 and 3.
    const int opposite = (k + 2) % 4;
    // The opposite corner takes the reverse step, so the centre stays put while both rectangles
    // grow or shrink by the same amount.
    if (m_nSymmetric == 1) {
        MovePoint(k, dx, dy);
        MovePoint(opposite, -dx, -dy);
        m_innerRect.MovePoint(k, dx, dy);
        m_innerRect.MovePoint(opposite, -dx, -dy);
        if (!IsDoubleDragValid()) {
            MovePoint(k, -dx, -dy);
            MovePoint(opposite, dx, dy);
            m_innerRect.MovePoint(k, -dx, -dy);
            m_innerRect.MovePoint(opposite, dx, dy);
            m_bDragBlocked = true;
        }
    } else if (m_nDrawMode == 1) {
        // The slope correction may place the corner elsewhere than the mouse step says, so the
        // reverse step could not undo it; the old corners are saved instead.
        const QPoint outerCorner = GetCorner(k);
        const QPoint inner0 = m_innerRect.GetCorner(0);
        const QPoint inner2 = m_innerRect.GetCorner(2);
        const QPoint anchor = GetCorner(opposite);
        const QPoint target = pos + delta;
        SetPointKeepRatio(anchor.x(), anchor.y(), target.x(), target.y(), k);
        if (!IsDoubleDragValid()) {
            SetPoint(k, outerCorner.x(), outerCorner.y());
            m_innerRect.SetPoint(0, inner0.x(), inner0.y());
            m_innerRect.SetPoint(2, inner2.x(), inner2.y());
        }
    } else {
        // Both rectangles take the same step at this corner, which keeps the gap between them
        // there. A refused step is undone on both, or that gap would change.
        MovePoint(k, dx, dy);
        m_innerRect.MovePoint(k, dx, dy);
        if (!IsDoubleDragValid()) {
            MovePoint(k, -dx, -dy);
            m_innerRect.MovePoint(k, -dx, -dy);
            m_bDragBlocked = true;
        }
    }
}

void QShapeDRectangular::ScalePoints(const QRect& from, const QRect& to)
{
    QShapeRectangular::ScalePoints(from, to);
    if (m_nRatioWidth != 0 && m_nRatioHeight != 0) {
        // The reference size is mapped as two points so that it follows the canvas. If the mapping
        // only doubles widths, 200 by 100 becomes 400 by 100 and the slope falls from 0.5 to 0.25.
        // The inner scales are fractions of the outer size and stay as they are.
        const QList<QPoint> ratio = MapPoints({QPoint(from.left(), from.top()),
                                               QPoint(from.left() + m_nRatioWidth, from.top() + m_nRatioHeight)},
                                              from, to);
        SetSizeRatio(ratio.at(1).x() - ratio.at(0).x(), ratio.at(1).y() - ratio.at(0).y(), m_dInnerScaleX,
                     m_dInnerScaleY);
    }
}
