#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

BackgroundItem::BackgroundItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent)
    : QGraphicsRectItem(x, y, width, height, parent)
{
}

void BackgroundItem::SetItemMode(int mode)
{
    // Every layout sets the mode of every tile: a tile already in it is left alone, since a geometry change
    // makes the scene index it again.
    if (mode == m_mode && rect() == boundingRect())
        return;
    prepareGeometryChange();
    m_mode = mode;
    setRect(boundingRect());
}

void BackgroundItem::ArrangeChildren()
{
}

bool BackgroundItem::IsChecked() const
{
    return false;
}

QRectF BackgroundItem::boundingRect() const
{
    return rect();
}

QRectF BackgroundItem::SizedRect(qreal width, qreal height) const
{
    return QRectF(rect().topLeft(), QSizeF(width, height));
}

void BackgroundItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF area = option->rect;
    painter->setPen(QColor(36, 37, 40));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
    // Drawn as a plain rectangle: the selection is shown below, never with the base's outline.
    const QStyleOptionGraphicsItem plain;
    QGraphicsRectItem::paint(painter, &plain, widget);
    ArrangeChildren();
    if (option->state & QStyle::State_Selected) {
        painter->setBrush(QColor(QStringLiteral("#1d1f23")));
        painter->setPen(QColor(QStringLiteral("#0569ff")));
        painter->drawRect(area);
    }
}

void SetToolTipFromBytes(QGraphicsSimpleTextItem* text, int bytes)
{
    if (text && text->text().toLocal8Bit().size() >= bytes)
        text->setToolTip(text->text());
}
