/*
 * Drives an ACSUserDataManager over a real SQLite file and checks what it returns, which signals
 * it sends and what it leaves in the file. Each test function, and each row of a data-driven one,
 * gets a new environment and store from init, and cleanup drops both. The persons page's searches
 * go in two steps: a query makes the store hold a result, then GetPersonInfo hands out pages of
 * it, so a page call depends on the query before it. Where the store's own answer is not proof
 * enough, the tests go past it with SQL on its handle, a second connection or the raw bytes of the
 * file.
 */
#include <QtTest>

#include <algorithm>
#include <thread>

#include <sqlite3.h>

#include "meridlogic/passwordscrambler.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "wkl/dscramble.h"

using MeridModel::ACSUserDataManager;
using MeridModel::_DepartmentnodeInfo;
using MeridModel::_PERSON;

namespace {
// Leaves personCode unset, so the store numbers the person when it is written; a test that needs a
// fixed code sets it afterwards. The code (OWNER_CODE) and the person ID (OWNER_ID, a text) are
// separate: person 11 can have code 110.
_PERSON Person(int id, qint64 department, const QString& card = QString())
{
    _PERSON person;
    person.personId = QString::number(id);
    person.name = QStringLiteral("Person %1").arg(id);
    person.departmentId = department;
    person.cardNo = card;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    // Ends well after the 2026 cut-off of the search test, so a person has expired there only if
    // the test shortens this date.
    person.validTo = QDateTime(QDate(2034, 1, 1), QTime(23, 59, 59));
    return person;
}

// Keeps the order of the persons, so comparing two of these lists checks the sorting as well as
// the content.
QStringList Ids(const std::vector<_PERSON>& persons)
{
    QStringList ids;
    for (const _PERSON& person : persons)
        ids << person.personId;
    return ids;
}

// Reads one column exactly as the file holds it, without the unscrambling that GetPersonByID
// applies. No row, a NULL value or a failed prepare all give a null string.
QString RawColumn(sqlite3* db, const char* column, qint64 code)
{
    sqlite3_stmt* statement = nullptr;
    // A column name cannot be bound as a parameter, so it is joined into the text; the code is
    // bound.
    const QByteArray sql = QByteArray("SELECT ") + column + " FROM ACM_owner WHERE OWNER_CODE = ?";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, code);
    QString value;
    // SQLite owns the text only until the statement is stepped again or finalized, so it is copied
    // into the QString before the finalize below.
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}
} // namespace

// Qt Test calls every private slot that is not one of its special names as a test. A slot ending
// in _data fills the table for the test of the same name, which then runs once per row, with init
// and cleanup around each run.
class TestAcsPersonStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesOfAResultComeFromItsBlocks();
    void sortTypesOrderTheResult_data();
    void sortTypesOrderTheResult();
    void sortTypesOrderALargeDepartmentPageByPage_data();
    void sortTypesOrderALargeDepartmentPageByPage();
    void storeWithoutTheSortIndexesGetsThem();
    void searchesMatchIdNameCardCertificateAndCutOff();
    void searchIndexFollowsEveryWriter();
    void doorGroupPicksOfferCardHoldersOfTheNamedDepartment();
    void firstCardPicksOfferHoldersOfTheDoorOnly();
    void checksSeeStoredAndAnnouncedPersons();
    void passwordsAreScrambledInTheFile();
    void wholePersonSurvivesAnEditThatChangesItsCode();
    void departmentsNestFiveLevelsAndRefuseUnsafeDeletes();
    void terminalPasswordIsKeptUnderTheInstallationKey();
    void fileOfAnEarlierVersionKeepsItsPersons();
    void issuingFindsPersonsWithoutCardsAndWritesTheirCards();
    void groupWrittenAsideIsWholeOrNothing();

private:
    // Takes the names from the top level down to the new department, so {"Top", "Child"} adds
    // Child at level 2. The departments above must have been added first, as the callers do.
    // Returns the new id, or 0 if the store refuses it.
    qint64 AddDepartment(const QStringList& path);
    // The persons page's search: one text in every field (kind 7), in the department and those below it.
    QStringList Search(qint64 department, const QString& text);

    // Declared before the store, so that it is destroyed after it even when cleanup has not run.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<ACSUserDataManager> m_store;
};

void TestAcsPersonStore::init()
{
    // The environment has to stand before the store is constructed and opens its database.
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new ACSUserDataManager);
    // A failure here makes Qt Test skip the test function, so no test runs on a store that did not
    // open.
    QCOMPARE(m_store->InitDatabase(), 0);
}

void TestAcsPersonStore::cleanup()
{
    // Reverse order of init: the store lets go of its database while the environment still exists.
    m_store.reset();
    m_env.reset();
}

qint64 TestAcsPersonStore::AddDepartment(const QStringList& path)
{
    _DepartmentnodeInfo department;
    department.levelNames = path;
    department.level = path.size();
    // The id is drawn from the store first and then used both as the key of the call and inside
    // the record, so the two agree.
    department.id = m_store->GetNewDepID();
    // The check macros leave with a plain return and cannot stand in a function that returns a
    // value, so failure is told by 0, which no stored department has in these tests.
    if (m_store->AddDepartmentInfoToDepDB(department.id, department) != 0)
        return 0;
    return department.id;
}

// Runs the query and then reads back the first page of the result the store holds. At most 50
// persons come back, which is more than the tests using it store. Department 0 searches all
// departments.
QStringList TestAcsPersonStore::Search(qint64 department, const QString& text)
{
    _PERSON condition;
    condition.departmentId = department;
    condition.personId = condition.name = condition.certificateNo = condition.cardNo = text;
    m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByIdNameCardCertificate, 0);
    std::vector<_PERSON> page;
    m_store->GetPersonInfo(50, 1, ulong(department), page);
    return Ids(page);
}

