// The time-zone store: ACS_TIME_GROUP with the zones' days in ACS_TIME, and the manager's cache of them
// that every other store names and finds time zones through. Writing a zone downloads nothing: the
// editors start the downloads.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include <QByteArray>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "meridmodel/keyallocator.h"

namespace {
const char kDayTable[] = "ACS_TIME";
constexpr int kDayKind = 2;
constexpr int kDayValues = 19;

const char kSelectTimeZones[] =
    "SELECT TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable FROM ACS_TIME_GROUP";

// Insert and update read the zone's values as ?1 (its id) to ?5.
bool RunWithTimeZone(ACSSQLite3DB& db, const char* sql, const TimeZone_t& zone)
{
    ACSSQLite3Statement statement = db.Prepare(sql);
    statement.BindInt64(1, zone.TimeZoneID);
    statement.BindText(2, zone.TimeZoneName.toUtf8().constData());
    statement.BindInt(3, zone.TimeZoneType);
    statement.BindInt(4, zone.HolidayIndex);
    statement.BindInt(5, zone.SpecialDayScheduleEnable ? 1 : 0);
    statement.Execute();
    return !statement.LastFailed();
}

bool InsertTimeZoneRow(ACSSQLite3DB& db, const TimeZone_t& zone)
{
    return RunWithTimeZone(db,
                           "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, "
                           "SpecialDayScheduleEnable) VALUES (?1, ?2, ?3, ?4, ?5)",
                           zone);
}
} // namespace

bool RightManagerAnalyse::ExecuteWithId(const char* sql, long long id)
{
    ACSSQLite3Statement statement = m_db.Prepare(sql);
    statement.BindInt64(1, id);
    statement.Execute();
    return !statement.LastFailed();
}

bool RightManagerAnalyse::InsertTimeZoneDays(const TimeZone_t& zone)
{
    if (zone.vecDays.empty())
        return true;
    // One statement for all days; the TimeIDs the caller may have set are replaced by new ones.
    QByteArray sql("INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, "
                   "Time1_StartHour, Time1_StartMin, Time1_EndHour, Time1_EndMin, "
                   "Time2_StartHour, Time2_StartMin, Time2_EndHour, Time2_EndMin, "
                   "Time3_StartHour, Time3_StartMin, Time3_EndHour, Time3_EndMin, "
                   "Time4_StartHour, Time4_StartMin, Time4_EndHour, Time4_EndMin) VALUES ");
    QByteArray tuple("(?");
    for (int i = 1; i < kDayValues; ++i)
        tuple += ",?";
    tuple += ')';
    for (size_t day = 0; day < zone.vecDays.size(); ++day) {
        if (day > 0)
            sql += ',';
        sql += tuple;
    }
    ACSSQLite3Statement insert = m_db.Prepare(sql.constData());
    const long long firstTimeId = GetNewKeyID(kDayKind);
    int index = 1;
    for (size_t day = 0; day < zone.vecDays.size(); ++day) {
        const TimeZoneDay_t& values = zone.vecDays[day];
        insert.BindInt64(index++, firstTimeId + static_cast<long long>(day));
        insert.BindInt64(index++, zone.TimeZoneID);
        insert.BindInt(index++, values.WeekIndex);
        // Seconds are not kept: the controllers take hours and minutes.
        for (const TimeZoneDay_t::Section& section : values.sections) {
            insert.BindInt(index++, section.nStartHour);
            insert.BindInt(index++, section.nStartMinute);
            insert.BindInt(index++, section.nEndHour);
            insert.BindInt(index++, section.nEndMinute);
        }
    }
    insert.Execute();
    return !insert.LastFailed();
}

void RightManagerAnalyse::GetTimeZoneList(QList<TimeZone_t>& zones)
{
    if (m_listTimeZones.isEmpty())
        LoadTimeZones();
    zones = m_listTimeZones;
}

int RightManagerAnalyse::LoadTimeZones()
{
    return ReadTimeZones(QString::fromLatin1(kSelectTimeZones), m_listTimeZones);
}

int RightManagerAnalyse::AddTimeZone(const TimeZone_t& zone)
{
    if (IsAllDayZone(zone.TimeZoneID))
        return 0;
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive() || !InsertTimeZoneRow(m_db, zone) || !InsertTimeZoneDays(zone) ||
        !MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::TimeZoneId(), zone.TimeZoneID) ||
        !save.Commit())
        return -1;
    if (!zone.vecDays.empty())
        AdvanceTableKey(QString::fromLatin1(kDayTable), static_cast<int32_t>(zone.vecDays.size()));
    m_listTimeZones.append(zone);
    emit SignalTimeZoneRefresh();
    return 0;
}

