// Door groups: their rows, the cache the pages count and page through, the repeat test of the editor, and
// the download that follows a change of a group.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <algorithm>
#include <set>

#include <QStringList>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "meridmodel/keyallocator.h"

namespace {
const char kDoorGroupTable[] = "ACS_DOOR_GROUP";
constexpr int32_t kDeletedRow = 3;
constexpr uint32_t kAllDayTimeZone = 255;

bool MatchesFilter(const DoorGroup_t& group, const QString& nameFilter, uint32_t timeZoneId)
{
    if (timeZoneId == kAllDayTimeZone) {
        if (group.TimeZoneID != 0 && group.TimeZoneID != kAllDayTimeZone)
            return false;
    } else if (timeZoneId != 0 && group.TimeZoneID != timeZoneId) {
        return false;
    }
    return nameFilter.isEmpty() || group.DoorGroupName.contains(nameFilter, Qt::CaseSensitive);
}
} // namespace

QByteArray RightManagerAnalyse::DoorGroupTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

bool RightManagerAnalyse::RunDoorGroupSave(const char* keyTable, const std::function<bool(int32_t&)>& steps)
{
    ACSSQLite3Transaction transaction(m_db);
    int32_t keysUsed = 0;
    if (!steps(keysUsed) || !transaction.Commit())
        return false;
    AdvanceTableKey(QString::fromLatin1(keyTable), keysUsed);
    return true;
}

bool RightManagerAnalyse::DoorGroupExists(uint32_t doorGroupId)
{
    ACSSQLite3Statement select = m_db.Prepare("SELECT 1 FROM ACS_DOOR_GROUP WHERE DoorGroupID = ? LIMIT 1");
    select.BindInt64(1, doorGroupId);
    return !select.Query().AtEnd();
}

int RightManagerAnalyse::InsertDoorGroupRow(const DoorGroup_t& group)
{
    ACSSQLite3Transaction save(m_db);
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, DoorGroupType, "
                     "OperatorTime, OperatorType) VALUES (?, ?, ?, ?, ?, ?)");
    const QByteArray name = group.DoorGroupName.toUtf8();
    const QByteArray now = DoorGroupTimeStamp();
    insert.BindInt64(1, group.DoorGroupID);
    insert.BindText(2, name.constData());
    insert.BindInt64(3, group.TimeZoneID);
    insert.BindInt(4, group.DoorGroupType);
    insert.BindText(5, now.constData());
    insert.BindInt(6, group.OperatorType);
    insert.Execute();
    if (!save.IsActive() || insert.LastFailed() ||
        !MeridModel::KeyAllocator::NoteGiven(m_db.Handle(), MeridModel::KeyKind::DoorGroupId(), group.DoorGroupID) ||
        !save.Commit())
        return -1;
    m_vecDoorGroups.push_back(group);
    AdvanceTableKey(QString::fromLatin1(kDoorGroupTable), 1);
    return 0;
}

int RightManagerAnalyse::LoadDoorGroups()
{
    m_vecDoorGroups.clear();
    for (ACSSQLite3Query row = m_db.QueryText("SELECT DoorGroupID, DoorGroupName, TimeZoneID, DoorGroupType "
                                              "FROM ACS_DOOR_GROUP ORDER BY DoorGroupID");
         !row.AtEnd(); row.Next()) {
        DoorGroup_t group;
        group.DoorGroupID = static_cast<uint32_t>(row.Int64At(0));
        group.DoorGroupName = QString::fromUtf8(row.TextAt(1));
        group.TimeZoneID = static_cast<uint32_t>(row.Int64At(2));
        group.DoorGroupType = row.IntAt(3);
        m_vecDoorGroups.push_back(group);
    }
    return 0;
}

int RightManagerAnalyse::AddDoorGroup(const DoorGroup_t& group)
{
    return InsertDoorGroupRow(group);
}

