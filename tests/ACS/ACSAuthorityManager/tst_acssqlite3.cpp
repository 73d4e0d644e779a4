/*
 * Exercises a SQLite wrapper against real database files: running SQL text, reading cursors,
 * binding values, moving handles, borrowing a connection and building exception texts. QtTest
 * calls init() and cleanup() around each test function and each data row, so each run starts from
 * the same three rows in a new temporary folder. Expected counts are worked out from those three
 * rows. Many tests also ask SQLite how many prepared statements are still open on the raw
 * connection, because a cursor or statement that is not released shows in no query result.
 */
#include <QtTest>

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <string>

#include "ACS/ACSAuthorityManager/acssqlite3db.h"
#include "ACS/ACSAuthorityManager/acssqlite3exception.h"

namespace {
// Walks SQLite's own list of prepared statements on the connection. A finalized statement leaves
// that list, so the count is the number that cursors and statement objects still hold.
int OpenStatements(sqlite3* db)
{
    int count = 0;
    // A null statement asks for the first entry, a statement for the one after it, and null comes
    // back at the end of the list.
    for (sqlite3_stmt* statement = sqlite3_next_stmt(db, nullptr); statement;
         statement = sqlite3_next_stmt(db, statement))
        ++count;
    return count;
}
} // namespace

class TestACSSQLite3 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void executeText_data();
    void executeText();
    void queryTextCursors_data();
    void queryTextCursors();
    void readsColumnsOfARow();
    void queryIntQueryStringAndHasTable();
    void runOnceGivesSqliteResults();
    void boundValuesReachTheTableAsTheyAre();
    void boundSelectHandsItsStatementToTheCursor();
    void movingCursorsAndStatementsTransfersThem();
    void failingStepEndsTheCursor();
    void withoutConnectionEverythingFailsQuietly();
    void lentConnectionStaysWithItsLender();
    void exceptionTextAndCodeNames_data();
    void exceptionTextAndCodeNames();

private:
    // The database file lies inside this folder, so the folder has to outlive the connection.
    QTemporaryDir* m_dir = nullptr;
    ACSSQLite3DB* m_db = nullptr;
};

void TestACSSQLite3::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_db = new ACSSQLite3DB;
    m_db->Open(m_dir->filePath("authority.db").toUtf8().constData());
    QVERIFY(m_db->IsOpen());
    // Row 1 fills all columns, row 2 is NULL wherever the table allows it, and row 3 lacks only
    // the blob. 5000000000 is above INT_MAX, so DEV shows whether the 64-bit readers keep the
    // whole value.
    QCOMPARE(m_db->ExecuteText("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL, N INTEGER, D REAL, "
                               "B BLOB, DEV INTEGER);"
                               "INSERT INTO T VALUES (1, 'one', 12, 1.5, x'00ff10', 5000000000);"
                               "INSERT INTO T VALUES (2, 'two', NULL, NULL, NULL, NULL);"
                               "INSERT INTO T VALUES (3, 'three', 3, 3.0, NULL, 3);"),
             0);
}

void TestACSSQLite3::cleanup()
{
    // The connection goes first: an open database file can keep the folder from being removed on
    // some platforms.
    delete m_db;
    m_db = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void TestACSSQLite3::executeText_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("empty text") << QByteArray() << -1 << 3;
    QTest::newRow("syntax error") << QByteArray("INSERT INTO T VALUES (") << -1 << 3;
    // ID 1 is taken by a seeded row, so the insert compiles but fails when run, and the count
    // stays 3.
    QTest::newRow("constraint failure") << QByteArray("INSERT INTO T (ID, NAME) VALUES (1, 'dup')") << -1 << 3;
    // Two rows are deleted, yet the result is 0 and not 2: ExecuteText reports success, while
    // Execute of a bound statement reports changed rows.
    QTest::newRow("valid, 0 and not a change count") << QByteArray("DELETE FROM T WHERE ID > 1") << 0 << 1;
    // Both inserts have to run: 3 + 2 = 5. Stopping after the first statement would leave 4.
    QTest::newRow("several statements in one call")
        << QByteArray("INSERT INTO T (NAME) VALUES ('a'); INSERT INTO T (NAME) VALUES ('b')") << 0 << 5;
}

void TestACSSQLite3::executeText()
{
    QFETCH(QByteArray, sql);
    QFETCH(int, result);
    QFETCH(int, rowsAfter);
    QCOMPARE(m_db->ExecuteText(sql.isNull() ? "" : sql.constData()), result);
    QCOMPARE(m_db->QueryInt("SELECT COUNT(*) FROM T"), rowsAfter);
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
}

