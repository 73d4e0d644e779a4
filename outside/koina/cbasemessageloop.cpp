#include "koina/cbasemessageloop.h"

namespace Koina {

CBaseMessageLoop::~CBaseMessageLoop()
{
    CBaseMessageLoop::Stop();
}

bool CBaseMessageLoop::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return true;
    m_running = true;
    ++m_generation;
    m_thread = std::thread(&CBaseMessageLoop::Run, this, m_generation);
    return true;
}

void CBaseMessageLoop::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
        m_tasks.clear();
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable()) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // stopped from one of its own tasks: it ends after that task
        else
            thread.join();
    }
}

bool CBaseMessageLoop::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool CBaseMessageLoop::PostTask(Task task)
{
    if (!task)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return false;
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    return true;
}

void CBaseMessageLoop::Run(unsigned generation)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return !m_running || m_generation != generation || !m_tasks.empty(); });
        if (!m_running || m_generation != generation)
            return;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace Koina
