// First-card-open rules: one rule per door, with the persons whose card opens it first. The rules and
// their persons live in the authority tables; the door-group rows carry a person's FirstEnter flag, and the
// person download hands each controller the doors a person opens first.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "ACS/ACSAuthorityManager/storedvalues.h"
#include "meridmodel/keyallocator.h"

namespace {
const char* const kUserTable = "ACS_FIRSTENTER_USER";

QByteArray Now()
{
    return OperatorTimeNow().toUtf8();
}

// A statement that changed rows or not: only a failure counts.
int Result(const ACSSQLite3Statement& statement)
{
    return statement.LastFailed() ? -1 : 0;
}

// The persons of a first-card rule decide the FirstEnter flag of all their door-group rows; a row still in
// step with the controllers becomes pending so that the next download carries the flag. The removed
// persons come last, so a person both kept and removed by different rules ends without the flag.
const char* const kFlagBatch =
    "UPDATE ACS_DOOR_GROUP_USER SET FirstEnter = 1, OperatorType = 2 WHERE IFNULL(OperatorType, 0) = 0 AND UserID IN "
    "(SELECT UserID FROM ACS_FIRSTENTER_USER WHERE OperatorType IN (1, 2));"
    "UPDATE ACS_DOOR_GROUP_USER SET FirstEnter = 0, OperatorType = 2 WHERE IFNULL(OperatorType, 0) = 0 AND UserID IN "
    "(SELECT UserID FROM ACS_FIRSTENTER_USER WHERE OperatorType = 3);"
    "UPDATE ACS_DOOR_GROUP_USER SET FirstEnter = 1 WHERE IFNULL(OperatorType, 0) <> 0 AND UserID IN "
    "(SELECT UserID FROM ACS_FIRSTENTER_USER WHERE OperatorType IN (1, 2));"
    "UPDATE ACS_DOOR_GROUP_USER SET FirstEnter = 0 WHERE IFNULL(OperatorType, 0) <> 0 AND UserID IN "
    "(SELECT UserID FROM ACS_FIRSTENTER_USER WHERE OperatorType = 3);";

bool HasUser(const std::vector<Nexa::AcsFirstEnterCardUser_t>& users, uint32_t userId)
{
    return std::any_of(users.begin(), users.end(),
                       [userId](const Nexa::AcsFirstEnterCardUser_t& user) { return user.UserID == userId; });
}
} // namespace

// ---- rules ----

int RightManagerAnalyse::InsertFirstEnterRow(const Nexa::AcsFirstEnterCard_t& rule)
{
    ACSSQLite3Transaction save(m_db);
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_FIRSTENTER (KeyID, DeviceID, DoorID, DoorUniqueID, TimeZoneID, Enable, Status, "
                     "OperatorTime, OperatorType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)");
    insert.BindInt64(1, rule.KeyID);
    insert.BindInt64(2, rule.DeviceID);
    insert.BindInt64(3, rule.DoorID);
    insert.BindInt64(4, rule.DoorUniqueID);
    insert.BindInt64(5, rule.TimeZoneID);
    insert.BindInt(6, rule.Enable);
    insert.BindInt64(7, rule.Status);
    insert.BindText(8, Now().constData());
    insert.Execute();
    if (!save.IsActive() || Result(insert) != 0 ||
        !MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::FirstEnterRuleId(), rule.KeyID) ||
        !save.Commit())
        return -1;
    return 0;
}

int RightManagerAnalyse::AddFirstEnter(const Nexa::AcsFirstEnterCard_t& rule)
{
    if (InsertFirstEnterRow(rule) != 0)
        return -1;
    m_vecFirstEnters.push_back(rule);
    AdvanceTableKey(QStringLiteral("ACS_FIRSTENTER"), 1);
    return 0;
}

