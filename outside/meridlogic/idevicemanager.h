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
    virtual bool IsDeviceOnline(int64_t deviceId) = 0;
    virtual int GetDeviceChannels(int64_t deviceId, std::vector<int64_t>& channelIds) = 0;  // 0 found, -1 not
    virtual int GetChannel(int64_t channelId, ChannelRecord& channel) = 0;    // 0 found, -1 not
    virtual int GetChannelMap(std::vector<ChannelRecord>& channels) = 0;      // 0; every channel of every device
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

    // --- e-maps ---------------------------------------------------------------------------------------------
    // The register of maps; the client writes and deletes the map files itself. 0 found, -1 not.
    virtual int GetEmapInfo(int64_t mapId, EmapInfo_t& info) = 0;
    // Registers a map (parent -1: a top-level map on the group or region node). Returns a request number at
    // once (-1 refused); the new map's id arrives with event 1031 carrying that number.
    virtual int AddEmapItem(int64_t parentId, int64_t groupId, int64_t regionId, const std::string& name,
                            const std::string& mapPath, const std::string& picturePath) = 0;
    // Drops the map (event 1032); -1 for an unknown map.
    virtual int RemoveEmapItem(int64_t mapId) = 0;
    // Replaces the three texts (event 1033). 0; -1 for an unknown map.
    virtual int SaveEmapInfo(int64_t mapId, const std::string& name, const std::string& mapPath,
                             const std::string& picturePath) = 0;

protected:
    ~IDeviceManager() = default;
};

} // namespace MeridLogic
