// The time-zone slots of the controllers (ACS_DEVICE_TIMEGROUP): which client time zone occupies which of
// a device's 128 numbered slots, and how many door settings, door groups and rules need it there. A slot
// whose count falls to 0 stays as a free row of its device and is the first one taken again.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "meridlogic/idevicemanager.h"

namespace {
// The table and column that NextTableKey and AdvanceTableKey are given for a new identifier. The
// statements below write the table name out in full, so a rename has to reach them as well.
const char kSlotTable[] = "ACS_DEVICE_TIMEGROUP";
const char kSlotKey[] = "DeviceTimeZoneID";
// The highest number a slot may have, itself included: with 127 in use the next new slot is 128,
// with 128 in use there is no new one.
constexpr int kMaxSlot = 128;
// These three go into OperatorType: 1 when a zone takes a new or free slot, 2 when it takes the
// slot it already has once more, 3 when the count has come down to 0.
constexpr int kTakenOperation = 1;
constexpr int kMoreOperation = 2;
constexpr int kReleasedOperation = 3;
} // namespace

// Finds the row whatever its count, so a zone that was released still finds its old slot until
// another zone takes it over. Without a row the answer is false and the output is left untouched.
bool RightManagerAnalyse::ReadDeviceSlotRow(uint32_t timeZoneId, int64_t deviceId, DeviceSlotRow& row)
{
    // A zone has one row per device; should there be more, the first one counts.
    ACSSQLite3Statement select = m_db.Prepare("SELECT KID, UseNumber, DeviceTimeZoneSEQ FROM ACS_DEVICE_TIMEGROUP "
                                              "WHERE TimeZoneID = ? AND DeviceID = ? ORDER BY KID LIMIT 1");
    select.BindInt64(1, timeZoneId);
    select.BindInt64(2, deviceId);
    const ACSSQLite3Query found = select.Query();
    if (found.AtEnd())
        return false;
    row.key = found.Int64At(0);
    row.useNumber = found.IntAt(1, 0);
    row.seq = found.IntAt(2, 0);
    return true;
}

// A count of NULL is free just like 0, and rows without a number are passed over. With slot 2 in
// use and slots 3 and 5 at 0 the answer is 3. The row found may still name an earlier zone, which
// TakeDeviceSlot overwrites.
bool RightManagerAnalyse::ReadFreeDeviceSlot(int64_t deviceId, int& seq, long long& key)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT DeviceTimeZoneSEQ, KID FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = ? AND IFNULL(UseNumber, 0) < 1 "
        "AND DeviceTimeZoneSEQ IS NOT NULL ORDER BY DeviceTimeZoneSEQ, KID LIMIT 1");
    select.BindInt64(1, deviceId);
    const ACSSQLite3Query found = select.Query();
    if (found.AtEnd())
        return false;
    seq = found.IntAt(0);
    key = found.Int64At(1);
    return true;
}

// Looks only at rows in use, leaving out those of exceptZone. IFNULL keeps rows without a zone in
// the count, because a comparison with NULL would drop them; -1 cannot equal an unsigned zone
// number.
int RightManagerAnalyse::ReadHighestDeviceSlot(int64_t deviceId, uint32_t exceptZone)
{
    ACSSQLite3Statement select = m_db.Prepare("SELECT MAX(DeviceTimeZoneSEQ) FROM ACS_DEVICE_TIMEGROUP WHERE "
                                              "DeviceID = ? AND UseNumber > 0 AND IFNULL(TimeZoneID, -1) <> ?");
    select.BindInt64(1, deviceId);
    select.BindInt64(2, exceptZone);
    const ACSSQLite3Query found = select.Query();
    // MAX over no rows still returns one row holding NULL, so a device without used slots gets its
    // 0 from the fallback value.
    return found.AtEnd() ? 0 : found.IntAt(0, 0);
}

