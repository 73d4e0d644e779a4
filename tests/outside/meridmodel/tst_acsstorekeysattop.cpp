// The person store's new identifiers when a store (damaged, or brought from elsewhere) already holds keys at
// the top of their range: nothing overflows, a key left free below is given, and the next key costs no
// reading of the whole store, so an import that brings thousands of departments ends quickly.
#include <QElapsedTimer>
#include <QtTest>
#include <sqlite3.h>

#include "meridlogic/accessstoredb.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"

using MeridModel::ACSUserDataManager;
using MeridModel::_DepartmentnodeInfo;
using MeridModel::_PERSON;

namespace {
bool Exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

_PERSON Person(const QString& personId)
{
    _PERSON person;
    person.personId = personId;
    person.name = QStringLiteral("Person ") + personId;
    person.departmentId = 1;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    person.validTo = QDateTime(QDate(2034, 1, 1), QTime(23, 59, 59));
    return person;
}
} // namespace

class TestAcsStoreKeysAtTop : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newKeysNearTheTop_data();
    void newKeysNearTheTop();
    void departmentAtTheTopStillTakesNewOnes();
    void codeOfADeletedPersonIsNotGivenAgain_data();
    void codeOfADeletedPersonIsNotGivenAgain();
    void departmentDeletedAtTheTopIsNotGivenAgain_data();
    void departmentDeletedAtTheTopIsNotGivenAgain();
    void personDeletedAtTheTopIsNotGivenAgainAfterARestart();
    void counterHoldingTextMovesOnAsANumber();
    void threeThousandNewDepartmentsImportQuickly();

private:
    sqlite3* Db() const { return m_store->GetSqliteHandle(); }
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<ACSUserDataManager> m_store;
};

void TestAcsStoreKeysAtTop::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
}

void TestAcsStoreKeysAtTop::cleanup()
{
    m_store.reset();
    m_env.reset();
}

void TestAcsStoreKeysAtTop::newKeysNearTheTop_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("allocator");
    QTest::addColumn<qint64>("expected");
    const QString dept = QStringLiteral("INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES ");
    const QString owner = QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES ");
    QTest::newRow("department below the top") << dept + "(9223372036854775806, 0, 'A')" << "department"
                                             << qint64(9223372036854775807LL);
    QTest::newRow("department at the top") << dept + "(1, 0, 'A'), (2, 0, 'B'), (9223372036854775807, 0, 'C')"
                                          << "department" << qint64(3);
    // A department deleted outside the client whose persons and sub-departments still name it.
    QTest::newRow("department named at the top")
        << dept + "(1, 0, 'A'), (2, 0, 'B'), (9223372036854775807, 0, 'C'), (5, 4, 'E'); " + owner +
               "(1, '1', 'A', 3)"
        << "department" << qint64(6);
    QTest::newRow("owner code below 32 bits") << owner + "(4294967294, '1', 'A', 1)" << "code" << qint64(4294967295LL);
    QTest::newRow("owner code at 32 bits") << owner + "(1, '1', 'A', 1), (4294967295, '2', 'B', 1)" << "code"
                                          << qint64(2);
    QTest::newRow("owner code above 32 bits") << owner + "(9223372036854775807, '1', 'A', 1)" << "code"
                                             << qint64(1);
    QTest::newRow("person id below the forms' top") << owner + "(1, '4294967292', 'A', 1)" << "personId"
                                                   << qint64(4294967293LL);
    // 4294967295 is refused by the import and 4294967294 by the visitor form: the lowest free one instead.
    QTest::newRow("person id at the forms' top") << owner + "(1, '1', 'A', 1), (2, '4294967294', 'B', 1)"
                                                << "personId" << qint64(2);
    QTest::newRow("person id at 64 bits") << owner + "(1, '9223372036854775807', 'A', 1)" << "personId"
                                         << qint64(1);
}

void TestAcsStoreKeysAtTop::newKeysNearTheTop()
{
    QFETCH(QString, rows);
    QFETCH(QString, allocator);
    QFETCH(qint64, expected);
    QVERIFY(Exec(Db(), rows));
    if (allocator == QLatin1String("department")) {
        QCOMPARE(m_store->GetNewDepID(), expected);
    } else if (allocator == QLatin1String("code")) {
        QCOMPARE(m_store->GetTableAutoIncrementID(0), expected);
        // A person stored without a code takes that one, and the store goes on taking persons.
        QCOMPARE(m_store->AddPersonInfoToDB(Person(QStringLiteral("77"))), 0);
        qint64 code = 0;
        QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("77"), code));
        QCOMPARE(code, expected);
        QVERIFY(m_store->GetTableAutoIncrementID(0) > 0);
    } else {
        QCOMPARE(m_store->GetMaxPersonIDFromDB(), expected);
    }
}

