#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace Sim {

// A worker thread that runs posted tasks after a delay, in due-time order (tasks due at the same time run
// in posting order). Devices answer from such threads; the stand-ins own one each for their callbacks, so
// nothing answers on the caller's thread. Tasks still queued when the dispatcher stops are dropped.
class Dispatcher
{
public:
    explicit Dispatcher(const char* name = "sim");
    ~Dispatcher();  // stops: waits for the running task, drops the queued ones

    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Runs task on the worker thread delayMs milliseconds from now (0: as soon as possible). Returns a
    // task number, 0 after Stop.
    uint64_t Post(int delayMs, std::function<void()> task);
    // Drops a queued task; false when it has run, is running or is unknown.
    bool Cancel(uint64_t taskNumber);
    // Blocks until every task due within horizonMs from now has run (tests; a no-op from inside a task).
    void Flush(int horizonMs = 0);
    void Stop();
    bool IsWorkerThread() const;
    size_t PendingCount() const;

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // key: (due time in steady milliseconds, task number)
    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> m_tasks;
    uint64_t m_nextNumber = 1;
    uint64_t m_running = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Sim
