/*
 * Checks what InitDatabase of the rights manager leaves in two databases: the person store the
 * caller hands in and a device file the manager opens itself. The first test passes an in-memory
 * store with one older table and then counts tables, columns and rows through Count; the second
 * passes no store. Both build a KorvaneTestEnv before the manager, since the device file is later
 * looked for in that environment's config directory.
 */
#include <QtTest>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "support/korvanetestenv.h"

namespace {
// Returns the first column of the first row, or -1 if the query can't be prepared or gives no row,
// so a broken query can't pass for an expected 0.
int Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    // Finalizing a null statement does nothing, so a failed prepare may come through here too.
    sqlite3_finalize(stmt);
    return value;
}
} // namespace

class TestRightManagerAnalyse : public QObject
{
    Q_OBJECT
private slots:
    void createsTablesAndUpdatesOlderOnes();
    void withoutPersonStoreOnlyTheDeviceFileOpens();
};

void TestRightManagerAnalyse::createsTablesAndUpdatesOlderOnes()
{
    KorvaneTestEnv env;
    sqlite3* persons = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &persons), SQLITE_OK);
    // A table of an earlier release, without its newer columns and with a row to keep.
    QCOMPARE(sqlite3_exec(persons, "CREATE TABLE ACS_HOLIDAY (KID INTEGER primary key, HolidayID INTEGER); "
                                   "INSERT INTO ACS_HOLIDAY (HolidayID) VALUES (7)",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    {
        RightManagerAnalyse rights;
        rights.InitDatabase(persons);
        rights.InitDatabase(persons); // a second start changes nothing
        QCOMPARE(Count(persons, "select count(*) from sqlite_master where type = 'table' and name like 'ACS_%'"), 22);
        QCOMPARE(Count(persons, "select count(*) from pragma_table_info('ACS_HOLIDAY') "
                                "where name = 'SpecialDayGroupEnable'"),
                 1);
        QCOMPARE(Count(persons, "select HolidayID from ACS_HOLIDAY"), 7);
        QCOMPARE(Count(persons, "select count(*) from pragma_table_info('ACS_TIME')"), 20);
        sqlite3* devices = rights.DeviceDatabaseHandle();
        QVERIFY(devices);
        QCOMPARE(Count(devices, "select count(*) from sqlite_master where name in ('ACS_DEVICE_PERSION', "
                                "'IX_DEVICE_PERSON')"),
                 2);
    }
    // The test owns this handle and closes it after the block above has destroyed the manager that
    // was using it.
    sqlite3_close(persons);
    QVERIFY(QFile::exists(env.ConfigDir() + QStringLiteral("/ACSRightDeviceDbFile.db")));
}

void TestRightManagerAnalyse::withoutPersonStoreOnlyTheDeviceFileOpens()
{
    KorvaneTestEnv env;
    RightManagerAnalyse rights;
    rights.InitDatabase(nullptr);
    QVERIFY(rights.DeviceDatabaseHandle());
    QVERIFY(!rights.PersonStoreHandle());
    QCOMPARE(Count(rights.DeviceDatabaseHandle(), "select count(*) from sqlite_master"), 0);
}

QTEST_GUILESS_MAIN(TestRightManagerAnalyse)
#include "tst_rightmanageranalyse.moc"
