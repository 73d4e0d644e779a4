// After a download task: the rows of its objects reach their final sync state (confirmed rows synced, rows
// waiting for deletion gone, some failed rule downloads rolled back), and rows of devices, doors and time
// zones that no longer exist are removed.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <vector>

#include <QStringList>

#include "ACS/ACSAuthorityManager/acssqlite3transaction.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
std::vector<qint64> ParseIds(bool listForm, const QString& ids)
{
    std::vector<qint64> result;
    const QStringList parts = listForm ? ids.split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList{ids};
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok)
            result.push_back(id);
    }
    return result;
}

// The statements of one save, kept only when every one of them ran.
class SaveSteps
{
public:
    explicit SaveSteps(ACSSQLite3DB& db) : m_db(db), m_transaction(db) {}

    // sql reads the id arrays as ?1 and ?2.
    void Run(const char* sql, const std::vector<qint64>& ids = {}, const std::vector<qint64>& moreIds = {})
    {
        ACSSQLite3Statement statement = m_db.Prepare(sql);
        statement.BindIdArray(1, ids);
        statement.BindIdArray(2, moreIds);
        statement.Execute();
        if (statement.LastFailed())
            ++m_failures;
    }
    // Keeps the statements only when all of them ran.
    bool Finish()
    {
        if (m_failures > 0 || !m_transaction.IsActive()) {
            m_transaction.Rollback();
            return false;
        }
        return m_transaction.Commit();
    }

private:
    ACSSQLite3DB& m_db;
    ACSSQLite3Transaction m_transaction;
    int m_failures = 0;
};

// The operation type of a task that takes a door group off its devices.
constexpr int kDeletedGroupTask = 3;

// A person keeps a first-card membership only while one of the person's door groups holds the rule's door.
const char* const kFirstEnterCleanUp =
    "DELETE FROM ACS_FIRSTENTER_USER WHERE NOT EXISTS (SELECT 1 FROM ACS_DOOR_GROUP_USER u "
    "JOIN ACS_DOOR_GROUP_DOOR d ON d.DoorGroupID = u.DoorGroupID "
    "JOIN ACS_FIRSTENTER f ON f.DoorUniqueID = d.DoorUniqueID "
    "WHERE u.UserID = ACS_FIRSTENTER_USER.UserID AND f.KeyID = ACS_FIRSTENTER_USER.FirstEnterCardID)";

// Confirmed, or rolled back after a failed download, over a whole user table.
void SettleUserTable(ACSSQLite3DB& db, const char* table, bool ok)
{
    SaveSteps save(db);
    const QByteArray name(table);
    if (ok) {
        save.Run(("UPDATE " + name + " SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType NOT IN (0, 3)")
                     .constData());
        save.Run(("DELETE FROM " + name + " WHERE OperatorType = 3").constData());
    } else {
        // The local change is given up: rows waiting for deletion come back, added rows go.
        save.Run(("UPDATE " + name + " SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType <> 1")
                     .constData());
        save.Run(("DELETE FROM " + name + " WHERE OperatorType = 1").constData());
    }
    save.Finish();
}
} // namespace

void RightManagerAnalyse::CommitPersonTask(bool ok, int operationType, bool listForm, const QString& ids)
{
    if (!ok)
        return;
    const std::vector<qint64> persons = ParseIds(listForm, ids);
        {
        SaveSteps save(m_db);
        save.Run(kFirstEnterCleanUp);
        if (operationType == MeridModel::RightUserDeleted) {
            save.Run("DELETE FROM ACS_DOOR_GROUP_USER WHERE UserID IN (SELECT value FROM json_each(?1))", persons);
            save.Run("DELETE FROM ACS_FIRSTENTER_USER WHERE UserID IN (SELECT value FROM json_each(?1))", persons);
            save.Run("DELETE FROM ACS_MULTICARD_USER WHERE UserCodeID IN (SELECT value FROM json_each(?1))", persons);
        }
        // The user groups' member counts follow the deleted members.
        if (save.Finish() && operationType == MeridModel::RightUserDeleted)
            LoadMultiCardUserGroups();
    }
    // A re-run task has no page waiting to apply the person change to the store: it is applied here.
    if (!m_bRetrying || persons.empty() || !m_readerStore)
        return;
    const QList<qint64> codes(persons.begin(), persons.end());
    if (operationType == MeridModel::RightUserDeleted) {
        m_readerStore->DeletePersonInfoInDB(codes);
        m_readerStore->DeletePersonID(codes);
        emit SignalRefreshPerson();
        return;
    }
    if (operationType != MeridModel::RightUserCardLost && operationType != MeridModel::RightUserCardFrozen
        && operationType != MeridModel::RightUserCardUnfrozen)
        return;
    for (const qint64 code : codes) {
        MeridModel::_PERSON person;
        if (!m_readerStore->GetPersonByID(code, person) || person.personCode != code)
            continue;
        if (operationType == MeridModel::RightUserCardLost) {
            person.cardState = 2;
            person.cardNo.clear();
        } else if (operationType == MeridModel::RightUserCardFrozen) {
            person.cardState = (person.cardState & 2) | 1;
        } else {
            person.cardState = person.cardState & 2;
        }
        m_readerStore->UpdatePersonInfoToDB(code, person);
    }
    emit SignalRefreshPerson();
}

