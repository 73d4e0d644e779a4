#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MeridLogic {

// The master-slave records that the device-configuration service reads in place; the client's
// master-slave store keeps them in MasterSlave.xml.

// One calibration point: the spot in the master picture (0..8192), the dome's position and zoom there, a
// second position of the spot, and the sensor or scene of a multi-sensor master.
struct MasterSlavePoint_t
{
    int32_t mx = 0;
    int32_t my = 0;
    int32_t sx = 0;
    int32_t sy = 0;
    int32_t sz = 0;
    int32_t wx = 0;
    int32_t wy = 0;
    uint32_t sensorID = 0;
};

// One calibration group.
struct MasterSlavePointPair_t
{
    uint32_t index = 0;
    std::vector<MasterSlavePoint_t> points;
};

// One speed dome (slave) of a master. The login is filled by the calibration dialogs for the service and
// never stored in the file.
struct SlaveInfo_t
{
    std::string id;
    std::string sn;
    std::string ip;
    std::string userName;
    std::string password;
    std::vector<MasterSlavePoint_t> points;
    std::vector<MasterSlavePointPair_t> groups;
    uint8_t dragFromRight = 0; // a tracking drag went from right to left
    uint8_t flag2 = 0;
    uint8_t flag3 = 0;
    int32_t preset = 1;
    int32_t trackObjectId = 0;   // object the dome is told to follow
    int32_t reserved1 = 0;
    int32_t trackRect[4] = {};   // left, top, right, bottom in 0..8192 of the master picture; a point uses two
    int32_t reserved2 = 0;
};

// The same speed dome: the channel ids match, or the serial texts match. An empty serial names no device, so
// it matches nothing; otherwise a dome without a serial would be taken for any other such dome.
inline bool operator==(const SlaveInfo_t& a, const SlaveInfo_t& b)
{
    return a.id == b.id || (!a.sn.empty() && a.sn == b.sn);
}

inline bool operator!=(const SlaveInfo_t& a, const SlaveInfo_t& b)
{
    return !(a == b);
}

// Called by the service with the user data, the object a dome now follows and that dome's slave index.
using MasterSlaveCallback = void (*)(void* userData, unsigned int objectId, int slaveIndex, int reserved);

// The master-slave configuration of one master channel.
struct MasterSlaveInfo_t
{
    uint32_t role = 8;
    int32_t wideView = 0;
    int32_t expectMul = 0;
    int32_t engleX = 0;
    int32_t engleY = 0;
    int32_t reserved1[4] = {};
    int32_t trackIdleTime = 0;
    int32_t trackMinTime = 5;
    int32_t trackMaxTime = 30;
    int32_t slaveIndex = 0; // the slave the next tracking command is for; never stored
    int32_t autoTrack = 0;
    uint32_t scenenum = 1;
    int32_t reserved2 = 0;
    void* userData = nullptr;
    uint8_t buffer[256] = {};
    MasterSlaveCallback callback = nullptr;
    std::string id;
    std::string sn;
    std::string reserved3;
    std::vector<SlaveInfo_t> slaveList;
};

} // namespace MeridLogic
