/*
 * A path given from another thread crosses to the worker's own by a signal to itself, is read
 * there, and comes back as an image with a success flag unless Stop came first.
 */
#include "PlayBackCtrl/LocalRecordAndPicture/picloadworker.h"

#include <QFile>

PicLoadWorker::PicLoadWorker()
{
    connect(this, &PicLoadWorker::SignalStartLoad, this, &PicLoadWorker::OnLoad);
}

void PicLoadWorker::StartLoad(const QString& path)
{
    emit SignalStartLoad(path);
}

void PicLoadWorker::Stop()
{
    m_stop = true;
}

void PicLoadWorker::OnLoad(QString path)
{
    if (m_stop)
        return;
    if (!QFile::exists(path)) {
        emit SignalPicLoaded(path, QSharedPointer<QImage>(), false);
        return;
    }
    QSharedPointer<QImage> image(new QImage);
    const bool ok = image->load(path);
    if (m_stop)
        return;
    emit SignalPicLoaded(path, image, ok);
}
