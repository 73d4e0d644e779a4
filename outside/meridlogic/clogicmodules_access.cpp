// Access control: door states, card drawing, real-time monitoring and sub-controllers of the site's
// controllers. Every answer goes to the observers on the library's thread.
#include <algorithm>
#include <cstring>

#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
// Answers follow a little later, as from a real controller.
constexpr int kAnswerDelayMs = 5;
// A controller sends its card records a few at a time, each batch a little after the one before.
constexpr size_t kCardsPerBatch = 4;
constexpr int kBatchDelayMs = 20;

void CopyBytes(const std::vector<char>& bytes, char* field, size_t room, int32_t* size)
{
    const size_t count = std::min(bytes.size(), room);
    if (count > 0)
        std::memcpy(field, bytes.data(), count);
    if (size)
        *size = static_cast<int32_t>(count);
}

CardInfoRecord RecordOfCard(const Sim::SimCard& card)
{
    CardInfoRecord record;
    record.strCardNo = card.cardNo;
    record.strUserID = card.personId;
    record.strUserName = card.personName;
    record.strPassword = card.password;
    record.nCardType = card.cardType;
    record.nFingerprintCount = card.fingerprints;
    record.nFingerprintSize = card.fingerprintSize;
    for (int slot = 0; slot < 3; ++slot)
        CopyBytes(Sim::Site::FingerprintOf(card, slot), record.fingerprints[slot], sizeof record.fingerprints[slot],
                  nullptr);
    CopyBytes(Sim::Site::PhotoOf(card), record.photo, sizeof record.photo, &record.nPhotoSize);
    return record;
}
} // namespace

bool CAccessControl::SerialOf(int64_t deviceId, std::string* serial, bool* online) const
{
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, info) != 0)
        return false;
    *serial = info.m_serialNumber;
    *online = devices->IsDeviceOnline(deviceId) && !info.m_serialNumber.empty();
    return true;
}

int CAccessControl::SetDoorAlwaysState(int64_t deviceId, int channel, int state)
{
    std::string serial;
    bool online = false;
    if (state < DoorAlwaysNormal || state > DoorAlwaysClosed || !SerialOf(deviceId, &serial, &online))
        return -1;
    const bool done = online && Sim::Site::Instance()->SetDoorAlwaysState(serial, channel, state);
    auto event = ObserverHub::Make<DoorStateEvent>();
    event->m_deviceId = deviceId;
    event->m_channel = channel;
    event->m_state = state;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDoorAlwaysStateSet, done ? RequestOk : RequestFailed);
    return 0;
}

int CAccessControl::GetDoorStatus(int64_t deviceId, int channel)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    Sim::Site* site = Sim::Site::Instance();
    int state = DoorStateClosed;
    bool open = false;
    const bool done = online && site->DoorState(serial, channel, &state, &open);
    Sim::DeviceRecord device;
    // Controllers with sub-controllers tell only whether a door is open.
    if (site->FindBySerial(serial, &device) && !device.subControls.empty()) {
        auto event = ObserverHub::Make<DoorOpenStatusEvent>();
        event->m_deviceId = deviceId;
        event->m_channel = channel;
        event->m_open = open;
        m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDoorOpenStatusReported,
                   done ? RequestOk : RequestFailed);
        return 0;
    }
    auto event = ObserverHub::Make<DoorStateEvent>();
    event->m_deviceId = deviceId;
    event->m_channel = channel;
    event->m_state = state;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventDoorStateReported, done ? RequestOk : RequestFailed);
    return 0;
}

int CAccessControl::StartDrawCardInfo(int64_t deviceId)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    int64_t drawing = 0;
    if (online) {
        std::lock_guard<std::mutex> lock(m_mutex);
        drawing = m_nextDrawing++;
        m_drawings[deviceId] = drawing;
    }
    auto event = ObserverHub::Make<AccessDeviceEvent>();
    event->m_deviceId = deviceId;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventCardDrawStarted, online ? RequestOk : RequestFailed);
    if (online)
        m_hub.Run(kAnswerDelayMs + kBatchDelayMs, [this, deviceId, drawing] { SendCardBatch(deviceId, drawing, 0); });
    return 0;
}

// Runs on the library's thread. The card list is read again for each batch, as the controller pages
// through its own store; a controller that went offline meanwhile answers the batch with an error, which
// ends the drawing.
void CAccessControl::SendCardBatch(int64_t deviceId, int64_t drawing, size_t from)
{
    // Held across the check and the delivery, so that once StopDrawCardInfo has returned no batch of the
    // drawing reaches an observer.
    std::lock_guard<std::recursive_mutex> delivering(m_drawMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto running = m_drawings.find(deviceId);
        if (running == m_drawings.end() || running->second != drawing)
            return;
    }
    std::string serial;
    bool online = false;
    Sim::DeviceRecord device;
    const bool answers = SerialOf(deviceId, &serial, &online) && online &&
                         Sim::Site::Instance()->FindBySerial(serial, &device) && device.online;
    auto event = std::make_shared<CardInfoBatchEvent>();
    event->m_deviceId = deviceId;
    if (answers) {
        for (size_t i = from; i < device.cards.size() && i < from + kCardsPerBatch; ++i)
            event->m_recordsData.push_back(RecordOfCard(device.cards[i]));
    }
    event->m_records = &event->m_recordsData;
    const bool last = !answers || event->m_recordsData.empty();
    if (last) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_drawings.erase(deviceId);
    }
    m_hub.Deliver(event.get(), LogicEventNotify, EventCardInfoDrawn, answers ? RequestOk : RequestFailed,
                  static_cast<int32_t>(sizeof(CardInfoBatchEvent)));
    if (!last) {
        const size_t next = from + event->m_recordsData.size();
        m_hub.Run(kBatchDelayMs, [this, deviceId, drawing, next] { SendCardBatch(deviceId, drawing, next); });
    }
}

