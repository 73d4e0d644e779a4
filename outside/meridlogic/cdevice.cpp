/*
 * Keeps what is known of one device behind a mutex and answers questions about its address,
 * channels and abilities. DeviceData does the work that needs no lock: it counts and names
 * channels and packs device, kind and index into one 64-bit id. CDevice wraps one such record;
 * getters that read it take the mutex and return a copy, while getters built on other getters
 * leave the locking to them, as the mutex is not recursive. Changes come in through Update, so
 * several fields can change as one step. GetChannel hands out reference-counted channel snapshots,
 * which look up live state at the simulated site when an alarm output is read.
 */
#include "meridlogic/cdevice.h"

#include <algorithm>

#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int64_t kDeviceFactor = DeviceData::kDeviceFactor;
constexpr int64_t kKindFactor = DeviceData::kKindFactor;
// The order here is the order in which ChannelIds lists the kinds. A kind added to Count and
// ChannelName but not here would get no ids in that list.
constexpr int kKinds[] = {ChannelVideo, ChannelVideoOutput, ChannelAlarmInput, ChannelAlarmOutput, ChannelIndoorMonitor,
                          ChannelDoor};
} // namespace

// An unknown kind counts 0, so callers that test an index against the count refuse it without a
// check of their own.
int DeviceData::Count(int kind) const
{
    size_t count = 0;
    switch (kind) {
    case ChannelVideo: count = videoNames.size(); break;
    // The clamp comes before the cast: a negative value turned into size_t would become a huge
    // count, whereas -3 gives 0 this way.
    case ChannelVideoOutput: count = static_cast<size_t>(std::max(0, videoOutputs)); break;
    case ChannelAlarmInput: count = alarmInNames.size(); break;
    case ChannelAlarmOutput: count = alarmOutNames.size(); break;
    case ChannelIndoorMonitor: count = monitorNames.size(); break;
    case ChannelDoor: count = doorNames.size(); break;
    default: break;
    }
    // Capped while still a size_t, so the cast to int cannot overflow and each index below the
    // count fits a channel id.
    return static_cast<int>(std::min(count, static_cast<size_t>(kMaxChannels)));
}

// Tries the operator's name first (video only), then the device's own name if it is not empty,
// then a number counted from 1. Video index 2 with no name of either sort becomes "Channel 3", and
// video output 0 becomes "Output 1".
std::string DeviceData::ChannelName(int kind, int index) const
{
    const std::vector<std::string>* names = nullptr;
    switch (kind) {
    case ChannelVideo: names = &videoNames; break;
    case ChannelAlarmInput: names = &alarmInNames; break;
    case ChannelAlarmOutput: names = &alarmOutNames; break;
    case ChannelIndoorMonitor: names = &monitorNames; break;
    case ChannelDoor: names = &doorNames; break;
    default: break;
    }
    if (kind == ChannelVideo) {
        // A rename can be kept for an index the device no longer has; the count check passes over
        // it.
        const auto renamed = renamedVideo.find(index);
        if (renamed != renamedVideo.end() && index < Count(kind))
            return renamed->second;
    }
    // The pointer stays null for video outputs and unknown kinds, which have no list of names and
    // fall through to the number.
    if (names && index >= 0 && index < static_cast<int>(names->size()) && !(*names)[index].empty())
        return (*names)[index];
    return (kind == ChannelVideoOutput ? "Output " : "Channel ") + std::to_string(index + 1);
}

std::vector<int64_t> DeviceData::ChannelIds() const
{
    std::vector<int64_t> ids;
    // One probe settles it for the whole list: the device id is the same in each id made below,
    // and Count already keeps the index in range.
    if (ChannelId(info.m_id, ChannelVideo, 0) < 0)
        return ids;  // an id no channel id can be made of
    for (int kind : kKinds) {
        for (int index = 0; index < Count(kind); ++index)
            ids.push_back(ChannelId(info.m_id, kind, index));
    }
    return ids;
}

