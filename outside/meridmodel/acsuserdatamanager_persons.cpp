// The person store's whole-person records: every field of a person in ACM_owner, its fingerprints in
// Finger_table and its face data, with the two password columns scrambled.
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_personrow.h"
#include "meridmodel/personrowwriter.h"

#include <QFileInfo>

#include "koina/sqlitefreekey.h"
#include "koina/sqlitestorecheck.h"
#include "meridmodel/acsuserdatamanager_sql.h"
#include "meridmodel/keyallocator.h"
#include "wkl/dprintlog.h"
#include "wkl/dscramble.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
// The largest person ID that every form takes: the visitor form refuses 4294967294 and above.
constexpr qint64 kLastOfferedPersonId = 4294967293LL;

// Columns that earlier versions of the table may lack; added in place so that their rows stay.
const char* const kAddedColumns[][2] = {
    {"OWNER_SEX", "INTEGER DEFAULT 0"},   {"CERTIFICATE_TYPE", "INTEGER DEFAULT 0"},
    {"IDENTITY_CARD", "varchar(50)"},     {"CARD_STATE", "INTEGER DEFAULT 0"},
    {"CARD_TYPE", "INTEGER DEFAULT 0"},   {"USE_NUMBER", "INTEGER DEFAULT 200"},
    {"START_DATE", "varchar(20)"},        {"END_DATE", "varchar(20)"},
    {"PASSSWORD", "varchar(50)"},         {"Handicapped", "INTEGER DEFAULT 0"},
    {"OPENDOORPWD", "varchar(50)"},       {"OWNER_PIC", "varchar(260)"},
    {"OTHER_INT1", "INTEGER DEFAULT 0"},  {"PHONE", "varchar(50)"},
    {"EMAIL", "varchar(50)"},             {"NATION", "varchar(50)"},
    {"NATIVE_PLACE", "varchar(50)"},      {"OTHER_TEXT1", "TEXT"},
    {"BIRTHDAY", "varchar(20)"},          {"ORGANIZATION", "varchar(50)"},
    {"MARRIAGE", "INTEGER DEFAULT 0"},    {"ACADEMIC_TITLE", "varchar(50)"},
    {"OTHER_INT2", "INTEGER DEFAULT 0"},  {"EDUCATION", "INTEGER DEFAULT 0"},
    {"TECH_LEVEL", "varchar(50)"},        {"OTHER_INT3", "INTEGER DEFAULT 0"},
    {"PERFORMANCE_TIME", "varchar(20)"},  {"RESIGNING_TIME", "varchar(20)"},
    {"MAIL_ADDRESS", "varchar(200)"},     {"PERSON_TITLE", "INTEGER DEFAULT 0"},
    {"REMARK", "varchar(200)"},           {"OTHER_FLAG1", "INTEGER DEFAULT 0"},
    {"OTHER_TEXT2", "TEXT"},              {"OTHER_FLAG2", "INTEGER DEFAULT 0"},
    {"VISIT_TIME", "varchar(20)"},        {"INTERVIEWEE", "varchar(50)"},
};

// Searched, sorted and counted columns. CAST(OWNER_ID AS INTEGER) is the numeric order of person IDs; the
// queries write the expression exactly so, so that these indexes serve them.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS ACM_owner_dept_num ON ACM_owner (DEPT_ID, CAST(OWNER_ID AS INTEGER))",
    "CREATE INDEX IF NOT EXISTS ACM_owner_num ON ACM_owner (CAST(OWNER_ID AS INTEGER))",
    "CREATE INDEX IF NOT EXISTS ACM_owner_id ON ACM_owner (OWNER_ID)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_name ON ACM_owner (OWNER_Name)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_card ON ACM_owner (CARD_NUMBER)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_certificate ON ACM_owner (IDENTITY_CARD)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_opendoor ON ACM_owner (OPENDOORPWD)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_phone ON ACM_owner (PHONE)",
    // The list's sort orders, each with its tie-break on the code and the department beside it: a
    // department of most of the store pages through one of these without reading a row or sorting, and
    // its last page costs no more than a walk along the index.
    "CREATE INDEX IF NOT EXISTS ACM_owner_num_order ON ACM_owner (CAST(OWNER_ID AS INTEGER), OWNER_CODE, DEPT_ID, "
    "OWNER_ID)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_card_order ON ACM_owner (CARD_NUMBER, OWNER_CODE, DEPT_ID)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_type_order ON ACM_owner (CARD_TYPE, OWNER_CODE, DEPT_ID)",
    "CREATE INDEX IF NOT EXISTS ACM_owner_dept_order ON ACM_owner (DEPT_ID, OWNER_CODE)",
    // The visitor lists: visitors by their latest visit.
    "CREATE INDEX IF NOT EXISTS ACM_owner_visit ON ACM_owner (CARD_TYPE, VISIT_TIME)",
    "CREATE INDEX IF NOT EXISTS Department_table_parent ON Department_table (PARENT_ID)",
};

} // namespace

