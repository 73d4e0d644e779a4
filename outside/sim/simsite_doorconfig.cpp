// What an access controller keeps of the device-configuration module's records: each door's
// configuration record, and on gate-lane controllers the holidays and time zones sent to them.

#include <algorithm>

#include "sim/simsite.h"

namespace Sim {

namespace {
// The door record a controller reports before anyone wrote it: what its class lets the door have.
SimDoorConfig DefaultDoorConfig(const DeviceRecord& device)
{
    SimDoorConfig config;
    // Face-photo controllers take a holiday switch instead of a holiday time zone; the reduced door form
    // has no holiday time zone either.
    config.supportsHoliday = device.accessClass != "facePhoto" && device.accessClass != "pek";
    return config;
}

bool HasDoor(const DeviceRecord* device, int door)
{
    return device && device->online && device->kind == DeviceKind::DoorController && door >= 0
           && door < static_cast<int>(device->doors.size());
}

// An enabled record takes its key's place; one sent not enabled leaves. True.
template <class Record>
bool Keep(std::map<int32_t, Record>& kept, int32_t key, const Record& record, bool enable)
{
    if (enable)
        kept[key] = record;
    else
        kept.erase(key);
    return true;
}

bool IsOnlineAsg(const DeviceRecord* device)
{
    return device && device->online && device->kind == DeviceKind::DoorController && device->accessClass == "asg";
}
} // namespace

bool Site::DoorConfig(const std::string& serialNumber, int door, SimDoorConfig* out) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto device = std::find_if(m_devices.begin(), m_devices.end(), [&](const DeviceRecord& record) {
        return record.serialNumber == serialNumber;
    });
    if (device == m_devices.end() || !HasDoor(&*device, door))
        return false;
    if (out) {
        const auto kept = device->authority.doorConfigs.find(door);
        *out = kept != device->authority.doorConfigs.end() ? kept->second : DefaultDoorConfig(*device);
    }
    return true;
}

bool Site::SetDoorConfig(const std::string& serialNumber, int door, const SimDoorConfig& config)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!HasDoor(device, door))
        return false;
    // What the door can have is the controller's, whatever the record written says.
    const SimDoorConfig defaults = DefaultDoorConfig(*device);
    SimDoorConfig kept = config;
    kept.supportsAlwaysOpen = defaults.supportsAlwaysOpen;
    kept.supportsAlwaysClose = defaults.supportsAlwaysClose;
    kept.supportsHoliday = defaults.supportsHoliday;
    device->authority.doorConfigs[door] = kept;
    return true;
}

bool Site::StoreAsgHoliday(const std::string& serialNumber, const SimAsgHoliday& holiday, bool enable)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    return IsOnlineAsg(device) && Keep(device->authority.asgHolidays, holiday.index, holiday, enable);
}

bool Site::StoreAsgTimeZone(const std::string& serialNumber, const SimAsgTimeZone& zone, bool enable)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    return IsOnlineAsg(device) && Keep(device->authority.asgTimeZones, zone.id, zone, enable);
}

SimConfigAnswer Site::ConfigAnswerOf(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber == serialNumber)
            return device.authority.faults.configAnswer;
    }
    return SimConfigAnswer::Answer;
}

int Site::ConfigAnswerDelayMsOf(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber == serialNumber)
            return std::max(0, device.authority.faults.configAnswerDelayMs);
    }
    return 0;
}

bool Site::SetDoorName(const std::string& serialNumber, int door, const std::string& name)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!HasDoor(device, door) || name.empty())
        return false;
    device->doors[size_t(door)].name = name;
    return true;
}

} // namespace Sim
