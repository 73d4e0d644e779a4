// Smart search of the record query component: the device looks for motion in the chosen cells of the
// picture within the given record files. The synthetic picture moves all over, so motion is found in every
// cell exactly while the channel recorded a motion detection record.

#include "nexa/repliocomponents.h"

#include <algorithm>
#include <cstring>

#include <QDateTime>

#include "nexa/nexasitechannel.h"
#include "sim/simdispatcher.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
const int kSmartSearchDelayMs = 60;   // how long a device takes to search

int64_t LocalSecs(const TalRecordTime& t)
{
    const QDateTime time(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

bool AnyCellSelected(const SmartSearchMask mask)
{
    for (int row = 0; row < SMART_SEARCH_ROWS; ++row) {
        for (int column = 0; column < SMART_SEARCH_COLUMNS; ++column) {
            if (mask[row][column])
                return true;
        }
    }
    return false;
}

// The channel's motion records inside the files, clipped to them, in time order, overlaps joined (a file
// listed twice gives its hits once).
std::vector<SmartSearchRegion> MotionInside(int channel, const std::vector<TalRecordFile>& files)
{
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (const TalRecordFile& file : files) {
        const int64_t begin = LocalSecs(file.stStartTime);
        const int64_t end = LocalSecs(file.stEndTime);
        if (begin <= 0 || end <= begin)
            continue;
        for (const Sim::RecordSpan& record : Sim::RecordsBetween(channel, begin, end)) {
            if (record.type != OrbSdk::ORBSDK_RECORD_TYPE_MOTION)
                continue;
            const int64_t from = std::max(begin, record.startSecs);
            const int64_t to = std::min(end, record.endSecs);
            if (from < to)
                spans.emplace_back(from, to);
        }
    }
    std::sort(spans.begin(), spans.end());
    std::vector<SmartSearchRegion> hits;
    for (const auto& span : spans) {
        if (!hits.empty() && int64_t(hits.back().nEnd) >= span.first) {
            hits.back().nEnd = uint64_t(std::max(int64_t(hits.back().nEnd), span.second));
            continue;
        }
        SmartSearchRegion hit;
        hit.nBegin = uint64_t(span.first);
        hit.nEnd = uint64_t(span.second);
        hits.push_back(hit);
    }
    return hits;
}
} // namespace

int CQueryComponent::DoSmartSearch(IQuerySubsscriber* subscriber, const std::string& cameraId,
                                   const std::list<const TalRecordFile*>& files, const SmartSearchMask mask)
{
    if (!subscriber || !mask)
        return -1;
    std::vector<TalRecordFile> copies;
    for (const TalRecordFile* file : files) {
        if (file)
            copies.push_back(*file);
    }
    const bool anyCell = AnyCellSelected(mask);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_entity)
        return -1;
    SmartSearchTask& search = m_smartSearches[subscriber];
    if (search.task)
        m_worker->Cancel(search.task);
    search.queryId = ++m_lastSmartSearchId;
    const int queryId = search.queryId;
    search.task = m_worker->Post(kSmartSearchDelayMs, [this, subscriber, queryId, cameraId, copies, anyCell]() {
        AnswerSmartSearch(subscriber, queryId, cameraId, copies, anyCell);
    });
    return queryId;
}

int CQueryComponent::ExitSmartSearch(IQuerySubsscriber* subscriber)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_smartSearches.find(subscriber);
    if (it != m_smartSearches.end()) {
        m_worker->Cancel(it->second.task);
        m_smartSearches.erase(it);
    }
    return 0;
}

// The component's thread: the device's answer to one search.
void CQueryComponent::AnswerSmartSearch(IQuerySubsscriber* subscriber, int queryId, const std::string& cameraId,
                                        const std::vector<TalRecordFile>& files, bool anyCell)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_smartSearches.find(subscriber);
        if (it == m_smartSearches.end() || it->second.queryId != queryId || !m_entity)
            return;   // ended, replaced or detached meanwhile
        m_smartSearches.erase(it);
        entity = m_entity;
    }
    std::vector<SmartSearchRegion> hits;
    SiteChannel channel;
    if (anyCell && FindSiteChannel(entity, cameraId.c_str(), &channel) && channel.index >= 0 &&
        channel.index < channel.record.VideoChannelCount()) {
        const std::string& serial = channel.record.serialNumber;
        if (Sim::Site::Instance()->IsOnline(serial) &&
            !Sim::MediaRules::Instance()->IsDenied(serial, channel.index, channel.login.strUser.str()))
            hits = MotionInside(channel.index, files);
    }
    subscriber->OnSmartSearchResult(queryId, int(hits.size()), hits.empty() ? nullptr : hits.data());
}

} // namespace Nexa
