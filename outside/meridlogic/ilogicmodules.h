#pragma once

#include <cstdint>
#include <string>

#include "meridlogic/imeridlogic.h"
#include "meridlogic/masterslaveinfo.h"

namespace MeridLogic {

class IDeviceManager;

// A stream of a channel as the device offers it.
struct ChannelAbility_t
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameRate = 0;
    int32_t bitRateKbps = 0;
};

// Logic modules 2 to 6. Each works on the device list of the device manager it is given.

// Logic module 2: device configuration.
class IDevConfigManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;
    // A master-slave operation of the device: 11 starts tracking, 12 stops it, 2 stops the domes, 7, 8 and 9
    // aim the record's slaveIndex at a point, a rectangle or an object. The record is read during the call.
    virtual int GetDevConfig(int64_t deviceId, int reserved, int code, MasterSlaveInfo_t* info) = 0;
    // What a stream of a video channel (number as in channel records) offers: 0 and the record filled; -1
    // for an unknown or offline device, a channel it does not have or a stream type other than 0 to 3.
    virtual int GetChannelAbility(int64_t deviceId, int channelNumber, int streamType, ChannelAbility_t* ability) = 0;

protected:
    ~IDevConfigManager() = default;
};

// Logic module 3: alarms.
class IAlarmManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

protected:
    ~IAlarmManager() = default;
};

// Logic module 4: video walls.
class IVideoWallManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

protected:
    ~IVideoWallManager() = default;
};

// Logic module 5: video intercom.
class IVideoTalkManager : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;

protected:
    ~IVideoTalkManager() = default;
};

// Logic module 6: access control.
class IAccessControl : public IMeridLogic
{
public:
    virtual void SetDeviceManager(IDeviceManager* deviceManager) = 0;
    virtual IDeviceManager* GetDeviceManager() const = 0;
    // Folder (UTF-8) where the module keeps its data; the second text is reserved and may be empty.
    // 0 success, -1 when the folder is empty or cannot be created.
    virtual int SetDataPath(const std::string& utf8Folder, const std::string& reserved) = 0;
    virtual std::string GetDataPath() const = 0;
    // Opens or closes a door of a device (the door's channel number, from 0). The answer comes as event 1151
    // (open) or 1152 (close) with the device and the channel; the door's change of state reaches the alarm
    // module as an access-control event. 0 when the command went out, -1 for a device the library does not
    // list.
    virtual int OpenDoor(int64_t deviceId, int channel) = 0;
    virtual int CloseDoor(int64_t deviceId, int channel) = 0;

protected:
    ~IAccessControl() = default;
};

} // namespace MeridLogic
