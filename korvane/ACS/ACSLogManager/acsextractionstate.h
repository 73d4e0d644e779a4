#pragma once

#include <QMutex>
#include <QMutexLocker>

// What the access-record page's extraction shares with the access-control module's thread: the running
// stage's handle (0 none), the window start (milliseconds since 1970), whether the controller is a
// first-chip one, and the count of records converted. The page changes it on the GUI thread; the module's
// reports read it on theirs, so every access goes through the lock.
class ACSExtractionState
{
public:
    struct Values
    {
        int handle = 0;
        qint64 windowStartMs = 0;
        bool firstChip = false;
        int counter = 0;
    };

    Values Read() const
    {
        QMutexLocker lock(&m_mutex);
        return m_values;
    }
    void SetHandle(int handle)
    {
        QMutexLocker lock(&m_mutex);
        m_values.handle = handle;
    }
    void SetWindow(qint64 windowStartMs, bool firstChip)
    {
        QMutexLocker lock(&m_mutex);
        m_values.windowStartMs = windowStartMs;
        m_values.firstChip = firstChip;
    }
    void SetCounter(int counter)
    {
        QMutexLocker lock(&m_mutex);
        m_values.counter = counter;
    }
    void AddToCounter(int count)
    {
        QMutexLocker lock(&m_mutex);
        m_values.counter += count;
    }

private:
    mutable QMutex m_mutex;
    Values m_values;
};
