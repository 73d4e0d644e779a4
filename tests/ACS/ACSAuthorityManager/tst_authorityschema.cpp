// The authority tables on a person store's database: a first start, an older database brought up to
// date, a start without the store's connection, and a restart that keeps what was stored.
#include <QtTest>

#include <sqlite3.h>

#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {
// Gives the first column of the first row as an int. The start value of -1 comes back when the
// statement can't be prepared or yields no row, so a test expecting 0 tells an empty table from a
// failed query.
int Count(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    // The step runs only once prepare has succeeded, since a failed prepare leaves stmt null.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    // Reached on both paths: finalizing a null statement does nothing, while a statement left open
    // would keep sqlite3_close from closing the connection.
    sqlite3_finalize(stmt);
    return value;
}

// One "name type" string per column, in table order, so a single list comparison checks names,
// types and positions. A table that doesn't exist gives an empty list. The table name is pasted
// into the SQL, so pass plain literals.
QStringList Columns(sqlite3* db, const char* table)
{
    return SqliteRows(db, QByteArray("select name || ' ' || type from pragma_table_info('") + table + "')");
}


// The order matters: it is compared with sqlite_master sorted by rowid, which follows creation. A
// new table belongs at the position where it is created, and the total of 22 in
// olderTablesGetTheirLaterColumnsOnce must change with it.
const QStringList kTablesInOrder = {
    "ACS_TIME_GROUP", "ACS_TIME", "ACS_DEVICE_TIMEGROUP", "ACS_HOLIDAY", "ACS_DEVICE_HOLIDAY", "ACS_DOOR_GROUP",
    "ACS_DOOR_GROUP_USER", "ACS_DOOR_GROUP_DOOR", "ACS_RIGHT_DOWN_EXCEPTION_TASK", "ACS_RIGHT_CONFIGURE",
    "ACS_MULTICARD_USER", "ACS_MULTICARD_USERGROUP", "ACS_MULTICARD", "ACS_ANTIPASS_ROUTE", "ACS_ANTIPASS",
    "ACS_ANTIPASS_USER", "ACS_MULTIDOOR_QUEUE", "ACS_MULTIDOOR", "ACS_REMOTECHECK", "ACS_FIRSTENTER",
    "ACS_FIRSTENTER_USER", "ACS_DOOR_SET_TIMEGROUP"};
} // namespace

// Qt Test runs init and cleanup around each test slot, so every test starts with a new environment
// and an empty person database. The fixture owns the m_persons connection; managers are locals of
// the tests and are gone before cleanup closes it.
class TestAuthoritySchema : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStartCreatesEveryTableInOrder();
    void olderTablesGetTheirLaterColumnsOnce();
    void withoutStoreConnectionOnlyTheDeviceFileOpens();
    void restartKeepsRowsAndLeavesTheStoreItsConnection();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    sqlite3* m_persons = nullptr;
};

void TestAuthoritySchema::init()
{
    m_env.reset(new KorvaneTestEnv);
    // An in-memory database belongs to this one connection, so closing it discards all tables.
    QCOMPARE(sqlite3_open(":memory:", &m_persons), SQLITE_OK);
}

void TestAuthoritySchema::cleanup()
{
    sqlite3_close(m_persons);
    // Cleared so that a later cleanup can't close the same handle twice; closing null does
    // nothing.
    m_persons = nullptr;
    m_env.reset();
}

