#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs one task for every channel side by side, on a few threads of its own and the caller's: each channel
// always on the same thread, so that its encoder's pictures stay in the caches of the core that thread runs
// on, and nothing is handed between threads but the start and the end of a round. Channel n goes to thread
// n modulo the threads, so the first channels, the ones bound most often, spread over all of them.
class ChannelWorkers
{
public:
    // threads counts the caller's; at least one.
    ChannelWorkers(int channels, int threads);
    ~ChannelWorkers();
    ChannelWorkers(const ChannelWorkers&) = delete;
    ChannelWorkers& operator=(const ChannelWorkers&) = delete;

    // Returns once task has run for every channel.
    void Run(const std::function<void(int)>& task);

private:
    void RunShare(int thread, const std::function<void(int)>& task) const;
    void Work(int thread);

    const int m_channels;
    const int m_threads;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    const std::function<void(int)>* m_task = nullptr;
    uint64_t m_round = 0;
    int m_busy = 0;   // threads of the round not done yet, the caller's apart
    bool m_stop = false;
};
