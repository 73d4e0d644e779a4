#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkmodulebase.h"
#include "orbsdk/orbsdkusermanager.h"
#include "sim/simivs.h"
#include "sim/simtypes.h"

namespace OrbSdk {

class DevConfigEx_Log;
class CORBSDKPtz;
class CORBSDKDataQuery;

class CORBSDKGeneral : public CModuleBase<IORBSDKGeneral>
{
public:
    CORBSDKGeneral() : CModuleBase<IORBSDKGeneral>(ORBSDK_MODULE_GENERAL, "orbsdk-general") {}
    void SetAlarmQueryStart(int64_t startSecs) override;
    int64_t GetAlarmQueryStart() const override;
    int SetSdkParam(int param, int32_t value) override;
    int GetSdkParam(int param, int32_t* value) const override;

private:
    mutable std::mutex m_mutex;
    int64_t m_alarmQueryStart = 0;
    std::map<int, int32_t> m_params;
};

class CORBSDKDevManager : public CModuleBase<IORBSDKDevManager>
{
public:
    CORBSDKDevManager() : CModuleBase<IORBSDKDevManager>(ORBSDK_MODULE_DEVMANAGER, "orbsdk-devmanager") {}
    int AddDevice(const SdkDevice_Info& device) override;
    int RemoveDevice(int64_t deviceId) override;
    std::vector<SdkDevice_Info> GetDevices() const override;
    int GetDevice(int64_t deviceId, SdkDevice_Info* device) const override;
    // The identifier of the device with that serial number, -1 when the SDK does not hold it.
    int64_t FindIdBySerial(const std::string& serialNumber) const;
    // Turns an online or offline change of the site into a connection notice for known devices.
    void OnSiteEvent(const Sim::SiteEvent& event);

private:
    mutable std::mutex m_mutex;
    std::map<int64_t, SdkDevice_Info> m_devices;
};

// The alarm module. Devices' alarms, alarm inputs and access-control events become alarm messages
// (ORBSDK_MSG_ALARM) for every registered callback. Before an alarm goes out it is written to the alarm log
// (batches in one transaction). A coded alarm of type 3, 10 or 319 (one whose event code is not 0) goes out
// only when the filter, asked with its flag clear, answers true: that is where the client's order of event
// codes takes effect; no other message is put to the filter, and a message the filter took no longer goes
// out, so one message never yields two picture records.
class CORBSDKAlarm : public CModuleBase<IORBSDKAlarm>
{
public:
    CORBSDKAlarm(CORBSDKDevManager* devManager, const std::string& configDir);
    ~CORBSDKAlarm() override;
    int SetIvsPath(const char* path) override;
    std::string GetIvsPath() const override;
    void SetAlarmCallback(ORBSDKAlarmFilter filter) override;
    ORBSDKAlarmFilter GetAlarmCallback() const override;
    int QueryAlarmLog(const AlarmLogQuery* query, int offset, int count, const char* text,
                      const char* keyword) override;
    int DeleteDeviceAlarm(int64_t deviceId) override;
    // Turns alarms, alarm input changes and card swipes of the site into alarm messages for known devices.
    void OnSiteEvent(const Sim::SiteEvent& event);
    // Stops the log writer and the callbacks.
    void Stop();
    std::string AlarmLogPath() const;

private:
    // The message, owning what its pointers point to.
    using Pending = std::shared_ptr<ORBSDKAlarmMsg>;
    void Send(Pending message);
    void Flush();
    std::string StorePicture(int64_t deviceId, const std::vector<char>& jpeg);

    CORBSDKDevManager* m_devManager;
    mutable std::mutex m_mutex;
    std::string m_ivsPath;
    ORBSDKAlarmFilter m_filter = nullptr;
    std::unique_ptr<class CAlarmLog> m_log;
    std::vector<Pending> m_pending;
    bool m_flushing = false;
    bool m_stopped = false;
    std::unique_ptr<Sim::Dispatcher> m_writer;
    std::atomic<int> m_querySequence{0};
};

class CORBSDKIntelligent : public CModuleBase<IORBSDKIntelligent>
{
public:
    explicit CORBSDKIntelligent(CORBSDKDevManager* devManager);
    ~CORBSDKIntelligent() override;
    int SubscribeIntelligent(const char* channelId, int session) override;
    int UnsubscribeIntelligent(const char* channelId, int session) override;
    int TrackRegion(const char* channelId, int reserved, int left, int top, int right, int bottom) override;
    int TrackPoint(int64_t deviceId, int x, int y) override;
    int TrackObject(int64_t deviceId, int objectId) override;
    std::vector<std::string> GetTrackRequests() const override;
    int QueryPersonCount(const char* channelId, uint32_t start, uint32_t end, int granularity, int queryType,
                         int stayTime) override;
    int QueryPersonCountByPage(const char* channelId, int64_t handle, int offset, int count) override;
    int StopQueryPersonCount(const char* channelId, int64_t handle) override;
    int QueryHeatMapData(const char* channelId, uint32_t begin, uint32_t end) override;
    // Stops the feed of analysis data and the callbacks.
    void Stop();

private:
    struct Subscription
    {
        std::string channelId;
        int session = 0;
        std::string serial;
        int channel = 0;   // 0-based channel of the device
        int drawType = 6;  // the scale the device's analysis expects hit tests in
    };
    // The device's serial number and 0-based channel the identifier names; false when unknown.
    bool Resolve(const char* channelId, std::string* serial, int* channel) const;
    bool DeviceAnswers(int64_t deviceId) const;
    // The rules the subscription's device channel keeps, as sent to the overlay; false when it keeps none.
    // Feed's thread only.
    bool KeptRules(const Subscription& subscription, std::vector<Sim::IvsRule>* rules);
    // A request without a channel, or to a module that has stopped, gets no answer.
    bool Refuses(const char* channelId) const;
    void Feed();

