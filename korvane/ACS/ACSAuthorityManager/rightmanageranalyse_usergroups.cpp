// A person's door groups: which groups each listed person belongs to, kept in a cache that the
// per-person authority dialog and the visitor pages read, and the save of a person's ticked groups as
// membership rows that the person download then carries to the controllers.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"

namespace {

const char kUserTable[] = "ACS_DOOR_GROUP_USER";

bool Contains(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The ids of from that are not in other, in from's order.
std::vector<uint32_t> Without(const std::vector<uint32_t>& from, const std::vector<uint32_t>& other)
{
    std::vector<uint32_t> rest;
    for (uint32_t id : from) {
        if (!Contains(other, id))
            rest.push_back(id);
    }
    return rest;
}

} // namespace

int RightManagerAnalyse::LoadUsersDoorGroups(uint32_t firstPersonId, uint32_t lastPersonId)
{
    m_mapUserDoorGroups.clear();
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT DoorGroupID, UserID FROM ACS_DOOR_GROUP_USER WHERE UserID BETWEEN ? AND ? "
                     "ORDER BY UserID, rowid");
    select.BindInt64(1, firstPersonId);
    select.BindInt64(2, lastPersonId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
        m_mapUserDoorGroups[static_cast<uint32_t>(row.Int64At(1, 0))].push_back(
            static_cast<uint32_t>(row.Int64At(0, 0)));
    return 0;
}

int RightManagerAnalyse::LoadUserDoorGroups(uint32_t personId)
{
    std::vector<uint32_t> ids;
    ACSSQLite3Statement select =
        m_db.Prepare("SELECT DoorGroupID FROM ACS_DOOR_GROUP_USER WHERE UserID = ? ORDER BY rowid");
    select.BindInt64(1, personId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
        ids.push_back(static_cast<uint32_t>(row.Int64At(0, 0)));
    m_mapUserDoorGroups[personId] = std::move(ids);
    return 0;
}

bool RightManagerAnalyse::SetUserDoorGroupsCache(uint32_t personId, const std::vector<uint32_t>& doorGroupIds)
{
    m_mapUserDoorGroups[personId] = doorGroupIds;
    return true;
}

bool RightManagerAnalyse::UpdateUserDoorGroupsCache(uint32_t personId, const std::vector<uint32_t>& doorGroupIds)
{
    const auto entry = m_mapUserDoorGroups.find(personId);
    if (entry != m_mapUserDoorGroups.end())
        entry->second = doorGroupIds;
    return true;
}

bool RightManagerAnalyse::FindUserDoorGroupsCache(uint32_t personId, std::vector<uint32_t>& doorGroupIds) const
{
    const auto entry = m_mapUserDoorGroups.find(personId);
    if (entry == m_mapUserDoorGroups.end()) {
        doorGroupIds.clear();
        return false;
    }
    doorGroupIds = entry->second;
    return true;
}

void RightManagerAnalyse::GetUserDoorGroups(uint32_t personId, std::vector<DoorGroupRight_t>& groups,
                                            bool includeOthers)
{
    if (m_vecDoorGroups.empty())
        LoadDoorGroups();
    std::vector<uint32_t> own;
    if (personId != 0)
        FindUserDoorGroupsCache(personId, own);
    for (const DoorGroup_t& group : m_vecDoorGroups) {
        DoorGroupRight_t entry;
        entry.DoorGroupID = group.DoorGroupID;
        entry.DoorGroupName = group.DoorGroupName;
        entry.TimeZoneID = group.TimeZoneID;
        entry.TimeZoneName = GetTimeZoneName(group.TimeZoneID);
        entry.bOtherGroup = personId != 0 && Contains(own, group.DoorGroupID) ? 0 : 1;
        if (entry.bOtherGroup == 0 || includeOthers || personId == 0)
            groups.push_back(std::move(entry));
    }
}

bool RightManagerAnalyse::SaveUserDoorGroups(uint32_t personId, const std::vector<DoorGroupRight_t>& chosen)
{
    std::vector<uint32_t> chosenIds;
    chosenIds.reserve(chosen.size());
    for (const DoorGroupRight_t& group : chosen)
        chosenIds.push_back(group.DoorGroupID);

    const auto entry = m_mapUserDoorGroups.find(personId);
    if (entry != m_mapUserDoorGroups.end()) {
        const std::vector<uint32_t> cached = entry->second;
        return ChangeUserDoorGroups(personId, cached, chosenIds);
    }
    // Not loaded: the person gains the chosen groups, and memberships not chosen stay as they are.
    ACSSQLite3Transaction save(m_db);
    if (!save.IsActive() || AddUserDoorGroups(personId, chosenIds) != 0 || !MarkDoorsOfGroupsChanged(chosenIds)
        || !save.Commit())
        return false;
    SetUserDoorGroupsCache(personId, chosenIds);
    return true;
}

bool RightManagerAnalyse::ChangeUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& cached,
                                               const std::vector<uint32_t>& chosen)
{
    const std::vector<uint32_t> removed = Without(cached, chosen);
    const std::vector<uint32_t> added = Without(chosen, cached);
    if (!removed.empty() || !added.empty()) {
        std::vector<uint32_t> concerned = removed;
        concerned.insert(concerned.end(), added.begin(), added.end());
        ACSSQLite3Transaction save(m_db);
        if (!save.IsActive() || AddUserDoorGroups(personId, added) != 0
            || DeleteUserDoorGroups(personId, removed) != 0 || !MarkDoorsOfGroupsChanged(concerned)
            || !save.Commit())
            return false;
    }
    SetUserDoorGroupsCache(personId, chosen);
    return true;
}

int RightManagerAnalyse::AddUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& doorGroupIds)
{
    if (doorGroupIds.empty())
        return 0;
    std::vector<uint32_t> held;
    ACSSQLite3Statement select = m_db.Prepare("SELECT DoorGroupID FROM ACS_DOOR_GROUP_USER WHERE UserID = ?");
    select.BindInt64(1, personId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
        held.push_back(static_cast<uint32_t>(row.Int64At(0, 0)));
    // A group listed twice, or one the person has a row of waiting to be added or deleted, gets no second row.
    std::vector<uint32_t> fresh;
    for (uint32_t id : doorGroupIds) {
        if (!Contains(held, id) && !Contains(fresh, id))
            fresh.push_back(id);
    }
    if (!fresh.empty()) {
        const int32_t firstKey = NextTableKey(QLatin1String(kUserTable), QStringLiteral("KeyID"));
        const QByteArray now = DoorGroupTimeStamp();
        // One statement for all rows, of any number: the ids come as one array, each row's key is the
        // first key plus the id's place in it.
        ACSSQLite3Statement insert = m_db.Prepare(
            "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, UserID, DoorGroupID, OperatorTime, OperatorType, "
            "PreDeviceNumber, SyncDeviceOK) SELECT ?1 + key, ?2, value, ?3, 1, '-1', 0 FROM json_each(?4) ORDER BY key");
        insert.BindInt64(1, firstKey);
        insert.BindInt64(2, personId);
        insert.BindText(3, now.constData());
        insert.BindIdArray(4, fresh);
        insert.Execute();
        if (insert.LastFailed())
            return -1;
    }
    AdvanceTableKey(QLatin1String(kUserTable), static_cast<int32_t>(doorGroupIds.size()));
    return 0;
}

int RightManagerAnalyse::DeleteUserDoorGroups(uint32_t personId, const std::vector<uint32_t>& doorGroupIds)
{
    if (doorGroupIds.empty())
        return 0;
    // A mark changes the state alone: when and whether the row was last synced stays.
    ACSSQLite3Statement mark = m_db.Prepare("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 3 WHERE UserID = ? "
                                            "AND DoorGroupID IN (SELECT value FROM json_each(?))");
    mark.BindInt64(1, personId);
    mark.BindIdArray(2, doorGroupIds);
    mark.Execute();
    return mark.LastFailed() ? -1 : 0;
}

bool RightManagerAnalyse::MarkDoorsOfGroupsChanged(const std::vector<uint32_t>& doorGroupIds)
{
    for (uint32_t id : doorGroupIds) {
        if (!MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_DOOR", id))
            return false;
    }
    return true;
}
