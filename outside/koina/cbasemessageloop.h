#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Koina {

// A message loop: tasks posted to it run one after the other, in the order posted, on the loop's own
// thread. Tasks posted while the loop is stopped are dropped; Stop lets the running task finish and
// drops the ones still waiting.
class CBaseMessageLoop
{
public:
    using Task = std::function<void()>;

    CBaseMessageLoop() = default;
    virtual ~CBaseMessageLoop();
    CBaseMessageLoop(const CBaseMessageLoop&) = delete;
    CBaseMessageLoop& operator=(const CBaseMessageLoop&) = delete;

    // true when the loop runs (also when it already ran).
    virtual bool Start();
    virtual void Stop();
    virtual bool IsRunning() const;
    // false when the loop is not running.
    virtual bool PostTask(Task task);

private:
    // generation: the Start that made the thread; a thread left running by a Stop from inside its own task
    // ends after that task, also when the loop was started again meanwhile.
    void Run(unsigned generation);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_running = false;
    unsigned m_generation = 0;
    std::thread m_thread;
};

} // namespace Koina
