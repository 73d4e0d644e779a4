// The client's SQLite stores at open: a damaged file is set aside under a dated name, a new store takes its
// place and saves again, and the operator is told; a healthy store, or one busy in another connection, is
// left as it is.

#include <functional>

#include <QtTest>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "Emap/qdevicetoemapinfomanager.h"
#include "facetta/damagedstores.h"
#include "koina/sqlitestorecheck.h"
#include "orbsdk/orbsdkalarmlog.h"
#include "support/testfiles.h"

using TestFiles::ReadAll;
using TestFiles::WriteAll;

namespace {
// One store as its owner opens it: a save of row n through the owner, and how many rows the store holds.
struct Store
{
    const char* file;
    std::function<bool(const QString& path, int n)> save;
    const char* count;
};

const Store& StoreNamed(const QString& file)
{
    static const Store stores[] = {
        {"AlarmScheme.db",
         [](const QString& path, int n) {
             AlarmSchemeDatabaseParser parser(path);
             return parser.IsOpen()
                 && parser.SaveOpenState(AlarmEventKey_t(QStringLiteral("%1$1$0$1").arg(n), 3), true) == 0;
         },
         "select count(*) from AlarmUniqueID"},
        {"device_emap_data.db",
         [](const QString& path, int n) {
             QDeviceToEmapInfoManager positions(path);
             return positions.Init() && positions.AddPosition(n, 0, 0, 7);
         },
         "select count(*) from device_emap_data"},
        {"adm_log_alarm.db",
         [](const QString& path, int n) {
             OrbSdk::CAlarmLog log(QFileInfo(path).absolutePath().toStdString());
             OrbSdk::AlarmLogRow row;
             row.deviceCode = n;
             row.alarmDate = "2024-05-01 10:00:00";
             return log.Write({row});
         },
         "select count(*) from adm_log_alarm"},
    };
    for (const Store& store : stores) {
        if (file == QLatin1String(store.file))
            return store;
    }
    return stores[0];
}

int Count(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

QStringList SetAsideBeside(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath())
        .entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}
} // namespace

class TestSqliteStoreCheck : public QObject
{
    Q_OBJECT
private slots:
    void init() { Facetta::DamagedStores::TakeNotes(); }
    void damagedStoreIsSetAsideAndANewOneSaves_data();
    void damagedStoreIsSetAsideAndANewOneSaves();
    void healthyStoreIsLeftAsItIs_data();
    void healthyStoreIsLeftAsItIs();
    void storeBusyInAnotherConnectionIsNotJudged();
    void folderInPlaceOfAStoreIsToldOnceAndLeftAsItIs_data() { healthyStoreIsLeftAsItIs_data(); }
    void folderInPlaceOfAStoreIsToldOnceAndLeftAsItIs();
};

void TestSqliteStoreCheck::damagedStoreIsSetAsideAndANewOneSaves_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    for (const char* file : {"AlarmScheme.db", "device_emap_data.db", "adm_log_alarm.db"}) {
        for (const char* damage : {"cut", "garbage", "overwritten header"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(damage))))
                << QString::fromLatin1(file) << QString::fromLatin1(damage);
    }
}

void TestSqliteStoreCheck::damagedStoreIsSetAsideAndANewOneSaves()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    const Store& store = StoreNamed(file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(store.save(path, n));
    QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.size() >= 4096);
    if (damage == QLatin1String("cut"))
        bytes = bytes.left(bytes.size() / 2 + 100);
    else if (damage == QLatin1String("garbage"))
        bytes = QByteArray("\x01\xfe this is no database. ").repeated(400);
    else
        bytes.replace(0, 100, QByteArray(100, 'x'));
    WriteAll(path, bytes);
    Facetta::DamagedStores::TakeNotes();

    // The owner's open finds the damage: the store starts afresh and its next save works.
    QVERIFY(store.save(path, 100));
    QCOMPARE(Count(path, store.count), 1);
    // What the damaged file held is kept as it was, under a dated name beside it.
    const QStringList aside = SetAsideBeside(path);
    QCOMPARE(aside.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("\\.damaged-\\d{8}-\\d{6}$")).match(aside.first()).hasMatch());
    QCOMPARE(ReadAll(dir.filePath(aside.first())), bytes);
    // One note for the operator, naming the file and where it was kept.
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(QDir::toNativeSeparators(path)), qPrintable(notes.first()));
    QVERIFY2(notes.first().contains(QDir::toNativeSeparators(dir.filePath(aside.first()))), qPrintable(notes.first()));
}

void TestSqliteStoreCheck::healthyStoreIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : {"AlarmScheme.db", "device_emap_data.db", "adm_log_alarm.db"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestSqliteStoreCheck::healthyStoreIsLeftAsItIs()
{
    QFETCH(QString, file);
    const Store& store = StoreNamed(file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // Missing, then emptied to nothing: both are new stores, nothing to keep and nothing to say.
    QVERIFY(store.save(path, 1));
    WriteAll(path, QByteArray(""));
    QVERIFY(store.save(path, 1));
    QVERIFY(store.save(path, 2));
    QVERIFY(store.save(path, 3));
    QCOMPARE(Count(path, store.count), 3);
    QVERIFY(SetAsideBeside(path).isEmpty());
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

void TestSqliteStoreCheck::storeBusyInAnotherConnectionIsNotJudged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adm_log_alarm.db"));
    QVERIFY(StoreNamed(QStringLiteral("adm_log_alarm.db")).save(path, 1));
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    QCOMPARE(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(Koina::CheckSqliteStore(path), Koina::SqliteStoreCheck::Unchecked);
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    QVERIFY(SetAsideBeside(path).isEmpty());
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
    QCOMPARE(Koina::CheckSqliteStore(path), Koina::SqliteStoreCheck::Healthy);
}

void TestSqliteStoreCheck::folderInPlaceOfAStoreIsToldOnceAndLeftAsItIs()
{
    QFETCH(QString, file);
    const Store& store = StoreNamed(file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QVERIFY(QDir().mkpath(path));
    QVERIFY(WriteAll(path + QStringLiteral("/kept.txt"), "what the folder holds"));

    // Nothing can be saved, and the operator reads why once, however often the owner opens the store.
    QVERIFY(!store.save(path, 1));
    QVERIFY(!store.save(path, 2));
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(QStringLiteral("In place of the database %1 there is a folder")
                                        .arg(QDir::toNativeSeparators(path)))
                 && notes.first().contains(QStringLiteral("rename it")),
             qPrintable(notes.first()));
    // The folder is not the client's to move: it stays with what it holds.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(ReadAll(path + QStringLiteral("/kept.txt")), QByteArray("what the folder holds"));
    QVERIFY(QDir(dir.path()).entryList({file + QStringLiteral(".damaged-*")}, QDir::AllEntries).isEmpty());

    // Once the operator moved it away, the store starts and saves, with nothing more to say.
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(store.save(path, 3));
    QCOMPARE(Count(path, store.count), 1);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

QTEST_MAIN(TestSqliteStoreCheck)
#include "tst_sqlitestorecheck.moc"
