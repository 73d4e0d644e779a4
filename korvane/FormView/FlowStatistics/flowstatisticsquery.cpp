/*
 * Fetches person counts from the device SDK, channel by channel, with one query running at a time
 * in the whole process. A channel goes through QueryCount, QueryPage and StopChannel, and
 * QueryNextChannel then takes the next one or ends the query with a signal. Replies arrive in
 * PersonCountCallback, which stores them in the shared State() and emits a signal whose queued
 * slot takes the next step. The lock guards the list of live queries, the running index and the
 * awaited reply. RegisterPersonCountCallback must have succeeded before Query() can start
 * anything.
 */
#include "FormView/FlowStatistics/flowstatisticsquery.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {

const int kIntelligentModule = 6;
const int kMaxPageRecords = 50;
const int kStayTimeQuery = 2;

// The reply the running query waits for: any other (a late answer to a query deleted meanwhile) is not
// taken for its own.
struct AwaitedReply
{
    // A count reply is matched by channel and a page reply by handle. A default-built object is
    // stored when nothing is awaited.
    int kind = 0;
    QByteArray channel;
    qint64 handle = 0;
};

struct PersonCountState
{
    // Atomic because it is also read without the lock.
    std::atomic<OrbSdk::IORBSDKIntelligent*> module{nullptr};
    QMutex lock;
    QList<FlowStatisticsQuery*> live;
    // Index into live, -1 when no query runs. Removing an entry from live has to adjust it.
    int running = -1;
    AwaitedReply awaited;
    OrbSdk::QueryPersonCountMsg countReply;
    // The handle of a count reply taken for the running query whose queued slot has not claimed it yet: a
    // query deleted or stopped in between still has it closed on the device.
    AwaitedReply takenHandle;
    // Holds the record array until ResetPageReply; slots must not use pointers into it after that.
    OrbSdk::QueryPersonCountByPageMsg pageReply;
    // Per channel, of its last stay-time pre-query: all persons per bucket, and its records until the
    // second pass has taken them.
    QMap<QString, QList<int>> preQuerySums;
    // The pre-query and the second pass are separate query objects, so what one leaves for the
    // other is kept here by channel.
    QMap<QString, QList<PersonCountRecord>> preQueryRecords;
};

PersonCountState& State()
{
    static PersonCountState state;
    return state;
}

// The old reply is swapped into a local object and destroyed with it, records included.
void ResetPageReply()
{
    OrbSdk::QueryPersonCountByPageMsg empty;
    State().pageReply.swap(empty);
}

// Called before the request it belongs to, since the reply may arrive before the request returns
// and would be dropped if nobody awaited it. It takes the lock, so the caller must not hold it.
void Await(int kind, const QString& channel, qint64 handle)
{
    QMutexLocker locker(&State().lock);
    State().awaited = AwaitedReply{kind, channel.toLocal8Bit(), handle};
}

// Whether the reply is the one the running query waits for (the caller holds the lock).
bool IsAwaited(const OrbSdk::ORBSDKCBMessage* reply)
{
    const AwaitedReply& awaited = State().awaited;
    if (reply->nMsgType != awaited.kind)
        return false;
    // strnlen stops at the field's size, as a channel name may fill the field without a closing
    // zero.
    if (const auto* count = dynamic_cast<const OrbSdk::QueryPersonCountMsg*>(reply))
        return awaited.channel == QByteArray(count->szChannel, int(strnlen(count->szChannel, sizeof count->szChannel)));
    if (const auto* page = dynamic_cast<const OrbSdk::QueryPersonCountByPageMsg*>(reply))
        return page->nHandle == awaited.handle;
    // A stop reply is matched by its kind alone.
    return reply->nMsgType == OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP;
}

// A count reply nobody takes may still have opened a query on the device: close it there.
void CloseUnclaimed(const OrbSdk::ORBSDKCBMessage* reply)
{
    // Page and stop replies give null here and need no closing.
    const auto* count = dynamic_cast<const OrbSdk::QueryPersonCountMsg*>(reply);
    OrbSdk::IORBSDKIntelligent* module = State().module.load();
    if (count && module && count->nResult == 0 && count->nHandle > 0)
        module->StopQueryPersonCount(count->szChannel, count->nHandle);
}

} // namespace

