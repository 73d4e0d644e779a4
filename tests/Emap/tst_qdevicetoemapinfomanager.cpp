#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include "Emap/qdevicetoemapinfomanager.h"

class TestDeviceToEmapInfoManager : public QObject
{
    Q_OBJECT
private slots:
    void openCreatesTheTableOnce();
    void unopenableDatabaseGivesFalse();
};

void TestDeviceToEmapInfoManager::openCreatesTheTableOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device_emap_data.db"));
    {
        QDeviceToEmapInfoManager store(path);
        QVERIFY(store.Open());
        QVERIFY(store.Open());
    }
    QDeviceToEmapInfoManager again(path);
    QVERIFY(again.Open());

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "select name, type from pragma_table_info('device_emap_data') order by cid", -1,
                                &stmt, nullptr),
             SQLITE_OK);
    QStringList columns;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << QStringLiteral("%1 %2").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    // A 64-bit device id survives a round trip through the table.
    QCOMPARE(sqlite3_exec(db, "insert into device_emap_data values (9000000000123, 1, 0, 8000000000001)", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_prepare_v2(db, "select DEVICE_ID from device_emap_data", -1, &stmt, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int64(stmt, 0), Q_INT64_C(9000000000123));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    QCOMPARE(columns, QStringList({QStringLiteral("DEVICE_ID BIGINT"), QStringLiteral("DEVICE_CHANNEL INTEGER"),
                                   QStringLiteral("CHANNEL_TYPE INTEGER"), QStringLiteral("MAP_ID BIGINT")}));
}

void TestDeviceToEmapInfoManager::unopenableDatabaseGivesFalse()
{
    QTemporaryDir dir;
    QDeviceToEmapInfoManager store(dir.filePath(QStringLiteral("no/such/folder/device_emap_data.db")));
    QVERIFY(!store.Open());
    QVERIFY(!store.IsOpen());
}

QTEST_GUILESS_MAIN(TestDeviceToEmapInfoManager)
#include "tst_qdevicetoemapinfomanager.moc"
