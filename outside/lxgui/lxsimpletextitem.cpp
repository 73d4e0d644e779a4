#include "lxgui/lxsimpletextitem.h"

#include <QFontMetricsF>
#include <QPainter>

namespace LXGUI {

LXSimpleTextItem::LXSimpleTextItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsSimpleTextItem(text, parent)
    , m_textPen(QColor(255, 255, 255))
{
}

void LXSimpleTextItem::SetTextPen(const QPen& pen)
{
    m_textPen = pen;
    setBrush(pen.color());
    update();
}

void LXSimpleTextItem::SetRect(const QRectF& rect)
{
    // Strip items place their texts while they paint: an update for an unchanged rectangle would ask for
    // the next paint from this one, and the view would never stop repainting.
    if (rect == m_rect)
        return;
    prepareGeometryChange();
    m_rect = rect;
    update();
}

QRectF LXSimpleTextItem::boundingRect() const
{
    return m_rect.isEmpty() ? QGraphicsSimpleTextItem::boundingRect() : m_rect;
}

QPainterPath LXSimpleTextItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void LXSimpleTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF area = boundingRect();
    const QFontMetricsF metrics(font());
    painter->save();
    painter->setFont(font());
    painter->setPen(m_textPen);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(text(), Qt::ElideRight, area.width()));
    painter->restore();
}

} // namespace LXGUI