void TestAcsStoreKeysAtTop::departmentAtTheTopStillTakesNewOnes()
{
    QVERIFY(Exec(Db(), QStringLiteral("INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES "
                                      "(9223372036854775807, 0, 'Top')")));
    m_store->UpdateMaxDepID(9223372036854775807LL);
    for (qint64 expected = 1; expected <= 3; ++expected) {
        _DepartmentnodeInfo department = m_store->ChangeStringToDepStu(QStringLiteral("Top\\Sub%1").arg(expected));
        department.id = m_store->GetNewDepID();
        QCOMPARE(department.id, expected);
        QCOMPARE(m_store->AddDepartmentInfoToDepDB(department.id, department), 0);
        m_store->UpdateMaxDepID(department.id);
    }
    _DepartmentnodeInfo found = m_store->ChangeStringToDepStu(QStringLiteral("Top\\Sub2"));
    QVERIFY(m_store->CheckDepIsExist(found));
    QCOMPARE(found.id, qint64(2));
    // No identifier at all is never written.
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(0, m_store->ChangeStringToDepStu(QStringLiteral("None"))), -1);
}

void TestAcsStoreKeysAtTop::codeOfADeletedPersonIsNotGivenAgain_data()
{
    // What a person of code 2, deleted outside the client, left behind in the store (or in the controllers'
    // rights, which another store keeps).
    QTest::addColumn<QString>("leftover");
    QTest::newRow("face") << "INSERT INTO ACS_OWNER_FACEDATA (UserCode, FaceData) VALUES (2, x'01')";
    QTest::newRow("fingerprints") << "INSERT INTO Finger_table (OWNER_CODE, FingerPrint1Name) VALUES (2, 'f')";
    QTest::newRow("door group") << "CREATE TABLE ACS_DOOR_GROUP_USER (KID INTEGER primary key, DoorGroupID INTEGER, "
                                   "UserID INTEGER); "
                                   "INSERT INTO ACS_DOOR_GROUP_USER (DoorGroupID, UserID) VALUES (1, 2)";
    QTest::newRow("controller rights") << QString();
}

void TestAcsStoreKeysAtTop::codeOfADeletedPersonIsNotGivenAgain()
{
    QFETCH(QString, leftover);
    if (leftover.isEmpty())
        m_store->SetCodeNamedElsewhere([](qint64 code) { return code == 2; });
    else
        QVERIFY(Exec(Db(), leftover));
    // Below the top: one above the highest code, whoever still names it.
    QVERIFY(Exec(Db(), QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES "
                                      "(1, '1', 'A', 1)")));
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(3));
    // At the top: the lowest code nothing names.
    QVERIFY(Exec(Db(), QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES "
                                      "(4294967295, '3', 'C', 1)")));
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(3));
    QCOMPARE(m_store->AddPersonInfoToDB(Person(QStringLiteral("77"))), 0);
    qint64 code = 0;
    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("77"), code));
    QCOMPARE(code, qint64(3));
    // Once nothing names it any more, the code is free again.
    m_store->SetCodeNamedElsewhere({});
    QVERIFY(Exec(Db(), QStringLiteral("DELETE FROM ACS_OWNER_FACEDATA; DELETE FROM Finger_table")));
    if (leftover.contains(QLatin1String("ACS_DOOR_GROUP_USER")))
        QVERIFY(Exec(Db(), QStringLiteral("DELETE FROM ACS_DOOR_GROUP_USER")));
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(2));
}

void TestAcsStoreKeysAtTop::departmentDeletedAtTheTopIsNotGivenAgain_data()
{
    // How department 3, the highest, went, and what it left behind.
    QTest::addColumn<QString>("how");
    QTest::newRow("in the client, then a restart") << "client";
    QTest::newRow("outside the client, its persons left") << "persons";
    QTest::newRow("outside the client, its department link left") << "link";
}

