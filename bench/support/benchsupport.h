#pragma once

#include <functional>
#include <vector>

#include <QtGlobal>

// What every benchmark program needs around its measurement.
namespace Bench {

// Headless and quiet, unless the caller's environment asks otherwise: the offscreen platform, the client's
// quiet log and no Qt debug lines; the time zone pinned as the client pins it. Before the application
// object is made.
void QuietHeadless();

// Says on the error output what went wrong, prefixed by the program's name; gives 1, the failed exit code.
int Fail(const char* what);

// Runs the event loop until the condition holds; false when it did not within the time. Between two looks
// the thread sleeps idleUs microseconds (short where the wait itself is measured).
bool WaitFor(const std::function<bool()>& condition, int timeoutMs, int idleUs = 1000);

// A memory figure of /proc/<pid>/status in MB ("VmHWM:" the peak resident set, "VmRSS:" the resident set
// now); 0 when it cannot be read. A pid of 0 is this process.
double ProcStatusMb(const char* key, qint64 pid = 0);

// This process's peak resident set in MB.
double PeakRssMb();

// The value that the share (0..1) of the samples does not exceed, by the nearest rank; 0 for no samples.
double Percentile(std::vector<double> samples, double share);

// The middle sample, or the mean of the two middle ones; 0 for no samples.
double Median(std::vector<double> values);

} // namespace Bench