void TestAuthoritySchema::firstStartCreatesEveryTableInOrder()
{
    RightManagerAnalyse rights;
    rights.InitDatabase(m_persons);
    QCOMPARE(SqliteRows(m_persons, "select name from sqlite_master where type = 'table' order by rowid"), kTablesInOrder);
    QCOMPARE(Columns(m_persons, "ACS_DOOR_GROUP_USER"),
             (QStringList{"KID INTEGER", "KeyID INTEGER", "DoorGroupID INTEGER", "UserID INTEGER",
                          "FirstEnter INTEGER", "OperatorTime varchar(20)", "OperatorType INTEGER",
                          "PreDeviceNumber varchar(50)", "SyncDeviceOK INTEGER"}));
    // SQLite reports a default as the text of its expression, hence the string "0" and not a
    // number.
    QCOMPARE(SqliteRows(m_persons, "select dflt_value from pragma_table_info('ACS_DOOR_GROUP_USER') "
                              "where name = 'FirstEnter'"),
             QStringList{"0"});
    QCOMPARE(Columns(m_persons, "ACS_ANTIPASS_USER"),
             (QStringList{"KeyID INTEGER", "AntiPassID INTEGER", "UserID INTEGER", "OperatorType INTEGER",
                          "SyncDeviceOK INTEGER"}));
    // value(1) is the second column, after the row key; with a missing table it gives an empty
    // string and the comparison fails instead of reading out of range.
    QCOMPARE(Columns(m_persons, "ACS_MULTICARD").value(1), QStringLiteral("KeyID varchar(50)"));
    QCOMPARE(Columns(m_persons, "ACS_DOOR_SET_TIMEGROUP").last(), QStringLiteral("AlwayCloseTimeGroup INTEGER"));
    QCOMPARE(Columns(m_persons, "ACS_TIME").size(), 20);

    sqlite3* devices = rights.DeviceDatabaseHandle();
    QVERIFY(devices);
    // Without a filter on type the index is listed too, so any extra table or index in the device
    // file would fail here.
    QCOMPARE(SqliteRows(devices, "select name from sqlite_master order by rowid"),
             (QStringList{"ACS_DEVICE_PERSION", "IX_DEVICE_PERSON"}));
    QCOMPARE(Columns(devices, "ACS_DEVICE_PERSION"),
             (QStringList{"ID INTEGER", "DeviceID sqlite_int64", "UserCode INTEGER", "MsgType INTEGER",
                          "DoorRight sqlite_int64", "DeviceRecNo INTEGER"}));
    QCOMPARE(SqliteRows(devices, "select name from pragma_index_info('IX_DEVICE_PERSON')"),
             (QStringList{"DeviceID", "UserCode", "MsgType"}));
    // The index is unique: one row per device, person and record kind.
    QVERIFY(SqliteExec(devices, "insert into ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType) values (1, 2, 0)"));
    // Repeats the triple (1, 2, 0) just stored, so the insert has to be refused.
    QVERIFY(!SqliteExec(devices, "insert into ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType) values (1, 2, 0)"));
    QVERIFY(QFile::exists(m_env->ConfigDir() + QStringLiteral("/ACSRightDeviceDbFile.db")));
}

void TestAuthoritySchema::olderTablesGetTheirLaterColumnsOnce()
{
    // Tables of an earlier release, without their later columns, each with a row to keep.
    QVERIFY(SqliteExec(m_persons,
                       "CREATE TABLE ACS_ANTIPASS (KID INTEGER primary key, KeyID INTEGER, DeviceID INTEGER, "
                       "DoorIdx INTEGER, Enable INTEGER, OperatorTime varchar(20), OperatorType INTEGER, "
                       "SyncDeviceOK INTEGER);"
                       "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, DoorIdx, Enable) VALUES (3, 4294967301, 1, 1);"
                       "CREATE TABLE ACS_TIME (KID INTEGER primary key, TimeID INTEGER, TimeZoneID INTEGER);"
                       "INSERT INTO ACS_TIME (TimeID, TimeZoneID) VALUES (9, 2);"));
    const QStringList antiPassBefore = Columns(m_persons, "ACS_ANTIPASS");
    QStringList schemaAfterFirst;
    // Two starts on the same connection, each with its own manager. The first upgrades the tables
    // and its schema text is kept; the second must leave that text identical, which shows that no
    // column is added again.
    for (int start = 0; start < 2; ++start) {
        RightManagerAnalyse rights;
        rights.InitDatabase(m_persons);
        if (start == 0)
            schemaAfterFirst = SqliteRows(m_persons, "select sql from sqlite_master order by rowid");
        else
            QCOMPARE(SqliteRows(m_persons, "select sql from sqlite_master order by rowid"), schemaAfterFirst);
    }
    const QStringList added = {"AntiPassBackName varchar(40)", "AntiPassRemark varchar(40)", "ResetTime INTEGER",
                               "AntiPassBackType INTEGER", "TimeZoneID INTEGER"};
    // SQLite appends added columns at the end, so the expected list is the old columns followed by
    // the new ones in the order they are added.
    QCOMPARE(Columns(m_persons, "ACS_ANTIPASS"), antiPassBefore + added);
    // The device id is 2^32 + 5, which would turn into 5 if cut to 32 bits. Columns added without
    // a default read as null in rows that were already there.
    QCOMPARE(Count(m_persons, "select count(*) from ACS_ANTIPASS where KeyID = 3 and DeviceID = 4294967301 "
                              "and AntiPassBackName is null"),
             1);
    // A table without an update rule keeps the columns it has.
    QCOMPARE(Columns(m_persons, "ACS_TIME"), (QStringList{"KID INTEGER", "TimeID INTEGER", "TimeZoneID INTEGER"}));
    QCOMPARE(Count(m_persons, "select TimeID from ACS_TIME"), 9);
    // Two tables existed beforehand and the start creates the other 20.
    QCOMPARE(Count(m_persons, "select count(*) from sqlite_master where type = 'table'"), 22);
}

