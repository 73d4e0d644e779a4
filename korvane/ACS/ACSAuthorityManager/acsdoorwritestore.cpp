/*
 * Keeps unanswered door writes as rows of one SQLite table, each row being a device id, a door
 * index and a JSON text with the rest of the write. Save() turns the write into text through
 * ToJson() and binds it to an insert; Load() steps through the rows in key order and rebuilds the
 * writes through FromJson(). The two converters share nothing but their key names, so a key
 * changed in one must change in the other. The connection belongs to the caller, and no
 * transaction is opened here.
 */
#include "ACS/ACSAuthorityManager/acsdoorwritestore.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The primary key over device and door is what lets the INSERT OR REPLACE in Save() overwrite: a
// second write for device 7, door 1 takes the place of the first, while door 2 gets a row of its
// own.
const char kCreate[] = "CREATE TABLE IF NOT EXISTS ACS_DOOR_WRITE_UNANSWERED (DeviceID INTEGER NOT NULL, "
                       "DoorIndex INTEGER NOT NULL, WriteData TEXT NOT NULL, PRIMARY KEY (DeviceID, DoorIndex))";

// A null connection gives false before SQLite is reached, so Save() and Remove(), which both call
// this first, need no null check of their own. SQLite's error text is not asked for; the caller
// learns only that the statement failed.
bool Exec(sqlite3* db, const char* sql)
{
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Each id is widened to qint64 because QJsonValue has no constructor for unsigned integers;
// 4294967295 therefore stays positive in the text.
QJsonArray Zones(const std::vector<uint32_t>& zones)
{
    QJsonArray array;
    for (const uint32_t zone : zones)
        array.append(qint64(zone));
    return array;
}

// The way back from the array form. A missing key arrives as an undefined value, whose toArray()
// is empty, so it reads as no zones. The numbers go through toLongLong() because
// QJsonValue::toInt() would give 0 for an id beyond the int range, such as 3000000000.
std::vector<uint32_t> Zones(const QJsonValue& value)
{
    std::vector<uint32_t> zones;
    for (const QJsonValue& zone : value.toArray())
        zones.push_back(uint32_t(zone.toVariant().toLongLong()));
    return zones;
}

// The device id and door index are left out because the row's key columns hold them.
// strikeFailureTold is not written either, so a write that was loaded starts with it false.
QByteArray ToJson(const AcsDoorWrite& write)
{
    QJsonObject reader;
    reader[QStringLiteral("direction")] = write.reader.bDirection;
    reader[QStringLiteral("enable")] = write.reader.bEnable;
    reader[QStringLiteral("first")] = write.reader.strFirstReader;
    reader[QStringLiteral("second")] = write.reader.strSecondReader;
    reader[QStringLiteral("holiday")] = write.reader.bHoliday;
    QJsonObject sent;
    sent[QStringLiteral("holidayZone")] = write.sent.holidayZone;
    sent[QStringLiteral("alwaysOpenZone")] = write.sent.alwaysOpenZone;
    sent[QStringLiteral("alwaysCloseZone")] = write.sent.alwaysCloseZone;
    sent[QStringLiteral("doorState")] = write.sent.doorState;
    sent[QStringLiteral("openMethod")] = write.sent.openMethod;
    sent[QStringLiteral("unlockHoldMs")] = write.sent.unlockHoldMs;
    // Leaving these keys out is itself the mark: FromJson() takes a record without weekSections as
    // firstSixOnly. Written with their defaults, they would make a six-field record compare as a
    // full one after the next load, with 0 and false as if they had been sent.
    if (!write.sent.firstSixOnly) {
        sent[QStringLiteral("closeTimeoutS")] = write.sent.closeTimeoutS;
        sent[QStringLiteral("breakInAlarm")] = write.sent.breakInAlarm;
        sent[QStringLiteral("timeOutAlarm")] = write.sent.timeOutAlarm;
        sent[QStringLiteral("duressAlarm")] = write.sent.duressAlarm;
        sent[QStringLiteral("sensorEnabled")] = write.sent.sensorEnabled;
        sent[QStringLiteral("lockTongueEnabled")] = write.sent.lockTongueEnabled;
        sent[QStringLiteral("interlockIndex")] = write.sent.interlockIndex;
        // The sections are raw bytes, which a JSON string cannot carry as they are; base64 is
        // plain ASCII, so the Latin-1 conversions in both directions lose nothing.
        sent[QStringLiteral("weekSections")] = QString::fromLatin1(write.sent.weekSections.toBase64());
    }
    QJsonObject object;
    // The 64-bit id is stored as decimal text: a JSON number read as a double is exact only up to
    // 2^53, and 9007199254740993 could come back as 9007199254740992.
    object[QStringLiteral("doorId")] = QString::number(write.doorId);
    object[QStringLiteral("openedName")] = write.openedName;
    object[QStringLiteral("doorName")] = write.doorName;
    object[QStringLiteral("storedHoliday")] = qint64(write.storedHoliday);
    object[QStringLiteral("chosenHoliday")] = qint64(write.chosenHoliday);
    object[QStringLiteral("chosenAlwaysOpen")] = qint64(write.chosenAlwaysOpen);
    object[QStringLiteral("chosenAlwaysClose")] = qint64(write.chosenAlwaysClose);
    object[QStringLiteral("holidaySelected")] = write.holidaySelected;
    object[QStringLiteral("pendingSlots")] = write.pendingSlots;
    object[QStringLiteral("reader")] = reader;
    object[QStringLiteral("reservedZones")] = Zones(write.reservedZones);
    object[QStringLiteral("formerZones")] = Zones(write.formerZones);
    object[QStringLiteral("overtakenZones")] = Zones(write.overtakenZones);
    object[QStringLiteral("sent")] = sent;
    object[QStringLiteral("holidayUnreserved")] = write.holidayUnreserved;
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Fails when the text is not a JSON object or has no usable doorId; the other keys fall back to 0,
// false or empty when absent. The write's deviceId and doorIndex are not touched, even on failure,
// and Load() relies on that to name the row it could not read.
bool FromJson(const QByteArray& text, AcsDoorWrite& write)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    bool numeric = false;
    // A missing key, or an id stored as a JSON number, makes toString() empty; the conversion then
    // fails and the row is rejected.
    write.doorId = object.value(QStringLiteral("doorId")).toString().toLongLong(&numeric);
    if (!numeric)
        return false;
    // Takes the same wide route as Zones(), so ids above the int range survive; a missing key
    // gives 0.
    const auto zone = [&object](const char* key) {
        return uint32_t(object.value(QLatin1String(key)).toVariant().toLongLong());
    };
    write.openedName = object.value(QStringLiteral("openedName")).toString();
    write.doorName = object.value(QStringLiteral("doorName")).toString();
    write.storedHoliday = zone("storedHoliday");
    write.chosenHoliday = zone("chosenHoliday");
    write.chosenAlwaysOpen = zone("chosenAlwaysOpen");
    write.chosenAlwaysClose = zone("chosenAlwaysClose");
    write.holidaySelected = object.value(QStringLiteral("holidaySelected")).toBool();
    write.pendingSlots = object.value(QStringLiteral("pendingSlots")).toString();
    const QJsonObject reader = object.value(QStringLiteral("reader")).toObject();
    write.reader.bDirection = reader.value(QStringLiteral("direction")).toBool();
    write.reader.bEnable = reader.value(QStringLiteral("enable")).toBool();
    write.reader.strFirstReader = reader.value(QStringLiteral("first")).toString();
    write.reader.strSecondReader = reader.value(QStringLiteral("second")).toString();
    write.reader.bHoliday = reader.value(QStringLiteral("holiday")).toBool();
    write.reservedZones = Zones(object.value(QStringLiteral("reservedZones")));
    write.formerZones = Zones(object.value(QStringLiteral("formerZones")));
    write.overtakenZones = Zones(object.value(QStringLiteral("overtakenZones")));
    const QJsonObject sent = object.value(QStringLiteral("sent")).toObject();
    write.sent.holidayZone = sent.value(QStringLiteral("holidayZone")).toInt();
    write.sent.alwaysOpenZone = sent.value(QStringLiteral("alwaysOpenZone")).toInt();
    write.sent.alwaysCloseZone = sent.value(QStringLiteral("alwaysCloseZone")).toInt();
    write.sent.doorState = sent.value(QStringLiteral("doorState")).toInt();
    write.sent.openMethod = sent.value(QStringLiteral("openMethod")).toInt();
    write.sent.unlockHoldMs = sent.value(QStringLiteral("unlockHoldMs")).toInt();
    // A write kept by an earlier version holds the first six fields alone.
    write.sent.firstSixOnly = !sent.contains(QStringLiteral("weekSections"));
    // In a row with the first six fields alone these read as 0, false and empty. They do not count
    // there, because operator== returns before it compares them when firstSixOnly is set.
    write.sent.closeTimeoutS = sent.value(QStringLiteral("closeTimeoutS")).toInt();
    write.sent.breakInAlarm = sent.value(QStringLiteral("breakInAlarm")).toBool();
    write.sent.timeOutAlarm = sent.value(QStringLiteral("timeOutAlarm")).toBool();
    write.sent.duressAlarm = sent.value(QStringLiteral("duressAlarm")).toBool();
    write.sent.sensorEnabled = sent.value(QStringLiteral("sensorEnabled")).toBool();
    write.sent.lockTongueEnabled = sent.value(QStringLiteral("lockTongueEnabled")).toBool();
    write.sent.interlockIndex = sent.value(QStringLiteral("interlockIndex")).toInt();
    write.sent.weekSections =
        QByteArray::fromBase64(sent.value(QStringLiteral("weekSections")).toString().toLatin1());
    write.holidayUnreserved = object.value(QStringLiteral("holidayUnreserved")).toBool();
    return true;
}
} // namespace

