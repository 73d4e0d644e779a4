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
