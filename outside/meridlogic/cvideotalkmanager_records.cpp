/*
 * Answers questions about the calls, alarms and unlocks of a door station, and looks up persons by
 * card and rooms by number. A started query collects its records at once, posts one answer and
 * then sends the records in batches through m_hub until an empty batch ends it. m_queries, guarded
 * by m_queryMutex, holds the id of the running query for a kind and device; stopping or restarting
 * a query changes that entry, and the pending batches notice it before they send.
 */
#include "meridlogic/cvideotalkmanager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <QDateTime>

#include "meridlogic/idevicemanager.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
// How long the server takes to answer a query start, and between two batches of it.
constexpr int kQueryAnswerMs = 20;
constexpr int kBatchMs = 10;
constexpr size_t kBatchSize = 10;

// Room 0 becomes an empty text and room 12 becomes "12", so a record without a room does not show
// a zero.
std::string RoomText(int room)
{
    return room == 0 ? std::string() : std::to_string(room);
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

VideoTalkAlarmInfo_t AlarmInfo(const Sim::IntercomAlarmRecord& record)
{
    VideoTalkAlarmInfo_t info;
    info.strRoom = RoomText(record.room);
    info.i64AlarmTime = record.timeMs;
    info.iAlarmType = record.alarmType;
    return info;
}
} // namespace

// Gives the serial number only when the device manager knows the device and has it online, and the
// site has it online as a door station too. An empty result is how the callers learn that a query
// cannot start.
std::string CVideoTalkManager::OnlineStation(int64_t deviceId) const
{
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    Sim::DeviceRecord site;
    if (!devices || devices->GetDeviceInfo(deviceId, info) != 0 || !devices->IsDeviceOnline(deviceId) ||
        !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) || !site.online ||
        !Sim::IsIntercomDoorStation(site))
        return std::string();
    return site.serialNumber;
}

// Compares the id and not just the presence of an entry: when query 7 was replaced by query 8 for
// the same device, the batches of 7 must end although an entry exists.
bool CVideoTalkManager::QueryRuns(int kind, int64_t deviceId, uint64_t id) const
{
    std::lock_guard<std::mutex> lock(m_queryMutex);
    const auto it = m_queries.find(std::make_pair(kind, deviceId));
    return it != m_queries.end() && it->second == id;
}

// Removing the entry is what ends the query; the batch already scheduled finds it gone and sends
// nothing. The stop is noted even if no query was running, so repeated stops appear repeatedly in
// RecordQueryStops.
void CVideoTalkManager::StopRecordQuery(int kind, int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_queryMutex);
    m_queries.erase(std::make_pair(kind, deviceId));
    m_stops[kind].push_back(deviceId);
}

std::vector<int64_t> CVideoTalkManager::RecordQueryStops(int32_t answerId) const
{
    const int kind = answerId == EventCallRecordsQueried     ? RecordCalls
                     : answerId == EventAlarmRecordsQueried  ? RecordAlarms
                     : answerId == EventUnlockRecordsQueried ? RecordUnlocks
                                                             : -1;
    std::lock_guard<std::mutex> lock(m_queryMutex);
    const auto it = m_stops.find(kind);
    return it == m_stops.end() ? std::vector<int64_t>() : it->second;
}

