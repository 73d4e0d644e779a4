#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <QMetaType>

#include "orbsdk/orbsdkdefine.h"
#include "orbsdk/orbsdkdevconfigex.h"

// Access-control records of the device-configuration module: a door's configuration as the controller
// keeps it (QueryConfig / SetConfig), and the holidays and time zones sent straight to gate-lane
// controllers (DownloadHoliday / DownloadTimeZone). Every answer is an ORBSDKDevConfigMsg.
namespace OrbSdk {

// Configuration types of QueryConfig and record types of these classes.
enum DevConfigExAcsType : int {
    DevConfigEx_Type_DoorCfg = 2,
    DevConfigEx_Type_ACSTimeZone = 70,
    DevConfigEx_Type_ACSHoliday = 71,
};

// A door's configuration record. The controller's record is a block of bytes of which the client reads and
// writes the fields below by their offsets; every other byte is the controller's and goes back to it as
// it came, so a record to write is always one that was read (or a Clone of one).
class DevConfigEx_DoorCfg : public DevConfigEx_Base
{
public:
    static constexpr size_t kDataSize = 1024;
    static constexpr size_t kSectionsSize = 784;   // 7 days x 4 sections of 28 bytes, Sunday first
    static constexpr int kSectionDays = 7;
    static constexpr int kSectionsPerDay = 4;
    static constexpr size_t kSectionSize = 28;
    static constexpr int32_t kNoTimeZone = 255;    // time-zone slot index of none

    enum Offset : size_t {
        OffSupportAlwaysOpen = 19,   // bool
        OffSupportAlwaysClose = 20,  // bool
        OffSupportHoliday = 21,      // bool
        OffDoorState = 72,           // int32: 0 normal, 1 kept closed, 2 kept open
        OffOpenMethod = 96,          // int32: the open-method code (12 multi-card)
        OffAlwaysOpenZone = 120,     // int32: slot index 0..127, 255 none
        OffAlwaysCloseZone = 124,    // int32
        OffHolidayZone = 128,        // int32
        OffUnlockHoldMs = 132,       // int32, milliseconds
        OffCloseTimeoutS = 176,      // int32, seconds
        OffBreakInAlarm = 188,       // bool
        OffTimeOutAlarm = 190,       // bool
        OffDuressAlarm = 191,        // bool
        OffSections = 192,           // kSectionsSize bytes
        OffSensorEnabled = 984,      // bool
        OffLockTongueEnabled = 1008, // bool
        OffInterlockIndex = 1012,    // int32, -1 none
    };

    DevConfigEx_DoorCfg() : DevConfigEx_Base(DevLogin_Info(), false) { Stamp(DevConfigEx_Type_DoorCfg); }
    DevConfigEx_Base* Clone() const override { return new DevConfigEx_DoorCfg(*this); }

    // The record's bytes as the controller keeps them.
    const uint8_t* Data() const { return m_data; }
    uint8_t* Data() { return m_data; }

    int32_t GetInt32(size_t offset) const
    {
        int32_t value = 0;
        if (offset + sizeof value <= kDataSize)
            std::memcpy(&value, m_data + offset, sizeof value);
        return value;
    }
    void SetInt32(size_t offset, int32_t value)
    {
        if (offset + sizeof value <= kDataSize)
            std::memcpy(m_data + offset, &value, sizeof value);
    }
    bool GetBool(size_t offset) const { return offset < kDataSize && m_data[offset] != 0; }
    void SetBool(size_t offset, bool value)
    {
        if (offset < kDataSize)
            m_data[offset] = value ? 1 : 0;
    }

