#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QThread>

class PicLoadWorker;
class QGraphicsDelayLoadPicItem;

// A background picture loader: its worker reads the files the waiting items ask for, each file once for
// all items waiting for it, and the loader hands the pictures out on the GUI thread, where each item sizes
// its own copy. One loader per picture kind, so kinds load in parallel: 0 serves the tiles of local
// recordings, 1 those of local pictures, 3 the human-trait strip and 4 the face strip (2 is unused).
class PicLoadThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kKindCount = 5;

    // The loader of kind 0 to 4, made and started on first use; null for any other kind.
    static PicLoadThread* GetLoaderThread(int kind);
    // The loaders of the local tiles: index 0 or 1, else null.
    static PicLoadThread* GetPicLoadThread(int index);
    // Ends the two loaders of the local tiles; a later request makes new ones. The other kinds' loaders
    // live as long as the application object.
    static void DestroyPicLoadThreads();

    ~PicLoadThread() override;

    // The item waits for newPath instead of oldPath. -1 for a null item, else 0.
    int RequestPicture(QGraphicsDelayLoadPicItem* item, const QString& newPath, const QString& oldPath);
    // The worker that reads for this loader now (replaced when every waiting item is gone).
    PicLoadWorker* Worker() const { return m_worker; }
    // The paths some item waits for.
    QList<QString> WaitedPaths() const { return m_waiting.keys(); }

public slots:
    void OnPicLoaded(QString path, QSharedPointer<QImage> image, bool ok);
    void OnItemDestroyed(QObject* object);

private:
    PicLoadThread();
    void CreateWorker();
    void StopWorker();

    QMap<QString, QList<QGraphicsDelayLoadPicItem*>> m_waiting;
    PicLoadWorker* m_worker = nullptr;
};
