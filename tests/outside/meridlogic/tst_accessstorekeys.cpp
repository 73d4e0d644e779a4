// The access-control store at the top of its record numbers: a store whose key reached the largest 64-bit
// value still takes the door events and person links that follow, in their order, and a store that cannot
// give its numbers back says so to the operator once, however many events keep arriving.
#include <vector>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

MeridLogic::AccessEventRecord_t Event(const char* card)
{
    MeridLogic::AccessEventRecord_t record;
    record.nEventType = 109;
    record.strCardNo = card;
    record.strEventTime = record.strReceiveTime = "2026-03-01 08:00:00";
    return record;
}

MeridLogic::PersonLink_t Link(int64_t person, int64_t group)
{
    MeridLogic::PersonLink_t link;
    link.nPersonCode = person;
    link.nLinkID = group;
    link.strStart = "2026-01-01 00:00:00";
    link.strEnd = "2027-01-01 00:00:00";
    return link;
}

QStringList Cards(const std::vector<MeridLogic::AccessEventRecord_t>& records)
{
    QStringList cards;
    for (const auto& record : records)
        cards << QString::fromStdString(record.strCardNo);
    return cards;
}

QString Keys(sqlite3* db, const char* table)
{
    return SqliteRows(db, QByteArray("SELECT ID FROM ") + table + " ORDER BY ID").join(QLatin1Char(','));
}

} // namespace

class TestAccessStoreKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void storeAtTheLargestKeyKeepsTakingRows_data();
    void storeAtTheLargestKeyKeepsTakingRows();
    void storeThatCannotGiveKeysBackIsToldOnce();

private:
    QString StorePath() const { return QDir(m_env->ConfigDir()).filePath(QStringLiteral("AccessControl.db")); }
    // Runs sql on the store, created with its tables first, while the module holds no connection to it.
    bool Prepare(const QByteArray& sql)
    {
        Access()->StoredAccessRecords(1);
        sqlite3* db = nullptr;
        const bool done = sqlite3_open_v2(StorePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                              SQLITE_OK &&
                          SqliteExec(db, sql);
        sqlite3_close(db);
        return done;
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestAccessStoreKeys::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    QCOMPARE(Access()->SetDataPath(m_env->ConfigDir().toStdString(), std::string()), 0);
}

void TestAccessStoreKeys::init()
{
    for (const QString& file : QDir(m_env->ConfigDir()).entryList({QStringLiteral("AccessControl.db*")}))
        QFile::remove(QDir(m_env->ConfigDir()).filePath(file));
    Facetta::DamagedStores::TakeNotes();
}

void TestAccessStoreKeys::storeAtTheLargestKeyKeepsTakingRows_data()
{
    QTest::addColumn<QByteArray>("setUp");
    // A row written at the largest key, or only the tables' key counters left there by rows since removed.
    QTest::newRow("row at the top") << QByteArray(
        "INSERT INTO access_record (ID, CARD_NO, EVENT_TIME) VALUES (5, 'old-1', '2026-02-01 08:00:00'), "
        "(9223372036854775807, 'old-2', '2026-02-02 08:00:00');"
        "INSERT INTO person_link (ID, DEPARTMENT, PERSON_CODE, LINK_ID) VALUES (9223372036854775807, 0, 7, 1);");
    QTest::newRow("counter at the top") << QByteArray(
        "INSERT INTO access_record (ID, CARD_NO, EVENT_TIME) VALUES (5, 'old-1', '2026-02-01 08:00:00'), "
        "(40, 'old-2', '2026-02-02 08:00:00');"
        "INSERT INTO person_link (ID, DEPARTMENT, PERSON_CODE, LINK_ID) VALUES (3, 0, 7, 1);"
        "UPDATE sqlite_sequence SET seq = 9223372036854775807;");
}

void TestAccessStoreKeys::storeAtTheLargestKeyKeepsTakingRows()
{
    QFETCH(QByteArray, setUp);
    QVERIFY(Prepare(setUp));

    QCOMPARE(Access()->SaveAccessRecord(Event("new-1"), false), 0);
    QCOMPARE(Access()->SaveAccessRecord(Event("new-2"), false), 0);
    std::vector<MeridLogic::AccessSaveRec_t> drawn(1);
    drawn[0].strCardNo = "drawn";
    drawn[0].strTime = drawn[0].strTime2 = "2026-03-02 08:00:00";
    QCOMPARE(Access()->SaveAccessRecords(&drawn), 0);
    QCOMPARE(Access()->AddPersonLink(Link(7, 2)), 0);

    // Newest first, as they came; the older rows keep their place before them.
    QCOMPARE(Cards(Access()->StoredAccessRecords(10)), (QStringList{"drawn", "new-2", "new-1", "old-2", "old-1"}));
    std::vector<MeridLogic::PersonLink_t> links;
    QCOMPARE(Access()->GetPersonLinks(7, links), 0);
    QCOMPARE(int(links.size()), 2);
    QCOMPARE(links[0].nLinkID, int64_t(1));
    QCOMPARE(links[1].nLinkID, int64_t(2));

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(StorePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QCOMPARE(Keys(db, "access_record"), QStringLiteral("1,2,3,4,5"));
    QCOMPARE(Keys(db, "person_link"), QStringLiteral("1,2"));
    QCOMPARE(SqliteNumber(db, "SELECT seq FROM sqlite_sequence WHERE name = 'access_record'"), 5);
    sqlite3_close(db);
    // Nothing was lost, so there is nothing to tell.
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

void TestAccessStoreKeys::storeThatCannotGiveKeysBackIsToldOnce()
{
    // The program that wrote this store forbids changing its record numbers.
    QVERIFY(Prepare("INSERT INTO access_record (ID, CARD_NO) VALUES (9223372036854775807, 'old');"
                    "CREATE TRIGGER keep_numbers BEFORE UPDATE OF ID ON access_record "
                    "BEGIN SELECT RAISE(ABORT, 'numbers are kept'); END;"));

    for (const char* card : {"lost-1", "lost-2", "lost-3"})
        QCOMPARE(Access()->SaveAccessRecord(Event(card), false), -1);
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().contains(QDir::toNativeSeparators(StorePath())), qPrintable(notes.first()));
    QVERIFY(notes.first().contains(QStringLiteral("door events")));
    QCOMPARE(Cards(Access()->StoredAccessRecords(10)), QStringList{"old"});
    // Person links are still taken: their own numbers are free.
    QCOMPARE(Access()->AddPersonLink(Link(7, 2)), 0);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

QTEST_MAIN(TestAccessStoreKeys)
#include "tst_accessstorekeys.moc"
