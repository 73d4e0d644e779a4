#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "orbsdk/iorbsdkfuncbase.h"

// The modules of the SDK entity that the client takes by number (IORBSDKEntity::GetModule).
namespace OrbSdk {

struct RadiometryQuery_t;

struct AlarmLogQuery;
class DevConfigEx_Base;
class DevSetACSHoliday;
class DevSetACSTimeZone;
class DevConfig_Base;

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

// Module 3: pan, tilt, zoom and the functions of speed domes. Every call names the channel by its
// identifier ("<device id>$1$0$<channel number>") and answers at once: 0 or more done, negative refused
// (a channel the device manager module does not hold, without a PTZ head, a device offline, or a command
// or number out of range).
class IORBSDKPtz : public IORBSDKFuncBase
{
public:
    // Directions 1 up, 2 down, 3 left, 4 right, 5 left-up, 6 left-down, 7 right-up, 8 right-down at
    // step 1..8; stop ends the move.
    virtual int PtzDirection(int command, const char* channelId, int step, bool stop) = 0;
    // Lens: 0 zoom in, 1 focus near, 2 iris open, 3 zoom out, 4 focus far, 5 iris close; stop ends it.
    virtual int PtzCameraOperation(int command, const char* channelId, int step, bool stop) = 0;
    // 3D positioning: the centre (x, y) of a region, -8192..8192 from the picture's centre, and the area
    // ratio of picture to region (negative zooms out, 0 only turns).
    virtual int PtzSit(const char* channelId, int x, int y, int multiple) = 0;
    // Presets 1..128: operation 1 go to, 2 store the position now, 3 delete. The name may be empty.
    virtual int PtzPrePointOperation(int operation, const char* channelId, int preset, const char* name) = 0;
    // Single commands: 39/40 auto-rotate on/off, 41/42 scan left/right limit, 43/44 scan on/off,
    // 45/46 pattern (parameter 1..5) record start/end, 47/48 pattern run start/stop, 52/53 auxiliary
    // command (parameter 1..255) on/off, 54/55 menu open/close, 56 menu enter, 58..61 menu cursor up, down,
    // left, right.
    virtual int PtzExtendCommand(int command, const char* channelId, int parameter) = 0;
};

// Module 6: video analysis of devices. Analysis data arrive as ORBSDK_MSG_INTELLIGENT_DATA messages on the
// module's callback thread; tracking requests steer the device's tracking of a region, point or object.
class IORBSDKIntelligent : public IORBSDKFuncBase
{
public:
    // The analysis data of a stream session of the channel ("<device id>$1$0$<channel number>"): a message
    // about five times a second while the device is online, until unsubscribed or the entity is released.
    // 0 (a second subscription of the pair is kept once); -1 for a channel the device manager does not hold.
    virtual int SubscribeIntelligent(const char* channelId, int session) = 0;
    // 0; -1 when the pair was not subscribed.
    virtual int UnsubscribeIntelligent(const char* channelId, int session) = 0;
    // Tracking of a region (0..8192 of the picture), a point (0..8192) or an analysed object. 0 sent; -1 for
    // a channel or device the device manager does not hold, or a device offline.
    virtual int TrackRegion(const char* channelId, int reserved, int left, int top, int right, int bottom) = 0;
    virtual int TrackPoint(int64_t deviceId, int x, int y) = 0;
    virtual int TrackObject(int64_t deviceId, int objectId) = 0;
    // The tracking requests sent so far, one text each ("region <channel> l t r b", "point <device> x y",
    // "object <device> id").
    virtual std::vector<std::string> GetTrackRequests() const = 0;

    // Person counts of a counting channel (orbsdkpersoncountmsg.h). Each request is answered once, on the
    // module's callback thread: opening a query over [start, end) (seconds since 1970) in buckets of the
    // granularity (1 hour, 2 day, 4 month), counting stays of at least stayTime seconds, by a
    // QueryPersonCountMsg; a page of at most count records from the offset by a QueryPersonCountByPageMsg;
    // closing the handle by a message of kind ORBSDK_MSG_PERSONCOUNT_STOP. 0 sent; -1 for a null channel
    // or a module that has stopped (no answer follows).
    virtual int QueryPersonCount(const char* channelId, uint32_t start, uint32_t end, int granularity,
                                 int queryType, int stayTime) = 0;
    virtual int QueryPersonCountByPage(const char* channelId, int64_t handle, int offset, int count) = 0;
    virtual int StopQueryPersonCount(const char* channelId, int64_t handle) = 0;

