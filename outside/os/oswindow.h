#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace Os {

// The first visible top-level window of this program whose title is the given text (a null title matches
// any title) and, unless the class name is empty, whose class is that class; null when there is none.
QWidget* FindWindowW(const QString& className, const QString& windowTitle);

// The first child window of the given window whose class is that class; null when there is none or the
// parent is null.
QWidget* FindWindowExW(QWidget* parent, const QString& className);

// The window's rectangle in screen coordinates; false (and the rectangle untouched) for a null window.
bool GetWindowRect(QWidget* window, QRect* rect);

// The mouse pointer's screen position, and moving it there.
QPoint GetCursorPos();
void SetCursorPos(int x, int y);

} // namespace Os
