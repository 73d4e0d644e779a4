// The holiday, always-open and always-closed time zones of a door, one row per door channel.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

int RightManagerAnalyse::SetDoorTimeGroups(int64_t doorId, unsigned holidayTimeZone, int alwaysOpenTimeZone,
                                           int alwaysCloseTimeZone)
{
    // A door without any of the three keeps no row, so the clean-up of unused time zones sees none of it.
    if (holidayTimeZone == 0 && alwaysOpenTimeZone == 0 && alwaysCloseTimeZone == 0) {
        ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_DOOR_SET_TIMEGROUP WHERE DoorUniqueID = ?1");
        remove.BindInt64(1, doorId);
        remove.Execute();
        return remove.LastFailed() ? -1 : 0;
    }

    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_DOOR_SET_TIMEGROUP WHERE DoorUniqueID = ?1 LIMIT 1");
    find.BindInt64(1, doorId);
    const bool found = !find.Query().AtEnd();
    ACSSQLite3Statement save = m_db.Prepare(
        found ? "UPDATE ACS_DOOR_SET_TIMEGROUP SET HolidayTimeGroup = ?2, AlwaysOpenTimeGroup = ?3, "
                "AlwayCloseTimeGroup = ?4 WHERE DoorUniqueID = ?1"
              : "INSERT INTO ACS_DOOR_SET_TIMEGROUP (DoorUniqueID, HolidayTimeGroup, AlwaysOpenTimeGroup, "
                "AlwayCloseTimeGroup) VALUES (?1, ?2, ?3, ?4)");
    save.BindInt64(1, doorId);
    save.BindInt64(2, static_cast<long long>(holidayTimeZone));
    save.BindInt(3, alwaysOpenTimeZone);
    save.BindInt(4, alwaysCloseTimeZone);
    save.Execute();
    return save.LastFailed() ? -1 : 0;
}

void RightManagerAnalyse::GetDoorTimeGroups(int64_t doorId, unsigned& holidayTimeZone, int& alwaysOpenTimeZone,
                                            int& alwaysCloseTimeZone)
{
    holidayTimeZone = 0;
    alwaysOpenTimeZone = 0;
    alwaysCloseTimeZone = 0;
    ACSSQLite3Statement select = m_db.Prepare("SELECT HolidayTimeGroup, AlwaysOpenTimeGroup, AlwayCloseTimeGroup "
                                              "FROM ACS_DOOR_SET_TIMEGROUP WHERE DoorUniqueID = ?1 LIMIT 1");
    select.BindInt64(1, doorId);
    const ACSSQLite3Query row = select.Query();
    if (row.AtEnd())
        return;
    holidayTimeZone = static_cast<unsigned>(row.Int64At(0));
    alwaysOpenTimeZone = row.IntAt(1);
    alwaysCloseTimeZone = row.IntAt(2);
}