    // The heat map of a channel's scene over [begin, end] (seconds since 1970), answered once on the
    // module's callback thread by a QueryHeatMapDataMsg (orbsdkheatmapmsg.h). 0 sent; -1 for a null
    // channel or a module that has stopped (no answer follows).
    virtual int QueryHeatMapData(const char* channelId, uint32_t begin, uint32_t end) = 0;
};

// Module 7: device alarms.
class IORBSDKAlarm : public IORBSDKFuncBase
{
public:
    // Folder of IVS pictures, ANSI text of at most 259 bytes (longer text is cut). 0 stored; -1 for null.
    virtual int SetIvsPath(const char* path) = 0;
    virtual std::string GetIvsPath() const = 0;
    // The filter through which the alarm module asks, on its thread, whether to go on with an alarm. A
    // picture the module stored for an alarm (one that is not an analysis alarm) is shown to it alone, flag
    // clear, as a message of its own whose picture is the path, NUL-terminated; the alarm goes without it.
    virtual void SetAlarmCallback(ORBSDKAlarmFilter filter) = 0;
    virtual ORBSDKAlarmFilter GetAlarmCallback() const = 0;
    // Asks the alarm log for the alarms of the condition's device, time range and types whose processing
    // note, extra text, device or channel name holds the keyword (null or empty: any), oldest first, from the
    // offset on, at most count. The answer is a MutiQueryAlarmMsg (orbsdkalarmquery.h) on the module's
    // callback thread carrying the returned number. > 0 the query's number; -1 for a null or malformed
    // condition, a negative offset or a count below 1, or a module that has stopped.
    virtual int QueryAlarmLog(const AlarmLogQuery* query, int offset, int count, const char* text,
                              const char* keyword) = 0;
    // Removes the device's alarms from the alarm log, behind the alarms already on their way to it (so that
    // none of them comes back after). 0 queued; -1 once the module has stopped.
    virtual int DeleteDeviceAlarm(int64_t deviceId) = 0;
};

// Module 8: record queries of devices.
class IORBSDKRecord : public IORBSDKFuncBase
{
public:
    // Asks the device of the login handle for the POS transactions of the channel in the time range that
    // carry the keyword. 0 sent; -1 for a null request (nothing is kept).
    virtual int QueryPosRecord(const PosQueryParam* param) = 0;
    // How many POS requests were sent, and a copy of the last one (false before the first).
    virtual int GetPosQueryCount() const = 0;
    virtual bool GetLastPosQuery(PosQueryParam* param) const = 0;
};

// Module 30: local users and roles of the client with their menu rights and channel rights, kept in
// conf.xml of the configuration folder. A change stays in memory until SaveUsers or SaveRoles writes the
// store. Channels are named by the channel identifier as UTF-8 text.
class IORBSDKUserManager : public IORBSDKFuncBase
{
public:
    // AddUser gives the new user's id (the record's id is ignored), negative on failure (no role of that
    // id, an empty or taken name, or an unreadable store).
    virtual int AddUser(const UserInfo* info) = 0;
    // 0 removed; -1 unknown user.
    virtual int DeleteUser(int userId) = 0;
    // The user's identifier, or -1 when no user has that (UTF-8, case-sensitive) name.
    virtual int GetUserIdByName(const char* name) = 0;
    // Replaces the user's record (its id stays); 0 on success, -1 unknown user or a name taken by another
    // user, -2 the store is unreadable (nothing changed).
    virtual int ModifyUser(int userId, const UserInfo* info) = 0;
    // 0 and the record filled when the user exists; -1 otherwise.
    virtual int GetUserInfo(int userId, UserInfo* info) = 0;
    virtual int SetUserMenuRights(int userId, uint32_t rights) = 0;
    // 0 and the user's menu-right word; -1 unknown user.
    virtual int GetUserRights(int userId, uint32_t* rights) = 0;
    virtual int GetUserModuleRights(int userId, int* rights) = 0;
    // A right word of 0 removes the channel from the user's list.
    virtual int SetUserChannelRight(int userId, const char* channel, uint32_t rights) = 0;
    virtual int SetUserRight(int userId, const char* channel, uint32_t rights) = 0;
    // 0 and the user's right bits on the channel (0 for a channel not listed); -1 unknown user.
    virtual int GetUserChannelRight(int userId, const char* channel, int* rights) = 0;
    virtual int GetUserRight(int userId, const char* channel, int* rights) = 0;
    // Non-zero when the user's own rights hold every bit of the mask (channel, or menu rights).
    virtual int CheckUserChannelRight(int userId, const char* channel, uint32_t mask) = 0;
    virtual int CheckUserFunctionRight(int userId, uint32_t mask) = 0;
    // The identifiers of the channels the user holds rights on, joined by single blanks.
    virtual int GetUserChannels(int userId, std::string* channels) = 0;
    virtual int GetUserCount() = 0;
    // Fills at most count identifiers, in store order; 0, or -1 for a null array.
    virtual int GetUserIdList(int* ids, int count) = 0;
    virtual int GetUserList(int* ids, int count) = 0;
    // The user's scrambled check value.
    virtual int SetUserData(int userId, const char* data) = 0;
    virtual int GetUserData(int userId, std::string* data) = 0;
    // Writes users and roles whole: 0 written; -2 the store could not be written (the file stays as it
    // was, and the changes made since the last save are dropped).
    virtual int SaveUsers(int flag) = 0;

