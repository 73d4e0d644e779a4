#include "Vudeve/ivstitlebardrag.h"

#include <QMouseEvent>
#include <QRect>
#include <QWidget>

bool IvsTitleBarDrag::Press(const QMouseEvent* event, const QRect& titleArea)
{
    if (event->button() != Qt::LeftButton || !titleArea.contains(event->pos()))
        return false;
    m_dragging = true;
    m_lastX = event->globalX();
    m_lastY = event->globalY();
    return true;
}

bool IvsTitleBarDrag::Move(QWidget* window, const QMouseEvent* event)
{
    if (!m_dragging || event->buttons() != Qt::LeftButton || !window)
        return false;
    const QPoint corner = window->frameGeometry().topLeft();
    window->move(corner.x() + event->globalX() - m_lastX, corner.y() + event->globalY() - m_lastY);
    m_lastX = event->globalX();
    m_lastY = event->globalY();
    return true;
}

void IvsTitleBarDrag::Release(const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