// Returns the request handle in both cases; a query that could not start shows itself only by
// RequestFailed in the posted answer, and no batches follow it.
template <typename Record>
int CVideoTalkManager::StartRecordQuery(int kind, int32_t answerId, int32_t batchId, int64_t deviceId,
                                        bool started, std::vector<Record> records)
{
    const int handle = NextRequest();
    uint64_t id = 0;
    if (started) {
        std::lock_guard<std::mutex> lock(m_queryMutex);
        id = m_nextQuery++;
        // A new query of the same kind for the same device takes over the entry, which silences
        // the older one at its next batch.
        m_queries[std::make_pair(kind, deviceId)] = id;
    }
    auto answer = ObserverHub::Make<VideoTalkRecordsEvent<Record>>();
    answer->m_requestId = handle;
    answer->m_deviceId = deviceId;
    m_hub.Post(kQueryAnswerMs, answer, LogicEventResponse, answerId, started ? RequestOk : RequestFailed);
    if (!started)
        return handle;
    // One batch after the other, each only while the query still runs; the last one is empty.
    auto all = std::make_shared<const std::vector<Record>>(std::move(records));
    auto send = std::make_shared<std::function<void(size_t)>>();
    // The function must reach itself to schedule the next batch. A shared pointer captured inside
    // it would keep it alive forever, so it holds a weak one and the scheduled task holds the
    // strong one.
    std::weak_ptr<std::function<void(size_t)>> weakSend = send;
    *send = [this, kind, batchId, deviceId, id, all, weakSend](size_t from) {
        if (!QueryRuns(kind, deviceId, id))
            return;
        auto batch = ObserverHub::Make<VideoTalkRecordsEvent<Record>>();
        batch->m_deviceId = deviceId;
        // With 23 records the batches start at 0, 10, 20 and 23 and carry 10, 10, 3 and 0 records;
        // the empty one tells the receiver that the query is complete.
        const size_t to = std::min(all->size(), from + kBatchSize);
        batch->m_batch.assign(all->begin() + std::ptrdiff_t(from), all->begin() + std::ptrdiff_t(to));
        // Points into the event itself, so the list lives as long as the event does.
        batch->m_records = &batch->m_batch;
        const bool last = batch->m_batch.empty();
        if (last) {
            std::lock_guard<std::mutex> lock(m_queryMutex);
            const auto it = m_queries.find(std::make_pair(kind, deviceId));
            // The id is compared again because the lock was released since QueryRuns, and a newer
            // query may have taken the entry meanwhile.
            if (it != m_queries.end() && it->second == id)
                m_queries.erase(it);
        }
        m_hub.Post(0, batch, LogicEventNotify, batchId, RequestOk);
        if (last)
            return;
        if (auto next = weakSend.lock())
            m_hub.Run(kBatchMs, [next, to] { (*next)(to); });
    };
    // The first batch is due at 30 ms and the answer at 20 ms, so the receiver can learn of the
    // start before records arrive.
    m_hub.Run(kQueryAnswerMs + kBatchMs, [send] { (*send)(0); });
    return handle;
}

int CVideoTalkManager::StartQueryCallRecords(int64_t deviceId, int64_t beginMs, int64_t endMs)
{
    const std::string serial = OnlineStation(deviceId);
    std::vector<VideoTalkLogInfo_t> records;
    if (!serial.empty()) {
        const int64_t now = QDateTime::currentMSecsSinceEpoch();
        for (const Sim::IntercomCallRecord& call : Sim::IntercomHistory::Instance()->Calls(serial, now, beginMs, endMs)) {
            VideoTalkLogInfo_t info;
            info.strRoom = RoomText(call.room);
            info.i64StartTime = call.startMs;
            info.iDuration = call.durationSecs;
            info.bCallIn = call.callIn;
            info.bReceived = call.received;
            records.push_back(info);
        }
    }
    return StartRecordQuery(RecordCalls, EventCallRecordsQueried, EventCallRecordsNotified, deviceId,
                            !serial.empty(), std::move(records));
}

int CVideoTalkManager::StartQueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs)
{
    const std::string serial = OnlineStation(deviceId);
    std::vector<VideoTalkAlarmInfo_t> records;
    if (!serial.empty()) {
        const int64_t now = QDateTime::currentMSecsSinceEpoch();
        for (const Sim::IntercomAlarmRecord& alarm : Sim::IntercomHistory::Instance()->Alarms(serial, now, beginMs, endMs)) {
            // Alarms with a room go out here, while QueryAlarmRecords returns those with room 0,
            // so the two lists do not overlap.
            if (alarm.room != 0)
                records.push_back(AlarmInfo(alarm));
        }
    }
    return StartRecordQuery(RecordAlarms, EventAlarmRecordsQueried, EventAlarmRecordsNotified, deviceId,
                            !serial.empty(), std::move(records));
}