    bool SupportsAlwaysOpen() const { return GetBool(OffSupportAlwaysOpen); }
    bool SupportsAlwaysClose() const { return GetBool(OffSupportAlwaysClose); }
    bool SupportsHoliday() const { return GetBool(OffSupportHoliday); }
    int32_t DoorState() const { return GetInt32(OffDoorState); }
    void SetDoorState(int32_t state) { SetInt32(OffDoorState, state); }
    int32_t OpenMethod() const { return GetInt32(OffOpenMethod); }
    void SetOpenMethod(int32_t code) { SetInt32(OffOpenMethod, code); }
    int32_t AlwaysOpenZone() const { return GetInt32(OffAlwaysOpenZone); }
    void SetAlwaysOpenZone(int32_t index) { SetInt32(OffAlwaysOpenZone, index); }
    int32_t AlwaysCloseZone() const { return GetInt32(OffAlwaysCloseZone); }
    void SetAlwaysCloseZone(int32_t index) { SetInt32(OffAlwaysCloseZone, index); }
    int32_t HolidayZone() const { return GetInt32(OffHolidayZone); }
    void SetHolidayZone(int32_t index) { SetInt32(OffHolidayZone, index); }
    int32_t UnlockHoldMs() const { return GetInt32(OffUnlockHoldMs); }
    void SetUnlockHoldMs(int32_t ms) { SetInt32(OffUnlockHoldMs, ms); }
    int32_t CloseTimeoutS() const { return GetInt32(OffCloseTimeoutS); }
    void SetCloseTimeoutS(int32_t seconds) { SetInt32(OffCloseTimeoutS, seconds); }
    bool BreakInAlarm() const { return GetBool(OffBreakInAlarm); }
    void SetBreakInAlarm(bool on) { SetBool(OffBreakInAlarm, on); }
    bool TimeOutAlarm() const { return GetBool(OffTimeOutAlarm); }
    void SetTimeOutAlarm(bool on) { SetBool(OffTimeOutAlarm, on); }
    bool DuressAlarm() const { return GetBool(OffDuressAlarm); }
    void SetDuressAlarm(bool on) { SetBool(OffDuressAlarm, on); }
    bool SensorEnabled() const { return GetBool(OffSensorEnabled); }
    void SetSensorEnabled(bool on) { SetBool(OffSensorEnabled, on); }
    bool LockTongueEnabled() const { return GetBool(OffLockTongueEnabled); }
    void SetLockTongueEnabled(bool on) { SetBool(OffLockTongueEnabled, on); }
    int32_t InterlockIndex() const { return GetInt32(OffInterlockIndex); }
    void SetInterlockIndex(int32_t index) { SetInt32(OffInterlockIndex, index); }
    // One 28-byte open-method section: day 0 Sunday .. 6 Saturday, section 0..3; null out of range.
    uint8_t* Section(int day, int index)
    {
        return InRange(day, index) ? m_data + OffSections + (day * kSectionsPerDay + index) * kSectionSize : nullptr;
    }
    const uint8_t* Section(int day, int index) const
    {
        return InRange(day, index) ? m_data + OffSections + (day * kSectionsPerDay + index) * kSectionSize : nullptr;
    }

private:
    static bool InRange(int day, int index)
    {
        return day >= 0 && day < kSectionDays && index >= 0 && index < kSectionsPerDay;
    }

    uint8_t m_data[kDataSize] = {};
};

// A calendar time of the gate-lane records: the SDK's one calendar time.
using ACSDateTime = PosQueryTime;

struct ACSHolidayPeriod
{
    std::string strName;   // UTF-8
    ACSDateTime stuStart;
    ACSDateTime stuEnd;
};

// One holiday of a gate-lane controller (DownloadHoliday; answered by ORBSDK_MSG_DEVCONFIG_ACS_HOLIDAY).
class DevSetACSHoliday : public DevConfigEx_Base
{
public:
    static constexpr int kMaxPeriods = 16;

    DevSetACSHoliday() : DevConfigEx_Base(DevLogin_Info(), false) { Stamp(DevConfigEx_Type_ACSHoliday); }
    DevConfigEx_Base* Clone() const override { return new DevSetACSHoliday(*this); }

