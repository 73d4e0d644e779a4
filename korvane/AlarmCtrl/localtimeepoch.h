#pragma once

#include <QDateTime>

// Milliseconds since the epoch of local times, remembering the last one asked for: each conversion of a
// local time asks the C library, which checks the zone files every time, and alarms of a burst mostly
// share a handful of seconds. Comparing two local times needs no conversion.
class LocalTimeEpoch
{
public:
    qint64 MSecs(const QDateTime& time)
    {
        if (!m_known || !(time == m_last)) {
            m_last = time;
            m_msecs = time.toMSecsSinceEpoch();
            m_known = true;
        }
        return m_msecs;
    }

private:
    QDateTime m_last;
    qint64 m_msecs = 0;
    bool m_known = false;
};
