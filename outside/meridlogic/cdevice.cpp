#include "meridlogic/cdevice.h"

#include <algorithm>

namespace MeridLogic {

namespace {
constexpr int64_t kDeviceFactor = DeviceData::kDeviceFactor;
constexpr int64_t kKindFactor = DeviceData::kKindFactor;
constexpr int kKinds[] = {ChannelVideo, ChannelVideoOutput, ChannelAlarmInput, ChannelAlarmOutput, ChannelDoor};
} // namespace

int DeviceData::Count(int kind) const
{
    size_t count = 0;
    switch (kind) {
    case ChannelVideo: count = videoNames.size(); break;
    case ChannelVideoOutput: count = static_cast<size_t>(std::max(0, videoOutputs)); break;
    case ChannelAlarmInput: count = alarmInNames.size(); break;
    case ChannelAlarmOutput: count = alarmOutNames.size(); break;
    case ChannelDoor: count = doorNames.size(); break;
    default: break;
    }
    return static_cast<int>(std::min(count, static_cast<size_t>(kMaxChannels)));
}

std::string DeviceData::ChannelName(int kind, int index) const
{
    const std::vector<std::string>* names = nullptr;
    switch (kind) {
    case ChannelVideo: names = &videoNames; break;
    case ChannelAlarmInput: names = &alarmInNames; break;
    case ChannelAlarmOutput: names = &alarmOutNames; break;
    case ChannelDoor: names = &doorNames; break;
    default: break;
    }
    if (names && index >= 0 && index < static_cast<int>(names->size()) && !(*names)[index].empty())
        return (*names)[index];
    return (kind == ChannelVideoOutput ? "Output " : "Channel ") + std::to_string(index + 1);
}

std::vector<int64_t> DeviceData::ChannelIds() const
{
    std::vector<int64_t> ids;
    if (ChannelId(info.m_id, ChannelVideo, 0) < 0)
        return ids;  // an id no channel id can be made of
    for (int kind : kKinds) {
        for (int index = 0; index < Count(kind); ++index)
            ids.push_back(ChannelId(info.m_id, kind, index));
    }
    return ids;
}

int64_t DeviceData::ChannelId(int64_t deviceId, int kind, int index)
{
    if (deviceId <= 0 || deviceId > kMaxDeviceId || kind < 0 || kind >= kDeviceFactor / kKindFactor || index < 0
        || index >= kMaxChannels)
        return -1;
    return deviceId * kDeviceFactor + kind * kKindFactor + index;
}

bool DeviceData::SplitChannelId(int64_t channelId, int64_t* deviceId, int* kind, int* index)
{
    if (channelId <= 0)
        return false;
    *deviceId = channelId / kDeviceFactor;
    *kind = static_cast<int>((channelId % kDeviceFactor) / kKindFactor);
    *index = static_cast<int>(channelId % kKindFactor);
    return *deviceId > 0;
}

CDevice::CDevice(const DeviceData& data)
    : m_data(data)
{
}

DeviceData CDevice::Data() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void CDevice::Read(const std::function<void(const DeviceData&)>& read) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    read(m_data);
}

void CDevice::Update(const std::function<void(DeviceData&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_data);
}

void CDevice::AddRef()
{
    m_references.fetch_add(1, std::memory_order_relaxed);
}

void CDevice::Release()
{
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
    const int type = GetType();
    // Decoders, matrices, big screens and management stations have no configuration pages here.
    return (type == 7 || type == 8 || type == 9 || type == 11) ? 0 : type;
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
    indexes.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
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
