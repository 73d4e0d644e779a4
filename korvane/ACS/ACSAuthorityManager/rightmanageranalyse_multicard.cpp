// Multi-card rules and their user groups: a rule names up to five groups of one door, each with the number
// of its persons that must present themselves and how they open; groups are shared between rules, so a
// changed group goes out again with every rule that uses it.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include <QCoreApplication>
#include <QStringList>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "ACS/ACSAuthorityManager/storedvalues.h"
#include "meridmodel/keyallocator.h"

namespace {
const char* const kMemberTable = "ACS_MULTICARD_USER";
// The persons all groups of one rule may hold together.
constexpr int kRuleUserLimit = 200;
// Names listed before the rest is only counted.
constexpr int kListedNames = 5;

// Slot values, one per group of the rule's list (at most five), as one stored number list.
QByteArray SlotText(const Nexa::AcsMultiCard_t& rule, int which)
{
    std::vector<int32_t> values;
    const size_t count = std::min<size_t>(rule.vecUserGroups.size(), Nexa::AcsMultiCard_t::kGroupSlots);
    for (size_t i = 0; i < count; ++i) {
        switch (which) {
        case 0:
            values.push_back(rule.ValidCount[i]);
            break;
        case 1:
            values.push_back(rule.OpenType[i]);
            break;
        default:
            values.push_back(int32_t(rule.vecUserGroups[i].KeyID));
            break;
        }
    }
    return StoredNumberListText(values).toUtf8();
}

// Fills the slots from a stored list; slots it does not reach keep their defaults.
void ReadSlots(const char* text, int32_t (&values)[Nexa::AcsMultiCard_t::kGroupSlots])
{
    const std::vector<int32_t> stored = ReadStoredNumberList(text);
    for (size_t i = 0; i < stored.size() && i < size_t(Nexa::AcsMultiCard_t::kGroupSlots); ++i)
        values[i] = stored[i];
}

bool HoldsGroup(const Nexa::AcsMultiCard_t& rule, uint32_t groupId)
{
    return std::any_of(std::begin(rule.GroupID), std::end(rule.GroupID),
                       [groupId](int32_t slot) { return slot != 0 && uint32_t(slot) == groupId; });
}

template <typename Item, typename Key>
typename std::vector<Item>::iterator FindKey(std::vector<Item>& items, const Key& key)
{
    return std::find_if(items.begin(), items.end(), [&key](const Item& item) { return item.KeyID == key; });
}

QString ManualAddText(const char* text)
{
    return QCoreApplication::translate("ManulAddDevice", text);
}
} // namespace

// ---- user groups ----

bool RightManagerAnalyse::InsertMultiCardMembers(const Nexa::AcsMultiCardUserGroupUserVector& members,
                                                 const QString& now)
{
    if (members.empty())
        return true;
    uint32_t key = uint32_t(NextTableKey(QString::fromLatin1(kMemberTable), QStringLiteral("KeyID")));
    ACSSQLite3Statement insert = m_db.Prepare("INSERT INTO ACS_MULTICARD_USER (KeyID, UserGroupID, UserCodeID, "
                                              "OperatorTime, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, ?, 1)");
    const QByteArray time = now.toUtf8();
    for (const Nexa::AcsMultiCardUserGroupUser_t& member : members) {
        insert.BindInt64(1, key++);
        insert.BindInt64(2, member.UserGroupID);
        insert.BindInt64(3, member.UserCodeID);
        insert.BindText(4, time.constData());
        insert.BindInt(5, member.OperatorType);
        insert.Execute();
        if (insert.LastFailed())
            return false;
    }
    return true;
}