int RightManagerAnalyse::SaveTimeZone(const TimeZone_t& zone)
{
    if (IsAllDayZone(zone.TimeZoneID))
        return 0;
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive())
        return -1;
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_TIME_GROUP WHERE TimeZoneID = ? LIMIT 1");
    find.BindInt64(1, zone.TimeZoneID);
    bool ok = false;
    if (find.Query().AtEnd()) {
        ok = InsertTimeZoneRow(m_db, zone) &&
             MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::TimeZoneId(), zone.TimeZoneID);
    } else {
        ok = RunWithTimeZone(m_db,
                             "UPDATE ACS_TIME_GROUP SET TimeZoneName = ?2, TimeZoneType = ?3, HolidayIndex = ?4, "
                             "SpecialDayScheduleEnable = ?5 WHERE TimeZoneID = ?1",
                             zone);
    }
    ok = ok && ExecuteWithId("DELETE FROM ACS_TIME WHERE TimeZoneID = ?", zone.TimeZoneID)
         && InsertTimeZoneDays(zone) && save.Commit();
    if (!ok)
        return -1;
    if (!zone.vecDays.empty())
        AdvanceTableKey(QString::fromLatin1(kDayTable), static_cast<int32_t>(zone.vecDays.size()));
    if (TimeZone_t* cached = FindTimeZone(zone.TimeZoneID))
        *cached = zone;
    else
        m_listTimeZones.append(zone);
    emit SignalTimeZoneChange(static_cast<qlonglong>(zone.TimeZoneID), zone.TimeZoneName);
    return 0;
}

int RightManagerAnalyse::DeleteTimeZone(uint32_t timeZoneId, bool force)
{
    if (IsAllDayZone(timeZoneId))
        return 0;
    if (!force) {
        ACSSQLite3Statement live = m_db.Prepare("SELECT 1 FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = ? AND "
                                                "UseNumber > 0 AND IFNULL(OperatorType, -1) <> 3 LIMIT 1");
        live.BindInt64(1, timeZoneId);
        if (!live.Query().AtEnd())
            return -2;
    }
    ACSSQLite3Transaction save(m_db);
    const bool ok = save.IsActive() && ExecuteWithId("DELETE FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = ?", timeZoneId)
                    && ExecuteWithId("DELETE FROM ACS_TIME_GROUP WHERE TimeZoneID = ?", timeZoneId)
                    && ExecuteWithId("DELETE FROM ACS_TIME WHERE TimeZoneID = ?", timeZoneId) && save.Commit();
    if (!ok)
        return -1;
    const auto found = std::find_if(m_listTimeZones.begin(), m_listTimeZones.end(),
                                    [timeZoneId](const TimeZone_t& zone) { return zone.TimeZoneID == timeZoneId; });
    if (found != m_listTimeZones.end())
        m_listTimeZones.erase(found);
    emit SignalTimeZoneRefresh();
    return 0;
}

QString RightManagerAnalyse::GetTimeZoneName(uint32_t timeZoneId) const
{
    if (IsAllDayZone(timeZoneId))
        return tr("All Day Timezone");
    for (const TimeZone_t& zone : m_listTimeZones) {
        if (zone.TimeZoneID == timeZoneId)
            return zone.TimeZoneName;
    }
    return QString();
}

TimeZone_t* RightManagerAnalyse::FindTimeZone(uint32_t timeZoneId)
{
    if (IsAllDayZone(timeZoneId))
        return nullptr;
    for (TimeZone_t& zone : m_listTimeZones) {
        if (zone.TimeZoneID == timeZoneId)
            return &zone;
    }
    return nullptr;
}

bool RightManagerAnalyse::IsHolidayUsedByOtherTimeZone(uint32_t timeZoneId, uint32_t holidayId) const
{
    return std::any_of(m_listTimeZones.begin(), m_listTimeZones.end(), [&](const TimeZone_t& zone) {
        return zone.TimeZoneID != timeZoneId && static_cast<uint32_t>(zone.HolidayIndex) == holidayId;
    });
}

int RightManagerAnalyse::ClearTimeZoneHoliday(uint32_t holidayId)
{
    if (holidayId == 0)
        return -1;
    if (!ExecuteWithId("UPDATE ACS_TIME_GROUP SET HolidayIndex = 0 WHERE HolidayIndex = ?", holidayId))
        return -1;
    for (TimeZone_t& zone : m_listTimeZones) {
        if (static_cast<uint32_t>(zone.HolidayIndex) == holidayId)
            zone.HolidayIndex = 0;
    }
    return 0;
}