FlowStatisticsQuery::FlowStatisticsQuery(const QDateTime& start, const QDateTime& end, int granularity,
                                         const QStringList& channels, int queryType, int stayTime, QObject* parent)
    : QObject(parent), m_start(start), m_end(end), m_granularity(granularity), m_queryType(queryType),
      m_stayTime(stayTime)
{
    // Queued, because PersonCountCallback emits while holding the lock and the slots take it
    // again; a direct call would wait for itself forever.
    connect(this, &FlowStatisticsQuery::SignalQueryCountRet, this, &FlowStatisticsQuery::OnQueryCountRet,
            Qt::QueuedConnection);
    connect(this, &FlowStatisticsQuery::SignalQueryPageRet, this, &FlowStatisticsQuery::OnQueryPageRet,
            Qt::QueuedConnection);
    connect(this, &FlowStatisticsQuery::SignalQueryStopRet, this, &FlowStatisticsQuery::OnQueryStopRet,
            Qt::QueuedConnection);
    QMutexLocker locker(&State().lock);
    // Keyed by channel, so a channel listed twice is queried once.
    for (const QString& channel : channels)
        m_channels.insert(channel, ChannelQueryState());
    State().live.append(this);
}

FlowStatisticsQuery::~FlowStatisticsQuery()
{
    PersonCountState& state = State();
    QMutexLocker locker(&state.lock);
    // The lock is already held, hence false. It stays held until the query has left live, so the
    // callback can't pick an object that is being destroyed.
    StopPersonCountQuery(this, false);
    const int index = state.live.indexOf(this);
    if (index < 0) {
        qDebug() << "Warning: ~FlowStatisticsQuery() error";
        return;
    }
    // Keeps the index on the same query when an earlier one leaves: with the third of three
    // running, index 2 becomes 1 once the first is removed.
    if (index == state.running)
        state.running = -1;
    else if (index < state.running)
        --state.running;
    state.live.removeAt(index);
}

// Returns 0 when the query has started and -1 when no module is registered, another query runs or
// this one is not in live. A refused start emits no signal.
int FlowStatisticsQuery::Query()
{
    PersonCountState& state = State();
    if (state.module.load() == nullptr) {
        qDebug() << "FlowStatisticsQuery::Query Uninit";
        return -1;
    }
    {
        // Held just while the running place is claimed. QueryNextChannel takes the lock again, so
        // it must be free by then.
        QMutexLocker locker(&state.lock);
        if (state.running >= 0) {
            qDebug() << "FlowStatisticsQuery::Query Busy";
            return -1;
        }
        state.running = state.live.indexOf(this);
        if (state.running < 0) {
            qDebug() << "FlowStatisticsQuery::Query Logic Error";
            return -1;
        }
    }
    QueryNextChannel();
    return 0;
}

void FlowStatisticsQuery::Stop()
{
    StopPersonCountQuery(this, true);
}

// The status serves as the cursor: each call searches from the beginning for a channel that still
// waits. When none is left, the query gives up the running place and reports its end.
void FlowStatisticsQuery::QueryNextChannel()
{
    for (auto it = m_channels.begin(); it != m_channels.end(); ++it) {
        if (it->status == STATUS_WAIT) {
            // Changed before the request, so that a refused channel is not picked again when
            // QueryCount comes back here.
            it->status = STATUS_COUNT;
            m_current = it.key();
            QueryCount();
            return;
        }
    }
    m_current.clear();
    {
        PersonCountState& state = State();
        QMutexLocker locker(&state.lock);
        // Given up before the finish signal, so that a receiver can start the next query at once.
        // The test keeps the place of another query untouched.
        if (state.running >= 0 && state.running < state.live.size() && state.live.at(state.running) == this) {
            state.running = -1;
            state.awaited = AwaitedReply();
        }
    }
    // A stay-time query with stay time 0 is the pre-query; its own signal tells that the second
    // pass can follow.
    if (m_queryType == kStayTimeQuery && m_stayTime == 0)
        emit SignalPreQueryFinished();
    else
        emit SignalQueryFinished(State().countReply.nResult);
}

