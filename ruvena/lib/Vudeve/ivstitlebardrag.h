#pragma once

class QMouseEvent;
class QRect;
class QWidget;

// Moves a frameless window with the mouse held on its title bar: a left press inside the title area
// starts, a move with only the left button held moves the window by the mouse's travel, the left release
// ends. The window forwards its mouse events; each call tells whether it took the event.
class IvsTitleBarDrag
{
public:
    // titleArea in the window's coordinates. True when the press started a drag.
    bool Press(const QMouseEvent* event, const QRect& titleArea);
    // True when the window was moved.
    bool Move(QWidget* window, const QMouseEvent* event);
    void Release(const QMouseEvent* event);
    bool IsDragging() const { return m_dragging; }

private:
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_dragging = false;
};