// Device 12, kind 3, index 7 gives 12000000 + 30000 + 7 = 12030007. SplitChannelId takes it apart
// again.
int64_t DeviceData::ChannelId(int64_t deviceId, int kind, int index)
{
    // The kind must stay below 1000000 / 10000 = 100, or it would carry into the device part:
    // device 12 with kind 100 would give 13000000, which reads as device 13. The limit on the
    // device id leaves room to add kind and index without overflow.
    if (deviceId <= 0 || deviceId > kMaxDeviceId || kind < 0 || kind >= kDeviceFactor / kKindFactor || index < 0
        || index >= kMaxChannels)
        return -1;
    return deviceId * kDeviceFactor + kind * kKindFactor + index;
}

// Undoes ChannelId by division and remainder: 12030007 gives device 12, then 30007 / 10000 = kind
// 3, then index 7. It does not know the device, so whether that kind and index exist is for the
// caller to check.
bool DeviceData::SplitChannelId(int64_t channelId, int64_t* deviceId, int* kind, int* index)
{
    if (channelId <= 0)
        return false;
    *deviceId = channelId / kDeviceFactor;
    *kind = static_cast<int>((channelId % kDeviceFactor) / kKindFactor);
    *index = static_cast<int>(channelId % kKindFactor);
    // An id from 1 to 999999 has device part 0 and is refused, but the outputs have been written
    // by then. Use them only when the result is true.
    return *deviceId > 0;
}

CDevice::CDevice(const DeviceData& data)
    : m_data(data)
{
}

// Copies the whole record, lists and maps included, so the result is consistent and stays usable
// after the lock is gone. Read is the cheaper way to look at a few fields.
DeviceData CDevice::Data() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void CDevice::Read(const std::function<void(const DeviceData&)>& read) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Runs with the mutex held: the callback must use the record it is given and not this device's
    // locking getters, which would lock the same mutex twice. The reference must not be kept after
    // the call.
    read(m_data);
}

// All that the callback changes becomes visible to other threads at once, such as the online flag
// together with the login handle. The rule for Read's callback holds here too.
void CDevice::Update(const std::function<void(DeviceData&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_data);
}

void CDevice::AddRef()
{
    // Relaxed order is enough because the object is already kept alive by some reference when a
    // new one is taken, and the increment publishes no other data.
    m_references.fetch_add(1, std::memory_order_relaxed);
}

void CDevice::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The acquire-release order makes what other threads did before their release visible before
    // the delete.
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

int64_t CDevice::GetId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_id;
}

int CDevice::GetType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_typeCode;
}

int CDevice::GetDeviceType() const
{
    return GetType();
}

int CDevice::GetDeviceKind() const
{
    // Read once, so the test and the returned value agree even if a login changes the type in
    // between.
    const int type = GetType();
    // Decoders, matrices, big screens and management stations have no configuration pages here.
    return (type == 7 || type == 8 || type == 9 || type == 11) ? 0 : type;
}

std::string CDevice::GetBuildingNo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The text wins where the station gave one, so "03" keeps its zero; with no text, building 3
    // answers "3".
    return m_data.buildingText.empty() ? std::to_string(m_data.building) : m_data.buildingText;
}

std::string CDevice::GetUnitNo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.unitText.empty() ? std::to_string(m_data.unit) : m_data.unitText;
}

std::string CDevice::GetName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_name;
}

std::string CDevice::GetModel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_model;
}

std::string CDevice::GetDeviceTypeName() const
{
    return GetModel();
}

std::string CDevice::GetIP() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_address;
}

std::string CDevice::GetAddress() const
{
    return GetIP();
}

std::string CDevice::GetAddressEx() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The reached address is where the last login attempt led, which for a cloud device differs
    // from the configured entry, a serial number. Until one is known, the configured address is
    // given.
    return m_data.reachedAddress.empty() ? m_data.info.m_address : m_data.reachedAddress;
}

int CDevice::GetPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_port;
}

std::string CDevice::GetUserName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_userName;
}

std::string CDevice::GetPassword() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_password;
}

std::string CDevice::GetSerialNumber() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_serialNumber;
}

std::string CDevice::GetMac() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.info.m_mac;
}

int CDevice::GetAttribute7() const
{
    return 80;
}

std::string CDevice::GetAttribute9() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.version;
}

