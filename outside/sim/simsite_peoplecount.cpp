// People counting on the site's cameras: a device sums, per query, what its counting channel saw; an open
// query keeps the sums of its own period until it is closed.
#include <algorithm>

#include <QDateTime>

#include "sim/simsite.h"

namespace Sim {

namespace {
bool Counts(const DeviceRecord& device, int channel)
{
    // A channel listed for counting is taken only if the device also has that video channel: with
    // 4 video channels, a listed 4 is turned down because the numbers run from 0 to 3.
    const auto& channels = device.peopleCountChannels;
    return channel >= 0 && channel < device.VideoChannelCount()
           && std::find(channels.begin(), channels.end(), channel) != channels.end();
}
} // namespace

bool Site::CountsPeople(const std::string& serialNumber, int channel) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                 [&](const DeviceRecord& d) { return d.serialNumber == serialNumber; });
    return it != m_devices.end() && Counts(*it, channel);
}

// Returns 0 when the query is answered, 2 when the channel is set to refuse, and -1 when the
// device does not answer, the channel does not count or the period yields no buckets. Handle and
// total stay 0 unless a query is stored.
int Site::OpenPeopleCountQuery(const std::string& serialNumber, int channel, int64_t startSecs, int64_t endSecs,
                               int granularity, int stayTime, int64_t* handle, uint32_t* total)
{
    *handle = 0;
    *total = 0;
    int64_t nowSecs = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !IsAnswering(*device) || !Counts(*device, channel))
            return -1;
        const auto answer = device->peopleCountAnswers.find(channel);
        if (answer != device->peopleCountAnswers.end()) {
            if (answer->second == int(PeopleCountAnswer::Refuse))
                return 2;
            // Success without a stored query: the caller gets handle 0 and total 0.
            if (answer->second == int(PeopleCountAnswer::Empty))
                return 0;
        }
        // Taken by the device's clock while the lock still protects the record; the pointer is not
        // used after this block. At 1700000000900 ms with an offset of -2000 ms this gives
        // 1699999998.
        nowSecs = (QDateTime::currentMSecsSinceEpoch() + device->clockOffsetMs) / 1000;
    }
    // Summed outside the lock: a year of hours takes a few milliseconds.
    PeopleCountQuery query;
    query.serialNumber = serialNumber;
    query.buckets = PeopleCountSums(serialNumber, channel, nowSecs, startSecs, endSecs, granularity, std::max(0, stayTime));
    if (query.buckets.empty())
        return -1;
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    *handle = m_nextPeopleCountQuery++;
    *total = uint32_t(query.buckets.size());
    // The total is read before this line because the move takes the buckets away.
    m_peopleCountQueries[*handle] = std::move(query);
    return 0;
}

// A failed read leaves the output empty. An offset at the end fails, while a count of 0 at a valid
// offset succeeds with no buckets.
bool Site::ReadPeopleCountQuery(int64_t handle, int offset, int count, std::vector<PeopleCountBucket>* out) const
{
    out->clear();
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = m_peopleCountQueries.find(handle);
    if (it == m_peopleCountQueries.end() || offset < 0 || count < 0
        || size_t(offset) >= it->second.buckets.size())
        return false;
    const auto& buckets = it->second.buckets;
    // A count past the end is cut: with 10 buckets, offset 8 and count 5 give buckets 8 and 9.
    // Adding as size_t keeps two large ints from overflowing.
    const size_t end = std::min(buckets.size(), size_t(offset) + size_t(count));
    out->assign(buckets.begin() + offset, buckets.begin() + std::ptrdiff_t(end));
    return true;
}

bool Site::ClosePeopleCountQuery(int64_t handle)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    // False for an unknown handle, so also for one closed before.
    return m_peopleCountQueries.erase(handle) > 0;
}

int Site::OpenPeopleCountQueries(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return int(std::count_if(m_peopleCountQueries.begin(), m_peopleCountQueries.end(),
                             [&](const auto& entry) { return entry.second.serialNumber == serialNumber; }));
}

bool Site::SetPeopleCountAnswer(const std::string& serialNumber, int channel, PeopleCountAnswer answer)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !Counts(*device, channel))
        return false;
    // Replaces the channel's earlier answer; queries already open keep their sums.
    device->peopleCountAnswers[channel] = int(answer);
    return true;
}

} // namespace Sim
