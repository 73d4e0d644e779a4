// The authority tables: created on first start, older ones given the columns of later releases.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QMutexLocker>
#include <QSet>

#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "koina/sqlitestorecheck.h"
#include "koina/sqlitestorecopy.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// One authority table as CreateAuthorityTables builds it. A missing table is created whole from
// columns; an existing one is only given the entries of added that it lacks. A later column
// therefore belongs in both: written only in columns, it never reaches a database that already has
// the table; written only in added, it is absent from a fresh table until the next start.
struct TableDefinition
{
    // Joined into the SQL text without quoting, so it has to be a plain identifier.
    const char* name;
    // The text between the parentheses of CREATE TABLE, without the parentheses themselves.
    const char* columns;
    // Columns added after the first release: added one by one to a table that exists.
    const char* const* added;
};

// Each entry is a whole column definition whose name ends at the first space. The closing nullptr
// is what stops the loop in CreateAuthorityTables, which has no count to go by. SQLite refuses ADD
// COLUMN for a primary key, a unique column, or NOT NULL without a default, so entries here stay
// nullable.
const char* const kTimeGroupAdded[] = {"HolidayIndex INTEGER NULL", "SpecialDayScheduleEnable INTEGER NULL", nullptr};
const char* const kHolidayAdded[] = {"SpecialDayGroupEnable INTEGER NULL", nullptr};
const char* const kAntiPassAdded[] = {"AntiPassBackName varchar(40) NULL", "AntiPassRemark varchar(40) NULL",
                                      "ResetTime INTEGER NULL", "AntiPassBackType INTEGER NULL",
                                      "TimeZoneID INTEGER NULL", nullptr};
const char* const kMultiDoorAdded[] = {"MultiDoorLockName varchar(40) NULL", "Remark varchar(40) NULL",
                                       "MultiDoorLockIdx INTEGER NULL", "LockType INTEGER NULL",
                                       "TimeZoneID INTEGER NULL", nullptr};
// The spelling AlwayCloseTimeGroup is the stored column name. Changing it here would add a second
// column to existing tables and leave their values behind in the old one.
const char* const kDoorSetAdded[] = {"AlwayCloseTimeGroup INTEGER NULL", nullptr};