bool RightManagerAnalyse::WriteMultiCardUserGroup(const Nexa::AcsMultiCardOpenDoorUserGroup_t& group, bool exists,
                                                  const QString& now)
{
    const QByteArray name = group.UserGroupName.toUtf8();
    const QByteArray time = now.toUtf8();
    ACSSQLite3Statement write =
        exists ? m_db.Prepare("UPDATE ACS_MULTICARD_USERGROUP SET UserGroupName = ?, OpenType = ?, OperatorTime = ?, "
                              "OperatorType = 2, SyncDeviceOK = 0 WHERE KeyID = ?")
               : m_db.Prepare("INSERT INTO ACS_MULTICARD_USERGROUP (UserGroupName, OpenType, OperatorTime, KeyID, "
                              "OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, 1, 0)");
    write.BindText(1, name.constData());
    write.BindInt64(2, group.OpenType);
    write.BindText(3, time.constData());
    write.BindInt64(4, group.KeyID);
    write.Execute();
    if (write.LastFailed())
        return false;
    if (!exists &&
        !MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::MultiCardUserGroupId(), group.KeyID))
        return false;
    if (exists) {
        ACSSQLite3Statement clear = m_db.Prepare("DELETE FROM ACS_MULTICARD_USER WHERE UserGroupID = ?");
        clear.BindInt64(1, group.KeyID);
        clear.Execute();
        if (clear.LastFailed())
            return false;
    }
    return InsertMultiCardMembers(group.vecUsers, now);
}

int RightManagerAnalyse::AddMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group)
{
    ACSSQLite3Transaction transaction(m_db);
    if (!transaction.IsActive() || !WriteMultiCardUserGroup(group, false, OperatorTimeNow()) || !transaction.Commit())
        return -1;
    AdvanceTableKey(QStringLiteral("ACS_MULTICARD_USERGROUP"), 1);
    if (!group.vecUsers.empty())
        AdvanceTableKey(QString::fromLatin1(kMemberTable), int32_t(group.vecUsers.size()));
    m_vecMultiCardGroups.push_back(group);
    return 0;
}

int RightManagerAnalyse::SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t& group, QWidget* parent)
{
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_MULTICARD_USERGROUP WHERE KeyID = ?");
    find.BindInt64(1, group.KeyID);
    const bool exists = !find.Query().AtEnd();
    {
        ACSSQLite3Transaction transaction(m_db);
        if (!transaction.IsActive() || !WriteMultiCardUserGroup(group, exists, OperatorTimeNow()) || !transaction.Commit())
            return -1;
    }
    if (!group.vecUsers.empty())
        AdvanceTableKey(QString::fromLatin1(kMemberTable), int32_t(group.vecUsers.size()));
    group.nUserCount = int32_t(group.vecUsers.size());
    ReplaceOrAppendCached(m_vecMultiCardGroups, group);

    // The rules that use the group go out again with its new members; the save stands whatever they do.
    if (!IsMultiCardUserGroupUsed(group.KeyID))
        return 0;
    std::vector<Nexa::AcsMultiCard_t> rules;
    for (const Nexa::AcsMultiCard_t& rule : m_vecMultiCards) {
        if (HoldsGroup(rule, group.KeyID))
            rules.push_back(rule);
    }
    std::vector<void*> records;
    for (Nexa::AcsMultiCard_t& rule : rules) {
        GetMultiCardGroupsOfRule(rule, true);
        records.push_back(&rule);
    }
    RightDataDownRules(parent, records, RightDownTask_t::TypeMultiCard, -1);
    return 0;
}

int RightManagerAnalyse::DeleteMultiCardUserGroup(uint32_t keyId)
{
    if (IsMultiCardUserGroupUsed(keyId))
        return -2;
    ACSSQLite3Transaction transaction(m_db);
    ACSSQLite3Statement group = m_db.Prepare("DELETE FROM ACS_MULTICARD_USERGROUP WHERE KeyID = ?");
    group.BindInt64(1, keyId);
    group.Execute();
    ACSSQLite3Statement members = m_db.Prepare("DELETE FROM ACS_MULTICARD_USER WHERE UserGroupID = ?");
    members.BindInt64(1, keyId);
    if (!group.LastFailed())
        members.Execute();
    if (!transaction.IsActive() || group.LastFailed() || members.LastFailed() || !transaction.Commit())
        return -1;
    EraseFirstCached(m_vecMultiCardGroups, keyId);
    return 0;
}

