/*
 * Fills the scene rectangle with one dark colour over the default background; the area outside it
 * keeps the default.
 */
#include "VideoTalk/videotalkaddresslistscene.h"

#include <QPainter>

VideoTalkAddressListScene::VideoTalkAddressListScene(QObject* parent)
    : QGraphicsScene(parent)
{
}

void VideoTalkAddressListScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    painter->fillRect(sceneRect(), QColor(29, 31, 35));
}
