// The person store's side of turning drawn card records into persons: card number forms, departments and
// persons written with their cards and fingerprints.
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/personrowwriter.h"

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager_personrow.h"
#include "meridmodel/acsuserdatamanager_sql.h"
#include "meridmodel/keyallocator.h"
#include "wkl/dprintlog.h"

namespace MeridModel {

using namespace PersonSql;

namespace {
const int kShownDigits = 8;
const int kMaxLevels = 5;

bool IsHex(const QString& text)
{
    bool ok = false;
    text.toULongLong(&ok, 16);
    return ok;
}
} // namespace

QString ACSUserDataManager::GetShowCardNumber(const QString& cardNo) const
{
    const QString card = cardNo.trimmed().toUpper();
    if (card.isEmpty() || !IsHex(card))
        return card;
    if (m_cardShowType == 1)
        return QString::number(card.toULongLong(nullptr, 16));
    if (card.size() >= kShownDigits)
        return card;
    return card.rightJustified(kShownDigits, QLatin1Char('0'));
}

QString ACSUserDataManager::GetActualCardNumber(const QString& shownCardNo) const
{
    const QString shown = shownCardNo.trimmed();
    if (m_cardShowType == 1 && !shown.isEmpty()) {
        bool ok = false;
        const qulonglong value = shown.toULongLong(&ok, 10);
        if (ok)
            return QString::number(value, 16).toUpper().rightJustified(kShownDigits, QLatin1Char('0'));
        return shown.toUpper();
    }
    // In hexadecimal the shown form is the one stored, so that a card shown once is found again by its text.
    const QString card = shown.toUpper();
    if (card.isEmpty() || card.size() >= kShownDigits || !IsHex(card))
        return card;
    return card.rightJustified(kShownDigits, QLatin1Char('0'));
}

QMap<qint64, _DepartmentnodeInfo> ACSUserDataManager::GetMapDepartmentInfo() const
{
    QMap<qint64, _DepartmentnodeInfo> departments;
    if (!m_db)
        return departments;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT DEPT_ID, PARENT_ID, DEPT_FULL_NAME FROM Department_table", -1, &statement,
                           nullptr) != SQLITE_OK)
        return departments;
    QMap<qint64, QPair<qint64, QString>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.insert(sqlite3_column_int64(statement, 0),
                    qMakePair(sqlite3_column_int64(statement, 1), ColumnText(statement, 2)));
    sqlite3_finalize(statement);

    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        _DepartmentnodeInfo department;
        department.id = it.key();
        QStringList path{it.value().second};
        qint64 parent = it.value().first;
        // A parent loop in a damaged table ends at the deepest level a department can have.
        while (parent != 0 && rows.contains(parent) && path.size() < kMaxLevels) {
            path.prepend(rows.value(parent).second);
            parent = rows.value(parent).first;
        }
        department.levelNames = path;
        department.level = path.size();
        departments.insert(department.id, department);
    }
    return departments;
}

qint64 ACSUserDataManager::GetNewDepID() const
{
    const qint64 id = KeyAllocator(KeyKind::DepartmentId(), m_db, StoreFolder()).Next();
    if (id == 0)
        WKL_ERROR("person store: no department identifier is left to give");
    return id;
}

void ACSUserDataManager::UpdateMaxDepID(qint64 id)
{
    if (!KeyAllocator::NoteGiven(m_db, KeyKind::DepartmentId(), id))
        WKL_ERROR("person store: the department counter was not moved past %lld: %s", id, sqlite3_errmsg(m_db));
}

int ACSUserDataManager::AddDepartmentInfoToDepDB(qint64 id, const _DepartmentnodeInfo& department)
{
    if (!m_db || id <= 0 || department.levelNames.isEmpty())
        return -1;
    qint64 parent = 0;
    if (department.level > 1) {
        // The parent is found level by level down its path, never by reading every department.
        parent = DepartmentOfPath(m_db, department.levelNames.mid(0, department.level - 1));
        if (parent == 0)
            return -1;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME, UPDATE_TIME) "
                           "VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_bind_int64(statement, 1, id);
    sqlite3_bind_int64(statement, 2, parent);
    BindText(statement, 3, department.levelNames.value(department.level - 1));
    BindText(statement, 4, QDateTime::currentDateTime().toString(QLatin1String(kDateTimeFormat)));
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    if (!written)
        return -1;
    // Every road to a new department moves the counter on, whether or not it tells UpdateMaxDepID.
    UpdateMaxDepID(id);
    emit SignalInsertDep(ulong(id));
    return 0;
}

void ACSUserDataManager::AddDepartmentInfo(const _DepartmentnodeInfo& department)
{
    m_departments.insert(department.id, department.levelNames.value(department.level - 1));
}

bool ACSUserDataManager::bCheckPersonIDIsExist(const QString& personId, qint64& personCode) const
{
    personCode = GetPersonCode(personId);
    return personCode != 0;
}