int RightManagerAnalyse::SaveDoorGroup(const DoorGroup_t& group)
{
    if (!DoorGroupExists(group.DoorGroupID))
        return InsertDoorGroupRow(group);
    ACSSQLite3Statement update = m_db.Prepare("UPDATE ACS_DOOR_GROUP SET DoorGroupName = ?, TimeZoneID = ?, "
                                              "OperatorTime = ?, OperatorType = ? WHERE DoorGroupID = ?");
    const QByteArray name = group.DoorGroupName.toUtf8();
    const QByteArray now = DoorGroupTimeStamp();
    update.BindText(1, name.constData());
    update.BindInt64(2, group.TimeZoneID);
    update.BindText(3, now.constData());
    update.BindInt(4, group.OperatorType);
    update.BindInt64(5, group.DoorGroupID);
    update.Execute();
    if (update.LastFailed())
        return -1;
    const auto cached = std::find_if(m_vecDoorGroups.begin(), m_vecDoorGroups.end(),
                                     [&group](const DoorGroup_t& g) { return g.DoorGroupID == group.DoorGroupID; });
    if (cached == m_vecDoorGroups.end())
        m_vecDoorGroups.push_back(group);
    else
        *cached = group;
    return 0;
}

int RightManagerAnalyse::DeleteDoorGroup(uint32_t doorGroupId)
{
    ACSSQLite3Transaction transaction(m_db);
    for (const char* sql : {"UPDATE ACS_DOOR_GROUP SET OperatorType = 3 WHERE DoorGroupID = ?",
                            "UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 3 WHERE DoorGroupID = ?",
                            "UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 3 WHERE DoorGroupID = ?"}) {
        ACSSQLite3Statement mark = m_db.Prepare(sql);
        mark.BindInt64(1, doorGroupId);
        mark.Execute();
        if (mark.LastFailed())
            return -1;
    }
    return transaction.Commit() ? 0 : -1;
}

bool RightManagerAnalyse::RunDoorGroupChange(const std::function<bool()>& steps)
{
    ACSSQLite3Transaction change(m_db);
    if (change.IsActive() && steps() && change.Commit())
        return true;
    change.Rollback();
    LoadDoorGroups();
    return false;
}

bool RightManagerAnalyse::IsDoorGroupRepeat(const DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& doors)
{
    std::vector<uint32_t> sameZone;
    for (const DoorGroup_t& cached : m_vecDoorGroups) {
        if (cached.DoorGroupID != group.DoorGroupID && cached.TimeZoneID == group.TimeZoneID)
            sameZone.push_back(cached.DoorGroupID);
    }
    if (sameZone.empty())
        return false;
    QStringList candidate;
    for (const DoorGroupDoor_t& door : doors) {
        if (door.OperatorType != kDeletedRow)
            candidate << QString::number(door.DoorUniqueID);
    }
    if (candidate.isEmpty())
        return true;
    const QByteArray text = candidate.join(QLatin1Char(',')).toLatin1();
    // The rows of each group in the order they were written.
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT 1 FROM (SELECT DoorGroupID, GROUP_CONCAT(DoorUniqueID) AS Doors FROM "
        "(SELECT DoorGroupID, DoorUniqueID FROM ACS_DOOR_GROUP_DOOR "
        "WHERE DoorGroupID IN (SELECT value FROM json_each(?1)) ORDER BY DoorGroupID, KID) "
        "GROUP BY DoorGroupID) WHERE Doors = ?2 LIMIT 1");
    select.BindIdArray(1, sameZone);
    select.BindText(2, text.constData());
    return !select.Query().AtEnd();
}

int RightManagerAnalyse::CountDoorGroups(const QString& nameFilter, uint32_t timeZoneId) const
{
    return static_cast<int>(std::count_if(m_vecDoorGroups.begin(), m_vecDoorGroups.end(),
                                          [&](const DoorGroup_t& g) { return MatchesFilter(g, nameFilter, timeZoneId); }));
}

