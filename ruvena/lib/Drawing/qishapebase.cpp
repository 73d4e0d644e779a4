/*
 * Holds what the rule shapes share: a tree of child shapes, the hit test, the draw state and the
 * mouse drag. Points are read through GetPoints and changed through AddPoint, Move and MovePoint.
 * A drag step applies its change first, checks it against the parent's outline and the area, and
 * takes it back when the check fails. ShapeRelation supplies the codes that the containment and
 * relation checks compare, and area changes pass from a shape down to its children.
 */
#include "Drawing/qishapebase.h"

#include "Drawing/ivsgeometry.h"

QIShapeBase::QIShapeBase(QObject* parent) : QObject(parent)
{
    m_drawer.SetPen(2, m_color, m_nPenStyle);
}

QIShapeBase::~QIShapeBase() = default;

void QIShapeBase::DrawWithStyle(HDC, QShapeDrawer*, const QString*, const QColor*, const int*, const int*,
                                const QRect*)
{
}

// Looks at direct children only; a shape deeper in the tree gives false. After true the child has
// been deleted and the caller's pointer must not be used.
bool QIShapeBase::RemoveChildShape(QIShapeBase* child)
{
    if (!child || !m_childShapes.contains(child)) {
        return false;
    }
    m_childShapes.removeAll(child);
    child->ClearChildShapes();
    delete child;
    return true;
}

void QIShapeBase::ClearChildShapes()
{
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->ClearChildShapes();
    }
    // The list is emptied before the shapes are deleted, so nothing that runs during their
    // destruction can find a dying shape in it.
    const QList<QIShapeBase*> children = m_childShapes;
    m_childShapes.clear();
    qDeleteAll(children);
}

// With m_bVisible off the whole subtree is out of the mouse's reach; with m_bSelfVisible off only
// this outline is skipped and the children are still tried. The shape comes before its children,
// and the first hit in list order wins.
QIShapeBase* QIShapeBase::HitTest(const QPoint& pos, int* index)
{
    if (!m_bVisible) {
        return nullptr;
    }
    int unused = 0;
    int* out = index ? index : &unused;
    const int x = pos.x();
    const int y = pos.y();
    const QList<QPoint> box = {QPoint(x - 6, y - 6), QPoint(x + 6, y - 6), QPoint(x + 6, y + 6),
                               QPoint(x - 6, y + 6), QPoint(x - 6, y - 6)};
    // For pos (100, 100) this covers 94 to 105 on both axes, because a QRect 12 wide ends at left
    // + 11.
    const QRect boxRect(x - 6, y - 6, 12, 12);
    *out = 0;
    if (m_bSelfVisible && HitSelf(box, boxRect, out)) {
        return this;
    }
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        if (QIShapeBase* hit = child->HitTest(pos, out)) {
            return hit;
        }
    }
    return nullptr;
}

bool QIShapeBase::HitSelf(const QList<QPoint>& grabBox, const QRect& grabRect, int* index)
{
    const QList<QPoint> points = GetPoints();
    // Vertices go before the outline, since near a corner the box may meet both. The index later
    // decides whether a drag moves that vertex or, at -1, the whole shape. Where vertices overlap,
    // the lowest index wins.
    for (int i = 0; i < points.size(); ++i) {
        if (grabRect.contains(points.at(i))) {
            *index = i;
            return true;
        }
    }
    if (IvsGeometry::PolylinesTouch(grabBox, points)) {
        *index = -1;
        return true;
    }
    return false;
}

void QIShapeBase::PressFirstPoint(const QPoint& pos, QList<QPoint>& points, eDrawState next)
{
    if (m_eDrawState != DrawStateReady) {
        return;
    }
    AddPoint(pos.x(), pos.y());
    // The point is added first and judged afterwards. A refusal empties the list and leaves the
    // state at DrawStateReady, so the next press can try again.
    if (AcceptsFirstPoint()) {
        m_nCurrentIndex = 0;
        SetDrawState(next);
    } else {
        points.clear();
    }
}

bool QIShapeBase::EndDrag()
{
    if (m_eDrawState != DrawStateDragging) {
        return false;
    }
    SetDrawState(DrawStateSelected);
    return true;
}

bool QIShapeBase::IsInArea()
{
    // The area's four edges count as inside, and a shape without points passes.
    const QList<QPoint> points = GetPoints();
    for (const QPoint& p : points) {
        if (p.x() < m_area.left() || p.x() > m_area.right() || p.y() < m_area.top() || p.y() > m_area.bottom()) {
            return false;
        }
    }
    return true;
}

bool QIShapeBase::ChildrenInside()
{
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        if (ShapeRelation(this, child) != 2) {
            return false;
        }
    }
    return true;
}