void TestAcsPersonStore::pagesOfAResultComeFromItsBlocks()
{
    const qint64 sales = AddDepartment({"Sales"});
    const qint64 other = AddDepartment({"Other"});
    QVector<_PERSON> persons;
    // Written in ascending order without codes, so the order of the codes is the order of the IDs,
    // and the page cases below can give the expected person as a plain number.
    for (int id = 1; id <= 2500; ++id)
        persons << Person(id, sales);
    // One person outside Sales makes the count of the whole store, 2501, differ from the count of
    // the department, 2500.
    persons << Person(9999, other);
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    QCOMPARE(m_store->GetAllPersonCount(), 2501);

    _PERSON condition;
    condition.departmentId = sales;
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), 2500);
    QCOMPARE(m_store->GetPersonCount(), 2500);

    // Page size 20: pages 50 and 51 meet at the first block's end, 100 lies in block 1, 125 is the last.
    std::vector<_PERSON> page;
    // Pages count from 1, so the first ID is (page - 1) * size + 1: page 50 of 20 starts at 981.
    // Page 34 of 30 holds 991 to 1020 and so needs rows from both sides of the block end at 1000.
    // Page 126 lies past the end and gives 0 persons; page 3 of 1000 is cut to the 500 left.
    const struct { int size, page; int first, count; } cases[] = {
        {20, 1, 1, 20}, {20, 50, 981, 20}, {20, 51, 1001, 20}, {20, 100, 1981, 20},
        {20, 125, 2481, 20}, {20, 126, 0, 0}, {30, 34, 991, 30}, {1000, 3, 2001, 500},
    };
    for (const auto& c : cases) {
        QCOMPARE(m_store->GetPersonInfo(c.size, c.page, ulong(sales), page), c.count);
        // An empty page has no front or back to look at.
        if (c.count > 0) {
            QCOMPARE(page.front().personId, QString::number(c.first));
            QCOMPARE(page.back().personId, QString::number(c.first + c.count - 1));
        }
    }
    // A query that names block 1 serves its pages, and an earlier page after it.
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 1), 2500);
    // Page 51 starts at person 1001, the first row of block 1, which the query has just loaded.
    QCOMPARE(m_store->GetPersonInfo(20, 51, ulong(sales), page), 20);
    QCOMPARE(page.front().personId, QStringLiteral("1001"));
    // Page 2 lies in block 0, which this query did not ask for, so the store has to fetch it when
    // the page is wanted.
    QCOMPARE(m_store->GetPersonInfo(20, 2, ulong(sales), page), 20);
    QCOMPARE(page.front().personId, QStringLiteral("21"));

    // The whole store in pages of 1000, and the in-memory additions to a small result.
    std::vector<_PERSON> whole;
    // This overload counts its pages from 0: page 2 starts after 2000 of the 2501 persons and
    // holds the last 501.
    QCOMPARE(m_store->QueryPersonInfoFromDB(2, whole), 501);
    QCOMPARE(whole.back().personId, QStringLiteral("9999"));
    condition.departmentId = other;
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), 1);
    // Adds to the held result without a new query: the count goes from 1 to 2 and the person
    // appears at the end of the page.
    m_store->AddPerson(Person(10000, other));
    QCOMPARE(m_store->GetPersonCount(), 2);
    QCOMPARE(m_store->GetPersonInfo(20, 1, ulong(other), page), 2);
    QCOMPARE(page.back().personId, QStringLiteral("10000"));
    // Empties the held result, so both the count and the page give 0 until another query is made.
    m_store->clearPersonVector();
    QCOMPARE(m_store->GetPersonCount(), 0);
    QCOMPARE(m_store->GetPersonInfo(20, 1, ulong(other), page), 0);
}

void TestAcsPersonStore::sortTypesOrderTheResult_data()
{
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QStringList>("ids");
    // IDs sort as numbers (9 before 10); equal keys keep the order of their codes.
    QTest::newRow("id ascending") << 1 << QStringList{"9", "10", "100", "200"};
    QTest::newRow("id descending") << 2 << QStringList{"200", "100", "10", "9"};
    QTest::newRow("card ascending") << 3 << QStringList{"200", "10", "9", "100"};
    QTest::newRow("card descending") << 4 << QStringList{"100", "9", "10", "200"};
    // Persons 10 and 200 both have card type 0. Person 10 was written first and has the lower
    // code, so it leads.
    QTest::newRow("card type ascending") << 5 << QStringList{"10", "200", "9", "100"};
    // A descending sort turns the ties round as well: 200 comes before 10 here, the exact reverse
    // of the ascending list.
    QTest::newRow("card type descending") << 6 << QStringList{"100", "9", "200", "10"};
    // Top was added before Child and has the lower id, so its persons 9 and 100 come first, each
    // pair in the order of its codes.
    QTest::newRow("department ascending") << 7 << QStringList{"9", "100", "10", "200"};
    QTest::newRow("department descending") << 8 << QStringList{"200", "10", "100", "9"};
}

void TestAcsPersonStore::sortTypesOrderTheResult()
{
    QFETCH(int, sortType);
    QFETCH(QStringList, ids);
    const qint64 top = AddDepartment({"Top"});
    const qint64 child = AddDepartment({"Top", "Child"});
    // Chosen so that number, card, card type and department each give a different order. In the
    // order of insertion the list would be 9, 100, 10, 200, which no sort type but the department
    // one returns.
    const struct { int id; qint64 dep; const char* card; int type; } rows[] = {
        {9, top, "0000000C", 1}, {100, top, "0000000D", 2}, {10, child, "0000000B", 0}, {200, child, "0000000A", 0},
    };
    for (const auto& row : rows) {
        _PERSON person = Person(row.id, row.dep, QLatin1String(row.card));
        person.cardType = row.type;
        QCOMPARE(m_store->AddPersonInfoToDB(person), 0);
    }
    // Set before the query, because the query builds its result in the sort type that is set then.
    m_store->SetSortTypeByColumn(MeridModel::SORT_BY_COLUMN_e(sortType));
    _PERSON condition;
    condition.departmentId = top;
    // All four are found from Top, as a department's result takes in the persons of the
    // departments below it.
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), 4);
    std::vector<_PERSON> page;
    m_store->GetPersonInfo(20, 1, ulong(top), page);
    QCOMPARE(Ids(page), ids);
}

void TestAcsPersonStore::sortTypesOrderALargeDepartmentPageByPage_data()
{
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QByteArray>("order");
    // The texts are ORDER BY clauses for the comparison query of the test. The cast makes "07" and
    // "7" equal, so the code decides between them, and it runs in the same direction as the main
    // key.
    QTest::newRow("id ascending") << 1 << QByteArray("CAST(OWNER_ID AS INTEGER) ASC, OWNER_CODE ASC");
    QTest::newRow("id descending") << 2 << QByteArray("CAST(OWNER_ID AS INTEGER) DESC, OWNER_CODE DESC");
    QTest::newRow("card ascending") << 3 << QByteArray("CARD_NUMBER ASC, OWNER_CODE ASC");
    QTest::newRow("card descending") << 4 << QByteArray("CARD_NUMBER DESC, OWNER_CODE DESC");
    QTest::newRow("card type ascending") << 5 << QByteArray("CARD_TYPE ASC, OWNER_CODE ASC");
    QTest::newRow("card type descending") << 6 << QByteArray("CARD_TYPE DESC, OWNER_CODE DESC");
    QTest::newRow("department ascending") << 7 << QByteArray("DEPT_ID ASC, OWNER_CODE ASC");
    QTest::newRow("department descending") << 8 << QByteArray("DEPT_ID DESC, OWNER_CODE DESC");
}