void TestACSSQLite3::queryTextCursors_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("statementsHeld");
    QTest::newRow("empty text") << QByteArray("") << true << 0 << 0;
    // An empty result still has a compiled statement behind it, so the column count is known and
    // one statement stays open until Release. Text that does not compile leaves no statement,
    // hence 0 columns and 0 held.
    QTest::newRow("no rows: at end, statement held") << QByteArray("SELECT ID, NAME FROM T WHERE ID = 99") << true
                                                     << 2 << 1;
    QTest::newRow("first row") << QByteArray("SELECT ID FROM T ORDER BY ID") << false << 1 << 1;
    QTest::newRow("invalid SQL: empty cursor") << QByteArray("SELEKT * FROM T") << true << 0 << 0;
    QTest::newRow("missing table: empty cursor") << QByteArray("SELECT * FROM NOPE") << true << 0 << 0;
}

void TestACSSQLite3::queryTextCursors()
{
    QFETCH(QByteArray, sql);
    QFETCH(bool, atEnd);
    QFETCH(int, columns);
    QFETCH(int, statementsHeld);
    ACSSQLite3Query query = m_db->QueryText(sql.constData());
    QCOMPARE(query.AtEnd(), atEnd);
    QCOMPARE(query.ColumnCount(), columns);
    QCOMPARE(OpenStatements(m_db->Handle()), statementsHeld);
    // Release finalizes the statement at once, without waiting for the destructor. A cursor that
    // stood on a row must also read as ended afterwards.
    query.Release();
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
    QVERIFY(query.AtEnd());
}

void TestACSSQLite3::readsColumnsOfARow()
{
    ACSSQLite3Query query = m_db->QueryText("SELECT ID, NAME, N, D, B, DEV FROM T ORDER BY ID");
    QCOMPARE(query.ColumnCount(), 6);
    QCOMPARE(query.ColumnIndex("NAME"), 1);
    // Names are compared with their case, unlike in SQL itself. An unknown name and a null pointer
    // both give -1.
    QCOMPARE(query.ColumnIndex("name"), -1);
    QCOMPARE(query.ColumnIndex(nullptr), -1);
    QCOMPARE(QByteArray(query.ColumnName(2)), QByteArray("N"));
    QCOMPARE(QByteArray(query.ColumnDeclaredType(1)), QByteArray("TEXT"));
    // The value type belongs to the current row, here 1.5 in D, while the declared type above
    // comes from CREATE TABLE.
    QCOMPARE(query.ColumnValueType(3), SQLITE_FLOAT);

    // First row: every column holds a value.
    QCOMPARE(QByteArray(query.ColumnText(-1)), QByteArray(""));
    // Valid indexes are 0 to 5, so the column count 6 is the first one outside. A bad index gives
    // empty text, but an unknown name gives a null pointer, and callers have to tell the two
    // apart.
    QCOMPARE(QByteArray(query.ColumnText(query.ColumnCount())), QByteArray(""));
    QCOMPARE(QByteArray(query.ColumnText("NAME")), QByteArray("one"));
    QVERIFY(query.ColumnText("MISSING") == nullptr);
    // The second argument is returned only in place of a NULL. N holds 12 here, so the 7 must not
    // appear.
    QCOMPARE(query.IntAt(2, 7), 12);
    QCOMPARE(query.IntAt("N", 7), 12);
    QCOMPARE(query.DoubleAt("D", -1.0), 1.5);
    QCOMPARE(query.Int64At("DEV"), 5000000000LL);
    // An unlikely start value shows that a failed BlobAt leaves the caller's length as it was.
    int length = -5;
    QVERIFY(query.BlobAt(6, length) == nullptr);
    QCOMPARE(length, -5);
    const unsigned char* blob = query.BlobAt("B", length);
    // The blob starts with a zero byte, so both sides need the explicit length 3; read as a C
    // string it would be empty.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(blob), length), QByteArray("\x00\xff\x10", 3));

    // Second row: NULLs give the caller's null value, or no text.
    query.Next();
    QVERIFY(!query.AtEnd());
    QVERIFY(query.IsNullAt("N"));
    QVERIFY(!query.IsNullAt(1));
    // A NULL column gives a null pointer, not the empty text of a bad index. TextAt below puts the
    // caller's own text in its place.
    QVERIFY(query.ColumnText(2) == nullptr);
    QCOMPARE(query.IntAt(2, 7), 7);
    QCOMPARE(query.DoubleAt(3, -1.0), -1.0);
    QCOMPARE(QByteArray(query.TextAt(2, "none")), QByteArray("none"));
    QCOMPARE(query.Int64At("DEV", -2), -2LL);

    query.Next();
    QCOMPARE(query.IntAt(0), 3);
    query.Next();
    QVERIFY(query.AtEnd());
    // At the end a further Next must not start the statement over.
    query.Next();
    QVERIFY(query.AtEnd());
    // Past the last row the readers behave as on NULL: no text, and the caller's null value for
    // numbers.
    QVERIFY(query.ColumnText(0) == nullptr);
    QCOMPARE(query.IntAt(0, 7), 7);
    // QueryText has already run the insert when it returns. SQLite starts a finished statement
    // over when it is stepped again, so a Next that passed the step on would insert a second row
    // and the count below would be 5, not 4.
    ACSSQLite3Query write = m_db->QueryText("INSERT INTO T (NAME) VALUES ('once')");
    QVERIFY(write.AtEnd());
    write.Next();
    write.Release();
    QCOMPARE(m_db->QueryInt("SELECT COUNT(*) FROM T"), 4);
}

