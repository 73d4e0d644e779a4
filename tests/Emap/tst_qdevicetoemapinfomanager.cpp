// The store of device positions on maps, against the device logic's map register: the first map that placed
// a channel stays recorded, a removed map loses its rows, and rows of vanished maps are repaired on lookup.

#include <memory>

#include <QtTest>

#include <sqlite3.h>

#include "Emap/qdevicetoemapinfomanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
MeridLogic::IDeviceManager* Register()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Every row of the table, read beside the store, as "device/channel/type/map".
QStringList Rows(const QString& path)
{
    QStringList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "select DEVICE_ID, DEVICE_CHANNEL, CHANNEL_TYPE, MAP_ID from device_emap_data",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows << QStringLiteral("%1/%2/%3/%4")
                            .arg(sqlite3_column_int64(stmt, 0))
                            .arg(sqlite3_column_int64(stmt, 1))
                            .arg(sqlite3_column_int64(stmt, 2))
                            .arg(sqlite3_column_int64(stmt, 3));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    rows.sort();
    return rows;
}
} // namespace

class TestDeviceToEmapInfoManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void initCreatesTheTableOnce();
    void unopenableDatabaseFailsEveryOperation();
    void firstMapThatPlacedAChannelStaysRecorded();
    void removedMapLosesItsRows();
    void rowsOfVanishedMapsAreRepairedOnLookup();
    void rowsWaitForARegisterThatCouldNotBeRead();
    void rowsThatNameNoMapAreRepairedOnLookup();

private:
    // A map in the register; its id as the 1031 answer would give it.
    qint64 AddMap(const char* name);
    // What the map editor does when it writes a map file: the map's rows afresh, each channel recorded only
    // when no other map holds it.
    void SaveMapItems(qint64 mapId, const QList<QList<qint64>>& items);
    QString DbPath() const { return m_env->ConfigDir() + QStringLiteral("/device_emap_data.db"); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QDeviceToEmapInfoManager> m_store;
};

void TestDeviceToEmapInfoManager::init()
{
    m_env.reset(new KorvaneTestEnv);
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    TalClientApp().m_pDeviceManager = Register();
    m_store.reset(new QDeviceToEmapInfoManager(DbPath()));
    QVERIFY(m_store->Init());
}

void TestDeviceToEmapInfoManager::cleanup()
{
    m_store.reset();
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_env.reset();
}

qint64 TestDeviceToEmapInfoManager::AddMap(const char* name)
{
    std::vector<MeridLogic::EmapInfo_t> before;
    Register()->GetEmapList(before);
    if (Register()->AddEmapItem(-1, 1, 1, name, "/m/Emap.xml", "/m/Image.png") <= 0)
        return -1;
    std::vector<MeridLogic::EmapInfo_t> after;
    Register()->GetEmapList(after);
    return after.size() == before.size() + 1 ? after.back().m_id : -1;
}

void TestDeviceToEmapInfoManager::SaveMapItems(qint64 mapId, const QList<QList<qint64>>& items)
{
    m_store->RemoveMap(mapId);
    for (const QList<qint64>& item : items) {
        const int channel = int(item[1]);
        const int type = int(item[2]);
        if (m_store->FindMapOfChannel(item[0], channel, type) == -1)
            m_store->AddPosition(item[0], channel, type, mapId);
    }
}

void TestDeviceToEmapInfoManager::initCreatesTheTableOnce()
{
    QVERIFY(m_store->Init());
    m_store.reset();
    m_store.reset(new QDeviceToEmapInfoManager(DbPath()));
    QVERIFY(m_store->Init());
    // 64-bit identifiers go in and come back whole.
    QVERIFY(m_store->AddPosition(Q_INT64_C(9000000000123), 1, 0, Q_INT64_C(8000000000001)));
    QCOMPARE(Rows(DbPath()), QStringList{QStringLiteral("9000000000123/1/0/8000000000001")});

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(DbPath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "select name, type from pragma_table_info('device_emap_data') order by cid", -1,
                                &stmt, nullptr),
             SQLITE_OK);
    QStringList columns;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << QStringLiteral("%1 %2").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    QCOMPARE(columns, QStringList({QStringLiteral("DEVICE_ID BIGINT"), QStringLiteral("DEVICE_CHANNEL INTEGER"),
                                   QStringLiteral("CHANNEL_TYPE INTEGER"), QStringLiteral("MAP_ID BIGINT")}));
}

void TestDeviceToEmapInfoManager::unopenableDatabaseFailsEveryOperation()
{
    m_store.reset();
    m_store.reset(new QDeviceToEmapInfoManager(m_env->ConfigDir() + QStringLiteral("/no/such/folder/x.db")));
    QVERIFY(!m_store->Init());
    QVERIFY(!m_store->IsOpen());
    QVERIFY(!m_store->AddPosition(1, 1, 1, 1));
    QVERIFY(!m_store->RemoveMap(1));
    QCOMPARE(m_store->FindMapOfChannel(1, 1, 1), qint64(-1));
}

