#pragma once

#include <QGraphicsItem>

class graphicsItems;

// The view sector of a camera on a map: a translucent yellow pie around the camera's position, from the
// start angle over the span (degrees, counter-clockwise from three o'clock), as long as the camera sees.
// Unlike the icons it scales with the map.
class LocationItem : public QGraphicsItem
{
public:
    LocationItem(double length, double start, double span, graphicsItems* owner, QGraphicsItem* parent = nullptr);

    void SetViewAngle(double length, double start, double span);
    bool IsHovered() const { return m_hovered; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    double m_length = 0;
    double m_start = 0;
    double m_span = 0;
    bool m_hovered = false;
    graphicsItems* m_owner = nullptr;
};