void TestACSSQLite3::queryIntQueryStringAndHasTable()
{
    QCOMPARE(m_db->QueryInt("SELECT N FROM T WHERE ID = 1"), 12);
    // No row gives -1, whereas a row holding NULL gives 0.
    QCOMPARE(m_db->QueryInt("SELECT N FROM T WHERE ID = 99"), -1);
    // An empty table's maximum is NULL: the next identifier starts at 1, so this must read 0.
    QCOMPARE(m_db->QueryInt("SELECT MAX(ID) FROM T WHERE ID > 99"), 0);
    // Text is converted by its leading digits: '42abc' gives 42, and 'abc', which has none, gives
    // 0.
    QCOMPARE(m_db->QueryInt("SELECT '42abc'"), 42);
    QCOMPARE(m_db->QueryInt("SELECT 'abc'"), 0);
    // A value too large for int is held at INT_MAX. Cutting it to its low 32 bits would give
    // 1215752191, a believable but wrong number.
    QCOMPARE(m_db->QueryInt("SELECT 99999999999"), INT_MAX);
    QCOMPARE(m_db->QueryInt("SELECT FROM"), -1);
    QCOMPARE(m_db->QueryString("SELECT NAME FROM T WHERE ID = 3"), std::string("three"));
    QCOMPARE(m_db->QueryString("SELECT NAME FROM T WHERE ID = 99"), std::string());
    // NULL and a missing row both read as an empty string, so QueryString cannot tell them apart.
    QCOMPARE(m_db->QueryString("SELECT NULL"), std::string());
    QVERIFY(m_db->HasTable("T"));
    QVERIFY(!m_db->HasTable("ACS_NOPE"));
    // Pasted between quotes into a query, this name would make the condition true for any table.
    // The answer false shows that it is compared as one plain name.
    QVERIFY(!m_db->HasTable("T' OR '1'='1"));
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
}

void TestACSSQLite3::runOnceGivesSqliteResults()
{
    QCOMPARE(m_db->RunOnce(""), -1);
    QCOMPARE(m_db->RunOnce("UPDATE T SET N = 4 WHERE ID = 3"), SQLITE_OK);
    QCOMPARE(m_db->QueryInt("SELECT N FROM T WHERE ID = 3"), 4);
    QCOMPARE(m_db->RunOnce("UPDATE NOPE SET N = 1"), -1);
    // A constraint failure keeps its SQLite code, while text that does not compile gives -1.
    QCOMPARE(m_db->RunOnce("INSERT INTO T (ID, NAME) VALUES (1, 'dup')"), SQLITE_CONSTRAINT);
    // The text compiles, but the lowest 64-bit integer has no positive counterpart, so abs fails
    // while the statement runs. Such a run-time error is reported as -1.
    QCOMPARE(m_db->RunOnce("SELECT abs(-9223372036854775807 - 1) FROM T WHERE ID = 2"), -1);
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
}

