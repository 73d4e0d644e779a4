// The person store's reader records of doors.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

namespace MeridModel {

namespace {
QString TextColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

_AcsReaderInfo ReaderOfRow(sqlite3_stmt* statement, int first)
{
    _AcsReaderInfo reader;
    reader.bDirection = sqlite3_column_int(statement, first) != 0;
    reader.bEnable = sqlite3_column_int(statement, first + 1) != 0;
    reader.strFirstReader = TextColumn(statement, first + 2);
    reader.strSecondReader = TextColumn(statement, first + 3);
    reader.bHoliday = sqlite3_column_int(statement, first + 4) != 0;
    return reader;
}
} // namespace

bool ACSUserDataManager::InitDoorReaderInfo()
{
    if (!m_db
        || !Exec("CREATE TABLE IF NOT EXISTS ACS_DOOR_READER (DoorID INTEGER PRIMARY KEY, Direction INTEGER, "
                 "Enable INTEGER, FirstReader TEXT, SecondReader TEXT, Holiday INTEGER DEFAULT 0)"))
        return false;
    // A table of an older store has no holiday column yet.
    sqlite3_stmt* probe = nullptr;
    const bool hasHoliday =
        sqlite3_prepare_v2(m_db, "SELECT Holiday FROM ACS_DOOR_READER LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return hasHoliday || Exec("ALTER TABLE ACS_DOOR_READER ADD COLUMN Holiday INTEGER DEFAULT 0");
}

bool ACSUserDataManager::AddDoorReader(qint64 doorId, const _AcsReaderInfo& reader)
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT OR REPLACE INTO ACS_DOOR_READER (DoorID, Direction, Enable, FirstReader, "
                           "SecondReader, Holiday) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    const QByteArray first = reader.strFirstReader.toUtf8();
    const QByteArray second = reader.strSecondReader.toUtf8();
    sqlite3_bind_int64(statement, 1, doorId);
    sqlite3_bind_int(statement, 2, reader.bDirection ? 1 : 0);
    sqlite3_bind_int(statement, 3, reader.bEnable ? 1 : 0);
    sqlite3_bind_text(statement, 4, first.constData(), first.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 5, second.constData(), second.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 6, reader.bHoliday ? 1 : 0);
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return written;
}

bool ACSUserDataManager::RemoveDoorReader(qint64 doorId)
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM ACS_DOOR_READER WHERE DoorID = ?", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, doorId);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

bool ACSUserDataManager::GetDoorReaderByDoorID(qint64 doorId, _AcsReaderInfo& reader) const
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT Direction, Enable, FirstReader, SecondReader, Holiday FROM ACS_DOOR_READER "
                           "WHERE DoorID = ?",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, doorId);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found)
        reader = ReaderOfRow(statement, 0);
    sqlite3_finalize(statement);
    return found;
}

bool ACSUserDataManager::GetAllDoorReaderInfo(QMap<qint64, _AcsReaderInfo>& readers) const
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT DoorID, Direction, Enable, FirstReader, SecondReader, Holiday FROM ACS_DOOR_READER",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        readers.insert(sqlite3_column_int64(statement, 0), ReaderOfRow(statement, 1));
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

} // namespace MeridModel