void RightManagerAnalyse::CommitDoorGroupTask(bool ok, int operationType, bool listForm, const QString& ids)
{
    const std::vector<qint64> groups = ParseIds(listForm, ids);
    if (ok) {
        SaveSteps save(m_db);
        save.Run("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType NOT IN (0, 3) "
                 "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
                 groups);
        save.Run("DELETE FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 3 "
                 "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
                 groups);
        save.Run("UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 0 WHERE OperatorType NOT IN (0, 3) "
                 "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
                 groups);
        save.Run("DELETE FROM ACS_DOOR_GROUP_DOOR WHERE OperatorType = 3 "
                 "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
                 groups);
        save.Run("DELETE FROM ACS_DOOR_GROUP WHERE OperatorType = 3 AND DoorGroupID IN (SELECT value FROM json_each(?1))",
                 groups);
        save.Run(kFirstEnterCleanUp);
        // A deleted group's row is gone now: the pages list the cache, which must lose it too, also after a
        // retry, where no page reloads it.
        if (save.Finish() && operationType == kDeletedGroupTask)
            LoadDoorGroups();
        if (m_bRetrying)
            emit SignalRefreshDoorGroup();
        return;
    }
    // Partly failed: settle only the persons that every answering device confirmed. The walk ends at the
    // first person some answering device has not reported on, since its outcome there is unknown.
    SettlePersonResults();
    const size_t answered = m_setAnsweredDevices.size();
    std::vector<qint64> confirmed;
    for (const auto& person : m_mapPersonResults) {
        if (person.second.size() < answered)
            break;
        bool allZero = true;
        for (const auto& device : person.second)
            allZero = allZero && device.second == 0;
        if (allZero)
            confirmed.push_back(person.first);
    }
    if (confirmed.empty())
        return;
    {
        SaveSteps save(m_db);
        save.Run("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType NOT IN (0, 3) "
                 "AND DoorGroupID IN (SELECT value FROM json_each(?1)) AND UserID IN (SELECT value FROM json_each(?2))",
                 groups, confirmed);
        save.Run("DELETE FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 3 AND DoorGroupID IN (SELECT value FROM "
                 "json_each(?1)) AND UserID IN (SELECT value FROM json_each(?2))",
                 groups, confirmed);
        save.Finish();
    }
    if (m_bRetrying)
        emit SignalRefreshDoorGroup();
}

void RightManagerAnalyse::CommitPersonDoorGroupTask(bool ok, int operationType, bool listForm, const QString& ids)
{
    Q_UNUSED(operationType);
    if (!ok)
        return;
    const std::vector<qint64> persons = ParseIds(listForm, ids);
    SaveSteps save(m_db);
    save.Run("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType NOT IN (0, 3) "
             "AND UserID IN (SELECT value FROM json_each(?1))",
             persons);
    save.Run("DELETE FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 3 AND UserID IN (SELECT value FROM json_each(?1))",
             persons);
    save.Run(kFirstEnterCleanUp);
    save.Finish();
}

void RightManagerAnalyse::CommitFirstEnterTask(bool ok, int operationType, bool listForm)
{
    Q_UNUSED(operationType);
    Q_UNUSED(listForm);
    SettleUserTable(m_db, "ACS_FIRSTENTER_USER", ok);
}

