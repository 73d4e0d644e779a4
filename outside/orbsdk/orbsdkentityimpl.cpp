#include "orbsdk/orbsdkentityimpl.h"
#include "orbsdk/orbsdkdataquery.h"
#include "orbsdk/orbsdkptz.h"
#include "orbsdk/orbsdkstoredrules.h"

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstring>


#include "sim/simivs.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// Delay of a device's message after the change on the site, as from a real device.
const int kMessageDelayMs = 5;
// How often a device sends the analysis data of a subscribed stream.
const int kAnalysisIntervalMs = 200;

// The device identifier and channel number of "<device id>$<kind>$0$<number>".
bool ParseChannelId(const char* channelId, int64_t* deviceId, int64_t* channelNo)
{
    long long device = 0;
    int kind = 0;
    int zero = 0;
    long long number = 0;
    char tail = 0;
    if (!channelId ||
        std::sscanf(channelId, "%lld$%d$%d$%lld%c", &device, &kind, &zero, &number, &tail) != 4)
        return false;
    *deviceId = device;
    *channelNo = number;
    return true;
}
} // namespace

void CORBSDKGeneral::SetAlarmQueryStart(int64_t startSecs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alarmQueryStart = startSecs;
}

int64_t CORBSDKGeneral::GetAlarmQueryStart() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_alarmQueryStart;
}

int CORBSDKGeneral::SetSdkParam(int param, int32_t value)
{
    if (param < 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_params[param] = value;
    return 0;
}

int CORBSDKGeneral::GetSdkParam(int param, int32_t* value) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_params.find(param);
    if (it == m_params.end() || !value)
        return -1;
    *value = it->second;
    return 0;
}

int CORBSDKDevManager::AddDevice(const SdkDevice_Info& device)
{
    if (device.nDeviceID < 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices[device.nDeviceID] = device;
    return 0;
}

int CORBSDKDevManager::RemoveDevice(int64_t deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_devices.erase(deviceId) ? 0 : -1;
}

std::vector<SdkDevice_Info> CORBSDKDevManager::GetDevices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SdkDevice_Info> devices;
    for (const auto& entry : m_devices)
        devices.push_back(entry.second);
    return devices;
}

int CORBSDKDevManager::GetDevice(int64_t deviceId, SdkDevice_Info* device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_devices.find(deviceId);
    if (it == m_devices.end() || !device)
        return -1;
    *device = it->second;
    return 0;
}

int64_t CORBSDKDevManager::FindIdBySerial(const std::string& serialNumber) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_devices) {
        if (entry.second.strSerialNumber == serialNumber)
            return entry.first;
    }
    return -1;
}

void CORBSDKDevManager::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind != Sim::SiteEvent::DeviceOnline && event.kind != Sim::SiteEvent::DeviceOffline)
        return;
    SdkDevice_Info device;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_devices.begin();
        while (it != m_devices.end() && it->second.strSerialNumber != event.serialNumber)
            ++it;
        if (it == m_devices.end())
            return;
        device = it->second;
    }
    auto message = std::make_shared<DevManagerNotifyConnectStatusMsg>();
    message->nMsgType = ORBSDK_MSG_DEVMANAGER_NOTIFY;
    message->nSubType = ORBSDK_NOTIFY_CONNECT_STATUS;
    message->strAddress = device.strAddress;
    message->nPort = device.nPort;
    message->nConnectKind = device.bConnectKind19 ? 19 : 0;
    message->bConnected = event.kind == Sim::SiteEvent::DeviceOnline ? 1 : 0;
    Hub().Post(message, kMessageDelayMs);
}

CORBSDKIntelligent::CORBSDKIntelligent(CORBSDKDevManager* devManager)
    : CModuleBase<IORBSDKIntelligent>(ORBSDK_MODULE_INTELLIGENT, "orbsdk-intelligent"),
      m_devManager(devManager)
{
}

CORBSDKIntelligent::~CORBSDKIntelligent()
{
    Stop();
}

void CORBSDKIntelligent::Stop()
{
    Sim::Dispatcher* feed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_subscriptions.clear();
        feed = m_feed.get();
    }
    // Outside the lock: a feed in progress takes it.
    if (feed)
        feed->Stop();
    Hub().Stop();
}

