#pragma once

#include <sys/types.h>

#include <vector>

#include "support/benchsupport.h"

// A figure beside its baseline taken under the same conditions. The processors of the machine the
// benchmarks run on differ in speed at the same moment and from one moment to the next, so a subject
// measured on one processor and its single-threaded baseline on another, or a minute apart, compare the
// processors instead of the work. The baseline and the subject are therefore taken in pairs, one right after
// the other, over several repeats, their single-threaded parts on the same processors; each figure is the
// median of its repeats and the ratio the median of the pairs' ratios.
namespace Bench {

// Processors this process may run on, the one the caller runs on now first, then the next ones in number
// order (wrapping round); at most count of them, at least one.
std::vector<int> ChooseProcessors(int count);

// Keeps a thread (0: the caller) to the given processors; false when the system refuses.
bool PinThread(pid_t thread, const std::vector<int>& processors);

// The threads of this process named name, as the system shows it (at most 15 characters).
std::vector<pid_t> ThreadsNamed(const char* name);

// Keeps every thread of this process named name (as the system shows it, at most 15 characters) to the
// processors; the number of threads pinned.
int PinThreadsNamed(const char* name, const std::vector<int>& processors);

// The processors a thread (0: the caller) may run on; empty when the system does not say.
std::vector<int> AllowedProcessors(pid_t thread = 0);

class PairedFigures
{
public:
    // One repeat: the subject's figure and its baseline's, taken one right after the other. A pair with a
    // baseline of zero or less counts in neither figure.
    void Add(double subject, double baseline);

    int Count() const { return int(m_subject.size()); }
    double Subject() const { return Median(m_subject); }
    double Baseline() const { return Median(m_baseline); }
    // The median of subject / baseline over the pairs; 0 without pairs.
    double Ratio() const { return Median(m_ratio); }

private:
    std::vector<double> m_subject;
    std::vector<double> m_baseline;
    std::vector<double> m_ratio;
};

} // namespace Bench
