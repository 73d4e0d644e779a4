// The intelligent module's person-count queries: the device of the channel opens a query over the
// period, hands out its buckets page by page and closes it; every answer comes on the module's thread.
#include <cstring>
#include <memory>
#include <utility>

#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkpersoncountmsg.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// How long a device takes to open a query, hand out a page and close it.
const int kCountDelayMs = 15;
const int kPageDelayMs = 10;
const int kStopDelayMs = 5;
// Goes into a reply's nResult when the channel cannot be resolved, a page cannot be read or a
// close fails. A query method that itself returns -1 posts no reply at all.
const int32_t kNoAnswer = -1;

void CopyText(char* target, size_t size, const char* text)
{
    // strncpy leaves no terminator when the text fills the space, so the last byte is set by hand.
    // The size must be at least 1, as 0 would wrap around in size - 1.
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

template <class Message>
std::shared_ptr<Message> NewReply(int kind, const char* channelId)
{
    auto reply = std::make_shared<Message>();
    reply->nMsgType = kind;
    CopyText(reply->szChannel, sizeof reply->szChannel, channelId);
    return reply;
}
} // namespace

bool CORBSDKIntelligent::Refuses(const char* channelId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return channelId == nullptr || m_stopped;
}

// The pointer and count are not copied along with the other fields: SetRecords sets them to this
// message's own copy of the records. A copied pointer would dangle once the source message is
// destroyed.
QueryPersonCountByPageMsg::QueryPersonCountByPageMsg(const QueryPersonCountByPageMsg& other)
    : ORBSDKCBMessage(other), nHandle(other.nHandle), nOffset(other.nOffset), nRequested(other.nRequested)
{
    std::memcpy(szChannel, other.szChannel, sizeof szChannel);
    std::memcpy(nReserved, other.nReserved, sizeof nReserved);
    if (other.pRecords != nullptr && other.nCount > 0)
        SetRecords(std::vector<PersonCountRecord>(other.pRecords, other.pRecords + other.nCount));
}

QueryPersonCountByPageMsg::QueryPersonCountByPageMsg(QueryPersonCountByPageMsg&& other) noexcept
{
    swap(other);
}

// Taking the argument by value serves copy and move assignment alike. The copy is complete before
// anything here changes, so assigning a message to itself is harmless, and the old records are
// freed with the parameter.
QueryPersonCountByPageMsg& QueryPersonCountByPageMsg::operator=(QueryPersonCountByPageMsg other) noexcept
{
    swap(other);
    return *this;
}

// Keeps pRecords and nCount in step with the vector that owns the records. Changing m_records any
// other way could leave the pointer on a freed buffer. An empty list gives a null pointer and
// count 0.
void QueryPersonCountByPageMsg::SetRecords(std::vector<PersonCountRecord> records)
{
    m_records = std::move(records);
    pRecords = m_records.empty() ? nullptr : m_records.data();
    nCount = int32_t(m_records.size());
}

// Moving and assigning both rest on this function, so a field added to the message or its base
// must be swapped here too, or it is silently lost.
void QueryPersonCountByPageMsg::swap(QueryPersonCountByPageMsg& other) noexcept
{
    using std::swap;
    swap(nMsgType, other.nMsgType);
    swap(nSubType, other.nSubType);
    swap(nSequence, other.nSequence);
    swap(nResult, other.nResult);
    swap(pData, other.pData);
    swap(szChannel, other.szChannel);
    swap(nHandle, other.nHandle);
    swap(nOffset, other.nOffset);
    swap(nReserved, other.nReserved);
    swap(nRequested, other.nRequested);
    swap(pRecords, other.pRecords);
    swap(nCount, other.nCount);
    // The vector's buffer moves with it, so each pointer still points into its own message's records.
    swap(m_records, other.m_records);
}

// The query is opened at once on the caller's thread; just the answer is delayed. A return of 0
// promises a reply, not success, which the receiver reads from nResult. The query type is echoed
// in the reply but takes no part in opening the query.
int CORBSDKIntelligent::QueryPersonCount(const char* channelId, uint32_t start, uint32_t end, int granularity,
                                         int queryType, int stayTime)
{
    if (Refuses(channelId))
        return -1;
    auto reply = NewReply<QueryPersonCountMsg>(ORBSDK_MSG_PERSONCOUNT_COUNT, channelId);
    reply->nStart = start;
    reply->nEnd = end;
    reply->nGranularity = granularity;
    reply->nQueryType = queryType;
    reply->nStayTime = stayTime;
    std::string serial;
    int channel = 0;
    // Set before resolving, so that an unknown channel is still answered, with a failure.
    reply->nResult = kNoAnswer;
    if (Resolve(channelId, &serial, &channel)) {
        int64_t handle = 0;
        uint32_t total = 0;
        reply->nResult = Sim::Site::Instance()->OpenPeopleCountQuery(serial, channel, start, end, granularity,
                                                                     stayTime, &handle, &total);
        reply->nHandle = handle;
        reply->nTotal = total;
    }
    Hub().Post(reply, kCountDelayMs);
    return 0;
}

// The handle alone selects the query; the channel text is merely copied into the reply and its
// records. The buckets are read during this call, so closing the handle before the reply goes out
// does not change the page.
int CORBSDKIntelligent::QueryPersonCountByPage(const char* channelId, int64_t handle, int offset, int count)
{
    if (Refuses(channelId))
        return -1;
    auto reply = NewReply<QueryPersonCountByPageMsg>(ORBSDK_MSG_PERSONCOUNT_PAGE, channelId);
    reply->nHandle = handle;
    reply->nOffset = offset;
    reply->nRequested = count;
    std::vector<Sim::PeopleCountBucket> buckets;
    if (Sim::Site::Instance()->ReadPeopleCountQuery(handle, offset, count, &buckets)) {
        std::vector<PersonCountRecord> records(buckets.size());
        for (size_t i = 0; i < buckets.size(); ++i) {
            PersonCountRecord& record = records[i];
            CopyText(record.szChannel, sizeof record.szChannel, channelId);
            // The index counts from the start of the query, not of the page: with offset 20 and
            // three buckets the records get 20, 21 and 22.
            record.nIndex = offset + int32_t(i);
            record.nBucketTime = buckets[i].startSecs;
            record.nBucketEnd = buckets[i].endSecs;
            record.nEnter = buckets[i].enter;
            record.nExit = buckets[i].exit;
            record.nStayOver = buckets[i].stayOver;
        }
        reply->SetRecords(std::move(records));
    } else {
        reply->nResult = kNoAnswer;
    }
    Hub().Post(reply, kPageDelayMs);
    return 0;
}

int CORBSDKIntelligent::StopQueryPersonCount(const char* channelId, int64_t handle)
{
    if (Refuses(channelId))
        return -1;
    // A plain base message is enough here: the reply is given its kind and result, but neither the
    // channel nor the handle.
    auto reply = std::make_shared<ORBSDKCBMessage>();
    reply->nMsgType = ORBSDK_MSG_PERSONCOUNT_STOP;
    reply->nResult = Sim::Site::Instance()->ClosePeopleCountQuery(handle) ? 0 : kNoAnswer;
    Hub().Post(reply, kStopDelayMs);
    return 0;
}

} // namespace OrbSdk
