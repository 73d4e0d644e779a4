// The person store's checks before a person is stored, its card number forms and the visitor terminal's
// connection settings.
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/acsuserdatamanager_personrow.h"

#include "meridmodel/acsuserdatamanager_sql.h"
#include "meridlogic/passwordscrambler.h"

namespace MeridModel {

using namespace PersonSql;

namespace {

// A check's answer from the step of its statement: a row found, none, or the statement could not run.
ACSUserDataManager::CheckResult FoundByStep(Statement& select)
{
    switch (select.Step()) {
    case SQLITE_ROW:
        return ACSUserDataManager::CheckResult::Taken;
    // A SELECT that ends without a row steps straight to SQLITE_DONE, so nothing holds the value.
    case SQLITE_DONE:
        return ACSUserDataManager::CheckResult::Free;
    // A locked or unreadable database ends here. It is kept apart from Free so that a value nobody
    // could look up is not taken for an unused one.
    default:
        return ACSUserDataManager::CheckResult::Failed;
    }
}

} // namespace

ACSUserDataManager::CheckResult ACSUserDataManager::CheckPersonId(const QString& personId) const
{
    // Persons without an ID do not clash with each other, so an empty one is free without asking
    // the database, even when that could not answer.
    if (personId.isEmpty())
        return CheckResult::Free;
    Statement select(m_db, "SELECT 1 FROM ACM_owner WHERE OWNER_ID = ? LIMIT 1");
    if (!select)
        return CheckResult::Failed;
    BindText(select.get(), 1, personId);
    return FoundByStep(select);
}

// Looks in two places, first the cards registered in memory, then the table. leaveOutPersonCode is
// the person being edited, whose own card is no clash: if person 7 holds card 123, the pair (7,
// 123) is free while (8, 123) is taken.
ACSUserDataManager::CheckResult ACSUserDataManager::CheckCard(qint64 leaveOutPersonCode, const QString& cardNo) const
{
    if (cardNo.isEmpty())
        return CheckResult::Free;
    // Persons announced with AddPersonID but not yet written (an import's open group) count too.
    const auto registered = m_codeByCard.constFind(cardNo);
    // A hit under the person's own code does not settle it, because the table may still hold the
    // card under another code; the query below decides then.
    if (registered != m_codeByCard.constEnd() && registered.value() != leaveOutPersonCode)
        return CheckResult::Taken;
    Statement select(m_db, "SELECT 1 FROM ACM_owner WHERE CARD_NUMBER = ? AND OWNER_CODE <> ? LIMIT 1");
    if (!select)
        return CheckResult::Failed;
    BindText(select.get(), 1, cardNo);
    sqlite3_bind_int64(select.get(), 2, leaveOutPersonCode);
    return FoundByStep(select);
}

// Unlike CheckCard this leaves nobody out, so the password already stored for a person answers
// Taken for that same person too.
ACSUserDataManager::CheckResult ACSUserDataManager::CheckOpenDoorPassword(const QString& openDoorPassword) const
{
    if (openDoorPassword.isEmpty())
        return CheckResult::Free;
    // The scrambled form is the same for the same text, so the column is compared as stored; rows of
    // earlier versions still hold the plain text.
    Statement select(m_db, "SELECT 1 FROM ACM_owner WHERE OPENDOORPWD IN (?, ?) LIMIT 1");
    if (!select)
        return CheckResult::Failed;
    BindText(select.get(), 1, PersonRow::StoreSecret(openDoorPassword));
    BindText(select.get(), 2, openDoorPassword);
    return FoundByStep(select);
}

ACSUserDataManager::CheckResult ACSUserDataManager::CheckOpenDoorPasswordCount() const
{
    // Both NULL and empty text mean that a person has no password, so neither uses up a place.
    Statement count(m_db, "SELECT COUNT(*) FROM ACM_owner WHERE OPENDOORPWD IS NOT NULL AND OPENDOORPWD <> ''");
    // COUNT(*) without grouping gives one row even for an empty table, so any other step result is
    // a failure and not a count of zero.
    if (count.Step() != SQLITE_ROW)
        return CheckResult::Failed;
    // Taken means here that no place is left: the count reaching the limit is enough, since the
    // password about to be stored would be one more.
    return sqlite3_column_int(count.get(), 0) >= MaxOpenDoorPasswords() ? CheckResult::Taken : CheckResult::Free;
}

// The yes-or-no forms of the checks answer true for Failed as well as for Taken, so a check that
// could not run holds the person back instead of letting a duplicate in.
bool ACSUserDataManager::bCheckPersonIDIsExist(const QString& personId) const
{
    return CheckPersonId(personId) != CheckResult::Free;
}

bool ACSUserDataManager::bCheckCardIsExist(qint64 leaveOutPersonCode, const QString& cardNo) const
{
    return CheckCard(leaveOutPersonCode, cardNo) != CheckResult::Free;
}

bool ACSUserDataManager::CheckOpenDoowPwdIsExist(const QString& openDoorPassword) const
{
    return CheckOpenDoorPassword(openDoorPassword) != CheckResult::Free;
}

bool ACSUserDataManager::CheckOpenDoorPwdIsMaxCount() const
{
    return CheckOpenDoorPasswordCount() != CheckResult::Free;
}

// Counts through the whole subtree, so one person in a department further down is enough for true.
bool ACSUserDataManager::CheckPersonIsExist(qint64 departmentId) const
{
    return GetPersonDepSzie(departmentId) > 0;
}

// number and text are written only when the key has a row. On false they keep what the caller had
// in them, so the result must be tested before they are used.
bool ACSUserDataManager::ConfigValue(const char* key, qint64& number, QString& text) const
{
    Statement select(m_db, "SELECT IntValue, TextValue FROM ACS_PERSON_CONFIG WHERE ConfigKey = ?");
    if (!select)
        return false;
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so key must stay valid
    // until the statement is gone at the end of this method.
    sqlite3_bind_text(select.get(), 1, key, -1, SQLITE_STATIC);
    if (!select.Row())
        return false;
    number = sqlite3_column_int64(select.get(), 0);
    text = ColumnText(select.get(), 1);
    return true;
}

bool ACSUserDataManager::SetConfigValue(const char* key, qint64 number, const QString& text)
{
    return WriteConfigValue(m_db, key, number, text);
}

bool ACSUserDataManager::WriteConfigValue(sqlite3* db, const char* key, qint64 number, const QString& text)
{
    // Both value columns are replaced together, so a caller with only a text passes 0 as the
    // number, and one with only a number passes an empty text.
    Statement write(db, "INSERT OR REPLACE INTO ACS_PERSON_CONFIG (ConfigKey, IntValue, TextValue) VALUES (?, ?, ?)");
    if (!write)
        return false;
    sqlite3_bind_text(write.get(), 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int64(write.get(), 2, number);
    BindText(write.get(), 3, text);
    return write.Done();
}

void ACSUserDataManager::GetAchConnectInfo(int& port, QString& address, QString& user, QString& password) const
{
    // Cleared first, so that a setting without a row comes back as 0 or empty and not as the
    // caller's old value.
    port = 0;
    address.clear();
    user.clear();
    password.clear();
    // These two are reused for all three keys. A missing key leaves the previous key's text in
    // them, which is why each use depends on ConfigValue having returned true.
    qint64 number = 0;
    QString text;
    if (ConfigValue("AchAddress", number, text)) {
        port = int(number);
        address = text;
    }
    if (ConfigValue("AchUser", number, text))
        user = text;
    // Only the keyed form is read: a text written otherwise (in the clear, or by an earlier cipher) is no
    // password.
    if (ConfigValue("AchPassword", number, text) && text.startsWith(QLatin1String("k1:"))) {
        const std::string key = MeridLogic::PasswordScrambler::InstallationKey();
        password = QString::fromStdString(MeridLogic::PasswordScrambler::UnscrambleWithKey(text.toStdString(), key));
    }
}

bool ACSUserDataManager::SetAchConnectInfo(int port, const QString& address, const QString& user,
                                           const QString& password)
{
    // An empty password is stored as empty text. It lacks the prefix that GetAchConnectInfo asks
    // for, so it is read back as empty.
    const QString stored = password.isEmpty()
                               ? QString()
                               : QString::fromStdString(MeridLogic::PasswordScrambler::ScrambleWithKey(
                                     password.toStdString(), MeridLogic::PasswordScrambler::InstallationKey()));
    // The first write that fails ends the chain, so true means that all three rows were stored.
    return SetConfigValue("AchAddress", port, address) && SetConfigValue("AchUser", 0, user)
        && SetConfigValue("AchPassword", 0, stored);
}

} // namespace MeridModel
