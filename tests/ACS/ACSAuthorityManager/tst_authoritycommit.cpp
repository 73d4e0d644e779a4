// What a finished download task leaves in the authority tables: confirmed rows synced, deletions carried
// out, failed rule downloads rolled back, a partly failed door group settled person by person, discarded
// door-group changes, and rows of devices, doors and time zones that are gone.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
QStringList Column(sqlite3* db, const QByteArray& sql)
{
    return SqliteRows(db, sql);
}

// Door groups 1 to 3; their user rows "group/user/operation/synced" and door rows "group/door/operation".
const char kDoorGroups[] =
    "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, OperatorType) VALUES (1, 3), (2, 2), (3, 3);"
    "INSERT INTO ACS_DOOR_GROUP_USER (DoorGroupID, UserID, OperatorType, SyncDeviceOK) VALUES "
    "(1, 1, 0, 1), (1, 2, 1, 0), (1, 3, 2, 0), (1, 4, 3, 0), (2, 2, 1, 0), (2, 4, 3, 0), (3, 2, 1, 0), (3, 4, 3, 0);"
    "INSERT INTO ACS_DOOR_GROUP_DOOR (DoorGroupID, DoorUniqueID, OperatorType) VALUES "
    "(1, 101, 1), (1, 102, 3), (2, 201, 2), (2, 202, 3), (3, 301, 1);";
} // namespace

