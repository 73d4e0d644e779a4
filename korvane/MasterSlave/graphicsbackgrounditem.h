#pragma once

#include <QGraphicsRectItem>
#include <QList>
#include <QRect>

// The base of the items a picture strip lays out: a rectangle with a display style (1 pictures only,
// 0 pictures with attributes) that takes its kind's fixed size whenever the style is set.
class GraphicsBackgroundItem : public QGraphicsRectItem
{
public:
    enum Style { StyleWithAttributes = 0, StylePicturesOnly = 1 };

    GraphicsBackgroundItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent);

    virtual void SetItemMode(int style);
    virtual void UpdateChildren() {}
    int ItemMode() const { return m_style; }

    QRectF boundingRect() const override;

protected:
    // Draws the picture frames, the rectangle itself (never Qt's selection outline), places the children
    // and outlines a selected item.
    void PaintFrames(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                     const QList<QRect>& frames);

    int m_style = StylePicturesOnly;
};
