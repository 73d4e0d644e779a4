#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <QString>

#include "meridlogic/cdevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/observerhub.h"
#include "sim/simtypes.h"

namespace pugi {
class xml_document;
}

namespace OrbSdk {
class IORBSDKDevManager;
class IORBSDKEntity;
}

namespace MeridLogic {

// Takes into the record what a login learns of the site's device: its capabilities and bound channels, and
// for a door station its building, unit and the indoor monitors under it.
void ApplyCapabilities(DeviceData& data, const Sim::DeviceRecord& device);

// Fills an empty document with the groups as the organisation file stores them.
void FillOrganizationDocument(pugi::xml_document& document, const std::vector<OrganizationNode>& nodes);

// Logic module 1 over the simulated site: logins, searches and address changes ask Sim::Site; every
// answer and notification is delivered on the library's thread.
class CDeviceManager final : public IDeviceManager
{
public:
    explicit CDeviceManager(Sim::Dispatcher* dispatcher);
    ~CDeviceManager();

    // The library's own limits: devices logged in at once and video channels of logged-in devices. A login
    // beyond either is refused with event 1039 (and 1036 offline).
    void SetLimits(int maxOnlineDevices, int maxVideoChannels);
    // Stored device list (default: DeviceStore::DefaultPath(), read when the list is loaded or saved).
    void SetStorePath(const QString& path);
    // The SDK entity that learns every listed device (its device manager module), so the SDK's messages and
    // streams carry this library's device ids. Every device listed now is handed over; null forgets the
    // entity (no call reaches it once this returned).
    void SetSdkEntity(OrbSdk::IORBSDKEntity* entity);
    // Stops work for this manager: no event is delivered after it returns.
    void Shutdown();

    int GetModuleNumber() const override { return 1; }
    const char* GetModuleName() const override { return "DeviceManager"; }
    int AddObserver(IMeridLogicObserver* observer) override { return m_hub.Add(observer); }
    int RemoveObserver(IMeridLogicObserver* observer) override { return m_hub.Remove(observer); }

    void SetDefaultName(const std::string& key, const std::string& utf8Name) override;
    void SetP2PServer(const std::string& address) override;
    void SetNimboServer(const std::string& address) override;
    int LoadDevices() override;
    int GetDeviceListState(std::string& setAsidePath) override;
    void SetForeignLanguage(bool foreign) override;
    void SetDeviceVersionFilter(const std::string& supported, const std::string& notSupported) override;
    void SetAutoLogin(bool autoLogin) override;
    int LoadOrganization(const std::string& path) override;
    int GetOrganizationTree(std::vector<OrganizationNode>& nodes) override;
    int ExportDevices(const std::string& path) override;

    int StartSearchDevice() override;
    int StopSearchDevice(int64_t searchHandle) override;
    int SearchDeviceByIPList(const std::string& localAddress, const std::vector<std::string>& addresses) override;
    int ModifyDeviceIP(const std::string& currentIp, uint32_t port, const std::string& userName,
                       const std::string& password, const DeviceNetConfig& newConfig) override;

    int AddDevice(int64_t organizationId, const std::string& name, const std::string& address, uint32_t port,
                  const std::string& userName, const std::string& password, int protocol, int connectKind) override;
    int ModifyDevice(int64_t deviceId, const std::string& name, const std::string& address, uint32_t port,
                     const std::string& userName, const std::string& password, int protocol,
                     int connectKind) override;
    int DeleteDevice(int64_t deviceId) override;
    int LoginDevice(int64_t deviceId) override;
    int LogoutDevice(int64_t deviceId) override;

    int QueryNimboDevices(const std::string& userName, const std::string& password) override;
    int GetNimboDevices(std::vector<NimboDeviceInfo>& devices) override;