class TestAuthorityCommit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void confirmedDoorGroupsAreSettled();
    void partlyFailedDoorGroupSettlesConfirmedPersons_data();
    void partlyFailedDoorGroupSettlesConfirmedPersons();
    void ruleUsersConfirmedOrRolledBack_data();
    void ruleUsersConfirmedOrRolledBack();
    void personDeletionRemovesTheirRows();
    void rerunPersonTaskChangesTheStore_data();
    void rerunPersonTaskChangesTheStore();
    void discardedDoorGroupsReturnToSynced();
    void discardIsWholeOrNothing();
    void cleanUpKeepsWhatTheDeviceManagerLists();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    void Exec(const char* sql) { QCOMPARE(sqlite3_exec(Db(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    QStringList Users() const
    {
        return Column(Db(), "SELECT DoorGroupID, UserID, OperatorType, SyncDeviceOK FROM ACS_DOOR_GROUP_USER "
                            "ORDER BY DoorGroupID, UserID");
    }
    QStringList Doors() const
    {
        return Column(Db(), "SELECT DoorGroupID, DoorUniqueID, OperatorType FROM ACS_DOOR_GROUP_DOOR "
                            "ORDER BY DoorGroupID, DoorUniqueID");
    }
    QStringList Groups() const
    {
        return Column(Db(), "SELECT DoorGroupID, OperatorType FROM ACS_DOOR_GROUP ORDER BY DoorGroupID");
    }

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityCommit::initTestCase()
{
    m_site.StartIdsAt(7000000000LL);
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityCommit::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityCommit::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    const char* tables[] = {"ACM_owner", "ACS_DOOR_GROUP", "ACS_DOOR_GROUP_USER", "ACS_DOOR_GROUP_DOOR",
                            "ACS_FIRSTENTER", "ACS_FIRSTENTER_USER", "ACS_ANTIPASS_USER", "ACS_MULTICARD_USER",
                            "ACS_DEVICE_TIMEGROUP", "ACS_DEVICE_HOLIDAY", "ACS_DOOR_SET_TIMEGROUP", "ACS_ANTIPASS",
                            "ACS_REMOTECHECK", "ACS_MULTIDOOR"};
    for (const char* table : tables)
        Exec(QByteArray("DELETE FROM ").append(table).constData());
    Exec(kDoorGroups);
}

void TestAuthorityCommit::cleanup()
{
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityCommit::confirmedDoorGroupsAreSettled()
{
    // First-card rule 9 opens door 101 of group 1: user 1 is in that group, user 5 in none.
    Exec("INSERT INTO ACS_FIRSTENTER (KeyID, DoorUniqueID) VALUES (9, 101);"
         "INSERT INTO ACS_FIRSTENTER_USER (FirstEnterCardID, UserID, OperatorType) VALUES (9, 1, 0), (9, 5, 1)");
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshDoorGroup);
    m_rights->CommitDoorGroupTask(true, 2, true, QStringLiteral("1,2"));
    QCOMPARE(Users(), (QStringList{"1/1/0/1", "1/2/0/1", "1/3/0/1", "2/2/0/1", "3/2/1/0", "3/4/3/0"}));
    QCOMPARE(Doors(), (QStringList{"1/101/0", "2/201/0", "3/301/1"}));
    // Only a group marked deleted goes; one marked changed keeps its mark.
    QCOMPARE(Groups(), (QStringList{"2/2", "3/3"}));
    QCOMPARE(Column(Db(), "SELECT UserID FROM ACS_FIRSTENTER_USER"), QStringList{"1"});
    QCOMPARE(refreshed.count(), 0);

    m_rights->m_bRetrying = true;
    m_rights->CommitDoorGroupTask(true, 3, false, QStringLiteral("3"));
    QCOMPARE(Groups(), QStringList{"2/2"});
    QCOMPARE(refreshed.count(), 1);
}

void TestAuthorityCommit::partlyFailedDoorGroupSettlesConfirmedPersons_data()
{
    QTest::addColumn<QString>("results");   // person:device=code,... ;...
    QTest::addColumn<QStringList>("users"); // group 1 afterwards
    const QStringList untouched{"1/1/0/1", "1/2/1/0", "1/3/2/0", "1/4/3/0"};
    QTest::newRow("all confirmed") << "2:1=0,2=0;3:1=0,2=0;4:1=0,2=0" << QStringList{"1/1/0/1", "1/2/0/1", "1/3/0/1"};
    QTest::newRow("refused ones stay") << "2:1=0,2=6;3:1=0,2=0;4:1=7,2=0"
                                       << QStringList{"1/1/0/1", "1/2/1/0", "1/3/0/1", "1/4/3/0"};
    // The lowest person lacks a device's answer: its outcome there is unknown, and the walk ends.
    QTest::newRow("first incomplete") << "2:1=0;3:1=0,2=0;4:1=0,2=0" << untouched;
    QTest::newRow("walk ends at gap") << "2:1=0,2=0;3:2=0;4:1=0,2=0"
                                      << QStringList{"1/1/0/1", "1/2/0/1", "1/3/2/0", "1/4/3/0"};
    QTest::newRow("nobody confirmed") << "2:1=6,2=0;3:1=0,2=9;4:1=5,2=5" << untouched;
}

void TestAuthorityCommit::partlyFailedDoorGroupSettlesConfirmedPersons()
{
    QFETCH(QString, results);
    QFETCH(QStringList, users);
    const qint64 devices[] = {0, 7000000101LL, 7000000102LL};
    for (const QString& person : results.split(QLatin1Char(';'))) {
        const QStringList parts = person.split(QLatin1Char(':'));
        for (const QString& answer : parts.at(1).split(QLatin1Char(','))) {
            const qint64 device = devices[answer.section(QLatin1Char('='), 0, 0).toInt()];
            m_rights->m_mapPersonResults[parts.at(0).toUInt()][device] = answer.section(QLatin1Char('='), 1).toInt();
            m_rights->m_setAnsweredDevices.insert(device);
        }
    }
    m_rights->CommitDoorGroupTask(false, 2, false, QStringLiteral("1"));
    QCOMPARE(Users().mid(0, users.size()), users);
    QCOMPARE(Users().size(), users.size() + 4);
    // Doors and the group row wait for a download that succeeds.
    QCOMPARE(Doors().first(), QStringLiteral("1/101/1"));
    QCOMPARE(Groups().first(), QStringLiteral("1/3"));
}

void TestAuthorityCommit::ruleUsersConfirmedOrRolledBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows");
    for (const char* table : {"ACS_FIRSTENTER_USER", "ACS_ANTIPASS_USER"}) {
        QTest::addRow("%s confirmed", table) << table << true << QStringList{"1/0/1", "2/0/1", "3/0/1"};
        // The local change is given up: added rows go, rows waiting for deletion come back.
        QTest::addRow("%s rolled back", table) << table << false << QStringList{"1/0/1", "3/0/1", "4/0/1"};
    }
}

void TestAuthorityCommit::ruleUsersConfirmedOrRolledBack()
{
    QFETCH(QString, table);
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);
    Exec(QStringLiteral("INSERT INTO %1 (UserID, OperatorType, SyncDeviceOK) VALUES (1, 0, 1), (2, 1, 0), (3, 2, 0), "
                        "(4, 3, 0)")
             .arg(table)
             .toUtf8()
             .constData());
    if (table == QLatin1String("ACS_FIRSTENTER_USER"))
        m_rights->CommitFirstEnterTask(ok, 0, false);
    else
        m_rights->CommitAntiPassBackTask(ok, 0, false);
    QCOMPARE(Column(Db(), QStringLiteral("SELECT UserID, OperatorType, SyncDeviceOK FROM %1 ORDER BY UserID")
                              .arg(table)
                              .toUtf8()),
             rows);
}

void TestAuthorityCommit::personDeletionRemovesTheirRows()
{
    Exec("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name) VALUES (2, '3002', 'Jon Pike');"
         "INSERT INTO ACS_FIRSTENTER (KeyID, DoorUniqueID) VALUES (9, 101);"
         "INSERT INTO ACS_FIRSTENTER_USER (FirstEnterCardID, UserID, OperatorType) VALUES (9, 2, 0), (9, 3, 0);"
         "INSERT INTO ACS_MULTICARD_USER (UserCodeID) VALUES (2), (3), (4)");
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);
    m_rights->CommitPersonTask(false, MeridModel::RightUserDeleted, true, QStringLiteral("2,4"));
    QCOMPARE(Users().size(), 8);
    m_rights->CommitPersonTask(true, MeridModel::RightUserDeleted, true, QStringLiteral("2,4"));
    QCOMPARE(Users(), (QStringList{"1/1/0/1", "1/3/2/0"}));
    QCOMPARE(Column(Db(), "SELECT UserID FROM ACS_FIRSTENTER_USER"), QStringList{"3"});
    QCOMPARE(Column(Db(), "SELECT UserCodeID FROM ACS_MULTICARD_USER"), QStringList{"3"});
    // Not a re-run: the page that asked for the deletion changes the store itself.
    QCOMPARE(Column(Db(), "SELECT OWNER_CODE FROM ACM_owner"), QStringList{"2"});
    QCOMPARE(refreshed.count(), 0);

    m_rights->m_bRetrying = true;
    m_rights->CommitPersonTask(true, MeridModel::RightUserDeleted, false, QStringLiteral("2"));
    QVERIFY(Column(Db(), "SELECT OWNER_CODE FROM ACM_owner").isEmpty());
    QCOMPARE(refreshed.count(), 1);
}

void TestAuthorityCommit::rerunPersonTaskChangesTheStore_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("card");
    QTest::newRow("lost when frozen") << int(MeridModel::RightUserCardLost) << 1 << 2 << "";
    QTest::newRow("lost") << int(MeridModel::RightUserCardLost) << 0 << 2 << "";
    QTest::newRow("freeze keeps lost") << int(MeridModel::RightUserCardFrozen) << 2 << 3 << "AA01";
    QTest::newRow("unfreeze keeps lost") << int(MeridModel::RightUserCardUnfrozen) << 3 << 2 << "AA01";
    QTest::newRow("cancel loss changes nothing") << int(MeridModel::RightUserIdChanged) << 3 << 3 << "AA01";
}

