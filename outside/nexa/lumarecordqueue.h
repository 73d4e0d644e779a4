#pragma once

#include <cstdint>
#include <deque>

namespace Nexa {

// The recorded pictures a playback session sent to a render port and the port has not shown yet: stretches
// of pictures RECORD_FRAME_MS apart, in play order (a stretch goes down in time when played backwards).
class RecordQueue
{
public:
    // Pictures from firstMs to lastMs, both included.
    void Push(int64_t firstMs, int64_t lastMs);
    void Clear();
    bool Empty() const { return m_stretches.empty(); }
    // Pictures held.
    int64_t Count() const { return m_count; }
    // The recorded time of the next picture; false when empty.
    bool Front(int64_t* timeMs) const;
    // Takes up to count pictures in play order: how many, and the time of the last one taken.
    int64_t Take(int64_t count, int64_t* timeMs);
    // Takes the pictures up to the time (forwards: at or before it; backwards: at or after it).
    int64_t TakeUntil(int64_t untilMs, bool backwards, int64_t* timeMs);

private:
    struct Stretch
    {
        int64_t first = 0;
        int64_t last = 0;
        int64_t Step() const;
        int64_t Count() const;
    };
    std::deque<Stretch> m_stretches;
    int64_t m_count = 0;
};

} // namespace Nexa