namespace PersonRow {
// The order here is a contract. Read and Bind go by position, UpdatePersonInfoToDB builds its
// assignments from this list, and kColumnCount must equal its length of 41. A new column has to be
// added in all of these at the same place. The names are parted by exactly a comma and one space,
// because the list is split on that.
const char kColumns[] =
    "OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, OWNER_SEX, CERTIFICATE_TYPE, IDENTITY_CARD, CARD_NUMBER, "
    "CARD_STATE, CARD_TYPE, USE_NUMBER, START_DATE, END_DATE, PASSSWORD, Handicapped, OPENDOORPWD, OWNER_PIC, "
    "OTHER_INT1, PHONE, EMAIL, NATION, NATIVE_PLACE, OTHER_TEXT1, BIRTHDAY, ORGANIZATION, MARRIAGE, "
    "ACADEMIC_TITLE, OTHER_INT2, EDUCATION, TECH_LEVEL, OTHER_INT3, PERFORMANCE_TIME, RESIGNING_TIME, "
    "MAIL_ADDRESS, PERSON_TITLE, REMARK, OTHER_FLAG1, OTHER_TEXT2, OTHER_FLAG2, VISIT_TIME, INTERVIEWEE";

// Puts the alias before each name, so that "OWNER_CODE, OWNER_ID" becomes "o.OWNER_CODE,
// o.OWNER_ID". Without it OWNER_CODE would be ambiguous, since the joined fingerprint table has a
// column of that name too.
QString SelectColumns(const char* alias)
{
    QStringList columns = QString::fromLatin1(PersonRow::kColumns).split(QStringLiteral(", "));
    for (QString& column : columns)
        column.prepend(QLatin1String(alias) + QLatin1Char('.'));
    return columns.join(QStringLiteral(", ")) +
           QStringLiteral(", f.FingerPrint1Name, f.FingerPrint1Property, f.FingerPrint2Name, "
                          "f.FingerPrint2Property, f.FingerPrint3Name, f.FingerPrint3Property");
}

QString FromJoined(const char* alias)
{
    // A LEFT JOIN, so that a person without a fingerprint row is still found, with NULL in the six
    // fingerprint columns; a plain join would hide that person. The one argument fills both places
    // of %1.
    return QStringLiteral("ACM_owner %1 LEFT JOIN Finger_table f ON f.OWNER_CODE = %1.OWNER_CODE")
        .arg(QLatin1String(alias));
}

QString ReadSecret(const QString& stored)
{
    // Rows written before the columns were scrambled hold the plain text, which is read as it is.
    return wkl::ReadScrambledColumn(stored);
}

QString StoreSecret(const QString& plain)
{
    // Empty stays empty and is not scrambled, so that CheckOpenDoorPasswordCount does not count a
    // person without a password.
    return plain.isEmpty() ? QString() : wkl::ScrambleText(plain);
}

// Turns the current row of a statement selected with SelectColumns into a record. The face data is
// not among the columns; GetPersonByID adds it.
_PERSON Read(sqlite3_stmt* s)
{
    _PERSON p;
    // The running column index. Each field must move it on by exactly one, as a step missed or
    // doubled shifts every field after it.
    int c = 0;
    p.personCode = sqlite3_column_int64(s, c++);
    p.personId = ColumnText(s, c++);
    p.name = ColumnText(s, c++);
    p.departmentId = sqlite3_column_int64(s, c++);
    p.sex = sqlite3_column_int(s, c++);
    p.certificateType = sqlite3_column_int(s, c++);
    p.certificateNo = ColumnText(s, c++);
    p.cardNo = ColumnText(s, c++);
    p.cardState = sqlite3_column_int(s, c++);
    p.cardType = sqlite3_column_int(s, c++);
    // NULL stands for the column's default of 200, while a stored 0 stays 0. The column is looked
    // at twice, so the index moves on separately afterwards.
    p.useCount = sqlite3_column_type(s, c) == SQLITE_NULL ? 200 : sqlite3_column_int(s, c);
    ++c;
    p.validFrom = DateTimeOfText(ColumnText(s, c++));
    p.validTo = DateTimeOfText(ColumnText(s, c++));
    p.cardPassword = ReadSecret(ColumnText(s, c++));
    p.handicapped = sqlite3_column_int(s, c++) != 0;
    p.openDoorPassword = ReadSecret(ColumnText(s, c++));
    p.photoFile = ColumnText(s, c++);
    p.otherInt1 = sqlite3_column_int(s, c++);
    p.phone = ColumnText(s, c++);
    p.email = ColumnText(s, c++);
    p.nation = ColumnText(s, c++);
    p.nativePlace = ColumnText(s, c++);
    p.otherText1 = ColumnText(s, c++);
    // Taken into a variable first, so that the column is consumed whether or not a birthday is
    // stored.
    const QString birthday = ColumnText(s, c++);
    if (!birthday.isEmpty())
        p.birthday = QDate::fromString(birthday, QLatin1String(kDateFormat));
    p.organization = ColumnText(s, c++);
    p.marriage = sqlite3_column_int(s, c++);
    p.academicTitle = ColumnText(s, c++);
    p.otherInt2 = sqlite3_column_int(s, c++);
    p.education = sqlite3_column_int(s, c++);
    p.technologyLevel = ColumnText(s, c++);
    p.otherInt3 = sqlite3_column_int(s, c++);
    p.performanceTime = DateTimeOfText(ColumnText(s, c++));
    p.resigningTime = DateTimeOfText(ColumnText(s, c++));
    p.mailingAddress = ColumnText(s, c++);
    p.personTitle = sqlite3_column_int(s, c++);
    p.remark = ColumnText(s, c++);
    p.otherFlag1 = sqlite3_column_int(s, c++) != 0;
    p.otherText2 = ColumnText(s, c++);
    p.otherFlag2 = sqlite3_column_int(s, c++) != 0;
    p.visitTime = DateTimeOfText(ColumnText(s, c++));
    p.interviewee = ColumnText(s, c++);
    // The six fingerprint columns follow the 41 person columns, at indexes 41 to 46, as a name and
    // its data for each finger.
    for (PersonFingerprint& finger : p.fingerprints) {
        finger.name = ColumnText(s, c++);
        finger.data = ColumnText(s, c++);
    }
    return p;
}

// Binds every column of kColumns from the first parameter on, the code first.
void Bind(sqlite3_stmt* s, int first, qint64 code, const _PERSON& p)
{
    // Starting from first, the 41 values take the parameters up to first + 40; with first = 1 the
    // next free one is 42. The code comes as an argument of its own because it may differ from the
    // record's, for instance when that is 0 and a new one was allocated.
    int i = first;
    sqlite3_bind_int64(s, i++, code);
    BindText(s, i++, p.personId);
    BindText(s, i++, p.name);
    sqlite3_bind_int64(s, i++, p.departmentId);
    sqlite3_bind_int(s, i++, p.sex);
    sqlite3_bind_int(s, i++, p.certificateType);
    BindText(s, i++, p.certificateNo);
    BindText(s, i++, p.cardNo);
    sqlite3_bind_int(s, i++, p.cardState);
    sqlite3_bind_int(s, i++, p.cardType);
    sqlite3_bind_int(s, i++, p.useCount);
    BindText(s, i++, DateTimeText(p.validFrom));
    BindText(s, i++, DateTimeText(p.validTo));
    // The two passwords pass through StoreSecret here and through ReadSecret in Read, so code
    // working with the record sees plain text only.
    BindText(s, i++, StoreSecret(p.cardPassword));
    sqlite3_bind_int(s, i++, p.handicapped ? 1 : 0);
    BindText(s, i++, StoreSecret(p.openDoorPassword));
    BindText(s, i++, p.photoFile);
    sqlite3_bind_int(s, i++, p.otherInt1);
    BindText(s, i++, p.phone);
    BindText(s, i++, p.email);
    BindText(s, i++, p.nation);
    BindText(s, i++, p.nativePlace);
    BindText(s, i++, p.otherText1);
    // An invalid date is stored as empty text, which Read takes as no birthday.
    BindText(s, i++, p.birthday.isValid() ? p.birthday.toString(QLatin1String(kDateFormat)) : QString());
    BindText(s, i++, p.organization);
    sqlite3_bind_int(s, i++, p.marriage);
    BindText(s, i++, p.academicTitle);
    sqlite3_bind_int(s, i++, p.otherInt2);
    sqlite3_bind_int(s, i++, p.education);
    BindText(s, i++, p.technologyLevel);
    sqlite3_bind_int(s, i++, p.otherInt3);
    BindText(s, i++, DateTimeText(p.performanceTime));
    BindText(s, i++, DateTimeText(p.resigningTime));
    BindText(s, i++, p.mailingAddress);
    sqlite3_bind_int(s, i++, p.personTitle);
    BindText(s, i++, p.remark);
    sqlite3_bind_int(s, i++, p.otherFlag1 ? 1 : 0);
    BindText(s, i++, p.otherText2);
    sqlite3_bind_int(s, i++, p.otherFlag2 ? 1 : 0);
    BindText(s, i++, DateTimeText(p.visitTime));
    BindText(s, i++, p.interviewee);
}

} // namespace PersonRow

