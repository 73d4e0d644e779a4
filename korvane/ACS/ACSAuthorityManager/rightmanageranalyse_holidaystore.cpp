// The holiday store: ACS_HOLIDAY, read from the table on every query (holidays have no cache). A changed
// holiday marks the devices' copies of it for the next holiday download.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "meridmodel/keyallocator.h"

namespace {
const char kDateFormat[] = "yyyy-MM-dd";

QByteArray DateText(const QDate& date)
{
    return date.toString(QLatin1String(kDateFormat)).toUtf8();
}

// Insert and update read the holiday's values as ?1 (its id) to ?6.
bool RunWithHoliday(ACSSQLite3DB& db, const char* sql, const Holiday_t& holiday)
{
    ACSSQLite3Statement statement = db.Prepare(sql);
    statement.BindInt64(1, holiday.HolidayID);
    statement.BindText(2, holiday.HolidayName.toUtf8().constData());
    statement.BindText(3, DateText(holiday.HolidayStartDate).constData());
    statement.BindText(4, DateText(holiday.HolidayEndDate).constData());
    statement.BindInt(5, holiday.SpecialDayGroupEnable ? 1 : 0);
    statement.BindText(6, holiday.HolidayMemo.toUtf8().constData());
    statement.Execute();
    return !statement.LastFailed();
}

// In the caller's transaction, so that the id is noted as given together with its row.
bool InsertHolidayRow(ACSSQLite3DB& db, const Holiday_t& holiday)
{
    // HolidayIsAtt and HolidayIsLoop are always 1: nothing reads them.
    return RunWithHoliday(db,
                          "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, "
                          "HolidayIsAtt, HolidayIsLoop, SpecialDayGroupEnable, HolidayMemo) "
                          "VALUES (?1, ?2, ?3, ?4, 1, 1, ?5, ?6)",
                          holiday) &&
           MeridModel::KeyAllocator::NoteGiven(db.Handle(), MeridModel::KeyKind::HolidayId(), holiday.HolidayID);
}
} // namespace

int RightManagerAnalyse::QueryHolidayList(QList<Holiday_t>& holidays)
{
    holidays.clear();
    ACSSQLite3Query rows = m_db.QueryText("SELECT HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, "
                                          "HolidayMemo, SpecialDayGroupEnable FROM ACS_HOLIDAY");
    for (; !rows.AtEnd(); rows.Next()) {
        Holiday_t holiday;
        holiday.HolidayID = static_cast<uint32_t>(rows.Int64At(0, holiday.HolidayID));
        if (!rows.IsNullAt(1))
            holiday.HolidayName = QString::fromUtf8(rows.ColumnText(1));
        if (!rows.IsNullAt(2))
            holiday.HolidayStartDate = QDate::fromString(QString::fromUtf8(rows.ColumnText(2)), QLatin1String(kDateFormat));
        if (!rows.IsNullAt(3))
            holiday.HolidayEndDate = QDate::fromString(QString::fromUtf8(rows.ColumnText(3)), QLatin1String(kDateFormat));
        if (!rows.IsNullAt(4))
            holiday.HolidayMemo = QString::fromUtf8(rows.ColumnText(4));
        if (!rows.IsNullAt(5))
            holiday.SpecialDayGroupEnable = rows.IntAt(5) == 1;
        holidays.append(holiday);
    }
    return 0;
}

int RightManagerAnalyse::AddHoliday(const Holiday_t& holiday)
{
    ACSSQLite3Transaction save(m_db);
    return save.IsActive() && InsertHolidayRow(m_db, holiday) && save.Commit() ? 0 : -1;
}

int RightManagerAnalyse::SaveHoliday(const Holiday_t& holiday)
{
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive())
        return -1;
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_HOLIDAY WHERE HolidayID = ? LIMIT 1");
    find.BindInt64(1, holiday.HolidayID);
    bool ok = false;
    if (find.Query().AtEnd()) {
        ok = InsertHolidayRow(m_db, holiday);
    } else {
        ok = RunWithHoliday(m_db,
                            "UPDATE ACS_HOLIDAY SET HolidayName = ?2, HolidayStartDate = ?3, HolidayEndDate = ?4, "
                            "SpecialDayGroupEnable = ?5, HolidayMemo = ?6 WHERE HolidayID = ?1",
                            holiday);
    }
    // Every device's copy is out of date, also the ones that were in step.
    ok = ok && ExecuteWithId("UPDATE ACS_DEVICE_HOLIDAY SET OperatorType = 2 WHERE HolidayID = ?", holiday.HolidayID)
         && save.Commit();
    return ok ? 0 : -1;
}

int RightManagerAnalyse::DeleteHoliday(uint32_t holidayId, bool withDeviceRows)
{
    ACSSQLite3Transaction save(m_db);
    const bool ok = save.IsActive() && ExecuteWithId("DELETE FROM ACS_HOLIDAY WHERE HolidayID = ?", holidayId)
                    && (!withDeviceRows
                        || ExecuteWithId("DELETE FROM ACS_DEVICE_HOLIDAY WHERE HolidayID = ?", holidayId))
                    && save.Commit();
    return ok ? 0 : -1;
}