int RightManagerAnalyse::SaveFirstEnter(const Nexa::AcsFirstEnterCard_t& rule)
{
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_FIRSTENTER WHERE KeyID = ?");
    find.BindInt64(1, rule.KeyID);
    if (find.Query().AtEnd()) {
        if (InsertFirstEnterRow(rule) != 0)
            return -1;
        m_vecFirstEnters.push_back(rule);
        return 0;
    }
    ACSSQLite3Statement update = m_db.Prepare("UPDATE ACS_FIRSTENTER SET TimeZoneID = ?, Enable = ?, Status = ?, "
                                              "OperatorTime = ?, OperatorType = 2 WHERE KeyID = ?");
    update.BindInt64(1, rule.TimeZoneID);
    update.BindInt(2, rule.Enable);
    update.BindInt64(3, rule.Status);
    update.BindText(4, Now().constData());
    update.BindInt64(5, rule.KeyID);
    update.Execute();
    if (update.LastFailed())
        return -1;
    for (Nexa::AcsFirstEnterCard_t& cached : m_vecFirstEnters) {
        if (cached.KeyID == rule.KeyID) {
            cached = rule;
            break;
        }
    }
    return 0;
}

int RightManagerAnalyse::DeleteFirstEnter(uint32_t keyId)
{
    ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_FIRSTENTER WHERE KeyID = ?");
    remove.BindInt64(1, keyId);
    remove.Execute();
    if (remove.LastFailed())
        return -1;
    EraseFirstCached(m_vecFirstEnters, keyId);
    return 0;
}

int RightManagerAnalyse::LoadFirstEnters()
{
    std::vector<Nexa::AcsFirstEnterCard_t>().swap(m_vecFirstEnters);
    ACSSQLite3Query rows = m_db.QueryText("SELECT KeyID, DeviceID, DoorID, DoorUniqueID, TimeZoneID, Enable, Status, "
                                          "OperatorTime, OperatorType FROM ACS_FIRSTENTER ORDER BY KeyID");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsFirstEnterCard_t rule;
        ReadStoredNumber(rows, 0, rule.KeyID);
        ReadStoredNumber(rows, 1, rule.DeviceID);
        ReadStoredNumber(rows, 2, rule.DoorID);
        ReadStoredNumber(rows, 3, rule.DoorUniqueID);
        ReadStoredNumber(rows, 4, rule.TimeZoneID);
        rule.Enable = 0;
        ReadStoredSwitch(rows, 5, rule.Enable);
        rule.Status = 0;
        ReadStoredNumber(rows, 6, rule.Status);
        m_vecFirstEnters.push_back(rule);
    }
    return 0;
}

void RightManagerAnalyse::GetFirstEnters(std::vector<Nexa::AcsFirstEnterCard_t>& rules)
{
    rules.clear();
    if (m_vecFirstEnters.empty())
        LoadFirstEnters();
    rules = m_vecFirstEnters;
}

bool RightManagerAnalyse::HasFirstEnterOnDoor(int64_t doorUniqueId) const
{
    return std::any_of(m_vecFirstEnters.begin(), m_vecFirstEnters.end(),
                       [doorUniqueId](const Nexa::AcsFirstEnterCard_t& rule) { return rule.DoorUniqueID == doorUniqueId; });
}

int RightManagerAnalyse::FindFirstEnterByDoor(int64_t doorUniqueId, Nexa::AcsFirstEnterCard_t& rule) const
{
    for (const Nexa::AcsFirstEnterCard_t& cached : m_vecFirstEnters) {
        if (cached.DoorUniqueID == doorUniqueId) {
            rule = cached;
            return 1;
        }
    }
    return 0;
}

void RightManagerAnalyse::GetFirstEnterPage(int perPage, int page, std::vector<Nexa::AcsFirstEnterCard_t>& rules) const
{
    AppendRuleCachePage(m_vecFirstEnters, perPage, page, rules);
}

// ---- persons of a rule ----

