/*
 * Keeps a tile's picture path in step with the loader of its index: a changed path is requested
 * there, and the finished picture comes back through SetLoadedPixmap.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"

#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"

QGraphicsDelayLoadPicItem::QGraphicsDelayLoadPicItem(int index, QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(parent)
    , m_index(index)
{
}

QGraphicsDelayLoadPicItem::~QGraphicsDelayLoadPicItem()
{
    // The loader takes the item out of its waiting lists while the item is still whole.
    emit SignalDestroyed(this);
}

int QGraphicsDelayLoadPicItem::SetPicturePath(const QString& path)
{
    const QString oldPath = m_path;
    // Stored before the request because the loader compares PicturePath with the path it has read
    // and skips an item whose path has moved on.
    m_path = path;
    PicLoadThread* loader = Loader();
    if (!loader)
        return -1;
    if (path == oldPath)
        return 0;
    loader->RequestPicture(this, path, oldPath);
    return 0;
}

PicLoadThread* QGraphicsDelayLoadPicItem::Loader() const
{
    return PicLoadThread::GetPicLoadThread(m_index);
}

void QGraphicsDelayLoadPicItem::SetLoadedPixmap(const QPixmap& pixmap)
{
    setPixmap(pixmap.scaled(176, 110, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
