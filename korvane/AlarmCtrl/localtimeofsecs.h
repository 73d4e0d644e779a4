#pragma once

#include <QDateTime>

// Local times of seconds since the epoch, remembering the last one made: each conversion asks the C library
// under a lock that every thread's local clock shares (the GUI thread's timers included), and the alarms of
// a burst carry the same few seconds.
class LocalTimeOfSecs
{
public:
    QDateTime At(qint64 secs)
    {
        if (!m_known || secs != m_secs) {
            m_time = QDateTime::fromSecsSinceEpoch(secs);
            m_secs = secs;
            m_known = true;
        }
        return m_time;
    }

private:
    QDateTime m_time;
    qint64 m_secs = 0;
    bool m_known = false;
};
