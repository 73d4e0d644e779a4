#pragma once

#include <condition_variable>
#include <cstdint>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace wkl {

// Receives the ticks of the timers it was registered for.
class DTimerHandler
{
public:
    virtual ~DTimerHandler() = default;
    virtual void OnTimer(uint32_t timerId) = 0;
};

// Timers delivered on a thread of the manager's own (started with the first timer). After DestroyTimer
// or PauseTimer returns, the timer's handler is not called again (a call in progress on another thread
// is waited for); both may also be called from inside OnTimer.
class DTimerMgr
{
public:
    static constexpr uint32_t kInvalidTimer = 0xFFFFFFFFu;

    DTimerMgr();
    ~DTimerMgr();
    DTimerMgr(const DTimerMgr&) = delete;
    DTimerMgr& operator=(const DTimerMgr&) = delete;

    // A new, stopped timer for the handler; kInvalidTimer for a null handler.
    uint32_t CreateTimer(DTimerHandler* handler);
    // Starts (or restarts) the timer: the first tick comes one period from now. 0, or -1 for an
    // unknown timer or a period below 1 ms.
    int StartTimer(uint32_t timerId, uint32_t periodMs);
    int PauseTimer(uint32_t timerId);
    int DestroyTimer(uint32_t timerId);

private:
    struct Timer
    {
        DTimerHandler* handler = nullptr;
        uint32_t periodMs = 0;
        bool running = false;
        std::chrono::steady_clock::time_point due;
    };

    void Run();
    void WaitWhileDelivering(std::unique_lock<std::mutex>& lock, uint32_t timerId);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<uint32_t, Timer> m_timers;
    uint32_t m_nextId = 1;
    uint32_t m_delivering = kInvalidTimer;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace wkl
