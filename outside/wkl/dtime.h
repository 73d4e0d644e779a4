#pragma once

#include <cstdint>

namespace wkl {

// Wall-clock time in milliseconds since 1970 (UTC). GetTime reads the clock; an object holds one
// moment taken with SetNow and hands it back with MakeTime.
class DTime
{
public:
    static int64_t GetTime();

    void SetNow();
    void SetTime(int64_t msSinceEpoch) { m_ms = msSinceEpoch; }
    int64_t MakeTime() const { return m_ms; }

private:
    int64_t m_ms = 0;
};

} // namespace wkl
