#pragma once

#include <QList>
#include <QReadWriteLock>

// The managers' listener lists: a listener is on a list at most once; a null one is refused (-1).
namespace ListenerList {

template <class T>
int Add(QReadWriteLock& lock, QList<T*>& listeners, T* listener)
{
    if (!listener)
        return -1;
    QWriteLocker locker(&lock);
    if (!listeners.contains(listener))
        listeners.append(listener);
    return 0;
}

template <class T>
int Remove(QReadWriteLock& lock, QList<T*>& listeners, T* listener)
{
    if (!listener)
        return -1;
    QWriteLocker locker(&lock);
    listeners.removeAll(listener);
    return 0;
}

} // namespace ListenerList