void RightManagerAnalyse::CommitAntiPassBackTask(bool ok, int operationType, bool listForm)
{
    Q_UNUSED(operationType);
    Q_UNUSED(listForm);
    SettleUserTable(m_db, "ACS_ANTIPASS_USER", ok);
}

bool RightManagerAnalyse::DiscardDoorGroupChanges(bool listForm, const QString& doorGroupIds)
{
    const std::vector<qint64> groups = ParseIds(listForm, doorGroupIds);
    SaveSteps save(m_db);
    save.Run("UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 0, SyncDeviceOK = 1 WHERE OperatorType IN (2, 3) "
             "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
             groups);
    save.Run("DELETE FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 1 AND DoorGroupID IN (SELECT value FROM json_each(?1))",
             groups);
    save.Run("UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 0 WHERE OperatorType IN (2, 3) "
             "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
             groups);
    save.Run("DELETE FROM ACS_DOOR_GROUP_DOOR WHERE OperatorType = 1 AND DoorGroupID IN (SELECT value FROM json_each(?1))",
             groups);
    save.Run("UPDATE ACS_DOOR_GROUP SET OperatorType = 0 WHERE OperatorType = 3 "
             "AND DoorGroupID IN (SELECT value FROM json_each(?1))",
             groups);
    return save.Finish();
}

bool RightManagerAnalyse::CleanUpDeletedDevices()
{
    // Every device and door the device manager lists is kept, however many there are.
    std::vector<qint64> devices;
    std::vector<qint64> doors;
    if (m_deviceManager) {
        std::vector<int64_t> all;
        m_deviceManager->GetAllDevices(all);
        for (const int64_t id : all) {
            const int type = m_deviceManager->GetDeviceType(id);
            if (type == 12 || type == 0 || type == 19)
                devices.push_back(id);
        }
        std::vector<MeridLogic::ChannelRecord> channels;
        m_deviceManager->GetChannelMap(channels);
        for (const MeridLogic::ChannelRecord& channel : channels) {
            if (channel.m_kind == MeridLogic::ChannelDoor || channel.m_kind == 0 || channel.m_kind == 7)
                doors.push_back(channel.m_id);
        }
    }
    SaveSteps save(m_db);
    // An empty list means the device manager knows nothing yet, not that every device went.
    if (!devices.empty()) {
        save.Run("DELETE FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID NOT IN (SELECT value FROM json_each(?1))", devices);
        save.Run("DELETE FROM ACS_DEVICE_HOLIDAY WHERE DeviceID NOT IN (SELECT value FROM json_each(?1))", devices);
    }
    if (!doors.empty()) {
        save.Run("DELETE FROM ACS_DOOR_SET_TIMEGROUP WHERE DoorUniqueID NOT IN (SELECT value FROM json_each(?1))",
                 doors);
    }
    // A NULL among the used zones would make NOT IN match nothing at all.
    save.Run("DELETE FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID NOT IN ("
             "SELECT HolidayTimeGroup FROM ACS_DOOR_SET_TIMEGROUP WHERE HolidayTimeGroup IS NOT NULL "
             "UNION SELECT AlwaysOpenTimeGroup FROM ACS_DOOR_SET_TIMEGROUP WHERE AlwaysOpenTimeGroup IS NOT NULL "
             "UNION SELECT AlwayCloseTimeGroup FROM ACS_DOOR_SET_TIMEGROUP WHERE AlwayCloseTimeGroup IS NOT NULL "
             "UNION SELECT TimeZoneID FROM ACS_DOOR_GROUP WHERE TimeZoneID IS NOT NULL "
             "UNION SELECT TimeZoneID FROM ACS_FIRSTENTER WHERE TimeZoneID IS NOT NULL "
             "UNION SELECT TimeZoneID FROM ACS_REMOTECHECK WHERE TimeZoneID IS NOT NULL "
             "UNION SELECT TimeZoneID FROM ACS_ANTIPASS WHERE TimeZoneID IS NOT NULL "
             "UNION SELECT TimeZoneID FROM ACS_MULTIDOOR WHERE TimeZoneID IS NOT NULL)");
    return save.Finish();
}