int CAccessControl::StopDrawCardInfo(int64_t deviceId)
{
    std::lock_guard<std::recursive_mutex> delivering(m_drawMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_drawings.erase(deviceId) > 0 ? 0 : -1;
}

int CAccessControl::StartDrawCardLog(int64_t deviceId)
{
    (void)deviceId;
    return 0;
}

int CAccessControl::SyncOfflineLog(int64_t deviceId)
{
    (void)deviceId;
    return 0;
}

int CAccessControl::StartRealTimeMonitor(int64_t deviceId)
{
    return SetMonitoring(deviceId, true);
}

int CAccessControl::StopRealTimeMonitor(int64_t deviceId)
{
    return SetMonitoring(deviceId, false);
}

// The stopped set is written before the answer goes out: an answer without error means the choice
// survives a restart.
int CAccessControl::SetMonitoring(int64_t deviceId, bool monitored)
{
    std::string serial;
    bool online = false;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    bool saved = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoadStopMonitorLocked();
        if (monitored)
            m_stoppedMonitor.erase(deviceId);
        else
            m_stoppedMonitor.insert(deviceId);
        saved = SaveStopMonitorLocked();
    }
    if (online)
        Sim::Site::Instance()->SetMonitored(serial, monitored);
    auto event = ObserverHub::Make<AccessDeviceEvent>();
    event->m_deviceId = deviceId;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, monitored ? EventMonitorStarted : EventMonitorStopped,
               saved ? RequestOk : RequestFailed);
    return 0;
}

std::vector<std::vector<std::string>> CAccessControl::GetStopMonitorTable(int& rows, int& columns) const
{
    std::set<int64_t> stopped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoadStopMonitorLocked();
        stopped = m_stoppedMonitor;
    }
    std::vector<std::vector<std::string>> table{{"Device Name", "Device ID", "IP"}};
    IDeviceManager* devices = GetDeviceManager();
    for (const int64_t id : stopped) {
        LogicDeviceInfo info;
        if (devices && devices->GetDeviceInfo(id, info) == 0)
            table.push_back({info.m_name, std::to_string(id), info.m_address});
        else
            table.push_back({std::string(), std::to_string(id), std::string()});
    }
    // The header row does not count: rows is the number of controllers listed after it.
    rows = static_cast<int>(table.size()) - 1;
    columns = 3;
    return table;
}

bool CAccessControl::IsMonitorStopped(int64_t deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadStopMonitorLocked();
    return m_stoppedMonitor.count(deviceId) > 0;
}

std::vector<SubControlInfo> CAccessControl::GetSubControls(int64_t deviceId) const
{
    std::string serial;
    bool online = false;
    Sim::DeviceRecord device;
    if (!SerialOf(deviceId, &serial, &online) || !Sim::Site::Instance()->FindBySerial(serial, &device))
        return {};
    std::vector<SubControlInfo> result;
    for (const Sim::SimSubControl& sub : device.subControls) {
        SubControlInfo info;
        info.nNumber = sub.number;
        info.strName = sub.name;
        info.bOnline = online && sub.online;
        info.bBidirectional = sub.bidirectional;
        for (const Sim::SimDoor& door : device.doors) {
            if (door.subControl == sub.number)
                info.doors.push_back(door.index);
        }
        result.push_back(info);
    }
    return result;
}

int CAccessControl::SetSubControlName(int64_t deviceId, int subControlNo, const std::string& name)
{
    std::string serial;
    bool online = false;
    if (name.empty() || !SerialOf(deviceId, &serial, &online))
        return -1;
    const bool done = online && Sim::Site::Instance()->SetSubControlName(serial, subControlNo, name);
    auto event = ObserverHub::Make<SubControlNameEvent>();
    event->m_deviceId = deviceId;
    event->m_subControlNo = subControlNo;
    event->m_name = name;
    m_hub.Post(kAnswerDelayMs, event, LogicEventResponse, EventSubControlRenamed, done ? RequestOk : RequestFailed);
    return 0;
}

// Controller abilities.
int CAccessControl::GetControllerAbility(int64_t deviceId, ControllerAbility_t& ability) const
{
    ability = ControllerAbility_t();
    std::string serial;
    bool online = false;
    Sim::DeviceRecord device;
    if (!SerialOf(deviceId, &serial, &online))
        return -1;
    if (!Sim::Site::Instance()->FindBySerial(serial, &device))
        return 0;
    // The site says nothing of the ability itself: a controller that keeps faces of its persons has it.
    ability.bFaceData = device.accessClass == "faceData"
                        || std::any_of(device.cards.begin(), device.cards.end(),
                                       [](const Sim::SimCard& card) { return card.face; });
    ability.bFacePhoto = device.accessClass == "facePhoto";
    ability.bFirstChipBsc = device.accessClass == "firstChip";
    ability.bAsg = device.accessClass == "asg";
    ability.bPek = device.accessClass == "pek";
    ability.bOldRuf = device.accessClass == "oldRuf";
    ability.bBidirectional = !device.doors.empty();
    for (const Sim::SimDoor& door : device.doors) {
        const bool exitReader = std::any_of(door.readers.begin(), door.readers.end(),
                                            [](const Sim::SimReader& reader) { return !reader.entry; });
        ability.bBidirectional = ability.bBidirectional && exitReader;
    }
    return 0;
}

} // namespace MeridLogic