void TestAuthoritySchema::withoutStoreConnectionOnlyTheDeviceFileOpens()
{
    // A person store whose database never opened lends no connection.
    MeridModel::ACSUserDataManager store;
    // Declared after the store, so it is destroyed first and its pointer to the store stays valid
    // throughout.
    RightManagerAnalyse rights(nullptr, nullptr, &store);
    rights.InitDatabase(nullptr);
    QVERIFY(rights.DeviceDatabaseHandle());
    QVERIFY(!rights.PersonStoreHandle());
    // 0 and not -1: the device database answers queries but holds no tables.
    QCOMPARE(Count(rights.DeviceDatabaseHandle(), "select count(*) from sqlite_master"), 0);
    // This connection was never handed to the manager, so nothing may appear in it.
    QCOMPARE(Count(m_persons, "select count(*) from sqlite_master"), 0);
    // What the stores are asked without a connection gives nothing, and nothing ends the program.
    QCOMPARE(rights.GetExceptionCount(), 0);
    QVERIFY(rights.RightDataDownPerson(nullptr, 1, MeridModel::RightUserChanged));
    QVERIFY(rights.RightDataDownPersons(nullptr, std::vector<unsigned long>{1, 2}, MeridModel::RightUserDeleted));
}

void TestAuthoritySchema::restartKeepsRowsAndLeavesTheStoreItsConnection()
{
    QTemporaryDir folder;
    const QByteArray path = folder.filePath("persons.db").toUtf8();
    sqlite3* persons = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &persons), SQLITE_OK);
    {
        RightManagerAnalyse rights;
        rights.InitDatabase(persons);
        QVERIFY(SqliteExec(persons, "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, OperatorType) "
                              "VALUES (7, 'Lab', 1)"));
        // Goes into the device database, not the person file. The second manager must find record
        // number 12 through its own handle.
        QVERIFY(SqliteExec(rights.DeviceDatabaseHandle(),
                           "INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DeviceRecNo) "
                           "VALUES (4294967301, 5, 0, 12)"));
    }
    // The manager is gone and the store still holds its open connection.
    QVERIFY(SqliteExec(persons, "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName) VALUES (8, 'Hall')"));
    {
        RightManagerAnalyse rights;
        rights.InitDatabase(persons);
        QCOMPARE(SqliteRows(persons, "select DoorGroupName from ACS_DOOR_GROUP order by DoorGroupID"),
                 (QStringList{"Lab", "Hall"}));
        QCOMPARE(Count(rights.DeviceDatabaseHandle(),
                       "select DeviceRecNo from ACS_DEVICE_PERSION where DeviceID = 4294967301 and UserCode = 5"),
                 12);
    }
    // SQLITE_OK also shows that no statement on this connection was left unfinalized, since SQLite
    // would otherwise report it busy.
    QCOMPARE(sqlite3_close(persons), SQLITE_OK);
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAuthoritySchema)
#include "tst_authorityschema.moc"
