#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meridlogic/idevice.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/meridlogicrecords.h"

namespace MeridLogic {

// What LoadDevices did with the stored device list.
enum DeviceListState : int {
    DeviceListLoaded = 0,        // read whole and valid, or there was none yet
    DeviceListRestored = 1,      // did not load: set aside, the list restored from its backup copy
    DeviceListStartedEmpty = 2,  // did not load, no valid backup copy: set aside, the list starts empty
    DeviceListNotSetAside = 3,   // did not load and could not be set aside: left in place, never saved over
};

// Logic module 1: the device list, device logins, LAN search and the cloud-service device list.
// Requests that say "answer" return 0 when the request was taken (-1 when refused at once) and report
// their outcome later as the event named, on the module's thread. Queries answer at once.
class IDeviceManager : public IMeridLogic
{
public:
    // --- start-up ---------------------------------------------------------------------------------------
    // Names of built-in objects ("DefaultGroup", "DefaultRegion", "Alarm in", "Alarm out", "Door").
    virtual void SetDefaultName(const std::string& key, const std::string& utf8Name) = 0;
    virtual void SetP2PServer(const std::string& address) = 0;
    virtual void SetNimboServer(const std::string& address) = 0;
    // Reads the stored device list (configuration folder); logs the devices in when auto-login is on.
    // 0 when the list was read whole (or there was none); -1 when it did not load (GetDeviceListState).
    virtual int LoadDevices() = 0;
    // What LoadDevices did with the stored list (DeviceListState); setAsidePath receives, in the local
    // 8-bit code page, where a list that did not load now lies (empty for DeviceListLoaded).
    virtual int GetDeviceListState(std::string& setAsidePath) = 0;
    virtual void SetForeignLanguage(bool foreign) = 0;
    virtual void SetDeviceVersionFilter(const std::string& supported, const std::string& notSupported) = 0;
    // On: every device of the list is logged in (now when the list is loaded, else after LoadDevices).
    virtual void SetAutoLogin(bool autoLogin) = 0;
    // Reads the organisation file (path in the local 8-bit code page); a missing file is created with the
    // default group. 0 success, -1 when the file could not be read or written (the default group is used).
    virtual int LoadOrganization(const std::string& path) = 0;
    virtual int GetOrganizationTree(std::vector<OrganizationNode>& nodes) = 0;
    // Writes the groups and the devices (passwords scrambled as in the stored list) into an organisation
    // file at the path (local 8-bit code page), for a backup of the configuration. Returns a request number
    // at once (-1 refused: empty path, shut down); answer 1003 with that number, result 0 when the file was
    // written whole, 1 when not.
    virtual int ExportDevices(const std::string& path) = 0;

    // --- LAN search -------------------------------------------------------------------------------------
    // Answer 1012 with the search handle; each device found arrives as 1035.
    virtual int StartSearchDevice() = 0;
    virtual int StopSearchDevice(int64_t searchHandle) = 0;
    // Searches the listed addresses only (another subnet): answer 1012, finds as 1035.
    virtual int SearchDeviceByIPList(const std::string& localAddress, const std::vector<std::string>& addresses) = 0;
    // Answer 1015 with the IP of the request and the new settings.
    virtual int ModifyDeviceIP(const std::string& currentIp, uint32_t port, const std::string& userName,
                               const std::string& password, const DeviceNetConfig& newConfig) = 0;

    // --- the device list --------------------------------------------------------------------------------
    // Answer 1016; the new device is then logged in (1036, and 1037 after a successful login).
    virtual int AddDevice(int64_t organizationId, const std::string& name, const std::string& address,
                          uint32_t port, const std::string& userName, const std::string& password, int protocol,
                          int connectKind) = 0;
    // Answer 1018; a changed address or login logs the device in again.
    virtual int ModifyDevice(int64_t deviceId, const std::string& name, const std::string& address, uint32_t port,
                             const std::string& userName, const std::string& password, int protocol,
                             int connectKind) = 0;
    // Answer 1017.
    virtual int DeleteDevice(int64_t deviceId) = 0;
    // The new state arrives as 1036 (and 1037 after a successful login); -1 for an unknown device.
    virtual int LoginDevice(int64_t deviceId) = 0;
    virtual int LogoutDevice(int64_t deviceId) = 0;

    // --- cloud service ----------------------------------------------------------------------------------
    // Answer 1027 (result 0 success); GetNimboDevices then lists the account's devices (-1 before that).
    virtual int QueryNimboDevices(const std::string& userName, const std::string& password) = 0;
    virtual int GetNimboDevices(std::vector<NimboDeviceInfo>& devices) = 0;