bool ACSUserDataManager::EnsurePersonColumns()
{
    QSet<QString> present;
    {
        Statement info(m_db, "PRAGMA table_info(ACM_owner)");
        // Column 1 of table_info is the name. SQLite ignores the case of column names but QSet
        // does not, so both sides are compared in upper case.
        while (info.Row())
            present.insert(ColumnText(info.get(), 1).toUpper());
    }
    for (const auto& column : kAddedColumns) {
        // Adding a column that exists is an error in SQLite, so present ones are skipped; this
        // also lets the method run again on a table that is already complete.
        if (present.contains(QString::fromLatin1(column[0]).toUpper()))
            continue;
        // Column names and types cannot be bound as parameters. They are joined into the text from
        // the fixed table above, never from input.
        const QByteArray sql = QByteArray("ALTER TABLE ACM_owner ADD COLUMN ") + column[0] + ' ' + column[1];
        if (!Exec(sql.constData()))
            return false;
    }
    // Indexes come after the columns, because some name columns that may just have been added,
    // such as OPENDOORPWD and VISIT_TIME; on an older table they would fail if created first.
    for (const char* sql : kIndexes) {
        if (!Exec(sql))
            return false;
    }
    return true;
}

// True only when the changes are committed. A COMMIT that fails is rolled back as well, so no
// transaction stays open to block the next BEGIN. Callers change their lists in memory only after
// true.
bool ACSUserDataManager::EndTransaction(bool commit)
{
    if (commit && Exec("COMMIT"))
        return true;
    Exec("ROLLBACK");
    return false;
}

