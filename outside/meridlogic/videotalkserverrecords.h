#pragma once

#include <cstdint>
#include <string>

#include "meridlogic/meridlogicevents.h"

// Records and events of the intercom server, its announcements and its management centres (module 5).
// Texts are UTF-8 standard strings.
namespace MeridLogic {

// The number of the client's own management centre (the intercom server of this computer), and the
// device id GetSupervisors and GetDeviceIdByNumber give it: no listed device stands behind it.
constexpr char kLocalSupervisorNumber[] = "1000000000000001";
constexpr int64_t kLocalSupervisorDeviceId = 0;

// One management centre of GetSupervisors.
struct VideoTalkSupervisor_t
{
    std::string m_number;          // its intercom number
    std::string m_ip;              // its address: the station's, or the server address for the client's own
    int64_t m_deviceId = -1;       // the listed management station; kLocalSupervisorDeviceId for the client's own
    bool m_local = false;          // true for the client's own centre
};

enum VideoTalkServerEventId : int32_t {
    EventAnnouncementSent = 1126,      // answer to SendAnnouncement (VideoTalkAnnouncementEvent)
    EventSupervisorsChanged = 1136,    // notification: the centres or their order changed (VideoTalkCallEvent, no number)
};

// 1126: the answer of one door station to SendAnnouncement. Result 0 when the station took the
// announcement and at least one of the targets received it; 1 otherwise (the station is not listed, is
// offline or is no door station, the title is empty, no target is one of its monitors or none of them
// received it). The success count is the number of the station's indoor monitors that received it.
struct VideoTalkAnnouncementEvent : LogicEvent
{
    int64_t m_deviceId = -1;           // 32: the door station
    const void* m_records = nullptr;   // 40: no record list
    std::string m_title;               // 48
    std::string m_content;             // 80
    int32_t m_successCount = 0;        // 112
    int32_t m_targetCount = 0;         // 116: the channel numbers the request named
};

} // namespace MeridLogic
