#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>
#include <string>

#include "meridlogic/ilogicmodules.h"
#include "meridlogic/masterslavetracker.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridlogic/observerhub.h"
#include "sim/simtypes.h"

struct sqlite3;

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
// current state kept in CCurrentState). Each goes to the observers as event 1054 of kind kAlarmPayloadAlarm.
// Door stations report theirs here too (calarmmanager_intercom.cpp): Sim::Site::RaiseAlarm on a listed
// door station gives 1054 of kind kAlarmPayloadIntercom, the alarm's type as the intercom alarm type and
// its channel as the room (0 or less: the station's own alarm; a room without an indoor monitor under the
// station is not reported). Once the intercom module is watched (WatchIntercom; the library does it when
// it holds both modules), a call with a management centre beginning or ending gives 1054 of kind
// kAlarmPayloadCentreIdle with the centre's number.
class CAlarmManager final : public CLogicModule<IAlarmManager, 3>
{
public:
    explicit CAlarmManager(Sim::Dispatcher* dispatcher);
    ~CAlarmManager() override;
    const char* GetModuleName() const override { return "AlarmManager"; }

    // Follows the calls of that intercom module from now on (null: stops). The module must outlive the
    // watch: stop before it goes.
    void WatchIntercom(IVideoTalkManager* intercom);

private:
    // The module's observer of the intercom module.
    class IntercomWatch final : public IMeridLogicObserver
    {
    public:
        explicit IntercomWatch(CAlarmManager* owner) : m_owner(owner) {}
        int ResponseEvent(const LogicEvent* event) override;
        int NotifyEvent(const LogicEvent* event) override;

    private:
        CAlarmManager* m_owner;
    };

    void OnSiteEvent(const Sim::SiteEvent& event);
    // --- door stations and centres (calarmmanager_intercom.cpp) ---
    // True when the event was a door station's alarm (reported or not).
    bool TakeStationAlarm(const Sim::SiteEvent& event, const std::vector<LogicDeviceInfo>& devices);
    // A call event of the intercom module: the centre it names is busy or idle again.
    void TakeIntercomEvent(const LogicEvent* event);
    void SetCentreBusy(const std::string& number, bool busy);
    void ForgetCentreCalls();

    int m_siteObserver = 0;
    std::mutex m_intercomMutex;
    IVideoTalkManager* m_intercom = nullptr;
    IntercomWatch m_watch{this};
    std::set<std::string> m_busyCentres;   // numbers of centres in a call
};

