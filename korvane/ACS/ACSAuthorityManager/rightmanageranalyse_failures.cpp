// The failed-download table: one row per person, door group or person whose memberships changed, written
// when its download failed and removed when a later one succeeds, is given up or finds nothing to do.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

namespace {
constexpr int kAllKinds = RightDownTask_t::ObjectAll;

const char* const kTimeFormat = "yyyy-MM-dd HH:mm:ss";

bool IsStoredObjectType(int objectType)
{
    return objectType == RightDownTask_t::ObjectPerson || objectType == RightDownTask_t::ObjectDoorGroup
           || objectType == RightDownTask_t::ObjectPersonDoorGroups;
}

void ReadTaskRow(const ACSSQLite3Query& row, RightDownTask_t& task)
{
    auto readInt = [&row](int column, int32_t& member) {
        if (!row.IsNullAt(column))
            member = int32_t(row.Int64At(column));
    };
    auto readText = [&row](int column, QString& member) {
        if (!row.IsNullAt(column))
            member = QString::fromUtf8(row.ColumnText(column));
    };
    readInt(0, task.TaskID);
    readInt(1, task.TaskType);
    readInt(2, task.TaskObjectID);
    readText(3, task.TaskObjectExtID);
    readText(4, task.TaskObjectName);
    readInt(5, task.TaskObjectType);
    readInt(6, task.TaskObjectOperType);
    readInt(7, task.TaskObjectState);
    if (!row.IsNullAt(8))
        task.TaskStartTime = QDateTime::fromString(QString::fromUtf8(row.ColumnText(8)),
                                                   QString::fromLatin1(kTimeFormat));
    readInt(9, task.TaskProgress);
    readInt(10, task.FailType);
    readText(11, task.FailDescribe);
    readText(12, task.TaskExtendInfo);
}
} // namespace

ACSSQLite3Statement RightManagerAnalyse::PrepareTaskSelect(const char* rest)
{
    const QByteArray sql = QByteArray(
                               "SELECT TaskID, TaskType, TaskObjectID, TaskObjectExtID, TaskObjectName, TaskObjectType, "
                               "TaskObjectOperType, TaskObjectState, TaskStartTime, TaskProgress, FailType, FailDescribe, "
                               "TaskExtendInfo FROM ACS_RIGHT_DOWN_EXCEPTION_TASK ")
                           + rest;
    return m_db.Prepare(sql.constData());
}

bool RightManagerAnalyse::ReadDownTask(ACSSQLite3Statement& select, RightDownTask_t& task)
{
    task.TaskID = 0;
    task.TaskObjectID = 0;
    ACSSQLite3Query row = select.Query();
    if (row.AtEnd())
        return false;
    ReadTaskRow(row, task);
    return true;
}

bool RightManagerAnalyse::ReadDownTasks(ACSSQLite3Statement& select, std::vector<RightDownTask_t>& tasks)
{
    tasks.clear();
    for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next()) {
        RightDownTask_t task;
        ReadTaskRow(row, task);
        tasks.push_back(task);
    }
    return true;
}

bool RightManagerAnalyse::ReadDownTaskOfObject(int32_t objectId, int objectType, RightDownTask_t& task)
{
    ACSSQLite3Statement select = PrepareTaskSelect("WHERE TaskObjectID = ? AND TaskObjectType = ? ORDER BY KeyID");
    select.BindInt64(1, objectId);
    select.BindInt(2, objectType);
    return ReadDownTask(select, task);
}

