#include "Emap/emapscene.h"

#include <QPainter>

EMapScene::EMapScene(QObject* parent)
    : QGraphicsScene(parent)
{
}

void EMapScene::SetBackground(const QPixmap& picture)
{
    // Owners that keep pointers to their items empty those lists first: the items die here.
    clear();
    m_background = picture;
    setSceneRect(QRectF(0, 0, picture.width(), picture.height()));
    // Views that cache the background must draw the new picture, not the old one.
    invalidate(QRectF(), QGraphicsScene::BackgroundLayer);
}

void EMapScene::drawBackground(QPainter* painter, const QRectF&)
{
    if (m_background.isNull())
        return;
    painter->drawPixmap(sceneRect(), m_background, QRectF(0, 0, m_background.width(), m_background.height()));
}