    int32_t nHolidayIndex = 0;   // the controller's holiday slot, from 0
    int32_t nEnable = 0;         // 1 kept, 0 taken off the controller
    std::string strName;         // UTF-8
    int32_t nPeriodCount = 0;    // periods used, at most kMaxPeriods
    ACSHolidayPeriod stuPeriods[kMaxPeriods];
};

// One open-time section of a gate-lane time zone.
struct ACSTimeSection
{
    int32_t nEnable = 0;
    int32_t nStartHour = 0;
    int32_t nStartMinute = 0;
    int32_t nStartSecond = 0;
    int32_t nEndHour = 0;
    int32_t nEndMinute = 0;
    int32_t nEndSecond = 0;
};

// One time zone of a gate-lane controller and the doors it applies to (DownloadTimeZone; answered by
// ORBSDK_MSG_DEVCONFIG_ACS_TIMEZONE carrying the object sent).
class DevSetACSTimeZone : public DevConfigEx_Base
{
public:
    static constexpr int kSectionCount = 4;
    static constexpr int kMaxDoors = 32;

    DevSetACSTimeZone() : DevConfigEx_Base(DevLogin_Info(), false) { Stamp(DevConfigEx_Type_ACSTimeZone); }
    DevConfigEx_Base* Clone() const override { return new DevSetACSTimeZone(*this); }

    // Appends a door index; false, and nothing written, once the list is full.
    bool AppendDoor(int32_t doorIndex)
    {
        if (nDoorCount < 0 || nDoorCount >= kMaxDoors)
            return false;
        nDoors[nDoorCount++] = doorIndex;
        return true;
    }

    int32_t nTimeZoneID = 0;
    std::string strName;          // UTF-8
    int32_t nEnable = 0;          // 1 kept, 0 taken off the controller
    int32_t nHolidayIndex = -1;   // the controller's holiday slot the zone follows, -1 none
    int32_t nSectionMode = 0;     // 1: the sections below apply
    ACSTimeSection stuSections[kSectionCount];
    int32_t nReserved[4] = {};
    int32_t nDoorCount = 0;       // doors used, at most kMaxDoors
    int32_t nDoors[kMaxDoors] = {};
};

// Answer of QueryConfig, SetConfig, DownloadTimeZone and DownloadHoliday, as the callback receives it:
// nMsgType (8) one of the four ORBSDK_MSG_DEVCONFIG_* kinds, nResult (20) 0 success, the device identifier
// (24, 64-bit, in nOwnerDeviceID), the channel (32: the door index, -1 where none) and the configuration
// type (36), and at 40 the record: read (768), as written (769), or the object sent (770, 771). The record
// is the message's and lives as long as it; a receiver that keeps it keeps a Clone.
class ORBSDKDevConfigMsg : public ORBSDKCBMessage
{
public:
    ORBSDKDevConfigMsg() = default;
    ORBSDKDevConfigMsg(const ORBSDKDevConfigMsg&) = delete;
    ORBSDKDevConfigMsg& operator=(const ORBSDKDevConfigMsg&) = delete;
    ~ORBSDKDevConfigMsg() override
    {
        if (pConfig)
            pConfig->Release();
    }

    int64_t DeviceId() const { return nOwnerDeviceID; }

    int32_t nChannel = -1;
    int32_t nCfgType = 0;
    DevConfigEx_Base* pConfig = nullptr;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ORBSDKDevConfigMsg, nMsgType) == 8 && offsetof(ORBSDKDevConfigMsg, nResult) == 20
                  && offsetof(ORBSDKDevConfigMsg, nOwnerDeviceID) == 24 && offsetof(ORBSDKDevConfigMsg, nChannel) == 32
                  && offsetof(ORBSDKDevConfigMsg, nCfgType) == 36 && offsetof(ORBSDKDevConfigMsg, pConfig) == 40,
              "device-configuration answer layout");
#pragma GCC diagnostic pop

} // namespace OrbSdk

// Receivers hand the copy of an answer's record on to their GUI thread by queued signals.
Q_DECLARE_METATYPE(OrbSdk::DevConfigEx_Base*)