// Tries three ways in order: the zone's own row, a free row of the device, a new row. On a device
// without rows the first zone gets slot 1 and the second slot 2; once the first is released, a
// third zone takes slot 1 again. Answers 0 on success and -1 on failure.
int RightManagerAnalyse::TakeDeviceSlot(uint32_t timeZoneId, int64_t deviceId, int& slot)
{
    // Set before the first exit: 0 tells the caller that no slot belongs to the zone, which is the
    // normal result for the all-day zone.
    slot = 0;
    if (IsAllDayZone(timeZoneId))
        return 0;

    DeviceSlotRow held;
    // Asked first, so that a zone does not get a second row on the same device. A released zone
    // comes back to its old number this way.
    if (ReadDeviceSlotRow(timeZoneId, deviceId, held)) {
        ACSSQLite3Statement update =
            m_db.Prepare("UPDATE ACS_DEVICE_TIMEGROUP SET UseNumber = ?, OperatorType = ? WHERE KID = ?");
        // A count of 2 becomes 3; a count of 0 or below starts again at 1.
        update.BindInt(1, held.useNumber >= 1 ? held.useNumber + 1 : 1);
        update.BindInt(2, kMoreOperation);
        update.BindInt64(3, held.key);
        update.Execute();
        if (update.LastFailed())
            return -1;
        slot = held.seq;
        return 0;
    }

    // A released slot of the device is taken before a new number: the lowest first.
    int freeSeq = 0;
    long long freeKey = 0;
    if (ReadFreeDeviceSlot(deviceId, freeSeq, freeKey)) {
        // The row keeps its identifier and its slot number; only zone, count and operation change.
        // From here on the zone that had the slot before no longer finds it.
        ACSSQLite3Statement repoint = m_db.Prepare(
            "UPDATE ACS_DEVICE_TIMEGROUP SET TimeZoneID = ?, UseNumber = 1, OperatorType = ? WHERE KID = ?");
        repoint.BindInt64(1, timeZoneId);
        repoint.BindInt(2, kTakenOperation);
        repoint.BindInt64(3, freeKey);
        repoint.Execute();
        if (repoint.LastFailed())
            return -1;
        slot = freeSeq;
        return 0;
    }

    // The limit is on the highest number in use, not on the number of rows.
    const int highest = ReadHighestDeviceSlot(deviceId, 0);
    if (highest >= kMaxSlot)
        return -1;
    const int newSeq = highest > 0 ? highest + 1 : 1;
    // The identifier is read here but the counter moves on only after the insert succeeded, so a
    // failed insert uses up none.
    const int32_t newId = NextTableKey(QString::fromLatin1(kSlotTable), QString::fromLatin1(kSlotKey));
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, DeviceTimeZoneSEQ, "
                     "UseNumber, OperatorType) VALUES (?, ?, ?, ?, 1, ?)");
    insert.BindInt64(1, newId);
    insert.BindInt64(2, timeZoneId);
    insert.BindInt64(3, deviceId);
    insert.BindInt(4, newSeq);
    insert.BindInt(5, kTakenOperation);
    insert.Execute();
    if (insert.LastFailed())
        return -1;
    // Identifier 1 is the one the counter itself keeps when it read an empty table.
    if (newId != 1)
        AdvanceTableKey(QString::fromLatin1(kSlotTable), 1);
    slot = newSeq;
    return 0;
}

// For callers that need the reference counted but not the slot number.
int RightManagerAnalyse::AddDeviceTimeZoneRef(uint32_t timeZoneId, int64_t deviceId)
{
    int slot = 0;
    return TakeDeviceSlot(timeZoneId, deviceId, slot);
}

// Adds the pair to what the list already holds: zone 7 in slot 3 appends "7,3;". The all-day zone
// succeeds with slot 0 and appends nothing.
int RightManagerAnalyse::AddDoorTimeZoneRef(uint32_t timeZoneId, int64_t deviceId, QString& slotList)
{
    int slot = 0;
    const int result = TakeDeviceSlot(timeZoneId, deviceId, slot);
    if (result == 0 && slot > 0)
        slotList += QStringLiteral("%1,%2;").arg(timeZoneId).arg(slot);
    return result;
}

