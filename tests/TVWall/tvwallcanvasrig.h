#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qwidgetnormalwnd.h"

// Drives a composition canvas offscreen the way the operator's mouse does.
namespace TvWallRig {

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Places a grid of rows x columns with a left click at the canvas point.
inline void PlaceGrid(QtMatrixWidgetCompostition& canvas, int rows, int columns, const QPoint& at)
{
    canvas.AddScreenGrid(rows, columns);
    SendMouse(&canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    SendMouse(&canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Presses a tile at its local point, moves by the offset in steps, releases.
inline void DragTile(QWidgetNormalWnd* tile, const QPoint& local, const QPoint& offset,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendMouse(tile, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, modifiers);
    const QPoint start = tile->mapToGlobal(local);
    for (int step = 1; step <= 2; ++step) {
        const QPoint global = start + offset * step / 2;
        SendMouse(tile, QEvent::MouseMove, tile->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton, modifiers);
    }
    SendMouse(tile, QEvent::MouseButtonRelease, tile->mapFromGlobal(start + offset), Qt::LeftButton, Qt::NoButton,
              modifiers);
}

inline void Click(QWidgetNormalWnd* tile, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint mid(tile->width() / 2, tile->height() / 2);
    SendMouse(tile, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(tile, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline QRect RectOf(const QtMatrixWidgetCompostition& canvas, int id)
{
    const QTSCREENTSHOW_INFO* info = canvas.ScreenInfo(id);
    return info ? info->rectWnd : QRect();
}

} // namespace TvWallRig