    // Roles. DeleteRole removes the users of the role as well; the built-in administrator role stays.
    virtual int AddRole(const RoleInfo* info) = 0;
    virtual int DeleteRole(int roleId) = 0;
    virtual int ModifyRole(int roleId, const RoleInfo* info) = 0;
    virtual int GetRoleInfo(int roleId, RoleInfo* info) = 0;
    virtual int GetRoleIdByName(const char* name) = 0;
    virtual int SetRoleRights(int roleId, uint32_t rights) = 0;
    virtual int GetRoleRights(int roleId, uint32_t* rights) = 0;
    virtual int GetRoleModuleRights(int roleId, int* rights) = 0;
    virtual int GetRoleFunctionRights(uint32_t roleId, uint32_t* rights) = 0;
    virtual int SetRoleChannelRight(int roleId, const char* channel, uint32_t rights) = 0;
    virtual int GetRoleChannelRight(int roleId, const char* channel, int* rights) = 0;
    virtual int GetRoleChannelRights(uint32_t roleId, const char* channel, uint32_t* rights) = 0;
    virtual int GetRoleCount() = 0;
    virtual int GetRoleIdList(int* ids, int count) = 0;
    virtual int GetRoleList(int* ids, int count) = 0;
    virtual int SaveRoles(int flag) = 0;

    // The store's password version, "1.0" or "2.0".
    virtual std::string GetPasswordVersion() = 0;
    virtual int SetPasswordVersion(const char* version) = 0;
};

// Module 32: the local software NVR service.
class IORBSDKNvrService : public IORBSDKFuncBase
{
public:
    // Reads the record (orbsdknvrconfig.h) at once from the software NVR that the SDK's device list holds
    // under the record's identifier: the local NVR answers every record, the site's software NVRs their
    // version (DevConfig_Device). 0 answered; non-zero for a null or unknown record, an unknown device, a
    // refused login, or an NVR that does not answer in time.
    virtual int GetNvrConfig(DevConfig_Base* record) = 0;
    // Writes the record to that NVR the same way; 0 taken.
    virtual int SetNvrConfig(DevConfig_Base* record) = 0;
};

// Module 33: device configuration records.
class IORBSDKDevConfig : public IORBSDKFuncBase
{
public:
    // Whether configuration requests are written to the SDK's log.
    virtual void EnableConfigLog(bool enable) = 0;
    virtual bool IsConfigLogEnabled() const = 0;
    // The local NVR's records (orbsdknvrconfig.h) are read at once, on the caller's thread, from the NVR
    // the record's login names: 0 and the record filled, non-zero when refused or not answered in time.
    // Other records: sends the request the record names (orbsdkdevconfigex.h); the answer is an ORBSDK_MSG_DEVCONFIG
    // message on the module's callback thread, nSubType the record's type, pData the record, nResult 0 or
    // -1 (the record's error code tells why). The module holds a reference on the record until then.
    // 0 sent; -1 for a null record, a type the module does not know, or a module that has stopped.
    virtual int GetDevConfigEx(DevConfigEx_Base* record) = 0;
    // Sends a request that needs no answer record, at once on the caller's thread (the local NVR's records
    // and its power-off, DevConfigEx_VAULTORPowerOff, addressed by the record's login). 0 done; non-zero
    // for a null or unknown record, a refused login, or a device that does not answer in time.
    virtual int SetDevConfigEx(DevConfigEx_Base* record) = 0;