// The order of the entries is free, since no table refers to another by a foreign key. KID INTEGER
// primary key is SQLite's row id, so an insert that leaves it out, as the one in TakeDeviceSlot
// does, is given one by the database; the KeyID beside it is an ordinary column. A nullptr as
// third value means no column was added later.
const TableDefinition kTables[] = {
    {"ACS_TIME_GROUP",
     "KID INTEGER primary key, TimeZoneID INTEGER, TimeZoneName varchar(50), TimeZoneType INTEGER, "
     "HolidayIndex INTEGER, SpecialDayScheduleEnable INTEGER",
     kTimeGroupAdded},
    {"ACS_TIME",
     "KID INTEGER primary key, TimeID INTEGER, TimeZoneID INTEGER, WeekIndex INTEGER, "
     "Time1_StartHour INTEGER, Time1_StartMin INTEGER, Time1_EndHour INTEGER, Time1_EndMin INTEGER, "
     "Time2_StartHour INTEGER, Time2_StartMin INTEGER, Time2_EndHour INTEGER, Time2_EndMin INTEGER, "
     "Time3_StartHour INTEGER, Time3_StartMin INTEGER, Time3_EndHour INTEGER, Time3_EndMin INTEGER, "
     "Time4_StartHour INTEGER, Time4_StartMin INTEGER, Time4_EndHour INTEGER, Time4_EndMin INTEGER",
     nullptr},
    {"ACS_DEVICE_TIMEGROUP",
     "KID INTEGER primary key, DeviceTimeZoneID INTEGER, TimeZoneID INTEGER, DeviceID INTEGER, "
     "DeviceTimeZoneSEQ INTEGER, UseNumber INTEGER, OperatorType INTEGER",
     nullptr},
    {"ACS_HOLIDAY",
     "KID INTEGER primary key, HolidayID INTEGER, HolidayName varchar(50), HolidayStartDate varchar(50), "
     "HolidayEndDate varchar(50), HolidayIsAtt INTEGER, HolidayIsLoop INTEGER, SpecialDayGroupEnable INTEGER, "
     "HolidayMemo varchar(150)",
     kHolidayAdded},
    {"ACS_DEVICE_HOLIDAY",
     "KID INTEGER primary key, DeviceHolidayID INTEGER, HolidayID INTEGER, DeviceID INTEGER, "
     "DeviceHolidaySEQ INTEGER, UseNumber INTEGER, OperatorType INTEGER",
     nullptr},
    {"ACS_DOOR_GROUP",
     "KID INTEGER primary key, DoorGroupID INTEGER, DoorGroupName varchar(50), TimeZoneID INTEGER, "
     "DoorGroupType INTEGER, OperatorTime varchar(20), OperatorType INTEGER",
     nullptr},
    {"ACS_DOOR_GROUP_USER",
     "KID INTEGER primary key, KeyID INTEGER, DoorGroupID INTEGER, UserID INTEGER, FirstEnter INTEGER DEFAULT 0, "
     "OperatorTime varchar(20), OperatorType INTEGER, PreDeviceNumber varchar(50), SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_DOOR_GROUP_DOOR",
     "KID INTEGER primary key, KeyID INTEGER, DoorGroupID INTEGER, DeviceID INTEGER, DoorUniqueID INTEGER, "
     "DoorID INTEGER, OperatorTime varchar(20), OperatorType INTEGER",
     nullptr},
    {"ACS_RIGHT_DOWN_EXCEPTION_TASK",
     "KeyID INTEGER primary key, TaskID INTEGER, TaskType INTEGER, TaskObjectID INTEGER, "
     "TaskObjectExtID varchar(50), TaskObjectName varchar(50), TaskObjectType INTEGER, "
     "TaskObjectOperType INTEGER, TaskObjectState INTEGER, TaskStartTime varchar(20), TaskProgress INTEGER, "
     "FailType INTEGER, FailDescribe varchar(100), TaskExtendInfo varchar(200)",
     nullptr},
    {"ACS_RIGHT_CONFIGURE",
     "KeyID INTEGER primary key, ConfigureType INTEGER, ConfigureValue INTEGER, ConfigureName varchar(50), "
     "ConfigureEnable INTEGER, ConfigureExtendInfo varchar(100)",
     nullptr},
    {"ACS_MULTICARD_USER",
     "KID INTEGER primary key, KeyID INTEGER, UserGroupID INTEGER, UserCodeID INTEGER, "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_MULTICARD_USERGROUP",
     "KID INTEGER primary key, KeyID INTEGER, UserGroupName varchar(30), OpenType INTEGER, "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_MULTICARD",
     "KID INTEGER primary key, KeyID varchar(50), DeviceID INTEGER, DoorID INTEGER, DoorUniqueID INTEGER, "
     "Enable INTEGER, GroupValidCounts varchar(100), GroupOpenTypes varchar(100), GroupIDs varchar(100), "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_ANTIPASS_ROUTE",
     "KID INTEGER primary key, KeyID INTEGER, AntiPassBackID INTEGER, ReadRoute varchar(60), "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_ANTIPASS",
     "KID INTEGER primary key, KeyID INTEGER, DeviceID INTEGER, DoorIdx INTEGER, AntiPassBackName varchar(40), "
     "AntiPassRemark varchar(40), ResetTime INTEGER, AntiPassBackType INTEGER, TimeZoneID INTEGER, "
     "Enable INTEGER, OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     kAntiPassAdded},
    {"ACS_ANTIPASS_USER",
     "KeyID INTEGER primary key, AntiPassID INTEGER, UserID INTEGER, OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_MULTIDOOR_QUEUE",
     "KID INTEGER primary key, KeyID INTEGER, MultiDoorLockID INTEGER, DoorQueue varchar(100), "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_MULTIDOOR",
     "KID INTEGER primary key, KeyID INTEGER, DeviceID INTEGER, MultiDoorLockName varchar(40), "
     "Remark varchar(40), MultiDoorLockIdx INTEGER, LockType INTEGER, TimeZoneID INTEGER, Enable INTEGER, "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     kMultiDoorAdded},
    {"ACS_REMOTECHECK",
     "KID INTEGER primary key, KeyID INTEGER, DeviceID INTEGER, DoorID INTEGER, DoorUniqueID INTEGER, "
     "Enable INTEGER, TimeZoneID INTEGER, OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_FIRSTENTER",
     "KID INTEGER primary key, KeyID INTEGER, DeviceID INTEGER, DoorID INTEGER, DoorUniqueID INTEGER, "
     "Enable INTEGER, TimeZoneID INTEGER, Status INTEGER, OperatorTime varchar(20), OperatorType INTEGER, "
     "SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_FIRSTENTER_USER",
     "KID INTEGER primary key, KeyID INTEGER, FirstEnterCardID INTEGER, UserID INTEGER, "
     "OperatorTime varchar(20), OperatorType INTEGER, SyncDeviceOK INTEGER",
     nullptr},
    {"ACS_DOOR_SET_TIMEGROUP",
     "KID INTEGER primary key, DoorUniqueID INTEGER, HolidayTimeGroup INTEGER, AlwaysOpenTimeGroup INTEGER, "
     "AlwayCloseTimeGroup INTEGER",
     kDoorSetAdded},
};

// A person's memberships are read by person on every person edit and for the persons a dialog lists: found
// through the index, not by walking every membership of the store. No index on the group column: without
// statistics the planner would walk the rows of every group of a device through it, slower than one scan.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS IX_DOOR_GROUP_USER_USER ON ACS_DOOR_GROUP_USER (UserID)",
};

