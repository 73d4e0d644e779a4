#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"


namespace {

const char kTimeZoneDays[] =
    "SELECT TimeID, WeekIndex, "
    "Time1_StartHour, Time1_StartMin, Time1_EndHour, Time1_EndMin, "
    "Time2_StartHour, Time2_StartMin, Time2_EndHour, Time2_EndMin, "
    "Time3_StartHour, Time3_StartMin, Time3_EndHour, Time3_EndMin, "
    "Time4_StartHour, Time4_StartMin, Time4_EndHour, Time4_EndMin "
    "FROM ACS_TIME WHERE TimeZoneID = ? ORDER BY WeekIndex";

const char kDoorGroupTimeZones[] =
    "SELECT TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable FROM ACS_TIME_GROUP "
    "WHERE TimeZoneID IN (SELECT TimeZoneID FROM ACS_DOOR_GROUP WHERE DoorGroupID %1) ORDER BY TimeZoneID";

TimeZoneDay_t ReadDay(const ACSSQLite3Query& row)
{
    TimeZoneDay_t day;
    day.TimeID = row.IntAt(0);
    day.WeekIndex = row.IntAt(1);
    // The seconds are not stored: they keep the default day's.
    for (int section = 0; section < 4; ++section) {
        const int column = 2 + section * 4;
        day.sections[section].nStartHour = row.IntAt(column);
        day.sections[section].nStartMinute = row.IntAt(column + 1);
        day.sections[section].nEndHour = row.IntAt(column + 2);
        day.sections[section].nEndMinute = row.IntAt(column + 3);
    }
    return day;
}

} // namespace

void RightManagerAnalyse::ReadTimeZoneRows(ACSSQLite3Query& rows, QList<Nexa::AcsTimeZone_t>& zones)
{
    zones.clear();
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsTimeZone_t zone;
        zone.TimeZoneID = static_cast<uint32_t>(rows.Int64At(0, zone.TimeZoneID));
        if (!rows.IsNullAt(1))
            zone.TimeZoneName = QString::fromUtf8(rows.ColumnText(1));
        zone.TimeZoneType = rows.IntAt(2, zone.TimeZoneType);
        zone.HolidayIndex = rows.IntAt(3, zone.HolidayIndex);
        zone.SpecialDayScheduleEnable = rows.IntAt(4, zone.SpecialDayScheduleEnable ? 1 : 0) != 0;

        ACSSQLite3Statement days = m_db.Prepare(kTimeZoneDays);
        days.BindInt64(1, zone.TimeZoneID);
        for (ACSSQLite3Query dayRows = days.Query(); !dayRows.AtEnd(); dayRows.Next())
            zone.vecDays.push_back(ReadDay(dayRows));
        zones.append(zone);
    }
    rows.Release();
    CleanUpDeletedDevices();
}

int RightManagerAnalyse::ReadTimeZones(const QString& select, QList<Nexa::AcsTimeZone_t>& zones)
{
    ACSSQLite3Query rows = m_db.QueryText(select.toUtf8().constData());
    ReadTimeZoneRows(rows, zones);
    return 0;
}

bool RightManagerAnalyse::ReadDoorGroupTimeZones(const std::vector<uint32_t>& doorGroupIds,
                                                 QList<Nexa::AcsTimeZone_t>& zones)
{
    if (doorGroupIds.empty())
        return false;
    ACSSQLite3Statement select;
    if (doorGroupIds.size() == 1) {
        select = m_db.Prepare(QString::fromLatin1(kDoorGroupTimeZones).arg(QStringLiteral("= ?")).toUtf8().constData());
        select.BindInt64(1, doorGroupIds.front());
    } else {
        // Any number of ids goes in as one bound array of integers.
        select = m_db.Prepare(QString::fromLatin1(kDoorGroupTimeZones)
                                  .arg(QStringLiteral("IN (SELECT value FROM json_each(?))"))
                                  .toUtf8()
                                  .constData());
        select.BindIdArray(1, doorGroupIds);
    }
    ACSSQLite3Query rows = select.Query();
    ReadTimeZoneRows(rows, zones);
    return true;
}
