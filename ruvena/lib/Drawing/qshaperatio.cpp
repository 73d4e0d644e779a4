/*
 * Keeps a rectangle and its two crossing bars in step. While the rectangle is being drawn,
 * RubberMoved rebuilds both bars around its centre. Later a drag on a bar arrives through
 * MouseDragShape in BarDragged, which moves the whole figure or resizes it about its centre, tests
 * the result and takes the step back if it fails. The bars are members that also sit in the child
 * list, so removal code has to detach them and must not delete them.
 */
#include "Drawing/qshaperatio.h"

namespace {

// Movable and vertex editing are off, so the bar's own MouseDragged changes nothing; with
// reporting on it first emits MouseDragShape, and the owner does the work.
void PrepareBar(QShapeRectangular& bar)
{
    bar.SetSymmetric(1);
    bar.SetEdgeMode(1);
    bar.SetMovable(false);
    bar.SetVertexEditable(false);
    bar.SetAutoStart(false);
    bar.SetReportDrags(true);
}

}  // namespace

QShapeRatio::QShapeRatio(QObject* parent) : QShapeRectangular(parent)
{
    // The release that adds the second point does not call MouseMoved, so the bars first appear
    // with the next mouse move.
    m_bMoveOnSecondPoint = false;
    SetSelfVisible(false);
    SetSelectable(false);
    PrepareBar(m_verticalBar);
    PrepareBar(m_horizontalBar);
    AddChildShape(&m_verticalBar);
    AddChildShape(&m_horizontalBar);
    connect(&m_verticalBar, &QIShapeBase::MouseDragShape, this, &QShapeRatio::verChildMouseLeftDrag);
    connect(&m_horizontalBar, &QIShapeBase::MouseDragShape, this, &QShapeRatio::horChildMouseLeftDrag);
}

void QShapeRatio::Reset()
{
    QShapeRectangular::Reset();
    // The base Reset also resets the children and leaves them Ready. The bars are never drawn by
    // clicks of their own, so they go back to Idle, which has to happen after that call.
    m_verticalBar.SetDrawState(DrawStateIdle);
    m_horizontalBar.SetDrawState(DrawStateIdle);
}

bool QShapeRatio::RemoveChildShape(QIShapeBase* child)
{
    if (child && (child == &m_verticalBar || child == &m_horizontalBar) && m_childShapes.contains(child)) {
        TakeChildShape(child);
        return true;
    }
    return QShapeRectangular::RemoveChildShape(child);
}

void QShapeRatio::ClearChildShapes()
{
    // The loop runs over a copy because it edits m_childShapes; the bars stay in the list.
    QList<QIShapeBase*> others = m_childShapes;
    others.removeAll(&m_verticalBar);
    others.removeAll(&m_horizontalBar);
    for (QIShapeBase* child : qAsConst(others)) {
        child->ClearChildShapes();
        m_childShapes.removeAll(child);
    }
    qDeleteAll(others);
}

void QShapeRatio::SetRects(int vx0, int vy0, int vx1, int vy1, int hx0, int hy0, int hx1, int hy1)
{
    m_verticalBar.SetRect(vx0, vy0, vx1, vy1);
    m_horizontalBar.SetRect(hx0, hy0, hx1, hy1);
    // A vertical bar (40, 0)-(60, 100) and a horizontal bar (0, 40)-(100, 60) give the rectangle
    // (0, 0)-(100, 100).
    SetRect(hx0, vy0, hx1, vy1);
}

void QShapeRatio::SetCentreRects(int cx, int cy, int vw, int vh, int hw, int hh)
{
    m_verticalBar.SetCentreRect(cx, cy, vw, vh);
    m_horizontalBar.SetCentreRect(cx, cy, hw, hh);
    SetCentreRect(cx, cy, hw, vh);
}

bool QShapeRatio::CanFixPoint()
{
    if (!IsInsideParent()) {
        return false;
    }
    // With both points down the vertical bar must exist too, so a rectangle that RubberMoved found
    // too small cannot be completed.
    return !(m_points.size() == 2 && m_verticalBar.GetRectPoints().size() < 2);
}

