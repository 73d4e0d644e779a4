// The last good copy of a store: a consistent database of what the store held, for the owner alone, and
// never taken of a store that is damaged or held by another program.
#include <QtTest>

#include <QTemporaryDir>

#include <sqlite3.h>

#include "facetta/vudevefun.h"
#include "koina/sqlitestorecopy.h"
#include "support/testfiles.h"

namespace {
bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Rows(const QString& path)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM persons", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}
} // namespace

class TestSqliteStoreCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copyHoldsTheStoreForItsOwnerAlone();
    void damagedOrHeldStoreLeavesTheCopyAsItWas();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    sqlite3* m_db = nullptr;
};

void TestSqliteStoreCopy::init()
{
    m_dir.reset(new QTemporaryDir);
    m_path = m_dir->filePath(QStringLiteral("persons.db"));
    QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &m_db), SQLITE_OK);
    sqlite3_busy_timeout(m_db, 200);
    QVERIFY(Exec(m_db, "CREATE TABLE persons (id INTEGER PRIMARY KEY, name TEXT)"));
    QVERIFY(Exec(m_db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO persons (name) SELECT printf('person %d with a long enough name', i) FROM n"));
}

void TestSqliteStoreCopy::cleanup()
{
    sqlite3_close(m_db);
    m_db = nullptr;
    m_dir.reset();
}

void TestSqliteStoreCopy::copyHoldsTheStoreForItsOwnerAlone()
{
    const QString copy = Facetta::VudeveFun::BackupPathOf(m_path);
    QVERIFY(Koina::KeepSqliteStoreCopy(m_db, m_path));
    QCOMPARE(Rows(copy), 500);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(copy) & others, QFileDevice::Permissions());
    // A later copy replaces the earlier one whole, and leaves nothing of its own beside it.
    QVERIFY(Exec(m_db, "DELETE FROM persons WHERE id > 100"));
    QVERIFY(Koina::KeepSqliteStoreCopy(m_db, m_path));
    QCOMPARE(Rows(copy), 100);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList({QStringLiteral("persons.db"), QStringLiteral("persons.db.bak")}));
}

void TestSqliteStoreCopy::damagedOrHeldStoreLeavesTheCopyAsItWas()
{
    const QString copy = Facetta::VudeveFun::BackupPathOf(m_path);
    QVERIFY(Koina::KeepSqliteStoreCopy(m_db, m_path));
    const QByteArray good = TestFiles::ReadAll(copy);

    // Another program holds the store: no copy now, and the good one stays.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &other), SQLITE_OK);
    QVERIFY(Exec(other, "BEGIN EXCLUSIVE"));
    QVERIFY(!Koina::KeepSqliteStoreCopy(m_db, m_path));
    QVERIFY(Exec(other, "ROLLBACK"));
    sqlite3_close(other);
    QCOMPARE(TestFiles::ReadAll(copy), good);

    // The file is damaged in place (its second half overwritten, as a failing disk would), and the store's
    // connection reads it: the damage is never copied.
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 half = file.size() / 2;
    QVERIFY(file.seek(half));
    QCOMPARE(file.write(QByteArray(int(file.size() - half), '\x5a')), file.size() - half);
    file.close();
    sqlite3_close(m_db);
    QCOMPARE(sqlite3_open(QFile::encodeName(m_path).constData(), &m_db), SQLITE_OK);
    QVERIFY(!Koina::KeepSqliteStoreCopy(m_db, m_path));
    QCOMPARE(TestFiles::ReadAll(copy), good);
}

QTEST_GUILESS_MAIN(TestSqliteStoreCopy)
#include "tst_sqlitestorecopy.moc"
