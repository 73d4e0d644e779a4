// The device-configuration module's access-control requests: door records read and written, holidays and
// time zones sent to gate-lane controllers. Each is answered from the simulated site on the module's
// worker after a delay, as a controller answers over the network.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "orbsdk/orbsdkacsconfig.h"
#include "orbsdk/orbsdkentityimpl.h"
#include "sim/simsite.h"

namespace OrbSdk {

namespace {
const int kAcsAnswerDelayMs = 30;

std::string DateTimeText(const ACSDateTime& at)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.nYear, at.nMonth, at.nDay, at.nHour,
                  at.nMinute, at.nSecond);
    return text;
}

// The controller's door record as the module hands it over: its other bytes as last written, then the fields.
void Encode(const Sim::SimDoorConfig& door, DevConfigEx_DoorCfg* record)
{
    uint8_t* data = record->Data();
    if (door.otherBytes.size() == DevConfigEx_DoorCfg::kDataSize)
        std::memcpy(data, door.otherBytes.data(), DevConfigEx_DoorCfg::kDataSize);
    else
        std::memset(data, 0, DevConfigEx_DoorCfg::kDataSize);
    record->SetBool(DevConfigEx_DoorCfg::OffSupportAlwaysOpen, door.supportsAlwaysOpen);
    record->SetBool(DevConfigEx_DoorCfg::OffSupportAlwaysClose, door.supportsAlwaysClose);
    record->SetBool(DevConfigEx_DoorCfg::OffSupportHoliday, door.supportsHoliday);
    record->SetDoorState(door.state);
    record->SetOpenMethod(door.openMethod);
    record->SetAlwaysOpenZone(door.alwaysOpenZone);
    record->SetAlwaysCloseZone(door.alwaysCloseZone);
    record->SetHolidayZone(door.holidayZone);
    record->SetUnlockHoldMs(door.unlockHoldMs);
    record->SetCloseTimeoutS(door.closeTimeoutS);
    record->SetBreakInAlarm(door.breakInAlarm);
    record->SetTimeOutAlarm(door.timeOutAlarm);
    record->SetDuressAlarm(door.duressAlarm);
    uint8_t* sections = data + DevConfigEx_DoorCfg::OffSections;
    if (door.sections.size() == DevConfigEx_DoorCfg::kSectionsSize)
        std::memcpy(sections, door.sections.data(), DevConfigEx_DoorCfg::kSectionsSize);
    else
        std::memset(sections, 0, DevConfigEx_DoorCfg::kSectionsSize);
    record->SetSensorEnabled(door.sensorEnabled);
    record->SetLockTongueEnabled(door.lockTongueEnabled);
    record->SetInterlockIndex(door.interlockIndex);
}

Sim::SimDoorConfig Decode(const DevConfigEx_DoorCfg& record)
{
    Sim::SimDoorConfig door;
    const uint8_t* data = record.Data();
    door.otherBytes.assign(data, data + DevConfigEx_DoorCfg::kDataSize);
    door.supportsAlwaysOpen = record.SupportsAlwaysOpen();
    door.supportsAlwaysClose = record.SupportsAlwaysClose();
    door.supportsHoliday = record.SupportsHoliday();
    door.state = record.DoorState();
    door.openMethod = record.OpenMethod();
    door.alwaysOpenZone = record.AlwaysOpenZone();
    door.alwaysCloseZone = record.AlwaysCloseZone();
    door.holidayZone = record.HolidayZone();
    door.unlockHoldMs = record.UnlockHoldMs();
    door.closeTimeoutS = record.CloseTimeoutS();
    door.breakInAlarm = record.BreakInAlarm();
    door.timeOutAlarm = record.TimeOutAlarm();
    door.duressAlarm = record.DuressAlarm();
    const uint8_t* sections = data + DevConfigEx_DoorCfg::OffSections;
    door.sections.assign(sections, sections + DevConfigEx_DoorCfg::kSectionsSize);
    door.sensorEnabled = record.SensorEnabled();
    door.lockTongueEnabled = record.LockTongueEnabled();
    door.interlockIndex = record.InterlockIndex();
    return door;
}

