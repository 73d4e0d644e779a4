#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wkl {

// A worker thread that calls its body (ThreadProc) pass after pass until it is stopped, pausing a short
// while between two passes so that an idle body does not spin. Stop returns when the thread has ended;
// a derived class must call Stop in its own destructor (the body is gone once the derived part is).
class DThread
{
public:
    explicit DThread(int pauseMs = 10);
    virtual ~DThread();
    DThread(const DThread&) = delete;
    DThread& operator=(const DThread&) = delete;

    // 0 when the thread runs (also when it already ran), -1 when it could not be started.
    int Start();
    // Asks the body to end, waits for it and joins. Safe to call more than once; from the thread
    // itself it only asks (the thread ends after the current pass).
    int Stop();
    bool IsRunning() const { return m_running.load(); }
    // True once Stop was asked; a long body may look at it to return early.
    bool IsStopping() const { return m_stop.load(); }
    void SetPause(int pauseMs) { m_pauseMs.store(pauseMs < 0 ? 0 : pauseMs); }

protected:
    // One pass of the worker; the result is the body's own.
    virtual int ThreadProc() = 0;

private:
    void Run();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_pauseMs;
};

} // namespace wkl
