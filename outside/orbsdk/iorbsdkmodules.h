#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orbsdk/iorbsdkfuncbase.h"

// The modules of the SDK entity that the client takes by number (IORBSDKEntity::GetModule).
namespace OrbSdk {

// Module 1: general parameters of the SDK.
class IORBSDKGeneral : public IORBSDKFuncBase
{
public:
    // Alarms older than this time (seconds since 1970) are not fetched from devices.
    virtual void SetAlarmQueryStart(int64_t startSecs) = 0;
    virtual int64_t GetAlarmQueryStart() const = 0;
    // 0 stored; -1 for a negative parameter number.
    virtual int SetSdkParam(int param, int32_t value) = 0;
    // 0 and the value when the parameter was set; -1 otherwise.
    virtual int GetSdkParam(int param, int32_t* value) const = 0;
};

// Module 7: device alarms.
class IORBSDKAlarm : public IORBSDKFuncBase
{
public:
    // Folder of IVS pictures, ANSI text of at most 259 bytes (longer text is cut). 0 stored; -1 for null.
    virtual int SetIvsPath(const char* path) = 0;
    virtual std::string GetIvsPath() const = 0;
    // The filter through which the alarm module asks, on its thread, whether to go on with an alarm.
    virtual void SetAlarmCallback(ORBSDKAlarmFilter filter) = 0;
    virtual ORBSDKAlarmFilter GetAlarmCallback() const = 0;
};

// Module 8: record queries of devices.
class IORBSDKRecord : public IORBSDKFuncBase
{
};

// Module 30: local users of the client, kept in conf.xml of the configuration folder.
class IORBSDKUserManager : public IORBSDKFuncBase
{
public:
    // The user's identifier, or -1 when no user has that (UTF-8, case-sensitive) name.
    virtual int GetUserIdByName(const char* name) = 0;
    // 0 and the record filled when the user exists; -1 otherwise.
    virtual int GetUserInfo(int userId, UserInfo* info) = 0;
    virtual int GetUserCount() = 0;
    // The identifiers of all users, in store order; 0 on success.
    virtual int GetUserIdList(std::vector<int>* ids) = 0;
    // Replaces the user's record (its id stays) and saves the store; 0 on success, -1 unknown user,
    // -2 the store could not be written.
    virtual int ModifyUser(int userId, const UserInfo* info) = 0;
};

// Module 32: the local software NVR service.
class IORBSDKNvrService : public IORBSDKFuncBase
{
};

// Module 33: device configuration records.
class IORBSDKDevConfig : public IORBSDKFuncBase
{
public:
    // Whether configuration requests are written to the SDK's log.
    virtual void EnableConfigLog(bool enable) = 0;
    virtual bool IsConfigLogEnabled() const = 0;
};

// Module 100: the devices the SDK holds sessions with. The logic library adds each device it keeps, so
// messages of the other modules carry the logic library's device identifiers.
class IORBSDKDevManager : public IORBSDKFuncBase
{
public:
    // 0 added or updated; -1 for an identifier below 0.
    virtual int AddDevice(const DevLogin_Info& device) = 0;
    // 0 removed; -1 unknown.
    virtual int RemoveDevice(int64_t deviceId) = 0;
    // The known devices, ordered by identifier.
    virtual std::vector<DevLogin_Info> GetDevices() const = 0;
    // 0 and the device record when the SDK holds the device; -1 otherwise.
    virtual int GetDevice(int64_t deviceId, DevLogin_Info* device) const = 0;
};

} // namespace OrbSdk
