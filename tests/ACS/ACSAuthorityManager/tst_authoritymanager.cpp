// The authority manager as the person store's listener and its download entry points when there is
// nothing to download: no window, no task, the store not told.
#include <QtTest>

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {
// Another listener of the store: records what the store tells it.
class ListenerProbe : public MeridModel::IUserDataChangeListener
{
public:
    bool OnPersonsChanged(const std::vector<unsigned long>& personCodes, MeridModel::RightUserOperatorType_e) override
    {
        told.insert(told.end(), personCodes.begin(), personCodes.end());
        return answer;
    }
    bool OnPersonChanged(unsigned long personCode, MeridModel::RightUserOperatorType_e) override
    {
        told.push_back(personCode);
        return answer;
    }
    std::vector<unsigned long> told;
    bool answer = true;
};

} // namespace

class TestAuthorityManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nothingToDownloadIsTrueWithoutWindow_data();
    void nothingToDownloadIsTrueWithoutWindow();
    void storeTellsOtherListenersOnlyAfterStoring();
    void managerLeavesTheStoreWhenDestroyed();
    void ruleDownloads();

private:
    bool ShowsWindow() const { return !m_page->findChildren<RightDownProcessWidget*>().isEmpty(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    ListenerProbe m_probe;
    std::unique_ptr<QWidget> m_page;
};

void TestAuthorityManager::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_page.reset(new QWidget);
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(nullptr, nullptr, m_store.get()));
    m_rights->InitDatabase(nullptr);
    QVERIFY(m_rights->PersonStoreHandle());
    // Person 1 is in no door group; person 2 is in one whose doors no known device holds.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(),
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) "
                       "VALUES (1, '101', 'Ada Moss', 'CC000001'), (2, '102', 'Bo Hale', 'CC000002');"
                       "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) "
                       "VALUES (4, 'Store', 255, 0);"
                       "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorType) "
                       "VALUES (1, 4, 4294967301, 4294967302, 0, 0);"
                       "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType, SyncDeviceOK) "
                       "VALUES (1, 4, 2, 1, 0);"));
    m_probe.told.clear();
    m_probe.answer = true;
    QVERIFY(m_store->AddUserChangeListener(&m_probe));
}

void TestAuthorityManager::cleanup()
{
    m_store->DelUserChangeListener(&m_probe);
    m_rights.reset();
    m_store.reset();
    m_page.reset();
    m_env.reset();
}

void TestAuthorityManager::nothingToDownloadIsTrueWithoutWindow_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("kind");
    QTest::newRow("person without door group") << 0 << int(MeridModel::RightUserChanged);
    QTest::newRow("person on no known device") << 1 << int(MeridModel::RightUserDeleted);
    QTest::newRow("no persons") << 2 << int(MeridModel::RightUserCardFrozen);
    QTest::newRow("persons in no door group") << 3 << int(MeridModel::RightUserDoorGroupChanged);
    QTest::newRow("persons without controller") << 7 << int(MeridModel::RightUserDoorGroupChanged);
    QTest::newRow("listener, kind 9") << 4 << 9;
    QTest::newRow("listener, several, kind 9") << 5 << 9;
    QTest::newRow("listener, kind 0") << 6 << 0;
}

void TestAuthorityManager::nothingToDownloadIsTrueWithoutWindow()
{
    QFETCH(int, entry);
    QFETCH(int, kind);
    const auto type = static_cast<MeridModel::RightUserOperatorType_e>(kind);
    bool result = false;
    switch (entry) {
    case 0: result = m_rights->RightDataDownPerson(m_page.get(), 1, type); break;
    case 1: result = m_rights->RightDataDownPerson(m_page.get(), 2, type); break;
    case 2: result = m_rights->RightDataDownPersons(m_page.get(), std::vector<unsigned long>(), type); break;
    case 3: result = m_rights->RightDataDownPersons(m_page.get(), QList<unsigned long>{1, 3}, type); break;
    case 4: result = m_rights->OnPersonChanged(2, type); break;
    case 5: result = m_rights->OnPersonsChanged({1, 2}, type); break;
    case 7: result = m_rights->RightDataDownPersons(m_page.get(), QList<unsigned long>{1, 2}, type); break;
    default: result = m_rights->OnPersonChanged(1, type); break;
    }
    QVERIFY(result);
    QVERIFY(!ShowsWindow());
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get()));
    QVERIFY(!m_rights->GetDownloadProgress(nullptr));
    // Without a download the person store is not told of a change.
    QVERIFY(m_probe.told.empty());
    // The membership stays pending for a later download.
    QCOMPARE(m_rights->RunningTask(1), nullptr);
}