int CVideoTalkManager::StartQueryUnlockRecords(int64_t deviceId, int64_t beginMs, int64_t endMs)
{
    const std::string serial = OnlineStation(deviceId);
    std::vector<VideoTalkUnlockInfo_t> records;
    if (!serial.empty()) {
        const int64_t now = QDateTime::currentMSecsSinceEpoch();
        for (const Sim::IntercomUnlockRecord& unlock :
             Sim::IntercomHistory::Instance()->Unlocks(serial, now, beginMs, endMs)) {
            VideoTalkUnlockInfo_t info;
            info.strCardNo = unlock.cardNo;
            info.strRoom = unlock.room;
            info.i64UnlockTime = unlock.timeMs;
            info.iUnlockType = unlock.unlockType;
            info.bSuccess = unlock.success;
            records.push_back(info);
        }
    }
    return StartRecordQuery(RecordUnlocks, EventUnlockRecordsQueried, EventUnlockRecordsNotified, deviceId,
                            !serial.empty(), std::move(records));
}

void CVideoTalkManager::StopQueryCallRecords(int64_t deviceId)
{
    StopRecordQuery(RecordCalls, deviceId);
}

void CVideoTalkManager::StopQueryAlarmRecords(int64_t deviceId)
{
    StopRecordQuery(RecordAlarms, deviceId);
}

void CVideoTalkManager::StopQueryUnlockRecords(int64_t deviceId)
{
    StopRecordQuery(RecordUnlocks, deviceId);
}

// Answers directly instead of through events. The list is emptied before the station is checked,
// so -1 for a station that cannot be reached leaves no old entries behind.
int CVideoTalkManager::QueryAlarmRecords(int64_t deviceId, int64_t beginMs, int64_t endMs,
                                         std::vector<VideoTalkAlarmInfo_t>* list)
{
    if (!list)
        return -1;
    list->clear();
    const std::string serial = OnlineStation(deviceId);
    if (serial.empty())
        return -1;
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    for (const Sim::IntercomAlarmRecord& alarm : Sim::IntercomHistory::Instance()->Alarms(serial, now, beginMs, endMs)) {
        if (alarm.room == 0)
            list->push_back(AlarmInfo(alarm));
    }
    return 0;
}

int CVideoTalkManager::GetPersonByCard(const std::string& cardNo, VideoTalkPerson_t* person)
{
    if (!person || cardNo.empty())
        return -1;
    std::vector<VideoTalkPerson_t> persons;
    if (m_persons.GetPersons(-1, &persons) != 0)
        return -1;
    const std::string wanted = Upper(cardNo);
    for (const VideoTalkPerson_t& stored : persons) {
        // Both sides are upper-cased, so "ab12" finds "AB12". Stored persons without a card are
        // skipped, and the first match wins.
        if (!stored.card.cardNo.empty() && Upper(stored.card.cardNo) == wanted) {
            *person = stored;
            return 0;
        }
    }
    return -1;
}

// Unlike OnlineStation this does not ask whether the station is online. The result is built in a
// local and copied at the end, so info stays untouched when -1 is returned.
int CVideoTalkManager::GetRoomInfo(int64_t deviceId, int room, VideoTalkRoomInfo_t* info)
{
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo listed;
    Sim::DeviceRecord site;
    if (!info || room == 0 || !devices || devices->GetDeviceInfo(deviceId, listed) != 0 ||
        !Sim::Site::Instance()->FindBySerial(listed.m_serialNumber, &site) || !Sim::IsIntercomDoorStation(site))
        return -1;
    for (const Sim::SimIndoorMonitor& monitor : site.monitors) {
        if (monitor.room != room)
            continue;
        VideoTalkRoomInfo_t found;
        found.m_building = site.building;
        found.m_unit = site.unit;
        found.m_room = room;
        found.m_number = RoomNumber(site.building, site.unit, room);
        found.m_name = monitor.name;
        *info = found;
        return 0;
    }
    return -1;
}

} // namespace MeridLogic