void QShapeRatio::RubberMoved()
{
    // Under 45 pixels either way the plain outline stands in for the cross and the bars are
    // emptied; Reset leaves them Ready, hence the Idle after it.
    if (GetWidth() < 45 || GetHeight() < 45) {
        SetSelfVisible(true);
        m_verticalBar.Reset();
        m_verticalBar.SetDrawState(DrawStateIdle);
        m_horizontalBar.Reset();
        m_horizontalBar.SetDrawState(DrawStateIdle);
        return;
    }
    SetSelfVisible(false);
    const QPoint c = GetCenter();
    const QSize size = GetSize();
    // GetSize is signed, and the 20 takes the same sign so that corner numbers agree between bar
    // and rectangle. Points (100, 100) and (40, 40) give a vertical bar from (80, 100) to (60,
    // 40), whose corner 0 is bottom right like the rectangle's.
    m_verticalBar.SetCentreRect(c.x(), c.y(), size.width() < 0 ? -20 : 20, size.height());
    m_horizontalBar.SetCentreRect(c.x(), c.y(), size.width(), size.height() < 0 ? -20 : 20);
}

void QShapeRatio::verChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect)
{
    BarDragged(&m_verticalBar, curPoint, dragDirect);
}

void QShapeRatio::horChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect)
{
    BarDragged(&m_horizontalBar, curPoint, dragDirect);
}

// The edge number serves as a corner number, which works because d has only the component across
// the edge. Edge 1 with d = (3, 0) moves one side by 3 and the other by -3: the width changes by 6
// and the centre stays.
void QShapeRatio::ResizeSymmetric(QShapeRectangular* shape, int edge, const QPoint& d)
{
    shape->MovePoint(edge, d.x(), d.y());
    shape->MovePoint((edge + 2) % 4, -d.x(), -d.y());
}

void QShapeRatio::BarDragged(QShapeRectangular* bar, const QPoint& curPoint, const QPoint& dragDirect)
{
    // The bar's own drag step follows this report; while the report is handled it must not report again.
    bar->SetReportDrags(false);
    // The destructor turns reporting back on at every return below.
    struct Restore {
        QShapeRectangular* bar;
        ~Restore() { bar->SetReportDrags(true); }
    } restore{bar};

    if (bar->GetDrawState() == DrawStateSelected) {
        bar->SetDrawState(DrawStateDragging);
    }
    if (bar->GetDrawState() != DrawStateDragging) {
        return;
    }
    // After a refused step, further steps count only while the pointer is over the same part of
    // the bar that was grabbed.
    if (m_bDragBlocked) {
        int index = 0;
        if (bar->HitTest(curPoint, &index) != bar || index != bar->GetCurrentIndex()) {
            return;
        }
    }
    const int index = bar->GetCurrentIndex();
    // Grabbing a bar by a corner moves the whole figure. Move shifts only this rectangle's points,
    // so the children need the same shift, and both are undone if the new place is not allowed.
    if (index >= 0) {
        if (!m_bMovable) {
            return;
        }
        Move(dragDirect.x(), dragDirect.y());
        MoveChildren(dragDirect);
        if (!(IsInsideParent() && IsInArea())) {
            Move(-dragDirect.x(), -dragDirect.y());
            MoveChildren(-dragDirect);
            m_bDragBlocked = true;
        }
        return;
    }
    if (index < -4) {
        return;
    }
    if (!m_bVertexEditable) {
        m_bDragBlocked = false;
        return;
    }
    // Index -2 becomes edge 1. Edges 1 and 3 move in x, edges 0 and 2 in y.
    const int edge = -1 - index;
    const bool xSide = edge == 1 || edge == 3;
    const QPoint d = xSide ? QPoint(dragDirect.x(), 0) : QPoint(0, dragDirect.y());
    const bool vertical = bar == &m_verticalBar;
    // Only the edges at a bar's ends resize the rectangle as well; its long edges change just the
    // bar's thickness.
    const bool withRect = vertical ? !xSide : xSide;
    ResizeSymmetric(bar, edge, d);
    if (withRect) {
        ResizeSymmetric(this, edge, d);
    }
    bool valid = false;
    if (vertical && xSide) {
        // Beside a horizontal bar 100 wide, the vertical bar may be 11 to 89 wide.
        valid = m_verticalBar.GetWidth() >= 11 && m_verticalBar.GetWidth() < m_horizontalBar.GetWidth() - 10
                && IsInArea();
    } else if (vertical) {
        // With a horizontal bar 20 high, the rectangle must stay at least 31 high.
        valid = IsInsideParent() && m_horizontalBar.GetHeight() + 10 < GetHeight() && IsInArea();
    } else if (xSide) {
        valid = IsInsideParent() && m_verticalBar.GetWidth() + 10 < GetWidth() && IsInArea();
    } else {
        valid = m_horizontalBar.GetHeight() < m_verticalBar.GetHeight() - 10 && m_horizontalBar.GetHeight() > 10
                && IsInArea();
    }
    if (!valid) {
        ResizeSymmetric(bar, edge, -d);
        if (withRect) {
            ResizeSymmetric(this, edge, -d);
        }
        m_bDragBlocked = true;
    }
}
