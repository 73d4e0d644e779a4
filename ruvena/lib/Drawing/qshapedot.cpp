/*
 * Keeps a single visible point that is complete after one press, so hover moves and right-button
 * releases have nothing to do. Dragging goes through the base class, which moves the dot with its
 * children and undoes a step that leaves it invalid.
 */
#include "Drawing/qshapedot.h"

QShapeDot::QShapeDot(QObject* parent) : QIShapeBase(parent) {}

QList<QPoint> QShapeDot::GetPoints()
{
    return m_points;
}

void QShapeDot::Reset()
{
    m_points.clear();
    m_nCurrentIndex = 0;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Reset();
    }
    // Set last, so handlers called directly by DrawStateChanged find the dot and its children
    // already reset.
    SetDrawState(DrawStateReady);
}

void QShapeDot::Draw(HDC dc)
{
    if (!m_bVisible) {
        return;
    }
    m_drawPoints = m_points;
    // BeginDraw comes first in the condition because it also reports an empty auto-start dot. A
    // dot hidden only by itself still draws its children.
    if (BeginDraw(m_drawPoints) && !m_drawPoints.isEmpty()) {
        m_drawer.SetDC(dc);
        const QPoint p0 = m_drawPoints.first();
        m_drawer.DrawPointMark(p0.x(), p0.y(), m_nMarkRadius, m_nMarkType);
        m_drawer.DrawPointMark(p0.x(), p0.y(), 3, m_nSelectedMark);
        m_drawer.DrawText(m_strName, p0.x(), p0.y(), m_area, 0);
    }
    DrawChildren(dc);
}

void QShapeDot::AddPoint(int x, int y)
{
    m_points.append(QPoint(x, y));
}

void QShapeDot::SetPoint(int index, int x, int y)
{
    if (index == 0 && !m_points.isEmpty()) {
        m_points[0] = QPoint(x, y);
    }
}

void QShapeDot::MovePoint(int index, int dx, int dy)
{
    if (index == 0 && !m_points.isEmpty()) {
        m_points[0] += QPoint(dx, dy);
    }
}

void QShapeDot::Move(int dx, int dy)
{
    for (QPoint& p : m_points) {
        p += QPoint(dx, dy);
    }
}

void QShapeDot::MousePressed(const QPoint& pos)
{
    PressFirstPoint(pos, m_points, DrawStateCompleted);
}

void QShapeDot::LeftButtonReleased(const QPoint&)
{
    EndDrag();
}

void QShapeDot::RightButtonReleased(const QPoint&) {}

void QShapeDot::MouseMoved(const QPoint&) {}

void QShapeDot::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    // Has to run first, since it turns a selected dot into a dragged one.
    if (!DragGoesOn(pos)) {
        return;
    }
    // A dot is grabbed only at its point, and then moves as a whole.
    if (m_nCurrentIndex != 0 || !m_bMovable) {
        return;
    }
    if (MoveWhole(delta)) {
        // Reached only after a valid step, so a blocked drag stays blocked until one succeeds.
        m_bDragBlocked = false;
    }
}

void QShapeDot::SetMarkStyle(int type, int radius)
{
    m_nMarkType = type;
    m_nMarkRadius = radius;
}

void QShapeDot::SetDotPoint(const QPoint& point)
{
    m_points = {point};
}

void QShapeDot::ScalePoints(const QRect& from, const QRect& to)
{
    m_points = MapPoints(m_points, from, to);
}