bool CDevice::GetAttribute50() const
{
    return IsSupportPtz();
}

bool CDevice::GetAttribute51() const
{
    return GetChannelCount(ChannelVideo) > 0 && !IsSupportPtz();
}

int CDevice::GetAttribute51(int index) const
{
    return GetStreamInfo(index);
}

bool CDevice::GetAttribute56() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.fishLink;
}

int CDevice::GetStreamInfo() const
{
    // One stream on top of the assist streams: with 2 of those the answer is 3.
    return 1 + GetAssistStreamCount();
}

int CDevice::GetStreamInfo(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<int>& values = m_data.caps.channelValues;
    // The list may be shorter than the channel count, so both are checked. With four channels and
    // the values {5, 6}, index 1 gives 6 and index 3 gives 0.
    return index >= 0 && index < m_data.Count(ChannelVideo) && size_t(index) < values.size() ? values[size_t(index)]
                                                                                            : 0;
}

bool CDevice::IsOnline() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.online;
}

int CDevice::GetChannelCount(int kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.Count(kind);
}

int CDevice::GetChannelIndexes(int kind, std::vector<int>& indexes) const
{
    // Cleared before the kind is looked at, so a refused call leaves no old indexes behind.
    indexes.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Indoor monitors are refused here although Count knows them. A refused kind answers -1, while
    // an accepted kind without channels answers 0 and an empty list.
    if (kind != ChannelVideo && kind != ChannelVideoOutput && kind != ChannelAlarmInput
        && kind != ChannelAlarmOutput && kind != ChannelDoor)
        return -1;
    for (int index = 0; index < m_data.Count(kind); ++index)
        indexes.push_back(index);
    return 0;
}

bool CDevice::IsVideoChannel(int index) const
{
    return index >= 0 && index < GetChannelCount(ChannelVideo);
}

bool CDevice::IsAlarmInChannel(int index) const
{
    // The site tells no per-channel abilities: every video channel it reports raises alarms of its own, as
    // the channels of the devices in the field do, so every channel is offered where alarm channels are.
    return IsVideoChannel(index);
}

bool CDevice::IsAlarmOutChannel(int index) const
{
    return index >= 0 && index < GetChannelCount(ChannelAlarmOutput);
}

} // namespace MeridLogic

// --- channels and capabilities ---------------------------------------------------------------------------

namespace MeridLogic {

namespace {
// A channel object: a snapshot of the record, the state asked of the device when read.
class CChannel final : public IChannel
{
public:
    CChannel(const ChannelRecord& record, const std::string& serial, bool available, bool localInput)
        : m_record(record)
        , m_serial(serial)
        , m_available(available)
        , m_localInput(localInput)
    {
    }
    void AddRef() override { ++m_references; }
    void Release() override
    {
        if (--m_references == 0)
            delete this;
    }
    int64_t GetId() const override { return m_record.m_id; }
    int GetKind() const override { return m_record.m_kind; }
    int GetNumber() const override { return m_record.m_number; }
    std::string GetName() const override { return m_record.m_name; }
    bool IsAvailable() const override { return m_available; }
    bool IsLocalInput() const override { return m_localInput; }
    std::string GetChannelId() const override
    {
        // Device 12, kind 3, number 7 gives "12$3$0$7"; the third part is fixed at 0.
        return std::to_string(m_record.m_deviceId) + "$" + std::to_string(m_record.m_kind) + "$0$"
            + std::to_string(m_record.m_number);
    }
    int GetChannelNo() const override { return m_record.m_number; }
    int GetState() const override
    {
        // Only alarm outputs have a state to ask for: 1 while active. Other kinds, an offline
        // device and a serial number the site does not know all answer 0.
        if (m_record.m_kind != ChannelAlarmOutput)
            return 0;
        Sim::DeviceRecord device;
        // Looked up by serial number rather than address, so the snapshot still finds its device
        // after an address change.
        if (!Sim::Site::Instance()->FindBySerial(m_serial, &device) || !device.online)
            return 0;
        const size_t index = static_cast<size_t>(m_record.m_number);
        // The number was checked against the record when the channel was made; the site's list may
        // be shorter by now, hence the size check.
        return index < device.alarmOutputActive.size() && device.alarmOutputActive[index] ? 1 : 0;
    }

private:
    // Private, so a channel can only end through Release.
    ~CChannel() = default;
    std::atomic<int> m_references{1};
    ChannelRecord m_record;
    std::string m_serial;
    bool m_available;
    bool m_localInput;
};
} // namespace

// Returns null when the number is out of range or no channel id can be made. Otherwise the caller
// owns one reference and must release it; the channel holds copies and does not keep this device
// alive.
IChannel* CDevice::GetChannel(int kind, int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (number < 0 || number >= m_data.Count(kind))
        return nullptr;
    ChannelRecord record;
    record.m_id = DeviceData::ChannelId(m_data.info.m_id, kind, number);
    if (record.m_id < 0)
        return nullptr;
    record.m_deviceId = m_data.info.m_id;
    record.m_name = m_data.ChannelName(kind, number);
    record.m_number = number;
    record.m_deviceNumber = number;
    record.m_kind = kind;
    // A camera binding matters for video inputs only; the other kinds are available whenever the
    // device is online.
    const bool available = m_data.online && (kind != ChannelVideo || m_data.IsBound(number));
    // The video inputs of decoders and wall controllers are their own local inputs.
    const int type = m_data.info.m_typeCode;
    const bool localInput = kind == ChannelVideo && (type == 7 || type == 8 || type == 9);
    return new CChannel(record, m_data.info.m_serialNumber, available, localInput);
}

bool CDevice::IsSupportPtz() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.ptz;
}