int RightManagerAnalyse::SaveDownTaskResult(const RightDownTask_t& task)
{
    if (!IsStoredObjectType(task.TaskObjectType))
        return 0;
    const QByteArray extId = task.TaskObjectExtID.toUtf8();
    ACSSQLite3Statement write;
    if (task.FailType == RightDownTask_t::FailSucceeded) {
        write = m_db.Prepare("DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskObjectID = ?1 "
                             "AND IFNULL(TaskObjectExtID, '') = ?2 AND TaskObjectType = ?3");
        write.BindInt64(1, task.TaskObjectID);
        write.BindText(2, extId.constData());
        write.BindInt(3, task.TaskObjectType);
    } else {
        long long keyId = 0;
        bool found = false;
        {
            ACSSQLite3Statement select =
                m_db.Prepare("SELECT KeyID FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskObjectID = ?1 "
                             "AND IFNULL(TaskObjectExtID, '') = ?2 AND TaskObjectType = ?3 ORDER BY KeyID");
            select.BindInt64(1, task.TaskObjectID);
            select.BindText(2, extId.constData());
            select.BindInt(3, task.TaskObjectType);
            ACSSQLite3Query row = select.Query();
            if (!row.AtEnd()) {
                found = true;
                keyId = row.Int64At(0);
            }
        }
        const QByteArray now = m_clock().toString(QString::fromLatin1(kTimeFormat)).toUtf8();
        const QByteArray name = task.TaskObjectName.toUtf8();
        const QByteArray describe = task.FailDescribe.toUtf8();
        const QByteArray extend = task.TaskExtendInfo.toUtf8();
        if (found) {
            // The row keeps the task that wrote it first, and its name when this task has none.
            write = m_db.Prepare("UPDATE ACS_RIGHT_DOWN_EXCEPTION_TASK SET TaskObjectOperType = ?1, "
                                 "TaskObjectState = ?2, TaskStartTime = ?3, FailDescribe = ?4, TaskExtendInfo = ?5, "
                                 "TaskObjectName = CASE WHEN ?6 = '' THEN TaskObjectName ELSE ?6 END WHERE KeyID = ?7");
            write.BindInt(1, task.TaskObjectOperType);
            write.BindInt(2, task.TaskObjectState);
            write.BindText(3, now.constData());
            write.BindText(4, describe.constData());
            write.BindText(5, extend.constData());
            write.BindText(6, name.constData());
            write.BindInt64(7, keyId);
        } else {
            write = m_db.Prepare("INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskID, TaskType, TaskObjectID, "
                                 "TaskObjectExtID, TaskObjectName, TaskObjectType, TaskObjectOperType, TaskObjectState, "
                                 "TaskStartTime, TaskProgress, FailType, FailDescribe, TaskExtendInfo) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0, 2, ?10, ?11)");
            write.BindInt64(1, task.TaskID);
            write.BindInt(2, task.TaskType);
            write.BindInt64(3, task.TaskObjectID);
            write.BindText(4, extId.constData());
            write.BindText(5, name.constData());
            write.BindInt(6, task.TaskObjectType);
            write.BindInt(7, task.TaskObjectOperType);
            write.BindInt(8, task.TaskObjectState);
            write.BindText(9, now.constData());
            write.BindText(10, describe.constData());
            write.BindText(11, extend.constData());
        }
    }
    write.Execute();
    const bool failed = !write.IsValid() || write.LastFailed();
    emit SignalRefreshException(task.TaskObjectType);
    return failed ? -1 : 0;
}

int RightManagerAnalyse::CountDownFailures(int kind)
{
    ACSSQLite3Statement count =
        kind == kAllKinds
            ? m_db.Prepare("SELECT COUNT(*) FROM ACS_RIGHT_DOWN_EXCEPTION_TASK")
            : m_db.Prepare("SELECT COUNT(*) FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskObjectType = ?");
    if (kind != kAllKinds)
        count.BindInt(1, kind);
    ACSSQLite3Query row = count.Query();
    return row.AtEnd() ? 0 : int(row.Int64At(0));
}

void RightManagerAnalyse::QueryDownFailurePage(int kind, std::vector<RightDownTask_t>& tasks, int offset, int count)
{
    tasks.clear();
    if (count < 0)
        return;
    ACSSQLite3Statement select =
        kind == kAllKinds ? PrepareTaskSelect("ORDER BY TaskObjectType, KeyID LIMIT ?2 OFFSET ?1")
                          : PrepareTaskSelect("WHERE TaskObjectType = ?3 ORDER BY KeyID LIMIT ?2 OFFSET ?1");
    select.BindInt(1, qMax(0, offset));
    select.BindInt(2, count);
    if (kind != kAllKinds)
        select.BindInt(3, kind);
    ReadDownTasks(select, tasks);
}

bool RightManagerAnalyse::ReadObjectFailure(int kind, uint32_t objectId, RightDownTask_t& task)
{
    return ReadDownTaskOfObject(int32_t(objectId), kind, task);
}

bool RightManagerAnalyse::DeleteDownFailures(const std::vector<uint32_t>& taskIds)
{
    if (taskIds.empty())
        return true;
    std::vector<uint32_t> doorGroups;
    {
        ACSSQLite3Statement select =
            m_db.Prepare("SELECT TaskObjectID FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskObjectType = 1 "
                         "AND TaskID IN (SELECT value FROM json_each(?1))");
        select.BindIdArray(1, taskIds);
        for (ACSSQLite3Query row = select.Query(); !row.AtEnd(); row.Next())
            doorGroups.push_back(uint32_t(row.Int64At(0)));
    }
    if (!doorGroups.empty()) {
        QStringList ids;
        for (uint32_t id : doorGroups)
            ids << QString::number(id);
        if (!DiscardDoorGroupChanges(doorGroups.size() > 1, ids.join(QLatin1Char(','))))
            return false;
    }
    ACSSQLite3Statement remove =
        m_db.Prepare("DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE TaskID IN (SELECT value FROM json_each(?1))");
    remove.BindIdArray(1, taskIds);
    remove.Execute();
    return remove.IsValid() && !remove.LastFailed();
}
