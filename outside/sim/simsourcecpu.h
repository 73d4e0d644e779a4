#pragma once

#include <cstdint>

namespace Sim {

// The processor time the simulated cameras spend making their pictures, read from the clocks of the threads
// that make them. A real camera makes its pictures on its own processor: a measurement of the client's work
// (the live-view benchmark) takes this time out of the process's. Nothing is counted unless it is asked for,
// so that the site's own live view pays for no clock reading.
class SourceCpu
{
public:
    static void SetCounting(bool counting);
    static bool Counting();
    // Nanoseconds counted since the process started.
    static int64_t TotalNs();

    // Counts the calling thread's processor time from its making to its end, while counting is on.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int64_t m_startNs = -1;
    };
};

} // namespace Sim
