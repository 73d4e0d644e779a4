// Which doors of each device apply the client's holidays, and the holiday downloads built on it. A device's
// rows in ACS_DEVICE_HOLIDAY carry its door mask (door 0 the highest of 32 bits); a device is addressed by
// its first row, and a change of mask goes to every row of the device.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <map>

#include "ACS/ACSAuthorityManager/acssqlite3statement.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kHolidayMaskBits = 32;
constexpr int kAllHolidaysSentAgain = 2;
constexpr int kAllHolidaysRemoved = 4;
const char kDeviceHolidayTable[] = "ACS_DEVICE_HOLIDAY";
const char kDeviceHolidayKey[] = "DeviceHolidayID";

} // namespace

uint32_t RightManagerAnalyse::DoorHolidayBit(int doorIndex)
{
    // A door beyond the 32 bits would otherwise alias another door's bit or none at all.
    if (doorIndex < 0 || doorIndex >= kHolidayMaskBits)
        return 0;
    return uint32_t(1) << (kHolidayMaskBits - 1 - doorIndex);
}

bool RightManagerAnalyse::ReadDeviceHolidayMask(int64_t deviceId, uint32_t& mask)
{
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT DeviceHolidaySEQ FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = ? ORDER BY KID LIMIT 1");
    select.BindInt64(1, deviceId);
    ACSSQLite3Query row = select.Query();
    if (row.AtEnd())
        return false;
    mask = static_cast<uint32_t>(row.Int64At(0));
    return true;
}

bool RightManagerAnalyse::StoreDeviceHolidayMask(int64_t deviceId, uint32_t mask)
{
    ACSSQLite3Statement update = m_db.Prepare("UPDATE ACS_DEVICE_HOLIDAY SET DeviceHolidaySEQ = ? WHERE DeviceID = ?");
    update.BindInt64(1, static_cast<long long>(mask));
    update.BindInt64(2, deviceId);
    update.Execute();
    return !update.LastFailed();
}

bool RightManagerAnalyse::InsertDeviceHolidayRow(int64_t deviceId, uint32_t holidayId, uint32_t mask, bool counted)
{
    const QString table = QString::fromLatin1(kDeviceHolidayTable);
    ACSSQLite3Statement insert = m_db.Prepare(
        "INSERT INTO ACS_DEVICE_HOLIDAY (DeviceHolidayID, HolidayID, DeviceID, DeviceHolidaySEQ, UseNumber) "
        "VALUES (?, ?, ?, ?, ?)");
    insert.BindInt(1, NextTableKey(table, QString::fromLatin1(kDeviceHolidayKey)));
    insert.BindInt64(2, holidayId);
    insert.BindInt64(3, deviceId);
    insert.BindInt64(4, static_cast<long long>(mask));
    // A device row counts no references.
    if (counted)
        insert.BindInt(5, 1);
    else
        insert.BindNull(5);
    insert.Execute();
    if (insert.LastFailed())
        return false;
    AdvanceTableKey(table, 1);
    return true;
}

bool RightManagerAnalyse::DownHolidaysUnderProgress(QList<Holiday_t> holidays, int64_t deviceId, uint32_t mask,
                                                    int operation)
{
    BeginDownloadProgress(nullptr, QString(), QString(), false);
    const bool ok = DownHolidaysToDevice(holidays, deviceId, static_cast<int32_t>(mask), operation);
    if (!ok)
        EndDownloadProgress(QString());
    return ok;
}

bool RightManagerAnalyse::RightDataDownHoliday(QWidget* parent, const QList<Holiday_t>& holidays, int operation)
{
    std::vector<int64_t> devices;
    if (m_deviceManager)
        m_deviceManager->GetAllDevices(devices);
    // With no device listed the device manager knows nothing yet; the rows stay.
    if (!devices.empty()) {
        ACSSQLite3Statement gone = m_db.Prepare(
            "DELETE FROM ACS_DEVICE_HOLIDAY WHERE DeviceID NOT IN (SELECT value FROM json_each(?))");
        gone.BindIdArray(1, devices);
        gone.Execute();
    }

    // Several rows of a device carry the same mask; the last one read stands.
    std::map<int64_t, uint32_t> masks;
    for (ACSSQLite3Query rows = m_db.QueryText("SELECT DeviceID, DeviceHolidaySEQ FROM ACS_DEVICE_HOLIDAY");
         !rows.AtEnd(); rows.Next()) {
        const int64_t deviceId = rows.Int64At(0);
        const uint32_t mask = static_cast<uint32_t>(rows.Int64At(1));
        if (deviceId != 0 && mask != 0)
            masks[deviceId] = mask;
    }
    if (masks.empty())
        return true;

    BeginDownloadProgress(parent, QString(), QString(), true);
    // One progress over every device: the end of each device's task must not close it.
    m_bEndOnCompletion = false;
    bool result = true;
    for (const auto& device : masks) {
        QList<Holiday_t> copy = holidays;
        // A device that fails does not keep the others from their holidays.
        if (!DownHolidaysToDevice(copy, device.first, static_cast<int32_t>(device.second), operation))
            result = false;
    }
    EndDownloadProgress(QString());
    return result;
}

bool RightManagerAnalyse::RemoveDoorHoliday(int64_t deviceId, int doorIndex)
{
    uint32_t mask = 0;
    if (!ReadDeviceHolidayMask(deviceId, mask))
        return true;
    const uint32_t bit = DoorHolidayBit(doorIndex);
    // A door without a bit never joined the mask: there is nothing to take out.
    if (bit == 0)
        return true;
    const uint32_t kept = mask & ~bit;
    if (kept != 0) {
        QList<Holiday_t> holidays;
        QueryHolidayList(holidays);
        bool ok = true;
        if (!holidays.isEmpty())
            ok = DownHolidaysUnderProgress(holidays, deviceId, kept, kAllHolidaysSentAgain);
        if (ok)
            StoreDeviceHolidayMask(deviceId, kept);
        return ok;
    }
    // The last holiday door of the device: the device drops its holidays before its rows go.
    const bool ok = DownHolidaysUnderProgress(QList<Holiday_t>{Holiday_t()}, deviceId, 0, kAllHolidaysRemoved);
    if (ok) {
        ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = ?");
        remove.BindInt64(1, deviceId);
        remove.Execute();
    }
    return ok;
}

int RightManagerAnalyse::AddDeviceHolidayRef(int64_t deviceId, int doorIndex, uint32_t holidayId)
{
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT UseNumber FROM ACS_DEVICE_HOLIDAY WHERE HolidayID = ? ORDER BY KID LIMIT 1");
    select.BindInt64(1, holidayId);
    ACSSQLite3Query first = select.Query();
    if (first.AtEnd()) {
        first.Release();
        return InsertDeviceHolidayRow(deviceId, holidayId, DoorHolidayBit(doorIndex), true) ? 0 : -1;
    }
    const long long uses = first.Int64At(0) + 1;
    first.Release();
    ACSSQLite3Statement update = m_db.Prepare("UPDATE ACS_DEVICE_HOLIDAY SET UseNumber = ? WHERE HolidayID = ?");
    update.BindInt64(1, uses);
    update.BindInt64(2, holidayId);
    update.Execute();
    return update.LastFailed() ? -1 : 0;
}
