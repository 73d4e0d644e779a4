#pragma once

#include <QGraphicsSimpleTextItem>
#include <QRectF>

namespace LXGUI {

// The library's one-line text item: drawn in the text pen's colour inside its rectangle, elided on the
// right when the text is wider than the rectangle. Without a rectangle the whole text is drawn.
class LXSimpleTextItem : public QGraphicsSimpleTextItem
{
public:
    explicit LXSimpleTextItem(const QString& text = QString(), QGraphicsItem* parent = nullptr);

    void SetTextPen(const QPen& pen);
    void SetRect(const QRectF& rect);
    QRectF GetRect() const { return m_rect; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPen m_textPen;
    QRectF m_rect;
};

} // namespace LXGUI