void TestACSSQLite3::boundValuesReachTheTableAsTheyAre()
{
    // Both kinds of quote, a non-ASCII letter and a second SQL command in one value: pasted into
    // the SQL text it would end the literal early, bound it has to come back byte for byte.
    const QByteArray name = QString::fromUtf8("O'Brien \"Ärger\"; DROP TABLE T; --").toUtf8();
    {
        ACSSQLite3Statement insert = m_db->Prepare("INSERT INTO T (NAME, N, D, B, DEV) VALUES (?, ?, ?, ?, ?)");
        QVERIFY(insert.IsValid());
        QCOMPARE(insert.BindText(1, name.constData()), SQLITE_OK);
        QCOMPARE(insert.BindInt(2, -3), SQLITE_OK);
        QCOMPARE(insert.BindDouble(3, 2.25), SQLITE_OK);
        // The zero byte in the middle would cut the value short if the length 3 were not passed
        // on.
        QCOMPARE(insert.BindBlob(4, "\x01\x00\x02", 3), SQLITE_OK);
        QCOMPARE(insert.BindInt64(5, 0x7fffffff12345678LL), SQLITE_OK);
        QCOMPARE(insert.Execute(), 1);
        // Reset by Execute: bound again and run again.
        QCOMPARE(insert.BindText(1, "second"), SQLITE_OK);
        QCOMPARE(insert.BindNull(5), SQLITE_OK);
        QCOMPARE(insert.Execute(), 1);
        // The statement has five parameters, so index 9 is refused with SQLITE_RANGE.
        QCOMPARE(insert.BindText(9, "x"), SQLITE_RANGE);
        // A failing run changes nothing and leaves the statement usable.
        QCOMPARE(insert.BindText(1, nullptr), SQLITE_OK);
        // The null text was bound as NULL and NAME is NOT NULL, so the run fails and reports 0
        // changed rows.
        QCOMPARE(insert.Execute(), 0);
        // The seeded rows end at 3, the two good inserts took 4 and 5, and the failed one leaves
        // the last id alone.
        QCOMPARE(m_db->LastInsertId(), 5LL);
    }
    QCOMPARE(OpenStatements(m_db->Handle()), 0);

    ACSSQLite3Statement select = m_db->Prepare("SELECT COUNT(*) FROM T");
    // A SELECT changes nothing and gives 0, so 0 alone does not mean that the run failed.
    QCOMPARE(select.Execute(), 0);
    select.Release();
    QCOMPARE(OpenStatements(m_db->Handle()), 0);

    ACSSQLite3Query query = m_db->QueryText("SELECT NAME, N, D, B, DEV FROM T WHERE ID = 4");
    QCOMPARE(QByteArray(query.ColumnText(0)), name);
    QCOMPARE(query.IntAt(1), -3);
    QCOMPARE(query.DoubleAt(2), 2.25);
    int length = 0;
    const unsigned char* blob = query.BlobAt(3, length);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(blob), length), QByteArray("\x01\x00\x02", 3));
    QCOMPARE(query.Int64At(4), 0x7fffffff12345678LL);
    // Three seeded rows and two inserted ones: the DROP TABLE inside the name was not run, and the
    // failed insert left no row.
    QCOMPARE(m_db->QueryInt("SELECT COUNT(*) FROM T"), 5);
}

void TestACSSQLite3::boundSelectHandsItsStatementToTheCursor()
{
    {
        ACSSQLite3Statement select = m_db->Prepare("SELECT ID FROM T WHERE ID >= ? ORDER BY ID");
        QCOMPARE(select.BindInt64(1, 2), SQLITE_OK);
        // Query hands the compiled statement over to the cursor, which then has to release it. The
        // statement object is left empty, as the next check shows.
        ACSSQLite3Query rows = select.Query();
        QVERIFY(!select.IsValid());
        QList<int> ids;
        for (; !rows.AtEnd(); rows.Next())
            ids << rows.IntAt(0);
        QCOMPARE(ids, (QList<int>{2, 3}));
        // A second run of the emptied statement reads nothing.
        QVERIFY(select.Query().AtEnd());

        ACSSQLite3Statement none = m_db->Prepare("SELECT ID FROM T WHERE ID = ?");
        none.BindInt(1, 99);
        QVERIFY(none.Query().AtEnd());
        // A statement that did not compile gives an ended cursor.
        ACSSQLite3Statement broken = m_db->Prepare("SELECT NOPE FROM T WHERE ID = ?");
        QVERIFY(broken.Query().AtEnd());
    }
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
}