// The longest device-person path the start-up accepts, in bytes.
constexpr int kMaxPathBytes = 259;

QSet<QByteArray> ColumnsOf(ACSSQLite3DB& db, const char* table)
{
    QSet<QByteArray> columns;
    ACSSQLite3Query query = db.QueryText(QByteArray("SELECT name FROM pragma_table_info('").append(table).append("')").constData());
    // The query already stands on its first row, so the end is tested before the first step.
    for (; !query.AtEnd(); query.Next())
        columns.insert(QByteArray(query.TextAt(0)));
    return columns;
}
} // namespace

// The one place that names the file: InitDatabase checks, opens and copies the store by this path,
// and the three must speak of the same file.
QString RightManagerAnalyse::DeviceDatabasePath()
{
    return GetConfigFilePath(QStringLiteral("ACSRightDeviceDbFile.db"));
}

// How the store check treats the device-person file. The table name has to stay the same as the
// one CreateDevicePersonTable creates, unusual spelling included.
Koina::SqliteStoreRule RightManagerAnalyse::DeviceStoreRule()
{
    Koina::SqliteStoreRule rule;
    rule.keepsCopy = true;
    rule.ownTable = QStringLiteral("ACS_DEVICE_PERSION");
    return rule;
}

// Two databases are set up here. The device-person store has its own file and is used under
// m_devicePersonMutex; the authority tables live in the person store, reached through the handle
// given. The first is opened even when there is no person store, the rest of the work then stays
// undone.
void RightManagerAnalyse::InitDatabase(sqlite3* personStore)
{
    // Comes before the check and the opening below, so that writes still waiting are not left over
    // while the file is examined or put back from its copy.
    m_devicePersonWriter.Flush();
    {
        // Held for this block only. CreateDevicePersonTable takes the same mutex further down, so
        // keeping it for the whole method would make the thread wait for itself if the mutex is
        // not recursive.
        QMutexLocker lock(&m_devicePersonMutex);
        // What every controller holds of every person is kept here: damage is put back from the last good
        // copy, which each clean close takes anew.
        const QString path = DeviceDatabasePath();
        // Done before Open, so that Open meets the file as the check left it. The result is kept
        // because it decides whether a failed opening still has to be reported.
        const Koina::SqliteStoreCheck checked = Koina::CheckSqliteStore(path, DeviceStoreRule());
        m_devicePersonDb.KeepCopyAtClose(path);
        // A folder in the file's place the check has told, with what to do.
        if (!m_devicePersonDb.Open(path.toUtf8().left(kMaxPathBytes).constData())
            && checked != Koina::SqliteStoreCheck::FolderInPlace)
            Facetta::DamagedStores::Note(
                QCoreApplication::translate("RightManagerAnalyse",
                                            "The database %1 could not be opened. What the controllers hold of "
                                            "each person cannot be read or saved until the client is started "
                                            "again with the file readable.")
                    .arg(QDir::toNativeSeparators(path)));
    }
    // A handle passed in wins; the reader store is only asked when the caller gave none.
    if (!personStore && m_readerStore)
        personStore = m_readerStore->GetSqliteHandle();
    // Nothing below can work without the person store. Leaving here also means that the
    // device-person table is not created and the timed retry is not started in this call.
    if (!personStore)
        return;
    // Has to come first: CreateAuthorityTables and the slot methods send their statements through
    // m_db.
    m_db.Attach(personStore);
    CreateAuthorityTables();
    InitDoorReaderInfo();
    CleanUpDeletedDevices();
    // Called with the mutex free, because it locks for itself.
    CreateDevicePersonTable();
    {
        // The copy is made after the table was created, so that one made on a first start already
        // holds ACS_DEVICE_PERSION. The lock is taken again because the handle belongs to the
        // shared store.
        QMutexLocker lock(&m_devicePersonMutex);
        Koina::KeepSqliteStoreCopy(m_devicePersonDb.Handle(), DeviceDatabasePath());
    }
    LoadTimedRetry();
}

