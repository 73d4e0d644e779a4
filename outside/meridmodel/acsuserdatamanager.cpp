/*
 * Opens the SQLite store of persons, cards and departments and answers the basic lookups and the
 * card-issuer setting from it. InitDatabase has to succeed first: it checks the file, opens m_db,
 * creates the tables and keeps a copy; until then the lookups give their not-found value.
 * InitPersonIDAndCardNoFromDB and InitDepFromDepTable load tables into memory, while the other
 * lookups run a fresh statement on each call. Statements made here are prepared, stepped and
 * finalized within one method; longer-lived ones belong to the row writer, which must go before
 * the connection closes.
 */
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/personrowwriter.h"

#include <sqlite3.h>

#include <QDir>

#include "koina/cglobaldatacenter.h"
#include "koina/sqlitestorecheck.h"
#include "koina/sqlitestorecopy.h"
#include "meridmodel/acsuserdatamanager_search.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace MeridModel {

namespace {
// Run at each open. IF NOT EXISTS leaves a table that is already there as it is, so a column added
// or changed here does not reach existing stores; EnsurePersonColumns runs after these statements.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS ACM_owner (OWNER_CODE INTEGER PRIMARY KEY, OWNER_ID varchar(50), "
    "OWNER_Name varchar(100), DEPT_ID INTEGER DEFAULT 1, OWNER_SEX INTEGER DEFAULT 0, "
    "CERTIFICATE_TYPE INTEGER DEFAULT 0, IDENTITY_CARD varchar(50), CARD_NUMBER varchar(50), "
    "CARD_STATE INTEGER DEFAULT 0, CARD_TYPE INTEGER DEFAULT 0, USE_NUMBER INTEGER DEFAULT 0, "
    "START_DATE varchar(20), END_DATE varchar(20), PASSSWORD varchar(50), Handicapped INTEGER DEFAULT 0, "
    "OPENDOORPWD varchar(50), OWNER_PIC varchar(260))",
    "CREATE TABLE IF NOT EXISTS Department_table (DEPT_ID INTEGER PRIMARY KEY, PARENT_ID INTEGER DEFAULT 0, "
    "DEPT_FULL_NAME varchar(100), UPDATE_TIME varchar(20))",
    "CREATE TABLE IF NOT EXISTS Finger_table (OWNER_CODE INTEGER PRIMARY KEY, FingerPrint1Name varchar(50), "
    "FingerPrint1Property TEXT, FingerPrint2Name varchar(50), FingerPrint2Property TEXT, "
    "FingerPrint3Name varchar(50), FingerPrint3Property TEXT)",
    "CREATE TABLE IF NOT EXISTS ACS_OWNER_FACEDATA (UserCode INTEGER PRIMARY KEY, FaceData BLOB)",
    "CREATE TABLE IF NOT EXISTS ACS_PERSON_CONFIG (ConfigKey varchar(50) PRIMARY KEY, IntValue INTEGER, "
    "TextValue TEXT, IntValue2 INTEGER)",
};
// Names the row of ACS_PERSON_CONFIG that holds the card-issuer setting. With another text here, a
// setting already stored would no longer be found.
const char kCardIssuerKey[] = "CardIssuerType";
// The table every person store holds once opened: a database without it is another program's.
const char kOwnTable[] = "ACM_owner";
} // namespace

ACSUserDataManager::ACSUserDataManager(QObject* parent) : QObject(parent) {}

ACSUserDataManager::~ACSUserDataManager()
{
    // The writer holds prepared statements of this connection. While any of them is left,
    // sqlite3_close refuses with a busy result and the connection stays open.
    m_rowWriter.reset();
    if (m_db) {
        // A clean close: nothing is being written, so what the session saved becomes the last good copy,
        // unless its search index has come to differ from its persons since the open mended it.
        if (PersonSearch::IndexHolds(m_db))
            Koina::KeepSqliteStoreCopy(m_db, m_path);
        else
            WKL_ERROR("person store %s is not copied: its search index does not hold its persons or cannot be "
                      "checked now",
                      qPrintable(m_path));
        sqlite3_close(m_db);
    }
}

