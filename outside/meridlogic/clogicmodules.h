#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include <string>

#include "meridlogic/ilogicmodules.h"
#include "meridlogic/masterslavetracker.h"
#include "meridlogic/observerhub.h"
#include "sim/simtypes.h"

namespace MeridLogic {

// Logic modules 2 to 6. Each keeps its observers and the device manager it works on; the operations of
// each domain are added to its own class.
template <class Interface, int Number>
class CLogicModule : public Interface
{
public:
    explicit CLogicModule(Sim::Dispatcher* dispatcher)
        : m_hub(Number, dispatcher)
    {
    }
    virtual ~CLogicModule() { m_hub.Clear(); }

    int GetModuleNumber() const override { return Number; }
    int AddObserver(IMeridLogicObserver* observer) override { return m_hub.Add(observer); }
    int RemoveObserver(IMeridLogicObserver* observer) override { return m_hub.Remove(observer); }
    void SetDeviceManager(IDeviceManager* deviceManager) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deviceManager = deviceManager;
    }
    IDeviceManager* GetDeviceManager() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_deviceManager;
    }

protected:
    ObserverHub m_hub;
    mutable std::mutex m_mutex;
    IDeviceManager* m_deviceManager = nullptr;
};

class CDevConfigManager final : public CLogicModule<IDevConfigManager, 2>
{
public:
    using CLogicModule::CLogicModule;
    const char* GetModuleName() const override { return "DevConfigManager"; }
    int RequestDevConfig(int64_t deviceId, int reserved, int kind, MasterSlaveInfo_t* info) override;
    int SetTrackMode(int64_t deviceId, int reserved) override;
    int GetChannelAbility(int64_t deviceId, int channelNumber, int streamType, ChannelAbility_t* ability) override;
    int SetSnapshotFolder(const std::string& utf8Folder) override;
    int RequestSnapshot(int64_t deviceId, int channelNumber) override;
    int GetLocation(int64_t deviceId, int channel) override;
    int LoadFisheyeLinkConfig(int64_t deviceId, int channel) override;
    int SaveFisheyeLinkConfig(int64_t deviceId, int channel, const FishLinkCFG_t& config) override;
    // The kinds of master-slave request the device received, oldest first, and whether it tracks (as the
    // site's device keeps them).
    std::vector<int> GetMasterSlaveCodes(int64_t deviceId) const;
    bool IsTracking(int64_t deviceId) const;
    // The object the master's tracking has slave index follow now, 0 for none (tests).
    int GetFollowedObject(int64_t deviceId, int slaveIndex) const;

private:
    // The site's device behind the id: its serial number and whether it answers now.
    bool SiteDevice(int64_t deviceId, std::string* serial, bool* online) const;
    bool FisheyeAnswers(int64_t deviceId, int channel, std::string* serial) const;
    // Sends the answer as the device's answer to the request says (Sim::RequestAnswer): work, given
    // whether the device takes the request at all, does it, fills the record and tells whether it
    // succeeded; a silent device sends nothing.
    int Answer(const std::string& serial, const char* request, int usualDelayMs, int32_t eventId,
               std::function<std::shared_ptr<LogicEvent>(bool* ok)> work);

    // The tracking requests of a master (2, 7, 8, 9, 11, 12) as its tracking engine takes them.
    void TakeTrackingRequest(int64_t deviceId, const std::string& serial, int kind, const MasterSlaveInfo_t& info);
    static int32_t ChannelOf(const std::string& channelId);

    std::atomic<int> m_nextRequest{1};
    std::string m_snapshotFolder;
    mutable std::mutex m_trackersMutex;
    std::map<int64_t, std::shared_ptr<MasterSlaveTracker>> m_trackers;   // by master device
};

// Alarm hosts report their alarms through this module: an alarm input (type 2, the input's number), an
// alarm the host raises (its type and input number), and a change of arming (type 50, input 0, with the
// current state kept in CCurrentState). Each goes to the observers as event 1054.
class CAlarmManager final : public CLogicModule<IAlarmManager, 3>
{
public:
    explicit CAlarmManager(Sim::Dispatcher* dispatcher);
    ~CAlarmManager() override;
    const char* GetModuleName() const override { return "AlarmManager"; }

private:
    void OnSiteEvent(const Sim::SiteEvent& event);

    int m_siteObserver = 0;
};

class CVideoTalkManager final : public CLogicModule<IVideoTalkManager, 5>
{
public:
    using CLogicModule::CLogicModule;
    const char* GetModuleName() const override { return "VideoTalkManager"; }
};

class CAccessControl final : public CLogicModule<IAccessControl, 6>
{
public:
    using CLogicModule::CLogicModule;
    const char* GetModuleName() const override { return "AccessControl"; }
    int SetDataPath(const std::string& utf8Folder, const std::string& reserved) override;
    std::string GetDataPath() const override;
    int OpenDoor(int64_t deviceId, int channel) override;
    int CloseDoor(int64_t deviceId, int channel) override;

private:
    int SendDoorCommand(int64_t deviceId, int channel, bool open);

    std::string m_dataPath;
};

} // namespace MeridLogic
