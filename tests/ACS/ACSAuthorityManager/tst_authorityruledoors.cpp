// The doors and controllers the rule editors grey out: read from the rule stores of each kind, one entry
// per stored rule, appended to what the list holds.
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/sqlitenumber.h"

class TestAuthorityRuleDoors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedRulesOfTheKindAreListed_data();
    void storedRulesOfTheKindAreListed();
    void emptyStoreIsReadAgain();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }

    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityRuleDoors::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(nullptr, nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Rules of every kind: two interlocks and two anti-passback rules share a controller, and every kind has
    // one device or door id above 32 bits.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_MULTIDOOR; DELETE FROM ACS_REMOTECHECK;"
                             "DELETE FROM ACS_FIRSTENTER; DELETE FROM ACS_MULTICARD;"
                             "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, DoorIdx) VALUES "
                             "(1, 7000000001, 0), (2, 7000000001, 1), (3, 12, 0);"
                             "INSERT INTO ACS_MULTIDOOR (KeyID, DeviceID, MultiDoorLockIdx) VALUES "
                             "(1, 21, 0), (2, 21, 1), (3, 7000000002, 0);"
                             "INSERT INTO ACS_REMOTECHECK (KeyID, DeviceID, DoorID, DoorUniqueID) VALUES "
                             "(1, 31, 0, 7000000301), (2, 31, 1, 302);"));
}

void TestAuthorityRuleDoors::cleanup()
{
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityRuleDoors::storedRulesOfTheKindAreListed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::newRow("anti-passback: controllers") << 6 << QList<qint64>{-5, 7000000001LL, 7000000001LL, 12};
    QTest::newRow("interlock: controllers") << 7 << QList<qint64>{-5, 21, 21, 7000000002LL};
    QTest::newRow("remote check: doors") << 8 << QList<qint64>{-5, 7000000301LL, 302};
    QTest::newRow("kind 3") << 3 << QList<qint64>{-5};
    QTest::newRow("kind 9") << 9 << QList<qint64>{-5};
}

void TestAuthorityRuleDoors::storedRulesOfTheKindAreListed()
{
    QFETCH(int, kind);
    QFETCH(QList<qint64>, listed);
    // What the list held stays in front.
    QList<qint64> used{-5};
    m_rights->GetRuleUsedDoors(kind, used);
    QCOMPARE(used, listed);
}

void TestAuthorityRuleDoors::emptyStoreIsReadAgain()
{
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_MULTIDOOR;"));
    for (int kind : {6, 7}) {
        QList<qint64> used;
        m_rights->GetRuleUsedDoors(kind, used);
        QVERIFY(used.isEmpty());
    }
    // An empty cache counts as not read: rules stored since then are found.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID) VALUES (4, 41);"
                             "INSERT INTO ACS_MULTIDOOR (KeyID, DeviceID) VALUES (4, 42);"));
    QList<qint64> used;
    m_rights->GetRuleUsedDoors(6, used);
    m_rights->GetRuleUsedDoors(7, used);
    QCOMPARE(used, (QList<qint64>{41, 42}));
}

QTEST_MAIN(TestAuthorityRuleDoors)
#include "tst_authorityruledoors.moc"
