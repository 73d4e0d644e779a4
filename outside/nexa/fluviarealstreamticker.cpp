#include "nexa/fluviarealstreamticker.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <thread>

namespace Nexa {

namespace {
thread_local const CStreamTicker::Client* t_serving = nullptr;
} // namespace

// One thread of the ticker and its clients.
struct CStreamTickerWorker
{
    struct Entry
    {
        CStreamTicker::Client* client;
        CStreamTicker::Clock::time_point due;
    };

    std::mutex mutex;
    std::condition_variable wake;     // a client added, or the end
    std::condition_variable served;   // a client's call returned
    std::vector<Entry> entries;
    std::vector<CStreamTicker::Client*> due;   // of one pass, kept for its room
    CStreamTicker::Client* serving = nullptr;
    int clients = 0;   // under the ticker's mutex
    bool quit = false;
    std::thread thread;

    void Run()
    {
        using Clock = CStreamTicker::Clock;
        std::unique_lock<std::mutex> lock(mutex);
        while (!quit) {
            if (entries.empty()) {
                wake.wait(lock);
                continue;
            }
            auto first = Clock::time_point::max();
            for (const Entry& entry : entries)
                first = std::min(first, entry.due);
            const auto now = Clock::now();
            if (first > now) {
                wake.wait_until(lock, first);
                continue;
            }
            due.clear();
            for (const Entry& entry : entries) {
                if (entry.due <= now)
                    due.push_back(entry.client);
            }
            for (CStreamTicker::Client* client : due) {
                // Removed, or served already, while this pass went on.
                const auto it = std::find_if(entries.begin(), entries.end(),
                                             [client](const Entry& entry) { return entry.client == client; });
                if (it == entries.end() || it->due > now)
                    continue;
                serving = client;
                lock.unlock();
                t_serving = client;
                const auto next = client->Step();
                t_serving = nullptr;
                lock.lock();
                const auto still = std::find_if(entries.begin(), entries.end(),
                                                [client](const Entry& entry) { return entry.client == client; });
                if (still != entries.end()) {
                    if (next == Clock::time_point::max()) {
                        entries.erase(still);
                        lock.unlock();
                        t_serving = client;
                        client->Left();
                        t_serving = nullptr;
                        lock.lock();
                    } else {
                        still->due = next;
                    }
                }
                serving = nullptr;
                served.notify_all();
            }
        }
    }
};

CStreamTicker::CStreamTicker(int maxThreads) : m_maxThreads(std::max(1, maxThreads)) {}

CStreamTicker::~CStreamTicker()
{
    for (const auto& worker : m_workers) {
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            worker->quit = true;
        }
        worker->wake.notify_all();
        worker->thread.join();
    }
}

void CStreamTicker::Add(Client* client, Clock::time_point due)
{
    CStreamTickerWorker* chosen = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& worker : m_workers) {
            if (!chosen || worker->clients < chosen->clients)
                chosen = worker.get();
        }
        if (!chosen || (chosen->clients > 0 && int(m_workers.size()) < m_maxThreads)) {
            m_workers.emplace_back(new CStreamTickerWorker);
            chosen = m_workers.back().get();
            chosen->thread = std::thread([chosen]() { chosen->Run(); });
            // Named so that the system's tools (top -H, perf) tell the live pictures' threads apart.
            pthread_setname_np(chosen->thread.native_handle(), CStreamTicker::kThreadName);
        }
        ++chosen->clients;
        client->m_worker = chosen;
    }
    {
        std::lock_guard<std::mutex> lock(chosen->mutex);
        chosen->entries.push_back({client, due});
    }
    chosen->wake.notify_all();
}

void CStreamTicker::Remove(Client* client)
{
    CStreamTickerWorker* worker = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        worker = client->m_worker;
        if (!worker)
            return;
        client->m_worker = nullptr;
        --worker->clients;
    }
    std::unique_lock<std::mutex> lock(worker->mutex);
    auto& entries = worker->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [client](const CStreamTickerWorker::Entry& entry) { return entry.client == client; }),
                  entries.end());
    if (t_serving != client)
        worker->served.wait(lock, [worker, client]() { return worker->serving != client; });
}

bool CStreamTicker::Serving(const Client* client)
{
    return client && t_serving == client;
}

} // namespace Nexa
