#pragma once

#include <QReadWriteLock>
#include <QSharedPointer>

// Holds the one shared instance of a manager behind a lock. Callers get their own reference, so the
// instance lives on while one of them still uses it after it was taken out of the holder.
template <class T>
class SharedInstanceHolder
{
public:
    // Makes the instance unless there is one. `alongside` runs first, always, under the same lock, for
    // what has to exist together with the instance.
    template <class Make, class Alongside>
    void Create(Make make, Alongside alongside)
    {
        QWriteLocker locker(&m_lock);
        alongside();
        if (!m_instance)
            m_instance.reset(make());
    }

    template <class Make>
    void Create(Make make)
    {
        Create(make, [] {});
    }

    QSharedPointer<T> Get() const
    {
        QReadLocker locker(&m_lock);
        return m_instance;
    }

    // Empties the holder and hands the instance over; the caller lets it go outside the lock, as its
    // destructor may be the last holder's.
    QSharedPointer<T> Take()
    {
        QSharedPointer<T> held;
        QWriteLocker locker(&m_lock);
        held.swap(m_instance);
        return held;
    }

private:
    mutable QReadWriteLock m_lock;
    QSharedPointer<T> m_instance;
};