// Made at first use and then kept, so the connection must be open by the time of the first call.
PersonRowWriter& ACSUserDataManager::RowWriter()
{
    if (!m_rowWriter)
        m_rowWriter.reset(new PersonRowWriter(m_db));
    return *m_rowWriter;
}

bool ACSUserDataManager::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    WKL_ERROR("person store statement failed: %s", error ? error : "");
    sqlite3_free(error);
    return false;
}

Koina::SqliteStoreRule ACSUserDataManager::StoreRule()
{
    // The whole access-control installation is in this file: damage is put back from its last good copy.
    Koina::SqliteStoreRule rule;
    rule.keepsCopy = true;
    rule.ownTable = QLatin1String(kOwnTable);
    // A search index that no longer holds the persons is made again from them; one that cannot be made
    // again is damage like any other.
    rule.checkContent = &PersonSearch::JudgeIndex;
    return rule;
}

// The order matters: check the file, open it, create the tables, mend the index, then take the
// copy. A second call on an open store returns 0 at once. The negative cache size below is counted
// in KiB, so -32768 means 32 MiB.
int ACSUserDataManager::InitDatabase()
{
    if (m_db)
        return 0;
    const QString folder = QString::fromLocal8Bit(
        Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath().c_str());
    QDir().mkpath(folder);
    m_path = folder + QLatin1Char('/') + DatabaseFileName();
    // Must run before the connection is opened, since a damaged file may be set aside and another
    // put in its place at this path.
    const Koina::SqliteStoreCheck checked = Koina::CheckSqliteStore(m_path, StoreRule());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        WKL_ERROR("person store %s cannot be opened: %s", qPrintable(m_path), db ? sqlite3_errmsg(db) : "");
        // A failed open usually still yields a handle, which carries the error text and has to be
        // closed. Closing null does nothing.
        sqlite3_close(db);
        return -1;
    }
    // Set before the tables are made because Exec works on m_db. The failure branch below
    // therefore sets it back to null, so that the store counts as not open and InitDatabase can be
    // tried again.
    m_db = db;
    if (!PersonSearch::RegisterFunctions(m_db, this))
        WKL_ERROR("person store %s: the search functions cannot be registered", qPrintable(m_path));
    // Card and door passwords, fingerprints and faces: a store made just now must not wait for the next
    // start to become the owner's alone.
    Os::KeepToOwner(m_path);
    sqlite3_busy_timeout(m_db, Koina::SqliteBusyWaitMs());
    // The authority's selects read a big group's persons with their fingerprints again and again: with
    // the library's default cache (2 MiB) every one of them reads those pages from the file once more.
    Exec("PRAGMA cache_size = -32768");
    bool ok = true;
    // After the first failure the remaining statements are skipped, and EnsurePersonColumns below
    // runs only when all tables are there.
    for (const char* sql : kSchema)
        ok = ok && Exec(sql);
    if (!ok || !EnsurePersonColumns()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return -1;
    }
    // Without it (a library without FTS5, or the store held by another program just now) a search reads
    // the table; the next open makes it.
    // The last good copy put back was judged as it lay, unchanged: an index of it that can be made again
    // is made again now.
    if (checked == Koina::SqliteStoreCheck::Restored)
        PersonSearch::JudgeIndex(m_db, true);
    m_searchIndexed = PersonSearch::EnsureIndex(m_db);
    LoadCardShowType();
    // A store the check could not judge (held by another program) may have an index that does not hold its
    // persons: it does not take the place of the last good copy until it has been judged.
    if (checked != Koina::SqliteStoreCheck::Unchecked)
        Koina::KeepSqliteStoreCopy(m_db, m_path);
    return 0;
}

