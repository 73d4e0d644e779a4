#include "AlarmCtrl/qpicloaderthread.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include "AlarmCtrl/ipicloaderlistener.h"

QPicLoaderThread::QPicLoaderThread(IPicLoaderListener* listener)
    : m_pListener(listener)
{
}

QPicLoaderThread::~QPicLoaderThread()
{
    // The body must not run once this part of the object is gone.
    Stop();
    wkl::DAutoLock lock(m_mutex);
    m_queue.clear();
}

void QPicLoaderThread::AddPicture(const QString& path)
{
    PicLoadRequest request;
    request.strPath = path;
    wkl::DAutoLock lock(m_mutex);
    m_queue.push_back(request);
}

void QPicLoaderThread::AddPictureSegment(const QString& path, int offset, int length)
{
    PicLoadRequest request;
    request.strPath = path;
    request.bSegment = true;
    request.nOffset = offset;
    request.nLength = length;
    wkl::DAutoLock lock(m_mutex);
    m_queue.push_back(request);
}

void QPicLoaderThread::ClearPictures()
{
    wkl::DAutoLock lock(m_mutex);
    m_queue.clear();
}

QPicLoaderThread::SegmentResult QPicLoaderThread::ReadSegment(QFileDevice& file, qint64 offset, qint64 length,
                                                              QByteArray& out)
{
    out.clear();
    const qint64 size = file.size();
    if (offset < 0 || length < 0 || offset > size || length > size - offset)
        return SegmentRefused;
    if (length == 0 || !file.seek(offset))
        return SegmentReadFailed;
    out.resize(static_cast<int>(length));
    const qint64 got = file.read(out.data(), length);
    if (got <= 0) {
        out.clear();
        return SegmentReadFailed;
    }
    out.resize(static_cast<int>(got));
    return SegmentRead;
}

int QPicLoaderThread::LoadNext()
{
    PicLoadRequest request;
    {
        wkl::DAutoLock lock(m_mutex);
        if (m_queue.empty())
            return 0;
        request = m_queue.front();
        m_queue.pop_front();
    }

    QImage image;
    bool ok = false;
    int result = 0;
    if (!request.bSegment) {
        ok = image.load(request.strPath);
    } else {
        QFile file(request.strPath);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes;
            const SegmentResult read = ReadSegment(file, request.nOffset, request.nLength, bytes);
            file.close();
            if (read == SegmentReadFailed)
                return -1;
            // A refused range is reported as a failed picture: the listener learns that the request ended.
            if (read == SegmentRead)
                ok = image.loadFromData(bytes);
            else
                result = -1;
        }
    }
    if (!ok)
        image = QImage();
    if (m_pListener)
        m_pListener->OnPicLoader(request.strPath, image, ok);
    return result;
}

int QPicLoaderThread::ThreadProc()
{
    return LoadNext();
}
