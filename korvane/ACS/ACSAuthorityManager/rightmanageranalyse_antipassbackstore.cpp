// The anti-passback rules of the controllers: rules with their reader routes, the persons of centralised
// rules, the per-person settings the person download sends along, and the re-sending of a rule's persons.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "ACS/ACSAuthorityManager/storedvalues.h"
#include "meridmodel/keyallocator.h"

namespace {
// Stores anti-passback rules, their reader routes and their persons in three tables and keeps the
// rules with their routes in m_vecAntiPassBacks as well. Writes go to the database first, inside a
// transaction, and reach the cached list only after the commit, so a refused change leaves the
// cache as it was. Persons are not cached: they are read from their table on each query. Rows
// carry a pending state in OperatorType (1 added, 2 changed, 3 waiting for deletion) with
// SyncDeviceOK 0, and the commit step after a download settles the person rows. Saving persons
// also notes who changed, and a download that is not for all persons sends just those.
const char* const kRuleTable = "ACS_ANTIPASS";
const char* const kRouteTable = "ACS_ANTIPASS_ROUTE";
const char* const kUserTable = "ACS_ANTIPASS_USER";
// Serves two limits: the rule indexes 0 to 2 handed out per controller, and the number of rules
// collected for one person.
constexpr int kRuleSlots = 3;

// Positions 1 to 10 are shared by the plain placeholders of the INSERT and the numbered ?1 to ?10
// of the UPDATE, so a field added or moved here must be changed in both statements. Enable is
// stored as 1 for every non-zero value.
void BindRuleFields(ACSSQLite3Statement& statement, const Nexa::AcsAntiPassBack_t& rule, const QByteArray& time)
{
    statement.BindInt64(1, rule.KeyID);
    statement.BindInt64(2, rule.DeviceID);
    statement.BindInt(3, rule.DoorIdx);
    statement.BindText(4, rule.AntiPassBackName.toUtf8().constData());
    statement.BindText(5, rule.AntiPassRemark.toUtf8().constData());
    statement.BindInt(6, rule.ResetTime);
    statement.BindInt(7, rule.AntiPassBackType);
    statement.BindInt64(8, rule.TimeZoneID);
    statement.BindInt(9, rule.Enable != 0 ? 1 : 0);
    statement.BindText(10, time.constData());
}

// Asks the table and not the cached list, so the answer also holds when the rules have not been
// loaded yet.
bool RuleStored(ACSSQLite3DB& db, uint32_t key)
{
    ACSSQLite3Statement find = db.Prepare("SELECT 1 FROM ACS_ANTIPASS WHERE KeyID = ? LIMIT 1");
    find.BindInt64(1, key);
    return !find.Query().AtEnd();
}
} // namespace

// Opens no transaction of its own: the caller must hold one. When the row goes in but noting its
// key fails, the result is false and the caller has to roll the row back.
bool RightManagerAnalyse::InsertAntiPassBackRow(const Nexa::AcsAntiPassBack_t& rule, const QString& operatorTime)
{
    ACSSQLite3Statement insert = m_db.Prepare(
        "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, DoorIdx, AntiPassBackName, AntiPassRemark, ResetTime, "
        "AntiPassBackType, TimeZoneID, Enable, OperatorTime, OperatorType, SyncDeviceOK) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
    BindRuleFields(insert, rule, operatorTime.toUtf8());
    insert.Execute();
    return !insert.LastFailed() &&
           MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::AntiPassBackRuleId(), rule.KeyID);
}

