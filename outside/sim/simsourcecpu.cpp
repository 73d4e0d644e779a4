#include "sim/simsourcecpu.h"

#include <time.h>

#include <atomic>

namespace Sim {

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_totalNs{0};

int64_t ThreadNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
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
    return g_totalNs.load(std::memory_order_relaxed);
}

SourceCpu::Scope::Scope()
{
    if (Counting())
        m_startNs = ThreadNs();
}

SourceCpu::Scope::~Scope()
{
    if (m_startNs >= 0)
        g_totalNs.fetch_add(ThreadNs() - m_startNs, std::memory_order_relaxed);
}

} // namespace Sim
