#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace Koina {

// A pool of worker threads made on demand: a task runs on an idle worker, or on a new one while fewer
// than the maximum exist; a worker idle for longer than the keep-alive time ends. Stop lets running
// tasks finish, drops the waiting ones and joins every worker.
class CCachedThreadPool
{
public:
    using Task = std::function<void()>;

    explicit CCachedThreadPool(int maxThreads = 8, int keepAliveMs = 30000);
    virtual ~CCachedThreadPool();
    CCachedThreadPool(const CCachedThreadPool&) = delete;
    CCachedThreadPool& operator=(const CCachedThreadPool&) = delete;

    bool Start();
    void Stop();
    bool IsRunning() const;
    // false when the pool is not running.
    bool PostTask(Task task);
    int ThreadCount() const;

private:
    void Work();

    const int m_maxThreads;
    const int m_keepAliveMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::list<std::thread> m_threads;
    std::list<std::thread::id> m_finished; // workers that retired and wait to be joined
    int m_idle = 0;
    bool m_running = false;
};

// The SDK message-loop pool of the vudeve library.
class CMessageLoopPoolForSDK : public CCachedThreadPool
{
public:
    CMessageLoopPoolForSDK() : CCachedThreadPool(8, 30000) {}
};

} // namespace Koina