// Writes all routes with one multi-row INSERT, within the caller's transaction. The KeyID and
// AntiPassBackID held in the route structures are not used: keys count up from the next free one
// and the owner is the rule's KeyID.
bool RightManagerAnalyse::InsertAntiPassBackRoutes(const Nexa::AcsAntiPassBack_t& rule, const QString& operatorTime)
{
    // Without routes the statement would end after VALUES, which is not valid SQL. A rule without
    // routes is allowed, so this counts as success.
    if (rule.vecRoutes.empty())
        return true;
    const QString table = QString::fromLatin1(kRouteTable);
    const int32_t first = NextTableKey(table, QStringLiteral("KeyID"));
    QByteArray sql("INSERT INTO ACS_ANTIPASS_ROUTE (KeyID, AntiPassBackID, ReadRoute, OperatorTime, OperatorType, "
                   "SyncDeviceOK) VALUES ");
    // One group of four placeholders per route. Two routes give two groups and the bind positions
    // 1 to 8, which index walks through below in the same column order.
    for (size_t i = 0; i < rule.vecRoutes.size(); ++i)
        sql += i == 0 ? "(?, ?, ?, ?, 1, 0)" : ", (?, ?, ?, ?, 1, 0)";
    ACSSQLite3Statement insert = m_db.Prepare(sql.constData());
    const QByteArray time = operatorTime.toUtf8();
    int index = 1;
    int64_t key = first;
    for (const Nexa::AcsAntiPassBackRoute_t& route : rule.vecRoutes) {
        insert.BindInt64(index++, key++);
        insert.BindInt64(index++, rule.KeyID);
        insert.BindText(index++, StoredNumberListText(route.vecReaders).toUtf8().constData());
        insert.BindText(index++, time.constData());
    }
    insert.Execute();
    return !insert.LastFailed();
}

// Returns 0 when the rule and its routes are stored, -1 when nothing was kept. The rule must
// arrive with its KeyID set, since the row is written with that key.
int RightManagerAnalyse::AddAntiPassBack(const Nexa::AcsAntiPassBack_t& rule)
{
    const QString time = OperatorTimeNow();
    ACSSQLite3Transaction transaction(m_db);
    if (!transaction.IsActive() || !InsertAntiPassBackRow(rule, time) || !InsertAntiPassBackRoutes(rule, time)
        || !transaction.Commit()) {
        transaction.Rollback();
        return -1;
    }
    // The keys are taken only once the rows are there, so a refused add hands the same keys out again.
    AdvanceTableKey(QString::fromLatin1(kRouteTable), static_cast<int32_t>(rule.vecRoutes.size()));
    AdvanceTableKey(QString::fromLatin1(kRuleTable), 1);
    m_vecAntiPassBacks.push_back(rule);
    return 0;
}

// Updates the rule when its KeyID is stored and inserts it otherwise. An update marks the row as
// changed (2), an insert as added (1), and both leave it unsynced.
int RightManagerAnalyse::SaveAntiPassBack(const Nexa::AcsAntiPassBack_t& rule)
{
    const QString time = OperatorTimeNow();
    ACSSQLite3Transaction transaction(m_db);
    bool ok = transaction.IsActive();
    if (ok) {
        if (RuleStored(m_db, rule.KeyID)) {
            ACSSQLite3Statement update = m_db.Prepare(
                "UPDATE ACS_ANTIPASS SET KeyID = ?1, DeviceID = ?2, DoorIdx = ?3, AntiPassBackName = ?4, "
                "AntiPassRemark = ?5, ResetTime = ?6, AntiPassBackType = ?7, TimeZoneID = ?8, Enable = ?9, "
                "OperatorTime = ?10, OperatorType = 2, SyncDeviceOK = 0 WHERE KeyID = ?1");
            BindRuleFields(update, rule, time.toUtf8());
            update.Execute();
            ok = !update.LastFailed();
        } else {
            ok = InsertAntiPassBackRow(rule, time);
        }
    }
    // Routes are replaced as a whole, not compared one by one. The old ones must go before the
    // insert, as this DELETE would otherwise take the new rows too. An empty route list leaves the
    // rule with none.
    ok = ok && ExecuteWithId("DELETE FROM ACS_ANTIPASS_ROUTE WHERE AntiPassBackID = ?", rule.KeyID);
    ok = ok && InsertAntiPassBackRoutes(rule, time);
    ok = ok && transaction.Commit();
    if (!ok) {
        transaction.Rollback();
        return -1;
    }
    AdvanceTableKey(QString::fromLatin1(kRouteTable), static_cast<int32_t>(rule.vecRoutes.size()));
    // The cached list may lack the rule, either because it is new or because the list was not
    // loaded, so it is appended when not found.
    const auto cached = std::find_if(m_vecAntiPassBacks.begin(), m_vecAntiPassBacks.end(),
                                     [&rule](const Nexa::AcsAntiPassBack_t& r) { return r.KeyID == rule.KeyID; });
    if (cached != m_vecAntiPassBacks.end())
        *cached = rule;
    else
        m_vecAntiPassBacks.push_back(rule);
    return 0;
}

