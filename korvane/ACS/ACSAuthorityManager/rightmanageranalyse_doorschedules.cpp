// What the door parameter dialog saves for one door reaches the door's device: the time zones the door now
// uses (by the slot list the dialog keeps, "zone,slot;" entries) and the door's holiday switch.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"

namespace {

constexpr int kAllHolidaysSentAgain = 2;

struct SlotEntry
{
    uint32_t timeZoneId = 0;
    int slot = 0;
};

// Entries without a slot (the empty one after the last ";" among them) are left out.
QList<SlotEntry> ParseSlotList(const QString& slotList)
{
    QList<SlotEntry> entries;
    for (const QString& entry : slotList.split(QLatin1Char(';'))) {
        const int comma = entry.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        SlotEntry parsed;
        parsed.timeZoneId = entry.left(comma).trimmed().toUInt();
        parsed.slot = entry.mid(comma + 1).trimmed().toInt();
        if (parsed.slot > 0)
            entries.append(parsed);
    }
    return entries;
}

} // namespace

QList<Nexa::AcsTimeZone_t> RightManagerAnalyse::SlotListTimeZones(int64_t deviceId, const QString& slotList,
                                                                  bool takeSlots)
{
    QList<Nexa::AcsTimeZone_t> zones;
    for (const SlotEntry& entry : ParseSlotList(slotList)) {
        if (takeSlots && AddDeviceTimeZoneRef(entry.timeZoneId, deviceId) != 0)
            continue;
        // A copy: the cache may be reloaded while the download waits with the event loop running.
        if (const Nexa::AcsTimeZone_t* zone = FindTimeZone(entry.timeZoneId))
            zones.append(*zone);
    }
    return zones;
}

bool RightManagerAnalyse::DownTimeZonesToDevice(int64_t deviceId, QList<Nexa::AcsTimeZone_t>& zones,
                                                bool withProgress)
{
    if (zones.isEmpty())
        return true;
    // Built after the references were taken, so that the job knows the zones' slots.
    std::vector<DeviceDownJob_t> jobs;
    BuildDeviceJob(jobs, deviceId, 0, true);
    if (jobs.empty())
        return true;
    // Without the coordinator the task could only run out its wait.
    if (!m_pDownload)
        return false;
    if (withProgress)
        BeginDownloadProgress(nullptr, QString(), QString(), false);
    else
        WaitForRunningDownload();
    std::vector<void*> records;
    for (Nexa::AcsTimeZone_t& zone : zones)
        records.push_back(&zone);
    const int32_t taskId = CreateDownTask(&zones.first(), RightDownTask_t::TypeTimeZone);
    m_pDownload->RightDataDownData(jobs, records, RightDownTask_t::TypeTimeZone);
    return WaitTaskFinish(taskId);
}

bool RightManagerAnalyse::RightDataDownDoorSchedule(int64_t deviceId, int doorIndex, bool takeSlots, bool holidayOn,
                                                    const QString& slotList)
{
    // Every download that ran must have succeeded: a failed time-zone download is not hidden by a holiday
    // download that went through after it.
    bool result = true;
    if (takeSlots) {
        QList<Nexa::AcsTimeZone_t> zones = SlotListTimeZones(deviceId, slotList, true);
        result = DownTimeZonesToDevice(deviceId, zones, true);
    }

    if (!holidayOn)
        return RemoveDoorHoliday(deviceId, doorIndex) && result;

    const uint32_t bit = DoorHolidayBit(doorIndex);
    // A door the mask has no room for cannot take the holiday function.
    if (bit == 0)
        return result;
    uint32_t mask = 0;
    // The mask is stored before the download: a failed download leaves the door marked as on.
    if (ReadDeviceHolidayMask(deviceId, mask)) {
        mask |= bit;
        StoreDeviceHolidayMask(deviceId, mask);
    } else {
        mask = bit;
        InsertDeviceHolidayRow(deviceId, 1, mask, false);
    }
    // Sent even when the door was already on: the device may have lost them.
    QList<Holiday_t> holidays;
    QueryHolidayList(holidays);
    if (!holidays.isEmpty())
        result = DownHolidaysUnderProgress(holidays, deviceId, mask, kAllHolidaysSentAgain) && result;
    return result;
}

bool RightManagerAnalyse::RightDataDownDoorTimeZones(int64_t deviceId, const QString& slotList)
{
    QList<Nexa::AcsTimeZone_t> zones = SlotListTimeZones(deviceId, slotList, false);
    return DownTimeZonesToDevice(deviceId, zones, false);
}
