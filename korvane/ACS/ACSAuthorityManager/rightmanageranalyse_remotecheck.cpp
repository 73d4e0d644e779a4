// Remote-check rules, one per door: the rule table and the cache the downloads and the rule pages read.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/rulecachepage.h"
#include "ACS/ACSAuthorityManager/storedvalues.h"

bool RightManagerAnalyse::InsertRemoteCheckRow(const Nexa::AcsRemoteCheck_t& rule, const QString& operatorTime)
{
    ACSSQLite3Statement insert =
        m_db.Prepare("INSERT INTO ACS_REMOTECHECK (KeyID, DeviceID, DoorID, DoorUniqueID, Enable, TimeZoneID, "
                     "OperatorTime, OperatorType, SyncDeviceOK) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0)");
    insert.BindInt64(1, rule.KeyID);
    insert.BindInt64(2, rule.DeviceID);
    insert.BindInt(3, rule.DoorID);
    insert.BindInt64(4, rule.DoorUniqueID);
    insert.BindInt(5, rule.Enable);
    insert.BindInt64(6, rule.TimeZoneID);
    insert.BindText(7, operatorTime.toUtf8().constData());
    insert.Execute();
    return !insert.LastFailed();
}

int RightManagerAnalyse::AddRemoteCheck(const Nexa::AcsRemoteCheck_t& rule)
{
    if (!InsertRemoteCheckRow(rule, OperatorTimeNow()))
        return -1;
    m_vecRemoteChecks.push_back(rule);
    AdvanceTableKey(QStringLiteral("ACS_REMOTECHECK"), 1);
    return 0;
}

int RightManagerAnalyse::SaveRemoteCheck(const Nexa::AcsRemoteCheck_t& rule)
{
    const QString now = OperatorTimeNow();
    ACSSQLite3Statement find = m_db.Prepare("SELECT 1 FROM ACS_REMOTECHECK WHERE KeyID = ? LIMIT 1");
    find.BindInt64(1, rule.KeyID);
    bool done = false;
    if (find.Query().AtEnd()) {
        done = InsertRemoteCheckRow(rule, now);
    } else {
        // The door of a stored rule is fixed: the editor changes only its switch and its time zone.
        ACSSQLite3Statement update =
            m_db.Prepare("UPDATE ACS_REMOTECHECK SET Enable = ?, TimeZoneID = ?, OperatorTime = ?, OperatorType = 2, "
                         "SyncDeviceOK = 0 WHERE KeyID = ?");
        update.BindInt(1, rule.Enable);
        update.BindInt64(2, rule.TimeZoneID);
        update.BindText(3, now.toUtf8().constData());
        update.BindInt64(4, rule.KeyID);
        update.Execute();
        done = !update.LastFailed();
    }
    if (!done)
        return -1;
    ReplaceOrAppendCached(m_vecRemoteChecks, rule);
    return 0;
}

int RightManagerAnalyse::DeleteRemoteCheck(uint32_t keyId)
{
    ACSSQLite3Statement remove = m_db.Prepare("DELETE FROM ACS_REMOTECHECK WHERE KeyID = ?");
    remove.BindInt64(1, keyId);
    remove.Execute();
    if (remove.LastFailed())
        return -1;
    EraseFirstCached(m_vecRemoteChecks, keyId);
    return 0;
}

int RightManagerAnalyse::LoadRemoteChecks()
{
    std::vector<Nexa::AcsRemoteCheck_t>().swap(m_vecRemoteChecks);
    ACSSQLite3Query rows = m_db.QueryText(
        "SELECT KeyID, DeviceID, DoorID, DoorUniqueID, TimeZoneID, Enable FROM ACS_REMOTECHECK ORDER BY KeyID");
    for (; !rows.AtEnd(); rows.Next()) {
        Nexa::AcsRemoteCheck_t rule;
        ReadStoredNumber(rows, 0, rule.KeyID);
        ReadStoredNumber(rows, 1, rule.DeviceID);
        ReadStoredNumber(rows, 2, rule.DoorID);
        ReadStoredNumber(rows, 3, rule.DoorUniqueID);
        ReadStoredNumber(rows, 4, rule.TimeZoneID);
        ReadStoredSwitch(rows, 5, rule.Enable);
        m_vecRemoteChecks.push_back(rule);
    }
    return 0;
}

void RightManagerAnalyse::GetRemoteChecks(std::vector<Nexa::AcsRemoteCheck_t>& rules)
{
    rules.clear();
    if (m_vecRemoteChecks.empty())
        LoadRemoteChecks();
    rules = m_vecRemoteChecks;
}

int RightManagerAnalyse::FindRemoteCheckByDoor(int64_t doorUniqueId, Nexa::AcsRemoteCheck_t& rule) const
{
    for (const Nexa::AcsRemoteCheck_t& cached : m_vecRemoteChecks) {
        if (cached.DoorUniqueID == doorUniqueId) {
            rule = cached;
            return 1;
        }
    }
    return 0;
}

void RightManagerAnalyse::GetRemoteCheckPage(int perPage, int page, std::vector<Nexa::AcsRemoteCheck_t>& rules) const
{
    AppendRuleCachePage(m_vecRemoteChecks, perPage, page, rules);
}
