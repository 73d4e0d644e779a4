// Access control: drawing a controller's own records (card records, log lines, alarm records) from what
// the site's controller keeps. Answers and batches go to the observers on the library's thread.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "meridlogic/accessdrawrecords.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simaccesslog.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kAnswerDelayMs = 5;
constexpr size_t kRecordsPerBatch = 16;
constexpr int kBatchDelayMs = 20;

enum Stage { StageCards = 0, StageLog = 1, StageAlarms = 2 };

const int32_t kStartAnswers[] = {EventCardRecordDrawStarted, EventDeviceLogDrawStarted, EventAlarmRecordDrawStarted};
const int32_t kStopAnswers[] = {EventCardRecordDrawStopped, EventDeviceLogDrawStopped, EventAlarmRecordDrawStopped};

AccessCardRecEntry EntryOf(const Sim::AccessCardEntry& record)
{
    AccessCardRecEntry entry;
    entry.strCardNo = record.cardNo;
    entry.strUserID = record.userId;
    entry.nCardType = record.cardType;
    entry.nDoorNo = record.door;
    entry.nTimeMs = record.timeMs;
    entry.bVerified = record.verified;
    entry.nErrorCode = record.errorCode;
    entry.nOpenMethod = record.openMethod;
    entry.nReaderNo = record.reader;
    entry.strPicPath = record.picturePath;
    return entry;
}

AccessLogEntry EntryOf(const Sim::AccessLogLine& line)
{
    AccessLogEntry entry;
    entry.nTimeMs = line.timeMs;
    entry.strText = line.text;
    return entry;
}

AccessAlarmRecEntry EntryOf(const Sim::AccessAlarmEntry& record)
{
    AccessAlarmRecEntry entry;
    entry.strUserID = record.userId;
    entry.nChannel = record.channel;
    entry.nTimeMs = record.timeMs;
    entry.nAlarmType = record.alarmType;
    return entry;
}

template <typename Entry, typename Source>
std::vector<Entry> EntriesOf(const std::vector<Source>& records)
{
    std::vector<Entry> entries;
    entries.reserve(records.size());
    for (const Source& record : records)
        entries.push_back(EntryOf(record));
    return entries;
}

template <typename Entry>
std::shared_ptr<AccessDrawBatchEvent<Entry>> BatchOf(int64_t deviceId, const std::vector<Entry>& all, size_t from)
{
    auto event = std::make_shared<AccessDrawBatchEvent<Entry>>();
    event->m_deviceId = deviceId;
    for (size_t i = from; i < all.size() && i < from + kRecordsPerBatch; ++i)
        event->m_recordsData.push_back(all[i]);
    event->m_records = &event->m_recordsData;
    return event;
}
} // namespace

// What one stage brings, taken from the controller when the stage starts.
struct CAccessControl::RecordDraw
{
    int64_t deviceId = 0;
    int stage = StageCards;
    int64_t handle = 0;
    std::vector<AccessCardRecEntry> cards;
    std::vector<AccessLogEntry> lines;
    std::vector<AccessAlarmRecEntry> alarms;
};

int CAccessControl::StartDrawCardRecord(int64_t deviceId, int64_t startMs, int64_t endMs)
{
    return StartRecordDraw(deviceId, StageCards, startMs, endMs);
}

int CAccessControl::StopDrawCardRecord(int64_t deviceId)
{
    return StopRecordDraw(deviceId, StageCards);
}

int CAccessControl::StartDrawDeviceLog(int64_t deviceId)
{
    return StartRecordDraw(deviceId, StageLog, INT64_MIN, INT64_MAX);
}

int CAccessControl::StopDrawDeviceLog(int64_t deviceId)
{
    return StopRecordDraw(deviceId, StageLog);
}

int CAccessControl::StartDrawAlarmRecord(int64_t deviceId, int64_t startMs, int64_t endMs)
{
    return StartRecordDraw(deviceId, StageAlarms, startMs, endMs);
}

int CAccessControl::StopDrawAlarmRecord(int64_t deviceId)
{
    return StopRecordDraw(deviceId, StageAlarms);
}