// Removes the rows at once instead of marking them with OperatorType 3, so nothing of the rule is
// left for a later download to settle. Rule, routes and persons go together or not at all.
int RightManagerAnalyse::DeleteAntiPassBack(uint32_t keyId)
{
    ACSSQLite3Transaction transaction(m_db);
    const bool ok = transaction.IsActive() && ExecuteWithId("DELETE FROM ACS_ANTIPASS WHERE KeyID = ?", keyId)
                    && ExecuteWithId("DELETE FROM ACS_ANTIPASS_ROUTE WHERE AntiPassBackID = ?", keyId)
                    && ExecuteWithId("DELETE FROM ACS_ANTIPASS_USER WHERE AntiPassID = ?", keyId)
                    && transaction.Commit();
    if (!ok) {
        transaction.Rollback();
        return -1;
    }
    const auto cached = std::find_if(m_vecAntiPassBacks.begin(), m_vecAntiPassBacks.end(),
                                     [keyId](const Nexa::AcsAntiPassBack_t& r) { return r.KeyID == keyId; });
    if (cached != m_vecAntiPassBacks.end())
        m_vecAntiPassBacks.erase(cached);
    return 0;
}

int RightManagerAnalyse::LoadAntiPassBacks()
{
    // Swapping with an empty vector also gives the old memory back, which clear() would not do.
    std::vector<Nexa::AcsAntiPassBack_t>().swap(m_vecAntiPassBacks);

    // Routes are read first and grouped by rule, so each rule below finds its list with one lookup
    // instead of a query of its own. Routes whose rule no longer exists are left out by the
    // sub-select.
    std::map<uint32_t, std::vector<Nexa::AcsAntiPassBackRoute_t>> routes;
    ACSSQLite3Query routeRows = m_db.QueryText(
        "SELECT R.KeyID, R.ReadRoute, R.AntiPassBackID FROM ACS_ANTIPASS_ROUTE R "
        "WHERE R.AntiPassBackID IN (SELECT KeyID FROM ACS_ANTIPASS) ORDER BY R.rowid");
    for (; !routeRows.AtEnd(); routeRows.Next()) {
        Nexa::AcsAntiPassBackRoute_t route;
        ReadStoredNumber(routeRows, 0, route.KeyID);
        route.vecReaders = ReadStoredNumberList(routeRows.ColumnText(1));
        ReadStoredNumber(routeRows, 2, route.AntiPassBackID);
        // std::move only casts here. The route is moved from inside push_back, after its
        // AntiPassBackID has been used to pick the list.
        routes[route.AntiPassBackID].push_back(std::move(route));
    }

    ACSSQLite3Query rows = m_db.QueryText(
        "SELECT KeyID, DeviceID, DoorIdx, AntiPassBackName, AntiPassRemark, ResetTime, AntiPassBackType, "
        "TimeZoneID, Enable FROM ACS_ANTIPASS ORDER BY rowid");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsAntiPassBack_t rule;
        ReadStoredNumber(rows, 0, rule.KeyID);
        ReadStoredNumber(rows, 1, rule.DeviceID);
        ReadStoredNumber(rows, 2, rule.DoorIdx);
        ReadStoredText(rows, 3, rule.AntiPassBackName);
        ReadStoredText(rows, 4, rule.AntiPassRemark);
        ReadStoredNumber(rows, 5, rule.ResetTime);
        ReadStoredNumber(rows, 6, rule.AntiPassBackType);
        ReadStoredNumber(rows, 7, rule.TimeZoneID);
        ReadStoredSwitch(rows, 8, rule.Enable);
        const auto found = routes.find(rule.KeyID);
        if (found != routes.end())
            rule.vecRoutes = found->second;
        m_vecAntiPassBacks.push_back(std::move(rule));
    }
    return 0;
}

// Loads on first use. An empty cache counts as not loaded, so while there are no rules each call
// reads the tables again. The caller gets a copy.
void RightManagerAnalyse::GetAntiPassBacks(std::vector<Nexa::AcsAntiPassBack_t>& rules)
{
    rules.clear();
    if (m_vecAntiPassBacks.empty())
        LoadAntiPassBacks();
    rules = m_vecAntiPassBacks;
}

