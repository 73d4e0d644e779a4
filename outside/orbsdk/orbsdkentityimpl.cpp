#include "orbsdk/orbsdkentityimpl.h"

#include <cstdio>
#include <cstring>

#include "sim/simsite.h"

namespace OrbSdk {

namespace {
// Alarm type of an alarm input (external alarm) and its states.
const int kExternalAlarmType = 2;
const int kAlarmOccurred = 1;
const int kAlarmDisappeared = 2;
// Delay of a device's message after the change on the site, as from a real device.
const int kMessageDelayMs = 5;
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

int CORBSDKDevManager::AddDevice(const DevLogin_Info& device)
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

std::vector<DevLogin_Info> CORBSDKDevManager::GetDevices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DevLogin_Info> devices;
    for (const auto& entry : m_devices)
        devices.push_back(entry.second);
    return devices;
}

int CORBSDKDevManager::GetDevice(int64_t deviceId, DevLogin_Info* device) const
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
    DevLogin_Info device;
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

CORBSDKAlarm::CORBSDKAlarm(CORBSDKDevManager* devManager)
    : CModuleBase<IORBSDKAlarm>(ORBSDK_MODULE_ALARM, "orbsdk-alarm"), m_devManager(devManager)
{
}

int CORBSDKAlarm::SetIvsPath(const char* path)
{
    if (!path)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ivsPath.assign(path, strnlen(path, 259));
    return 0;
}

std::string CORBSDKAlarm::GetIvsPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ivsPath;
}

void CORBSDKAlarm::SetAlarmCallback(ORBSDKAlarmFilter filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter = filter;
}

ORBSDKAlarmFilter CORBSDKAlarm::GetAlarmCallback() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filter;
}

void CORBSDKAlarm::OnSiteEvent(const Sim::SiteEvent& event)
{
    if (event.kind != Sim::SiteEvent::AlarmInputChanged)
        return;
    // Alarms come only from devices the SDK holds a session with.
    const int64_t deviceId = m_devManager->FindIdBySerial(event.serialNumber);
    if (deviceId < 0)
        return;
    auto message = std::make_shared<ORBSDKAlarmMsg>();
    message->nMsgType = ORBSDK_MSG_ALARM;
    message->nDeviceID = deviceId;
    std::snprintf(message->szChannel, sizeof(message->szChannel), "%lld$3$0$%d",
                  static_cast<long long>(deviceId), event.index);
    message->nAlarmType = kExternalAlarmType;
    message->nStatus = event.active ? kAlarmOccurred : kAlarmDisappeared;
    message->nAlarmTime = event.timeMs / 1000;
    Hub().Post(message, kMessageDelayMs);
}

CORBSDKEntity::CORBSDKEntity(const std::string& configDir)
    : m_general(new CORBSDKGeneral),
      m_devManager(new CORBSDKDevManager),
      m_alarm(new CORBSDKAlarm(m_devManager.get())),
      m_record(new CORBSDKRecord),
      m_userManager(new CORBSDKUserManager(configDir)),
      m_nvrService(new CORBSDKNvrService),
      m_devConfig(new CORBSDKDevConfig)
{
    CORBSDKAlarm* alarm = m_alarm.get();
    CORBSDKDevManager* devManager = m_devManager.get();
    m_siteObserver = Sim::Site::Instance()->AddObserver([alarm, devManager](const Sim::SiteEvent& event) {
        alarm->OnSiteEvent(event);
        devManager->OnSiteEvent(event);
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
    m_alarm->Hub().Stop();
    m_record->Hub().Stop();
    m_userManager->Hub().Stop();
    m_nvrService->Hub().Stop();
    m_devConfig->Hub().Stop();
}

IORBSDKFuncBase* CORBSDKEntity::GetModule(int moduleType)
{
    switch (moduleType) {
    case ORBSDK_MODULE_GENERAL:
        return m_general.get();
    case ORBSDK_MODULE_ALARM:
        return m_alarm.get();
    case ORBSDK_MODULE_RECORD:
        return m_record.get();
    case ORBSDK_MODULE_USERMANAGER:
        return m_userManager.get();
    case ORBSDK_MODULE_NVRSERVICE:
        return m_nvrService.get();
    case ORBSDK_MODULE_DEVCONFIG:
        return m_devConfig.get();
    case ORBSDK_MODULE_DEVMANAGER:
        return m_devManager.get();
    default:
        return nullptr;
    }
}

} // namespace OrbSdk
