#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "Fisheye/fishlinkinfo.h"

// A linkage point: fisheye position (fx, fy) to dome pan/tilt (bx, by) at the widest zoom.
inline FishLinkPoint_t Point(int fx, int fy, int bx, int by)
{
    FishLinkPoint_t point;
    point.fx = fx;
    point.fy = fy;
    point.bx = bx;
    point.by = by;
    point.bz = 1;
    return point;
}

// A mouse event straight to the pane, with the buttons held the event names.
inline void SendMouse(QWidget* pane, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QMouseEvent event(type, at, pane->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &event);
}