bool ACSUserDataManager::GetPersonByID(qint64 personCode, _PERSON& person) const
{
    // Emptied first, so that the caller gets a blank record and not an old person when false is
    // returned.
    person = _PERSON();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE o.OWNER_CODE = ?")
                            .arg(PersonRow::SelectColumns("o"), PersonRow::FromJoined("o"));
    Statement select(m_db, sql);
    if (!select)
        return false;
    sqlite3_bind_int64(select.get(), 1, personCode);
    if (!select.Row())
        return false;
    person = PersonRow::Read(select.get());
    person.faceData = GetFaceData(personCode);
    return true;
}

bool ACSUserDataManager::GetPersonByCertificateNumber(const QString& certificateNo, _PERSON& person) const
{
    person = _PERSON();
    if (certificateNo.isEmpty())
        return false;
    // If several persons share the number, the one with the lowest code is given, so the answer
    // does not vary between calls.
    Statement select(m_db, "SELECT OWNER_CODE FROM ACM_owner WHERE IDENTITY_CARD = ? ORDER BY OWNER_CODE LIMIT 1");
    if (!select)
        return false;
    BindText(select.get(), 1, certificateNo);
    return select.Row() && GetPersonByID(sqlite3_column_int64(select.get(), 0), person);
}

bool ACSUserDataManager::GetIntervieweeInfo(const QString& intervieweeId, QString& name, QString& department) const
{
    name.clear();
    department.clear();
    // The visitor names the interviewee by person ID, which is first turned into the person code;
    // 0 stands for nobody found.
    const qint64 code = intervieweeId.isEmpty() ? 0 : GetPersonCode(intervieweeId);
    if (code == 0)
        return false;
    Statement select(m_db, "SELECT OWNER_Name, DEPT_ID FROM ACM_owner WHERE OWNER_CODE = ?");
    if (!select)
        return false;
    sqlite3_bind_int64(select.get(), 1, code);
    if (!select.Row())
        return false;
    name = ColumnText(select.get(), 0);
    department = GetDepartmentByDepID(sqlite3_column_int64(select.get(), 1)).Name();
    return true;
}

