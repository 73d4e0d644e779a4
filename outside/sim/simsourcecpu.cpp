#include "sim/simsourcecpu.h"

#include <time.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Sim {

namespace {
std::atomic<bool> g_counting{false};

int64_t ThreadNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A counting thread's own tally, on a cache line of its own: one total that every camera's thread added to would
// pass its line from processor to processor at every picture, at the client's cost.
struct alignas(64) ThreadTally
{
    std::atomic<int64_t> ns{0};
    // What one reading of the thread's clock costs, measured on the thread now and then.
    int64_t readingNs = 0;
    int64_t measuredSum = 0;
    int64_t measured = 0;
    uint32_t scopes = 0;
};

// Scopes between two measurements of a reading's cost.
const uint32_t kMeasureEvery = 64;

std::mutex g_tallyMutex;
// Kept to the process's end: a thread that ended still counts.
std::vector<std::unique_ptr<ThreadTally>> g_tallies;

ThreadTally& ThisThread()
{
    thread_local ThreadTally* tally = [] {
        std::lock_guard<std::mutex> lock(g_tallyMutex);
        g_tallies.push_back(std::make_unique<ThreadTally>());
        return g_tallies.back().get();
    }();
    return *tally;
}
} // namespace

void SourceCpu::SetCounting(bool counting)
{
    g_counting.store(counting, std::memory_order_relaxed);
}

bool SourceCpu::Counting()
{
    return g_counting.load(std::memory_order_relaxed);
}

int64_t SourceCpu::TotalNs()
{
    std::lock_guard<std::mutex> lock(g_tallyMutex);
    int64_t total = 0;
    for (const auto& tally : g_tallies)
        total += tally->ns.load(std::memory_order_relaxed);
    return total;
}

SourceCpu::Scope::Scope()
{
    if (!Counting())
        return;
    ThreadTally& tally = ThisThread();
    m_startNs = ThreadNs();
    // Two readings back to back lie one whole reading apart: the end of the first and the start of the second.
    // That reading is inside this scope and counted with it.
    if (tally.scopes++ % kMeasureEvery == 0) {
        const int64_t second = ThreadNs();
        tally.measuredSum += second - m_startNs;
        ++tally.measured;
        tally.readingNs = tally.measuredSum / tally.measured;
    }
}

SourceCpu::Scope::~Scope()
{
    if (m_startNs < 0)
        return;
    ThreadTally& tally = ThisThread();
    // The clock is read only for this count: the part of the first reading before its moment and of the last
    // after it, together about one reading, lie outside the scope and are the cameras' as well.
    const int64_t spent = ThreadNs() - m_startNs + tally.readingNs;
    tally.ns.store(tally.ns.load(std::memory_order_relaxed) + spent, std::memory_order_relaxed);
}

} // namespace Sim
