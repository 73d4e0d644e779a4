#pragma once

#include <cstdint>
#include <string>

#include "meridlogic/meridlogicevents.h"

// Records and events of the intercom logic module (module 5). Texts are UTF-8 standard strings.
namespace MeridLogic {

// User types of an intercom number.
enum VideoTalkUserType : int32_t {
    VideoTalkUserDevice = 1,       // a number of a device of its own (a management station), shown by its name
    VideoTalkUserDoorStation = 2,  // a door station's own number (its code)
    VideoTalkUserRoom = 3,         // a room: building, unit and room joined by "#"
};

// What GetUserInfo tells of a number: four 32-bit integers in this order.
struct UserInfo_t
{
    int32_t m_userType = 0;
    int32_t m_building = 0;
    int32_t m_unit = 0;
    int32_t m_room = 0;
};

// One address-book entry of GetContacts.
struct ContactInfo_t
{
    std::string m_number;
    int32_t m_type = VideoTalkUserRoom;
    int32_t m_building = 0;
    int32_t m_unit = 0;
    int32_t m_room = 0;
    std::string m_name;    // the operator's remark, else what the unit was set up with
    std::string m_phone;
};

enum VideoTalkEventId : int32_t {
    EventTalkAnswered = 1121,        // answer to StartTalk and StopTalk (VideoTalkCallEvent: the number or code)
    EventCallAnswered = 1122,        // answer to Call (VideoTalkCallEvent)
    EventAcceptAnswered = 1123,      // answer to AcceptCall (VideoTalkCallEvent)
    EventUnlockAnswered = 1125,      // answer to Unlock (VideoTalkDeviceEvent)
    EventContactsChanged = 1137,     // notification: a station's rooms changed (VideoTalkDeviceEvent)
    EventUserRegistered = 1138,      // notification: the number registered (VideoTalkCallEvent)
    EventUserUnregistered = 1139,    // notification: the number left the server (VideoTalkCallEvent)
    EventShoutAudioReady = 1140,     // notification: the shout's audio may start (VideoTalkCallEvent: code, end points)
    EventShoutEnded = 1141,          // notification: the station ended the shout (VideoTalkCallEvent: code)
    EventCallComing = 1142,          // notification: a call comes in (VideoTalkCallEvent: end points and code)
    EventCallRinging = 1143,         // notification: the called unit rings (VideoTalkCallEvent: ring and talk time)
    EventCallAccepted = 1144,        // notification: the called unit answered (VideoTalkCallEvent: end points)
    EventCallHungUp = 1145,          // notification: the peer hung up (VideoTalkCallEvent: code)
};

// Codes of EventCallComing and EventCallHungUp.
enum VideoTalkCallCode : int32_t {
    VideoTalkCallOk = 0,            // 1142: it rings; 1145: an ordinary hang-up
    VideoTalkCallBusy = -4,         // 1145: the unit is busy
    VideoTalkCallNotPutThrough = -8,  // 1142: the server did not put the call through
    VideoTalkCallTimeout = -19,     // 1145: the session timed out
};

// Events about a number. The audio end points are those of the client's side (local port) and of the unit
// (address and port), for the talk stream (QRealPlayCtrl::OpenVideoTalk).
struct VideoTalkCallEvent : LogicEvent
{
    std::string m_number;       // 32
    int32_t m_localPort = 0;    // 64
    int32_t m_remotePort = 0;   // 68
    std::string m_remoteIp;     // 72
    int32_t m_code = 0;         // 104: 1142 and 1145 (VideoTalkCallCode)
    int32_t m_ringTime = 0;     // 108: 1143, seconds
    int32_t m_talkTime = 0;     // 112: 1143, seconds; 0 no limit
};

// Events about a device.
struct VideoTalkDeviceEvent : LogicEvent
{
    int64_t m_deviceId = -1;    // 32
};

} // namespace MeridLogic