// Searches just the cached list and does not load it, so a rule is not found before
// GetAntiPassBacks or LoadAntiPassBacks has run. On a miss the caller's rule stays untouched.
bool RightManagerAnalyse::FindAntiPassBack(Nexa::AcsAntiPassBack_t& rule, uint32_t keyId) const
{
    for (const Nexa::AcsAntiPassBack_t& cached : m_vecAntiPassBacks) {
        if (cached.KeyID == keyId) {
            rule = cached;
            return true;
        }
    }
    return false;
}

// Returns the lowest free index from 0 to 2 for the controller, or -1 when all three are taken. It
// judges by the cached rules, so they must be loaded first.
int RightManagerAnalyse::GetFreeAntiPassBackIdx(int64_t deviceId) const
{
    bool taken[kRuleSlots] = {false, false, false};
    for (const Nexa::AcsAntiPassBack_t& rule : m_vecAntiPassBacks) {
        if (rule.DeviceID != deviceId || rule.DoorIdx < 0)
            continue;
        // An index above 2 takes the last slot instead of writing past the array. Rules with
        // DoorIdx 0 and 5 take slots 0 and 2, so 1 is returned.
        taken[std::min(rule.DoorIdx, kRuleSlots - 1)] = true;
    }
    for (int i = 0; i < kRuleSlots; ++i) {
        if (!taken[i])
            return i;
    }
    return -1;
}

void RightManagerAnalyse::GetAntiPassBackPage(int perPage, int page, std::vector<Nexa::AcsAntiPassBack_t>& rules) const
{
    // The page is appended to what the vector holds, so it has to be emptied first.
    rules.clear();
    AppendRuleCachePage(m_vecAntiPassBacks, perPage, page, rules);
}

// Appends to users without clearing it. Rows waiting for deletion are included, and the caller can
// tell them by OperatorType 3. The left joins keep a person's row even when no owner or department
// matches it.
int RightManagerAnalyse::QueryAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT U.KeyID, U.AntiPassID, U.UserID, U.OperatorType, O.OWNER_ID, O.OWNER_Name, D.DEPT_FULL_NAME, "
        "O.CARD_NUMBER FROM ACS_ANTIPASS_USER U LEFT JOIN ACM_owner O ON O.OWNER_CODE = U.UserID "
        "LEFT JOIN Department_table D ON D.DEPT_ID = O.DEPT_ID WHERE U.AntiPassID = ? ORDER BY U.KeyID");
    select.BindInt64(1, keyId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        Nexa::AcsAntiPassBackUser_t user;
        ReadStoredNumber(rows, 0, user.KeyID);
        ReadStoredNumber(rows, 1, user.AntiPassID);
        ReadStoredNumber(rows, 2, user.UserID);
        ReadStoredNumber(rows, 3, user.OperatorType);
        ReadStoredText(rows, 4, user.strOwnerID);
        ReadStoredText(rows, 5, user.strOwnerName);
        ReadStoredText(rows, 6, user.strDepartment);
        ReadStoredText(rows, 7, user.strCardNumber);
        users.push_back(std::move(user));
    }
    return 0;
}

// The OperatorType of each entry says what to do: 1 adds, 3 removes, others stay. On success the
// new keys are written back into users. m_vecChangedPersons is rebuilt on each call and is what
// RightDataDownAntiPassBack reads when not all persons are sent.
bool RightManagerAnalyse::SaveAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users,
                                                bool resetTimeChanged)
{
    m_vecChangedPersons.clear();
    Nexa::AcsAntiPassBackUserVector added;
    Nexa::AcsAntiPassBackUserVector removed;
    // Remembers where each added entry came from, because added holds copies. With entries of type
    // 0, 1, 3, 1 it becomes 1 and 3, and the two new keys go back to users[1] and users[3].
    std::vector<size_t> addedAt;
    for (size_t i = 0; i < users.size(); ++i) {
        const Nexa::AcsAntiPassBackUser_t& user = users[i];
        if (user.OperatorType == 3) {
            m_vecChangedPersons.push_back(user.UserID);
            removed.push_back(user);
        } else if (user.OperatorType == 1) {
            m_vecChangedPersons.push_back(user.UserID);
            added.push_back(user);
            // The reset time is part of each person's summary, so when it changes the untouched
            // persons have to be sent again as well.
            addedAt.push_back(i);
        } else if (resetTimeChanged) {
            m_vecChangedPersons.push_back(user.UserID);
        }
    }
    // Additions and removals are one change of the rule: either both are kept or neither.
    ACSSQLite3Transaction transaction(m_db);
    bool ok = transaction.IsActive();
    // The two methods called here open a transaction of their own inside this one, so this step
    // relies on ACSSQLite3Transaction allowing that. An empty list skips the call.
    ok = ok && (added.empty() || AddAntiPassBackUsers(keyId, added) == 0);
    ok = ok && (removed.empty() || MarkAntiPassBackUsersDeleted(keyId, removed) == 0);
    ok = ok && transaction.Commit();
    if (!ok) {
        transaction.Rollback();
        return false;
    }
    for (size_t i = 0; i < added.size(); ++i)
        users[addedAt[i]].KeyID = added[i].KeyID;
    return true;
}