void TestACSSQLite3::movingCursorsAndStatementsTransfersThem()
{
    ACSSQLite3Query source = m_db->QueryText("SELECT ID FROM T ORDER BY ID");
    ACSSQLite3Query moved(std::move(source));
    QVERIFY(source.AtEnd());
    // Releasing the emptied source must not finalize the statement that now belongs to the other
    // cursor, so one stays open below.
    source.Release();
    QCOMPARE(OpenStatements(m_db->Handle()), 1);
    QCOMPARE(moved.IntAt(0), 1);
    moved.Next();
    QCOMPARE(moved.IntAt(0), 2);

    // Assignment finalizes the target's own statement first.
    ACSSQLite3Query other = m_db->QueryText("SELECT NAME FROM T WHERE ID = 3");
    QCOMPARE(OpenStatements(m_db->Handle()), 2);
    moved = std::move(other);
    QCOMPARE(OpenStatements(m_db->Handle()), 1);
    QCOMPARE(QByteArray(moved.ColumnText(0)), QByteArray("three"));
    moved.Next();
    QVERIFY(moved.AtEnd());
    moved.Release();
    QCOMPARE(OpenStatements(m_db->Handle()), 0);

    ACSSQLite3Statement first = m_db->Prepare("DELETE FROM T WHERE ID = ?");
    ACSSQLite3Statement second = m_db->Prepare("SELECT 1");
    QCOMPARE(OpenStatements(m_db->Handle()), 2);
    second = std::move(first);
    QVERIFY(!first.IsValid());
    QCOMPARE(first.Execute(), 0);
    QCOMPARE(OpenStatements(m_db->Handle()), 1);
    QCOMPARE(second.BindInt(1, 2), SQLITE_OK);
    // The object prepared as SELECT 1 now deletes row 2 and reports one change, so it really runs
    // the statement it took over.
    QCOMPARE(second.Execute(), 1);
}

// For ID 2 the product is 2 * -4611686018427387904 = -9223372036854775808, which still fits 64
// bits, but abs of it does not, so that step fails. Row 1 takes the ELSE branch and is read as 1;
// row 3 is not reached.
void TestACSSQLite3::failingStepEndsTheCursor()
{
    // The second row overflows at run time: the rows before it are read, then the loop stops.
    ACSSQLite3Query query =
        m_db->QueryText("SELECT CASE WHEN ID = 2 THEN abs(ID * -4611686018427387904) ELSE ID END FROM T ORDER BY ID");
    QList<int> read;
    while (!query.AtEnd()) {
        read << query.IntAt(0);
        query.Next();
    }
    QCOMPARE(read, QList<int>({1}));
    // The failing step has already finalized the statement although the cursor is still in scope.
    // A cursor that merely found no rows keeps its statement until Release.
    QCOMPARE(OpenStatements(m_db->Handle()), 0);
    query.Next();
    QVERIFY(query.AtEnd());
}

