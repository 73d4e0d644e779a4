/*
 * Passes mouse events to one current shape and paints the whole set, with each step that touches
 * the lists under the same recursive mutex. A shape without points reports itself through a queued
 * signal; ShapeHasNoPoints checks it again and StartDrawShape resets and queues it. The head of
 * that queue becomes current and so receives the clicks that give it points. The queue moves on
 * only when StartDrawShape runs again, for instance on a report from a shape still waiting.
 * Removals work from the inside out: children first, then the shape, then the choice of a new
 * current shape.
 */
#include "Drawing/qshapeoperator.h"

#include <QMutexLocker>

QShapeOperator::QShapeOperator(QObject* parent) : QObject(parent) {}

// UniqueConnection makes a second call for the same shape add nothing, so one report still means
// one slot call. Queued delivery also keeps Reset from emptying a shape's points in the middle of
// its own Draw.
void QShapeOperator::ConnectStart(QIShapeBase* shape)
{
    // Shapes find themselves empty while drawn on the render thread; drawing starts on the GUI thread.
    connect(shape, &QIShapeBase::HaveNoPointShape, this, &QShapeOperator::ShapeHasNoPoints,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

int QShapeOperator::AddShape(QIShapeBase* shape)
{
    if (!shape) {
        return -1;
    }
    QMutexLocker locker(&m_mutex);
    ConnectStart(shape);
    for (QIShapeBase* child : shape->GetChildShapes()) {
        ConnectStart(child);
    }
    // The shape takes over the area already in force, so shapes may be added before or after
    // SetArea.
    shape->SetArea(m_area.left(), m_area.top(), m_area.right(), m_area.bottom());
    m_shapes.append(shape);
    return m_shapes.size() - 1;
}

// Returns the length of the list passed in, not an index; a null entry is skipped by AddShape but
// still counted, so {a, null, b} gives 3. The lock is taken per shape, so a frame may be painted
// between two additions.
int QShapeOperator::AddShapes(const QList<QIShapeBase*>& shapes)
{
    for (QIShapeBase* shape : shapes) {
        AddShape(shape);
    }
    return shapes.size();
}

int QShapeOperator::AddChildShape(QIShapeBase* parent, QIShapeBase* child)
{
    if (!parent || !child) {
        return -1;
    }
    QMutexLocker locker(&m_mutex);
    ConnectStart(child);
    return parent->AddChildShape(child);
}

// Takes no lock itself; Clear and RemoveShape already hold it. Only a Selected shape goes back to
// Idle, a half-drawn one keeps its state. The pointer is cleared before the signal, so a slot that
// asks for the current shape gets null, while previous still points to a living object.
void QShapeOperator::Deselect()
{
    QIShapeBase* previous = m_pCurShape;
    if (!previous) {
        return;
    }
    previous->SetColor(m_normalColor);
    if (previous->GetDrawState() == DrawStateSelected) {
        previous->SetDrawState(DrawStateIdle);
    }
    m_pCurShape = nullptr;
    emit CurShapeChanged(nullptr, previous);
}

void QShapeOperator::Clear()
{
    QMutexLocker locker(&m_mutex);
    Deselect();
    m_shapes.clear();
    m_drawQueue.clear();
}

// The argument must not be null; callers check that first.
bool QShapeOperator::CurrentIsWithin(QIShapeBase* shape) const
{
    return m_pCurShape && (m_pCurShape == shape || shape->HasDescendant(m_pCurShape));
}

bool QShapeOperator::RemoveShape(QIShapeBase* shape)
{
    if (!shape) {
        return false;
    }
    QMutexLocker locker(&m_mutex);
    // Asked before anything is taken apart, because Deselect clears the pointer this answer
    // depends on.
    const bool currentInside = CurrentIsWithin(shape);
    if (currentInside) {
        Deselect();
    }
    // Drops every entry of the shape, so one added twice leaves no pointer behind after the delete
    // below.
    if (m_shapes.removeAll(shape) == 0) {
        return false;
    }
    m_drawQueue.removeAll(shape);
    // The list shrinks with each removal, so the first child is taken every time. The count fixed
    // beforehand ends the loop even if a child refuses to go.
    const int children = shape->GetChildShapes().size();
    for (int i = 0; i < children && !shape->GetChildShapes().isEmpty(); ++i) {
        RemoveChildShape(shape, shape->GetChildShapes().first());
    }
    // Chosen only after the shape has left m_shapes, so it cannot be picked again.
    if (currentInside) {
        SetCurrentShape(m_shapes.isEmpty() ? nullptr : m_shapes.first());
    }
    // Deleted last, since the steps above still read it. For a QShapeRatio this also destroys its
    // bars, which are members and were only detached by the loop.
    delete shape;
    return true;
}

bool QShapeOperator::RemoveChildShape(QIShapeBase* parent, QIShapeBase* child)
{
    if (!parent || !child) {
        return false;
    }
    QMutexLocker locker(&m_mutex);
    if (!parent->GetChildShapes().contains(child)) {
        return false;
    }
    const bool currentInside = CurrentIsWithin(child);
    if (currentInside) {
        // The shape is about to go; it is not deselected, only forgotten.
        m_pCurShape = nullptr;
    }
    m_drawQueue.removeAll(child);
    // Grandchildren go while child still exists. With m_pCurShape already cleared, these nested
    // removals do not pick a new current shape of their own.
    RemoveChildShapes(child);
    parent->RemoveChildShape(child);
    if (currentInside) {
        const QList<QIShapeBase*>& remaining = parent->GetChildShapes();
        // The signal sent from here carries a null previous, not a pointer to the removed child.
        SetCurrentShape(remaining.isEmpty() ? parent : remaining.first());
    }
    return true;
}

bool QShapeOperator::RemoveChildShapes(QIShapeBase* shape)
{
    if (!shape) {
        return false;
    }
    QMutexLocker locker(&m_mutex);
    const int children = shape->GetChildShapes().size();
    // Stops with false at the first child that cannot be removed; a shape without children gives
    // true.
    for (int i = 0; i < children; ++i) {
        if (shape->GetChildShapes().isEmpty() || !RemoveChildShape(shape, shape->GetChildShapes().first())) {
            return false;
        }
    }
    return true;
}

QIShapeBase* QShapeOperator::GetShape(int i) const
{
    QMutexLocker locker(&m_mutex);
    return (i >= 0 && i < m_shapes.size()) ? m_shapes.at(i) : nullptr;
}

bool QShapeOperator::IsDrawing() const
{
    QMutexLocker locker(&m_mutex);
    if (!m_pCurShape) {
        return false;
    }
    const eDrawState state = m_pCurShape->GetDrawState();
    return state == DrawStateReady || state == DrawStateDrawing || state == DrawStateDragging;
}

bool QShapeOperator::HasIncompleteShape() const
{
    QMutexLocker locker(&m_mutex);
    for (QIShapeBase* shape : m_shapes) {
        if (shape->IsIncomplete()) {
            return true;
        }
    }
    return false;
}

bool QShapeOperator::ContainsShape(QIShapeBase* shape) const
{
    if (!shape) {
        return false;
    }
    QMutexLocker locker(&m_mutex);
    for (QIShapeBase* top : m_shapes) {
        if (top == shape || top->HasDescendant(shape)) {
            return true;
        }
    }
    return false;
}

// Searches in list order, so where two shapes overlap the one added earlier wins.
QIShapeBase* QShapeOperator::HitTestShapes(const QPoint& pos, int* index)
{
    QMutexLocker locker(&m_mutex);
    for (QIShapeBase* shape : qAsConst(m_shapes)) {
        if (QIShapeBase* hit = shape->HitTest(pos, index)) {
            return hit;
        }
    }
    return nullptr;
}

void QShapeOperator::SetCurrentShape(QIShapeBase* shape)
{
    QMutexLocker locker(&m_mutex);
    // Choosing the current shape again changes no colour and sends no signal.
    if (shape == m_pCurShape) {
        return;
    }
    QIShapeBase* previous = m_pCurShape;
    if (previous) {
        previous->SetColor(m_normalColor);
        if (previous->GetDrawState() == DrawStateSelected) {
            previous->SetDrawState(DrawStateIdle);
        }
    }
    m_pCurShape = shape;
    if (shape) {
        shape->SetColor(m_selectedColor);
    }
    emit CurShapeChanged(shape, previous);
}

void QShapeOperator::SetArea(int left, int top, int right, int bottom)
{
    // Under the lock: the render thread paints these points.
    QMutexLocker locker(&m_mutex);
    // Both corners are inclusive: (0, 0) to (99, 99) is 100 pixels wide.
    m_area = QRect(QPoint(left, top), QPoint(right, bottom));
    for (QIShapeBase* shape : qAsConst(m_shapes)) {
        shape->SetArea(left, top, right, bottom);
    }
}

// Returns a copy, so the caller can walk it without holding the lock.
QList<QIShapeBase*> QShapeOperator::GetDrawQueue() const
{
    QMutexLocker locker(&m_mutex);
    return m_drawQueue;
}

void QShapeOperator::ShapeHasNoPoints(QIShapeBase* pShape)
{
    QMutexLocker locker(&m_mutex);
    // The shape may have left the canvas between report and delivery, so ContainsShape looks it up
    // before GetPoints is called on it.
    if (pShape && ContainsShape(pShape) && pShape->GetPoints().isEmpty()) {
        StartDrawShape(pShape);
    }
}

void QShapeOperator::StartDrawShape(QIShapeBase* pShape)
{
    QMutexLocker locker(&m_mutex);
    if (!pShape || !ContainsShape(pShape)) {
        return;
    }
    // Reset comes before the look at the queue's head, because pShape may be that head and its new
    // state decides below.
    pShape->Reset();
    if (!m_drawQueue.contains(pShape)) {
        m_drawQueue.append(pShape);
    }
    QIShapeBase* first = m_drawQueue.first();
    const eDrawState state = first->GetDrawState();
    // A visible head keeps its turn unless it is Selected, Completed or Idle. With A in Drawing
    // and B newly queued, A stays current; once A is Completed, the next call for B sets A to
    // Idle, drops it and makes B current.
    if (state != DrawStateSelected && state != DrawStateCompleted && state != DrawStateIdle && first->IsVisible()) {
        SetCurrentShape(first);
        return;
    }
    if (m_drawQueue.size() > 1) {
        first->SetDrawState(DrawStateIdle);
        m_drawQueue.removeFirst();
        SetCurrentShape(m_drawQueue.first());
    } else {
        // The only entry is pShape itself, for instance hidden; it leaves the queue without
        // becoming current.
        m_drawQueue.removeFirst();
    }
}

void QShapeOperator::Paint(HDC dc)
{
    QMutexLocker locker(&m_mutex);
    for (QIShapeBase* shape : qAsConst(m_shapes)) {
        shape->Draw(dc);
    }
    if (!m_pCurShape) {
        return;
    }
    m_drawer.SetPen(0, m_selectedColor, 1);
    m_drawer.SetDC(dc);
    // The completed text is repeated on each frame until the shape changes state or another
    // becomes current.
    const eDrawState state = m_pCurShape->GetDrawState();
    if (state == DrawStateReady) {
        m_drawer.DrawText(tr("Please draw %1").arg(m_pCurShape->GetName(), 0, QLatin1Char(' ')), 0, 0, m_area, 1);
    } else if (state == DrawStateCompleted) {
        m_drawer.DrawText(tr("Draw Completed!"), 0, 0, m_area, 1);
    }
}

void QShapeOperator::MousePressed(const QPoint& pos)
{
    QMutexLocker locker(&m_mutex);
    // While a shape is Ready or Drawing, the press belongs to it and no hit test is made, so a
    // click on top of another shape places a point instead of changing the selection.
    const bool beingDrawn = m_pCurShape
                            && (m_pCurShape->GetDrawState() == DrawStateReady
                                || m_pCurShape->GetDrawState() == DrawStateDrawing);
    if (!beingDrawn) {
        int index = 0;
        if (QIShapeBase* hit = HitTestShapes(pos, &index)) {
            // SetCurrentShape must come first: it returns the previous Selected shape to Idle
            // before the hit one is marked.
            SetCurrentShape(hit);
            hit->SetCurrentIndex(index);
            hit->SetDrawState(DrawStateSelected);
        } else if (m_pCurShape) {
            // A press on empty ground ends the selection state, but the shape stays current and
            // still gets the press below.
            m_pCurShape->SetDrawState(DrawStateIdle);
        }
    }
    if (m_pCurShape) {
        m_pCurShape->MousePressed(pos);
    }
}

// Releases, moves and drags are not hit-tested; they follow the current shape even when the
// pointer has left it, and are dropped when there is none.
void QShapeOperator::LeftButtonReleased(const QPoint& pos)
{
    QMutexLocker locker(&m_mutex);
    if (m_pCurShape) {
        m_pCurShape->LeftButtonReleased(pos);
    }
}

void QShapeOperator::RightButtonReleased(const QPoint& pos)
{
    QMutexLocker locker(&m_mutex);
    if (m_pCurShape) {
        m_pCurShape->RightButtonReleased(pos);
    }
}

void QShapeOperator::MouseMoved(const QPoint& pos)
{
    QMutexLocker locker(&m_mutex);
    if (m_pCurShape) {
        m_pCurShape->MouseMoved(pos);
    }
}

void QShapeOperator::MouseDragged(const QPoint& pos, const QPoint& delta)
{
    QMutexLocker locker(&m_mutex);
    if (m_pCurShape) {
        m_pCurShape->MouseDragged(pos, delta);
    }
}
