/*
 * Records, checks and draws two boundary lines that share one running point index. While drawing,
 * the point at m_nCurrentIndex is a rubber point: MouseMoved moves it, a left click fixes it and
 * appends the next, and a right click ends the current line early. The first line comes first; the
 * click that fixes the second line's first point decides which line is left, and SidesValid holds
 * the lines to that from then on. DrawFigures serves both Draw and DrawWithStyle, the latter with
 * mapped copies of the lines.
 */
#include "Drawing/qshapelane.h"

#include "Drawing/ivsgeometry.h"

QShapeLane::QShapeLane(QObject* parent) : QIShapeBase(parent) {}

QList<QPoint> QShapeLane::GetPoints()
{
    QList<QPoint> outline;
    if (m_firstLine.isEmpty()) {
        return outline;
    }
    outline = m_firstLine;
    // The second line is walked backwards so that the outline goes round the lane. With a, b as
    // the first line and c, d as the second it reads a, b, d, c, a; in forward order two lines
    // running the same way would give a crossed figure.
    for (int i = m_secondLine.size() - 1; i >= 0; --i) {
        outline.append(m_secondLine.at(i));
    }
    outline.append(m_firstLine.first());
    return outline;
}

void QShapeLane::Reset()
{
    m_firstLine.clear();
    m_secondLine.clear();
    // Side 0 makes SidesValid accept any position until the next lane has its sides decided.
    m_nFirstSide = 0;
    m_nSecondSide = 0;
    m_nDrawingLine = 0;
    m_nCurrentIndex = 0;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Reset();
    }
    SetDrawState(DrawStateReady);
}

namespace {

QString SideName(int side)
{
    if (side == 1) {
        return QObject::tr("Left");
    }
    if (side == 2) {
        return QObject::tr("Right");
    }
    return QString();
}

}  // namespace

void QShapeLane::DrawFigures(QShapeDrawer* drawer, const QList<QPoint>& first, const QList<QPoint>& second,
                             const QString& name, const QColor& colour, int selected, const QRect& area)
{
    drawer->SetPen(2, colour, 1);
    // While the first line is still being drawn it is shown alone, without side names or joining
    // lines.
    const bool drawingFirst = (m_eDrawState == DrawStateReady || m_eDrawState == DrawStateDrawing)
                              && m_nDrawingLine == 0;
    if (drawingFirst) {
        if (!first.isEmpty()) {
            drawer->DrawPolyline(first, 3, selected);
            drawer->DrawSegmentMarks(first, 2, 2, false, area, QStringList());
        }
        return;
    }
    const QList<QPoint>* lines[2] = {&first, &second};
    const int sides[2] = {m_nFirstSide, m_nSecondSide};
    for (int i = 0; i < 2; ++i) {
        const QList<QPoint>& line = *lines[i];
        if (line.isEmpty()) {
            continue;
        }
        drawer->DrawPolyline(line, 3, selected);
        drawer->DrawSegmentMarks(line, 2, 2, false, area, QStringList());
        // SideName is empty while the side is unknown, so the label has no letters before the
        // second line's first point is fixed.
        drawer->DrawText(SideName(sides[i]), line.first().x(), line.first().y(), area, 0);
    }
    if (first.isEmpty() || second.isEmpty()) {
        return;
    }
    // The second pen is set only after both boundaries are drawn, since it applies to whatever
    // follows: the lines joining the two first points and the two last points.
    drawer->SetPen(1, colour, 3);
    drawer->DrawLineWithMarks(first.first().x(), first.first().y(), second.first().x(), second.first().y(), 0, 0);
    drawer->DrawLineWithMarks(first.last().x(), first.last().y(), second.last().x(), second.last().y(), 0, 0);
    if (m_eDrawState != DrawStateReady && m_eDrawState != DrawStateDrawing && first.size() >= 2
        && second.size() >= 2) {
        // The name goes midway between the middles of the two first segments. Lines (0, 0)-(0,
        // 100) and (40, 0)-(40, 100) give (0, 50) and (40, 50), so the text is centred on (20,
        // 50).
        const QPoint m1 = IvsGeometry::RoundedMidpoint(first.at(0), first.at(1));
        const QPoint m2 = IvsGeometry::RoundedMidpoint(second.at(0), second.at(1));
        const QPoint centre = IvsGeometry::RoundedMidpoint(m1, m2);
        drawer->DrawText(name, 0, 0, QRect(centre.x() - 10, centre.y() - 10, 20, 20), 1);
    }
}