void TestAcsStoreKeysAtTop::departmentDeletedAtTheTopIsNotGivenAgain()
{
    QFETCH(QString, how);
    if (how == QLatin1String("client")) {
        for (const char* name : {"A", "B", "C"}) {
            _DepartmentnodeInfo department = m_store->ChangeStringToDepStu(QLatin1String(name));
            department.id = m_store->GetNewDepID();
            QCOMPARE(m_store->AddDepartmentInfoToDepDB(department.id, department), 0);
        }
        QCOMPARE(m_store->DeleteDepartment(3), 0);
        m_store.reset(new ACSUserDataManager);
        QCOMPARE(m_store->InitDatabase(), 0);
    } else {
        // Rows of a store an earlier version wrote, which kept no counter of its departments.
        QVERIFY(Exec(Db(), QStringLiteral("INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES "
                                          "(1, 0, 'A'), (2, 0, 'B'), (3, 0, 'C')")));
        if (how == QLatin1String("persons")) {
            QVERIFY(Exec(Db(), QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) "
                                              "VALUES (1, '1', 'A', 3)")));
        } else {
            const QString records = m_env->ConfigDir() + QLatin1Char('/') +
                                    QLatin1String(MeridLogic::AccessStoreDb::kStoreFile);
            MeridLogic::AccessStoreDb::Handle store(MeridLogic::AccessStoreDb::Open(records.toStdString()));
            QVERIFY(store.db != nullptr);
            QVERIFY(Exec(store.db, QStringLiteral("INSERT INTO person_link (DEPARTMENT, PERSON_CODE, LINK_ID) "
                                                  "VALUES (1, 3, 30)")));
        }
        QVERIFY(Exec(Db(), QStringLiteral("DELETE FROM Department_table WHERE DEPT_ID = 3")));
    }
    // A department given id 3 would take over what still names it; after a deletion in the client nothing
    // might name it, yet the id is not given again.
    QCOMPARE(m_store->GetNewDepID(), qint64(4));
}

void TestAcsStoreKeysAtTop::personDeletedAtTheTopIsNotGivenAgainAfterARestart()
{
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(m_store->AddPersonInfoToDB(Person(QLatin1String(id))), 0);
    qint64 code = 0;
    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("3"), code));
    QCOMPARE(code, qint64(3));
    QCOMPARE(m_store->DeletePersonInfoInDB({3}), 0);
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    // Its records, on controllers away now or in an export, still name code 3.
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(4));
}

// A counter some other program or an edit by hand left as text: compared as text it would stay above every
// number, never move on, and a code deleted at the top would be given again after a restart.
void TestAcsStoreKeysAtTop::counterHoldingTextMovesOnAsANumber()
{
    QVERIFY(Exec(Db(), QStringLiteral("INSERT OR REPLACE INTO ACS_PERSON_CONFIG (ConfigKey, IntValue) "
                                      "VALUES ('PersonCodeCounter', 'abc')")));
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(m_store->AddPersonInfoToDB(Person(QLatin1String(id))), 0);
    sqlite3_stmt* statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(Db(), "SELECT typeof(IntValue), IntValue FROM ACS_PERSON_CONFIG WHERE "
                                      "ConfigKey = 'PersonCodeCounter'",
                                -1, &statement, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const qint64 counter = sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
    QCOMPARE(type, QStringLiteral("integer"));
    QCOMPARE(counter, qint64(4));
    QCOMPARE(m_store->DeletePersonInfoInDB({3}), 0);
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(4));
}

void TestAcsStoreKeysAtTop::threeThousandNewDepartmentsImportQuickly()
{
    // What the person import does for each row's department path (one new department per row, under two
    // levels of their own), in one transaction as the import's group writes are.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(Exec(Db(), QStringLiteral("BEGIN")));
    QList<qint64> given;
    for (int row = 0; row < 3000; ++row) {
        const QStringList levels{QStringLiteral("Site"), QStringLiteral("Floor %1").arg(row / 100),
                                 QStringLiteral("Room %1").arg(row)};
        for (int i = 0; i < levels.size(); ++i) {
            _DepartmentnodeInfo department = m_store->ChangeStringToDepStu(levels.mid(0, i + 1).join(QLatin1Char('\\')));
            if (!m_store->CheckDepIsExist(department)) {
                department.id = m_store->GetNewDepID();
                QCOMPARE(m_store->AddDepartmentInfoToDepDB(department.id, department), 0);
                m_store->AddDepartmentInfo(department);
                m_store->UpdateMaxDepID(department.id);
                given << department.id;
            }
        }
    }
    QVERIFY(Exec(Db(), QStringLiteral("COMMIT")));
    const qint64 elapsed = clock.elapsed();
    // One above the highest each time, as ever: 1 for "Site", then the floors and rooms in file order.
    QCOMPARE(given.size(), 1 + 30 + 3000);
    for (int i = 0; i < given.size(); ++i)
        QCOMPARE(given.at(i), qint64(i + 1));
    _DepartmentnodeInfo last = m_store->ChangeStringToDepStu(QStringLiteral("Site\\Floor 29\\Room 2999"));
    QVERIFY(m_store->CheckDepIsExist(last));
    QCOMPARE(m_store->GetDepartmentByDepID(last.id).levelNames,
             (QStringList{QStringLiteral("Site"), QStringLiteral("Floor 29"), QStringLiteral("Room 2999")}));
    // Reading every department per new one took minutes; a look-up down the path takes a fraction of a
    // second. The bound is far above that, for a busy machine.
    QVERIFY2(elapsed < 30000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
}

QTEST_GUILESS_MAIN(TestAcsStoreKeysAtTop)
#include "tst_acsstorekeysattop.moc"
