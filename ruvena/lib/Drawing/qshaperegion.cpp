#include "Drawing/qshaperegion.h"

#include "Drawing/ivsgeometry.h"

QShapeRegion::QShapeRegion(QObject* parent) : QIShapeBase(parent) {}

QList<QPoint> QShapeRegion::GetPoints()
{
    return m_points;
}

void QShapeRegion::Reset()
{
    m_points.clear();
    m_nCurrentIndex = 0;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Reset();
    }
    SetDrawState(DrawStateReady);
}

void QShapeRegion::DrawFigures(QShapeDrawer* drawer, const QList<QPoint>& points, const QString& name,
                               int selected, const QRect& area)
{
    if (points.isEmpty()) {
        return;
    }
    drawer->DrawPolygon(points, 3, selected);
    drawer->DrawRegionMark(points, m_nRegionMarkType, false, area);
    drawer->DrawSegmentMarks(points, m_nSegmentMarkType, m_nSegmentMarkRange, true, area, m_segmentTexts);
    drawer->DrawText(name, points.first().x(), points.first().y(), area, 0);
}

void QShapeRegion::DrawWithStyle(HDC dc, QShapeDrawer* drawer, const QString* name, const QColor* colour,
                                 const int*, const int* selected, const QRect* area)
{
    QShapeDrawer* target = drawer ? drawer : &m_drawer;
    // Another canvas (an imitation's) may be of another size: the region keeps its place in the picture.
    const QList<QPoint> points = area ? MapPoints(m_points, m_area, *area) : m_points;
    target->SetDC(dc);
    target->SetPen(2, colour ? *colour : m_color, 1);
    DrawFigures(target, points, name ? *name : m_strName, selected ? *selected : m_nSelectedMark,
                area ? *area : m_area);
}

void QShapeRegion::Draw(HDC dc)
{
    if (!m_bVisible) {
        return;
    }
    m_drawPoints = m_points;
    if (BeginDraw(m_drawPoints) && !m_drawPoints.isEmpty()) {
        m_drawer.SetDC(dc);
        DrawFigures(&m_drawer, m_drawPoints, m_strName, m_nSelectedMark, m_area);
    }
    DrawChildren(dc);
}

void QShapeRegion::AddPoint(int x, int y)
{
    m_points.append(QPoint(x, y));
}

void QShapeRegion::SetPoint(int index, int x, int y)
{
    if (index >= 0 && index < m_points.size()) {
        m_points[index] = QPoint(x, y);
    }
}

void QShapeRegion::MovePoint(int index, int dx, int dy)
{
    if (index >= 0 && index < m_points.size()) {
        m_points[index] += QPoint(dx, dy);
    }
}

void QShapeRegion::Move(int dx, int dy)
{
    for (QPoint& p : m_points) {
        p += QPoint(dx, dy);
    }
}

void QShapeRegion::SetRegionPoints(const QList<QPoint>& points)
{
    if (!points.isEmpty() && points.first() == points.last()) {
        m_points = points;
    }
}

bool QShapeRegion::NewestSegmentCrosses() const
{
    const int n = m_points.size();
    if (n < 3) {
        return false;
    }
    const QPoint& a = m_points.at(n - 2);
    const QPoint& b = m_points.at(n - 1);
    for (int i = 0; i <= n - 3; ++i) {
        if (IvsGeometry::SegmentsIntersect(a, b, m_points.at(i), m_points.at(i + 1)) != 0) {
            return true;
        }
    }
    return false;
}

bool QShapeRegion::PassesDrawChecks()
{
    return IsInsideParent() && !NewestSegmentCrosses() && IsInArea() && CheckRelation();
}

bool QShapeRegion::AcceptsFirstPoint()
{
    return IsInsideParent() && IsInArea() && CheckRelation();
}

void QShapeRegion::MousePressed(const QPoint& pos)
{
    PressFirstPoint(pos, m_points, DrawStateDrawing);
}

void QShapeRegion::LeftButtonReleased(const QPoint& pos)
{
    if (EndDrag()) {
        return;
    }
    if (m_eDrawState != DrawStateDrawing || !PassesDrawChecks()) {
        return;
    }
    if (m_nCurrentIndex < m_nMaxPointCount - 1) {
        AddPoint(pos.x(), pos.y());
        ++m_nCurrentIndex;
        return;
    }
    m_points.append(m_points.first());
    if (PassesDrawChecks()) {
        SetDrawState(DrawStateCompleted);
    } else {
        m_points.removeLast();
    }
}

void QShapeRegion::RightButtonReleased(const QPoint& pos)
{
    if (m_eDrawState != DrawStateDrawing || m_nCurrentIndex < m_nMinPointCount
        || m_nCurrentIndex >= m_points.size()) {
        return;
    }
    m_points[m_nCurrentIndex] = m_points.first();
    if (PassesDrawChecks()) {
        SetDrawState(DrawStateCompleted);
    } else {
        m_points[m_nCurrentIndex] = pos;
    }
}

void QShapeRegion::MouseMoved(const QPoint& pos)
{
    if (m_eDrawState == DrawStateDrawing) {
        SetPoint(m_nCurrentIndex, pos.x(), pos.y());
    }
}

void QShapeRegion::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    DragStep(pos, delta);
}

bool QShapeRegion::IsWholeMoveValid()
{
    return IsInsideParent() && IsInArea() && CheckRelation();
}

void QShapeRegion::DragVertex(int index, const QPoint& delta)
{
    // The first corner and the closing point are one corner.
    const bool closed = m_points.size() > 1 && m_points.first() == m_points.last();
    MovePoint(index, delta.x(), delta.y());
    if (index == 0 && closed) {
        MovePoint(m_points.size() - 1, delta.x(), delta.y());
    }
}

bool QShapeRegion::IsVertexMoveValid(int)
{
    return IsInsideParent() && !IvsGeometry::AnySegmentsCross(m_points) && IsInArea() && ChildrenInside()
           && CheckRelation();
}

void QShapeRegion::ScalePoints(const QRect& from, const QRect& to)
{
    m_points = MapPoints(m_points, from, to);
}
