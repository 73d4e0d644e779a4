/*
 * Run publishes a task under the mutex, wakes the workers, does share 0 on the calling thread and
 * waits until the workers have counted m_busy down to zero. Task pointer, count and round number
 * are single fields, so calls of Run must not overlap.
 */
#include "channelworkers.h"

#include <algorithm>

ChannelWorkers::ChannelWorkers(int channels, int threads)
    : m_channels(std::max(0, channels)), m_threads(std::max(1, std::min(threads, std::max(1, channels))))
{
    for (int t = 1; t < m_threads; ++t)
        m_workers.emplace_back([this, t] { Work(t); });
}

ChannelWorkers::~ChannelWorkers()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ChannelWorkers::Run(const std::function<void(int)>& task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_busy = m_threads - 1;
        ++m_round;
    }
    m_start.notify_all();
    RunShare(0, task);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_task = nullptr;
}

void ChannelWorkers::RunShare(int thread, const std::function<void(int)>& task) const
{
    for (int n = thread; n < m_channels; n += m_threads)
        task(n);
}

void ChannelWorkers::Work(int thread)
{
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A worker that was still starting when the notification went out finds m_round ahead of
        // seen and does its share all the same; a spurious wake-up finds them equal and waits on.
        m_start.wait(lock, [this, seen] { return m_stop || m_round != seen; });
        if (m_stop)
            return;
        seen = m_round;
        const std::function<void(int)>* task = m_task;
        lock.unlock();
        RunShare(thread, *task);
        lock.lock();
        if (--m_busy == 0)
            m_done.notify_one();
    }
}
