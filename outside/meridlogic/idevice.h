#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MeridLogic {

// A device of the library's list. Reference counted: GetDevice hands out one reference, which the caller
// gives back with Release after its last use. The object stays valid while referenced, also after the
// device was deleted (it then keeps its last values and reports offline).
class IDevice
{
public:
    virtual void AddRef() = 0;
    virtual void Release() = 0;

    virtual int64_t GetId() const = 0;
    virtual int GetType() const = 0;                 // device type code (1 IPC, 3 NVR, 7 NDC, 10 OST, 12 ACS, 15 alarm host)
    virtual int GetDeviceType() const = 0;           // the same code
    virtual int GetDeviceKind() const = 0;           // 0 when the device has no configuration pages, else its type code
    virtual std::string GetName() const = 0;
    virtual std::string GetModel() const = 0;
    virtual std::string GetDeviceTypeName() const = 0;  // the model text the device reports
    virtual std::string GetIP() const = 0;
    virtual std::string GetAddress() const = 0;
    virtual std::string GetAddressEx() const = 0;    // the address the device was reached at (cloud: the serial)
    virtual int GetPort() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual std::string GetSerialNumber() const = 0;
    virtual std::string GetMac() const = 0;
    virtual int GetAttribute7() const = 0;           // web port
    virtual std::string GetAttribute9() const = 0;   // firmware version text
    virtual bool IsOnline() const = 0;

    // Counts by kind: 1 video inputs, 2 video outputs, 3 alarm inputs, 4 alarm outputs, 6 doors.
    virtual int GetChannelCount(int kind) const = 0;
    // 0-based indexes of the channels of a kind (0 when known, -1 for another kind).
    virtual int GetChannelIndexes(int kind, std::vector<int>& indexes) const = 0;
    // What the video channel at a 0-based index of GetChannelIndexes(1) is: a video input, a channel that
    // raises alarms (motion, video loss, ...), a channel that drives an alarm output.
    virtual bool IsVideoChannel(int index) const = 0;
    virtual bool IsAlarmInChannel(int index) const = 0;
    virtual bool IsAlarmOutChannel(int index) const = 0;

protected:
    ~IDevice() = default;
};

} // namespace MeridLogic
