#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace MeridLogic {

// Channel kinds of channel records and channel counts.
enum ChannelKind : int {
    ChannelVideo = 1,
    ChannelVideoOutput = 2,
    ChannelAlarmInput = 3,
    ChannelAlarmOutput = 4,
    ChannelIndoorMonitor = 5,   // a resident's indoor monitor under a door station, named by its room
    ChannelDoor = 6,
};

// Connection kinds of a device record.
enum ConnectKind : int {
    ConnectByAddress = 0,
    ConnectByCloudSerial = 19,
    ConnectByDdns = 51,
};

// An entry of the register of e-maps (GetEmapInfo). Texts are UTF-8; the paths are full paths.
struct EmapInfo_t
{
    int64_t m_id = -1;
    int64_t m_parentId = -1;     // -1 for a top-level map
    std::string m_name;
    std::string m_mapPath;       // the map file
    std::string m_picturePath;   // its background picture
    std::set<int64_t> m_children;
    int64_t m_groupId = 1;       // the group and region node it hangs under
    int64_t m_regionId = 1;
};

// The library's device record (GetDeviceInfo, GetDeviceMap). Texts are UTF-8. The password is held in
// clear only in memory; the stored device list keeps it scrambled.
struct LogicDeviceInfo
{
    int64_t m_id = -1;
    std::string m_name;
    std::string m_address;       // IP or domain name; for ConnectByCloudSerial the device's serial number
    int m_port = 37777;
    std::string m_userName;
    std::string m_password;
    int m_protocol = 1;
    int m_connectKind = ConnectByAddress;  // access type
    int64_t m_groupId = 1;
    int m_typeCode = 0;          // device type code, 0 until the first login
    std::string m_model;
    std::string m_serialNumber;
    std::string m_mac;
    std::vector<int64_t> m_channelIds;  // every channel, ascending (video, video outputs, alarm in, alarm out,
                                        // indoor monitors, doors)
};
// The name the device pages use for the same record.
using TabDevice_t = LogicDeviceInfo;

// An alarm host's alarm output (GetAlarmOutState, SetAlarmOutState).
struct AlarmOutState_t
{
    int32_t m_number = 0;        // from 0
    std::string m_name;
    std::string m_deviceName;
    int32_t m_state = 2;         // 1 open, 2 closed
};

// One channel (GetChannel, GetChannelMap). Channel ids are unique 64-bit values.
struct ChannelRecord
{
    int64_t m_id = -1;
    int64_t m_deviceId = -1;
    std::string m_name;
    int m_number = 0;            // from 0, within its kind
    int m_deviceNumber = 0;      // the number the device itself uses for it
    int m_kind = ChannelVideo;   // ChannelKind
};

// A device of a cloud-service account (GetNimboDevices).
struct NimboDeviceInfo
{
    std::string m_serialNumber;
    int m_unused = 0;
    int m_port = 37777;
    std::string m_name;          // may be empty
    std::string m_userName;
    std::string m_password;
};

// One entry of the organisation (groups devices belong to); also the record of GetGroupInfo.
struct OrganizationNode
{
    int64_t m_id = -1;
    int64_t m_parentId = -1;
    std::string m_name;
};
using GroupInfo_t = OrganizationNode;

// One region of the region tree: regions hold channels, whatever device they belong to. A video channel
// that no region lists belongs to the default region (id 1).
struct RegionInfo_t
{
    int64_t m_id = -1;
    int64_t m_parentId = -1;
    std::string m_name;
    std::vector<int64_t> m_channelIds;   // in the order they were put there
};

// What hangs directly under a group or a region (GetGroupChildCount, GetRegionChildCount).
struct NodeChildren_t
{
    std::string m_name;
    std::set<int64_t> m_childIds;    // the groups (regions) right below it
    std::set<int64_t> m_memberIds;   // a group's devices; a region's channels
    std::set<int64_t> m_emapIds;     // the maps placed on it
};

} // namespace MeridLogic
