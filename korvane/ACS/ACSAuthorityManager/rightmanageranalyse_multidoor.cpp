// Multi-door interlock rules: the rule table, its door-queue table and the cache the downloads read. A rule
// and its queues are written together, so a failed save never leaves a rule without the queues it had.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "ACS/ACSAuthorityManager/storedvalues.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/keyallocator.h"

namespace {
constexpr int32_t kLockIndexCount = 3;
constexpr int32_t kCentralLockType = 1;
// The controller takes the next interlock record only after this pause.
constexpr unsigned kAfterLockMs = 100;

// The stored fields of a rule, from DeviceID to Enable, then the operator time, from parameter first on.
void BindMultiDoorFields(ACSSQLite3Statement& statement, int first, const Nexa::AcsMultiDoorLock_t& rule,
                         const QString& operatorTime)
{
    statement.BindInt64(first, rule.DeviceID);
    statement.BindText(first + 1, rule.MultiDoorLockName.toUtf8().constData());
    statement.BindText(first + 2, rule.Remark.toUtf8().constData());
    statement.BindInt(first + 3, rule.MultiDoorLockIdx);
    statement.BindInt(first + 4, rule.LockType);
    statement.BindInt64(first + 5, rule.TimeZoneID);
    statement.BindInt(first + 6, rule.Enable);
    statement.BindText(first + 7, operatorTime.toUtf8().constData());
}

} // namespace

bool RightManagerAnalyse::InsertMultiDoorRow(const Nexa::AcsMultiDoorLock_t& rule, const QString& operatorTime)
{
    ACSSQLite3Statement insert = m_db.Prepare(
        "INSERT INTO ACS_MULTIDOOR (KeyID, DeviceID, MultiDoorLockName, Remark, MultiDoorLockIdx, LockType, "
        "TimeZoneID, Enable, OperatorTime, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
    insert.BindInt64(1, rule.KeyID);
    BindMultiDoorFields(insert, 2, rule, operatorTime);
    insert.Execute();
    return !insert.LastFailed() &&
           MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::MultiDoorRuleId(), rule.KeyID);
}

bool RightManagerAnalyse::InsertMultiDoorQueues(const Nexa::AcsMultiDoorLock_t& rule, const QString& operatorTime)
{
    if (rule.vecDoorQueue.empty())
        return true;
    const int32_t first = NextTableKey(QStringLiteral("ACS_MULTIDOOR_QUEUE"), QStringLiteral("KeyID"));
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_MULTIDOOR_QUEUE (KeyID, MultiDoorLockID, DoorQueue, OperatorTime, "
                     "OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, 1, 0)");
    int32_t key = first;
    for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue) {
        insert.BindInt64(1, key++);
        // The rule's own key, whatever the queue carries: a queue filed under another key is never read.
        insert.BindInt64(2, rule.KeyID);
        insert.BindText(3, StoredNumberListText(queue.vecDoorIndex).toUtf8().constData());
        insert.BindText(4, operatorTime.toUtf8().constData());
        insert.Execute();
        if (insert.LastFailed())
            return false;
    }
    return true;
}

int RightManagerAnalyse::AddMultiDoor(const Nexa::AcsMultiDoorLock_t& rule)
{
    const QString now = OperatorTimeNow();
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive() || !InsertMultiDoorRow(rule, now) || !InsertMultiDoorQueues(rule, now) || !save.Commit())
        return -1;
    if (!rule.vecDoorQueue.empty())
        AdvanceTableKey(QStringLiteral("ACS_MULTIDOOR_QUEUE"), static_cast<int32_t>(rule.vecDoorQueue.size()));
    m_vecMultiDoors.push_back(rule);
    AdvanceTableKey(QStringLiteral("ACS_MULTIDOOR"), 1);
    return 0;
}

int RightManagerAnalyse::SaveMultiDoor(const Nexa::AcsMultiDoorLock_t& rule)
{
    const QString now = OperatorTimeNow();
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive())
        return -1;
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_MULTIDOOR WHERE KeyID = ? LIMIT 1");
    find.BindInt64(1, rule.KeyID);
    bool done = false;
    if (find.Query().AtEnd()) {
        done = InsertMultiDoorRow(rule, now);
    } else {
        ACSSQLite3Statement update = m_db.Prepare(
            "UPDATE ACS_MULTIDOOR SET DeviceID = ?, MultiDoorLockName = ?, Remark = ?, MultiDoorLockIdx = ?, "
            "LockType = ?, TimeZoneID = ?, Enable = ?, OperatorTime = ?, OperatorType = 2, SyncDeviceOK = 0 "
            "WHERE KeyID = ?");
        BindMultiDoorFields(update, 1, rule, now);
        update.BindInt64(9, rule.KeyID);
        update.Execute();
        done = !update.LastFailed();
    }
    if (done) {
        ACSSQLite3Statement removeQueues = m_db.Prepare("DELETE FROM ACS_MULTIDOOR_QUEUE WHERE MultiDoorLockID = ?");
        removeQueues.BindInt64(1, rule.KeyID);
        removeQueues.Execute();
        done = !removeQueues.LastFailed() && InsertMultiDoorQueues(rule, now);
    }
    if (!done || !save.Commit())
        return -1;
    if (!rule.vecDoorQueue.empty())
        AdvanceTableKey(QStringLiteral("ACS_MULTIDOOR_QUEUE"), static_cast<int32_t>(rule.vecDoorQueue.size()));
    ReplaceOrAppendCached(m_vecMultiDoors, rule);
    return 0;
}