void TestAuthorityCommit::rerunPersonTaskChangesTheStore()
{
    QFETCH(int, operation);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, card);
    Exec(QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE) "
                        "VALUES (2, '3002', 'Jon Pike', 'AA01', %1)")
             .arg(before)
             .toUtf8()
             .constData());
    m_rights->m_bRetrying = true;
    m_rights->CommitPersonTask(true, operation, false, QStringLiteral("2"));
    MeridModel::_PERSON person;
    QVERIFY(m_persons->GetPersonByID(2, person));
    QCOMPARE(person.cardState, after);
    QCOMPARE(person.cardNo, card);
}

void TestAuthorityCommit::discardedDoorGroupsReturnToSynced()
{
    QVERIFY(m_rights->DiscardDoorGroupChanges(true, QStringLiteral("1,3")));
    QCOMPARE(Users(), (QStringList{"1/1/0/1", "1/3/0/1", "1/4/0/1", "2/2/1/0", "2/4/3/0", "3/4/0/1"}));
    QCOMPARE(Doors(), (QStringList{"1/102/0", "2/201/2", "2/202/3"}));
    QCOMPARE(Groups(), (QStringList{"1/0", "2/2", "3/0"}));
    QVERIFY(m_rights->DiscardDoorGroupChanges(false, QStringLiteral("2")));
    QCOMPARE(Groups(), (QStringList{"1/0", "2/2", "3/0"}));
    QCOMPARE(Doors().mid(1), (QStringList{"2/201/0", "2/202/0"}));
}

