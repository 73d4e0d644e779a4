/*
 * Ties threads to processors and collects paired measurements. ChooseProcessors picks from what
 * AllowedProcessors reports, and such a list can go to PinThread or, through ThreadsNamed, to each
 * thread of a given name. PairedFigures::Add keeps its three lists in step.
 */
#include "support/pairedfigures.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QFile>

namespace Bench {

std::vector<int> AllowedProcessors(pid_t thread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(thread, sizeof set, &set) != 0)
        return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    }
    return processors;
}

std::vector<int> ChooseProcessors(int count)
{
    const std::vector<int> allowed = AllowedProcessors();
    // No list could be read, so the current processor is used, or 0 if that is unknown too.
    if (allowed.empty())
        return {std::max(0, sched_getcpu())};
    const int now = sched_getcpu();
    const auto at = std::find(allowed.begin(), allowed.end(), now);
    const size_t first = at == allowed.end() ? 0 : size_t(at - allowed.begin());
    std::vector<int> chosen;
    // Starts at the current processor and wraps round: with 0, 2, 4 and 6 allowed, running on 4, a
    // count of 3 gives 4, 6, 0. At least one is chosen, and none twice.
    for (size_t i = 0; i < allowed.size() && int(chosen.size()) < std::max(1, count); ++i)
        chosen.push_back(allowed[(first + i) % allowed.size()]);
    return chosen;
}

bool PinThread(pid_t thread, const std::vector<int>& processors)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : processors) {
        if (cpu >= 0 && cpu < CPU_SETSIZE)
            CPU_SET(cpu, &set);
    }
    // An empty set is refused here, without asking the system.
    return CPU_COUNT(&set) > 0 && sched_setaffinity(thread, sizeof set, &set) == 0;
}

std::vector<pid_t> ThreadsNamed(const char* name)
{
    std::vector<pid_t> threads;
    // Linux keeps only 15 characters of a thread's name, so a longer one is cut to match.
    const QByteArray wanted = QByteArray(name, int(strnlen(name, 15)));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        // A thread that ended after the listing has no file to open and is passed over.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == wanted)
            threads.push_back(pid_t(task.toInt()));
    }
    return threads;
}

int PinThreadsNamed(const char* name, const std::vector<int>& processors)
{
    int pinned = 0;
    for (const pid_t thread : ThreadsNamed(name)) {
        if (PinThread(thread, processors))
            ++pinned;
    }
    return pinned;
}

void PairedFigures::Add(double subject, double baseline)
{
    // Drops the whole pair, so the ratio is defined and one index means the same pair in each
    // list; 30 against 20 stores 1.5.
    if (baseline <= 0)
        return;
    m_subject.push_back(subject);
    m_baseline.push_back(baseline);
    m_ratio.push_back(subject / baseline);
}

} // namespace Bench