void TestAuthorityManager::storeTellsOtherListenersOnlyAfterStoring()
{
    // The manager reports its own change: every other listener is told, the manager is not told again.
    QVERIFY(m_store->RightDataDownPersonChange(2, MeridModel::RightUserCardFrozen, m_rights.get()));
    QCOMPARE(m_probe.told, (std::vector<unsigned long>{2}));
    QVERIFY(m_store->RightDataDownPersonChange(std::vector<unsigned long>{1, 2}, MeridModel::RightUserCardUnfrozen,
                                               m_rights.get()));
    QCOMPARE(m_probe.told, (std::vector<unsigned long>{2, 1, 2}));
    // A listener that answers false makes the change report false, though it was stored.
    m_probe.answer = false;
    QVERIFY(!m_store->RightDataDownPersonChange(1, MeridModel::RightUserCardFrozen, m_rights.get()));
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_store->GetSqliteHandle(), "SELECT CARD_STATE FROM ACM_owner WHERE OWNER_CODE = 1",
                                -1, &stmt, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    // A change the store cannot take tells nobody.
    m_probe.told.clear();
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), "DROP TABLE ACM_owner"));
    QVERIFY(!m_store->RightDataDownPersonChange(std::vector<unsigned long>{1, 2}, MeridModel::RightUserCardLost,
                                                m_rights.get()));
    QVERIFY(m_probe.told.empty());
}

void TestAuthorityManager::managerLeavesTheStoreWhenDestroyed()
{
    // Told by the store (no reporter), the manager finds nothing to download for person 1 and answers true.
    QVERIFY(m_store->RightDataDownPersonChange(1, MeridModel::RightUserChanged, nullptr));
    QCOMPARE(m_probe.told, (std::vector<unsigned long>{1}));
    QVERIFY(!m_store->AddUserChangeListener(nullptr));
    m_rights.reset();
    // A manager still registered would be called here after its destruction.
    QVERIFY(m_store->RightDataDownPersonChange(1, MeridModel::RightUserChanged, nullptr));
    QVERIFY(!m_store->DelUserChangeListener(reinterpret_cast<MeridModel::IUserDataChangeListener*>(m_page.get())));
    // The store still holds its connection: the manager never closed it.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), "SELECT 1 FROM ACS_DOOR_GROUP"));
}

void TestAuthorityManager::ruleDownloads()
{
    QVERIFY(m_rights->RightDataDownRules(m_page.get(), {}, RightDownTask_t::TypeMultiCard, -1));
    QVERIFY(!ShowsWindow());

    // No device is known: the task ends as soon as the workers have found nothing to do.
    m_rights->SetTaskWaitLimit(20000);
    Nexa::AcsRemoteCheck_t check;
    check.KeyID = 3;
    check.TimeZoneID = 255;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_rights->RightDataDownRule(m_page.get(), &check, RightDownTask_t::TypeRemoteCheck, -1));
    QVERIFY2(clock.elapsed() < 15000, "the wait ran until its limit");
    std::vector<void*> rules{&check};
    QVERIFY(m_rights->RightDataDownRules(m_page.get(), rules, RightDownTask_t::TypeRemoteCheck, 4294967301LL));
    QVERIFY(m_rights->GetDeviceJobs().empty());
}

QTEST_MAIN(TestAuthorityManager)
#include "tst_authoritymanager.moc"