    int GetDeviceInfo(int64_t deviceId, LogicDeviceInfo& info) override;
    int GetDeviceMap(std::vector<LogicDeviceInfo>& devices) override;
    int GetAllDevices(std::vector<int64_t>& deviceIds) override;
    int GetDeviceType(int64_t deviceId) override;
    std::string GetDeviceTypeText(int64_t deviceId) override;
    bool IsDecoderBound(int64_t deviceId) override;
    bool IsMultiWallDecoder(int64_t deviceId) override;
    bool IsSupportFingerprint(int64_t deviceId) override;
    bool IsDeviceOnline(int64_t deviceId) override;
    int GetDeviceChannels(int64_t deviceId, std::vector<int64_t>& channelIds) override;
    int GetChannel(int64_t channelId, ChannelRecord& channel) override;
    int GetChannelMap(std::vector<ChannelRecord>& channels) override;
    int GetAllChannels(std::vector<int64_t>& channelIds) override;
    int GetChannelCount(int64_t deviceId, int kind) override;
    int GetChannelState(int64_t deviceId, int channelNumber) override;
    IDevice* GetDevice(int64_t deviceId) override;
    int64_t OpenDeviceWeb() override;
    int GetWebPort() override;
    int SetDeviceTime(int64_t deviceId, int64_t msSinceEpoch) override;
    int SetDeviceTimeZone(int64_t deviceId, int timeZone) override;
    int RebootDevice(int64_t deviceId) override;

    int SetChannelOption(int64_t deviceId, bool onlyBoundChannels) override;
    bool GetChannelOption(int64_t deviceId) override;
    bool IsChannelShown(int64_t channelId) override;
    int UpdateDeviceChannels(int64_t deviceId) override;
    int SetChannelName(int64_t channelId, const std::string& name) override;
    int SetDeviceParam(int64_t channelId, const std::string& name) override;
    int SwitchAlarmOut(int64_t deviceId, int outputNumber, bool on) override;
    int ControlAlarmOut(int64_t deviceId, int outputNumber, bool open) override;
    int GetAlarmOutState(int64_t deviceId, AlarmOutState_t& state) override;
    int SetAlarmOutState(int64_t deviceId, const AlarmOutState_t& state) override;

    int64_t AddGroup(int64_t parentId, const std::string& name) override;
    int DeleteGroup(int64_t groupId) override;
    int RenameGroup(int64_t groupId, const std::string& name) override;
    int MoveGroup(int64_t groupId, int64_t newParentId) override;
    int MoveDeviceToGroup(int64_t deviceId, int64_t groupId) override;
    int GetGroupInfo(int64_t groupId, GroupInfo_t& info) override;
    int GetGroupChildCount(int64_t groupId, NodeChildren_t& children) override;
    int GetGroupStreamChannels(int64_t groupId, std::vector<int64_t>& channelIds) override;

    int GetRegionTree(std::vector<RegionInfo_t>& regions) override;
    int64_t AddRegion(int64_t parentId, const std::string& name) override;
    int DeleteRegion(int64_t regionId) override;
    int RenameRegion(int64_t regionId, const std::string& name) override;
    int MoveRegion(int64_t regionId, int64_t newParentId) override;
    int MoveChannelToRegion(int64_t channelId, int64_t regionId) override;
    int GetRegionInfo(int64_t regionId, RegionInfo_t& info) override;
    int GetRegionChildCount(int64_t regionId, NodeChildren_t& children) override;
    int GetRegionStreamChannels(int64_t regionId, std::vector<int64_t>& channelIds) override;

    int GetEmapList(std::vector<EmapInfo_t>& maps) override;
    int GetEmapListState(std::string& setAsidePath) override;
    int GetEmapInfo(int64_t mapId, EmapInfo_t& info) override;
    int AddEmapItem(int64_t parentId, int64_t groupId, int64_t regionId, const std::string& name,
                    const std::string& mapPath, const std::string& picturePath) override;
    int RemoveEmapItem(int64_t mapId) override;
    int SaveEmapInfo(int64_t mapId, const std::string& name, const std::string& mapPath,
                     const std::string& picturePath) override;