bool RightManagerAnalyse::IsMultiCardUserGroupUsed(uint32_t keyId) const
{
    return std::any_of(m_vecMultiCards.begin(), m_vecMultiCards.end(),
                       [keyId](const Nexa::AcsMultiCard_t& rule) { return HoldsGroup(rule, keyId); });
}

bool RightManagerAnalyse::ExceedsMultiCardUserLimit(uint32_t keyId, int newCount) const
{
    for (const Nexa::AcsMultiCard_t& rule : m_vecMultiCards) {
        if (!HoldsGroup(rule, keyId))
            continue;
        int total = newCount;
        for (int32_t slot : rule.GroupID) {
            if (slot == 0 || uint32_t(slot) == keyId)
                continue;
            for (const Nexa::AcsMultiCardOpenDoorUserGroup_t& group : m_vecMultiCardGroups) {
                if (group.KeyID == uint32_t(slot)) {
                    total += group.nUserCount;
                    break;
                }
            }
        }
        if (total > kRuleUserLimit)
            return true;
    }
    return false;
}

int RightManagerAnalyse::LoadMultiCardUserGroups()
{
    m_vecMultiCardGroups.clear();
    QMap<uint32_t, int32_t> counts;
    ACSSQLite3Query countRows =
        m_db.QueryText("SELECT UserGroupID, COUNT(*) FROM ACS_MULTICARD_USER GROUP BY UserGroupID");
    for (; !countRows.AtEnd(); countRows.Next())
        counts.insert(uint32_t(countRows.Int64At(0)), countRows.IntAt(1));
    ACSSQLite3Query rows = m_db.QueryText("SELECT KeyID, UserGroupName, OpenType FROM ACS_MULTICARD_USERGROUP");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsMultiCardOpenDoorUserGroup_t group;
        group.KeyID = uint32_t(rows.Int64At(0));
        group.UserGroupName = QString::fromUtf8(rows.TextAt(1));
        group.OpenType = uint32_t(rows.Int64At(2));
        group.nUserCount = counts.value(group.KeyID, 0);
        m_vecMultiCardGroups.push_back(group);
    }
    return 0;
}

void RightManagerAnalyse::GetMultiCardUserGroups(std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups)
{
    groups.clear();
    if (m_vecMultiCardGroups.empty())
        LoadMultiCardUserGroups();
    groups = m_vecMultiCardGroups;
}

void RightManagerAnalyse::QueryMultiCardUserGroups(int perPage, int page, const QString& nameFilter,
                                                   std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t>& groups)
{
    // The group pages ask with any page figures and rely on receiving every match.
    Q_UNUSED(perPage);
    Q_UNUSED(page);
    groups.clear();
    if (m_vecMultiCardGroups.empty())
        LoadMultiCardUserGroups();
    for (const Nexa::AcsMultiCardOpenDoorUserGroup_t& group : m_vecMultiCardGroups) {
        if (group.UserGroupName.contains(nameFilter, Qt::CaseSensitive))
            groups.push_back(group);
    }
}

int RightManagerAnalyse::CountMultiCardUserGroups(const QString& nameFilter) const
{
    return int(std::count_if(m_vecMultiCardGroups.begin(), m_vecMultiCardGroups.end(),
                             [&nameFilter](const Nexa::AcsMultiCardOpenDoorUserGroup_t& group) {
                                 return group.UserGroupName.contains(nameFilter, Qt::CaseSensitive);
                             }));
}

int RightManagerAnalyse::QueryMultiCardGroupUsers(uint32_t groupId, Nexa::AcsMultiCardUserGroupUserVector& users)
{
    users.clear();
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT M.KeyID, M.UserCodeID, M.OperatorType, O.OWNER_ID, O.OWNER_Name, D.DEPT_FULL_NAME, O.CARD_NUMBER "
        "FROM ACS_MULTICARD_USER M JOIN ACM_owner O ON O.OWNER_CODE = M.UserCodeID "
        "LEFT JOIN Department_table D ON D.DEPT_ID = O.DEPT_ID WHERE M.UserGroupID = ? ORDER BY M.KeyID");
    select.BindInt64(1, groupId);
    for (ACSSQLite3Query rows = select.Query(); !rows.AtEnd(); rows.Next()) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.KeyID = uint32_t(rows.Int64At(0));
        user.UserGroupID = groupId;
        user.UserCodeID = uint32_t(rows.Int64At(1));
        user.OperatorType = rows.IntAt(2);
        user.strOwnerID = QString::fromUtf8(rows.TextAt(3));
        user.strOwnerName = QString::fromUtf8(rows.TextAt(4));
        user.strDepartment = QString::fromUtf8(rows.TextAt(5));
        user.strCardNumber = QString::fromUtf8(rows.TextAt(6));
        users.push_back(user);
    }
    const auto cached = FindKey(m_vecMultiCardGroups, groupId);
    if (cached != m_vecMultiCardGroups.end())
        cached->nUserCount = int32_t(users.size());
    return 0;
}