bool ACSUserDataManager::CanReadNow(int waitMs) const
{
    if (!m_db)
        return false;
    // This changes the wait of the shared connection, so there must be no return between here and
    // the line that puts it back. A negative wait is taken as 0, which means not waiting at all.
    sqlite3_busy_timeout(m_db, qMax(0, waitMs));
    sqlite3_stmt* statement = nullptr;
    // Preparing may already need to read the file for its schema, so a lock can show up here as
    // well as in the step.
    bool readable = sqlite3_prepare_v2(m_db, "SELECT 1 FROM ACM_owner LIMIT 1", -1, &statement, nullptr) == SQLITE_OK;
    if (readable) {
        const int step = sqlite3_step(statement);
        // SQLITE_DONE means the table is empty, which is still readable. A busy or failed step
        // gives any other code.
        readable = step == SQLITE_ROW || step == SQLITE_DONE;
    }
    // Finalizing also ends the read, so the probe leaves no lock on the file. It accepts the null
    // left by a failed prepare.
    sqlite3_finalize(statement);
    sqlite3_busy_timeout(m_db, Koina::SqliteBusyWaitMs());
    return readable;
}

int ACSUserDataManager::InitPersonIDAndCardNoFromDB()
{
    if (!m_db)
        return -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT OWNER_ID, CARD_NUMBER, OWNER_CODE FROM ACM_owner", -1, &statement, nullptr)
        != SQLITE_OK)
        return -1;
    // Emptied only once the statement is prepared, so a store that cannot be read at this point
    // leaves the earlier lists in place.
    m_personIds.clear();
    m_cardNos.clear();
    m_cardByCode.clear();
    m_codeByCard.clear();
    int persons = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Counts each row, also persons without an ID text or card. Three persons, one of them
        // without a card, give 3 and two calls of AddPersonID.
        ++persons;
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* card = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (id && *id)
            m_personIds.insert(QString::fromUtf8(id));
        if (card && *card)
            AddPersonID(sqlite3_column_int64(statement, 2), QString::fromUtf8(card));
    }
    sqlite3_finalize(statement);
    return persons;
}

// The card is compared exactly as stored, so a number in the shown form has to go through
// GetActualCardNumber first. An empty number is refused up front, as it would otherwise match a
// person stored with an empty card text.
bool ACSUserDataManager::GetPersonByID(const QString& cardNo, qint64& personCode, QString& personName) const
{
    if (!m_db || cardNo.isEmpty())
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT OWNER_CODE, OWNER_Name FROM ACM_owner WHERE CARD_NUMBER = ? LIMIT 1", -1,
                           &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray card = cardNo.toUtf8();
    // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite take its own
    // copy of the text.
    sqlite3_bind_text(statement, 1, card.constData(), card.size(), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        personCode = sqlite3_column_int64(statement, 0);
        // The column's text belongs to the statement and is gone after the finalize, so it is
        // copied into a QString before that. A NULL name becomes an empty one.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        personName = QString::fromUtf8(name ? name : "");
    }
    sqlite3_finalize(statement);
    return found;
}

// OWNER_CODE is the primary key, so at most one row comes back. When there is none, the record is
// left untouched.
bool ACSUserDataManager::GetPersonByID(qint64 personCode, ACSPersonInfo_t& person) const
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_TYPE, DEPT_ID, OWNER_SEX, IDENTITY_CARD, "
                           "OWNER_PIC FROM ACM_owner WHERE OWNER_CODE = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, personCode);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        // The column numbers used below follow the order of the SELECT list, from 0 for OWNER_ID
        // to 7 for OWNER_PIC; a column put in the middle shifts those after it. NULL texts read as
        // empty and NULL numbers as 0.
        auto text = [statement](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return QString::fromUtf8(value ? value : "");
        };
        person.code = personCode;
        person.personId = text(0);
        person.name = text(1);
        person.cardNo = text(2);
        person.cardType = sqlite3_column_int(statement, 3);
        person.departmentId = sqlite3_column_int64(statement, 4);
        person.sex = sqlite3_column_int(statement, 5);
        person.identityCard = text(6);
        person.photoFile = text(7);
    }
    sqlite3_finalize(statement);
    return found;
}

