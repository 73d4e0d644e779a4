#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QString>

class PicLoadThread;

// A picture child of a local tile that shows its placeholder until the loader of its index has read the
// file it asks for.
class QGraphicsDelayLoadPicItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    // index 0: the loader of local recordings, 1: of local pictures.
    QGraphicsDelayLoadPicItem(int index, QGraphicsItem* parent);
    ~QGraphicsDelayLoadPicItem() override;

    // 0 when the request was handled; -1 when the index has no loader (the path is kept all the same).
    int SetPicturePath(const QString& path);
    QString PicturePath() const { return m_path; }
    // The loader kind the item was made for.
    int Kind() const { return m_index; }
    // Shows a loaded picture at the tile's preview size; items of other kinds size it their own way.
    virtual void SetLoadedPixmap(const QPixmap& pixmap);

signals:
    void SignalDestroyed(QObject* item);

protected:
    // The loader that serves this item.
    virtual PicLoadThread* Loader() const;

private:
    QString m_path;
    int m_index;
};