void TestDeviceToEmapInfoManager::firstMapThatPlacedAChannelStaysRecorded()
{
    const qint64 hall = AddMap("Hall");
    const qint64 yard = AddMap("Yard");
    QVERIFY(hall > 0 && yard > hall);
    const qint64 nvr = Q_INT64_C(5000000000007);
    // Camera 3, alarm input 3 (another channel type) and the whole device (channel -1).
    SaveMapItems(hall, {{nvr, 3, 1}, {nvr, -1, 0}});
    SaveMapItems(yard, {{nvr, 3, 1}, {nvr, 3, 3}, {nvr, -1, 0}});
    QCOMPARE(m_store->FindMapOfChannel(nvr, 3, 1), hall);
    QCOMPARE(m_store->FindMapOfChannel(nvr, -1, 0), hall);
    QCOMPARE(m_store->FindMapOfChannel(nvr, 3, 3), yard);
    QCOMPARE(m_store->FindMapOfChannel(nvr, 4, 1), qint64(-1));
    // Saving the first map again keeps what it holds.
    SaveMapItems(hall, {{nvr, 3, 1}});
    QCOMPARE(m_store->FindMapOfChannel(nvr, 3, 1), hall);
    QCOMPARE(m_store->FindMapOfChannel(nvr, -1, 0), qint64(-1));

    QVERIFY(m_store->RemovePosition(nvr, 3, 1));
    QCOMPARE(m_store->FindMapOfChannel(nvr, 3, 1), qint64(-1));
    QCOMPARE(m_store->FindMapOfChannel(nvr, 3, 3), yard);
}

void TestDeviceToEmapInfoManager::removedMapLosesItsRows()
{
    const qint64 hall = AddMap("Hall");
    const qint64 yard = AddMap("Yard");
    SaveMapItems(hall, {{7, 1, 1}, {7, 2, 1}});
    SaveMapItems(yard, {{8, 1, 1}});
    QCOMPARE(Rows(DbPath()).size(), 3);

    QCOMPARE(Register()->RemoveEmapItem(hall), 0);
    // The register's report arrives from its own thread; the rows go on this one.
    QTRY_COMPARE(Rows(DbPath()), QStringList{QStringLiteral("8/1/1/%1").arg(yard)});
    QCOMPARE(m_store->FindMapOfChannel(7, 1, 1), qint64(-1));
}

void TestDeviceToEmapInfoManager::rowsOfVanishedMapsAreRepairedOnLookup()
{
    const qint64 yard = AddMap("Yard");
    const qint64 vanished = Q_INT64_C(4000000000000);
    // Rows left from a map removed while the store was not listening, one of them for another channel.
    QVERIFY(m_store->AddPosition(7, 1, 1, vanished));
    QVERIFY(m_store->AddPosition(7, 2, 1, vanished));
    QVERIFY(m_store->AddPosition(7, 1, 1, yard));
    QCOMPARE(m_store->FindMapOfChannel(7, 1, 1), yard);
    QCOMPARE(Rows(DbPath()), QStringList{QStringLiteral("7/1/1/%1").arg(yard)});
}

void TestDeviceToEmapInfoManager::rowsWaitForARegisterThatCouldNotBeRead()
{
    // The register is damaged and has no copy: its maps are unknown, not gone.
    QVERIFY(TestFiles::WriteAll(m_env->ConfigDir() + QStringLiteral("/MeridLogic/Emap.xml"), "<Emaps><Emap id="));
    QCOMPARE(Register()->LoadDevices(), 0);
    std::string aside;
    QCOMPARE(Register()->GetEmapListState(aside), int(MeridLogic::DeviceListStartedEmpty));
    QVERIFY(m_store->AddPosition(7, 1, 1, 3));
    QCOMPARE(m_store->FindMapOfChannel(7, 1, 1), qint64(-1));
    QCOMPARE(Rows(DbPath()), QStringList{QStringLiteral("7/1/1/3")});
}

void TestDeviceToEmapInfoManager::rowsThatNameNoMapAreRepairedOnLookup()
{
    const qint64 hall = AddMap("Hall");
    const qint64 yard = AddMap("Yard");
    QVERIFY(hall > 0 && yard > hall);
    // Values another program or damage left in the map column: a fraction next to the hall's id and a text.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(DbPath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "insert into device_emap_data values (7, 1, 1, ?)", -1, &insert, nullptr), SQLITE_OK);
    sqlite3_bind_double(insert, 1, double(hall) - 0.4);
    QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, "Yard", -1, SQLITE_STATIC);
    QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);

    // Neither is read as a map: the channel is on none, and the rows go as those of a vanished map do.
    QCOMPARE(m_store->FindMapOfChannel(7, 1, 1), qint64(-1));
    QCOMPARE(Rows(DbPath()), QStringList());
    // A row of a map it names after them still counts.
    QVERIFY(m_store->AddPosition(7, 1, 1, yard));
    QCOMPARE(m_store->FindMapOfChannel(7, 1, 1), yard);
}

QTEST_MAIN(TestDeviceToEmapInfoManager)
#include "tst_qdevicetoemapinfomanager.moc"