// Door commands and queries go to the site's controllers; the answers come back on the library's thread.
// What must outlive the client (stopped monitoring, access records, person links) is kept in the data
// folder (clogicmodules_accessstore.cpp).
class CAccessControl final : public CLogicModule<IAccessControl, 6>
{
public:
    using CLogicModule::CLogicModule;
    const char* GetModuleName() const override { return "AccessControl"; }
    int SetDataPath(const std::string& utf8Folder, const std::string& reserved) override;
    std::string GetDataPath() const override;
    int OpenDoor(int64_t deviceId, int channel) override;
    int CloseDoor(int64_t deviceId, int channel) override;
    int SetDoorAlwaysState(int64_t deviceId, int channel, int state) override;
    int GetDoorStatus(int64_t deviceId, int channel) override;
    int StartDrawCardInfo(int64_t deviceId) override;
    int StopDrawCardInfo(int64_t deviceId) override;
    // --- drawing of the controllers' own records (clogicmodules_accessdraw.cpp) ---
    int StartDrawCardRecord(int64_t deviceId, int64_t startMs, int64_t endMs) override;
    int StopDrawCardRecord(int64_t deviceId) override;
    int StartDrawDeviceLog(int64_t deviceId) override;
    int StopDrawDeviceLog(int64_t deviceId) override;
    int StartDrawAlarmRecord(int64_t deviceId, int64_t startMs, int64_t endMs) override;
    int StopDrawAlarmRecord(int64_t deviceId) override;
    int StartDrawCardLog(int64_t deviceId) override;
    int SyncOfflineLog(int64_t deviceId) override;
    int StartRealTimeMonitor(int64_t deviceId) override;
    int StopRealTimeMonitor(int64_t deviceId) override;
    std::vector<std::vector<std::string>> GetStopMonitorTable(int& rows, int& columns) const override;
    bool IsMonitorStopped(int64_t deviceId) const override;
    std::vector<SubControlInfo> GetSubControls(int64_t deviceId) const override;
    int SetSubControlName(int64_t deviceId, int subControlNo, const std::string& name) override;
    int GetControllerAbility(int64_t deviceId, ControllerAbility_t& ability) const override;
    int SaveAccessRecord(const AccessEventRecord_t& record, bool consoleEntry) override;
    std::vector<AccessEventRecord_t> StoredAccessRecords(int limit) const override;
    // --- access-record search (clogicmodules_accessquery.cpp) ---
    int QueryAccessRecord(AccessRecord_t condition, int* count, int scope,
                          std::vector<AccessRecord_t>* records) override;
    int QueryAccessRecordPage(int pageSize, int page, AccessRecord_t condition,
                              std::vector<AccessRecord_t>* records) override;
    int EarlierRecordsOfNumber(const std::string& number, uint32_t todayCode, bool* kept,
                               std::vector<AccessRecord_t>* records) override;
    int64_t LastAccessRecord() const override;
    int SaveAccessRecords(std::vector<AccessSaveRec_t>* records) override;
    int GetEventLinkChannel(int64_t deviceId, int doorNo, const std::string& recordTime, int eventCode,
                            std::string& channelId) override;
    int GetAlarmPicture(int64_t recordNo, int reserved, const std::string& eventTimeSecs,
                        std::vector<std::string>& pictures, std::vector<std::string>& others) override;
    int GetDepartmentLinks(std::vector<PersonLink_t>& links) const override;
    int GetPersonLinks(int64_t personCode, std::vector<PersonLink_t>& links) const override;
    int AddPersonLink(const PersonLink_t& link) override;
    int AddDepartmentLink(const PersonLink_t& link) override;
    // --- fingerprint enrolment (clogicmodules_fingerprint.cpp) ---
    int CaptureFingerprint(int64_t deviceId, int32_t doorNo, const std::string& readerNo) override;
    // --- person deletion ---
    int DeletePerson(int64_t personCode) override;
    int DeletePersonCards(int64_t personCode) override;
    // --- anti-passback and interlocks (clogicmodules_antipassback.cpp) ---
    int SetRuleEnable(int64_t deviceId, int32_t doorIndex, bool enable) override;
    int SetOpenDoorRoute(int64_t deviceId, int32_t routeIndex,
                         const std::vector<std::vector<std::string>>& readerSets) override;
    int SetCentralAntiPassBack(int64_t deviceId, const AcsCentralAntiPassBack_t& rule) override;
    int SetAbLock(int64_t deviceId, const AbLockConfig& lock) override;

private:
    // Runs write on the controller when the device is listed and online, then answers with event code for
    // index (none when the controller stays silent); -1 (no answer) for a device the library does not list.
    int WriteRule(int64_t deviceId, int32_t index, int32_t code, const std::function<bool(Sim::DeviceRecord&)>& write);
    int SendDoorCommand(int64_t deviceId, int channel, bool open);
    // The site serial number of an online device the library lists; empty otherwise.
    bool SerialOf(int64_t deviceId, std::string* serial, bool* online) const;
    void SendCardBatch(int64_t deviceId, int64_t drawing, size_t from);
    // Record drawing: stage 0 card records, 1 log lines, 2 alarm records.
    struct RecordDraw;
    int StartRecordDraw(int64_t deviceId, int stage, int64_t startMs, int64_t endMs);
    int StopRecordDraw(int64_t deviceId, int stage);
    void SendRecordBatch(const std::shared_ptr<const RecordDraw>& draw, size_t from);
    int SetMonitoring(int64_t deviceId, bool monitored);
    // Store (clogicmodules_accessstore.cpp); the caller holds m_mutex.
    void LoadStopMonitorLocked() const;
    bool SaveStopMonitorLocked() const;
    // Reads the stopped controllers and checks the access store as the data folder is set (at the client's
    // start), so that a file that cannot be used is told in the start's box, not at the first search.
    void ReadStoresLocked() const;
    int AddLink(const PersonLink_t& link, bool department);
    // Room for count more rows in a table of the store; the operator is told once when there is none.
    bool RoomForRowsLocked(sqlite3* db, const char* table, int64_t count);
    int ReadLinks(bool department, int64_t personCode, std::vector<PersonLink_t>& links) const;
    std::string StorePathLocked(const char* fileName) const;
    // The controller of a record (from its channel when not given) and the names it is searched by.
    void NamesOfRecord(int64_t* deviceId, int64_t channelId, std::string* deviceName, std::string* doorName) const;

    std::string m_dataPath;
    mutable std::set<int64_t> m_stoppedMonitor;  // loaded from the data folder on first use
    std::map<int64_t, int64_t> m_drawings;  // controller -> number of its running card drawing
    std::map<std::pair<int64_t, int>, int64_t> m_recordDraws;  // (controller, stage) -> its running drawing
    // Controller -> the rows of the access records its running draw (card records to the end of its log or
    // alarm records) took for its events or stored for them: each stands for one event of the draw.
    std::map<int64_t, std::set<int64_t>> m_drawnRows;
    std::recursive_mutex m_drawMutex;        // held while a batch is checked and delivered
    mutable bool m_stopMonitorLoaded = false;
    mutable bool m_stopMonitorBlocked = false;  // its file did not read and could not be set aside
    mutable bool m_keysFullNoted = false;        // the operator was told that the store takes no more rows
    int64_t m_nextDrawing = 1;
};

} // namespace MeridLogic