bool CORBSDKIntelligent::Resolve(const char* channelId, std::string* serial, int* channel) const
{
    int64_t deviceId = 0;
    int64_t channelNo = 0;
    SdkDevice_Info device;
    if (!ParseChannelId(channelId, &deviceId, &channelNo) || m_devManager->GetDevice(deviceId, &device) != 0)
        return false;
    const auto& channels = device.vecVideoChannelIDs;
    const auto it = std::find(channels.begin(), channels.end(), channelNo);
    if (it == channels.end())
        return false;
    *serial = device.strSerialNumber;
    *channel = int(it - channels.begin());
    return true;
}

bool CORBSDKIntelligent::DeviceAnswers(int64_t deviceId) const
{
    SdkDevice_Info device;
    return m_devManager->GetDevice(deviceId, &device) == 0 && Sim::Site::Instance()->IsOnline(device.strSerialNumber);
}

int CORBSDKIntelligent::SubscribeIntelligent(const char* channelId, int session)
{
    Subscription subscription;
    if (!Resolve(channelId, &subscription.serial, &subscription.channel))
        return -1;
    Sim::DeviceRecord record;
    if (Sim::Site::Instance()->FindBySerial(subscription.serial, &record))
        subscription.drawType = record.ivsDrawType;
    subscription.channelId = channelId;
    subscription.session = session;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return -1;
    const bool known = std::any_of(m_subscriptions.begin(), m_subscriptions.end(), [&](const Subscription& s) {
        return s.channelId == subscription.channelId && s.session == session;
    });
    if (!known)
        m_subscriptions.push_back(subscription);
    if (!m_feeding) {
        m_feeding = true;
        if (!m_feed)
            m_feed.reset(new Sim::Dispatcher("orbsdk-ivs-feed"));
        m_feed->Post(kAnalysisIntervalMs, [this]() { Feed(); });
    }
    return 0;
}

int CORBSDKIntelligent::UnsubscribeIntelligent(const char* channelId, int session)
{
    if (!channelId)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find_if(m_subscriptions.begin(), m_subscriptions.end(), [&](const Subscription& s) {
        return s.channelId == channelId && s.session == session;
    });
    if (it == m_subscriptions.end())
        return -1;
    m_subscriptions.erase(it);
    return 0;
}

// The feed's thread: each online device's analysis of each subscribed session goes to the callbacks.
void CORBSDKIntelligent::Feed()
{
    std::vector<Subscription> subscriptions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped || m_subscriptions.empty()) {
            m_feeding = false;
            return;
        }
        subscriptions = m_subscriptions;
        m_feed->Post(kAnalysisIntervalMs, [this]() { Feed(); });
    }
    const int64_t now = Sim::SceneNowMs();
    for (const Subscription& subscription : subscriptions) {
        if (!Sim::Site::Instance()->IsOnline(subscription.serial))
            continue;
        auto message = std::make_shared<ORBSDKIntelligentMsg>();
        message->nMsgType = ORBSDK_MSG_INTELLIGENT_DATA;
        message->nSessionId = subscription.session;
        Sim::IvsScene scene = Sim::SceneAt(subscription.channel, now);
        // Rules saved on the device replace the site's own tripwires; what moves stays the site's.
        std::vector<Sim::IvsRule> kept;
        if (KeptRules(subscription, &kept))
            scene.rules = kept;
        scene.drawType = subscription.drawType;
        message->data = Sim::EncodeScene(scene);
        message->pData = message->data.data();
        message->nDataLen = int32_t(message->data.size());
        Hub().Post(message);
    }
}

bool CORBSDKIntelligent::KeptRules(const Subscription& subscription, std::vector<Sim::IvsRule>* rules)
{
    // The rule-settings host, a program of its own, saves the rules on the device while the live view runs.
    Sim::Site::Instance()->RefreshKeptConfigs(subscription.serial);
    Sim::DeviceRecord record;
    if (!Sim::Site::Instance()->FindBySerial(subscription.serial, &record))
        return false;
    const auto config = record.analyser.configs.find("VideoAnalyseRule");
    const auto key = std::make_pair(subscription.serial, subscription.channel);
    if (config == record.analyser.configs.end() || !config->second.count(subscription.channel)) {
        m_keptRules.erase(key);
        return false;
    }
    // A text is decoded once, whatever it holds.
    const std::string& text = config->second.at(subscription.channel);
    auto cached = m_keptRules.find(key);
    if (cached == m_keptRules.end() || cached->second.text != text) {
        KeptRuleText decoded;
        decoded.text = text;
        decoded.any = OrbSdkStoredRules::Decode(text, &decoded.rules);
        cached = m_keptRules.insert_or_assign(key, decoded).first;
    }
    if (!cached->second.any)
        return false;
    *rules = cached->second.rules;
    return true;
}