    CORBSDKDevManager* m_devManager;
    mutable std::mutex m_mutex;
    std::vector<Subscription> m_subscriptions;
    std::vector<std::string> m_requests;
    // The kept rule text last decoded per device serial and channel, with its rules (Feed's thread only).
    struct KeptRuleText
    {
        std::string text;
        bool any = false;
        std::vector<Sim::IvsRule> rules;
    };
    std::map<std::pair<std::string, int>, KeptRuleText> m_keptRules;
    bool m_feeding = false;
    bool m_stopped = false;
    // Produces the analysis data (the hub's thread delivers them); made at the first subscription, so that an
    // entity nobody asks for analysis starts no thread for it.
    std::unique_ptr<Sim::Dispatcher> m_feed;
};

class CORBSDKRecord : public CModuleBase<IORBSDKRecord>
{
public:
    CORBSDKRecord() : CModuleBase<IORBSDKRecord>(ORBSDK_MODULE_RECORD, "orbsdk-record") {}
    int QueryPosRecord(const PosQueryParam* param) override;
    int GetPosQueryCount() const override;
    bool GetLastPosQuery(PosQueryParam* param) const override;

private:
    mutable std::mutex m_mutex;
    int m_posQueries = 0;
    PosQueryParam m_lastPosQuery;
};

class CORBSDKNvrService : public CModuleBase<IORBSDKNvrService>
{
public:
    explicit CORBSDKNvrService(const CORBSDKDevManager* devManager)
        : CModuleBase<IORBSDKNvrService>(ORBSDK_MODULE_NVRSERVICE, "orbsdk-nvr"), m_devManager(devManager)
    {
    }
    int GetNvrConfig(DevConfig_Base* record) override;
    int SetNvrConfig(DevConfig_Base* record) override;

private:
    // One request to the local NVR's program named by the record's device identifier.
    int Exchange(DevConfig_Base* record, bool set);

    const CORBSDKDevManager* m_devManager;
};

class CORBSDKDevConfig : public CModuleBase<IORBSDKDevConfig>
{
public:
    explicit CORBSDKDevConfig(const CORBSDKDevManager* devManager);
    ~CORBSDKDevConfig() override;
    void EnableConfigLog(bool enable) override { m_configLog = enable; }
    bool IsConfigLogEnabled() const override { return m_configLog; }
    int GetDevConfigEx(DevConfigEx_Base* record) override;
    int SetDevConfigEx(DevConfigEx_Base* record) override;
    // Access-control requests (orbsdkdevconfig_acs.cpp).
    int QueryConfig(int64_t deviceId, int channel, int cfgType) override;
    int SetConfig(int64_t deviceId, int channel, DevConfigEx_Base* record) override;
    int DownloadHoliday(int64_t deviceId, DevSetACSHoliday* record) override;
    int DownloadTimeZone(int64_t deviceId, DevSetACSTimeZone* record) override;
    // Stops the worker and the callbacks; later requests are refused.
    void Stop();

private:
    // Runs task on the module's worker after delayMs; false when the module has stopped.
    bool PostToWorker(int delayMs, std::function<void()> task);
    // The simulated controller's serial number of a device the device manager module holds; empty when none.
    std::string SerialOf(int64_t deviceId) const;
    // A gate-lane record sent and answered with msgType: store keeps it on the controller (true taken).
    template <class Record>
    int SendToGateLanes(int64_t deviceId, Record* record, int msgType, int cfgType,
                        bool (*store)(const std::string& serial, const Record& sent));

    // The local NVR's records: one request and answer with its program, on the caller's thread.
    int ExchangeLocalNvr(DevConfigEx_Base* record, bool set);
    // The worker's part of a log query: fills the record for its state and says whether it succeeded.
    bool AnswerLog(DevConfigEx_Log* record);

    const CORBSDKDevManager* m_devManager;
    std::atomic<bool> m_configLog{false};
    std::mutex m_mutex;
    bool m_stopped = false;
    std::unique_ptr<Sim::Dispatcher> m_worker;
};

// The entity: owns its modules and listens to the simulated site for them.
class CORBSDKEntity : public IORBSDKEntity
{
public:
    explicit CORBSDKEntity(const std::string& configDir);
    ~CORBSDKEntity() override;

    IORBSDKFuncBase* GetModule(int moduleType) override;
    void SetAutoLogin(bool autoLogin) override { m_autoLogin = autoLogin; }
    bool IsAutoLogin() const override { return m_autoLogin; }
    void Release() override;
    bool IsReleased() const override { return m_released; }

private:
    std::atomic<bool> m_autoLogin{false};
    std::atomic<bool> m_released{false};
    int m_siteObserver = 0;
    std::unique_ptr<CORBSDKGeneral> m_general;
    std::unique_ptr<CORBSDKDevManager> m_devManager;
    std::unique_ptr<CORBSDKAlarm> m_alarm;
    std::unique_ptr<CORBSDKIntelligent> m_intelligent;
    std::unique_ptr<CORBSDKRecord> m_record;
    std::unique_ptr<CORBSDKUserManager> m_userManager;
    std::unique_ptr<CORBSDKNvrService> m_nvrService;
    std::unique_ptr<CORBSDKDevConfig> m_devConfig;
    std::unique_ptr<CORBSDKDataQuery> m_dataQuery;
    std::unique_ptr<CORBSDKPtz> m_ptz;
};

} // namespace OrbSdk
