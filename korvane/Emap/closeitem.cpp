#include "Emap/closeitem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
const QRectF kArea(-6, -6, 13, 13);
} // namespace

CloseItem::CloseItem(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
    setCursor(Qt::ArrowCursor);
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QRectF CloseItem::boundingRect() const
{
    return kArea;
}

QPainterPath CloseItem::shape() const
{
    QPainterPath path;
    path.addRect(kArea);
    return path;
}

void CloseItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QString state = m_pressed ? QStringLiteral("pressed") : m_hovered ? QStringLiteral("hover")
                                                                            : QStringLiteral("normal");
    painter->drawPixmap(QPointF(-6, -6), QPixmap(QStringLiteral("./Skin/theme1/Emap/close2_%1.png").arg(state)));
}

void CloseItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    update();
    QGraphicsObject::hoverEnterEvent(event);
}

void CloseItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    update();
    QGraphicsObject::hoverLeaveEvent(event);
}

void CloseItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = true;
    update();
    event->accept();
    setZValue(zValue() + 1);
}

void CloseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = false;
    update();
    event->accept();
    setZValue(zValue() - 1);
    if (shape().contains(event->pos()))
        emit clicked();
}