bool CDevice::IsSupportFocus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.focus;
}

bool CDevice::IsSupportPtzFocus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.ptzFocus;
}

bool CDevice::IsSupportFocusPtz() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.ptzFocus;
}

bool CDevice::IsSupportLaser() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.laser;
}

bool CDevice::IsSupportFishLink() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.fishLink;
}

bool CDevice::IsSupportMasterSlave() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.masterSlave;
}

int CDevice::GetMasterSlaveType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.masterSlaveType;
}

int CDevice::GetAnalyseType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.analyseType;
}

int CDevice::GetChannelAnalyseType(int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The count check is needed beside IsBound, which accepts numbers past the last channel when
    // all channels count as bound (boundChannels of -1).
    return channel >= 0 && channel < m_data.Count(ChannelVideo) && m_data.IsBound(channel) ? m_data.caps.analyseType
                                                                                          : 0;
}

bool CDevice::IsSupportIvsConfig() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.analyseType != 0;
}

int CDevice::GetAssistStreamCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.caps.assistStreams;
}

bool CDevice::IsSupportMultiPreview() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_data.caps.multiPreviewSplits.empty();
}

bool CDevice::IsSupportMultiPlay() const
{
    // The multi-play stream is the device's own multi-channel picture.
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_data.caps.multiPreviewSplits.empty();
}

int CDevice::GetDeviceStreamCount() const
{
    return IsSupportMultiPlay() ? 1 : 0;
}

int CDevice::GetChannelNum() const
{
    return GetChannelCount(ChannelVideo);
}

int CDevice::GetMultiPreviewSplitNum() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_data.caps.multiPreviewSplits.size());
}

int CDevice::GetMultiPreviewSplit(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<int>& splits = m_data.caps.multiPreviewSplits;
    // An index outside the list gives 0 instead of reading past its end.
    return index >= 0 && index < static_cast<int>(splits.size()) ? splits[static_cast<size_t>(index)] : 0;
}

int64_t CDevice::GetLoginHandle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Offline answers 0 whatever the handle field still holds.
    return m_data.online ? m_data.loginHandle : 0;
}

void CDevice::GetChannelNumberMap(std::map<int, int>& numbers) const
{
    // Channels without a camera are left out, so the map can have gaps: three channels bound as
    // {true, false, true} give the keys 0 and 2.
    numbers.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int index = 0; index < m_data.Count(ChannelVideo); ++index) {
        // The device addresses its channels by the same number the records carry (see GetChannel).
        if (m_data.IsBound(index))
            numbers[index] = index;
    }
}

} // namespace MeridLogic