int RightManagerAnalyse::DeleteMultiDoor(uint32_t keyId)
{
    ACSSQLite3Transaction remove(m_db);
    if (!remove.IsActive())
        return -1;
    ACSSQLite3Statement removeRule = m_db.Prepare("DELETE FROM ACS_MULTIDOOR WHERE KeyID = ?");
    removeRule.BindInt64(1, keyId);
    removeRule.Execute();
    if (removeRule.LastFailed())
        return -1;
    ACSSQLite3Statement removeQueues = m_db.Prepare("DELETE FROM ACS_MULTIDOOR_QUEUE WHERE MultiDoorLockID = ?");
    removeQueues.BindInt64(1, keyId);
    removeQueues.Execute();
    if (removeQueues.LastFailed() || !remove.Commit())
        return -1;
    EraseFirstCached(m_vecMultiDoors, keyId);
    return 0;
}

int RightManagerAnalyse::LoadMultiDoors()
{
    std::vector<Nexa::AcsMultiDoorLock_t>().swap(m_vecMultiDoors);
    ACSSQLite3Query rows = m_db.QueryText("SELECT KeyID, DeviceID, MultiDoorLockName, Remark, MultiDoorLockIdx, "
                                          "LockType, TimeZoneID, Enable FROM ACS_MULTIDOOR ORDER BY KID");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsMultiDoorLock_t rule;
        ReadStoredNumber(rows, 0, rule.KeyID);
        ReadStoredNumber(rows, 1, rule.DeviceID);
        ReadStoredText(rows, 2, rule.MultiDoorLockName);
        ReadStoredText(rows, 3, rule.Remark);
        ReadStoredNumber(rows, 4, rule.MultiDoorLockIdx);
        ReadStoredNumber(rows, 5, rule.LockType);
        ReadStoredNumber(rows, 6, rule.TimeZoneID);
        ReadStoredSwitch(rows, 7, rule.Enable);
        m_vecMultiDoors.push_back(rule);
    }
    rows.Release();

    // Queues of rules that are gone stay unread; each rule takes its own in table order.
    ACSSQLite3Query queues =
        m_db.QueryText("SELECT KeyID, MultiDoorLockID, DoorQueue FROM ACS_MULTIDOOR_QUEUE "
                       "WHERE MultiDoorLockID IN (SELECT KeyID FROM ACS_MULTIDOOR) ORDER BY KID");
    for (; !queues.AtEnd(); queues.Next()) {
        Nexa::AcsMultiDoorQueue_t queue;
        ReadStoredNumber(queues, 0, queue.KeyID);
        uint32_t ruleKey = 0;
        ReadStoredNumber(queues, 1, ruleKey);
        queue.vecDoorIndex = ReadStoredNumberList(queues.ColumnText(2));
        for (Nexa::AcsMultiDoorLock_t& rule : m_vecMultiDoors) {
            if (rule.KeyID != ruleKey)
                continue;
            queue.MultiDoorLockID = static_cast<int32_t>(rule.KeyID);
            rule.vecDoorQueue.push_back(queue);
        }
    }
    // The interlock download lays the groups out by the queue count: a rule read back goes out with the
    // queues it has, not as the default pair of doors.
    for (Nexa::AcsMultiDoorLock_t& rule : m_vecMultiDoors)
        rule.DoorQueueCount = static_cast<int32_t>(rule.vecDoorQueue.size());
    return 0;
}

void RightManagerAnalyse::GetMultiDoors(std::vector<Nexa::AcsMultiDoorLock_t>& rules)
{
    rules.clear();
    if (m_vecMultiDoors.empty())
        LoadMultiDoors();
    rules = m_vecMultiDoors;
}

int RightManagerAnalyse::FindMultiDoorLock(uint64_t deviceId, int32_t lockIndex, Nexa::AcsMultiDoorLock_t& rule) const
{
    for (const Nexa::AcsMultiDoorLock_t& cached : m_vecMultiDoors) {
        if (cached.DeviceID == static_cast<int64_t>(deviceId) && cached.MultiDoorLockIdx == lockIndex) {
            rule = cached;
            return 1;
        }
    }
    return 0;
}

int RightManagerAnalyse::GetFreeMultiDoorLockIdx(uint64_t deviceId) const
{
    bool used[kLockIndexCount] = {false, false, false};
    for (const Nexa::AcsMultiDoorLock_t& cached : m_vecMultiDoors)
        if (cached.DeviceID == static_cast<int64_t>(deviceId))
            used[qBound(0, cached.MultiDoorLockIdx, kLockIndexCount - 1)] = true;
    for (int index = 0; index < kLockIndexCount; ++index)
        if (!used[index])
            return index;
    return -1;
}

void RightManagerAnalyse::GetMultiDoorPage(int perPage, int page, std::vector<Nexa::AcsMultiDoorLock_t>& rules) const
{
    AppendRuleCachePage(m_vecMultiDoors, perPage, page, rules);
}

bool RightManagerAnalyse::DownMultiDoorToDevice(const Nexa::AcsMultiDoorLock_t& rule)
{
    const int64_t deviceId = rule.DeviceID;
    int doorCount = 0;
    if (!CanSendRuleTo(deviceId, doorCount))
        return false;
    // Interlocks of door groups belong to the centralised controllers of the expand list; any other
    // controller takes its interlock through the device download.
    if (rule.LockType != kCentralLockType || !m_treeExpand || !m_treeExpand->DeviceIsInExpandList(deviceId))
        return false;
    // The call only sends: the interlock went when the controller's answer says it took it.
    AcsRuleAnswerWait::Scope operation(*m_pRuleAnswers);
    if (!operation.Started())
        return false;
    MeridLogic::AbLockConfig record;
    ToMultiDoorConfig(rule, record);
    SendRuleWrite(MeridLogic::EventAbLockSet, deviceId, m_accessControl->SetAbLock(deviceId, record),
                  rule.MultiDoorLockIdx);
    ProcessEventsFor(kAfterLockMs);
    return WaitRuleAnswers();
}
