/*
 * Keeps tasks in a map sorted by due time and number, and one worker thread takes them from the
 * front. Run sleeps on m_wake until the front task is due and calls it with m_mutex released, so a
 * task may itself post or cancel. Flush waits on m_idle, signalled when a task ends or is dropped.
 */
#include "sim/simdispatcher.h"

#include <chrono>
#include <pthread.h>

namespace Sim {

namespace {
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

Dispatcher::Dispatcher(const char* name)
{
    m_thread = std::thread([this] { Run(); });
    // Thread names show in debuggers and crash reports; at most 15 characters.
    std::string threadName = name ? name : "sim";
    threadName.resize(std::min<size_t>(threadName.size(), 15));
    pthread_setname_np(m_thread.native_handle(), threadName.c_str());
}

Dispatcher::~Dispatcher()
{
    Stop();
}

uint64_t Dispatcher::Post(int delayMs, std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || !task)
        return 0;
    const uint64_t number = m_nextNumber++;
    // A negative delay counts as 0. The number breaks ties: of two tasks due at 5000, (5000, 7)
    // runs before (5000, 8).
    m_tasks.emplace(std::make_pair(NowMs() + std::max(0, delayMs), number), std::move(task));
    m_wake.notify_all();
    return number;
}

bool Dispatcher::Cancel(uint64_t taskNumber)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
        if (it->first.second == taskNumber) {
            m_tasks.erase(it);
            m_idle.notify_all();
            return true;
        }
    }
    return false;
}

void Dispatcher::Flush(int horizonMs)
{
    if (IsWorkerThread())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Fixed at the call: at 5000 with horizonMs 100, the wait ends once nothing runs and the front
    // task is due after 5100.
    const int64_t horizon = NowMs() + std::max(0, horizonMs);
    m_idle.wait(lock, [&] {
        if (m_stopping)
            return true;
        if (m_running != 0)
            return false;
        return m_tasks.empty() || m_tasks.begin()->first.first > horizon;
    });
}

void Dispatcher::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
        m_tasks.clear();
        m_wake.notify_all();
        m_idle.notify_all();
    }
    if (m_thread.joinable()) {
        // A thread cannot join itself; after a Stop from inside a task, Run leaves its loop when
        // that task returns.
        if (IsWorkerThread())
            m_thread.detach();
        else
            m_thread.join();
    }
}

bool Dispatcher::IsWorkerThread() const
{
    return std::this_thread::get_id() == m_thread.get_id();
}

size_t Dispatcher::PendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void Dispatcher::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_tasks.begin();
        const int64_t now = NowMs();
        if (first->first.first > now) {
            // The front is looked up again after the wait, since Post, Cancel or Stop may have
            // changed the map meanwhile.
            m_wake.wait_for(lock, std::chrono::milliseconds(first->first.first - now));
            continue;
        }
        std::function<void()> task = std::move(first->second);
        // Set before the mutex is released, so Flush does not take an emptied queue for idle while
        // the task runs.
        m_running = first->first.second;
        m_tasks.erase(first);
        lock.unlock();
        task();
        task = nullptr;  // captured objects die on the worker, outside the lock
        lock.lock();
        m_running = 0;
        m_idle.notify_all();
    }
}

} // namespace Sim
