#include "meridmodel/keyallocator.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"

namespace MeridModel {

namespace {
// The keys read from the stores at once: an import takes thousands of consecutive keys from one read.
constexpr qint64 kWindow = 4096;

const char kRecordsStore[] = "AccessControl.db";
const char kDeviceRightsStore[] = "ACSRightDeviceDbFile.db";

struct Connection
{
    sqlite3* db = nullptr;
    bool own = false;
    ~Connection()
    {
        if (own)
            sqlite3_close(db);
    }
};

bool HoldsTable(sqlite3* db, const char* table, bool& holds)
{
    sqlite3_stmt* statement = nullptr;
    holds = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    const int step = sqlite3_step(statement);
    holds = step == SQLITE_ROW;
    sqlite3_finalize(statement);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

// The keys from first to end that the lists of the column name: each list is text of keys between commas.
bool ReadNamedInLists(sqlite3* db, const KeyNaming& naming, qint64 first, qint64 end, std::set<qint64>& named)
{
    std::string sql = std::string("SELECT ") + naming.column + " FROM " + naming.table + " WHERE " + naming.column +
                      " IS NOT NULL";
    if (naming.rowsOfKind)
        sql += std::string(" AND (") + naming.rowsOfKind + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        for (const QByteArray& part : QByteArray(text ? text : "").split(',')) {
            bool number = false;
            const qint64 key = part.trimmed().toLongLong(&number);
            if (number && key >= first && key <= end)
                named.insert(key);
        }
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// The keys from first to end that the column names. Table and column names are the kinds' own constants.
bool ReadNamed(sqlite3* db, const KeyNaming& naming, qint64 first, qint64 end, std::set<qint64>& named)
{
    bool holds = false;
    if (!HoldsTable(db, naming.table, holds))
        return false;
    // A table some module makes only once it is used names nothing yet.
    if (!holds)
        return true;
    if (naming.keyList)
        return ReadNamedInLists(db, naming, first, end, named);
    std::string sql = std::string("SELECT DISTINCT CAST(") + naming.column + " AS INTEGER) FROM " + naming.table +
                      " WHERE " + naming.column + " BETWEEN ?1 AND ?2";
    if (naming.rowsOfKind)
        sql += std::string(" AND (") + naming.rowsOfKind + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_int64(statement, 1, first);
    sqlite3_bind_int64(statement, 2, end);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        named.insert(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

bool SelectNumber(sqlite3* db, const std::string& sql, const char* text, qint64& number, bool& found)
{
    sqlite3_stmt* statement = nullptr;
    found = false;
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    if (text)
        sqlite3_bind_text(statement, 1, text, -1, SQLITE_STATIC);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        number = sqlite3_column_int64(statement, 0);
        found = true;
    }
    sqlite3_finalize(statement);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

// A setting that holds text (written by hand, or by another program) counts as the number it starts with, as
// SQLite casts it, and is written back as a number when it moves on: compared as text it would stay above every
// number and never move again.
bool ReadSetting(sqlite3* store, const char* key, qint64& value)
{
    bool found = false;
    value = 0;
    qint64 kept = 0;
    if (!SelectNumber(store, "SELECT typeof(IntValue) <> 'integer' FROM ACS_PERSON_CONFIG WHERE ConfigKey = ?1 "
                             "AND IntValue IS NOT NULL",
                      key, kept, found))
        return false;
    if (found && kept != 0)
        WKL_ERROR("person store: the setting %s holds no whole number; it is read as the number it starts with", key);
    return SelectNumber(store, "SELECT CAST(IntValue AS INTEGER) FROM ACS_PERSON_CONFIG WHERE ConfigKey = ?1", key,
                        value, found);
}

// Writes the setting as the larger (or, for the lowest key given, the smaller) of what it held and value.
bool MoveSetting(sqlite3* store, const char* key, qint64 value, bool down)
{
    const char* sql = down ? "INSERT INTO ACS_PERSON_CONFIG (ConfigKey, IntValue) VALUES (?1, ?2) "
                             "ON CONFLICT (ConfigKey) DO UPDATE SET IntValue = CASE WHEN "
                             "IFNULL(CAST(IntValue AS INTEGER), 0) <= 0 THEN excluded.IntValue "
                             "ELSE MIN(CAST(IntValue AS INTEGER), excluded.IntValue) END"
                           : "INSERT INTO ACS_PERSON_CONFIG (ConfigKey, IntValue) VALUES (?1, ?2) "
                             "ON CONFLICT (ConfigKey) DO UPDATE SET IntValue = MAX(IFNULL(CAST(IntValue AS INTEGER), 0), "
                             "excluded.IntValue)";
    sqlite3_stmt* statement = nullptr;
    if (!store || sqlite3_prepare_v2(store, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement, 2, value);
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return written;
}
} // namespace

const KeyKind& KeyKind::PersonCode()
{
    // Person codes travel to the controllers and through the import as unsigned 32-bit numbers.
    static const KeyKind kind{
        "PersonCodeCounter",
        4294967295LL,
        {
            {nullptr, "ACM_owner", "OWNER_CODE", nullptr},
            // The person's face and fingerprints.
            {nullptr, "ACS_OWNER_FACEDATA", "UserCode", nullptr},
            {nullptr, "Finger_table", "OWNER_CODE", nullptr},
            // The authority tables: door groups, multi-card groups, anti-passback, first entry, and the
            // person downloads that failed and wait to be tried again.
            {nullptr, "ACS_DOOR_GROUP_USER", "UserID", nullptr},
            {nullptr, "ACS_MULTICARD_USER", "UserCodeID", nullptr},
            {nullptr, "ACS_ANTIPASS_USER", "UserID", nullptr},
            {nullptr, "ACS_FIRSTENTER_USER", "UserID", nullptr},
            {nullptr, "ACS_RIGHT_DOWN_EXCEPTION_TASK", "TaskObjectID", "TaskObjectType IN (0, 2)"},
            // The access records and the person's linked video.
            {kRecordsStore, "access_record", "PERSON_ID", nullptr},
            {kRecordsStore, "person_link", "PERSON_CODE", "DEPARTMENT = 0"},
            // What the controllers hold of each person: rights a controller kept after the person went.
            {kDeviceRightsStore, "ACS_DEVICE_PERSION", "UserCode", nullptr},
        }};
    return kind;
}

const KeyKind& KeyKind::DepartmentId()
{
    static const KeyKind kind{
        "DepartmentIdCounter",
        std::numeric_limits<qint64>::max(),
        {
            {nullptr, "Department_table", "DEPT_ID", nullptr},
            {nullptr, "Department_table", "PARENT_ID", nullptr},
            {nullptr, "ACM_owner", "DEPT_ID", nullptr},
            // A department's linked video is a link row of the department kind, its id in the code column.
            {kRecordsStore, "person_link", "PERSON_CODE", "DEPARTMENT = 1"},
        }};
    return kind;
}

const KeyKind& KeyKind::TimeZoneId()
{
    // The authority store lies in the person store. Time zones travel as int32; a zone id still named by a
    // door's settings, a door group, a rule or a controller's slot would hand those to a new zone.
    static const KeyKind kind{
        "TimeZoneIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_TIME_GROUP", "TimeZoneID", nullptr},
            {nullptr, "ACS_TIME", "TimeZoneID", nullptr},
            {nullptr, "ACS_DEVICE_TIMEGROUP", "TimeZoneID", nullptr},
            {nullptr, "ACS_DOOR_GROUP", "TimeZoneID", nullptr},
            {nullptr, "ACS_ANTIPASS", "TimeZoneID", nullptr},
            {nullptr, "ACS_MULTIDOOR", "TimeZoneID", nullptr},
            {nullptr, "ACS_REMOTECHECK", "TimeZoneID", nullptr},
            {nullptr, "ACS_FIRSTENTER", "TimeZoneID", nullptr},
            {nullptr, "ACS_DOOR_SET_TIMEGROUP", "HolidayTimeGroup", nullptr},
            {nullptr, "ACS_DOOR_SET_TIMEGROUP", "AlwaysOpenTimeGroup", nullptr},
            {nullptr, "ACS_DOOR_SET_TIMEGROUP", "AlwayCloseTimeGroup", nullptr},
        }};
    return kind;
}

// The authority objects' keys travel as int32 (to the controllers, into download tasks). Each list holds
// the rows that would hand something to a new object on a reused key.
const KeyKind& KeyKind::HolidayId()
{
    // A holiday's device rows (its doors on each controller) and the special-day zones that follow it. Holiday
    // ids fill the range below the smallest holiday first.
    static const KeyKind kind{
        "HolidayIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_HOLIDAY", "HolidayID", nullptr},
            // A device's row of its holiday doors alone counts no uses and names no holiday.
            {nullptr, "ACS_DEVICE_HOLIDAY", "HolidayID", "UseNumber IS NOT NULL"},
            {nullptr, "ACS_TIME_GROUP", "HolidayIndex", "TimeZoneType = 1"},
        },
        "HolidayIdLowest"};
    return kind;
}

const KeyKind& KeyKind::DoorGroupId()
{
    // Its doors, its members (the persons' rights) and a failed download kept to be tried again.
    static const KeyKind kind{
        "DoorGroupIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_DOOR_GROUP", "DoorGroupID", nullptr},
            {nullptr, "ACS_DOOR_GROUP_DOOR", "DoorGroupID", nullptr},
            {nullptr, "ACS_DOOR_GROUP_USER", "DoorGroupID", nullptr},
            {nullptr, "ACS_RIGHT_DOWN_EXCEPTION_TASK", "TaskObjectID", "TaskObjectType = 1"},
        }};
    return kind;
}