int ACSUserDataManager::GetAllPersonCount() const
{
    Statement count(m_db, "SELECT COUNT(*) FROM ACM_owner");
    return count.Row() ? sqlite3_column_int(count.get(), 0) : 0;
}

QString ACSUserDataManager::StoreFolder() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
}

// Builds an allocator tied to this store by callbacks that capture this, so it must not outlive
// the store. They read the hook members when called, so a hook set later still takes effect. The
// last one notes codes in m_offeredCodes, by which CodesFree knows what to check again.
std::unique_ptr<KeyAllocator> ACSUserDataManager::PersonCodeRun() const
{
    return std::make_unique<KeyAllocator>(
        KeyKind::PersonCode(), m_db, StoreFolder(),
        [this](qint64 code) { return m_codeNamedElsewhere && m_codeNamedElsewhere(code); },
        [this] {
            // Calling an empty std::function throws, so a store without the hook skips it.
            if (m_beforeCodesRead)
                m_beforeCodesRead();
        },
        [this](qint64 code) { m_offeredCodes.insert(code); });
}

bool ACSUserDataManager::CodesFree(const QVector<_PERSON>& persons, KeyAllocator& codes) const
{
    QVector<qint64> own;
    for (const _PERSON& person : persons) {
        // Only codes this store has offered are asked about. Of persons with the codes 0, 12 and
        // 40, where only 12 was offered, just 12 is checked: 0 gets a code later, and 40 was
        // chosen by the caller.
        if (person.personCode != 0 && m_offeredCodes.contains(person.personCode))
            own.append(person.personCode);
    }
    std::set<qint64> named;
    // When it cannot be found out who names the codes, they count as not free.
    if (!codes.Named(own, named))
        return false;
    // A code still named elsewhere would hand the new person the rights, records and links of another.
    for (const qint64 code : named)
        WKL_ERROR("person store: code %lld is still named by another row, no new person takes it", code);
    return named.empty();
}

// Writes one person inside the caller's transaction, so that the row and the note of the given
// code are committed or dropped together. code returns the one used, which the caller needs for
// NoteCodesStored.
bool ACSUserDataManager::InsertFullPerson(const _PERSON& person, KeyAllocator& codes, qint64& code)
{
    code = person.personCode != 0 ? person.personCode : codes.Next();
    // A code of 0 or below, as from an allocation that gave none, stops before anything is
    // written.
    return code > 0 && RowWriter().Insert(code, person) && KeyAllocator::NoteGiven(m_db, KeyKind::PersonCode(), code);
}