void FlowStatisticsQuery::QueryCount()
{
    ChannelQueryState& channel = m_channels[m_current];
    if (channel.status != STATUS_COUNT) {
        channel.status = STATUS_LOGIC_ERR;
        StopChannel();
        return;
    }
    // A period that ends at hh:59:59 means the whole last hour: the device counts up to the next one.
    const qint64 seconds = m_start.secsTo(m_end);
    // A day from 00:00:00 to 23:59:59 spans 86399 seconds and gets its end moved to the next
    // midnight. The limit of 172799 is two whole days less one second. m_end itself changes and
    // then no longer ends in 59, so the following channels don't add another second.
    if (m_end.time().second() == 59 && m_granularity != 2 && m_granularity != 4 && seconds <= 172799)
        m_end = m_end.addSecs(1);
    OrbSdk::IORBSDKIntelligent* module = State().module.load();
    Await(OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT, m_current, 0);
    if (module == nullptr
        || module->QueryPersonCount(m_current.toLocal8Bit().constData(), m_start.toTime_t(), m_end.toTime_t(),
                                    m_granularity, m_queryType, m_stayTime) != 0) {
        // A refused request opened nothing on the device, so there is nothing to stop and the next
        // channel follows.
        channel.status = STATUS_LOGIC_ERR;
        QueryNextChannel();
    }
}

void FlowStatisticsQuery::OnQueryCountRet(int)
{
    // Empty when the query was stopped after the signal had been queued.
    if (m_current.isEmpty())
        return;
    ChannelQueryState& channel = m_channels[m_current];
    {
        PersonCountState& state = State();
        QMutexLocker locker(&state.lock);
        // The channel takes over the handle before its status is checked, so StopChannel can close
        // it on the error path too. Clearing takenHandle keeps StopPersonCountQuery from closing
        // it a second time.
        if (state.takenHandle.handle > 0) {
            channel.handle = state.takenHandle.handle;
            channel.opened = true;
        }
        state.takenHandle = AwaitedReply();
    }
    if (channel.status != STATUS_COUNT) {
        channel.status = STATUS_LOGIC_ERR;
        qDebug() << "OnQueryCountRet() STATUS_LOGIC_ERR";
        StopChannel();
        return;
    }
    const OrbSdk::QueryPersonCountMsg& reply = State().countReply;
    if (reply.nTotal == 0) {
        // A device that opened a query over nothing still holds it: StopChannel closes it, or goes on.
        channel.status = STATUS_NO_DATA;
        StopChannel();
        return;
    }
    // Records are announced, but without a handle they can't be fetched and nothing has to be
    // closed.
    if (!channel.opened) {
        channel.status = STATUS_NO_DATA;
        QueryNextChannel();
        return;
    }
    channel.status = STATUS_PAGE;
    channel.total = int(reply.nTotal);
    QueryPage();
}

void FlowStatisticsQuery::QueryPage()
{
    ChannelQueryState& channel = m_channels[m_current];
    if (channel.status != STATUS_PAGE) {
        channel.status = STATUS_LOGIC_ERR;
        qDebug() << "QueryPage() STATUS_LOGIC_ERR";
        StopChannel();
        return;
    }
    // The number of records held is also the offset of the next page. With a total of 120 and 100
    // received, the request is for 20 records from offset 100.
    const int received = channel.records.size();
    if (received == channel.total) {
        channel.status = STATUS_ALLPAGE;
        StopChannel();
        return;
    }
    OrbSdk::IORBSDKIntelligent* module = State().module.load();
    Await(OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE, m_current, channel.handle);
    if (module == nullptr
        || module->QueryPersonCountByPage(m_current.toLocal8Bit().constData(), channel.handle, received,
                                          std::min(kMaxPageRecords, channel.total - received)) != 0) {
        // The handle is still open after a refused page, so the way on leads through StopChannel.
        channel.status = STATUS_PAGE_ERR;
        StopChannel();
    }
}