bool QIShapeBase::CheckRelation()
{
    if (m_nRelation == -1) {
        return true;
    }
    QList<QIShapeBase*> shapes;
    // A non-empty m_pRelationShapes replaces the siblings; with neither a list nor a parent the
    // check passes. If the required relation is 0, a sibling whose outline crosses this one gives
    // 1 and fails it.
    if (m_pRelationShapes && !m_pRelationShapes->isEmpty()) {
        shapes = *m_pRelationShapes;
    } else if (m_pParent) {
        shapes = m_pParent->m_childShapes;
    } else {
        return true;
    }
    for (QIShapeBase* other : qAsConst(shapes)) {
        if (other && other != this && ShapeRelation(this, other) != m_nRelation) {
            return false;
        }
    }
    return true;
}

bool QIShapeBase::IsIncomplete()
{
    // A hidden shape counts as complete, and its children are not asked.
    if (!m_bVisible) {
        return false;
    }
    if (m_bSelfVisible) {
        if (m_eDrawState == DrawStateReady || m_eDrawState == DrawStateDrawing || m_eDrawState == DrawStateDragging
            || GetPoints().isEmpty()) {
            return true;
        }
    }
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        if (child->IsIncomplete()) {
            return true;
        }
    }
    return false;
}

int QIShapeBase::AddChildShape(QIShapeBase* child)
{
    m_childShapes.append(child);
    child->m_pParent = this;
    // The child takes this shape's area, which rescales its points if it was built at another size
    // and implements ScalePoints.
    child->SetArea(m_area.left(), m_area.top(), m_area.right(), m_area.bottom());
    return m_childShapes.size() - 1;
}

// Deletes nothing, unlike RemoveChildShape: the shape keeps its own children and its area, and the
// caller has to look after it.
QIShapeBase* QIShapeBase::TakeChildShape(QIShapeBase* child)
{
    m_childShapes.removeAll(child);
    if (child) {
        child->m_pParent = nullptr;
    }
    return child;
}

int QIShapeBase::GetChildLevel(QIShapeBase* shape)
{
    if (shape == this) {
        return 0;
    }
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        const int level = child->GetChildLevel(shape);
        // A miss must be caught before one is added, or -1 would turn into level 0. A grandchild
        // comes out as 0 + 1 + 1 = 2.
        if (level >= 0) {
            return level + 1;
        }
    }
    return -1;
}

bool QIShapeBase::HasDescendant(QIShapeBase* shape)
{
    return shape && shape != this && GetChildLevel(shape) > 0;
}

void QIShapeBase::SetChildrenVisible(bool visible)
{
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->SetVisible(visible);
    }
}

void QIShapeBase::SetDrawState(eDrawState state)
{
    // A shape that cannot be selected ignores the request completely: state and mark stay, and no
    // signal goes out.
    if (state == DrawStateSelected && !m_bSelectable) {
        return;
    }
    m_nSelectedMark = (state == DrawStateSelected || state == DrawStateDragging) ? 1 : 0;
    const eDrawState previous = m_eDrawState;
    m_eDrawState = state;
    // Sent after the new state is stored, so a directly connected slot already reads it. It is
    // also sent when the state is set to the value it had.
    emit DrawStateChanged(state, previous);
}

void QIShapeBase::SetColor(QColor colour)
{
    m_color = colour;
    m_drawer.SetPen(2, m_color, m_nPenStyle);
}

void QIShapeBase::SetPenStyle(int style)
{
    m_nPenStyle = style;
    m_drawer.SetPen(2, m_color, m_nPenStyle);
}

void QIShapeBase::SetArea(int left, int top, int right, int bottom)
{
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    // Only a change of size rescales the points. ScalePoints runs while m_area still holds the old
    // area.
    if (area.size() != m_area.size()) {
        ScalePoints(m_area, area);
    }
    m_area = area;
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->SetArea(left, top, right, bottom);
    }
}

void QIShapeBase::SetTexts(int segmentMarkType, int segmentMarkRange, QStringList texts)
{
    m_nSegmentMarkType = segmentMarkType;
    m_nSegmentMarkRange = segmentMarkRange;
    m_segmentTexts = texts;
}

void QIShapeBase::ScalePoints(const QRect&, const QRect&) {}

namespace {

// An area's extent: 0 .. width maps onto 0 .. 8191 of the picture.
bool HasExtent(const QRect& area)
{
    return area.right() > area.left() && area.bottom() > area.top();
}

}  // namespace

QList<QPoint> QIShapeBase::MapPoints(const QList<QPoint>& points, const QRect& from, const QRect& to)
{
    // An area not yet given a size would cause a division by zero or fold the points together, so
    // they are returned unchanged.
    if (!HasExtent(from) || !HasExtent(to) || from == to) {
        return points;
    }
    // Uses right minus left because QRect's width() is one larger. From 0..100 to 0..200 the
    // factor is 2 and x 51 becomes 102.
    const double sx = double(to.right() - to.left()) / (from.right() - from.left());
    const double sy = double(to.bottom() - to.top()) / (from.bottom() - from.top());
    QList<QPoint> mapped;
    mapped.reserve(points.size());
    for (const QPoint& p : points) {
        mapped.append(QPoint(to.left() + qRound((p.x() - from.left()) * sx),
                             to.top() + qRound((p.y() - from.top()) * sy)));
    }
    return mapped;
}

