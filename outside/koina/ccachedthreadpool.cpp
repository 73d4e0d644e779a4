#include "koina/ccachedthreadpool.h"

#include <algorithm>
#include <chrono>

namespace Koina {

CCachedThreadPool::CCachedThreadPool(int maxThreads, int keepAliveMs)
    : m_maxThreads(std::max(1, maxThreads))
    , m_keepAliveMs(std::max(0, keepAliveMs))
{
}

CCachedThreadPool::~CCachedThreadPool()
{
    Stop();
}

bool CCachedThreadPool::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
    return true;
}

void CCachedThreadPool::Stop()
{
    std::list<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_tasks.clear();
        threads.swap(m_threads);
        m_finished.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : threads) {
        if (t.get_id() == std::this_thread::get_id())
            t.detach(); // stopped from one of its own tasks
        else
            t.join();
    }
}

bool CCachedThreadPool::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

int CCachedThreadPool::ThreadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_threads.size() - m_finished.size());
}

bool CCachedThreadPool::PostTask(Task task)
{
    if (!task)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return false;
    // Join the workers that retired since the last call.
    for (const std::thread::id id : m_finished) {
        auto it = std::find_if(m_threads.begin(), m_threads.end(), [id](const std::thread& t) { return t.get_id() == id; });
        if (it != m_threads.end()) {
            it->join();
            m_threads.erase(it);
        }
    }
    m_finished.clear();
    m_tasks.push_back(std::move(task));
    if (m_idle >= int(m_tasks.size()) || int(m_threads.size()) >= m_maxThreads)
        m_wake.notify_one();
    else
        m_threads.emplace_back(&CCachedThreadPool::Work, this);
    return true;
}

void CCachedThreadPool::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        const bool woke = m_wake.wait_for(lock, std::chrono::milliseconds(m_keepAliveMs),
                                          [this] { return !m_running || !m_tasks.empty(); });
        --m_idle;
        if (!m_running)
            return;
        if (!woke) {
            m_finished.push_back(std::this_thread::get_id());
            return;
        }
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace Koina