const KeyKind& KeyKind::FirstEnterRuleId()
{
    static const KeyKind kind{
        "FirstEnterIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_FIRSTENTER", "KeyID", nullptr},
            {nullptr, "ACS_FIRSTENTER_USER", "FirstEnterCardID", nullptr},
        }};
    return kind;
}

const KeyKind& KeyKind::MultiCardUserGroupId()
{
    // Its members, and the multi-card rules that list it among their groups.
    static const KeyKind kind{
        "MultiCardUserGroupIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_MULTICARD_USERGROUP", "KeyID", nullptr},
            {nullptr, "ACS_MULTICARD_USER", "UserGroupID", nullptr},
            {nullptr, "ACS_MULTICARD", "GroupIDs", nullptr, true},
        }};
    return kind;
}

const KeyKind& KeyKind::AntiPassBackRuleId()
{
    static const KeyKind kind{
        "AntiPassBackIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_ANTIPASS", "KeyID", nullptr},
            {nullptr, "ACS_ANTIPASS_ROUTE", "AntiPassBackID", nullptr},
            {nullptr, "ACS_ANTIPASS_USER", "AntiPassID", nullptr},
        }};
    return kind;
}

const KeyKind& KeyKind::MultiDoorRuleId()
{
    static const KeyKind kind{
        "MultiDoorIdCounter",
        2147483647LL,
        {
            {nullptr, "ACS_MULTIDOOR", "KeyID", nullptr},
            {nullptr, "ACS_MULTIDOOR_QUEUE", "MultiDoorLockID", nullptr},
        }};
    return kind;
}

