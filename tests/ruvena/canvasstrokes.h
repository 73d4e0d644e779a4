#pragma once
// Mouse strokes on an editor's canvas as the operator makes them, and the video frame that lets a waiting
// shape start: the editors' tests draw through these. They build on the scene pages' strokes, so that every
// test sends a canvas the same events.
#include <QtTest>

#include "Drawing/qshapeoperator.h"
#include "ruvena/normalpagesite.h"

namespace canvasstrokes {

using normalpage::Mouse;

inline void Click(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Mouse(widget, QEvent::MouseButtonPress, pos, button, button);
    Mouse(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline bool WaitForDrawing(QShapeOperator* op)
{
    return QTest::qWaitFor([op] {
        normalpage::PaintFrame(op);
        return op->IsDrawing();
    }, KorvaneTest::WaitMs(5000));
}

} // namespace canvasstrokes