// Runs on every start and changes nothing once the tables are complete: existing tables are kept,
// present columns are skipped and the index is only created when missing.
void RightManagerAnalyse::CreateAuthorityTables()
{
    for (const TableDefinition& table : kTables) {
        if (!m_db.HasTable(table.name)) {
            m_db.ExecuteText(QByteArray("CREATE TABLE ").append(table.name).append(" (").append(table.columns)
                                 .append(")").constData());
            // A table just created has the later columns already, as its column list includes
            // them.
            continue;
        }
        if (!table.added)
            continue;
        // Asking first keeps every start from logging a failed statement per column.
        const QSet<QByteArray> present = ColumnsOf(m_db, table.name);
        // Runs up to the closing nullptr. Rows that exist before a column is added read NULL in
        // it, so readers of these columns have to cope with NULL.
        for (const char* const* column = table.added; *column; ++column) {
            const QByteArray definition(*column);
            // The name is cut at the first space: "HolidayIndex INTEGER NULL" gives
            // "HolidayIndex". The comparison minds upper and lower case while SQLite does not, so
            // a name spelled differently here would be taken as missing and ADD COLUMN would fail
            // as a duplicate.
            if (!present.contains(definition.left(definition.indexOf(' '))))
                m_db.ExecuteText(QByteArray("ALTER TABLE ").append(table.name).append(" ADD COLUMN ")
                                     .append(definition).constData());
        }
    }
    // After the tables, since an index cannot be created on a table that is not there.
    for (const char* index : kIndexes)
        m_db.ExecuteText(index);
}

// Creates the table together with its index, under the mutex of the store. An existing table is
// left as it is, so a change to the definition below does not reach it.
void RightManagerAnalyse::CreateDevicePersonTable()
{
    QMutexLocker lock(&m_devicePersonMutex);
    // IsOpen is asked first, so that a store that failed to open is not queried.
    if (!m_devicePersonDb.IsOpen() || m_devicePersonDb.HasTable("ACS_DEVICE_PERSION"))
        return;
    // The unique index allows one row for each device, person code and message type; SQLite counts
    // NULLs as different, so rows with a NULL code or type are not held to that. The type name
    // sqlite_int64 contains INT, which is enough for SQLite to give the column integer affinity.
    m_devicePersonDb.ExecuteText(
        "CREATE TABLE ACS_DEVICE_PERSION (ID INTEGER NOT NULL primary key, DeviceID sqlite_int64 NOT NULL, "
        "UserCode INTEGER, MsgType INTEGER, DoorRight sqlite_int64, DeviceRecNo INTEGER); "
        "CREATE UNIQUE INDEX IX_DEVICE_PERSON ON ACS_DEVICE_PERSION (DeviceID ASC, UserCode ASC, MsgType ASC)");
}

// The last step of InitDatabase, reached only when the authority tables have been set up.
void RightManagerAnalyse::LoadTimedRetry()
{
    StartTimedRetry();
}
