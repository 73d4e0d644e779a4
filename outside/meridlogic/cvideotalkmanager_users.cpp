/*
 * Finds intercom users by number and reports on them, and lists the rooms of a building unit as
 * contacts. Lookups walk the device manager's list and take the details of each device from the
 * simulated site by serial number, so a station the client does not list is not found. FindUnit is
 * the common path behind user details, device ids and online state. Names and phones saved in
 * m_contacts go before those of the monitors.
 */
#include "meridlogic/cvideotalkmanager.h"

#include <QDir>

#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kManagementStationType = 11;

std::string SoundFile(const char* name)
{
    // The path is resolved against the process's current directory at the time of the call, so it
    // changes if that directory changes.
    return QDir::current().absoluteFilePath(QStringLiteral("sound/VideoTalk/") + QLatin1String(name)).toUtf8().toStdString();
}
} // namespace

// Building 1, unit 2 and room 301 give "1#2#301". FindUnit compares against this text and
// GetContacts hands it out, so a change of form changes the numbers that can be dialled and the
// keys of m_contacts.
std::string CVideoTalkManager::RoomNumber(int building, int unit, int room)
{
    return std::to_string(building) + "#" + std::to_string(unit) + "#" + std::to_string(room);
}

bool CVideoTalkManager::IsStation(const Sim::DeviceRecord& device)
{
    return device.kind == Sim::DeviceKind::DoorStation || device.typeCode == 10 ||
           device.typeCode == kManagementStationType;
}

// online is set to false before the search, so it is defined even when -1 is returned for an empty
// or unlisted serial.
int64_t CVideoTalkManager::ListedDevice(const std::string& serial, bool* online) const
{
    *online = false;
    IDeviceManager* devices = GetDeviceManager();
    if (!devices || serial.empty())
        return -1;
    std::vector<LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    for (const LogicDeviceInfo& info : map) {
        if (info.m_serialNumber == serial) {
            *online = devices->IsDeviceOnline(info.m_id);
            return info.m_id;
        }
    }
    return -1;
}

// A number is a station's code, or a room under a listed station; the site tells what each unit is now.
bool CVideoTalkManager::FindUnit(const std::string& number, Unit* unit) const
{
    // Refused early, so an empty number cannot match anything.
    if (number.empty())
        return false;
    IDeviceManager* devices = GetDeviceManager();
    if (!devices)
        return false;
    std::vector<LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    for (const LogicDeviceInfo& info : map) {
        Sim::DeviceRecord site;
        if (info.m_serialNumber.empty() || !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) ||
            !IsStation(site))
            continue;
        // Filled in a local and copied on a match, so the caller's unit stays as it was when
        // nothing is found.
        Unit found;
        found.deviceId = info.m_id;
        found.serial = site.serialNumber;
        found.info.m_building = site.building;
        found.info.m_unit = site.unit;
        // Both the site and the device manager have to see the station online. A room found below
        // takes over this value, as it is reached through its station.
        found.online = site.online && devices->IsDeviceOnline(info.m_id);
        if (!site.intercomCode.empty() && site.intercomCode == number) {
            found.info.m_userType = site.typeCode == kManagementStationType ? VideoTalkUserDevice : VideoTalkUserDoorStation;
            found.address = site.address;
            found.registered = site.intercomRegistered;
            *unit = found;
            return true;
        }
        // A management station is found by its code only; its monitors are not searched.
        if (site.typeCode == kManagementStationType)
            continue;
        for (const Sim::SimIndoorMonitor& monitor : site.monitors) {
            if (RoomNumber(site.building, site.unit, monitor.room) != number)
                continue;
            found.info.m_userType = VideoTalkUserRoom;
            found.info.m_room = monitor.room;
            found.address = monitor.address;
            // The registration is the monitor's own, while the online state remains that of the
            // station: a registered room under an offline station counts as offline.
            found.registered = monitor.registered;
            *unit = found;
            return true;
        }
    }
    return false;
}

