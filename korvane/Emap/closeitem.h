#pragma once

#include <QGraphicsObject>

// The small close button at the top right of a map item in the editor. A click (press and release on it)
// emits clicked(); a release away from it emits nothing.
class CloseItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CloseItem(QGraphicsItem* parent);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void clicked();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_pressed = false;
    bool m_hovered = false;
};
