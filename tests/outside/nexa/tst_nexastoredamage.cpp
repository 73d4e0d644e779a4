// The client log and the local record store, damaged or replaced by another program's database between two
// runs: the file is set aside as it was, a new store takes its place and keeps what is written next, and the
// operator is told where the old one was kept. Neither store has a last-good copy.
#include <functional>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "nexa/imagiorecordstore.h"
#include "nexa/logralogsearch.h"
#include "support/testfiles.h"

using TestFiles::KeptAside;
using TestFiles::ReadAll;
using TestFiles::WriteAll;

namespace {
// One store as the component opens it: n rows written through it, and how many rows it then holds (-1: it
// could not be opened).
struct Store
{
    const char* file;
    std::function<int(const QString& folder, int rows)> writeAndCount;
    const char* foreignSql;  // another program's database of the same name
};

int ClientLog(const QString& folder, int rows)
{
    Nexa::ILogDBHandler* handler = Nexa::CLogHandlerInstance::InitLogDBHandler();
    int count = -1;
    {
        std::unique_ptr<Nexa::IClientLogSearchComponent> log(
            Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(handler));
        if (log->Init(folder.toLocal8Bit().constData(), 0) == 0) {
            count = 0;
            for (int i = 0; i < rows; ++i) {
                Nexa::ClientLogInfo info;
                info.nTime = 1700000000 + i;
                info.nLogType = 3;
                if (log->WriteLog(&info) != 0)
                    count = -1;
            }
            if (count == 0)
                count = int(log->GetLogs().size());
            log->UnInit();
        }
    }
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    return count;
}

int LocalRecords(const QString& folder, int rows)
{
    Nexa::CLocalRecordStore store;
    if (!store.Open(folder.toStdString()))
        return -1;
    for (int i = 0; i < rows; ++i) {
        Nexa::LocalRecordInfo_t record;
        record.nStartTime = 1700000000 + i;
        record.nEndTime = record.nStartTime + 60;
        qstrcpy(record.szChannelId, "7$1$0$0");
        if (store.Add(record) < 0)
            return -1;
    }
    return int(store.Find(0, 2000000000, {"7$1$0$0"}).size());
}

const Store& StoreNamed(const QString& file)
{
    static const Store stores[] = {
        {"ClientLog.db", ClientLog,
         "CREATE TABLE client_log (ID INTEGER, NOTE TEXT); INSERT INTO client_log VALUES (1, 'x')"},
        {"LocalRecord.db", LocalRecords,
         "CREATE TABLE alarm_record (id INTEGER, note TEXT); INSERT INTO alarm_record VALUES (1, 'x')"},
    };
    return file == QLatin1String(stores[0].file) ? stores[0] : stores[1];
}

QByteArray ForeignDatabase(const char* sql)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning("fixture database not made");
    sqlite3_close(db);
    return ReadAll(path);
}
} // namespace

class TestNexaStoreDamage : public QObject
{
    Q_OBJECT
private slots:
    void damagedStoreIsKeptAsideAndTold_data();
    void damagedStoreIsKeptAsideAndTold();
};

void TestNexaStoreDamage::damagedStoreIsKeptAsideAndTold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    for (const char* file : {"ClientLog.db", "LocalRecord.db"}) {
        for (const char* damage : {"cut", "garbage", "header overwritten", "another program's database"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(damage))))
                << QString::fromLatin1(file) << QString::fromLatin1(damage);
    }
}

void TestNexaStoreDamage::damagedStoreIsKeptAsideAndTold()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    const Store& store = StoreNamed(file);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("store"));
    const QString path = QDir(folder).filePath(file);
    QCOMPARE(store.writeAndCount(folder, 200), 200);
    QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.size() >= 4096);
    if (damage == QLatin1String("cut"))
        bytes = bytes.left(bytes.size() / 2 + 100);
    else if (damage == QLatin1String("garbage"))
        bytes = TestFiles::Garbage(bytes.size());
    else if (damage == QLatin1String("header overwritten"))
        bytes.replace(0, 100, QByteArray(100, 'x'));
    else
        bytes = ForeignDatabase(store.foreignSql);
    WriteAll(path, bytes);
    Facetta::DamagedStores::TakeNotes();

    // The next run works on a new store, and what the old file held is kept as it was.
    QCOMPARE(store.writeAndCount(folder, 1), 1);
    QCOMPARE(KeptAside(path), QList<QByteArray>{bytes});
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(path + QStringLiteral(".damaged-")), qPrintable(notes.first()));
    // A run after it has nothing more to say.
    QCOMPARE(store.writeAndCount(folder, 1), 2);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

QTEST_MAIN(TestNexaStoreDamage)
#include "tst_nexastoredamage.moc"