void QShapeLane::DrawWithStyle(HDC dc, QShapeDrawer* drawer, const QString* name, const QColor* colour,
                               const int*, const int* selected, const QRect* area)
{
    // A null argument falls back to the lane's own value. The mapping yields separate lists, so
    // drawing on another canvas leaves the stored lines unchanged.
    QShapeDrawer* target = drawer ? drawer : &m_drawer;
    // Another canvas (an imitation's) may be of another size: the lane keeps its place in the picture.
    const QList<QPoint> first = area ? MapPoints(m_firstLine, m_area, *area) : m_firstLine;
    const QList<QPoint> second = area ? MapPoints(m_secondLine, m_area, *area) : m_secondLine;
    target->SetDC(dc);
    DrawFigures(target, first, second, name ? *name : m_strName, colour ? *colour : m_color,
                selected ? *selected : m_nSelectedMark, area ? *area : m_area);
}

void QShapeLane::Draw(HDC dc)
{
    if (!m_bVisible) {
        return;
    }
    m_drawFirstLine = m_firstLine;
    m_drawSecondLine = m_secondLine;
    // BeginDraw works on the copy, not on the stored first line. The children are drawn even when
    // it refuses the lane itself.
    if (BeginDraw(m_drawFirstLine)) {
        m_drawer.SetDC(dc);
        DrawFigures(&m_drawer, m_drawFirstLine, m_drawSecondLine, m_strName, m_color, m_nSelectedMark, m_area);
    }
    DrawChildren(dc);
}

void QShapeLane::AddPoint(int x, int y)
{
    (m_nDrawingLine == 0 ? m_firstLine : m_secondLine).append(QPoint(x, y));
}

// Turns the running index into a point: with three points in the first line, index 4 is the second
// line's point 1. An index out of range gives null, which SetPoint and MovePoint ignore. Use the
// pointer at once, as adding or removing points can invalidate it.
QPoint* QShapeLane::PointAt(int index)
{
    if (index < 0) {
        return nullptr;
    }
    if (index < m_firstLine.size()) {
        return &m_firstLine[index];
    }
    index -= m_firstLine.size();
    if (index < m_secondLine.size()) {
        return &m_secondLine[index];
    }
    return nullptr;
}

void QShapeLane::SetPoint(int index, int x, int y)
{
    if (QPoint* p = PointAt(index)) {
        *p = QPoint(x, y);
    }
}

void QShapeLane::MovePoint(int index, int dx, int dy)
{
    if (QPoint* p = PointAt(index)) {
        *p += QPoint(dx, dy);
    }
}

void QShapeLane::Move(int dx, int dy)
{
    for (QPoint& p : m_firstLine) {
        p += QPoint(dx, dy);
    }
    for (QPoint& p : m_secondLine) {
        p += QPoint(dx, dy);
    }
}

void QShapeLane::MousePressed(const QPoint& pos)
{
    // SetLanePoints leaves m_nDrawingLine at 1, so a new drawing has to go back to the first line
    // before its points are added.
    if (m_eDrawState == DrawStateReady) {
        m_nDrawingLine = 0;
    }
    PressFirstPoint(pos, m_firstLine, DrawStateDrawing);
}

bool QShapeLane::SidesValid() const
{
    if (m_nFirstSide == 0 || m_nSecondSide == 0) {
        return true;
    }
    int secondSign = 0;
    if (m_nFirstSide == 1 && m_nSecondSide == 2) {
        // The sign the cross product must have for points of the second line, measured against the
        // first line's first segment. It matches the choice in LeftButtonReleased, where a
        // positive product makes the first line left.
        secondSign = 1;
    } else if (m_nFirstSide == 2 && m_nSecondSide == 1) {
        secondSign = -1;
    } else {
        return false;
    }
    if (m_firstLine.size() >= 2) {
        for (const QPoint& p : m_secondLine) {
            const int s = IvsGeometry::CrossProduct(m_firstLine.at(0), m_firstLine.at(1), p);
            // Zero fails too: a point in line with the first segment lies on neither side.
            if (secondSign > 0 ? s <= 0 : s >= 0) {
                return false;
            }
        }
    }
    // The same test seen from the other line, with the signs reversed: if the second line is right
    // of the first, the first must be left of the second.
    if (m_secondLine.size() >= 2) {
        for (const QPoint& p : m_firstLine) {
            const int s = IvsGeometry::CrossProduct(m_secondLine.at(0), m_secondLine.at(1), p);
            if (secondSign > 0 ? s >= 0 : s <= 0) {
                return false;
            }
        }
    }
    return true;
}