int CAccessControl::StartRecordDraw(int64_t deviceId, int stage, int64_t startMs, int64_t endMs)
{
    std::string serial;
    bool online = false;
    Sim::DeviceRecord device;
    const bool known = SerialOf(deviceId, &serial, &online) && Sim::Site::Instance()->FindBySerial(serial, &device);
    online = known && online && device.online;

    auto draw = std::make_shared<RecordDraw>();
    draw->deviceId = deviceId;
    draw->stage = stage;
    if (online) {
        const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        switch (stage) {
        case StageCards:
            // A first-chip controller pages through all it keeps, newest first, whatever the window.
            if (device.accessClass == "firstChip") {
                draw->cards = EntriesOf<AccessCardRecEntry>(Sim::AccessCardRecords(device, nowMs, INT64_MIN, INT64_MAX));
                std::reverse(draw->cards.begin(), draw->cards.end());
            } else {
                draw->cards = EntriesOf<AccessCardRecEntry>(Sim::AccessCardRecords(device, nowMs, startMs, endMs));
            }
            break;
        case StageLog:
            draw->lines = EntriesOf<AccessLogEntry>(Sim::AccessLogLines(device, nowMs, startMs, endMs));
            break;
        default:
            draw->alarms = EntriesOf<AccessAlarmRecEntry>(Sim::AccessAlarmRecords(device, nowMs, startMs, endMs));
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        draw->handle = m_nextDrawing++;
        m_recordDraws[{deviceId, stage}] = draw->handle;
        // A draw of the controller's records begins with its card records.
        if (stage == StageCards)
            m_drawnRows[deviceId].clear();
    }
    auto answer = ObserverHub::Make<AccessDeviceEvent>();
    answer->m_deviceId = deviceId;
    m_hub.Post(kAnswerDelayMs, answer, LogicEventResponse, kStartAnswers[stage], online ? RequestOk : RequestFailed);
    std::shared_ptr<const RecordDraw> running = draw;
    m_hub.Run(kAnswerDelayMs + kBatchDelayMs, [this, running] { SendRecordBatch(running, 0); });
    return static_cast<int>(draw->handle);
}

// Runs on the library's thread. A controller that went offline meanwhile answers the batch with an error,
// which ends the stage.
void CAccessControl::SendRecordBatch(const std::shared_ptr<const RecordDraw>& draw, size_t from)
{
    std::lock_guard<std::recursive_mutex> delivering(m_drawMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto running = m_recordDraws.find({draw->deviceId, draw->stage});
        if (running == m_recordDraws.end() || running->second != draw->handle)
            return;
    }
    std::string serial;
    bool online = false;
    Sim::DeviceRecord device;
    const bool answers = SerialOf(draw->deviceId, &serial, &online) && online &&
                         Sim::Site::Instance()->FindBySerial(serial, &device) && device.online;
    const size_t start = answers ? from : SIZE_MAX;
    std::shared_ptr<LogicEvent> event;
    size_t count = 0;
    int32_t eventId = EventCardRecordsDrawn;
    int32_t size = 0;
    switch (draw->stage) {
    case StageCards: {
        auto batch = BatchOf(draw->deviceId, draw->cards, start);
        count = batch->m_recordsData.size();
        size = static_cast<int32_t>(sizeof(AccessCardRecBatchEvent));
        event = batch;
        break;
    }
    case StageLog: {
        auto batch = BatchOf(draw->deviceId, draw->lines, start);
        count = batch->m_recordsData.size();
        eventId = EventDeviceLogDrawn;
        size = static_cast<int32_t>(sizeof(AccessLogBatchEvent));
        event = batch;
        break;
    }
    default: {
        auto batch = BatchOf(draw->deviceId, draw->alarms, start);
        count = batch->m_recordsData.size();
        eventId = EventAlarmRecordsDrawn;
        size = static_cast<int32_t>(sizeof(AccessAlarmRecBatchEvent));
        event = batch;
        break;
    }
    }
    const bool last = !answers || count == 0;
    if (last) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recordDraws.erase({draw->deviceId, draw->stage});
    }
    m_hub.Deliver(event.get(), LogicEventNotify, eventId, answers ? RequestOk : RequestFailed, size);
    if (!last) {
        const size_t next = from + count;
        m_hub.Run(kBatchDelayMs, [this, draw, next] { SendRecordBatch(draw, next); });
    }
}

int CAccessControl::StopRecordDraw(int64_t deviceId, int stage)
{
    std::string serial;
    bool online = false;
    const bool known = SerialOf(deviceId, &serial, &online);
    {
        std::lock_guard<std::recursive_mutex> delivering(m_drawMutex);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recordDraws.erase({deviceId, stage});
        if (stage != StageCards)
            m_drawnRows.erase(deviceId);
    }
    auto answer = ObserverHub::Make<AccessDeviceEvent>();
    answer->m_deviceId = deviceId;
    m_hub.Post(kAnswerDelayMs, answer, LogicEventResponse, kStopAnswers[stage], known ? RequestOk : RequestFailed);
    return 0;
}

} // namespace MeridLogic
