/*
 * Builds a line of several points click by click and draws it with segment marks, texts and its
 * name. As the mouse moves, the point at m_nCurrentIndex follows it; a left click fixes that point
 * and appends the next until the maximum is reached, while a right click ends the line earlier.
 * AddPoint and SetPoint apply m_nLineMode, which can hold the line level or upright.
 */
#include "Drawing/qshapeline.h"

QShapeLine::QShapeLine(QObject* parent) : QIShapeBase(parent)
{
    m_nSegmentMarkType = 0;
    m_nSegmentMarkRange = 0;
}

QList<QPoint> QShapeLine::GetPoints()
{
    return m_points;
}

void QShapeLine::Reset()
{
    m_points.clear();
    m_nCurrentIndex = 0;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Reset();
    }
    SetDrawState(DrawStateReady);
}

void QShapeLine::Draw(HDC dc)
{
    if (!m_bVisible) {
        return;
    }
    m_drawPoints = m_points;
    // BeginDraw gets a copy of the points, and an empty list must stop here because the name is
    // placed at the first point.
    if (BeginDraw(m_drawPoints) && !m_drawPoints.isEmpty()) {
        m_drawer.SetDC(dc);
        m_drawer.DrawPolyline(m_drawPoints, 3, m_nSelectedMark);
        m_drawer.DrawSegmentMarks(m_drawPoints, m_nSegmentMarkType, m_nSegmentMarkRange, true, m_area,
                                  m_segmentTexts);
        m_drawer.DrawText(m_strName, m_drawPoints.first().x(), m_drawPoints.first().y(), m_area, 0);
    }
    DrawChildren(dc);
}

void QShapeLine::AddPoint(int x, int y)
{
    if (m_points.isEmpty() || m_nLineMode == 0) {
        m_points.append(QPoint(x, y));
    } else if (m_nLineMode == 1) {
        // Mode 1 takes the height of the first point: after (10, 20), a click at (50, 60) adds
        // (50, 20). The remaining case takes its x instead and adds (10, 60).
        m_points.append(QPoint(x, m_points.first().y()));
    } else {
        m_points.append(QPoint(m_points.first().x(), y));
    }
}

void QShapeLine::SetPoint(int index, int x, int y)
{
    if (index < 0 || index >= m_points.size()) {
        return;
    }
    QPoint& p = m_points[index];
    // The locked coordinate is left alone: y in mode 1, x in mode 2. This keeps a line level or
    // upright when one of its points is moved later.
    if (m_nLineMode != 2) {
        p.setX(x);
    }
    if (m_nLineMode != 1) {
        p.setY(y);
    }
}

void QShapeLine::MovePoint(int index, int dx, int dy)
{
    if (index < 0 || index >= m_points.size()) {
        return;
    }
    // Goes through SetPoint so that the line mode holds here too. Move can change the points
    // directly, since an equal shift keeps them aligned.
    SetPoint(index, m_points.at(index).x() + dx, m_points.at(index).y() + dy);
}

void QShapeLine::Move(int dx, int dy)
{
    for (QPoint& p : m_points) {
        p += QPoint(dx, dy);
    }
}

void QShapeLine::MousePressed(const QPoint& pos)
{
    PressFirstPoint(pos, m_points, DrawStateDrawing);
}

void QShapeLine::LeftButtonReleased(const QPoint& pos)
{
    if (EndDrag()) {
        return;
    }
    if (m_eDrawState != DrawStateDrawing || !IsInsideParent()) {
        return;
    }
    // The rubber point is the last one allowed, so this click fixes it and ends the line without
    // appending another.
    if (m_nCurrentIndex >= m_nMaxPointCount - 1) {
        SetDrawState(DrawStateCompleted);
        return;
    }
    AddPoint(pos.x(), pos.y());
    ++m_nCurrentIndex;
}

void QShapeLine::RightButtonReleased(const QPoint&)
{
    if (m_eDrawState != DrawStateDrawing || m_nCurrentIndex < m_nMinPointCount) {
        return;
    }
    // The rubber point was not confirmed by a left click and is removed; the index then names the
    // last fixed point.
    if (m_nCurrentIndex < m_points.size()) {
        m_points.removeAt(m_nCurrentIndex);
    }
    --m_nCurrentIndex;
    SetDrawState(DrawStateCompleted);
}

void QShapeLine::MouseMoved(const QPoint& pos)
{
    if (m_eDrawState == DrawStateDrawing) {
        SetPoint(m_nCurrentIndex, pos.x(), pos.y());
    }
}

void QShapeLine::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    DragStep(pos, delta);
}

void QShapeLine::ScalePoints(const QRect& from, const QRect& to)
{
    m_points = MapPoints(m_points, from, to);
}