void FlowStatisticsQuery::OnQueryPageRet()
{
    if (m_current.isEmpty())
        return;
    PersonCountState& state = State();
    ChannelQueryState& channel = m_channels[m_current];
    const OrbSdk::QueryPersonCountByPageMsg& reply = state.pageReply;
    if (channel.status != STATUS_PAGE || reply.nCount <= 0) {
        // Frees the records on this early way out; reply refers to the same object and must not be
        // read afterwards.
        ResetPageReply();
        channel.status = STATUS_LOGIC_ERR;
        StopChannel();
        return;
    }
    // The array must exist and the count must not exceed what was requested before the loops below
    // walk over it.
    if (reply.pRecords == nullptr || reply.nCount > reply.nRequested) {
        ResetPageReply();
        channel.status = STATUS_PAGE_ERR;
        StopChannel();
        return;
    }
    const bool preQuery = m_queryType == kStayTimeQuery && m_stayTime == 0;
    QList<int>& sums = state.preQuerySums[m_current];
    QList<PersonCountRecord>& preRecords = state.preQueryRecords[m_current];
    // The pre-query starts with one zero sum per requested bucket. The records for the second pass
    // are emptied on the first page only, when the channel holds none yet.
    if (preQuery) {
        sums.clear();
        for (int i = 0; i < reply.nRequested; ++i)
            sums.append(0);
        if (channel.records.isEmpty())
            preRecords.clear();
    }
    const PersonCountRecord* const first = reply.pRecords;
    const PersonCountRecord* const last = reply.pRecords + reply.nCount;
    if (m_stayTime != 0) {
        // The second pass keeps the pre-query's buckets and takes from this pass only who stayed long.
        for (PersonCountRecord record : preRecords) {
            record.nStayOver = 0;
            // Records are paired by bucket time, not by position. A bucket missing from this pass
            // keeps 0 persons over the stay time.
            const auto match = std::find_if(first, last, [&](const PersonCountRecord& r) {
                return r.nBucketTime == record.nBucketTime;
            });
            if (match != last)
                record.nStayOver = match->nStayOver;
            if (m_queryType == kStayTimeQuery) {
                // The pre-query's sum covers everyone in the bucket: 12 persons in all and 5 who
                // stayed over leave 7 under. A bucket outside the sums is left as it was.
                const int b = BucketOf(record);
                if (b >= 0 && b < sums.size())
                    record.nStayUnder = sums.at(b) - record.nStayOver;
            }
            channel.records.append(record);
        }
        preRecords.clear();
    } else {
        for (const PersonCountRecord* record = first; record != last; ++record) {
            channel.records.append(*record);
            if (preQuery) {
                preRecords.append(*record);
                const int b = BucketOf(*record);
                if (b >= 0 && b < sums.size())
                    sums[b] += record->nStayOver;
            }
        }
    }
    // The remark is read as its whole field, so a page always ends the paging of its channel: every
    // period the reports offer fits in one page.
    const QString text = QString::fromLocal8Bit(first->szText, int(sizeof first->szText));
    // The text had to be copied first, because first points into the records released here.
    ResetPageReply();
    if (channel.records.size() < channel.total) {
        if (text.isEmpty()) {
            QueryPage();
            return;
        }
        channel.status = STATUS_ALLPAGE;
    } else if (channel.records.size() == channel.total) {
        channel.status = STATUS_ALLPAGE;
    } else {
        // More records than the count reply announced.
        channel.status = STATUS_PAGE_ERR;
    }
    StopChannel();
}

void FlowStatisticsQuery::StopChannel()
{
    if (m_current.isEmpty())
        return;
    ChannelQueryState& channel = m_channels[m_current];
    if (!channel.opened) {
        // No handle to close, so no stop reply comes: go on at once.
        QueryNextChannel();
        return;
    }
    // Cleared before the request, so that stopping the query while the reply is under way doesn't
    // close the handle again.
    channel.opened = false;
    // A channel counts as succeeded only after complete paging; error and no-data states pass
    // through unchanged.
    if (channel.status == STATUS_ALLPAGE)
        channel.status = STATUS_OK;
    OrbSdk::IORBSDKIntelligent* module = State().module.load();
    Await(OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP, m_current, channel.handle);
    // When the stop request is refused no reply will come, so the query moves on by itself.
    if (module == nullptr
        || module->StopQueryPersonCount(m_current.toLocal8Bit().constData(), channel.handle) != 0)
        QueryNextChannel();
}

void FlowStatisticsQuery::OnQueryStopRet()
{
    if (!m_current.isEmpty())
        QueryNextChannel();
}

