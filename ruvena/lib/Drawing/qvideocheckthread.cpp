#include "Drawing/qvideocheckthread.h"

#include "Drawing/civsstreamplayer.h"

QVideoCheckThread::QVideoCheckThread(const CIvsStreamPlayer* stream, QObject* parent)
    : QThread(parent), m_stream(stream)
{
}

void QVideoCheckThread::Stop()
{
    if (!isRunning())
        return;
    requestInterruption();
    wait();
}

void QVideoCheckThread::run()
{
    int misses = 0;
    while (!isInterruptionRequested()) {
        if (m_stream->HasData()) {
            misses = 0;
            if (!m_hasVideo.exchange(true))
                emit CurrentVideoStateChanged(true);
        } else if (m_hasVideo.load() && ++misses >= kMissesForLoss) {
            misses = 0;
            m_hasVideo = false;
            emit CurrentVideoStateChanged(false);
        }
        msleep(kPollMs);
    }
}