Sim::SimAsgHoliday ToSite(const DevSetACSHoliday& sent)
{
    Sim::SimAsgHoliday holiday;
    holiday.index = sent.nHolidayIndex;
    holiday.name = sent.strName;
    if (sent.nPeriodCount > 0) {
        holiday.start = DateTimeText(sent.stuPeriods[0].stuStart);
        holiday.end = DateTimeText(sent.stuPeriods[0].stuEnd);
    }
    return holiday;
}

Sim::SimAsgTimeZone ToSite(const DevSetACSTimeZone& sent)
{
    Sim::SimAsgTimeZone zone;
    zone.id = sent.nTimeZoneID;
    zone.name = sent.strName;
    zone.holidayIndex = sent.nHolidayIndex;
    for (const ACSTimeSection& section : sent.stuSections) {
        if (section.nEnable != 0)
            zone.sections.push_back({section.nStartHour, section.nStartMinute, section.nStartSecond,
                                     section.nEndHour, section.nEndMinute, section.nEndSecond});
    }
    // A count beyond the list is the sender's fault; the controller reads no further than the list holds.
    const int doors = std::min(std::max(sent.nDoorCount, 0), DevSetACSTimeZone::kMaxDoors);
    zone.doors.assign(sent.nDoors, sent.nDoors + doors);
    return zone;
}

std::shared_ptr<ORBSDKDevConfigMsg> MakeAnswer(int msgType, int64_t deviceId, int channel, int cfgType,
                                               DevConfigEx_Base* record, bool ok)
{
    auto answer = std::make_shared<ORBSDKDevConfigMsg>();
    answer->nMsgType = msgType;
    answer->nSubType = cfgType;
    answer->nResult = ok ? 0 : -1;
    answer->nOwnerDeviceID = deviceId;
    answer->nChannel = channel;
    answer->nCfgType = cfgType;
    record->nErrorCode = ok ? 0 : DEVCONFIG_ERROR_NO_ANSWER;
    record->addref();   // the message's own reference
    answer->pConfig = record;
    return answer;
}
} // namespace

bool CORBSDKDevConfig::PostToWorker(int delayMs, std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return false;
    if (!m_worker)
        m_worker.reset(new Sim::Dispatcher("orbsdk-devconfig"));
    m_worker->Post(delayMs, std::move(task));
    return true;
}

std::string CORBSDKDevConfig::SerialOf(int64_t deviceId) const
{
    SdkDevice_Info device;
    if (!m_devManager || m_devManager->GetDevice(deviceId, &device) != 0)
        return std::string();
    return device.strSerialNumber;
}

int CORBSDKDevConfig::QueryConfig(int64_t deviceId, int channel, int cfgType)
{
    if (cfgType != DevConfigEx_Type_DoorCfg)
        return -1;
    const int delayMs = kAcsAnswerDelayMs + Sim::Site::Instance()->ConfigAnswerDelayMsOf(SerialOf(deviceId));
    const bool posted = PostToWorker(delayMs, [this, deviceId, channel, cfgType] {
        const std::string serial = SerialOf(deviceId);
        Sim::Site* site = Sim::Site::Instance();
        const Sim::SimConfigAnswer mode = site->ConfigAnswerOf(serial);
        if (mode == Sim::SimConfigAnswer::Silent)
            return;
        Sim::SimDoorConfig door;
        const bool answers = mode == Sim::SimConfigAnswer::Answer || mode == Sim::SimConfigAnswer::SilentToDoorWrites;
        const bool ok = answers && !serial.empty() && site->DoorConfig(serial, channel, &door);
        auto record = wkl::DRefPtr<DevConfigEx_DoorCfg>::Create();
        if (ok)
            Encode(door, record.get());
        Hub().Post(MakeAnswer(ORBSDK_MSG_DEVCONFIG_GET, deviceId, channel, cfgType, record.get(), ok));
    });
    return posted ? 0 : -1;
}

