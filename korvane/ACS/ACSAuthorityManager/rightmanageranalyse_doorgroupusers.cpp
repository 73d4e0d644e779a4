// The persons of a door group: read with their person-store data, changed by difference in one
// transaction, and noted for the group's download.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <set>

#include <QCoreApplication>

#include "ACS/ACSAuthorityManager/listdifference.h"

namespace {
const char kUserTable[] = "ACS_DOOR_GROUP_USER";

bool Run(ACSSQLite3Statement& statement)
{
    statement.Execute();
    return !statement.LastFailed();
}

QString Latin1At(const ACSSQLite3Query& row, int column)
{
    int length = 0;
    const unsigned char* bytes = row.IsNullAt(column) ? nullptr : row.BlobAt(column, length);
    return bytes ? QString::fromLatin1(reinterpret_cast<const char*>(bytes), length) : QString();
}

std::vector<uint32_t> UserIds(const std::vector<DoorGroupUser_t>& users)
{
    std::vector<uint32_t> ids;
    ids.reserve(users.size());
    for (const DoorGroupUser_t& user : users)
        ids.push_back(user.UserID);
    return ids;
}
} // namespace

int RightManagerAnalyse::QueryDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users)
{
    // Persons without a card or a person number are not shown as members, although their row exists.
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT A.KeyID, A.UserID, A.OperatorType, B.IDENTITY_CARD, A.SyncDeviceOK, TRIM(B.OWNER_ID), "
        "TRIM(B.OWNER_Name), D.DEPT_FULL_NAME FROM ACS_DOOR_GROUP_USER A "
        "JOIN ACM_owner B ON B.OWNER_CODE = A.UserID LEFT JOIN Department_table D ON D.DEPT_ID = B.DEPT_ID "
        "WHERE A.DoorGroupID = ? AND IFNULL(A.OperatorType, 0) <> 1 AND IFNULL(B.CARD_NUMBER, '') <> '' "
        "AND IFNULL(TRIM(B.OWNER_ID), '') <> '' ORDER BY A.KID");
    select.BindInt64(1, doorGroupId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        DoorGroupUser_t user;
        user.KeyID = static_cast<uint32_t>(row.Int64At(0));
        user.DoorGroupID = doorGroupId;
        user.UserID = static_cast<uint32_t>(row.Int64At(1));
        user.OperatorType = row.IntAt(2, user.OperatorType);
        user.IdentityCard = Latin1At(row, 3);
        user.SyncDeviceOK = row.IntAt(4);
        user.OwnerID = QString::fromUtf8(row.TextAt(5));
        user.OwnerName = QString::fromUtf8(row.TextAt(6));
        user.Department = QString::fromUtf8(row.TextAt(7));
        if (user.Department == QLatin1String("Default Department"))
            user.Department = QCoreApplication::translate("QObject", "Default Department");
        users.push_back(user);
    }
    return 0;
}

bool RightManagerAnalyse::WriteDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users,
                                              int32_t& keysUsed)
{
    keysUsed = 0;
    std::set<uint32_t> present;
    ACSSQLite3Statement select = m_db.Prepare("SELECT UserID FROM ACS_DOOR_GROUP_USER WHERE DoorGroupID = ?");
    select.BindInt64(1, doorGroupId);
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
        present.insert(static_cast<uint32_t>(row.Int64At(0)));

    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorTime, OperatorType, "
                     "PreDeviceNumber, SyncDeviceOK) VALUES (?, ?, ?, ?, 1, '-1', ?)");
    const QByteArray now = DoorGroupTimeStamp();
    const int32_t first = NextTableKey(QString::fromLatin1(kUserTable), QStringLiteral("KeyID"));
    if (!KeyRunFits(first, users.size()))
        return false;  // the keys would pass the last one: nothing is written
    for (DoorGroupUser_t& user : users) {
        if (!present.insert(user.UserID).second)
            continue;
        user.KeyID = static_cast<uint32_t>(first + keysUsed);
        insert.BindInt64(1, user.KeyID);
        insert.BindInt64(2, doorGroupId);
        insert.BindInt64(3, user.UserID);
        insert.BindText(4, now.constData());
        insert.BindInt(5, user.SyncDeviceOK);
        if (!Run(insert))
            return false;
        ++keysUsed;
    }
    return true;
}

bool RightManagerAnalyse::MarkDoorGroupUsersDeleted(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& users)
{
    ACSSQLite3Statement mark = m_db.Prepare(
        "UPDATE ACS_DOOR_GROUP_USER SET OperatorTime = ?1, OperatorType = 3 WHERE DoorGroupID = ?2 "
        "AND UserID IN (SELECT value FROM json_each(?3))");
    const QByteArray now = DoorGroupTimeStamp();
    mark.BindText(1, now.constData());
    mark.BindInt64(2, doorGroupId);
    mark.BindIdArray(3, UserIds(users));
    return Run(mark);
}

int RightManagerAnalyse::AddDoorGroupUsers(uint32_t doorGroupId, std::vector<DoorGroupUser_t>& users)
{
    if (!DoorGroupExists(doorGroupId))
        return -1;
    const bool saved = RunDoorGroupSave(kUserTable, [&](int32_t& keysUsed) {
        return WriteDoorGroupUsers(doorGroupId, users, keysUsed);
    });
    return saved ? 0 : -1;
}

void RightManagerAnalyse::DeleteDoorGroupUsers(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& users)
{
    if (!users.empty() && DoorGroupExists(doorGroupId))
        MarkDoorGroupUsersDeleted(doorGroupId, users);
}

bool RightManagerAnalyse::SaveDoorGroupUsers(uint32_t doorGroupId, const std::vector<DoorGroupUser_t>& newUsers,
                                             const std::vector<DoorGroupUser_t>& oldUsers)
{
    m_vecChangedPersons.clear();
    std::vector<DoorGroupUser_t> removed;
    std::vector<DoorGroupUser_t> added;
    SplitByDifference(newUsers, oldUsers, [](const DoorGroupUser_t& user) { return user.UserID; }, removed, added);
    if (removed.empty() && added.empty())
        return true;
    if (!DoorGroupExists(doorGroupId))
        return false;
    const bool saved = RunDoorGroupSave(kUserTable, [&](int32_t& keysUsed) {
        return (added.empty() || WriteDoorGroupUsers(doorGroupId, added, keysUsed))
               && (removed.empty() || MarkDoorGroupUsersDeleted(doorGroupId, removed))
               && MarkDoorGroupRowsChanged("ACS_DOOR_GROUP_DOOR", doorGroupId);
    });
    if (!saved)
        return false;
    for (const DoorGroupUser_t& user : removed)
        m_vecChangedPersons.push_back(user.UserID);
    for (const DoorGroupUser_t& user : added)
        m_vecChangedPersons.push_back(user.UserID);
    return true;
}

int RightManagerAnalyse::DeleteAllDoorGroupUsers(uint32_t doorGroupId)
{
    ACSSQLite3Statement mark = m_db.Prepare("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 3 WHERE DoorGroupID = ?");
    mark.BindInt64(1, doorGroupId);
    return Run(mark) ? 0 : -1;
}