// Fails with -1 when the rule is not stored, so no person row is added without its rule.
int RightManagerAnalyse::AddAntiPassBackUsers(uint32_t keyId, Nexa::AcsAntiPassBackUserVector& users)
{
    if (!RuleStored(m_db, keyId))
        return -1;
    const QString table = QString::fromLatin1(kUserTable);
    int64_t key = NextTableKey(table, QStringLiteral("KeyID"));
    ACSSQLite3Transaction transaction(m_db);
    bool ok = transaction.IsActive();
    ACSSQLite3Statement insert = m_db.Prepare(
        "INSERT INTO ACS_ANTIPASS_USER (KeyID, AntiPassID, UserID, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, 1, 0)");
    // New keys are collected apart and given to the caller's entries after the commit, so a failed
    // add leaves users unchanged.
    std::vector<uint32_t> keys;
    for (auto it = users.begin(); ok && it != users.end(); ++it) {
        insert.BindInt64(1, key);
        insert.BindInt64(2, keyId);
        insert.BindInt64(3, it->UserID);
        insert.Execute();
        ok = !insert.LastFailed();
        keys.push_back(static_cast<uint32_t>(key++));
    }
    if (!ok || !transaction.Commit()) {
        transaction.Rollback();
        return -1;
    }
    // The loop can only have reached this point by running through all users, so keys has one
    // entry for each.
    for (size_t i = 0; i < users.size(); ++i)
        users[i].KeyID = keys[i];
    AdvanceTableKey(table, static_cast<int32_t>(users.size()));
    return 0;
}

// Rows are found by their own KeyID, not by person, so the entries must carry the keys they were
// stored with. The rows stay in the table until the download task settles: a confirmed one deletes
// them, a failed one restores them.
int RightManagerAnalyse::MarkAntiPassBackUsersDeleted(uint32_t keyId, const Nexa::AcsAntiPassBackUserVector& users)
{
    // An unknown rule is a success here, unlike in AddAntiPassBackUsers: there is nothing to mark.
    if (!RuleStored(m_db, keyId))
        return 0;
    ACSSQLite3Transaction transaction(m_db);
    bool ok = transaction.IsActive();
    ACSSQLite3Statement mark =
        m_db.Prepare("UPDATE ACS_ANTIPASS_USER SET OperatorType = 3, SyncDeviceOK = 0 WHERE KeyID = ?");
    for (auto it = users.begin(); ok && it != users.end(); ++it) {
        mark.BindInt64(1, it->KeyID);
        mark.Execute();
        ok = !mark.LastFailed();
    }
    if (!ok || !transaction.Commit()) {
        transaction.Rollback();
        return -1;
    }
    return 0;
}

// A single statement covers all persons of the rule, so it needs no transaction around it.
int RightManagerAnalyse::MarkAntiPassBackRuleUsersDeleted(uint32_t keyId)
{
    return ExecuteWithId("UPDATE ACS_ANTIPASS_USER SET OperatorType = 3, SyncDeviceOK = 0 WHERE AntiPassID = ?", keyId)
               ? 0
               : -1;
}