int RightManagerAnalyse::QueryFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& users)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT U.KeyID, U.FirstEnterCardID, U.UserID, U.OperatorType, U.SyncDeviceOK, O.OWNER_ID, O.OWNER_Name, "
        "D.DEPT_FULL_NAME, O.CARD_NUMBER FROM ACS_FIRSTENTER_USER U LEFT JOIN ACM_owner O ON O.OWNER_CODE = U.UserID "
        "LEFT JOIN Department_table D ON D.DEPT_ID = O.DEPT_ID WHERE U.FirstEnterCardID = ? ORDER BY U.KeyID");
    select.BindInt64(1, ruleId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        Nexa::AcsFirstEnterCardUser_t user;
        user.KeyID = uint32_t(rows.Int64At(0));
        user.FirstEnterCardID = uint32_t(rows.Int64At(1));
        user.UserID = uint32_t(rows.Int64At(2));
        user.OperatorType = rows.IntAt(3);
        user.SyncDeviceOK = rows.IntAt(4);
        user.strOwnerID = QString::fromUtf8(rows.TextAt(5));
        user.strOwnerName = QString::fromUtf8(rows.TextAt(6));
        user.strDepartment = QString::fromUtf8(rows.TextAt(7));
        if (user.strDepartment == QLatin1String("Default Department"))
            user.strDepartment = tr("Default Department");
        user.strCardNumber = QString::fromUtf8(rows.TextAt(8));
        users.push_back(user);
    }
    return 0;
}

int RightManagerAnalyse::SaveFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& newUsers,
                                             const std::vector<Nexa::AcsFirstEnterCardUser_t>& oldUsers)
{
    m_vecChangedPersons.clear();
    std::vector<Nexa::AcsFirstEnterCardUser_t> removed;
    for (const Nexa::AcsFirstEnterCardUser_t& user : oldUsers) {
        if (!HasUser(newUsers, user.UserID)) {
            m_vecChangedPersons.push_back(user.UserID);
            removed.push_back(user);
        }
    }
    std::vector<Nexa::AcsFirstEnterCardUser_t> added;
    std::vector<size_t> addedAt;
    for (size_t i = 0; i < newUsers.size(); ++i) {
        if (!HasUser(oldUsers, newUsers[i].UserID)) {
            m_vecChangedPersons.push_back(newUsers[i].UserID);
            added.push_back(newUsers[i]);
            addedAt.push_back(i);
        }
    }
    if (!added.empty() && AddFirstEnterUsers(ruleId, added) == 0) {
        // The new rows' keys go back to the caller's list, as for a direct add.
        for (size_t i = 0; i < added.size(); ++i)
            newUsers[addedAt[i]].KeyID = added[i].KeyID;
    }
    if (!removed.empty())
        MarkFirstEnterUsersDeleted(ruleId, removed);
    return 1;
}

int RightManagerAnalyse::AddFirstEnterUsers(uint32_t ruleId, std::vector<Nexa::AcsFirstEnterCardUser_t>& users)
{
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_FIRSTENTER WHERE KeyID = ?");
    find.BindInt64(1, ruleId);
    if (find.Query().AtEnd())
        return -1;
    const QString table = QString::fromLatin1(kUserTable);
    uint32_t key = uint32_t(NextTableKey(table, QStringLiteral("KeyID")));
    const QByteArray now = Now();
    // The persons of one save go in together: a failed insert leaves none of them behind.
    ACSSQLite3Transaction transaction(m_db);
    ACSSQLite3Statement insert = m_db.Prepare("INSERT INTO ACS_FIRSTENTER_USER (KeyID, FirstEnterCardID, UserID, "
                                              "OperatorTime, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, 1, 0)");
    std::vector<uint32_t> keys;
    bool ok = transaction.IsActive();
    for (size_t i = 0; ok && i < users.size(); ++i, ++key) {
        insert.BindInt64(1, key);
        insert.BindInt64(2, ruleId);
        insert.BindInt64(3, users[i].UserID);
        insert.BindText(4, now.constData());
        insert.Execute();
        ok = !insert.LastFailed();
        keys.push_back(key);
    }
    // The keys are spent whether or not the rows stayed: a skipped key is harmless, a reused one is not.
    AdvanceTableKey(table, int32_t(users.size()));
    if (!ok || !transaction.Commit())
        return -1;
    for (size_t i = 0; i < users.size(); ++i) {
        users[i].KeyID = keys[i];
        users[i].FirstEnterCardID = ruleId;
    }
    return 0;
}

