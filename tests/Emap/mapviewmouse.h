#pragma once

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

// The pointer over a map scene's view: mouse events sent to its viewport at scene points, as the operator's
// pointer gives them.
struct MapViewMouse
{
    QPoint At(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }
    void Send(QEvent::Type type, const QPointF& scenePoint, Qt::MouseButtons buttons) const
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, At(scenePoint), view->viewport()->mapToGlobal(At(scenePoint)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void Press(const QPointF& p) const { Send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void Drag(const QPointF& p) const { Send(QEvent::MouseMove, p, Qt::LeftButton); }
    void Hover(const QPointF& p) const { Send(QEvent::MouseMove, p, Qt::NoButton); }
    void Release(const QPointF& p) const { Send(QEvent::MouseButtonRelease, p, Qt::NoButton); }

    QGraphicsView* view = nullptr;
};