// Appends the codes of the persons in the controller's rules, and a person in two of its rules
// appears twice. Returns 1, not 0 as most methods here do on success.
int RightManagerAnalyse::QueryDeviceAntiPassBackUserIds(int64_t deviceId, std::vector<uint32_t>& personCodes)
{
    // IFNULL keeps rows without an OperatorType: in SQL, NULL <> 3 is not true and would drop
    // them.
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT U.UserID FROM ACS_ANTIPASS_USER U JOIN ACS_ANTIPASS A ON A.KeyID = U.AntiPassID "
        "WHERE IFNULL(U.OperatorType, 0) <> 3 AND A.DeviceID = ? ORDER BY U.KeyID");
    select.BindInt64(1, deviceId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        const auto code = static_cast<uint32_t>(rows.Int64At(0));
        if (code != 0)
            personCodes.push_back(code);
    }
    return 1;
}

// Folds the rule rows of each person into one entry and continues entries already in the map.
// Starting empty, a person in rules with DoorIdx 0 and reset time 10, then DoorIdx 2 and reset
// time 30, ends with two door indexes, 0 and 2, and reset time 30.
int RightManagerAnalyse::QueryAntiPassBackUserSummary(int64_t deviceId,
                                                      QMap<uint32_t, AntiPassBackUserSummary>& summaries)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT U.UserID, A.ResetTime, A.DoorIdx FROM ACS_ANTIPASS_USER U JOIN ACS_ANTIPASS A "
        "ON A.KeyID = U.AntiPassID WHERE IFNULL(U.OperatorType, 0) <> 3 AND A.DeviceID = ? ORDER BY U.KeyID");
    select.BindInt64(1, deviceId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        const auto code = static_cast<uint32_t>(rows.Int64At(0));
        if (code == 0)
            continue;
        AntiPassBackUserSummary summary = summaries.value(code);
        // The controller keeps three rules per person; a fourth is left out.
        if (summary.nDoorCount >= kRuleSlots)
            continue;
        // The largest reset time wins. A rule skipped above does not count here either, and the
        // order by U.KeyID decides which three come first.
        summary.nResetTime = std::max(summary.nResetTime, rows.IntAt(1));
        summary.nDoorIndex[summary.nDoorCount++] = rows.IntAt(2);
        summaries.insert(code, summary);
    }
    return 1;
}

// Sends the rule's persons to its controller. Without allPersons it uses the list left by
// SaveAntiPassBackUsers and empties it, so that save must come before each such call.
bool RightManagerAnalyse::RightDataDownAntiPassBack(QWidget* parent, const Nexa::AcsAntiPassBack_t& rule,
                                                    bool allPersons)
{
    // A download asked for inside another's wait must not rebuild the lists that one still reads.
    WaitForRunningDownload();
    BeginDownloadProgress(parent, QString(), QString(), true);
    m_vecChangedDevices.assign(1, rule.DeviceID);
    if (allPersons)
        QueryAntiPassBackDevicesRights(m_vecChangedDevices, rule.KeyID);
    else
        QueryDevicesUsersRights(m_vecChangedDevices, m_vecChangedPersons);
    std::vector<int64_t>().swap(m_vecChangedDevices);
    std::vector<uint32_t>().swap(m_vecChangedPersons);

    m_vecDeviceJobs.clear();
    BuildDeviceJob(m_vecDeviceJobs, rule.DeviceID, 0, true);
    // The task only reads the rule.
    void* source = const_cast<Nexa::AcsAntiPassBack_t*>(&rule);
    // Progress display has already begun, so this early way out must end it too.
    if (m_vecDeviceJobs.empty()) {
        // A controller the device manager does not know has nothing to be sent; its rows settle as sent.
        EndDownloadProgress(QString());
        RightDownTask_t task;
        FillDownTask(source, RightDownTask_t::TypeAntiPassBack, task);
        FinishDownTask(task, true);
        return true;
    }
    // The task is given the address of the caller's rule, not a copy, so the rule must stay alive
    // and unchanged until the wait below returns.
    const int32_t taskId = CreateDownTask(source, RightDownTask_t::TypeAntiPassBack);
    Nexa::AcsTimeZone_t* zone = FindRuleTimeZone(rule.TimeZoneID);
    m_pDownload->RightDataDownPersonWithTimeZone(m_vecDeviceJobs, m_vecUserRightItems, zone);
    return WaitTaskFinish(taskId);
}
