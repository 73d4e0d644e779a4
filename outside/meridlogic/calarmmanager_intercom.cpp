// The alarm module's intercom side: alarms of door stations and their indoor monitors, and the idle state of
// management centres as the intercom module's calls change it.
#include <algorithm>
#include <cstring>

#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kDoorStationType = 10;
constexpr int kIntercomModule = 5;
} // namespace

int CAlarmManager::IntercomWatch::ResponseEvent(const LogicEvent* event)
{
    m_owner->TakeIntercomEvent(event);
    return 0;
}

int CAlarmManager::IntercomWatch::NotifyEvent(const LogicEvent* event)
{
    m_owner->TakeIntercomEvent(event);
    return 0;
}

void CAlarmManager::WatchIntercom(IVideoTalkManager* intercom)
{
    IVideoTalkManager* previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_intercomMutex);
        if (m_intercom == intercom)
            return;
        previous = m_intercom;
        m_intercom = intercom;
        m_busyCentres.clear();
    }
    // Outside the lock: taking the observer off waits for a delivery that may be asking for the module.
    if (previous)
        previous->RemoveObserver(&m_watch);
    if (intercom)
        intercom->AddObserver(&m_watch);
}

bool CAlarmManager::TakeStationAlarm(const Sim::SiteEvent& event, const std::vector<LogicDeviceInfo>& devices)
{
    const auto station = std::find_if(devices.begin(), devices.end(), [&](const LogicDeviceInfo& info) {
        return info.m_serialNumber == event.serialNumber && info.m_typeCode == kDoorStationType;
    });
    if (station == devices.end())
        return false;
    // A station reports an alarm when it is raised; its end is of no interest to the operator.
    if (!event.alarm.active)
        return true;
    const int room = std::max(0, event.alarm.channel);
    if (room != 0) {
        Sim::DeviceRecord site;
        if (!Sim::Site::Instance()->FindBySerial(event.serialNumber, &site) ||
            std::none_of(site.monitors.begin(), site.monitors.end(),
                         [room](const Sim::SimIndoorMonitor& monitor) { return monitor.room == room; }))
            return true;
    }
    auto alarm = ObserverHub::Make<AlarmInputAlarmEvent>();
    alarm->m_deviceId = station->m_id;
    alarm->m_payloadKind = kAlarmPayloadIntercom;
    alarm->m_alarmType = event.alarm.type;
    alarm->m_alarmTimeMs = event.timeMs;
    alarm->m_room = room;
    m_hub.Post(0, alarm, LogicEventNotify, EventAlarmInputAlarm);
    return true;
}

// A centre is in a call from the moment the call rings (either way) until it is hung up or stopped, as the
// intercom module keeps its sessions.
void CAlarmManager::TakeIntercomEvent(const LogicEvent* event)
{
    if (!event || event->m_module != kIntercomModule)
        return;
    bool busy = false;
    const auto* call = static_cast<const VideoTalkCallEvent*>(event);
    switch (event->m_eventId) {
    case EventCallAnswered:   // the client's call to the number was put through
        if (event->m_kind != LogicEventResponse || event->m_result != 0)
            return;
        busy = true;
        break;
    case EventCallComing:     // the number calls the client
        if (call->m_code != VideoTalkCallOk)
            return;
        busy = true;
        break;
    case EventCallHungUp:
        break;
    case EventTalkAnswered:   // StopTalk ended the call (a shout goes to door stations only)
        if (event->m_kind != LogicEventResponse || event->m_result != 0)
            return;
        break;
    default:
        return;
    }
    IVideoTalkManager* intercom = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_intercomMutex);
        intercom = m_intercom;
    }
    UserInfo_t info;
    if (!intercom || intercom->GetUserInfo(call->m_number, info) != 0 || info.m_userType != VideoTalkUserDevice)
        return;
    SetCentreBusy(call->m_number, busy);
}

void CAlarmManager::SetCentreBusy(const std::string& number, bool busy)
{
    IVideoTalkManager* intercom = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_intercomMutex);
        const bool wasBusy = m_busyCentres.count(number) > 0;
        if (wasBusy == busy)
            return;
        if (busy)
            m_busyCentres.insert(number);
        else
            m_busyCentres.erase(number);
        intercom = m_intercom;
    }
    auto changed = ObserverHub::Make<AlarmInputAlarmEvent>();
    changed->m_payloadKind = kAlarmPayloadCentreIdle;
    changed->m_deviceId = intercom ? intercom->GetDeviceIdByNumber(VideoTalkUserDevice, number) : -1;
    std::strncpy(changed->m_extraText, number.c_str(), sizeof(changed->m_extraText) - 1);
    m_hub.Post(0, changed, LogicEventNotify, EventAlarmInputAlarm);
}

// The site started over: the intercom module drops its calls, so every centre in a call is idle again.
void CAlarmManager::ForgetCentreCalls()
{
    std::set<std::string> busy;
    {
        std::lock_guard<std::mutex> lock(m_intercomMutex);
        busy = m_busyCentres;
    }
    for (const std::string& number : busy)
        SetCentreBusy(number, false);
}

} // namespace MeridLogic
