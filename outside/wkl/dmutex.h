#pragma once

#include <mutex>

namespace wkl {

// The base library's lock. Re-entrant: the thread that holds it may take it again (and must give it
// back as often). Also usable with std::lock_guard / std::unique_lock.
class DMutex
{
public:
    DMutex() = default;
    DMutex(const DMutex&) = delete;
    DMutex& operator=(const DMutex&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    bool TryLock() { return m_mutex.try_lock(); }

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a DMutex for the life of a scope; a null mutex is ignored.
class DAutoLock
{
public:
    explicit DAutoLock(DMutex* mutex) : m_mutex(mutex) { if (m_mutex) m_mutex->Lock(); }
    explicit DAutoLock(DMutex& mutex) : DAutoLock(&mutex) {}
    ~DAutoLock() { if (m_mutex) m_mutex->Unlock(); }
    DAutoLock(const DAutoLock&) = delete;
    DAutoLock& operator=(const DAutoLock&) = delete;

private:
    DMutex* m_mutex;
};

} // namespace wkl
