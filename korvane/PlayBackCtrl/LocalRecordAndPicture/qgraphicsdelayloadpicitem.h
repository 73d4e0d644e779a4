#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QString>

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
    // Shows a loaded picture at the tile's preview size.
    void SetLoadedPixmap(const QPixmap& pixmap);

signals:
    void SignalDestroyed(QObject* item);

private:
    QString m_path;
    int m_index;
};
