#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaType>
#include <QPixmap>

#include "PlayBackCtrl/LocalRecordAndPicture/picloadworker.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qgraphicsdelayloadpicitem.h"

namespace {
PicLoadThread* g_loaders[PicLoadThread::kKindCount] = {};
// The kinds of the playback module's local tiles; the others serve pages of their own.
constexpr int kLocalTileKinds = 2;
bool g_endAtExitRegistered = false;

// A loader still running when the application object goes would be cut off mid-read at exit.
void EndLoadersAtExit()
{
    g_endAtExitRegistered = false;
    for (PicLoadThread*& loader : g_loaders) {
        PicLoadThread* gone = loader;
        loader = nullptr;
        delete gone;
    }
}
} // namespace

PicLoadThread* PicLoadThread::GetLoaderThread(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    if (!g_loaders[kind]) {
        if (!g_endAtExitRegistered) {
            qAddPostRoutine(EndLoadersAtExit);
            g_endAtExitRegistered = true;
        }
        g_loaders[kind] = new PicLoadThread;
    }
    return g_loaders[kind];
}

PicLoadThread* PicLoadThread::GetPicLoadThread(int index)
{
    return index == 0 || index == 1 ? GetLoaderThread(index) : nullptr;
}

void PicLoadThread::DestroyPicLoadThreads()
{
    // The picture strips of the trait and face dialogs keep theirs: they may still be waiting for pictures.
    for (int kind = 0; kind < kLocalTileKinds; ++kind) {
        PicLoadThread* gone = g_loaders[kind];
        g_loaders[kind] = nullptr;
        delete gone;
    }
}

PicLoadThread::PicLoadThread()
{
    qRegisterMetaType<QSharedPointer<QImage>>("QSharedPointer<QImage>");
    CreateWorker();
    start(QThread::InheritPriority);
}

PicLoadThread::~PicLoadThread()
{
    StopWorker();
    for (PicLoadThread*& loader : g_loaders) {
        if (loader == this)
            loader = nullptr;
    }
}

void PicLoadThread::CreateWorker()
{
    if (m_worker)
        return;
    m_worker = new PicLoadWorker;
    m_worker->moveToThread(this);
    connect(m_worker, &PicLoadWorker::SignalPicLoaded, this, &PicLoadThread::OnPicLoaded, Qt::QueuedConnection);
}

// Drops what the worker has queued; returns once a read in progress has finished.
void PicLoadThread::StopWorker()
{
    if (m_worker)
        m_worker->Stop();
    quit();
    wait();
    delete m_worker;
    m_worker = nullptr;
    // Results the old worker sent before it stopped would answer (and use up) requests made since.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

int PicLoadThread::RequestPicture(QGraphicsDelayLoadPicItem* item, const QString& newPath, const QString& oldPath)
{
    if (!item)
        return -1;
    if (newPath == oldPath)
        return 0;
    if (!oldPath.isEmpty() && m_waiting.contains(oldPath)) {
        QList<QGraphicsDelayLoadPicItem*>& waiting = m_waiting[oldPath];
        if (waiting.removeOne(item))
            disconnect(item, &QGraphicsDelayLoadPicItem::SignalDestroyed, this, &PicLoadThread::OnItemDestroyed);
        if (waiting.isEmpty())
            m_waiting.remove(oldPath);
    }
    if (newPath.isEmpty())
        return 0;
    connect(item, &QGraphicsDelayLoadPicItem::SignalDestroyed, this, &PicLoadThread::OnItemDestroyed);
    const bool first = !m_waiting.contains(newPath);
    m_waiting[newPath].append(item);
    if (first && m_worker)
        m_worker->StartLoad(newPath);
    return 0;
}

void PicLoadThread::OnPicLoaded(QString path, QSharedPointer<QImage> image, bool ok)
{
    if (!ok)
        qDebug() << "PicLoadThread::OnPicLoaded  Load file failed.";
    if (!m_waiting.contains(path))
        return;
    QPixmap pixmap;
    if (image.isNull() || image->isNull())
        qDebug() << "PicLoadThread::OnPicLoaded  Pic files is null!";
    else
        pixmap = QPixmap::fromImage(*image);
    const QList<QGraphicsDelayLoadPicItem*> waiting = m_waiting.value(path);
    for (QGraphicsDelayLoadPicItem* item : waiting) {
        if (!item) {
            qDebug() << "PicLoadThread::OnPicLoaded  Null item!";
            continue;
        }
        disconnect(item, &QGraphicsDelayLoadPicItem::SignalDestroyed, this, &PicLoadThread::OnItemDestroyed);
        if (item->PicturePath() != path) {
            qDebug() << "PicLoadThread::OnPicLoaded  Pic files are not same!";
            continue;
        }
        if (!image.isNull() && ok && !image->isNull())
            item->SetLoadedPixmap(pixmap);
    }
    m_waiting.remove(path);
}

void PicLoadThread::OnItemDestroyed(QObject* object)
{
    QGraphicsDelayLoadPicItem* item = dynamic_cast<QGraphicsDelayLoadPicItem*>(object);
    if (!item)
        return;
    const QString path = item->PicturePath();
    if (!m_waiting.contains(path))
        return;
    QList<QGraphicsDelayLoadPicItem*>& waiting = m_waiting[path];
    waiting.removeOne(item);
    if (!waiting.isEmpty())
        return;
    m_waiting.remove(path);
    if (!m_waiting.isEmpty())
        return;
    // Nobody waits any more: what the worker still has queued is thrown away with it.
    StopWorker();
    CreateWorker();
    start(QThread::InheritPriority);
}