// Departments of thousands are paged along the sort's own index, small ones through the department's:
// either way every page holds the rows a plain sort of the department gives, ties and all.
void TestAcsPersonStore::sortTypesOrderALargeDepartmentPageByPage()
{
    QFETCH(int, sortType);
    QFETCH(QByteArray, order);
    const qint64 top = AddDepartment({"Top"});
    const qint64 child = AddDepartment({"Top", "Child"});
    const qint64 small = AddDepartment({"Small"});
    const qint64 elsewhere = AddDepartment({"Elsewhere"});
    QVector<_PERSON> persons;
    for (int number = 1; number <= 3300; ++number) {
        // Person IDs of equal number ("7", "07"), cards shared by several persons or missing, six card
        // types: every order has ties that the person code settles.
        const qint64 department = number % 11 == 0 ? elsewhere : number % 97 == 0 ? small : number % 3 ? top : child;
        // Cards repeat every 700 numbers: 1 and 701 both get 00000001. Every thirteenth person has
        // none.
        _PERSON person = Person(number, department, number % 13 == 0 ? QString()
                                                                     : QStringLiteral("%1").arg(number % 700, 8, 16, QLatin1Char('0')));
        // Number 119 gets the ID "07", which equals the "7" of person 7 as a number. Both are in
        // Top, so this tie occurs within one result.
        if (number % 17 == 0)
            person.personId = QStringLiteral("0") + QString::number(number / 17);
        // Six values over thousands of persons make long runs of equal keys, which reach across
        // pages and blocks.
        person.cardType = number % 6;
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    m_store->SetSortTypeByColumn(MeridModel::SORT_BY_COLUMN_e(sortType));

    // Top with Child holds 2969 persons and Small 31: of the 34 multiples of 97 up to 3300, three
    // are also multiples of 11 and go to Elsewhere.
    for (const qint64 department : {top, small}) {
        // The plain SQL knows nothing of the department tree, so the id of Child is listed beside
        // that of Top.
        const QByteArray ids = department == top ? QByteArray::number(top) + "," + QByteArray::number(child)
                                                 : QByteArray::number(small);
        QStringList expected;
        sqlite3_stmt* statement = nullptr;
        // NOT INDEXED makes SQLite scan the table and sort the rows, so the expected order does
        // not rest on the same indexes that the store may use.
        const QByteArray sql =
            "SELECT OWNER_ID FROM ACM_owner NOT INDEXED WHERE DEPT_ID IN (" + ids + ") ORDER BY " + order;
        QCOMPARE(sqlite3_prepare_v2(m_store->GetSqliteHandle(), sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW)
            expected << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);

        _PERSON condition;
        condition.departmentId = department;
        // The query gives the size of the whole result, not just of the block it loaded.
        QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), expected.size());
        // Pages of 30 straddle the blocks of 1000; the last one is short.
        QStringList paged;
        std::vector<_PERSON> page;
        // The first page past the end gives 0 and stops the loop. Going through the pages in turn
        // also takes the store from block to block, where a wrong join would lose or repeat a
        // person.
        for (int number = 1; m_store->GetPersonInfo(30, number, ulong(department), page) > 0; ++number)
            paged << Ids(page);
        QCOMPARE(paged, expected);
        // A block asked for first serves its own pages, and the last page straight away.
        const int lastPage = (expected.size() + 29) / 30;
        // For Small, block 1 lies past its 31 persons; the full count must come back all the same,
        // and the page calls must still find their rows.
        QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 1), expected.size());
        // 2969 persons make 99 pages, and the last holds 2969 - 98 * 30 = 29. The 31 of Small make
        // two pages, the second with one person.
        QCOMPARE(m_store->GetPersonInfo(30, lastPage, ulong(department), page), expected.size() - (lastPage - 1) * 30);
        QCOMPARE(Ids(page), expected.mid((lastPage - 1) * 30));
    }
    // Small was queried last, so the count is now that of its 31 persons and nothing is left over
    // from Top.
    QVERIFY(m_store->GetPersonCount() < 100);
}

void TestAcsPersonStore::storeWithoutTheSortIndexesGetsThem()
{
    const qint64 top = AddDepartment({"Top"});
    QCOMPARE(m_store->AddPersonInfoToDB(Person(5, top, "0000000A")), 0);
    sqlite3* db = m_store->GetSqliteHandle();
    // Takes db by reference, because the handle changes when the store is opened again below and
    // the same lambda has to count on the new one.
    const auto indexCount = [&db] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ACM_owner' "
                               "AND name LIKE '%_order'", -1, &statement, nullptr);
        // A failed query gives -1, which cannot be taken for a store without indexes.
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    };
    QCOMPARE(indexCount(), 4);
    // A file of an earlier version has none of them: opening it adds them and keeps its persons.
    for (const char* name : {"ACM_owner_num_order", "ACM_owner_card_order", "ACM_owner_type_order", "ACM_owner_dept_order"})
        QCOMPARE(sqlite3_exec(db, (QByteArray("DROP INDEX ") + name).constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(indexCount(), 0);
    // The new manager is constructed before reset destroys the old one; InitDatabase comes after
    // that, so the file is opened again with the old store gone.
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    // The handle belonged to the store just destroyed and must be fetched again before any further
    // SQL.
    db = m_store->GetSqliteHandle();
    QCOMPARE(indexCount(), 4);
    QCOMPARE(m_store->GetAllPersonCount(), 1);
    _PERSON condition;
    condition.departmentId = top;
    // The person must also be found through a sorted query, not just counted.
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), 1);
}

void TestAcsPersonStore::searchesMatchIdNameCardCertificateAndCutOff()
{
    const qint64 top = AddDepartment({"Top"});
    const qint64 child = AddDepartment({"Top", "Child"});
    const qint64 elsewhere = AddDepartment({"Elsewhere"});
    _PERSON ann = Person(1, top, "0000AAAA");
    ann.name = QStringLiteral("Ann Lee");
    ann.certificateNo = QStringLiteral("X77");
    _PERSON bob = Person(2, child, "0000BBBB");
    bob.name = QStringLiteral("Bob Ann");
    // Only Bob's validity ends before the cut-off used below; Ann and Annika keep the 2034 date.
    bob.validTo = QDateTime(QDate(2025, 6, 30), QTime(23, 59, 59));
    _PERSON cid = Person(3, elsewhere, "0000CCCC");
    cid.name = QStringLiteral("Annika");
    for (const _PERSON& person : {ann, bob, cid})
        QCOMPARE(m_store->AddPersonInfoToDB(person), 0);

    // One text fills every field, as the persons page does.
    auto search = [this](qint64 department, const QString& text, MeridModel::QUERYPERSONDB_TYPE_e type,
                         const QDateTime& cutOff = QDateTime()) {
        _PERSON condition;
        condition.departmentId = department;
        condition.personId = condition.name = condition.certificateNo = condition.cardNo = text;
        // A default QDateTime is invalid and stands for no cut-off.
        condition.validTo = cutOff;
        // The kind decides which of the filled fields are looked at, and a match in one of them is
        // enough.
        m_store->QueryPersonInfoFromDB(condition, type, 0);
        std::vector<_PERSON> page;
        m_store->GetPersonInfo(50, 1, ulong(department), page);
        return Ids(page);
    };
    const auto byAll = MeridModel::QueryPersonByIdNameCardCertificate;
    const auto byThree = MeridModel::QueryPersonByIdNameCard;
    QCOMPARE(search(top, "2", byAll), QStringList{"2"});               // person ID, in a sub-department
    QCOMPARE(search(top, "Ann", byAll), (QStringList{"1", "2"}));      // any part of a name
    QCOMPARE(search(top, "aNN", byAll), (QStringList{"1", "2"}));      // in any case
    QCOMPARE(search(top, "nN", byAll), (QStringList{"1", "2"}));       // two characters too
    QCOMPARE(search(top, "Ann Lee", byAll), QStringList{"1"});         // blanks inside the text
    QCOMPARE(search(0, "Ann", byAll), (QStringList{"1", "2", "3"}));   // every department
    QCOMPARE(search(top, "bbbb", byAll), QStringList{"2"});            // card number as typed
    QCOMPARE(search(top, "0BB", byAll), QStringList{"2"});             // any part of it
    QCOMPARE(search(top, "7", byAll), QStringList{"1"});               // of the certificate too
    QCOMPARE(search(top, "X77", byAll), QStringList{"1"});             // certificate number
    QCOMPARE(search(top, "X77", byThree), QStringList{});              // not searched by kind 5
    QCOMPARE(search(top, "nobody", byAll), QStringList{});
    const QDateTime cutOff(QDate(2026, 1, 1), QTime(0, 0));
    QCOMPARE(search(top, "", byAll, cutOff), QStringList{"2"});        // validity ended by the cut-off
    // Text and cut-off must both hold: Ann Lee matches the text, but she is valid until 2034.
    QCOMPARE(search(top, "Ann", byAll, cutOff), QStringList{"2"});
    QCOMPARE(search(top, "", byAll), (QStringList{"1", "2"}));         // no text, no cut-off: the department
    // A text with quotes and wildcards is a value, not SQL.
    QCOMPARE(search(0, "' OR 1=1 --%", byAll), QStringList{});
    QCOMPARE(search(0, "%", byAll), QStringList{});                     // "%" and "_" as typed
    QCOMPARE(search(0, "A_n", byAll), QStringList{});
    // Cards shown in decimal are searched as the list shows them: 0000BBBB is 48059.
    m_store->SetCardShowType(1);
    // The number shown is what is compared. Ann's 0000AAAA shows as 43690, so neither this text
    // nor the 805 below matches her.
    QCOMPARE(search(top, "48059", byAll), QStringList{"2"});
    QCOMPARE(search(top, "805", byAll), QStringList{"2"});
    // While cards are shown in decimal, their hexadecimal form finds nothing.
    QCOMPARE(search(top, "BBBB", byAll), QStringList{});
    m_store->SetCardShowType(0);
}