// ---- rules ----

int RightManagerAnalyse::InsertMultiCardRow(const Nexa::AcsMultiCard_t& rule)
{
    const QByteArray key = rule.KeyID.toUtf8();
    const QByteArray counts = SlotText(rule, 0);
    const QByteArray openTypes = SlotText(rule, 1);
    const QByteArray groups = SlotText(rule, 2);
    const QByteArray now = OperatorTimeNow().toUtf8();
    ACSSQLite3Statement insert = m_db.Prepare(
        "INSERT INTO ACS_MULTICARD (KeyID, DeviceID, DoorID, DoorUniqueID, Enable, GroupValidCounts, GroupOpenTypes, "
        "GroupIDs, OperatorTime, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
    insert.BindText(1, key.constData());
    insert.BindInt64(2, rule.DeviceID);
    insert.BindInt(3, rule.DoorID);
    insert.BindInt64(4, static_cast<long long>(rule.DoorUniqueID));
    insert.BindInt(5, rule.Enable ? 1 : 0);
    insert.BindText(6, counts.constData());
    insert.BindText(7, openTypes.constData());
    insert.BindText(8, groups.constData());
    insert.BindText(9, now.constData());
    insert.Execute();
    return insert.LastFailed() ? -1 : 0;
}

int RightManagerAnalyse::AddMultiCard(const Nexa::AcsMultiCard_t& rule)
{
    if (InsertMultiCardRow(rule) != 0)
        return -1;
    m_vecMultiCards.push_back(rule);
    AdvanceTableKey(QStringLiteral("ACS_MULTICARD"), 1);
    return 0;
}

int RightManagerAnalyse::SaveMultiCard(const Nexa::AcsMultiCard_t& rule)
{
    const QByteArray key = rule.KeyID.toUtf8();
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_MULTICARD WHERE KeyID = ?");
    find.BindText(1, key.constData());
    int result = 0;
    if (find.Query().AtEnd()) {
        result = InsertMultiCardRow(rule);
    } else {
        const QByteArray counts = SlotText(rule, 0);
        const QByteArray openTypes = SlotText(rule, 1);
        const QByteArray groups = SlotText(rule, 2);
        const QByteArray now = OperatorTimeNow().toUtf8();
        ACSSQLite3Statement update =
            m_db.Prepare("UPDATE ACS_MULTICARD SET Enable = ?, GroupValidCounts = ?, GroupOpenTypes = ?, GroupIDs = ?, "
                         "OperatorTime = ?, OperatorType = 2, SyncDeviceOK = 0 WHERE KeyID = ?");
        update.BindInt(1, rule.Enable ? 1 : 0);
        update.BindText(2, counts.constData());
        update.BindText(3, openTypes.constData());
        update.BindText(4, groups.constData());
        update.BindText(5, now.constData());
        update.BindText(6, key.constData());
        update.Execute();
        result = update.LastFailed() ? -1 : 0;
    }
    // The cache shows what is stored: a failed save leaves it as it was.
    if (result != 0)
        return -1;
    ReplaceOrAppendCached(m_vecMultiCards, rule);
    return 0;
}

int RightManagerAnalyse::DeleteMultiCard(const QString& keyId)
{
    const QByteArray key = keyId.toUtf8();
    ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_MULTICARD WHERE KeyID = ?");
    remove.BindText(1, key.constData());
    remove.Execute();
    if (remove.LastFailed())
        return -1;
    EraseFirstCached(m_vecMultiCards, keyId);
    return 0;
}

int RightManagerAnalyse::LoadMultiCards()
{
    std::vector<Nexa::AcsMultiCard_t>().swap(m_vecMultiCards);
    ACSSQLite3Query rows =
        m_db.QueryText("SELECT KeyID, DeviceID, DoorID, DoorUniqueID, Enable, GroupValidCounts, GroupOpenTypes, "
                       "GroupIDs FROM ACS_MULTICARD ORDER BY KeyID");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsMultiCard_t rule;
        ReadStoredText(rows, 0, rule.KeyID);
        ReadStoredNumber(rows, 1, rule.DeviceID);
        ReadStoredNumber(rows, 2, rule.DoorID);
        ReadStoredNumber(rows, 3, rule.DoorUniqueID);
        rule.Enable = qstrcmp(rows.TextAt(4), "1") == 0;
        ReadSlots(rows.TextAt(5), rule.ValidCount);
        ReadSlots(rows.TextAt(6), rule.OpenType);
        ReadSlots(rows.TextAt(7), rule.GroupID);
        m_vecMultiCards.push_back(rule);
    }
    return 0;
}