// The devices are collected before the first reference is added, so that the select is finished
// when the updates begin. A group without doors answers 0.
int RightManagerAnalyse::AddDoorGroupTimeZoneRef(uint32_t timeZoneId, uint32_t doorGroupId)
{
    if (IsAllDayZone(timeZoneId))
        return 0;
    std::vector<int64_t> devices;
    {
        // Doors marked 3 are left out. IFNULL keeps doors without an operation, which a plain
        // comparison with NULL would lose.
        ACSSQLite3Statement select = m_db.Prepare("SELECT DISTINCT DeviceID FROM ACS_DOOR_GROUP_DOOR WHERE "
                                                  "DoorGroupID = ? AND IFNULL(OperatorType, -1) <> 3");
        select.BindInt64(1, doorGroupId);
        for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next())
            devices.push_back(rows.Int64At(0));
    }
    // One reference per device, however many of the group's doors it has.
    int result = 0;
    for (const int64_t deviceId : devices)
        result = AddDeviceTimeZoneRef(timeZoneId, deviceId);
    return result;
}

// Takes back one reference of AddDeviceTimeZoneRef. A count of 2 becomes 1 and the operation
// stays; a count of 1 becomes 0 with operation 3, and the row keeps its zone and number. A zone
// without a row on the device is nothing to release.
void RightManagerAnalyse::ReleaseDeviceTimeZone(uint32_t timeZoneId, int64_t deviceId)
{
    if (IsAllDayZone(timeZoneId))
        return;
    DeviceSlotRow held;
    if (!ReadDeviceSlotRow(timeZoneId, deviceId, held))
        return;
    const int remaining = held.useNumber - 1;
    // The numbered parameters let both texts share the key as ?2, which is bound once below; each
    // text uses just one of ?1 and ?3.
    ACSSQLite3Statement update = m_db.Prepare(
        remaining >= 1 ? "UPDATE ACS_DEVICE_TIMEGROUP SET UseNumber = ?1 WHERE KID = ?2"
                       : "UPDATE ACS_DEVICE_TIMEGROUP SET UseNumber = 0, OperatorType = ?3 WHERE KID = ?2");
    if (remaining >= 1)
        update.BindInt(1, remaining);
    else
        update.BindInt(3, kReleasedOperation);
    update.BindInt64(2, held.key);
    update.Execute();
}

// Takes back the group's reference on each of its devices in one transaction, once per device
// however many doors it has there. The devices come from ACS_DOOR_GROUP_DOOR, so this has to run
// while the group's door rows still exist. With counts of 1 and 3 on two devices the rows end at
// 0, with operation 3, and at 2.
int RightManagerAnalyse::ReleaseTimeZoneUse(uint32_t timeZoneId, uint32_t doorGroupId)
{
    if (IsAllDayZone(timeZoneId))
        return 0;
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive())
        return -1;
    // Doors marked deleted count too: their group held the reference until now.
    ACSSQLite3Statement lower = m_db.Prepare(
        "UPDATE ACS_DEVICE_TIMEGROUP SET UseNumber = UseNumber - 1 WHERE TimeZoneID = ?1 AND DeviceID IN "
        "(SELECT DISTINCT DeviceID FROM ACS_DOOR_GROUP_DOOR WHERE DoorGroupID = ?2)");
    lower.BindInt64(1, timeZoneId);
    lower.BindInt64(2, doorGroupId);
    lower.Execute();
    if (lower.LastFailed())
        return -1;
    // Sweeps the whole table, not just this zone: counts that fell below 0 are lifted back to 0.
    // Rows with a NULL count do not match, yet ReadFreeDeviceSlot treats them as free all the
    // same.
    ACSSQLite3Statement release =
        m_db.Prepare("UPDATE ACS_DEVICE_TIMEGROUP SET UseNumber = 0, OperatorType = ?1 WHERE UseNumber <= 0");
    release.BindInt(1, kReleasedOperation);
    release.Execute();
    if (release.LastFailed())
        return -1;
    return save.Commit() ? 0 : -1;
}