// To be called only after the commit. Until then the codes stay in m_offeredCodes, so that a
// second attempt after a rollback checks them again.
void ACSUserDataManager::NoteCodesStored(const QVector<qint64>& codes)
{
    KeyAllocator::Stored(m_db, KeyKind::PersonCode(), codes);
    for (const qint64 code : codes)
        m_offeredCodes.remove(code);
}

int ACSUserDataManager::AddPersonInfoToDB(const _PERSON& person)
{
    if (!m_db)
        return -1;
    const std::unique_ptr<KeyAllocator> codes = PersonCodeRun();
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait until the first write
    // and leave the check before it uncovered.
    if (!Exec("BEGIN IMMEDIATE"))
        return -1;
    // Read under the store's write lock, so that no other connection comes to name the code before the insert.
    qint64 code = 0;
    const bool inserted = CodesFree({person}, *codes) && InsertFullPerson(person, *codes, code);
    // Logged before the transaction ends, because the ROLLBACK would replace the message of the
    // statement that failed.
    if (!inserted)
        WKL_ERROR("person store: person %s was not added: %s", qPrintable(person.personId), sqlite3_errmsg(m_db));
    if (!EndTransaction(inserted))
        return -1;
    NoteCodesStored({code});
    // Only a person ID that was given is remembered; an empty one is no duplicate of another.
    if (!person.personId.isEmpty())
        m_personIds.insert(person.personId);
    return 0;
}

// Writes a group of persons all or nothing through a connection of its own. Every person must
// already carry a code. The lists the store holds in memory are left as they are, also on success.
int ACSUserDataManager::AddPersonInfoToDBAside(const QVector<_PERSON>& persons, qint64 nextPersonCode) const
{
    if (m_path.isEmpty())
        return -1;
    // Never creates the file: a store that went meanwhile is not made again empty.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        WKL_ERROR("person store %s cannot be opened for a group of persons: %s", qPrintable(m_path),
                  db ? sqlite3_errmsg(db) : "");
        // sqlite3_open_v2 usually hands out a connection even when it fails, and that must be
        // closed too; closing a null one does nothing.
        sqlite3_close(db);
        return -1;
    }
    // Set before BEGIN, so that the group waits for a write lock held by another connection
    // instead of failing at once.
    sqlite3_busy_timeout(db, Koina::SqliteBusyWaitMs());
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Kept apart from ok, which later steps may turn false: only a transaction that was really
    // begun is rolled back.
    const bool begun = ok;
    // The codes were given on the store's thread; what names them is read again here, under the write lock
    // of this store, so that none is stored that something came to name meanwhile.
    KeyAllocator codes(KeyKind::PersonCode(), db, StoreFolder());
    std::set<qint64> named;
    QVector<qint64> given;
    qint64 highest = 0;
    for (const _PERSON& person : persons) {
        given.append(person.personCode);
        // The highest code of the group, noted below as given: for 12, 15 and 13 that is 15.
        highest = qMax(highest, person.personCode);
    }
    ok = ok && codes.Named(given, named);
    for (const qint64 code : named)
        WKL_ERROR("person store: code %lld came to be named by another row, the group is not written", code);
    ok = ok && named.empty();
    {
        // The writer has its own block, so that it is gone before the commit and before the
        // connection is closed.
        PersonRowWriter rows(db);
        for (int i = 0; ok && i < persons.size(); ++i)
            ok = persons.at(i).personCode > 0 && rows.Insert(persons.at(i).personCode, persons.at(i));
    }
    // Counter and highest code are written in the same transaction as the rows, so neither can be
    // ahead of or behind the persons stored.
    ok = ok && KeyAllocator::WriteCounter(db, KeyKind::PersonCode(), nextPersonCode) &&
         KeyAllocator::NoteGiven(db, KeyKind::PersonCode(), highest);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The message is read before the ROLLBACK, which would overwrite it.
        WKL_ERROR("person store: a group of %d persons was not written: %s", persons.size(), sqlite3_errmsg(db));
        if (begun)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        KeyAllocator::Stored(db, KeyKind::PersonCode(), given);
    }
    sqlite3_close(db);
    return ok ? 0 : -1;
}