namespace {

// Every point of inner lies inside outer (true for no points). Only a closed outline holds anything: the
// winding test over an open polyline's segments alone can count a point beside a bent line as inside.
bool AllInside(const QList<QPoint>& inner, const QList<QPoint>& outer)
{
    const bool closed = !outer.isEmpty() && outer.first() == outer.last();
    for (const QPoint& p : inner) {
        if (!closed || !IvsGeometry::PointInPolygon(p, outer)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns 1 when the outlines cross, 2 when b lies inside a, 3 when a lies inside b, and 0 when
// they are apart. Swapping the arguments swaps 2 and 3.
int QIShapeBase::ShapeRelation(QIShapeBase* a, QIShapeBase* b)
{
    const QList<QPoint> pa = a ? a->GetPoints() : QList<QPoint>();
    // The two shapes may hold pixels of differently sized areas, so b's points are brought to a's
    // area before comparing.
    const QList<QPoint> pb = b ? MapPoints(b->GetPoints(), b->m_area, a ? a->m_area : b->m_area) : QList<QPoint>();
    // Crossing is tested first because AllInside looks at vertices only: an edge can leave a
    // concave outline between two vertices that are both inside.
    if (IvsGeometry::PolylinesTouch(pa, pb)) {
        return 1;
    }
    if (AllInside(pb, pa)) {
        return 2;
    }
    return AllInside(pa, pb) ? 3 : 0;
}

bool QIShapeBase::IsInsideParent()
{
    return !m_pParent || ShapeRelation(m_pParent, this) == 2;
}

// Tells the caller whether to draw its own outline. The signal for a shape without points goes out
// even when that answer is false.
bool QIShapeBase::BeginDraw(const QList<QPoint>& snapshot)
{
    if (m_bAutoStart && snapshot.isEmpty()) {
        emit HaveNoPointShape(this);
    }
    return m_bSelfVisible;
}

void QIShapeBase::DrawChildren(HDC dc)
{
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Draw(dc);
    }
}

bool QIShapeBase::DragGoesOn(const QPoint& pos)
{
    // The first drag step after a selection switches the state; from any state other than these
    // two the drag does nothing.
    if (m_eDrawState == DrawStateSelected) {
        SetDrawState(DrawStateDragging);
    }
    return m_eDrawState == DrawStateDragging && !(m_bDragBlocked && !DragResumesAt(pos));
}

bool QIShapeBase::MoveWhole(const QPoint& delta)
{
    // The move is tried, judged in place and undone by the opposite delta. The children follow
    // only after it is accepted, so a refusal has nothing to restore in them.
    Move(delta.x(), delta.y());
    if (!IsWholeMoveValid()) {
        Move(-delta.x(), -delta.y());
        m_bDragBlocked = true;
        return false;
    }
    MoveChildren(delta);
    return true;
}

// While a drag is blocked the cursor runs ahead of the shape. The drag resumes once the cursor is
// back on the same vertex, or on the outline for index -1, so the shape does not trail at a
// distance.
bool QIShapeBase::DragResumesAt(const QPoint& pos)
{
    int index = 0;
    return HitTest(pos, &index) == this && index == m_nCurrentIndex;
}

void QIShapeBase::DragStep(const QPoint& pos, const QPoint& delta)
{
    if (!DragGoesOn(pos)) {
        return;
    }
    if (m_nCurrentIndex == -1) {
        if (!m_bMovable) {
            return;
        }
        if (!MoveWhole(delta)) {
            return;
        }
    } else {
        if (!m_bVertexEditable) {
            return;
        }
        DragVertex(m_nCurrentIndex, delta);
        if (!IsVertexMoveValid(m_nCurrentIndex)) {
            // Undoing relies on DragVertex being reversible: an override that does not return
            // exactly to the start under -delta would let the shape drift at each refused step.
            DragVertex(m_nCurrentIndex, -delta);
            m_bDragBlocked = true;
            return;
        }
    }
    m_bDragBlocked = false;
}

bool QIShapeBase::IsWholeMoveValid()
{
    return IsInsideParent() && IsInArea();
}

void QIShapeBase::DragVertex(int index, const QPoint& delta)
{
    MovePoint(index, delta.x(), delta.y());
}

bool QIShapeBase::IsVertexMoveValid(int)
{
    return IsInsideParent() && IsInArea();
}

// The children are not checked again, since the same delta keeps their place relative to this
// shape.
void QIShapeBase::MoveChildren(const QPoint& delta)
{
    for (QIShapeBase* child : qAsConst(m_childShapes)) {
        child->Move(delta.x(), delta.y());
    }
}
