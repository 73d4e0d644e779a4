#include "Emap/locationitem.h"

#include <QCursor>
#include <QPainter>
#include <cmath>

#include "Emap/graphicsitems.h"

namespace {
// The pie from the centre over the arc inside the square of that half-side, in whole pixels.
QPainterPath Pie(double halfSide, double start, double span)
{
    const double corner = std::trunc(-halfSide);
    const double side = std::trunc(2 * halfSide);
    QPainterPath path(QPointF(0, 0));
    path.arcTo(QRectF(corner, corner, side, side), start, span);
    path.closeSubpath();
    return path;
}
} // namespace

LocationItem::LocationItem(double length, double start, double span, graphicsItems* owner, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_length(length)
    , m_start(start)
    , m_span(span)
    , m_owner(owner)
{
    setOpacity(0.7);
    setCursor(Qt::ArrowCursor);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

void LocationItem::SetViewAngle(double length, double start, double span)
{
    prepareGeometryChange();
    m_length = length;
    m_start = start;
    m_span = span;
}

QRectF LocationItem::boundingRect() const
{
    return QRectF(-m_length - 2, -m_length - 2, 2 * m_length + 4, 2 * m_length + 4);
}

QPainterPath LocationItem::shape() const
{
    return Pie(m_length + 2, m_start, m_span);
}

void LocationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::yellow);
    painter->setBrush(Qt::yellow);
    painter->drawPath(Pie(m_length, m_start, m_span));
}

void LocationItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    if (m_owner != nullptr)
        m_owner->RefreshLight();
    QGraphicsItem::hoverEnterEvent(event);
}

void LocationItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    if (m_owner != nullptr)
        m_owner->RefreshLight();
    QGraphicsItem::hoverLeaveEvent(event);
}