namespace AcsDoorWriteStore {

// The table has to exist before the insert is prepared, since SQLite resolves table names while
// preparing.
bool Save(sqlite3* db, const AcsDoorWrite& write)
{
    if (!Exec(db, kCreate))
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO ACS_DOOR_WRITE_UNANSWERED (DeviceID, DoorIndex, WriteData) "
                               "VALUES (?, ?, ?)",
                           -1, &statement, nullptr)
        != SQLITE_OK) {
        // A failed prepare leaves the statement null, and finalizing null does nothing.
        sqlite3_finalize(statement);
        return false;
    }
    const QByteArray text = ToJson(write);
    sqlite3_bind_int64(statement, 1, write.deviceId);
    sqlite3_bind_int(statement, 2, write.doorIndex);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes, so the binding does not hang
    // on the lifetime of text.
    sqlite3_bind_text(statement, 3, text.constData(), text.size(), SQLITE_TRANSIENT);
    // An insert yields no rows, so success is SQLITE_DONE at the first step; a locked or full
    // database gives another code and the result is false.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

// True means that the door has no row afterwards, not that one was there: a DELETE that matches
// nothing also ends in SQLITE_DONE. Creating the table first lets the call succeed on a store that
// never held a write.
bool Remove(sqlite3* db, int64_t deviceId, int doorIndex)
{
    if (!Exec(db, kCreate))
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "DELETE FROM ACS_DOOR_WRITE_UNANSWERED WHERE DeviceID = ? AND DoorIndex = ?", -1,
                           &statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_int64(statement, 1, deviceId);
    sqlite3_bind_int(statement, 2, doorIndex);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

std::vector<AcsDoorWrite> Load(sqlite3* db)
{
    return Load(db, nullptr);
}

// Keys of rejected rows are appended to unreadable, which is not cleared first; with a null
// pointer such rows are skipped silently.
std::vector<AcsDoorWrite> Load(sqlite3* db, std::vector<std::pair<int64_t, int>>* unreadable)
{
    std::vector<AcsDoorWrite> writes;
    sqlite3_stmt* statement = nullptr;
    // A store of an earlier version has no such table: nothing waits.
    if (!db
        || sqlite3_prepare_v2(db, "SELECT DeviceID, DoorIndex, WriteData FROM ACS_DOOR_WRITE_UNANSWERED "
                                  "ORDER BY DeviceID, DoorIndex",
                              -1, &statement, nullptr)
               != SQLITE_OK) {
        // With a null connection the prepare is skipped and the statement is still null, which
        // finalize accepts.
        sqlite3_finalize(statement);
        return writes;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        AcsDoorWrite write;
        // The key is read before the text is parsed, so that a row whose text fails can still be
        // reported by device and door.
        write.deviceId = sqlite3_column_int64(statement, 0);
        write.doorIndex = sqlite3_column_int(statement, 1);
        // The pointer belongs to SQLite and lasts only until the next step, so the QByteArray
        // below copies the bytes. An empty text gives a null pointer with length 0, hence an empty
        // array, which FromJson() rejects.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 2));
        const QByteArray data(text, sqlite3_column_bytes(statement, 2));
        if (FromJson(data, write))
            writes.push_back(write);
        else if (unreadable)
            unreadable->emplace_back(write.deviceId, write.doorIndex);
    }
    sqlite3_finalize(statement);
    return writes;
}

} // namespace AcsDoorWriteStore
