// The doors of a door group: read as the devices hold them, changed by difference in one transaction, and
// the devices they concern noted for the group's download; and the time zones offered for a device's doors.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <set>
#include <utility>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "ACS/ACSAuthorityManager/listdifference.h"

namespace {
const char kDoorTable[] = "ACS_DOOR_GROUP_DOOR";
constexpr int32_t kAddedRow = 1;
constexpr int32_t kSpecialDayZone = 1;

bool Run(ACSSQLite3Statement& statement)
{
    statement.Execute();
    return !statement.LastFailed();
}
} // namespace

int RightManagerAnalyse::QueryDoorGroupDoors(uint32_t doorGroupId, std::vector<DoorGroupDoor_t>& doors)
{
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT KeyID, DeviceID, DoorUniqueID, DoorID, OperatorType FROM ACS_DOOR_GROUP_DOOR "
                     "WHERE DoorGroupID = ? AND IFNULL(OperatorType, 0) <> 1 ORDER BY KID");
    select.BindInt64(1, doorGroupId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        DoorGroupDoor_t door;
        door.KeyID = static_cast<uint32_t>(row.Int64At(0));
        door.DeviceID = row.Int64At(1);
        door.DoorUniqueID = static_cast<uint64_t>(row.Int64At(2));
        door.DoorID = row.IntAt(3);
        door.OperatorType = row.IntAt(4);
        doors.push_back(door);
    }
    return 0;
}

bool RightManagerAnalyse::MarkDoorGroupRowsChanged(const char* table, uint32_t doorGroupId)
{
    ACSSQLite3Statement mark = m_db.Prepare(
        (QByteArray("UPDATE ") + table + " SET OperatorType = 2 WHERE DoorGroupID = ? AND OperatorType = 0").constData());
    mark.BindInt64(1, doorGroupId);
    return Run(mark);
}

bool RightManagerAnalyse::WriteDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors,
                                              bool inStep, int32_t& keysUsed)
{
    keysUsed = 0;
    std::set<std::pair<int64_t, int32_t>> present;
    if (!inStep) {
        ACSSQLite3Statement select =
            m_db.Prepare("SELECT DeviceID, DoorID FROM ACS_DOOR_GROUP_DOOR WHERE DoorGroupID = ?");
        select.BindInt64(1, doorGroupId);
        for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
            present.insert({row.Int64At(0), row.IntAt(1)});
    }
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, "
                     "OperatorTime, OperatorType) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QByteArray now = DoorGroupTimeStamp();
    int32_t key = NextTableKey(QString::fromLatin1(kDoorTable), QStringLiteral("KeyID"));
    if (!KeyRunFits(key, doors.size()))
        return false;  // the keys would pass the last one: nothing is written
    int written = 0;
    for (const DoorGroupDoor_t& door : doors) {
        if (!present.insert({door.DeviceID, door.DoorID}).second && !inStep)
            continue;
        insert.BindInt64(1, key++);
        insert.BindInt64(2, doorGroupId);
        insert.BindInt64(3, door.DeviceID);
        insert.BindInt64(4, static_cast<long long>(door.DoorUniqueID));
        insert.BindInt(5, door.DoorID);
        insert.BindText(6, now.constData());
        insert.BindInt(7, inStep ? 0 : kAddedRow);
        if (!Run(insert))
            return false;
        ++written;
    }
    if (written > 0)
        keysUsed = static_cast<int32_t>(doors.size());
    return inStep || MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_USER", doorGroupId);
}

bool RightManagerAnalyse::MarkDoorGroupDoorsDeleted(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors)
{
    ACSSQLite3Statement mark =
        m_db.Prepare("UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 3 WHERE KeyID = ? AND DoorGroupID = ?");
    for (const DoorGroupDoor_t& door : doors) {
        mark.BindInt64(1, door.KeyID);
        mark.BindInt64(2, doorGroupId);
        if (!Run(mark))
            return false;
    }
    return MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_USER", doorGroupId);
}

int RightManagerAnalyse::AddDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors, bool inStep)
{
    if (!DoorGroupExists(doorGroupId))
        return -1;
    const bool saved = RunDoorGroupSave(kDoorTable, [&](int32_t& keysUsed) {
        return WriteDoorGroupDoors(doorGroupId, doors, inStep, keysUsed);
    });
    return saved ? 0 : -1;
}

void RightManagerAnalyse::DeleteDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& doors)
{
    if (!DoorGroupExists(doorGroupId))
        return;
    ACSSQLite3Transaction transaction(m_db);
    if (MarkDoorGroupDoorsDeleted(doorGroupId, doors))
        transaction.Commit();
}