    // --- queries ----------------------------------------------------------------------------------------
    virtual int GetDeviceInfo(int64_t deviceId, LogicDeviceInfo& info) = 0;   // 0 found, -1 not
    virtual int GetDeviceMap(std::vector<LogicDeviceInfo>& devices) = 0;      // 0; every record in list order
    virtual int GetAllDevices(std::vector<int64_t>& deviceIds) = 0;           // 0; ids in list order
    virtual int GetDeviceType(int64_t deviceId) = 0;                          // type code, -1 unknown
    // The type text the device reported at its last login ("Access Controller", a family code such as
    // "ZRN" in it); empty for an unknown device or one never logged in.
    virtual std::string GetDeviceTypeText(int64_t deviceId) = 0;
    virtual bool IsDeviceOnline(int64_t deviceId) = 0;
    // Wall devices: whether windows are placed freely on the device's screens (false for a split decoder,
    // whose screens take only the window counts it reports; true for an unknown device or before a login),
    // and whether the decoder drives several walls at once.
    virtual bool IsDecoderBound(int64_t deviceId) = 0;
    virtual bool IsMultiWallDecoder(int64_t deviceId) = 0;
    // Access controllers: whether the cards the client writes carry fingerprint data (false for an unknown
    // device or before a login).
    virtual bool IsSupportFingerprint(int64_t deviceId) = 0;
    virtual int GetDeviceChannels(int64_t deviceId, std::vector<int64_t>& channelIds) = 0;  // 0 found, -1 not
    virtual int GetChannel(int64_t channelId, ChannelRecord& channel) = 0;    // 0 found, -1 not
    virtual int GetChannelMap(std::vector<ChannelRecord>& channels) = 0;      // 0; every channel of every device
    virtual int GetAllChannels(std::vector<int64_t>& channelIds) = 0;         // 0; the same channels' ids
    virtual int GetChannelCount(int64_t deviceId, int kind) = 0;              // -1 unknown device
    virtual int GetChannelState(int64_t deviceId, int channelNumber) = 0;     // 2 online, 1 offline, -1 unknown
    // A device object holding one reference, or null.
    virtual IDevice* GetDevice(int64_t deviceId) = 0;
    virtual int64_t OpenDeviceWeb() = 0;
    virtual int GetWebPort() = 0;
    // Set the clock (milliseconds since 1970) and the time-zone number of a device; 0 done, -1 unknown or
    // offline device.
    virtual int SetDeviceTime(int64_t deviceId, int64_t msSinceEpoch) = 0;
    virtual int SetDeviceTimeZone(int64_t deviceId, int timeZone) = 0;
    // Restarts an online device: it is reported offline, then online again once it answers. 0 sent, -1
    // unknown or offline device.
    virtual int RebootDevice(int64_t deviceId) = 0;

    // Whether the group tree lists only the video channels with a camera bound (true, the default) or all
    // of them; kept in memory, the client stores the choice itself.
    virtual int SetChannelOption(int64_t deviceId, bool onlyBoundChannels) = 0;
    virtual bool GetChannelOption(int64_t deviceId) = 0;
    // Whether the trees list the channel under the device's option (always, for channels other than video).
    virtual bool IsChannelShown(int64_t channelId) = 0;
    // Asks an online device for its channels again; the news arrives as 1037, then the answer 1020.
    // -1 unknown or offline device.
    virtual int UpdateDeviceChannels(int64_t deviceId) = 0;
    // A channel name the operator gives (video channels); kept across logins and restarts. 0, or -1 for an
    // unknown channel, another kind or an empty name. Events 1028 (with the new name) and 1037 follow.
    virtual int SetChannelName(int64_t channelId, const std::string& name) = 0;
    // Renames a door channel: the controller's door takes the name, which the channel reports from then on
    // (the list is stored; each login reads the doors' names from the controller again). 0, or -1 for an
    // unknown channel, another kind, an empty name or a controller that does not take it (offline). Events
    // 1028 (with the new name) and 1037 follow.
    virtual int SetDeviceParam(int64_t channelId, const std::string& name) = 0;
    // Switches an alarm output of an online device (0-based number). 0 done, -1 unknown device or output,
    // or the device offline.
    virtual int SwitchAlarmOut(int64_t deviceId, int outputNumber, bool on) = 0;
    // The same for a device that is no alarm host, as the alarm linkage switches its outputs.
    virtual int ControlAlarmOut(int64_t deviceId, int outputNumber, bool open) = 0;
    // An alarm host's output: the record's number is read, the rest filled (state 1 open, 2 closed).
    // Negative for an unknown or offline device or output.
    virtual int GetAlarmOutState(int64_t deviceId, AlarmOutState_t& state) = 0;
    // Switches the output of the record's number to the record's state. 0, or negative as above.
    virtual int SetAlarmOutState(int64_t deviceId, const AlarmOutState_t& state) = 0;

