#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meridlogic/meridlogicevents.h"

// What logic module 6 brings from a controller when it draws the controller's records (StartDrawCardRecord,
// StartDrawDeviceLog, StartDrawAlarmRecord). Each stage answers its request at once (1164, 1166, 1168; the
// stops 1165, 1167, 1169, all AccessDeviceEvent), then delivers its records batch by batch on the
// library's thread, the last batch empty; a failure result ends the stage (a controller offline or
// unknown). Texts are UTF-8, times milliseconds since 1970 (UTC).
namespace MeridLogic {

// 1171: one card record.
struct AccessCardRecEntry
{
    std::string strCardNo;
    std::string strUserID;
    int32_t nCardType = 0;      // 4 blacklist card
    int32_t nDoorNo = 0;
    int64_t nTimeMs = 0;
    bool bVerified = false;
    int32_t nErrorCode = 0;
    int32_t nReserved = 0;
    int32_t nOpenMethod = 0;
    int32_t nReaderNo = 0;      // from 1 over the controller
    std::string strPicPath;     // path of the reader's snapshot on the controller, or empty
};

// 1172: one log line of a first-chip controller.
struct AccessLogEntry
{
    int64_t nTimeMs = 0;
    std::string strText;
};

// 1174: one alarm record (alarm type 1 to 6; other types are kinds the client has no word for).
struct AccessAlarmRecEntry
{
    std::string strUserID;
    int32_t nReserved = 0;
    int32_t nChannel = 0;
    int64_t nTimeMs = 0;
    int32_t nAlarmType = 0;
};

// One batch: m_records points at m_recordsData (the record is not copyable for that reason).
template <typename Entry>
struct AccessDrawBatchEvent : LogicEvent
{
    AccessDrawBatchEvent() = default;
    AccessDrawBatchEvent(const AccessDrawBatchEvent&) = delete;
    AccessDrawBatchEvent& operator=(const AccessDrawBatchEvent&) = delete;

    int64_t m_deviceId = -1;                        // 32
    const std::vector<Entry>* m_records = nullptr;  // 40
    std::vector<Entry> m_recordsData;
};
using AccessCardRecBatchEvent = AccessDrawBatchEvent<AccessCardRecEntry>;
using AccessLogBatchEvent = AccessDrawBatchEvent<AccessLogEntry>;
using AccessAlarmRecBatchEvent = AccessDrawBatchEvent<AccessAlarmRecEntry>;

} // namespace MeridLogic