// Answers true when the device has no room for the zone. It follows the order of TakeDeviceSlot
// but writes nothing, so it can be asked before a change is saved.
bool RightManagerAnalyse::CheckDeviceTimeZoneSlot(uint32_t timeZoneId, int64_t deviceId)
{
    if (IsAllDayZone(timeZoneId))
        return false;
    DeviceSlotRow held;
    // A zone that has a row needs no new number, so only its stored one is tested: 128 passes, 129
    // is reported.
    if (ReadDeviceSlotRow(timeZoneId, deviceId, held))
        return held.seq > kMaxSlot;
    int freeSeq = 0;
    long long freeKey = 0;
    if (ReadFreeDeviceSlot(deviceId, freeSeq, freeKey))
        return false;
    return ReadHighestDeviceSlot(deviceId, timeZoneId) >= kMaxSlot;
}

// Asks each device once, skips doors without a device, and answers true as soon as one device is
// full. An empty list answers false.
bool RightManagerAnalyse::CheckDoorsTimeZoneSlot(uint32_t timeZoneId, const std::vector<DoorGroupDoor_t>& doors)
{
    std::vector<int64_t> devices;
    for (const DoorGroupDoor_t& door : doors) {
        if (door.DeviceID != 0 && std::find(devices.begin(), devices.end(), door.DeviceID) == devices.end())
            devices.push_back(door.DeviceID);
    }
    return std::any_of(devices.begin(), devices.end(),
                       [&](int64_t deviceId) { return CheckDeviceTimeZoneSlot(timeZoneId, deviceId); });
}

// Tells the number TakeDeviceSlot would give, without reserving it: asked for two new zones before
// either is taken, it answers the same number twice. The all-day zone has 0.
int RightManagerAnalyse::GetDeviceTimeZoneSeq(uint32_t timeZoneId, int64_t deviceId)
{
    if (IsAllDayZone(timeZoneId))
        return 0;
    int slot = 1;
    DeviceSlotRow held;
    int freeSeq = 0;
    long long freeKey = 0;
    if (ReadDeviceSlotRow(timeZoneId, deviceId, held)) {
        slot = held.seq;
    } else if (ReadFreeDeviceSlot(deviceId, freeSeq, freeKey)) {
        slot = freeSeq;
    } else {
        // With 128 as the highest number this gives 129, which the limits at the end bring back to
        // 128.
        const int highest = ReadHighestDeviceSlot(deviceId, 0);
        slot = highest > 0 ? highest + 1 : 1;
    }
    // A full device still answers a number a controller can address.
    return std::max(1, std::min(kMaxSlot, slot));
}

// A zone without a row on the device leaves its output as the caller set it, so both have to hold
// a meaningful value before the call.
void RightManagerAnalyse::GetDoorTimeZoneSeqs(int64_t deviceId, uint32_t firstZone, uint32_t secondZone,
                                              int& firstSeq, int& secondSeq)
{
    DeviceSlotRow held;
    if (ReadDeviceSlotRow(firstZone, deviceId, held))
        firstSeq = held.seq;
    if (ReadDeviceSlotRow(secondZone, deviceId, held))
        secondSeq = held.seq;
}

// Answers 1 or 0, but also writes: rows of devices that are no longer listed are deleted first, as
// their counts would otherwise keep a zone in use for good.
int RightManagerAnalyse::IsTimeZoneInUse(uint32_t timeZoneId)
{
    if (IsAllDayZone(timeZoneId))
        return 0;
    if (m_deviceManager) {
        std::vector<int64_t> devices;
        m_deviceManager->GetAllDevices(devices);
        // A device manager that lists nothing knows nothing yet: every row stays. All listed devices are
        // kept, however many.
        if (!devices.empty()) {
            // The identifiers travel as one JSON array in a single parameter, so their number is
            // not bound by SQLite's parameter limit. With an empty array NOT IN would match every
            // row, which is why the list is tested before.
            ACSSQLite3Statement remove = m_db.Prepare(
                "DELETE FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID NOT IN (SELECT value FROM json_each(?1))");
            remove.BindIdArray(1, devices);
            remove.Execute();
        }
    }
    // A released row still names its zone, so the count has to be asked for as well.
    ACSSQLite3Statement used =
        m_db.Prepare("SELECT 1 FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = ? AND UseNumber > 0 LIMIT 1");
    used.BindInt64(1, timeZoneId);
    return used.Query().AtEnd() ? 0 : 1;
}
