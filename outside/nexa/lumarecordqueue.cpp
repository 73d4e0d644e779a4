/*
 * Queues picture times as evenly spaced stretches, each running forwards or backwards, instead of
 * one entry per picture. Push appends at the back, Take and TakeUntil consume from the front, and
 * m_count follows the total.
 */
#include "nexa/lumarecordqueue.h"

#include <algorithm>

#include "nexa/nexastreamsink.h"

namespace Nexa {

int64_t RecordQueue::Stretch::Step() const
{
    return last < first ? -RECORD_FRAME_MS : RECORD_FRAME_MS;
}

int64_t RecordQueue::Stretch::Count() const
{
    // Both ends count, so equal ends make one picture.
    return (last < first ? first - last : last - first) / RECORD_FRAME_MS + 1;
}

void RecordQueue::Push(int64_t firstMs, int64_t lastMs)
{
    Stretch stretch;
    stretch.first = firstMs;
    stretch.last = lastMs;
    m_stretches.push_back(stretch);
    m_count += stretch.Count();
}

void RecordQueue::Clear()
{
    m_stretches.clear();
    m_count = 0;
}

bool RecordQueue::Front(int64_t* timeMs) const
{
    if (m_stretches.empty())
        return false;
    *timeMs = m_stretches.front().first;
    return true;
}

int64_t RecordQueue::Take(int64_t count, int64_t* timeMs)
{
    int64_t taken = 0;
    while (taken < count && !m_stretches.empty()) {
        Stretch& front = m_stretches.front();
        // At least 1, so the loop always advances. timeMs ends up as the last time taken and is
        // not written when nothing is.
        const int64_t n = std::min(count - taken, front.Count());
        *timeMs = front.first + (n - 1) * front.Step();
        taken += n;
        m_count -= n;
        if (n == front.Count())
            m_stretches.pop_front();
        else
            front.first += n * front.Step();
    }
    return taken;
}

int64_t RecordQueue::TakeUntil(int64_t untilMs, bool backwards, int64_t* timeMs)
{
    int64_t taken = 0;
    while (!m_stretches.empty()) {
        const Stretch& front = m_stretches.front();
        // Pictures of the front stretch that are due, counted in its own order.
        const int64_t ahead = backwards ? front.first - untilMs : untilMs - front.first;
        // The front picture is not due yet, so nothing behind it is taken either.
        if (ahead < 0)
            break;
        // A stretch running against the playing direction is due as a whole once its first picture
        // is. Otherwise being 2.5 frames past the first makes 3 pictures due.
        const int64_t due = (front.Step() > 0) == !backwards ? ahead / RECORD_FRAME_MS + 1 : front.Count();
        const int64_t n = std::min(due, front.Count());
        // Worked out before Take, which may remove the stretch that front refers to.
        const bool whole = n == front.Count();
        taken += Take(n, timeMs);
        if (!whole)
            break;
    }
    return taken;
}

} // namespace Nexa