// Replaces the whole row of a person and may give it another code. A code of 0 in the record keeps
// the old one: with old code 7, a record with 0 stays 7, and one with 9 moves the person to 9.
// Row, fingerprints and face data change in one transaction.
int ACSUserDataManager::UpdatePersonInfoToDB(qint64 oldPersonCode, const _PERSON& person)
{
    if (!m_db || !Exec("BEGIN IMMEDIATE"))
        return -1;
    const qint64 code = person.personCode != 0 ? person.personCode : oldPersonCode;
    QStringList assignments = QString::fromLatin1(PersonRow::kColumns).split(QStringLiteral(", "));
    // Makes "OWNER_CODE = ?, OWNER_ID = ?" and so on in the order of kColumns, which is the order
    // Bind fills.
    for (QString& column : assignments)
        column += QStringLiteral(" = ?");
    const QString sql =
        QStringLiteral("UPDATE ACM_owner SET %1 WHERE OWNER_CODE = ?").arg(assignments.join(QStringLiteral(", ")));
    bool ok = false;
    {
        Statement update(m_db, sql);
        if (update) {
            PersonRow::Bind(update.get(), 1, code, person);
            // The WHERE parameter follows the 41 assignments, so it is number 42. It takes the old
            // code, as the row still has that one when it is looked up.
            sqlite3_bind_int64(update.get(), PersonRow::kColumnCount + 1, oldPersonCode);
            // No row changed means that the old code does not exist, which counts as a failure and
            // not as an update.
            ok = update.Done() && sqlite3_changes(m_db) == 1;
        }
    }
    // The other two tables still name the old code. Fingerprints are dropped, since
    // WriteFingerprints stores those of the record under the new code, while face data is moved,
    // since a record without any must keep the stored one.
    if (ok && code != oldPersonCode) {
        Statement dropFingers(m_db, "DELETE FROM Finger_table WHERE OWNER_CODE = ?");
        Statement moveFace(m_db, "UPDATE ACS_OWNER_FACEDATA SET UserCode = ? WHERE UserCode = ?");
        sqlite3_bind_int64(dropFingers.get(), 1, oldPersonCode);
        sqlite3_bind_int64(moveFace.get(), 1, code);
        sqlite3_bind_int64(moveFace.get(), 2, oldPersonCode);
        ok = dropFingers.Done() && moveFace.Done();
    }
    ok = ok && WriteFingerprints(code, person);
    // Face data of the record replaces the stored one; a record without any leaves the stored one.
    ok = ok && (person.faceData.isEmpty() || InsertFaceDataToDB(code, person.faceData));
    if (!ok)
        WKL_ERROR("person store: person %lld was not updated: %s", oldPersonCode, sqlite3_errmsg(m_db));
    if (!EndTransaction(ok))
        return -1;
    if (!person.personId.isEmpty())
        m_personIds.insert(person.personId);
    return 0;
}

// Changes only the department and the period of validity, so a record that has just these fields
// and the code filled in is enough.
int ACSUserDataManager::UpdateDepTime(const _PERSON& person)
{
    Statement update(m_db, "UPDATE ACM_owner SET DEPT_ID = ?, START_DATE = ?, END_DATE = ? WHERE OWNER_CODE = ?");
    if (!update)
        return -1;
    sqlite3_bind_int64(update.get(), 1, person.departmentId);
    BindText(update.get(), 2, DateTimeText(person.validFrom));
    BindText(update.get(), 3, DateTimeText(person.validTo));
    sqlite3_bind_int64(update.get(), 4, person.personCode);
    return update.Done() && sqlite3_changes(m_db) == 1 ? 0 : -1;
}