void RightManagerAnalyse::GetMultiCards(std::vector<Nexa::AcsMultiCard_t>& rules)
{
    rules.clear();
    if (m_vecMultiCards.empty())
        LoadMultiCards();
    rules = m_vecMultiCards;
}

bool RightManagerAnalyse::FindMultiCardByDoor(int64_t deviceId, int32_t doorId, Nexa::AcsMultiCard_t& rule) const
{
    for (const Nexa::AcsMultiCard_t& cached : m_vecMultiCards) {
        if (cached.DeviceID == deviceId && cached.DoorID == doorId) {
            rule = cached;
            return true;
        }
    }
    return false;
}

int RightManagerAnalyse::GetMultiCardGroupsOfRule(Nexa::AcsMultiCard_t& rule, bool withMembers)
{
    if (m_vecMultiCardGroups.empty())
        LoadMultiCardUserGroups();
    rule.vecUserGroups.clear();
    for (int32_t slot : rule.GroupID) {
        if (slot == 0)
            break;
        const auto cached = FindKey(m_vecMultiCardGroups, uint32_t(slot));
        if (cached == m_vecMultiCardGroups.end())
            continue;
        if (withMembers)
            QueryMultiCardGroupUsers(cached->KeyID, cached->vecUsers);
        rule.vecUserGroups.push_back(*cached);
    }
    return 0;
}

void RightManagerAnalyse::GetMultiCardPage(int perPage, int page, std::vector<Nexa::AcsMultiCard_t>& rules) const
{
    AppendRuleCachePage(m_vecMultiCards, perPage, page, rules);
}

int RightManagerAnalyse::QueryMultiCardUserNames(uint32_t groupId, int64_t doorUniqueId, QString& text)
{
    text.clear();
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT M.UserCodeID, O.OWNER_Name FROM ACS_MULTICARD_USER M LEFT JOIN ACM_owner O ON O.OWNER_CODE = M.UserCodeID "
        "WHERE M.UserGroupID = ?1 AND NOT EXISTS (SELECT 1 FROM ACS_DOOR_GROUP_USER U JOIN ACS_DOOR_GROUP_DOOR D "
        "ON D.DoorGroupID = U.DoorGroupID WHERE U.UserID = M.UserCodeID AND D.DoorUniqueID = ?2) ORDER BY M.KeyID");
    select.BindInt64(1, groupId);
    select.BindInt64(2, doorUniqueId);
    int rows = 0;
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        if (++rows <= kListedNames)
            text += ManualAddText("User Name:") + QString::fromUtf8(row.TextAt(1)) + QStringLiteral("\r\n");
    }
    if (text.isEmpty())
        return 0;
    if (rows > kListedNames)
        text += QStringLiteral("......\r\n") + ManualAddText("Total has no right person count:") + QString::number(rows);
    return 1;
}