// takeLock is false for callers that already hold the lock, as the destructor and
// UnregisterPersonCountCallback do. A query that is not running is left as it is, and no finish
// signal is emitted.
void StopPersonCountQuery(FlowStatisticsQuery* query, bool takeLock)
{
    PersonCountState& state = State();
    if (takeLock)
        state.lock.lock();
    const bool running = state.running >= 0 && state.running < state.live.size()
                         && state.live.at(state.running) == query;
    if (running) {
        state.running = -1;
        state.awaited = AwaitedReply();
    }
    // Taken for this query but not claimed by its slot yet, so the query's channel does not know it.
    AwaitedReply taken;
    // The swap takes the handle and empties the shared place in one step, so it is closed once.
    if (running)
        std::swap(taken, state.takenHandle);
    if (takeLock)
        state.lock.unlock();
    OrbSdk::IORBSDKIntelligent* module = state.module.load();
    if (module != nullptr && taken.handle > 0)
        module->StopQueryPersonCount(taken.channel.constData(), taken.handle);
    if (!running || query->m_current.isEmpty() || module == nullptr)
        return;
    FlowStatisticsQuery::ChannelQueryState& channel = query->m_channels[query->m_current];
    if (channel.opened)
        module->StopQueryPersonCount(query->m_current.toLocal8Bit().constData(), channel.handle);
    // Back to the state the constructor gave it: records of the unfinished channel are dropped,
    // and a later Query() takes it up again.
    channel = FlowStatisticsQuery::ChannelQueryState();
    // Slots still queued for this query find no current channel and return.
    query->m_current.clear();
}

int RegisterPersonCountCallback(OrbSdk::IORBSDKEntity* entity)
{
    PersonCountState& state = State();
    // The first registration stands; a second one is refused until the callback has been
    // withdrawn.
    if (state.module.load() != nullptr || entity == nullptr)
        return -1;
    auto* module = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(entity->GetModule(kIntelligentModule));
    if (module == nullptr)
        return -1;
    // Stored before the callback is registered, because a reply arriving at once may need the
    // module to close a handle.
    state.module.store(module);
    module->RegisterCallback(&PersonCountCallback, nullptr);
    return 0;
}

void UnregisterPersonCountCallback()
{
    PersonCountState& state = State();
    {
        // The running query is stopped while the module is still set, as closing its handle needs
        // it. The lock is released before the callback is withdrawn, so a callback waiting for it
        // can finish.
        QMutexLocker locker(&state.lock);
        if (state.running >= 0 && state.running < state.live.size())
            StopPersonCountQuery(state.live.at(state.running), false);
    }
    if (OrbSdk::IORBSDKIntelligent* module = state.module.load()) {
        module->UnregisterCallback(&PersonCountCallback, nullptr);
        state.module.store(nullptr);
    }
    ResetPageReply();
}

int PersonCountCallback(int, OrbSdk::ORBSDKCBMessage* reply, void*)
{
    if (reply == nullptr)
        return -1;
    const int kind = reply->nMsgType;
    if (kind != OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT && kind != OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE
        && kind != OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP)
        return 0;
    PersonCountState& state = State();
    QMutexLocker locker(&state.lock);
    // Late or foreign replies end here, including answers to stop requests that were sent without
    // being awaited.
    if (state.running < 0 || state.running >= state.live.size() || !IsAwaited(reply)) {
        CloseUnclaimed(reply);
        return 0;
    }
    // Cleared at once, so a repeated reply is not taken twice.
    state.awaited = AwaitedReply();
    FlowStatisticsQuery* query = state.live.at(state.running);
    // The query keeps the running place here; the page gives it up by calling Stop().
    if (reply->nResult == OrbSdk::kPersonCountNoRight) {
        emit query->SignalQueryFinishedNoRight();
        return 0;
    }
    if (kind == OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT) {
        // The cast relies on IsAwaited, which has already matched the message's real type.
        state.countReply = *static_cast<OrbSdk::QueryPersonCountMsg*>(reply);
        const OrbSdk::QueryPersonCountMsg& count = state.countReply;
        if (count.nResult == 0 && count.nHandle > 0) {
            state.takenHandle = AwaitedReply{
                kind, QByteArray(count.szChannel, int(strnlen(count.szChannel, sizeof count.szChannel))),
                count.nHandle};
        }
        emit query->SignalQueryCountRet(reply->nResult);
    } else if (kind == OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE) {
        auto* page = static_cast<OrbSdk::QueryPersonCountByPageMsg*>(reply);
        // Releases an earlier page before its pointer is overwritten.
        ResetPageReply();
        state.pageReply = *page;
        // The records now belong to pageReply, so the SDK's message must no longer refer to them.
        page->pRecords = nullptr;
        page->nCount = 0;
        emit query->SignalQueryPageRet();
    } else {
        emit query->SignalQueryStopRet();
    }
    return 0;
}
