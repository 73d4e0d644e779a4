#pragma once

#include <QGraphicsScene>

// The address-book scene: a plain dark background under the cards.
class VideoTalkAddressListScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit VideoTalkAddressListScene(QObject* parent = nullptr);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
};
