#include "entranceguardbutton.h"

#include <QFontMetrics>
#include <QPainter>

EntranceGuardButton::EntranceGuardButton(const QPixmap& normal, const QPixmap& highlighted,
                                         const QPixmap& /*highlighted2*/, const QString& caption,
                                         QGraphicsItem* parent)
    : QGraphicsPixmapItem(normal, parent), m_highlighted(highlighted), m_normal(normal), m_caption(caption)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemIsMovable, false);
}

void EntranceGuardButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
    const QRectF bounds = boundingRect();
    const QString shown = QFontMetrics(painter->font()).elidedText(m_caption, Qt::ElideRight, int(bounds.width()));
    painter->setPen(QColor(238, 238, 238));
    painter->drawText(QPointF(5, 15), shown);
}

void EntranceGuardButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    emit SignalClicked();
}
