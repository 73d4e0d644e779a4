#pragma once

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Clicks the middle of the widget as the window system delivers a click: through the widget's window, so
// that a modal dialog over that window takes the click away as it does for the operator (a click sent to
// the widget itself reaches it whatever is open). False when the widget has no window on screen.
inline bool ClickThroughWindow(QWidget* widget)
{
    if (widget == nullptr || widget->window()->windowHandle() == nullptr)
        return false;
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, widget->rect().center()));
    return true;
}

// Drags the window by the middle of the widget with the left button, through the window as the window
// system delivers it, by offset on the screen; false when the widget has no window on screen.
inline bool DragThroughWindow(QWidget* grip, const QPoint& offset)
{
    if (grip == nullptr || grip->window()->windowHandle() == nullptr)
        return false;
    QWidget* window = grip->window();
    QWindow* handle = window->windowHandle();
    const QPoint at = grip->mapTo(window, grip->rect().center());
    const QPoint to = handle->mapToGlobal(at) + offset;
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(handle, handle->mapFromGlobal(to));
    // Let go where the pointer is: a release elsewhere is a further move first.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(to));
    return true;
}