int CORBSDKIntelligent::TrackRegion(const char* channelId, int, int left, int top, int right, int bottom)
{
    std::string serial;
    int channel = 0;
    if (!Resolve(channelId, &serial, &channel) || !Sim::Site::Instance()->IsOnline(serial))
        return -1;
    char text[160];
    std::snprintf(text, sizeof text, "region %s %d %d %d %d", channelId, left, top, right, bottom);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(text);
    return 0;
}

int CORBSDKIntelligent::TrackPoint(int64_t deviceId, int x, int y)
{
    if (!DeviceAnswers(deviceId))
        return -1;
    char text[96];
    std::snprintf(text, sizeof text, "point %lld %d %d", static_cast<long long>(deviceId), x, y);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(text);
    return 0;
}

int CORBSDKIntelligent::TrackObject(int64_t deviceId, int objectId)
{
    if (!DeviceAnswers(deviceId))
        return -1;
    char text[96];
    std::snprintf(text, sizeof text, "object %lld %d", static_cast<long long>(deviceId), objectId);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(text);
    return 0;
}

std::vector<std::string> CORBSDKIntelligent::GetTrackRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int CORBSDKRecord::QueryPosRecord(const PosQueryParam* param)
{
    if (param == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_posQueries;
    m_lastPosQuery = *param;
    return 0;
}

int CORBSDKRecord::GetPosQueryCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posQueries;
}

bool CORBSDKRecord::GetLastPosQuery(PosQueryParam* param) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (param == nullptr || m_posQueries == 0)
        return false;
    *param = m_lastPosQuery;
    return true;
}

CORBSDKEntity::CORBSDKEntity(const std::string& configDir)
    : m_general(new CORBSDKGeneral),
      m_devManager(new CORBSDKDevManager),
      m_alarm(new CORBSDKAlarm(m_devManager.get(), configDir)),
      m_intelligent(new CORBSDKIntelligent(m_devManager.get())),
      m_record(new CORBSDKRecord),
      m_userManager(new CORBSDKUserManager(configDir)),
      m_nvrService(new CORBSDKNvrService(m_devManager.get())),
      m_devConfig(new CORBSDKDevConfig(m_devManager.get())),
      m_dataQuery(new CORBSDKDataQuery(m_devManager.get())),
      m_ptz(new CORBSDKPtz(m_devManager.get()))
{
    CORBSDKAlarm* alarm = m_alarm.get();
    CORBSDKDevManager* devManager = m_devManager.get();
    CORBSDKDataQuery* dataQuery = m_dataQuery.get();
    m_siteObserver = Sim::Site::Instance()->AddObserver([alarm, devManager, dataQuery](const Sim::SiteEvent& event) {
        alarm->OnSiteEvent(event);
        devManager->OnSiteEvent(event);
        dataQuery->OnSiteEvent(event);
    });
}

CORBSDKEntity::~CORBSDKEntity()
{
    Release();
}

void CORBSDKEntity::Release()
{
    if (m_released.exchange(true))
        return;
    // The observer goes first so that no site change reaches a stopped module.
    Sim::Site::Instance()->RemoveObserver(m_siteObserver);
    m_siteObserver = 0;
    m_general->Hub().Stop();
    m_devManager->Hub().Stop();
    m_ptz->Hub().Stop();
    m_alarm->Stop();
    m_intelligent->Stop();
    m_record->Hub().Stop();
    m_userManager->Hub().Stop();
    m_nvrService->Hub().Stop();
    m_devConfig->Stop();
    m_dataQuery->Hub().Stop();
}

IORBSDKFuncBase* CORBSDKEntity::GetModule(int moduleType)
{
    switch (moduleType) {
    case ORBSDK_MODULE_GENERAL:
        return m_general.get();
    case ORBSDK_MODULE_ALARM:
        return m_alarm.get();
    case ORBSDK_MODULE_INTELLIGENT:
        return m_intelligent.get();
    case ORBSDK_MODULE_RECORD:
        return m_record.get();
    case ORBSDK_MODULE_USERMANAGER:
        return m_userManager.get();
    case ORBSDK_MODULE_NVRSERVICE:
        return m_nvrService.get();
    case ORBSDK_MODULE_DEVCONFIG:
        return m_devConfig.get();
    case ORBSDK_MODULE_DATAQUERY:
        return m_dataQuery.get();
    case ORBSDK_MODULE_DEVMANAGER:
        return m_devManager.get();
    case ORBSDK_MODULE_PTZ:
        return m_ptz.get();
    default:
        return nullptr;
    }
}

} // namespace OrbSdk