// 0 stands for an unknown ID as well as for a store that is not open or cannot be read, so a
// caller cannot tell these apart.
qint64 ACSUserDataManager::GetPersonCode(const QString& personId) const
{
    if (!m_db || personId.isEmpty())
        return 0;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT OWNER_CODE FROM ACM_owner WHERE OWNER_ID = ? LIMIT 1", -1, &statement,
                           nullptr) != SQLITE_OK)
        return 0;
    const QByteArray id = personId.toUtf8();
    sqlite3_bind_text(statement, 1, id.constData(), id.size(), SQLITE_TRANSIENT);
    const qint64 code = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return code;
}

QString ACSUserDataManager::GetPersonID(qint64 personCode) const
{
    // Code 0 is the not-found value of GetPersonCode, so its result can be passed on here
    // unchecked and gives an empty text.
    if (!m_db || personCode == 0)
        return QString();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT OWNER_ID FROM ACM_owner WHERE OWNER_CODE = ? LIMIT 1", -1, &statement,
                           nullptr) != SQLITE_OK)
        return QString();
    sqlite3_bind_int64(statement, 1, personCode);
    QString personId;
    if (sqlite3_step(statement) == SQLITE_ROW)
        personId = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return personId;
}

// Persons with a NULL or empty ID text are left out, so the list can be shorter than the number of
// persons, and a position in it says nothing about the code.
QStringList ACSUserDataManager::GetAllPersonID() const
{
    QStringList ids;
    sqlite3_stmt* statement = nullptr;
    if (!m_db
        || sqlite3_prepare_v2(m_db, "SELECT OWNER_ID FROM ACM_owner ORDER BY OWNER_CODE", -1, &statement, nullptr)
               != SQLITE_OK)
        return ids;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (id && *id)
            ids << QString::fromUtf8(id);
    }
    sqlite3_finalize(statement);
    return ids;
}

int ACSUserDataManager::InitDepFromDepTable()
{
    if (!m_db)
        return -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT DEPT_ID, DEPT_FULL_NAME FROM Department_table", -1, &statement,
                           nullptr) != SQLITE_OK)
        return -1;
    // As with the persons, the old list is dropped only after the statement is prepared. DEPT_ID
    // is the primary key, so each row read adds one entry and the size returned equals the
    // departments read.
    m_departments.clear();
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        m_departments.insert(sqlite3_column_int64(statement, 0), QString::fromUtf8(name ? name : ""));
    }
    sqlite3_finalize(statement);
    return m_departments.size();
}

bool ACSUserDataManager::GetCardIssuerType(int& type, QString& text, int& number) const
{
    // The defaults are set before anything can fail, so each path that returns false leaves them
    // in place.
    type = 0;
    text.clear();
    number = 0;
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT IntValue, TextValue, IntValue2 FROM ACS_PERSON_CONFIG WHERE ConfigKey = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // The key is a constant that outlives the statement, so SQLite may use it without a copy; -1
    // lets it find the end of the text itself.
    sqlite3_bind_text(statement, 1, kCardIssuerKey, -1, SQLITE_STATIC);
    bool found = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        found = true;
        type = sqlite3_column_int(statement, 0);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        text = QString::fromUtf8(value ? value : "");
        number = sqlite3_column_int(statement, 2);
    }
    sqlite3_finalize(statement);
    return found;
}

bool ACSUserDataManager::SetCardIssuerType(int type, const QString& text, int number)
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    // ConfigKey is the primary key, so writing again replaces the one row. The old row is deleted
    // as a whole, so a column left out of this list would lose its stored value.
    if (sqlite3_prepare_v2(m_db,
                           "INSERT OR REPLACE INTO ACS_PERSON_CONFIG (ConfigKey, IntValue, TextValue, IntValue2) "
                           "VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, 1, kCardIssuerKey, -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, type);
    sqlite3_bind_text(statement, 3, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 4, number);
    // An insert returns no rows, so SQLITE_DONE is its one success. A lock that outlasts the busy
    // wait ends up here as false.
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return written;
}

} // namespace MeridModel