bool RightManagerAnalyse::SaveDoorGroupDoors(uint32_t doorGroupId, const std::vector<DoorGroupDoor_t>& newDoors,
                                             const std::vector<DoorGroupDoor_t>& oldDoors)
{
    m_vecChangedDevices.clear();
    std::vector<DoorGroupDoor_t> removed;
    std::vector<DoorGroupDoor_t> added;
    SplitByDifference(newDoors, oldDoors, [](const DoorGroupDoor_t& door) { return door.DoorUniqueID; }, removed,
                      added);
    if (removed.empty() && added.empty())
        return true;
    if (!DoorGroupExists(doorGroupId))
        return false;
    const bool saved = RunDoorGroupSave(kDoorTable, [&](int32_t& keysUsed) {
        return (added.empty() || WriteDoorGroupDoors(doorGroupId, added, false, keysUsed))
               && (removed.empty() || MarkDoorGroupDoorsDeleted(doorGroupId, removed));
    });
    if (!saved)
        return false;
    for (const DoorGroupDoor_t& door : removed)
        m_vecChangedDevices.push_back(door.DeviceID);
    for (const DoorGroupDoor_t& door : added)
        m_vecChangedDevices.push_back(door.DeviceID);
    return true;
}

int RightManagerAnalyse::AddDoorGroupDevices(uint32_t doorGroupId, const std::vector<int64_t>& deviceIds, bool inStep)
{
    if (!inStep)
        m_vecChangedDevices.clear();
    if (!DoorGroupExists(doorGroupId))
        return -1;
    const bool saved = RunDoorGroupSave(kDoorTable, [&](int32_t& keysUsed) {
        ACSSQLite3Statement insert =
            m_db.Prepare("INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, "
                         "OperatorTime, OperatorType) VALUES (?, ?, ?, ?, 0, ?, ?)");
        const QByteArray now = DoorGroupTimeStamp();
        int32_t key = NextTableKey(QString::fromLatin1(kDoorTable), QStringLiteral("KeyID"));
        if (!KeyRunFits(key, deviceIds.size()))
            return false;  // the keys would pass the last one: nothing is written
        for (int64_t deviceId : deviceIds) {
            insert.BindInt64(1, key++);
            insert.BindInt64(2, doorGroupId);
            insert.BindInt64(3, deviceId);
            insert.BindInt64(4, deviceId);
            insert.BindText(5, now.constData());
            insert.BindInt(6, inStep ? 0 : kAddedRow);
            if (!Run(insert))
                return false;
        }
        keysUsed = static_cast<int32_t>(deviceIds.size());
        // A person waiting for removal stays so: only in-step persons are sent again.
        return inStep || MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_USER", doorGroupId);
    });
    if (!saved)
        return -1;
    if (!inStep)
        m_vecChangedDevices.insert(m_vecChangedDevices.end(), deviceIds.begin(), deviceIds.end());
    return 0;
}

void RightManagerAnalyse::DeleteDoorGroupDevices(uint32_t doorGroupId, const std::vector<int64_t>& deviceIds)
{
    if (!DoorGroupExists(doorGroupId))
        return;
    ACSSQLite3Transaction transaction(m_db);
    ACSSQLite3Statement mark = m_db.Prepare("UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 3 WHERE DeviceID = ?");
    for (int64_t deviceId : deviceIds) {
        mark.BindInt64(1, deviceId);
        if (!Run(mark))
            return;
    }
    if (!MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_USER", doorGroupId) || !transaction.Commit())
        return;
    m_vecChangedDevices.insert(m_vecChangedDevices.end(), deviceIds.begin(), deviceIds.end());
}

int RightManagerAnalyse::DeleteAllDoorGroupDoors(uint32_t doorGroupId)
{
    ACSSQLite3Statement mark = m_db.Prepare("UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 3 WHERE DoorGroupID = ?");
    mark.BindInt64(1, doorGroupId);
    return Run(mark) ? 0 : -1;
}

int RightManagerAnalyse::RemoveDeviceDoors(int64_t deviceId)
{
    ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_DOOR_GROUP_DOOR WHERE DeviceID = ?");
    remove.BindInt64(1, deviceId);
    return Run(remove) ? 0 : -1;
}

void RightManagerAnalyse::QueryDeviceTimeZones(std::vector<DeviceTimeZone_t>& zones, int64_t deviceId)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT T.TimeZoneID, T.TimeZoneName, IFNULL(T.TimeZoneType, 0), "
        "(SELECT S.DeviceTimeZoneSEQ FROM ACS_DEVICE_TIMEGROUP S WHERE S.TimeZoneID = T.TimeZoneID "
        "AND S.DeviceID = ?1 AND S.UseNumber > 0 ORDER BY S.KID LIMIT 1) "
        "FROM ACS_TIME_GROUP T ORDER BY T.KID");
    select.BindInt64(1, deviceId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        if (row.IntAt(2) == kSpecialDayZone)
            continue;
        DeviceTimeZone_t zone;
        zone.TimeZoneID = static_cast<uint32_t>(row.Int64At(0));
        zone.TimeZoneName = QString::fromUtf8(row.TextAt(1));
        zone.DeviceTimeZoneSEQ = row.IntAt(3);
        zones.push_back(zone);
    }
}