int CORBSDKDevConfig::SetConfig(int64_t deviceId, int channel, DevConfigEx_Base* record)
{
    auto* door = dynamic_cast<DevConfigEx_DoorCfg*>(record);
    if (!door)
        return -1;
    // The caller keeps its record; what goes to the controller is the record as it is now, held by the
    // task, so that a task a stopping worker drops gives its copy back.
    auto sent = wkl::DRefPtr<DevConfigEx_DoorCfg>::Attach(static_cast<DevConfigEx_DoorCfg*>(door->Clone()));
    const int delayMs = kAcsAnswerDelayMs + Sim::Site::Instance()->ConfigAnswerDelayMsOf(SerialOf(deviceId));
    const bool posted = PostToWorker(delayMs, [this, deviceId, channel, sent] {
        const std::string serial = SerialOf(deviceId);
        Sim::Site* site = Sim::Site::Instance();
        const Sim::SimConfigAnswer mode = site->ConfigAnswerOf(serial);
        if (mode == Sim::SimConfigAnswer::Silent || mode == Sim::SimConfigAnswer::SilentToDoorWrites)
            return;
        const bool ok = mode == Sim::SimConfigAnswer::Answer && !serial.empty()
                        && site->SetDoorConfig(serial, channel, Decode(*sent));
        Hub().Post(MakeAnswer(ORBSDK_MSG_DEVCONFIG_SET, deviceId, channel, DevConfigEx_Type_DoorCfg, sent.get(), ok));
    });
    return posted ? 0 : -1;
}

template <class Record>
int CORBSDKDevConfig::SendToGateLanes(int64_t deviceId, Record* record, int msgType, int cfgType,
                                      bool (*store)(const std::string& serial, const Record& sent))
{
    if (!record)
        return -1;
    // The caller may give its object up at once: the task holds a copy, which the answer carries.
    auto sent = wkl::DRefPtr<Record>::Attach(static_cast<Record*>(record->Clone()));
    const bool posted = PostToWorker(kAcsAnswerDelayMs, [this, deviceId, sent, msgType, cfgType, store] {
        const std::string serial = SerialOf(deviceId);
        const Sim::SimConfigAnswer mode = Sim::Site::Instance()->ConfigAnswerOf(serial);
        if (mode == Sim::SimConfigAnswer::Silent)
            return;
        const bool ok = mode == Sim::SimConfigAnswer::Answer && !serial.empty() && store(serial, *sent);
        Hub().Post(MakeAnswer(msgType, deviceId, -1, cfgType, sent.get(), ok));
    });
    return posted ? 0 : -1;
}

int CORBSDKDevConfig::DownloadHoliday(int64_t deviceId, DevSetACSHoliday* record)
{
    return SendToGateLanes<DevSetACSHoliday>(deviceId, record, ORBSDK_MSG_DEVCONFIG_ACS_HOLIDAY, DevConfigEx_Type_ACSHoliday,
                           [](const std::string& serial, const DevSetACSHoliday& sent) {
                               return Sim::Site::Instance()->StoreAsgHoliday(serial, ToSite(sent), sent.nEnable != 0);
                           });
}

int CORBSDKDevConfig::DownloadTimeZone(int64_t deviceId, DevSetACSTimeZone* record)
{
    return SendToGateLanes<DevSetACSTimeZone>(deviceId, record, ORBSDK_MSG_DEVCONFIG_ACS_TIMEZONE, DevConfigEx_Type_ACSTimeZone,
                           [](const std::string& serial, const DevSetACSTimeZone& sent) {
                               return Sim::Site::Instance()->StoreAsgTimeZone(serial, ToSite(sent), sent.nEnable != 0);
                           });
}

} // namespace OrbSdk