void TestACSSQLite3::withoutConnectionEverythingFailsQuietly()
{
    ACSSQLite3DB none;
    QVERIFY(!none.IsOpen());
    QCOMPARE(none.BusyWait(), 1000);
    // A missing connection has to show in the return values alone, so an exception that gets out
    // of these calls fails the test.
    try {
        QCOMPARE(none.ExecuteText("CREATE TABLE X (A)"), -1);
        ACSSQLite3Query query = none.QueryText("SELECT 1");
        QVERIFY(query.AtEnd());
        QCOMPARE(query.ColumnCount(), 0);
        QCOMPARE(none.QueryInt("SELECT 1"), -1);
        QCOMPARE(none.QueryString("SELECT 'a'"), std::string());
        QVERIFY(!none.HasTable("T"));
        QCOMPARE(none.RunOnce("SELECT 1"), -1);
        ACSSQLite3Statement statement = none.Prepare("SELECT ?");
        QVERIFY(!statement.IsValid());
        QCOMPARE(statement.BindText(1, "x"), SQLITE_MISUSE);
        QCOMPARE(statement.Execute(), 0);
        QCOMPARE(none.LastInsertId(), 0LL);
        none.SetBusyWait(5);
        // The busy wait is kept in the object even while no connection is there to apply it to.
        QCOMPARE(none.BusyWait(), 5);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

void TestACSSQLite3::lentConnectionStaysWithItsLender()
{
    sqlite3* lender = nullptr;
    QCOMPARE(sqlite3_open(m_dir->filePath("persons.db").toUtf8().constData(), &lender), SQLITE_OK);
    {
        ACSSQLite3DB borrower;
        borrower.SetBusyWait(1234);
        borrower.Attach(lender);
        QCOMPARE(borrower.ExecuteText("CREATE TABLE P (A); INSERT INTO P VALUES (1)"), 0);
        // Close only lets go of a borrowed connection. It is attached again below so that the
        // destructor meets a borrowed one too.
        borrower.Close();
        QVERIFY(!borrower.IsOpen());
        borrower.Attach(lender);
    }
    // Still open after the borrower is gone; the lender closes it, once.
    QCOMPARE(sqlite3_exec(lender, "INSERT INTO P VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
    // sqlite3_close refuses with SQLITE_BUSY while statements are open, so SQLITE_OK also shows
    // that the borrower left none behind.
    QCOMPARE(sqlite3_close(lender), SQLITE_OK);

    // An opened connection is the object's own: closed with it, the rows are in the file.
    m_db->Close();
    QVERIFY(!m_db->IsOpen());
    ACSSQLite3DB reopened;
    reopened.Open(m_dir->filePath("persons.db").toUtf8().constData());
    QCOMPARE(reopened.QueryInt("SELECT COUNT(*) FROM P"), 2);
    // Opening again closes the connection held before.
    reopened.Open(m_dir->filePath("authority.db").toUtf8().constData());
    QCOMPARE(reopened.QueryInt("SELECT COUNT(*) FROM T"), 3);

    // A file that cannot be opened shows as failing statements.
    ACSSQLite3DB missing;
    // SQLite creates a missing file but not its missing folders, so this open fails. The failure
    // shows only in the calls that follow.
    missing.Open(m_dir->filePath("no/such/folder/x.db").toUtf8().constData());
    QCOMPARE(missing.ExecuteText("CREATE TABLE X (A)"), -1);
    QVERIFY(missing.QueryText("SELECT 1").AtEnd());
}

void TestACSSQLite3::exceptionTextAndCodeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("0") << 0 << QByteArray("SQLITE_OK");
    QTest::newRow("17") << 17 << QByteArray("SQLITE_SCHEMA");
    QTest::newRow("25") << 25 << QByteArray("SQLITE_RANGE");
    // Codes without a name, 26 and -1 here, read UNKNOWN_ERROR; 100 and 101 lie apart from the
    // lower codes and need names of their own.
    QTest::newRow("26") << 26 << QByteArray("UNKNOWN_ERROR");
    QTest::newRow("-1") << -1 << QByteArray("UNKNOWN_ERROR");
    QTest::newRow("100") << 100 << QByteArray("SQLITE_ROW");
    QTest::newRow("101") << 101 << QByteArray("SQLITE_DONE");
    QTest::newRow("1000") << 1000 << QByteArray("CPPSQLITE_ERROR");
}

void TestACSSQLite3::exceptionTextAndCodeNames()
{
    QFETCH(int, code);
    QFETCH(QByteArray, name);
    QCOMPARE(QByteArray(ACSSQLite3Exception::CodeName(code)), name);

    const ACSSQLite3Exception error(code, "Database not open");
    QCOMPARE(error.ErrorCode(), code);
    // For code 17 the text is "SQLITE_SCHEMA[17]: Database not open".
    QCOMPARE(QByteArray(error.ErrorMessage()), name + '[' + QByteArray::number(code) + "]: Database not open");
    const ACSSQLite3Exception copy(error);
    QCOMPARE(QByteArray(copy.what()), QByteArray(error.ErrorMessage()));

    const std::string longMessage(300, 'm');
    // The whole text, code name included, is cut at 255 characters, so the 300 letters do not all
    // fit.
    QCOMPARE(std::strlen(ACSSQLite3Exception(code, longMessage.c_str()).ErrorMessage()), std::size_t(255));
    QCOMPARE(QByteArray(ACSSQLite3Exception(code, nullptr).ErrorMessage()),
             name + '[' + QByteArray::number(code) + "]: ");
    // A message SQLite handed out is freed once the text is made (the sanitizer build sees a leak).
    const ACSSQLite3Exception released(code, sqlite3_mprintf("%s", "from sqlite"), true);
    QVERIFY(QByteArray(released.ErrorMessage()).endsWith("]: from sqlite"));
}

// No GUI application is created, so these tests run without a display.
QTEST_GUILESS_MAIN(TestACSSQLite3)
#include "tst_acssqlite3.moc"