// Deletes the persons from all three tables in one transaction, and only after the commit from the
// block held in memory. A code without a row is no error, as the number of deleted rows is not
// looked at.
int ACSUserDataManager::DeletePersonInfoInDB(const QList<qint64>& personCodes)
{
    if (!m_db || !Exec("BEGIN IMMEDIATE"))
        return -1;
    const char* const statements[] = {
        "DELETE FROM ACM_owner WHERE OWNER_CODE = ?",
        "DELETE FROM Finger_table WHERE OWNER_CODE = ?",
        "DELETE FROM ACS_OWNER_FACEDATA WHERE UserCode = ?",
    };
    bool ok = true;
    QSet<qint64> removed;
    for (const char* sql : statements) {
        // Prepared once per table and run again for every person.
        Statement remove(m_db, sql);
        ok = ok && bool(remove);
        for (int i = 0; ok && i < personCodes.size(); ++i) {
            // A statement that has run must be reset before SQLite accepts new values for it; on
            // the first pass the reset changes nothing.
            sqlite3_reset(remove.get());
            sqlite3_bind_int64(remove.get(), 1, personCodes.at(i));
            ok = remove.Done();
        }
    }
    if (!ok)
        WKL_ERROR("person store: %d persons were not deleted: %s", personCodes.size(), sqlite3_errmsg(m_db));
    if (!EndTransaction(ok))
        return -1;
    for (qint64 code : personCodes)
        removed.insert(code);
    const auto before = m_block.size();
    m_block.erase(std::remove_if(m_block.begin(), m_block.end(),
                                 [&removed](const HeldPerson& held) { return removed.contains(held.code); }),
                  m_block.end());
    // The total shrinks by the held persons that went: with 120 results and 2 persons removed from
    // a block of 50 it becomes 118, and it never falls below 0.
    m_resultCount = qMax(0, m_resultCount - int(before - m_block.size()));
    InitPersonIDAndCardNoFromDB();
    return 0;
}

qint64 ACSUserDataManager::GetMaxPersonIDFromDB() const
{
    Statement highest(m_db, "SELECT MAX(CAST(OWNER_ID AS INTEGER)) FROM ACM_owner");
    // MAX over an empty table is NULL, which reads as 0, so the first ID offered is 1. Text
    // without leading digits casts to 0 and does not raise the maximum.
    const qint64 max = highest.Row() ? sqlite3_column_int64(highest.get(), 0) : 0;
    // A highest ID of 1205 offers 1206. With 4294967292 the last permitted ID, 4294967293, is
    // still offered; once that is in use, the search below takes over.
    if (max < kLastOfferedPersonId)
        return qMax<qint64>(0, max) + 1;
    // The highest ID is at the end of what the forms take: the lowest one left free is offered instead (the
    // store holds far fewer persons than there are IDs).
    return Koina::LowestFreeKey(m_db,
                                "SELECT DISTINCT CAST(OWNER_ID AS INTEGER) AS k FROM ACM_owner "
                                "WHERE k BETWEEN 1 AND ?1 ORDER BY k",
                                kLastOfferedPersonId);
}

qint64 ACSUserDataManager::GetTableAutoIncrementID(int tableType) const
{
    Q_UNUSED(tableType);
    // The code is only proposed and no person is stored. A person added with a code noted as
    // offered has it checked again by CodesFree under the write lock.
    return PersonCodeRun()->Next();
}

// The function answers true for a code that something outside this database still names. Without
// one, no code counts as named there.
void ACSUserDataManager::SetCodeNamedElsewhere(std::function<bool(qint64 code)> named)
{
    m_codeNamedElsewhere = std::move(named);
}

// Sets what runs before the codes in use are read, so that names still waiting to be written can
// be stored first and are seen.
void ACSUserDataManager::SetBeforeCodesRead(std::function<void()> write)
{
    m_beforeCodesRead = std::move(write);
}

bool ACSUserDataManager::SetTableAutoIncrementID(int tableType, qint64 value)
{
    Q_UNUSED(tableType);
    // Writes the person code counter whatever tableType says, just as GetTableAutoIncrementID
    // draws from that one kind of key.
    return KeyAllocator::WriteCounter(m_db, KeyKind::PersonCode(), value);
}

} // namespace MeridModel