void TestAuthorityCommit::discardIsWholeOrNothing()
{
    const QStringList users = Users();
    const QStringList doors = Doors();
    // The last of the five statements fails: the four before it are undone, and the failure rows stay.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ACS_DOOR_GROUP BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QVERIFY(!m_rights->DiscardDoorGroupChanges(false, QStringLiteral("1")));
    QCOMPARE(Users(), users);
    QCOMPARE(Doors(), doors);
    Exec("DROP TRIGGER refuse");
    QVERIFY(m_rights->DiscardDoorGroupChanges(false, QStringLiteral("1")));
    QVERIFY(Users() != users);
}

void TestAuthorityCommit::cleanUpKeepsWhatTheDeviceManagerLists()
{
    const qint64 controller = m_site.Id(0);
    const qint64 door = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 3);
    QVERIFY(controller > 0xFFFFFFFFLL);
    QVERIFY(door > 0);
    // Zone 5 is used by a door group, zone 6 by a door's schedule, zone 7 by nothing; a rule without a
    // zone must not hide the unused one.
    const QByteArray rows =
        QStringLiteral("DELETE FROM ACS_DOOR_GROUP; INSERT INTO ACS_DOOR_GROUP (DoorGroupID, TimeZoneID) VALUES (1, 5);"
                       "INSERT INTO ACS_REMOTECHECK (KeyID, TimeZoneID) VALUES (1, NULL);"
                       "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceID, TimeZoneID) VALUES (%1, 5), (%1, 6), (%1, 7), "
                       "(42, 5);"
                       "INSERT INTO ACS_DEVICE_HOLIDAY (DeviceID, HolidayID) VALUES (%1, 1), (42, 1);"
                       "INSERT INTO ACS_DOOR_SET_TIMEGROUP (DoorUniqueID, HolidayTimeGroup) VALUES (%2, 6), (43, 6)")
            .arg(controller)
            .arg(door)
            .toUtf8();
    Exec(rows.constData());
    QVERIFY(m_rights->CleanUpDeletedDevices());
    QCOMPARE(Column(Db(), "SELECT DeviceID, TimeZoneID FROM ACS_DEVICE_TIMEGROUP ORDER BY TimeZoneID"),
             (QStringList{QStringLiteral("%1/5").arg(controller), QStringLiteral("%1/6").arg(controller)}));
    QCOMPARE(Column(Db(), "SELECT DeviceID FROM ACS_DEVICE_HOLIDAY"), QStringList{QString::number(controller)});
    QCOMPARE(Column(Db(), "SELECT DoorUniqueID FROM ACS_DOOR_SET_TIMEGROUP"), QStringList{QString::number(door)});

    // Without a device manager to ask, rows of devices and doors are left alone; unused zones still go.
    Exec("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceID, TimeZoneID) VALUES (42, 5), (42, 8);"
         "INSERT INTO ACS_DOOR_SET_TIMEGROUP (DoorUniqueID, HolidayTimeGroup) VALUES (43, 6)");
    m_rights->m_deviceManager = nullptr;
    QVERIFY(m_rights->CleanUpDeletedDevices());
    QCOMPARE(Column(Db(), "SELECT DeviceID, TimeZoneID FROM ACS_DEVICE_TIMEGROUP ORDER BY DeviceID, TimeZoneID"),
             (QStringList{"42/5", QStringLiteral("%1/5").arg(controller), QStringLiteral("%1/6").arg(controller)}));
    QCOMPARE(Column(Db(), "SELECT count(*) FROM ACS_DOOR_SET_TIMEGROUP"), QStringList{"2"});
}

QTEST_MAIN(TestAuthorityCommit)
#include "tst_authoritycommit.moc"
