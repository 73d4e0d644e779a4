#include "wkl/dtimermgr.h"

namespace wkl {

using Clock = std::chrono::steady_clock;

DTimerMgr::DTimerMgr() = default;

DTimerMgr::~DTimerMgr()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_timers.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

uint32_t DTimerMgr::CreateTimer(DTimerHandler* handler)
{
    if (!handler)
        return kInvalidTimer;
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t id = m_nextId++;
    if (id == kInvalidTimer)
        id = m_nextId++;
    Timer timer;
    timer.handler = handler;
    m_timers[id] = timer;
    if (!m_thread.joinable())
        m_thread = std::thread(&DTimerMgr::Run, this);
    return id;
}

int DTimerMgr::StartTimer(uint32_t timerId, uint32_t periodMs)
{
    if (periodMs < 1)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_timers.find(timerId);
        if (it == m_timers.end())
            return -1;
        it->second.periodMs = periodMs;
        it->second.running = true;
        it->second.due = Clock::now() + std::chrono::milliseconds(periodMs);
    }
    m_changed.notify_all();
    return 0;
}

int DTimerMgr::PauseTimer(uint32_t timerId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return -1;
    it->second.running = false;
    WaitWhileDelivering(lock, timerId);
    return 0;
}

int DTimerMgr::DestroyTimer(uint32_t timerId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_timers.erase(timerId) == 0)
        return -1;
    WaitWhileDelivering(lock, timerId);
    return 0;
}

void DTimerMgr::WaitWhileDelivering(std::unique_lock<std::mutex>& lock, uint32_t timerId)
{
    // From inside OnTimer the call in progress is the caller's own: waiting would never end.
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    m_changed.wait(lock, [this, timerId] { return m_delivering != timerId; });
}

void DTimerMgr::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        // The earliest running timer.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.running && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_timers.end()) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point due = next->second.due;
        if (Clock::now() < due) {
            m_changed.wait_until(lock, due);
            continue; // the set may have changed meanwhile
        }
        const uint32_t id = next->first;
        DTimerHandler* handler = next->second.handler;
        // Next tick one period after this one; a late tick is not made up for by a burst.
        const auto period = std::chrono::milliseconds(next->second.periodMs);
        next->second.due = due + period;
        if (next->second.due < Clock::now())
            next->second.due = Clock::now() + period;
        m_delivering = id;
        lock.unlock();
        handler->OnTimer(id);
        lock.lock();
        m_delivering = kInvalidTimer;
        m_changed.notify_all();
    }
}

} // namespace wkl
