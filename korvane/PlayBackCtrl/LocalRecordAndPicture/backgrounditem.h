#pragma once

#include <QGraphicsRectItem>

class QGraphicsSimpleTextItem;

// The tile of one search result in a result view: a rectangle whose size and children follow the display
// mode (1 thumbnails, any other value the compact list). The kinds are told apart by IsLocal and IsPicture.
class BackgroundItem : public QGraphicsRectItem
{
public:
    BackgroundItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent = nullptr);

    int IsLocal() const { return m_isLocal; }
    int IsPicture() const { return m_isPicture; }
    int ItemMode() const { return m_mode; }

    virtual void SetItemMode(int mode);
    virtual void ArrangeChildren();
    virtual bool IsChecked() const;
    virtual void SetChecked(bool checked) = 0;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The kind's rectangle at its current origin for a width and height.
    QRectF SizedRect(qreal width, qreal height) const;

    int m_mode = 0;
    int m_isLocal = 0;
    int m_isPicture = 0;
};

// A tile text shows its whole text as a tool tip once it is at least this many bytes long (local 8-bit).
void SetToolTipFromBytes(QGraphicsSimpleTextItem* text, int bytes);