void TestAcsPersonStore::searchIndexFollowsEveryWriter()
{
    const qint64 top = AddDepartment({"Top"});
    QCOMPARE(m_store->AddPersonInfoToDB(Person(1, top, "0000AAAA")), 0);
    // Another program writes the table on a connection of its own.
    sqlite3* other = nullptr;
    // The same file through a second connection, so the store's own code takes no part in these
    // writes. The index can follow them only if the database itself keeps it up to date.
    QCOMPARE(sqlite3_open(m_store->DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    // An empty text is valid for sqlite3_exec and does nothing, so a step without SQL passes.
    const auto write = [other](const QString& sql) {
        return sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    QVERIFY(write(QStringLiteral("INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER) "
                                 "VALUES (2, '2', 'Zo\u00EB Quill', %1, '0000BEEF')")
                      .arg(top)));
    // The steps build on each other, so their order matters. After the replace both "quill" and
    // "beef" must be gone: the old row is deleted as a whole and the new one names no card. A
    // write rolled back must leave person 1 findable. Changing the code from 2 to 9 must not lose
    // the row, and the ID found stays 2, as OWNER_ID is not touched.
    const struct {
        const char* sql;  // empty: the search alone
        const char* text;
        QStringList ids;
    } steps[] = {
        {"", "ZO\u00CB", {"2"}},                 // folded beyond ASCII, by the index
        {"", "\u00CB", {"2"}},                   // and by the short text's pass over the table
        {"", "beef", {"2"}},
        {"UPDATE ACM_owner SET OWNER_Name = 'Maud Quill' WHERE OWNER_CODE = 2", "zo\u00EB", {}},
        {"", "maud q", {"2"}},
        {"INSERT OR REPLACE INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES (2, '2', 'Ida Rowe', 1)",
         "quill", {}},
        {"", "beef", {}},
        {"", "rowe", {"2"}},
        {"BEGIN; UPDATE ACM_owner SET OWNER_Name = 'Gone' WHERE OWNER_CODE = 1; ROLLBACK", "person 1", {"1"}},
        {"UPDATE ACM_owner SET OWNER_CODE = 9 WHERE OWNER_CODE = 2", "rowe", {"2"}},
        {"DELETE FROM ACM_owner WHERE OWNER_CODE = 9", "rowe", {}},
    };
    for (const auto& step : steps) {
        // On failure the message of the writing connection is shown, since the store's own handle
        // knows nothing of the error.
        QVERIFY2(write(QString::fromUtf8(step.sql)), sqlite3_errmsg(other));
        QCOMPARE(Search(0, QString::fromUtf8(step.text)), step.ids);
    }
    sqlite3_close(other);
    // Person 1 was not changed by any committed step and is still found by card in its own
    // department.
    QCOMPARE(Search(top, QStringLiteral("aaaa")), QStringList{"1"});
}

void TestAcsPersonStore::doorGroupPicksOfferCardHoldersOfTheNamedDepartment()
{
    const qint64 top = AddDepartment({"Top"});
    const qint64 child = AddDepartment({"Top", "Child"});
    const qint64 elsewhere = AddDepartment({"Elsewhere"});
    _PERSON ann = Person(1, top, "0000AAAA");
    ann.name = QStringLiteral("Ann Lee");
    _PERSON bob = Person(12, child, "0000BBBB");
    bob.name = QStringLiteral("Bob Ann");
    _PERSON cid = Person(3, elsewhere, "0000CCCC");
    cid.name = QStringLiteral("Annika");
    _PERSON dan = Person(4, top);  // no card
    dan.name = QStringLiteral("Ann Cardless");
    // Bob, number 12, is written first and so gets the lowest code. The expected 1, 3, 12
    // therefore shows sorting by person number, and as a number, since as text 12 would come
    // before 3.
    for (const _PERSON& person : {bob, ann, cid, dan})
        QCOMPARE(m_store->AddPersonInfoToDB(person), 0);

    // The door-group dialog passes its search text as number and name, and as card when it has 8 characters;
    // every picker finds what the persons page finds.
    auto pick = [this](const QString& department, const QString& text, int kind = 1) {
        // Starts with one person in the list, so a call that adds to the list instead of replacing
        // it is noticed by the count below.
        std::vector<_PERSON> persons{_PERSON()};
        const QString card = text.size() == 8 ? text : QString();
        const int count = m_store->QueryPersonInfoFromDB(text, text, card, department, 0, 0, 7, kind, persons);
        // A count that disagrees with the list is returned as a text, which matches no expected
        // IDs and shows the wrong count in the failure message.
        if (count != int(persons.size()))
            return QStringList{QStringLiteral("count %1").arg(count)};
        return Ids(persons);
    };
    // An empty department means all of them, but a path that names none gives nobody and does not
    // fall back to all. The backslash separates the levels of a path.
    const struct {
        const char* department;
        const char* text;
        QStringList ids;
    } cases[] = {
        {"", "", {"1", "3", "12"}},            // every department, by person number, card holders only
        {"Top", "", {"1", "12"}},              // the department and the one below it
        {"Top\\Child", "", {"12"}},
        {"Top", "Ann", {"1", "12"}},           // any part of a name
        {"", "aNN", {"1", "3", "12"}},         // in any case
        {"", "Lee", {"1"}},
        {"", "12", {"12"}},                    // person number
        {"", "1", {"1", "12"}},                // any part of it
        {"Top", "0000bbbb", {"12"}},           // card in the form shown
        {"Top", "bBb", {"12"}},                // any part of the card
        {"Elsewhere", "0000bbbb", {}},
        {"", "Cardless", {}},                  // card holders only
        {"Nowhere", "", {}},                   // a path that names no department
        {"", "' OR 1=1 --", {}},
    };
    for (const auto& c : cases)
        QCOMPARE(pick(QString::fromUtf8(c.department), QString::fromUtf8(c.text)), c.ids);

    std::vector<_PERSON> persons;
    QCOMPARE(m_store->QueryPersonInfoFromDB("", "", "", "Top\\Child", 0, 0, 0, 1, persons), 1);
    QCOMPARE(persons.front().name, QStringLiteral("Bob Ann"));
    QCOMPARE(persons.front().cardNo, QStringLiteral("0000BBBB"));
    QCOMPARE(persons.front().departmentId, child);
    // The name is that of the person's own department, without the path leading to it.
    QCOMPARE(persons.front().departmentName, QStringLiteral("Child"));
    // The anti-passback and user-group picks offer the same card holders; kinds the store does not serve
    // give nothing.
    for (int kind : {3, 4}) {
        QCOMPARE(m_store->QueryPersonInfoFromDB("", "", "", "Top\\Child", 0, 0, 0, kind, persons), 1);
        QCOMPARE(persons.front().name, QStringLiteral("Bob Ann"));
    }
    QCOMPARE(m_store->QueryPersonInfoFromDB("", "", "", "", 0, 0, 0, 9, persons), -1);
    // The list still held Bob from the loop above, so this shows that a refused kind clears it.
    QVERIFY(persons.empty());
}

void TestAcsPersonStore::firstCardPicksOfferHoldersOfTheDoorOnly()
{
    // The door-group tables as the authority database keeps them: group 1 opens doors 0 and 1 of device
    // 5000000001 (a 64-bit id), group 2 door 0 of device 7, and group 3 had door 0 of device 5000000001
    // and is losing it.
    sqlite3* db = m_store->GetSqliteHandle();
    // OperatorType 3 marks a row on its way out, for a door as for a user, and such a row no
    // longer counts. Types 0 and 1 both count: door 1 of device 5000000001 has type 1 and still
    // offers person 1.
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE ACS_DOOR_GROUP_USER (KID INTEGER primary key, DoorGroupID INTEGER, "
                          "UserID INTEGER, OperatorType INTEGER);"
                          "CREATE TABLE ACS_DOOR_GROUP_DOOR (KID INTEGER primary key, DoorGroupID INTEGER, "
                          "DeviceID INTEGER, DoorID INTEGER, OperatorType INTEGER);"
                          "INSERT INTO ACS_DOOR_GROUP_DOOR (DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
                          "(1, 5000000001, 0, 0), (1, 5000000001, 1, 1), (2, 7, 0, 0), (3, 5000000001, 0, 3);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    const qint64 top = AddDepartment({"Top"});
    // 1 and 2 in group 1 (2 on the way out), 3 in group 2, 4 in group 3, 5 in group 1 without a card.
    for (int id = 1; id <= 5; ++id) {
        _PERSON person = Person(id, top, id == 5 ? QString() : QStringLiteral("0000000%1").arg(id));
        // UserID in the group rows holds the person code, so the codes are fixed here as 101 to
        // 105 to match the insert below.
        person.personCode = 100 + id;
        QCOMPARE(m_store->AddPersonInfoToDB(person), 0);
    }
    QCOMPARE(sqlite3_exec(db,
                          "INSERT INTO ACS_DOOR_GROUP_USER (DoorGroupID, UserID, OperatorType) VALUES "
                          "(1, 101, 0), (1, 102, 3), (2, 103, 1), (3, 104, 0), (1, 105, 0);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);

    auto pick = [this](const QString& text, qint64 device, int door) {
        std::vector<_PERSON> persons;
        const QString card = text.size() == 8 ? text : QString();
        m_store->QueryPersonInfoFromDB(text, text, card, QString(), device, door, 3, 2, persons);
        return Ids(persons);
    };
    // Of the five only person 1 remains: 2 is leaving group 1, 3 is in the group of another
    // device, group 3 of person 4 is losing the door, and 5 has no card.
    QCOMPARE(pick("", 5000000001, 0), QStringList{"1"});
    QCOMPARE(pick("", 5000000001, 1), QStringList{"1"});
    // No group opens door 2 of this device.
    QCOMPARE(pick("", 5000000001, 2), QStringList{});
    QCOMPARE(pick("", 7, 0), QStringList{"3"});
    // 5000000001 narrowed to 32 bits is another device.
    QCOMPARE(pick("", 705032705, 0), QStringList{});
    // "Person 1" has 8 characters, so it is passed as the card number too. It is still found by
    // name, since one matching field is enough.
    QCOMPARE(pick("Person 1", 5000000001, 0), QStringList{"1"});
    // The card exists, but its holder is in group 2, which opens no door of this device; the
    // search text does not widen the choice beyond the door.
    QCOMPARE(pick("00000003", 5000000001, 0), QStringList{});
    QCOMPARE(pick("00000003", 7, 0), QStringList{"3"});
}

void TestAcsPersonStore::checksSeeStoredAndAnnouncedPersons()
{
    const qint64 dep = AddDepartment({"Top"});
    _PERSON ann = Person(7, dep, "000000A1");
    ann.personCode = 70;
    ann.openDoorPassword = QStringLiteral("1234");
    QCOMPARE(m_store->AddPersonInfoToDB(ann), 0);

    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("7")));
    QVERIFY(!m_store->bCheckPersonIDIsExist(QStringLiteral("8")));
    // The first argument is the code of a person to leave out, so that someone being edited does
    // not clash with their own card. 0 leaves out nobody.
    QVERIFY(m_store->bCheckCardIsExist(0, QStringLiteral("000000A1")));
    QVERIFY(!m_store->bCheckCardIsExist(70, QStringLiteral("000000A1")));  // the person's own card
    // An empty number never counts as taken; otherwise a person without a card could not be
    // entered beside another.
    QVERIFY(!m_store->bCheckCardIsExist(0, QString()));
    // A person announced for a group not yet written holds its card already.
    m_store->AddPersonID(71, QStringLiteral("000000A2"));
    QVERIFY(m_store->bCheckCardIsExist(0, QStringLiteral("000000A2")));
    // Withdrawing the announced code frees its card again.
    m_store->DeletePersonID({71});
    QVERIFY(!m_store->bCheckCardIsExist(0, QStringLiteral("000000A2")));

    QVERIFY(m_store->CheckOpenDoowPwdIsExist(QStringLiteral("1234")));
    QVERIFY(!m_store->CheckOpenDoowPwdIsExist(QStringLiteral("4321")));
    QVERIFY(!m_store->CheckOpenDoorPwdIsMaxCount());
    QVector<_PERSON> more;
    // With the password of the first person these make 500, the number at which the limit is
    // reported. All differ from one another and from the one looked up above.
    for (int i = 0; i < 499; ++i) {
        _PERSON person = Person(100 + i, dep);
        person.openDoorPassword = QString::number(10000 + i);
        more << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(more), 0);
    QVERIFY(m_store->CheckOpenDoorPwdIsMaxCount());

    QVERIFY(m_store->CheckPersonIsExist(dep));
    // The first person has code 70 and the 499 others take 71 to 569, so the counter stands at the
    // next free code, 570.
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(70 + 500));
    QVERIFY(m_store->SetTableAutoIncrementID(0, 1000));
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(1000));
    // The highest ID stored is 100 + 498 = 598; the call gives the number after it.
    QCOMPARE(m_store->GetMaxPersonIDFromDB(), qint64(599));
}

void TestAcsPersonStore::passwordsAreScrambledInTheFile()
{
    _PERSON person = Person(5, AddDepartment({"Top"}));
    person.personCode = 50;
    person.cardPassword = QStringLiteral("13572468");
    person.openDoorPassword = QStringLiteral("8642");
    QCOMPARE(m_store->AddPersonInfoToDB(person), 0);

    sqlite3* db = m_store->GetSqliteHandle();
    // The same text always scrambles to the same result, so the stored column can be compared with
    // a fresh ScrambleText.
    QCOMPARE(RawColumn(db, "PASSSWORD", 50), wkl::ScrambleText(QStringLiteral("13572468")));
    QCOMPARE(RawColumn(db, "OPENDOORPWD", 50), wkl::ScrambleText(QStringLiteral("8642")));
    QFile file(m_store->DatabasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searching the bytes of the whole file also covers copies outside the column, such as an
    // index or a page no longer in use.
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains("13572468"));
    QVERIFY(!bytes.contains("8642"));

    _PERSON read;
    // Reading through the store turns the scrambled text back, so callers see only the plain
    // password.
    QVERIFY(m_store->GetPersonByID(50, read));
    QCOMPARE(read.cardPassword, QStringLiteral("13572468"));
    QCOMPARE(read.openDoorPassword, QStringLiteral("8642"));
    // A row of an earlier version holds the plain text and still reads as it is.
    QCOMPARE(sqlite3_exec(db, "UPDATE ACM_owner SET PASSSWORD = '777' WHERE OWNER_CODE = 50", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    QVERIFY(m_store->GetPersonByID(50, read));
    QCOMPARE(read.cardPassword, QStringLiteral("777"));
}

void TestAcsPersonStore::wholePersonSurvivesAnEditThatChangesItsCode()
{
    _PERSON person = Person(11, AddDepartment({"Top"}), "00ABCDEF");
    person.personCode = 110;
    person.sex = 1;
    person.phone = QStringLiteral("+49-30_1");
    person.email = QStringLiteral("a.b@c.de");
    person.certificateType = 4;
    person.certificateNo = QStringLiteral("P123");
    person.nation = QStringLiteral("Nation");
    person.birthday = QDate(1990, 2, 3);
    person.marriage = 1;
    person.education = 7;
    person.otherInt3 = 9;
    person.performanceTime = QDateTime(QDate(2020, 1, 1), QTime(8, 0));
    person.mailingAddress = QStringLiteral("Street 1");
    person.personTitle = 5;
    person.photoFile = QStringLiteral("pic_1.jpg");
    person.cardType = 2;
    person.cardState = 3;
    person.useCount = 17;
    person.remark = QStringLiteral("Default Department");
    // Only the second slot is filled. Reading must give a count of 1 and put the print back in
    // slot 1, not move it up to slot 0.
    person.fingerprints[1] = {QStringLiteral("QUJD"), QStringLiteral("thumb")};
    // Contains a character beyond ASCII, so the text must survive its conversion to the file and
    // back.
    person.faceData = QStringLiteral("face\xe9");
    person.handicapped = true;
    person.otherText2 = QStringLiteral("kept");
    QCOMPARE(m_store->AddPersonInfoToDB(person), 0);

    _PERSON read;
    QVERIFY(m_store->GetPersonByID(110, read));
    QCOMPARE(read.phone, person.phone);
    QCOMPARE(read.birthday, person.birthday);
    QCOMPARE(read.performanceTime, person.performanceTime);
    // A date that was never set comes back null, not as some default time.
    QVERIFY(read.resigningTime.isNull());
    QCOMPARE(read.useCount, 17);
    QCOMPARE(read.cardState, 3);
    QCOMPARE(read.FingerprintCount(), 1);
    QCOMPARE(read.fingerprints[1], person.fingerprints[1]);
    QCOMPARE(read.faceData, person.faceData);
    QVERIFY(read.handicapped);
    QCOMPARE(read.otherText2, QStringLiteral("kept"));

    read.personCode = 111;
    read.name = QStringLiteral("Renamed");
    // The first argument is the code the row has now, and the person passed in carries the new
    // one. The row moves from 110 to 111.
    QCOMPARE(m_store->UpdatePersonInfoToDB(110, read), 0);
    _PERSON gone;
    QVERIFY(!m_store->GetPersonByID(110, gone));
    // After a failed lookup the person shows the defaults: code 0, 200 uses and the default
    // birthday. The bool must be checked, as these look like real values.
    QCOMPARE(gone.personCode, qint64(0));
    QCOMPARE(gone.useCount, 200);
    QCOMPARE(gone.birthday, QDate(1985, 3, 15));
    _PERSON moved;
    QVERIFY(m_store->GetPersonByID(111, moved));
    QCOMPARE(moved.name, QStringLiteral("Renamed"));
    // Fingerprints and face data are found under the new code, so the change of code has to take
    // them along.
    QCOMPARE(moved.fingerprints[1], person.fingerprints[1]);
    QCOMPARE(m_store->GetFaceDataFromDB(111), person.faceData);
    // An edit of a person not stored is refused; deleting takes fingerprints and face data too.
    QCOMPARE(m_store->UpdatePersonInfoToDB(999, read), -1);
    QCOMPARE(m_store->DeletePersonInfoInDB({111}), 0);
    QCOMPARE(m_store->GetAllPersonCount(), 0);
    QVERIFY(m_store->GetFaceDataFromDB(111).isEmpty());
    // Asking for the prints of a person who is gone still gives slots that can be indexed, with
    // empty data.
    QCOMPARE(m_store->GetFingerprints(111)[1].data, QString());
}

void TestAcsPersonStore::departmentsNestFiveLevelsAndRefuseUnsafeDeletes()
{
    QSignalSpy inserted(m_store.get(), &ACSUserDataManager::SignalInsertDep);
    QSignalSpy modified(m_store.get(), &ACSUserDataManager::SignalModifyDep);
    QSignalSpy removed(m_store.get(), &ACSUserDataManager::SignalRemoveDep);
    QStringList path;
    QList<qint64> ids;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // The path grows by one name each time, so each department lies below the one before: A,
        // then A\B, down to A\B\C\D\E.
        path << QLatin1String(name);
        ids << AddDepartment(path);
        QVERIFY(ids.last() != 0);
    }
    QCOMPARE(inserted.size(), 5);
    // The signal carries the id of the new department as its first argument.
    QCOMPARE(inserted.last().first().toLongLong(), ids.last());

    _DepartmentnodeInfo third;
    QVERIFY(m_store->GetDepartmentByDepID(ids[2], third));
    QCOMPARE(third.level, 3);
    QCOMPARE(third.Name(), QStringLiteral("C"));
    QCOMPARE(m_store->ChangeDepStuToString(third), QStringLiteral("A\\B\\C"));
    // Only splits the text into levels and leaves the id at 0. CheckDepIsExist then looks the path
    // up and writes the id found into the same object.
    _DepartmentnodeInfo parsed = m_store->ChangeStringToDepStu(QStringLiteral("A\\B\\C"));
    QCOMPARE(parsed.id, qint64(0));
    QVERIFY(m_store->CheckDepIsExist(parsed));
    QCOMPARE(parsed.id, ids[2]);
    // Seven names are cut to five levels, so F and G are dropped and the path that remains is that
    // of E.
    _DepartmentnodeInfo deep = m_store->ChangeStringToDepStu(QStringLiteral("A\\B\\C\\D\\E\\F\\G"));
    QCOMPARE(deep.level, 5);
    QVERIFY(m_store->CheckDepIsExist(deep));
    QCOMPARE(deep.id, ids[4]);
    _DepartmentnodeInfo missing;
    QVERIFY(!m_store->GetDepartmentByDepID(12345, missing));
    QCOMPARE(missing.id, qint64(0));

    QStringList names;
    QList<qint64> childIds;
    // Asks for the names at level 3 below A\B. Names and ids come back as two lists in step with
    // each other.
    QVERIFY(m_store->GetChildItemNameListOneLevel(3, "A", "B", "", "", names, childIds, false));
    QCOMPARE(names, QStringList{"C"});
    QCOMPARE(childIds, QList<qint64>{ids[2]});

    // Counts take in the departments below; a department with persons or children stays.
    QCOMPARE(m_store->AddPersonInfoToDB(Person(1, ids[4])), 0);
    // The only person is in E, four levels below A, and is counted for A as well.
    QCOMPARE(m_store->GetPersonDepSzie(ids[0]), 1);
    QCOMPARE(m_store->GetPersonDepSzie(ids[4]), 1);
    QCOMPARE(m_store->DeleteDepartment(ids[4]), -1);
    // D has no persons of its own rows but still has E below it, which is enough to refuse.
    QCOMPARE(m_store->DeleteDepartment(ids[3]), -1);
    // A refused delete sends no signal.
    QCOMPARE(removed.size(), 0);
    // With its only person gone, E has neither persons nor children and can be deleted.
    QCOMPARE(m_store->DeletePersonInfoInDB({m_store->GetPersonCode(QStringLiteral("1"))}), 0);
    QCOMPARE(m_store->DeleteDepartment(ids[4]), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(m_store->ModifyDepartmentName(ids[1], QStringLiteral("B2")), 0);
    QCOMPARE(modified.size(), 1);
    QVERIFY(m_store->GetDepartmentByDepID(ids[2], third));
    // Renaming B also changes the path read back for C below it.
    QCOMPARE(third.levelNames, (QStringList{"A", "B2", "C"}));
    // A name of blanks alone is refused.
    QCOMPARE(m_store->ModifyDepartmentName(ids[1], QStringLiteral("  ")), -1);
}

void TestAcsPersonStore::terminalPasswordIsKeptUnderTheInstallationKey()
{
    int port = -1;
    QString address, user, password;
    m_store->GetAchConnectInfo(port, address, user, password);
    QVERIFY(address.isEmpty());
    // The installation key is shared by the whole process, so the one in place is kept and put
    // back at the end for the tests that follow.
    const std::string keptKey = MeridLogic::PasswordScrambler::InstallationKey();
    MeridLogic::PasswordScrambler::SetInstallationKey("key-one");
    QVERIFY(m_store->SetAchConnectInfo(37777, QStringLiteral("10.0.0.9"), QStringLiteral("admin"),
                                       QStringLiteral("s3cret")));
    m_store->GetAchConnectInfo(port, address, user, password);
    QCOMPARE(port, 37777);
    QCOMPARE(address, QStringLiteral("10.0.0.9"));
    QCOMPARE(user, QStringLiteral("admin"));
    QCOMPARE(password, QStringLiteral("s3cret"));
    QFile file(m_store->DatabasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cret"));

    // Another installation's key does not give the password back.
    MeridLogic::PasswordScrambler::SetInstallationKey("key-two");
    m_store->GetAchConnectInfo(port, address, user, password);
    // Only asks that the password is not recovered. What a wrong key gives instead is left open.
    QVERIFY(password != QStringLiteral("s3cret"));
    // A text written in the clear by anything else is no password.
    QVERIFY(sqlite3_exec(m_store->GetSqliteHandle(),
                         "UPDATE ACS_PERSON_CONFIG SET TextValue = 's3cret' WHERE ConfigKey = 'AchPassword'", nullptr,
                         nullptr, nullptr)
            == SQLITE_OK);
    m_store->GetAchConnectInfo(port, address, user, password);
    // Unlike the person passwords, which are read as they are when stored plain, a terminal
    // password that is not scrambled is read as empty.
    QVERIFY(password.isEmpty());
    MeridLogic::PasswordScrambler::SetInstallationKey(keptKey);
}

void TestAcsPersonStore::fileOfAnEarlierVersionKeepsItsPersons()
{
    // Asked for while the store still exists, as the path is needed after it is gone.
    const QString path = m_store->DatabasePath();
    // The store must be closed before its file is removed; Windows refuses to delete an open file.
    m_store.reset();
    QVERIFY(QFile::remove(path));
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // A table with just seven columns and one row. Phone, birthday, number of uses and the rest
    // are absent, so opening the file has to add them without touching the row.
    const char* earlier =
        "CREATE TABLE ACM_owner (OWNER_CODE INTEGER PRIMARY KEY, OWNER_ID varchar(50), OWNER_Name varchar(100), "
        "DEPT_ID INTEGER DEFAULT 1, CARD_NUMBER varchar(50), PASSSWORD varchar(50), OPENDOORPWD varchar(50));"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, PASSSWORD) "
        "VALUES (3, '42', 'Old Timer', 1, '0000ABCD', '1111');";
    QCOMPARE(sqlite3_exec(db, earlier, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the store opens the file, so that no second connection holds it while the
    // table is changed.
    sqlite3_close(db);

    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    _PERSON person;
    // Looked up by its code 3; its person ID is 42.
    QVERIFY(m_store->GetPersonByID(3, person));
    QCOMPARE(person.name, QStringLiteral("Old Timer"));
    QCOMPARE(person.cardPassword, QStringLiteral("1111"));
    // Columns the row never had are read with the usual defaults, the same as those of a new
    // person.
    QCOMPARE(person.birthday, QDate(1985, 3, 15));
    QCOMPARE(person.useCount, 200);
    QVERIFY(m_store->bCheckCardIsExist(0, QStringLiteral("0000ABCD")));
    // Its search index is made from the rows it holds.
    QCOMPARE(Search(0, QStringLiteral("timer")), QStringList{"42"});
    // Written again, the row takes the new columns and the scrambled password.
    person.phone = QStringLiteral("123");
    QCOMPARE(m_store->UpdatePersonInfoToDB(3, person), 0);
    QCOMPARE(RawColumn(m_store->GetSqliteHandle(), "PASSSWORD", 3), wkl::ScrambleText(QStringLiteral("1111")));
    QVERIFY(m_store->GetPersonByID(3, person));
    QCOMPARE(person.phone, QStringLiteral("123"));
}

void TestAcsPersonStore::issuingFindsPersonsWithoutCardsAndWritesTheirCards()
{
    const qint64 sales = AddDepartment({"Sales"});
    QVector<_PERSON> persons;
    // Holds the cases the searches need: 12 is also part of 123, Anders is a first name in one row
    // and a last name in another, and Anna Card already has a card.
    const struct { int id; const char* name; const char* card; } rows[] = {
        {30, "Anna Berg", ""}, {12, "Anders Holm", ""}, {7, "Bea Anders", ""}, {5, "Anna Card", "00A1B2C3"},
        {123, "Carl Nord", ""},
    };
    for (const auto& row : rows) {
        _PERSON person = Person(row.id, sales, QString::fromLatin1(row.card));
        person.name = QString::fromLatin1(row.name);
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);

    // Keys: any part of a person ID or a name, in any case, as the persons page finds them; nothing;
    // persons with a card never come back, and the map is ordered by person ID.
    const struct { const char* key; QStringList ids; } searches[] = {
        {"12", {"12", "123"}},
        {"3", {"123", "30"}},
        {"aN", {"12", "30", "7"}},
        {"ANDERS", {"12", "7"}},
        {"Anna", {"30"}},
        {"  Carl ", {"123"}},
        {"", {"12", "123", "30", "7"}},
        {"00A1B2C3", {}},
    };
    for (const auto& search : searches) {
        QMap<QString, _PERSON> found;
        // Finding nobody is still a success; the key that is a card number gives true and an empty
        // map.
        QVERIFY(m_store->GetNoCardPersonByKeyValue(QString::fromLatin1(search.key), found));
        // The keys are texts and sort as such: 12, 123, 30, 7.
        QCOMPARE(found.keys(), search.ids);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            QCOMPARE(it.value().personId, it.key());
    }

    // The card written reaches the row; an unknown person is refused.
    const qint64 anna = m_store->GetPersonCode(QStringLiteral("30"));
    QVERIFY(anna > 0);
    QCOMPARE(m_store->UpdateCardToDB(anna, QStringLiteral("0000BEEF")), 0);
    // The code belongs to nobody, so no row can take the card and the call must say so.
    QCOMPARE(m_store->UpdateCardToDB(987654, QStringLiteral("0000F00D")), -1);
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(anna, stored));
    QCOMPARE(stored.cardNo, QStringLiteral("0000BEEF"));
    QMap<QString, _PERSON> left;
    QVERIFY(m_store->GetNoCardPersonByKeyValue(QString(), left));
    // Person 30 has a card now and drops out of the persons still waiting for one.
    QCOMPARE(left.keys(), (QStringList{"12", "123", "7"}));

    // The page's held copy of a person takes the card without reading the file again.
    _PERSON condition;
    condition.departmentId = sales;
    // This result includes the person who already has a card, so it counts 5.
    QCOMPARE(m_store->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0), 5);
    std::vector<_PERSON> page;
    QCOMPARE(m_store->GetPersonInfo(20, 1, ulong(sales), page), 5);
    const qint64 carl = m_store->GetPersonCode(QStringLiteral("123"));
    // Changes the person in the result held since the query above, so the next page call shows the
    // card without a new query.
    m_store->UpdatePersonCardNo(carl, QStringLiteral("0000CAFE"));
    QCOMPARE(m_store->GetPersonInfo(20, 1, ulong(sales), page), 5);
    const auto held = std::find_if(page.begin(), page.end(), [](const _PERSON& p) { return p.personId == "123"; });
    QVERIFY(held != page.end());
    QCOMPARE(held->cardNo, QStringLiteral("0000CAFE"));

    // The card display mode is kept in the file.
    QCOMPARE(m_store->GetCardShowType(), 0);
    m_store->SetCardShowType(1);
    // Opening a new store shows that the mode was read from the file and not just kept in the old
    // object.
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QCOMPARE(m_store->GetCardShowType(), 1);
    // Shown in decimal: 0xBEEF is 48879.
    QCOMPARE(m_store->GetShowCardNumber(QStringLiteral("0000BEEF")), QStringLiteral("48879"));
    m_store->SetCardShowType(0);
    // Opened once more to show that going back to 0 is also written, replacing the 1 stored
    // before.
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QCOMPARE(m_store->GetCardShowType(), 0);
}

// A group written on a connection of its own, from another thread: every person, fingerprints included,
// with the code counter, all in one; a group with a refused row leaves nothing, not even the counter.
void TestAcsPersonStore::groupWrittenAsideIsWholeOrNothing()
{
    const qint64 sales = AddDepartment({"Sales"});
    QVector<_PERSON> group;
    for (int id = 1; id <= 3; ++id) {
        _PERSON person = Person(id, sales, QStringLiteral("C%1").arg(id));
        // The caller assigns the codes here, 101 to 103, and passes the next value of the counter
        // along with the group.
        person.personCode = 100 + id;
        group << person;
    }
    group[1].fingerprints[0].name = QStringLiteral("Right index");
    group[1].fingerprints[0].data = QStringLiteral("AAEC");
    // Starts at the failure value, so a 0 can only come from the call on the other thread.
    int written = -1;
    std::thread writer([&] { written = m_store->AddPersonInfoToDBAside(group, 500); });
    // The join must come before written is read and before group leaves scope, since the thread
    // uses both by reference.
    writer.join();
    QCOMPARE(written, 0);
    // The write on the side does not touch the lists of IDs and cards that the store keeps in
    // memory. NotePersonsAdded enters the group there, and it is called here once the writer is
    // done.
    QVERIFY(!m_store->HasPersonID(QStringLiteral("2")));
    m_store->NotePersonsAdded(group);
    QVERIFY(m_store->HasPersonID(QStringLiteral("2")));
    QVERIFY(m_store->HasCardNo(QStringLiteral("C3")));
    QCOMPARE(m_store->GetAllPersonCount(), 3);
    _PERSON read;
    QVERIFY(m_store->GetPersonByID(102, read));
    QCOMPARE(read.name, QStringLiteral("Person 2"));
    QCOMPARE(read.fingerprints[0].data, QStringLiteral("AAEC"));
    // The counter given with the group was stored along with it.
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(500));

    // The second person's code is taken already.
    QVector<_PERSON> clashing;
    for (int id = 4; id <= 6; ++id) {
        _PERSON person = Person(id, sales);
        // Codes 104, 101 and 106: the first row is fine, and the second meets the code of person 1
        // from the first group.
        person.personCode = id == 5 ? 101 : 100 + id;
        clashing << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDBAside(clashing, 900), -1);
    QCOMPARE(m_store->GetAllPersonCount(), 3);
    // Person 4 came before the clash and could have been written already, so its absence shows
    // that the whole group was undone.
    QVERIFY(!m_store->GetPersonByID(104, read));
    // Still 500 and not 900, so the counter belongs to the same transaction as the rows.
    QCOMPARE(m_store->GetTableAutoIncrementID(0), qint64(500));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAcsPersonStore)
#include "tst_acspersonstore.moc"
