#include "wkl/dthread.h"

#include <chrono>
#include <system_error>

namespace wkl {

DThread::DThread(int pauseMs)
    : m_pauseMs(pauseMs < 0 ? 0 : pauseMs)
{
}

DThread::~DThread()
{
    // The derived body is already destroyed here; a thread still running would call into it.
    Stop();
}

int DThread::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable())
        return 0;
    m_stop = false;
    try {
        m_running = true;
        m_thread = std::thread(&DThread::Run, this);
    } catch (const std::system_error&) {
        m_running = false;
        return -1;
    }
    return 0;
}

int DThread::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        if (!m_thread.joinable())
            return 0;
        if (m_thread.get_id() == std::this_thread::get_id())
            return 0;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    thread.join();
    m_running = false;
    return 0;
}

void DThread::Run()
{
    while (!m_stop.load()) {
        ThreadProc();
        std::unique_lock<std::mutex> lock(m_mutex);
        const int pause = m_pauseMs.load();
        if (pause > 0)
            m_wake.wait_for(lock, std::chrono::milliseconds(pause), [this] { return m_stop.load(); });
    }
    m_running = false;
}

} // namespace wkl