void QShapeLane::LeftButtonReleased(const QPoint& pos)
{
    // A release that ends a drag must not also count as a click that adds a point.
    if (EndDrag()) {
        return;
    }
    if (m_eDrawState != DrawStateDrawing || !IsInsideParent()) {
        return;
    }
    const QList<QPoint> outline = GetPoints();
    // The outline already contains the rubber point, so a click that would make the lane cross
    // itself or break the sides is ignored and the user can go on moving the point.
    if ((outline.size() > 3 && IvsGeometry::AnySegmentsCross(outline)) || !SidesValid()) {
        return;
    }
    const int firstSize = m_firstLine.size();
    if (m_nDrawingLine == 1 && m_nCurrentIndex == firstSize && firstSize >= 2) {
        // The click fixes the second line's first point, and with it which line is left.
        const int s = IvsGeometry::CrossProduct(m_firstLine.at(0), m_firstLine.at(1), pos);
        // A point in line with the first segment gives no side, so the click is ignored.
        if (s == 0) {
            return;
        }
        m_nFirstSide = s < 0 ? 2 : 1;
        m_nSecondSide = s < 0 ? 1 : 2;
    }
    // The first line has reached its maximum; with a maximum of 2 this happens at index 1. The
    // line must be switched before AddPoint, which appends to the line m_nDrawingLine names, so
    // the new rubber point opens the second line.
    if (m_nDrawingLine == 0 && m_nCurrentIndex == m_nMaxPointCount - 1) {
        m_nDrawingLine = 1;
        AddPoint(pos.x(), pos.y());
        ++m_nCurrentIndex;
        return;
    }
    // Counts from the first line's real length, as a right click may have ended it early. With a
    // maximum of 5 and a first line of 3 points, index 7 is the second line's fifth point.
    if (m_nDrawingLine == 1 && m_nCurrentIndex == m_nMaxPointCount + firstSize - 1) {
        SetDrawState(DrawStateCompleted);
        return;
    }
    AddPoint(pos.x(), pos.y());
    ++m_nCurrentIndex;
}

void QShapeLane::RightButtonReleased(const QPoint&)
{
    if (m_eDrawState != DrawStateDrawing) {
        return;
    }
    if (m_nDrawingLine == 0) {
        // The index equals the number of points fixed so far, so with a minimum of 2 the line can
        // end once points 0 and 1 are fixed and point 2 is the rubber point.
        if (m_nCurrentIndex >= m_nMinPointCount && !m_firstLine.isEmpty()) {
            // The rubber point becomes the second line's first point; the index now names it there.
            m_secondLine.append(m_firstLine.takeLast());
            m_nDrawingLine = 1;
        }
    } else if (m_nCurrentIndex >= m_firstLine.size() + m_nMinPointCount && !m_secondLine.isEmpty()) {
        // The rubber point was never clicked, so it is dropped, and the index steps back to the
        // last fixed point.
        m_secondLine.removeLast();
        --m_nCurrentIndex;
        SetDrawState(DrawStateCompleted);
    }
}

void QShapeLane::MouseMoved(const QPoint& pos)
{
    if (m_eDrawState == DrawStateDrawing) {
        SetPoint(m_nCurrentIndex, pos.x(), pos.y());
    }
}

void QShapeLane::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    DragStep(pos, delta);
}

bool QShapeLane::IsVertexMoveValid(int)
{
    return IsInsideParent() && SidesValid() && IsInArea();
}

bool QShapeLane::HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index)
{
    // Vertices are tested before the lines, because a grab box around a vertex also touches its
    // segments and would otherwise be reported as -1, the line as a whole. Indices follow the
    // running order PointAt expects.
    for (int i = 0; i < m_firstLine.size(); ++i) {
        if (grabRect.contains(m_firstLine.at(i))) {
            *index = i;
            return true;
        }
    }
    for (int i = 0; i < m_secondLine.size(); ++i) {
        if (grabRect.contains(m_secondLine.at(i))) {
            *index = m_firstLine.size() + i;
            return true;
        }
    }
    if (IvsGeometry::PolylinesTouch(grabBox, m_firstLine) || IvsGeometry::PolylinesTouch(grabBox, m_secondLine)) {
        *index = -1;
        return true;
    }
    return false;
}

QList<QPoint> QShapeLane::GetLeftLine() const
{
    if (m_nFirstSide == 1) {
        return m_firstLine;
    }
    if (m_nSecondSide == 1) {
        return m_secondLine;
    }
    // Empty until the sides are known.
    return QList<QPoint>();
}

QList<QPoint> QShapeLane::GetRightLine() const
{
    if (m_nFirstSide == 2) {
        return m_firstLine;
    }
    if (m_nSecondSide == 2) {
        return m_secondLine;
    }
    return QList<QPoint>();
}

void QShapeLane::SetLanePoints(const QList<QPoint>& first, const QList<QPoint>& second)
{
    m_firstLine = first;
    m_secondLine = second;
    // The sides follow from the argument order alone; the geometry is not checked here.
    m_nFirstSide = 1;
    m_nSecondSide = 2;
    // Without this, DrawFigures would show only the first line while the lane is in the ready
    // state.
    m_nDrawingLine = 1;
}

void QShapeLane::ScalePoints(const QRect& from, const QRect& to)
{
    m_firstLine = MapPoints(m_firstLine, from, to);
    m_secondLine = MapPoints(m_secondLine, from, to);
}