void RightManagerAnalyse::GetDoorGroupPage(int rowsPerPage, int page, const QString& nameFilter, uint32_t timeZoneId,
                                           std::vector<DoorGroup_t>& groups) const
{
    const int total = CountDoorGroups(nameFilter, timeZoneId);
    if (total == 0 || rowsPerPage <= 0)
        return;
    // Page 0 is the first page; a short list is one page whatever is asked.
    const int start = total < rowsPerPage ? 0 : std::max(0, page - 1) * rowsPerPage;
    int skipped = 0;
    for (const DoorGroup_t& group : m_vecDoorGroups) {
        if (static_cast<int>(groups.size()) >= rowsPerPage)
            break;
        if (!MatchesFilter(group, nameFilter, timeZoneId))
            continue;
        if (skipped < start) {
            ++skipped;
            continue;
        }
        groups.push_back(group);
    }
}

bool RightManagerAnalyse::RightDataDownDoorGroup(QWidget* parent, const DoorGroup_t& group, bool timeZoneChanged)
{
    // The lists are the save's that came just before; emptied now, so a save made while this download
    // waits starts afresh.
    std::vector<int64_t> devices;
    std::vector<uint32_t> persons;
    devices.swap(m_vecChangedDevices);
    persons.swap(m_vecChangedPersons);
    const uint32_t groupId = group.DoorGroupID;
    const bool deleted = group.OperatorType == kDeletedRow;
    WaitForRunningDownload();

    if (!devices.empty()) {
        // The devices of the doors that changed and are not yet downloaded.
        devices.clear();
        ACSSQLite3Statement select = m_db.Prepare("SELECT DISTINCT DeviceID FROM ACS_DOOR_GROUP_DOOR "
                                                  "WHERE DoorGroupID = ? AND IFNULL(OperatorType, 0) <> 0");
        select.BindInt64(1, groupId);
        for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
            devices.push_back(row.Int64At(0));
    }

    if (devices.empty() && persons.empty() && !timeZoneChanged && !deleted)
        return true;

    BeginDownloadProgress(parent, QString(), QString(), true);
    if (devices.empty() && persons.empty()) {
        QueryDoorGroupRights(groupId, false);
    } else if (devices.empty()) {
        QueryUsersDoorGroupRights(persons, groupId);
    } else if (!persons.empty()) {
        QueryDevicesUsersRights(devices, persons);
    } else if (timeZoneChanged) {
        devices.clear();
        QueryDoorGroupRights(groupId, false);
    } else {
        QueryDoorGroupDevicesRights(devices, groupId);
    }

    if (devices.empty()) {
        BuildAllDeviceJobs(0);
    } else {
        std::vector<uint32_t> listed;
        for (int64_t id : devices)
            listed.push_back(static_cast<uint32_t>(id));
        BuildListedDeviceJobs(listed);
    }
    KeepJobsOfDoorGroups(m_vecDeviceJobs, std::vector<uint32_t>{groupId});

    DoorGroup_t source = group;
    if (!m_vecUserRightItems.empty() && !m_vecDeviceJobs.empty()) {
        m_nCurrentTaskID = CreateDownTask(&source, RightDownTask_t::TypeDoorGroup);
        Nexa::AcsTimeZone_t* zone = FindRuleTimeZone(group.TimeZoneID);
        m_pDownload->RightDataDownPersonWithTimeZone(m_vecDeviceJobs, m_vecUserRightItems, zone);
        const bool finished = WaitTaskFinish(m_nCurrentTaskID);
        if (deleted)
            LoadDoorGroups();
        return finished;
    }

    // Nothing the devices hold changes: the group's rows settle at once.
    EndDownloadProgress(QString());
    RightDownTask_t task;
    FillDownTask(&source, RightDownTask_t::TypeDoorGroup, task);
    FinishDownTask(task, true);
    if (deleted)
        LoadDoorGroups();
    return true;
}