    // Access-control requests (orbsdkacsconfig.h), each answered later by one ORBSDKDevConfigMsg on the
    // module's callback thread, to every registered callback; a device that does not answer sends none.
    // The module takes a copy of what it needs during the call, so the caller may release its record at
    // once. Each returns 0 sent; -1 for a null record, a configuration type the module does not know, or
    // a module that has stopped (nothing is answered then).
    // Reads a configuration of a door (channel: the door index): type 2, the door's record (768).
    virtual int QueryConfig(int64_t deviceId, int channel, int cfgType) = 0;
    // Writes a door's record (a DevConfigEx_DoorCfg that was read); answered by 769.
    virtual int SetConfig(int64_t deviceId, int channel, DevConfigEx_Base* record) = 0;
    // Sends a holiday or a time zone to a gate-lane controller; answered by 771 or 770 carrying a copy of
    // the object sent. Other controllers refuse them (a non-zero result).
    virtual int DownloadHoliday(int64_t deviceId, DevSetACSHoliday* record) = 0;
    virtual int DownloadTimeZone(int64_t deviceId, DevSetACSTimeZone* record) = 0;
};

// Module 100: the devices the SDK holds sessions with. The logic library adds each device it keeps, so
// messages of the other modules carry the logic library's device identifiers.
class IORBSDKDevManager : public IORBSDKFuncBase
{
public:
    // 0 added or updated; -1 for an identifier below 0.
    virtual int AddDevice(const SdkDevice_Info& device) = 0;
    // 0 removed; -1 unknown.
    virtual int RemoveDevice(int64_t deviceId) = 0;
    // The known devices, ordered by identifier.
    virtual std::vector<SdkDevice_Info> GetDevices() const = 0;
    // 0 and the device record when the SDK holds the device; -1 otherwise.
    virtual int GetDevice(int64_t deviceId, SdkDevice_Info* device) const = 0;
};

// Module 101: data kept on devices that the SDK queries for the client (temperatures of thermal cameras,
// laser distances, IoT sensors). Each query is answered on the module's callback thread with the records
// named.
class IORBSDKDataQuery : public IORBSDKFuncBase
{
public:
    // The temperature at (x, y) on the 0..8192 scale of the channel's picture: ORBSDK_MSG_POINT_TEMPERATURE.
    // 0 sent; -1 for a device the device manager module does not hold, a negative channel or a point
    // outside the scale.
    virtual int QueryPointTemperature(int64_t deviceId, int channel, int x, int y) = 0;
    // The distance the channel's laser measures: ORBSDK_MSG_LASER_DISTANCE. 0 sent; -1 as above.
    virtual int QueryLaserDistance(int64_t deviceId, int channel) = 0;

    // The sensors of an IoT device: ORBSDK_MSG_SENSOR_LIST (orbsdksensormsg.h), nResult kSensorFailed for a
    // device offline. 0 sent; -1 for a device the device manager module does not hold.
    virtual int QuerySensorList(int64_t deviceId) = 0;
    // The readings of the device's sensors at the access point (-1 all) of [beginMs, endMs] (milliseconds
    // since 1970) of those sensor types and statuses: ORBSDK_MSG_SENSOR_DATA_BEGIN, batches of
    // ORBSDK_MSG_SENSOR_DATA, ORBSDK_MSG_SENSOR_DATA_END. A query replaces the device's running one. 0 sent;
    // -1 for a device the device manager module does not hold or a period that ends before it begins.
    virtual int QuerySensorData(int64_t deviceId, int accessPoint, int64_t beginMs, int64_t endMs,
                                const std::set<int32_t>& sensorTypes, const std::set<int32_t>& statuses) = 0;
    // Ends the device's running data query: nothing more of it is delivered once this returns (a batch
    // being delivered on the callback thread ends first). 0 ended; -1 when none was running.
    virtual int CancelSensorQuery(int64_t deviceId) = 0;

    // The radiometry rules of a thermal camera's channel: ORBSDK_MSG_RADIOMETRY_RULES
    // (orbsdkradiometrymsg.h). 0 sent; -1 for a device the device manager module does not hold.
    virtual int QueryRadiometryRules(int64_t deviceId, int channel) = 0;
    // The readings of the channel's rules of the query's meter type in its range, every minute:
    // ORBSDK_MSG_RADIOMETRY_DATA. 0 sent; -1 for a null query, a device the device manager module does not
    // hold, or a range that ends before it begins.
    virtual int QueryRadiometryData(const RadiometryQuery_t* query) = 0;

    // The face data an access controller keeps for a person (person ID as the controller knows it):
    // ORBSDK_MSG_FACE_DATA (orbsdkfacedatamsg.h), nResult ORBSDK_FACE_DATA_FAILED for a device offline, a
    // controller without face data or a person it has none for. 0 sent; -1 for a device the device manager
    // module does not hold or an empty person ID.
    virtual int QueryFaceData(int64_t deviceId, const std::string& personId) = 0;
};

// The names the module goes by in the pages that use it.
using IORBSDKDevExtension = IORBSDKDataQuery;
using IORBSDKDeviceData = IORBSDKDataQuery;
using IORBSDKThermal = IORBSDKDataQuery;

} // namespace OrbSdk
