#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace Nexa {

struct CStreamTickerWorker;

// A few threads that take the live streams' pictures at their times. Each thread serves several streams: at
// a tick it wakes once and takes the picture of every stream of it that is due, instead of one thread per
// stream sleeping and waking for each of its pictures. A stream goes to the thread with the fewest streams,
// a new thread while there are fewer than the limit, so that the pictures' work spreads over the cores.
class CStreamTicker
{
public:
    using Clock = std::chrono::steady_clock;
    // The name the system shows for the ticker's threads.
    static constexpr const char* kThreadName = "live-ticker";

    // A stream served by the ticker. Step takes its picture and returns when it is due again; Clock's
    // time_point::max() leaves the ticker, after which Left is called (still inside the serving, so that
    // Remove waits for it too). Both run on a ticker thread.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual Clock::time_point Step() = 0;
        virtual void Left() = 0;

    private:
        friend class CStreamTicker;
        CStreamTickerWorker* m_worker = nullptr;
    };

    explicit CStreamTicker(int maxThreads);
    // Ends the threads: every client has been removed.
    ~CStreamTicker();
    CStreamTicker(const CStreamTicker&) = delete;
    CStreamTicker& operator=(const CStreamTicker&) = delete;

    // The client's first Step comes at due.
    void Add(Client* client, Clock::time_point due);
    // After it returned no Step or Left of the client runs or will run. Called from inside the client's own
    // Step or Left, it returns at once and the client is not served again.
    void Remove(Client* client);
    // True on a ticker thread inside one of the client's calls.
    static bool Serving(const Client* client);

private:
    std::mutex m_mutex;   // the list of workers and which client is whose
    std::vector<std::unique_ptr<CStreamTickerWorker>> m_workers;
    const int m_maxThreads;
};

} // namespace Nexa