    // --- groups -------------------------------------------------------------------------------------------
    // Groups live in the organisation file (LoadOrganization), written whole after every change; each change
    // is announced as 1050. The default group (1) is neither deleted nor moved.
    // The new group's id, or -1 (empty name, unknown parent; -1 as parent: the top level).
    virtual int64_t AddGroup(int64_t parentId, const std::string& name) = 0;
    // Refused (-1) for the default group, an unknown one, or one that still holds groups, devices or maps.
    virtual int DeleteGroup(int64_t groupId) = 0;
    virtual int RenameGroup(int64_t groupId, const std::string& name) = 0;
    // Refused when the new parent is the group itself or lies below it.
    virtual int MoveGroup(int64_t groupId, int64_t newParentId) = 0;
    // Puts a device into a group (event 1018 with the device).
    virtual int MoveDeviceToGroup(int64_t deviceId, int64_t groupId) = 0;
    virtual int GetGroupInfo(int64_t groupId, GroupInfo_t& info) = 0;   // 0 found, -1 not
    // The video channel ids of the devices in the group and the groups below it, in tree order.
    virtual int GetGroupStreamChannels(int64_t groupId, std::vector<int64_t>& channelIds) = 0;

    // --- regions ------------------------------------------------------------------------------------------
    // Regions live in "MeridLogic/Region.xml" beside the device list, written whole after every change;
    // each change is announced as 1051. The default region (1) is neither deleted nor moved.
    virtual int GetRegionTree(std::vector<RegionInfo_t>& regions) = 0;
    virtual int64_t AddRegion(int64_t parentId, const std::string& name) = 0;
    // Refused for the default region, an unknown one, or one that still holds regions, channels or maps.
    virtual int DeleteRegion(int64_t regionId) = 0;
    virtual int RenameRegion(int64_t regionId, const std::string& name) = 0;
    virtual int MoveRegion(int64_t regionId, int64_t newParentId) = 0;
    // Puts a video channel or a door into a region (out of the one it was in); the default region takes it
    // back. The default region lists the video channels no other region holds, never a door.
    virtual int MoveChannelToRegion(int64_t channelId, int64_t regionId) = 0;
    // 0 found; for the default region the channels listed are those no other region holds.
    virtual int GetRegionInfo(int64_t regionId, RegionInfo_t& info) = 0;
    virtual int GetRegionStreamChannels(int64_t regionId, std::vector<int64_t>& channelIds) = 0;

    // --- e-maps ---------------------------------------------------------------------------------------------
    // The register of maps, kept in "MeridLogic/Emap.xml" beside the device list; the client writes and
    // deletes the map files itself. 0 found, -1 not.
    virtual int GetEmapInfo(int64_t mapId, EmapInfo_t& info) = 0;
    // Registers a map (parent -1: a top-level map on the group or region node). Returns a request number at
    // once (-1 refused: unknown parent, no id left, a register that may not be saved over or that could not
    // be saved); the new map's id arrives with event 1031 carrying that number. A new id was never given
    // before. A change that could not be saved is not made (here and below): the register stays as it is
    // stored, and no event follows.
    virtual int AddEmapItem(int64_t parentId, int64_t groupId, int64_t regionId, const std::string& name,
                            const std::string& mapPath, const std::string& picturePath) = 0;
    // Every map, ordered by id.
    virtual int GetEmapList(std::vector<EmapInfo_t>& maps) = 0;
    // What LoadDevices did with the stored register, as DeviceListState tells of the device list.
    // Unless it is DeviceListLoaded or DeviceListRestored the maps of the stored register are not known:
    // a map id the register does not name may still be a map's.
    virtual int GetEmapListState(std::string& setAsidePath) = 0;
    // Drops the map (event 1032); -1 for an unknown map or a register that could not be saved.
    virtual int RemoveEmapItem(int64_t mapId) = 0;
    // Replaces the three texts (event 1033). 0; -1 for an unknown map or a register that could not be saved.
    virtual int SaveEmapInfo(int64_t mapId, const std::string& name, const std::string& mapPath,
                             const std::string& picturePath) = 0;

    // --- what hangs under a group or a region ---
    // The groups, devices and maps right below a group (a device of an unknown group counts under the first
    // group, as the trees show it). 0 found, -1 not.
    virtual int GetGroupChildCount(int64_t groupId, NodeChildren_t& children) = 0;
    // The regions, channels and maps right below a region. 0 found, -1 not.
    virtual int GetRegionChildCount(int64_t regionId, NodeChildren_t& children) = 0;

protected:
    ~IDeviceManager() = default;
};

} // namespace MeridLogic