KeyAllocator::KeyAllocator(const KeyKind& kind, sqlite3* store, const QString& folder, NamedElsewhere namedElsewhere,
                           BeforeRead beforeRead, Given given)
    : m_kind(kind), m_store(store), m_folder(folder), m_namedElsewhere(std::move(namedElsewhere)),
      m_beforeRead(std::move(beforeRead)), m_heard(std::move(given))
{
}

KeyAllocator::~KeyAllocator()
{
    if (!m_offerSpace.empty())
        GiveBack(m_offerSpace, this);
}

bool KeyAllocator::ReadCounter(sqlite3* store, const KeyKind& kind, qint64& counter)
{
    return ReadSetting(store, kind.counterKey, counter);
}

bool KeyAllocator::WriteCounter(sqlite3* store, const KeyKind& kind, qint64 counter)
{
    return MoveSetting(store, kind.counterKey, counter, false);
}

bool KeyAllocator::NoteGiven(sqlite3* store, const KeyKind& kind, qint64 key)
{
    if (key <= 0)
        return true;
    if (kind.lowestKey && !MoveSetting(store, kind.lowestKey, key, true))
        return false;
    return WriteCounter(store, kind, key < std::numeric_limits<qint64>::max() ? key + 1 : key);
}

qint64 KeyAllocator::StoreFloor() const
{
    qint64 counter = 0;
    qint64 highest = 0;
    bool found = false;
    const KeyNaming& own = m_kind.namedBy.front();
    if (!ReadCounter(m_store, m_kind, counter) ||
        !SelectNumber(m_store, std::string("SELECT MAX(") + own.column + ") FROM " + own.table, nullptr, highest,
                      found))
        return 0;
    const qint64 aboveHighest = highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
    return std::max<qint64>({1, counter, aboveHighest});
}

bool KeyAllocator::Named(const QVector<qint64>& keys, std::set<qint64>& named)
{
    named.clear();
    if (keys.isEmpty())
        return true;
    const auto range = std::minmax_element(keys.begin(), keys.end());
    std::set<qint64> found;
    if (!ReadKeys(*range.first, *range.second, found))
        return false;
    for (const qint64 key : keys) {
        if (found.count(key) != 0 || (m_namedElsewhere && m_namedElsewhere(key)))
            named.insert(key);
    }
    return true;
}

