#include "Emap/buttonitem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "Emap/graphicsitems.h"

ButtonItem::ButtonItem(graphicsItems* owner, int index, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_index(index)
    , m_owner(owner)
{
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setCursor(Qt::ArrowCursor);
}

void ButtonItem::SetShown(bool shown)
{
    m_shown = shown;
    update();
}

QRectF ButtonItem::boundingRect() const
{
    return QRectF(-7, -25, 14, 28);
}

QPainterPath ButtonItem::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(-6, -24, 12, 25));
    return path;
}

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_shown)
        return;
    const QString picture = m_index == Middle ? QStringLiteral("./Skin/theme1/Emap/mark_span.png")
                                              : QStringLiteral("./Skin/theme1/Emap/mark_point.png");
    painter->drawPixmap(QPointF(-7, -25), QPixmap(picture));
}

void ButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
    m_hovered = true;
    update();
    if (m_owner != nullptr)
        m_owner->RefreshLight();
}

void ButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    m_hovered = false;
    update();
    if (m_owner != nullptr)
        m_owner->RefreshLight();
}

void ButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = true;
    update();
    event->accept();
    setZValue(zValue() + 1);
}

void ButtonItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed)
        return;
    if (m_owner != nullptr)
        m_owner->DragHandle(m_index, event->scenePos());
    event->accept();
}

void ButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = false;
    update();
    event->accept();
    setZValue(zValue() - 1);
}