    std::string DefaultName(const std::string& key) const;

private:
    // A file of the library beside the device list.
    QString SideFileLocked(const char* name) const;
    // Reads the regions and e-maps stored beside the device list (LoadDevices).
    void LoadRegionsAndMaps();
    // Write the organisation, regions or e-maps whole, owner-only; false when the file could not be written.
    bool SaveOrganization();
    bool SaveRegions();
    bool SaveEmaps();
    // The kind's own event (1004-1011) and then the general one of groups or regions (1050, 1051).
    void PostNodeChanged(int eventId, int64_t nodeId, int detailEventId);
    // The video channel ids of one region (the default one: those no other region holds), existing and
    // in order.
    std::vector<int64_t> RegionChannelsLocked(int64_t regionId) const;
    bool IsChannelShownLocked(int64_t channelId) const;
    // The ids of the node and every node below it, in tree order.
    template <typename Node>
    static std::vector<int64_t> SubtreeOf(const std::vector<Node>& nodes, int64_t rootId);
    CDevice* FindLocked(int64_t deviceId) const;
    // The serial number of a known, online device; false otherwise.
    bool OnlineSerial(int64_t deviceId, std::string& serial) const;
    // Starts a search and answers with its handle (search-started event); 0, or -1 once shut down.
    int BeginSearch(bool byList, const std::vector<std::string>& addresses);
    void QueueLogin(int64_t deviceId, int delayMs);
    // Logs the devices in one after the other, each a few milliseconds after the one before.
    void QueueLogins(const std::vector<int64_t>& deviceIds);
    void DoLogin(int64_t deviceId);
    // A device logged in through the local NVR's program is online while the program answers: checked
    // every second while the device is wanted online; it logs in again once the program answers again.
    void WatchLocalNvr(int64_t deviceId);
    void ApplyLocalNvrBindings(int64_t deviceId, const std::vector<bool>& bound);
    // The channels the local NVR program has bound a camera to, by index; false without an answer.
    static bool ReadLocalNvrBindings(const std::string& user, const std::string& password, std::vector<bool>* bound);
    void SetOffline(int64_t deviceId, int errorCode, int attemptsLeft);
    void OnSiteEvent(const Sim::SiteEvent& event);
    void SaveList();
    // The device manager module of the SDK entity, null without one.
    OrbSdk::IORBSDKDevManager* SdkDevicesLocked() const;
    void RegisterLocked(const DeviceData& data);
    void UnregisterLocked(int64_t deviceId);
    void PostOnline(int64_t deviceId, bool online, int errorCode, int attemptsLeft);
    void PostInfoChanged(CDevice* device);
    // A channel's new name is stored and told (1028 with the name, then 1037); takes the device's reference.
    void PostChannelRenamed(int64_t deviceId, int64_t channelId, const std::string& name, CDevice* device);
    // 1038: the device's channels went online or offline with it.
    void PostChannelStates(int64_t deviceId);
    void PostChanged(int eventId, int result, const DeviceData& data);

    ObserverHub m_hub;
    Sim::Dispatcher* m_dispatcher;
    int m_siteObserver = 0;

    mutable std::mutex m_mutex;
    std::vector<CDevice*> m_devices;   // list order; one reference each
    int64_t m_nextId = 1;
    bool m_loaded = false;
    DeviceListState m_listState = DeviceListLoaded;
    QString m_listSetAside;
    bool m_autoLogin = false;
    bool m_shutdown = false;
    OrbSdk::IORBSDKEntity* m_sdkEntity = nullptr;
    QString m_storePath;
    int m_maxOnlineDevices = 1024;
    int m_maxVideoChannels = 4096;
    std::map<std::string, std::string> m_defaultNames;
    std::string m_p2pServer;
    std::string m_nimboServer;
    bool m_foreignLanguage = false;
    std::string m_versionSupported;
    std::string m_versionNotSupported;
    std::vector<OrganizationNode> m_organization;
    std::set<int64_t> m_searches;
    bool m_nimboReady = false;
    std::vector<NimboDeviceInfo> m_nimboDevices;
    int64_t m_webToken = 0;
    std::string m_organizationPath;    // UTF-8; empty until LoadOrganization
    std::vector<RegionInfo_t> m_regions;
    std::map<int64_t, EmapInfo_t> m_emaps;
    int64_t m_nextEmapId = 1;
    DeviceListState m_emapState = DeviceListLoaded;
    QString m_emapSetAside;
    int32_t m_nextEmapRequest = 1;
    // Held by a change of the e-map register from its change to its save, so that a change whose save
    // fails is undone alone.
    std::mutex m_emapChangeMutex;
    int32_t m_nextExportRequest = 1;
};

} // namespace MeridLogic