bool KeyAllocator::ReadKeys(qint64 first, qint64 end, std::set<qint64>& named) const
{
    if (!m_store)
        return false;
    for (const KeyNaming& naming : m_kind.namedBy) {
        if (!naming.storeFile) {
            if (!ReadNamed(m_store, naming, first, end, named)) {
                WKL_ERROR("person store: the keys named in %s.%s cannot be read: %s", naming.table, naming.column,
                          sqlite3_errmsg(m_store));
                return false;
            }
            continue;
        }
        // Another store: one that is not there names nothing; one that cannot be read is told, and its owner
        // sets it aside and puts back its last good copy as it opens it.
        const QString path = QDir(m_folder).filePath(QString::fromLatin1(naming.storeFile));
        if (m_folder.isEmpty() || !QFileInfo(path).isFile())
            continue;
        Connection other;
        other.own = true;
        bool read = sqlite3_open_v2(path.toUtf8().constData(), &other.db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        if (read) {
            sqlite3_busy_timeout(other.db, Koina::SqliteBusyWaitMs());
            read = ReadNamed(other.db, naming, first, end, named);
        }
        if (!read)
            WKL_ERROR("The keys named in %s of %s cannot be read", naming.table, qPrintable(path));
    }
    return true;
}

qint64 KeyAllocator::FirstFreeFrom(qint64 first)
{
    const qint64 last = m_kind.last;
    while (first >= 1 && first <= last) {
        const qint64 end = last - first < kWindow - 1 ? last : first + kWindow - 1;
        if (first < m_windowFirst || end > m_windowEnd) {
            m_windowNamed.clear();
            m_windowFirst = 0;
            m_windowEnd = -1;
            if (!ReadKeys(first, end, m_windowNamed))
                return -1;
            m_windowFirst = first;
            m_windowEnd = end;
        }
        for (qint64 key = first;; ++key) {
            if (m_windowNamed.count(key) == 0 && Take(key))
                return key;
            if (key == end)
                break;
        }
        if (end == last)
            return 0;
        first = end + 1;
    }
    return 0;
}

bool KeyAllocator::Free(qint64 key) const
{
    return m_given.count(key) == 0 && !(m_namedElsewhere && m_namedElsewhere(key));
}

qint64 KeyAllocator::FreeBelow()
{
    const KeyNaming& own = m_kind.namedBy.front();
    qint64 smallest = 0;
    qint64 lowest = 0;
    bool stored = false;
    if (!SelectNumber(m_store, std::string("SELECT MIN(CAST(") + own.column + " AS INTEGER)) FROM " + own.table,
                      nullptr, smallest, stored) ||
        !ReadSetting(m_store, m_kind.lowestKey, lowest))
        return -1;
    qint64 bound = smallest;
    if (lowest > 0) {
        bound = stored ? std::min(smallest, lowest) : lowest;
        stored = true;
    }
    if (!stored || bound < 2)
        return 0;
    for (qint64 end = std::min(bound - 1, m_kind.last); end >= 1;) {
        const qint64 first = end > kWindow ? end - kWindow + 1 : 1;
        std::set<qint64> named;
        if (!ReadKeys(first, end, named))
            return -1;
        for (qint64 key = end; key >= first; --key) {
            if (named.count(key) == 0 && Take(key))
                return key;
        }
        end = first - 1;
    }
    return 0;
}

qint64 KeyAllocator::Next()
{
    if (m_beforeRead && !m_readBefore) {
        m_beforeRead();
        m_readBefore = true;
    }
    if (m_kind.lowestKey) {
        const qint64 below = FreeBelow();
        if (below < 0)
            return 0;
        if (below > 0) {
            m_given.insert(below);
            if (m_heard)
                m_heard(below);
            return below;
        }
    }
    const qint64 floor = StoreFloor();
    if (floor == 0)
        return 0;
    qint64 start = 0;
    if (floor <= m_kind.last)
        start = std::max(floor, m_next);
    else if (m_next != 0)
        start = m_next;  // at the top already: on from the last key given below it
    qint64 key = start != 0 ? FirstFreeFrom(start) : 0;
    if (key == 0) {
        // The keys above are used up: the lowest one nothing names is given instead.
        key = FirstFreeFrom(1);
        if (key == 0)
            WKL_ERROR("person store: no key is left to give for %s", m_kind.counterKey);
    }
    if (key <= 0)
        return 0;
    m_given.insert(key);
    m_next = key < m_kind.last ? key + 1 : key;
    if (m_heard)
        m_heard(key);
    return key;
}

} // namespace MeridModel