int CVideoTalkManager::GetRingTime() const
{
    return Sim::Site::Instance()->IntercomRingTime();
}

int CVideoTalkManager::GetTalkTime() const
{
    return Sim::Site::Instance()->IntercomTalkTime();
}

std::string CVideoTalkManager::GetIncomingRingFile() const
{
    return SoundFile("ring.wav");
}

std::string CVideoTalkManager::GetRingBackFile() const
{
    return SoundFile("ringback.wav");
}

std::string CVideoTalkManager::GetDeviceCode(int64_t deviceId) const
{
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    Sim::DeviceRecord site;
    // An empty code can mean an unknown device, one that is no station, or a station without a
    // code.
    if (!devices || devices->GetDeviceInfo(deviceId, info) != 0 || info.m_serialNumber.empty() ||
        !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) || !IsStation(site))
        return std::string();
    return site.intercomCode;
}

int CVideoTalkManager::GetUserInfo(const std::string& number, UserInfo_t& info) const
{
    Unit unit;
    if (!FindUnit(number, &unit))
        return -1;
    info = unit.info;
    return 0;
}

// The client's own centre is in no device list, so its number is answered first, and only for the
// device user type. For other numbers the type has to fit as well: a room's number asked for as a
// door station gives -1.
int64_t CVideoTalkManager::GetDeviceIdByNumber(int userType, const std::string& number) const
{
    if (userType == VideoTalkUserDevice && number == kLocalSupervisorNumber)
        return kLocalSupervisorDeviceId;
    Unit unit;
    if (!FindUnit(number, &unit) || unit.info.m_userType != userType)
        return -1;
    return unit.deviceId;
}

bool CVideoTalkManager::IsUserOnline(const std::string& number) const
{
    Unit unit;
    return FindUnit(number, &unit) && unit.registered && unit.online;
}

// Not the plain opposite of IsUserOnline: an unknown number is neither online nor offline, so both
// return false for it.
bool CVideoTalkManager::IsUserOffline(const std::string& number) const
{
    Unit unit;
    return FindUnit(number, &unit) && !(unit.registered && unit.online);
}

// Offline stations are included, since the online state is not asked. An unknown building or unit
// gives 0 with an empty list; -1 is kept for a missing device manager.
int CVideoTalkManager::GetContacts(int building, int unit, std::vector<ContactInfo_t>& contacts) const
{
    contacts.clear();
    IDeviceManager* devices = GetDeviceManager();
    if (!devices)
        return -1;
    std::vector<LogicDeviceInfo> map;
    devices->GetDeviceMap(map);
    for (const LogicDeviceInfo& info : map) {
        Sim::DeviceRecord site;
        if (info.m_serialNumber.empty() || !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) ||
            !IsStation(site) || site.typeCode == kManagementStationType || site.building != building ||
            site.unit != unit)
            continue;
        for (const Sim::SimIndoorMonitor& monitor : site.monitors) {
            ContactInfo_t contact;
            contact.m_number = RoomNumber(site.building, site.unit, monitor.room);
            contact.m_type = VideoTalkUserRoom;
            contact.m_building = site.building;
            contact.m_unit = site.unit;
            contact.m_room = monitor.room;
            // Find fills name and phone when a remark exists for this number; otherwise the
            // monitor's own values are used.
            if (!m_contacts.Find(contact.m_number, &contact.m_name, &contact.m_phone)) {
                contact.m_name = monitor.name;
                contact.m_phone = monitor.phone;
            }
            contacts.push_back(contact);
        }
    }
    return 0;
}

int CVideoTalkManager::SetContactRemark(const std::string& number, const std::string& name, const std::string& phone)
{
    if (number.empty())
        return -1;
    return m_contacts.Save(number, name, phone) ? 0 : -1;
}

} // namespace MeridLogic
