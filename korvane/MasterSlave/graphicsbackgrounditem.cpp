#include "MasterSlave/graphicsbackgrounditem.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

GraphicsBackgroundItem::GraphicsBackgroundItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent)
    : QGraphicsRectItem(x, y, width, height, parent)
{
}

void GraphicsBackgroundItem::SetItemMode(int style)
{
    m_style = style;
    setRect(boundingRect());
}

QRectF GraphicsBackgroundItem::boundingRect() const
{
    return rect();
}

void GraphicsBackgroundItem::PaintFrames(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                         QWidget* widget, const QList<QRect>& frames)
{
    const QColor frame(61, 69, 74);
    painter->setBrush(QBrush(frame));
    painter->setPen(frame);
    for (const QRect& box : frames)
        painter->drawRect(box);
    const QStyleOptionGraphicsItem plain;
    QGraphicsRectItem::paint(painter, &plain, widget);
    UpdateChildren();
    if (option->state & QStyle::State_Selected) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QColor(QStringLiteral("#0569ff")));
        painter->drawRect(option->rect);
    }
}