int RightManagerAnalyse::MarkFirstEnterUsersDeleted(uint32_t ruleId,
                                                    const std::vector<Nexa::AcsFirstEnterCardUser_t>& users)
{
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_FIRSTENTER WHERE KeyID = ?");
    find.BindInt64(1, ruleId);
    if (find.Query().AtEnd())
        return 0;
    const QByteArray now = Now();
    ACSSQLite3Transaction transaction(m_db);
    ACSSQLite3Statement mark = m_db.Prepare(
        "UPDATE ACS_FIRSTENTER_USER SET OperatorTime = ?, OperatorType = 3, SyncDeviceOK = 0 WHERE KeyID = ?");
    bool ok = transaction.IsActive();
    for (size_t i = 0; ok && i < users.size(); ++i) {
        mark.BindText(1, now.constData());
        mark.BindInt64(2, users[i].KeyID);
        mark.Execute();
        ok = !mark.LastFailed();
    }
    return ok && transaction.Commit() ? 0 : -1;
}

int RightManagerAnalyse::MarkFirstEnterRuleUsersDeleted(uint32_t ruleId)
{
    ACSSQLite3Statement mark =
        m_db.Prepare("UPDATE ACS_FIRSTENTER_USER SET OperatorType = 3, SyncDeviceOK = 0 WHERE FirstEnterCardID = ?");
    mark.BindInt64(1, ruleId);
    mark.Execute();
    return Result(mark);
}

int RightManagerAnalyse::DeleteFirstEnterUsers(uint32_t ruleId)
{
    ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_FIRSTENTER_USER WHERE FirstEnterCardID = ?");
    remove.BindInt64(1, ruleId);
    remove.Execute();
    return Result(remove);
}

int RightManagerAnalyse::QueryFirstEnterDoorMasks(int64_t deviceId, QMap<uint32_t, QString>& masks)
{
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT U.UserID, F.DoorID FROM ACS_FIRSTENTER_USER U JOIN ACS_FIRSTENTER F "
                     "ON F.KeyID = U.FirstEnterCardID WHERE IFNULL(U.OperatorType, 0) <> 3 AND F.DeviceID = ?");
    select.BindInt64(1, deviceId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        const auto userId = uint32_t(rows.Int64At(0));
        if (userId == 0)
            continue;
        auto mask = masks.find(userId);
        if (mask == masks.end())
            mask = masks.insert(userId, QString(DoorMask::kDoors, QLatin1Char('0')));
        DoorMask::SetDoor(*mask, int(rows.Int64At(1, -1)), true);
    }
    return 1;
}

// ---- download ----

bool RightManagerAnalyse::UpdateFirstEnterFlags(QWidget* parent, const Nexa::AcsFirstEnterCard_t& rule)
{
    BeginDownloadProgress(parent, QString(), QString(), true);
    {
        // The four flag updates stand or fall together; a failure leaves the flags as they were and the
        // download below still carries the rule.
        ACSSQLite3Transaction transaction(m_db);
        if (transaction.IsActive() && m_db.ExecuteText(kFlagBatch) == 0)
            transaction.Commit();
    }

    std::vector<int64_t> devices{rule.DeviceID};
    if (rule.OperatorType == 3)
        QueryFirstEnterDevicesRights(devices, rule.KeyID);
    else
        QueryDevicesUsersRights(devices, m_vecChangedPersons);
    std::vector<int64_t>().swap(m_vecChangedDevices);
    std::vector<uint32_t>().swap(m_vecChangedPersons);

    m_vecDeviceJobs.clear();
    BuildDeviceJob(m_vecDeviceJobs, rule.DeviceID, 0, true);
    // The coordinator reads the rule until the wait has ended.
    Nexa::AcsFirstEnterCard_t record = rule;
    if (m_vecDeviceJobs.empty()) {
        // A controller the device manager no longer knows takes nothing: its person rows are settled.
        EndDownloadProgress(QString());
        RightDownTask_t task;
        FillDownTask(&record, RightDownTask_t::TypeFirstCard, task);
        FinishDownTask(task, true);
        return true;
    }
    m_nCurrentTaskID = CreateDownTask(&record, RightDownTask_t::TypeFirstCard);
    Nexa::AcsTimeZone_t* zone = FindRuleTimeZone(rule.TimeZoneID);
    m_pDownload->RightDataDownPersonWithFirstCard(m_vecDeviceJobs, m_vecUserRightItems, &record, zone);
    return WaitTaskFinish(m_nCurrentTaskID);
}
