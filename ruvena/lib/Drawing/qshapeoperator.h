#pragma once
// The shapes of one drawing canvas: the top shapes, the current shape (selected or being drawn), the queue of
// shapes waiting to be drawn, the canvas's mouse events turned into calls on the current shape, and the
// painting of all shapes and a hint onto each video frame.
//
// Threads: Paint runs on the stream player's render thread, everything else on the GUI thread. The recursive
// mutex serialises them; it is recursive because removals call each other and emit signals whose slots may
// call back on the same thread. Shapes are not owned until removed: the removal operations delete what they
// remove, Clear only forgets.
#include <QColor>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QRect>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapedrawer.h"

class QShapeOperator : public QObject {
    Q_OBJECT
public:
    explicit QShapeOperator(QObject* parent = nullptr);

    // -1 for null; otherwise the shape's index. The shape (and its direct children) start drawing through
    // StartDrawShape when they find themselves empty.
    int AddShape(QIShapeBase* shape);
    int AddShapes(const QList<QIShapeBase*>& shapes);
    int AddChildShape(QIShapeBase* parent, QIShapeBase* child);
    // Deselects, then forgets every shape and the draw queue; nothing is deleted.
    void Clear();
    // Removes and deletes shape with its children; the first remaining top shape becomes current when the
    // current one was inside it.
    bool RemoveShape(QIShapeBase* shape);
    // Removes and deletes child (and its children) from parent; parent's first remaining child (or parent)
    // becomes current when the current one was inside it.
    bool RemoveChildShape(QIShapeBase* parent, QIShapeBase* child);
    bool RemoveChildShapes(QIShapeBase* shape);

    QIShapeBase* GetCurrentShape() const { return m_pCurShape; }
    QList<QIShapeBase*>& GetShapeList() { return m_shapes; }
    QIShapeBase* GetShape(int i) const;
    int GetShapeCount() const { return m_shapes.size(); }
    // The current shape is in state 0, 1 or 4.
    bool IsDrawing() const;
    bool HasIncompleteShape() const;
    bool ContainsShape(QIShapeBase* shape) const;
    QIShapeBase* HitTestShapes(const QPoint& pos, int* index);
    void SetCurrentShape(QIShapeBase* shape);
    // Right and bottom inclusive; every top shape takes it too (and scales its points to it).
    void SetArea(int left, int top, int right, int bottom);
    QRect GetArea() const { return m_area; }
    QList<QIShapeBase*> GetDrawQueue() const;

    // Called once per rendered frame with that frame's device context.
    void Paint(HDC dc);

    void MousePressed(const QPoint& pos);
    void LeftButtonReleased(const QPoint& pos);
    void RightButtonReleased(const QPoint& pos);
    void MouseMoved(const QPoint& pos);
    void MouseDragged(const QPoint& pos, const QPoint& delta);

signals:
    void CurShapeChanged(QIShapeBase* current, QIShapeBase* previous);

public slots:
    // Empties pShape and queues it for drawing; the head of the queue becomes current.
    void StartDrawShape(QIShapeBase* pShape);

private slots:
    // A shape found itself empty while drawn on a frame. The request arrives later on the GUI thread; a shape
    // that has been given points since then keeps them.
    void ShapeHasNoPoints(QIShapeBase* pShape);

private:
    void ConnectStart(QIShapeBase* shape);
    void Deselect();
    bool CurrentIsWithin(QIShapeBase* shape) const;

    QRect m_area;
    QList<QIShapeBase*> m_shapes;
    QList<QIShapeBase*> m_drawQueue;
    QIShapeBase* m_pCurShape = nullptr;
    QColor m_normalColor = QColor(0, 125, 255, 255);
    QColor m_selectedColor = QColor(0, 255, 0, 255);
    QShapeDrawer m_drawer;
    mutable QRecursiveMutex m_mutex;
};
