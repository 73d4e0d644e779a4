#pragma once

#include <QGraphicsScene>

// The scene of the door view; it holds the door group.
class ACSGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit ACSGraphicsScene(QObject* parent = nullptr) : QGraphicsScene(parent) {}

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override
    {
        QGraphicsScene::drawBackground(painter, rect);
    }
};
