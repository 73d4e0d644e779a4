#pragma once

#include <QGraphicsItem>

class graphicsItems;

// A handle on the arc of a camera's view sector in the editor: the edge handles widen or narrow the sector
// from their side, the middle one turns it; each also sets its length. Shown only while the item is lit.
class ButtonItem : public QGraphicsItem
{
public:
    enum Index { StartEdge = 0, Middle = 1, EndEdge = 2 };

    ButtonItem(graphicsItems* owner, int index, QGraphicsItem* parent = nullptr);

    void SetShown(bool shown);
    bool IsShown() const { return m_shown; }
    bool IsHovered() const { return m_hovered; }
    int GetIndex() const { return m_index; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_shown = false;
    bool m_hovered = false;
    bool m_pressed = false;
    int m_index = 0;
    graphicsItems* m_owner = nullptr;
};