bool ACSUserDataManager::WritePersonRow(sqlite3_stmt* statement, const _PERSON& person)
{
    BindText(statement, 1, person.personId);
    BindText(statement, 2, person.name);
    sqlite3_bind_int64(statement, 3, person.departmentId);
    BindText(statement, 4, person.cardNo);
    sqlite3_bind_int(statement, 5, person.cardType);
    BindText(statement, 6, person.validFrom.toString(QLatin1String(kDateTimeFormat)));
    BindText(statement, 7, person.validTo.toString(QLatin1String(kDateTimeFormat)));
    BindText(statement, 8, PersonRow::StoreSecret(person.cardPassword));
    BindText(statement, 9, person.photoFile);
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool ACSUserDataManager::WriteFingerprints(qint64 personCode, const _PERSON& person)
{
    return m_db && RowWriter().WriteFingerprints(personCode, person);
}

int ACSUserDataManager::UpdatePersonInfoToDBFormCardInfo(qint64 personCode, const _PERSON& person)
{
    if (!m_db)
        return -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "UPDATE ACM_owner SET OWNER_ID = ?, OWNER_Name = ?, DEPT_ID = ?, CARD_NUMBER = ?, "
                           "CARD_TYPE = ?, START_DATE = ?, END_DATE = ?, PASSSWORD = ?, OWNER_PIC = ? "
                           "WHERE OWNER_CODE = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_bind_int64(statement, 10, personCode);
    const bool written = WritePersonRow(statement, person) && sqlite3_changes(m_db) == 1;
    sqlite3_finalize(statement);
    if (!written || !WriteFingerprints(personCode, person))
        return -1;
    if (!person.cardNo.isEmpty())
        m_cardNos.insert(person.cardNo);
    return 0;
}

int ACSUserDataManager::AddPersonInfoToDB(const QVector<_PERSON>& persons)
{
    if (!m_db)
        return -1;
    if (persons.isEmpty())
        return 0;
    // One run for the batch: persons without a code take consecutive free ones from one read of the stores.
    const std::unique_ptr<KeyAllocator> codes = PersonCodeRun();
    if (!Exec("BEGIN IMMEDIATE"))
        return -1;
    // Read under the store's write lock, so that no other connection comes to name a code before the inserts.
    bool ok = CodesFree(persons, *codes);
    QVector<qint64> stored;
    for (int i = 0; ok && i < persons.size(); ++i) {
        qint64 code = 0;
        ok = InsertFullPerson(persons.at(i), *codes, code);
        stored.append(code);
    }
    if (!ok)
        WKL_ERROR("person store: a batch of %d persons was not written: %s", persons.size(), sqlite3_errmsg(m_db));
    if (!EndTransaction(ok))
        return -1;
    NoteCodesStored(stored);
    NotePersonsAdded(persons);
    return 0;
}

void ACSUserDataManager::NotePersonsAdded(const QVector<_PERSON>& persons)
{
    for (const _PERSON& person : persons) {
        if (!person.personId.isEmpty())
            m_personIds.insert(person.personId);
        if (!person.cardNo.isEmpty())
            m_cardNos.insert(person.cardNo);
    }
}

std::array<PersonFingerprint, 3> ACSUserDataManager::GetFingerprints(qint64 personCode) const
{
    std::array<PersonFingerprint, 3> fingerprints;
    if (!m_db)
        return fingerprints;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT FingerPrint1Name, FingerPrint1Property, FingerPrint2Name, FingerPrint2Property, "
                           "FingerPrint3Name, FingerPrint3Property FROM Finger_table WHERE OWNER_CODE = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return fingerprints;
    sqlite3_bind_int64(statement, 1, personCode);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int slot = 0; slot < 3; ++slot) {
            fingerprints[size_t(slot)].name = ColumnText(statement, 2 * slot);
            fingerprints[size_t(slot)].data = ColumnText(statement, 2 * slot + 1);
        }
    }
    sqlite3_finalize(statement);
    return fingerprints;
}

bool ACSUserDataManager::GetPersonCardDetails(qint64 personCode, _PERSON& person) const
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, CARD_TYPE, START_DATE, END_DATE, "
                           "PASSSWORD, OWNER_PIC FROM ACM_owner WHERE OWNER_CODE = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, personCode);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        person.personId = ColumnText(statement, 0);
        person.name = ColumnText(statement, 1);
        person.departmentId = sqlite3_column_int64(statement, 2);
        person.cardNo = ColumnText(statement, 3);
        person.cardType = sqlite3_column_int(statement, 4);
        person.validFrom = QDateTime::fromString(ColumnText(statement, 5), QLatin1String(kDateTimeFormat));
        person.validTo = QDateTime::fromString(ColumnText(statement, 6), QLatin1String(kDateTimeFormat));
        person.cardPassword = PersonRow::ReadSecret(ColumnText(statement, 7));
        person.photoFile = ColumnText(statement, 8);
    }
    sqlite3_finalize(statement);
    if (found)
        person.fingerprints = GetFingerprints(personCode);
    return found;
}

} // namespace MeridModel
