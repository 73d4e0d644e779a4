#pragma once
// Mouse strokes on an editor's canvas as the operator makes them, and the video frame that lets a waiting
// shape start: the editors' tests draw through these.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>

#include "Drawing/qshapeoperator.h"
#include "ruvena/drawrecorder.h"

namespace canvasstrokes {

inline void Mouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Mouse(widget, QEvent::MouseButtonPress, pos, button, button);
    Mouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// One video frame painted over: a waiting empty shape asks to be drawn.
inline void PaintFrame(QShapeOperator* op)
{
    DrawRecorder device;
    QPainter painter(&device);
    op->Paint(&painter);
}

inline bool WaitForDrawing(QShapeOperator* op)
{
    return QTest::qWaitFor([op] {
        PaintFrame(op);
        return op->IsDrawing();
    }, 5000);
}

} // namespace canvasstrokes
