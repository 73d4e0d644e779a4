// Download tasks: one record per download, filled from the object it carries, kept in the task map while
// the download runs and settled when it ends.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// Names the table whose counter gives each task its TaskID.
const char* const kTaskTable = "ACS_RIGHT_DOWN_EXCEPTION_TASK";
// The person change kind of a door-group membership change; its failures are kept apart from the persons'.
constexpr int kMembershipChange = 8;

// A rule record keyed by its KeyID: object id, operation, kind and name of its task.
template <typename Rule>
void SetRuleObject(RightDownTask_t& task, const void* source, int objectType, const QString& name)
{
    // The cast is unchecked: the task type alone says what source points to, so the Rule given
    // here has to be the record the caller passes for that type.
    const auto* rule = static_cast<const Rule*>(source);
    task.TaskObjectID = int32_t(rule->KeyID);
    task.TaskObjectOperType = rule->OperatorType;
    task.TaskObjectType = objectType;
    task.TaskObjectName = name;
}

// The identifiers 4 and 9 become "4,9"; an empty list gives an empty text.
QString JoinIds(const std::list<uint32_t>& ids)
{
    QStringList texts;
    for (uint32_t id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}
} // namespace

// Fills a task from the object and files it under its new number, which the caller uses to find it
// again through RunningTask. The object behind source is read during this call; the task stores no
// pointer to it.
int32_t RightManagerAnalyse::CreateDownTask(void* source, int taskType)
{
    RightDownTask_t task;
    FillDownTask(source, taskType, task);
    m_mapRunningTasks[task.TaskID] = task;
    // Clears a stop left over from an earlier download, so that it does not reach this one.
    m_bStop = false;
    m_nCurrentTaskID = task.TaskID;
    return task.TaskID;
}

// The pointer leads into the task map itself, so it must not be used after the entry is removed.
// An unknown number gives nullptr.
const RightDownTask_t* RightManagerAnalyse::RunningTask(int32_t taskId) const
{
    const auto found = m_mapRunningTasks.find(taskId);
    return found == m_mapRunningTasks.end() ? nullptr : &found->second;
}

// The order matters: a kept failure row is read first, the object's present values are written
// over it, and the number, progress and running state come last. Without a source only the start
// time, the type and those last values are set.
void RightManagerAnalyse::FillDownTask(void* source, int taskType, RightDownTask_t& task)
{
    task.TaskStartTime = QDateTime::currentDateTime();
    task.TaskType = taskType;
    // Stays null for every other task type and for a missing source; the uses further down stand
    // behind a check of source and type.
    const bool personTask = taskType == RightDownTask_t::TypePerson || taskType == RightDownTask_t::TypePersons;
    const auto* person = personTask ? static_cast<const PersonDownTask_t*>(source) : nullptr;
    // A change of kind 8 gets an object type of its own, by which FinishDownTask later picks
    // CommitPersonDoorGroupTask instead of CommitPersonTask.
    const int personObjectType = person && person->OperatorMode == kMembershipChange
                                     ? RightDownTask_t::ObjectPersonDoorGroups
                                     : RightDownTask_t::ObjectPerson;
    // A person or door group with a kept failure carries its row on (earlier lines, state, extra text), so
    // that a download failing again refreshes that row instead of writing over what it held.
    if (source && taskType == RightDownTask_t::TypePerson)
        ReadDownTaskOfObject(person->PersonID, personObjectType, task);
    else if (source && taskType == RightDownTask_t::TypeDoorGroup)
        ReadDownTaskOfObject(int32_t(static_cast<const DoorGroup_t*>(source)->DoorGroupID),
                             RightDownTask_t::ObjectDoorGroup, task);

    if (source) {
        switch (taskType) {
        case RightDownTask_t::TypeDoorGroup: {
            const auto* group = static_cast<const DoorGroup_t*>(source);
            task.TaskObjectID = int32_t(group->DoorGroupID);
            task.TaskObjectOperType = group->OperatorType;
            task.TaskObjectType = RightDownTask_t::ObjectDoorGroup;
            task.TaskObjectName = group->DoorGroupName;
            break;
        }
        case RightDownTask_t::TypePerson:
        case RightDownTask_t::TypePersons: {
            task.TaskObjectID = person->PersonID;
            task.TaskObjectOperType = person->OperatorMode;
            task.TaskObjectType = personObjectType;
            task.TaskObjectName = person->strPersonName;
            task.TaskObjectState = person->State;
            if (taskType != RightDownTask_t::TypePersons)
                break;
            // A task for several persons has no single object, so the number stays 0 and the
            // persons go into mapObjectsByOper.
            task.TaskObjectID = 0;
            std::list<uint32_t> codes;
            // Parts that are empty or not a number are dropped: "12, x,,15" gives 12 and 15.
            const QStringList parts = person->strPersonIDs.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& part : parts) {
                bool ok = false;
                const uint32_t code = part.trimmed().toUInt(&ok);
                if (ok)
                    codes.push_back(code);
            }
            // When no code could be read the task stays a single-object one with number 0.
            if (!codes.empty()) {
                task.bMultiObject = true;
                task.mapObjectsByOper[person->OperatorMode] = codes;
                // The task shows the name of the last person in the list; if the store is missing
                // or does not know the person, the name set above remains.
                MeridModel::_PERSON last;
                if (m_readerStore && m_readerStore->GetPersonByID(qint64(codes.back()), last))
                    task.TaskObjectName = last.name;
            }
            break;
        }
        case RightDownTask_t::TypeFirstCard:
        case RightDownTask_t::TypeFirstCardUsers:
            // Both kinds carry the same record and object type and differ only in the name shown,
            // so both are settled by CommitFirstEnterTask.
            SetRuleObject<Nexa::AcsFirstEnterCard_t>(
                task, source, RightDownTask_t::ObjectFirstCard,
                taskType == RightDownTask_t::TypeFirstCard ? tr("FirstCard") : tr("FirstCardUser"));
            break;
        case RightDownTask_t::TypeMultiCard: {
            // The workers write the groups' persons to the controller: the rule carries them with it.
            auto* rule = static_cast<Nexa::AcsMultiCard_t*>(source);
            // Changes the caller's rule, which is why source is not const; the other kinds only
            // read their object.
            GetMultiCardGroupsOfRule(*rule, true);
            task.TaskObjectID = 0;
            // The KeyID of a multi-card rule is text, so it goes into the text field and the
            // numeric one stays 0.
            task.TaskObjectExtID = rule->KeyID;
            task.TaskObjectOperType = rule->OperatorType;
            task.TaskObjectType = RightDownTask_t::ObjectMultiCard;
            task.TaskObjectName = tr("MultiCard");
            break;
        }
        case RightDownTask_t::TypeMultiDoor:
            SetRuleObject<Nexa::AcsMultiDoorLock_t>(task, source, RightDownTask_t::ObjectMultiDoor, tr("MultiDoor"));
            break;
        case RightDownTask_t::TypeAntiPassBack:
            task.TaskObjectID = int32_t(static_cast<const Nexa::AcsAntiPassBack_t*>(source)->KeyID);
            // The rule's own operation is not carried over: the commit at the end receives 0.
            task.TaskObjectOperType = 0;
            task.TaskObjectType = RightDownTask_t::ObjectAntiPassBack;
            task.TaskObjectName = tr("AntiPassBack");
            break;
        case RightDownTask_t::TypeRemoteCheck:
            SetRuleObject<Nexa::AcsRemoteCheck_t>(task, source, RightDownTask_t::ObjectRemoteCheck,
                                                  tr("RemoteCheck"));
            break;
        case RightDownTask_t::TypeHoliday: {
            const auto* holiday = static_cast<const Nexa::AcsHoliday_t*>(source);
            task.TaskObjectID = int32_t(holiday->HolidayID);
            task.TaskObjectOperType = holiday->OperatorType;
            task.TaskObjectType = RightDownTask_t::ObjectHoliday;
            task.TaskObjectName = tr("Holiday");
            break;
        }
        case RightDownTask_t::TypeTimeZone: {
            const auto* zone = static_cast<const Nexa::AcsTimeZone_t*>(source);
            task.TaskObjectID = int32_t(zone->TimeZoneID);
            task.TaskObjectOperType = 0;
            task.TaskObjectType = RightDownTask_t::ObjectTimeZone;
            task.TaskObjectName = tr("TimeZone");
            break;
        }
        default:
            break;
        }
    }

    // Taken after the kept row was read, so a repeated download runs under a number of its own.
    // The counter is moved on at once, whether or not the task later succeeds, so that the next
    // task gets another number.
    task.TaskID = NextTableKey(QString::fromLatin1(kTaskTable), QStringLiteral("TaskID"));
    AdvanceTableKey(QString::fromLatin1(kTaskTable), 1);
    task.TaskProgress = 0;
    // Replaces the result a kept row may have brought along.
    task.FailType = RightDownTask_t::FailRunning;
}

// First passes the outcome on to the commit of the object's kind, then saves the task's result:
// one result for a single object, one per object for a task with several.
void RightManagerAnalyse::FinishDownTask(RightDownTask_t& task, bool success)
{
    task.FailType = success ? RightDownTask_t::FailSucceeded : RightDownTask_t::FailFailed;
    // Chooses by object type. Kinds without a case here, such as holidays, time zones and
    // multi-door rules, have no commit in this step; only their result is saved.
    auto commit = [this, &task, success](int operation, bool several, const QString& ids) {
        switch (task.TaskObjectType) {
        case RightDownTask_t::ObjectPerson:
            CommitPersonTask(success, operation, several, ids);
            break;
        case RightDownTask_t::ObjectDoorGroup:
            CommitDoorGroupTask(success, operation, several, ids);
            break;
        case RightDownTask_t::ObjectPersonDoorGroups:
            CommitPersonDoorGroupTask(success, operation, several, ids);
            break;
        case RightDownTask_t::ObjectFirstCard:
            CommitFirstEnterTask(success, operation, several);
            break;
        case RightDownTask_t::ObjectAntiPassBack:
            CommitAntiPassBackTask(success, operation, several);
            break;
        default:
            break;
        }
    };
    // One commit per operation: with 4 and 9 under operation 1 and 7 under operation 3, the calls
    // are made with "4,9" and then with "7".
    if (task.bMultiObject) {
        for (const auto& entry : task.mapObjectsByOper) {
            // Keeps a commit from being called with an empty list of identifiers.
            if (entry.second.empty())
                continue;
            commit(entry.first, true, JoinIds(entry.second));
        }
        SaveObjectResults(task);
        return;
    }
    commit(task.TaskObjectOperType, false, QString::number(task.TaskObjectID));
    SaveDownTaskResult(task);
}

// Splits a task with several objects into single ones, each with the common result and times but
// its own number and operation.
void RightManagerAnalyse::SaveObjectResults(const RightDownTask_t& task)
{
    // Each object keeps its own failure row, under its own change kind and, for persons, its own name.
    const bool persons = task.TaskObjectType == RightDownTask_t::ObjectPerson
                         || task.TaskObjectType == RightDownTask_t::ObjectPersonDoorGroups;
    for (const auto& entry : task.mapObjectsByOper) {
        for (uint32_t id : entry.second) {
            // A copy, because the task itself still serves the remaining objects. The flag and the
            // map are cleared so that the record saved stands for one object only.
            RightDownTask_t single = task;
            single.bMultiObject = false;
            single.mapObjectsByOper.clear();
            single.TaskObjectID = int32_t(id);
            single.TaskObjectOperType = entry.first;
            // If the store is missing or does not find the person, the name of the common task is
            // kept.
            MeridModel::_PERSON person;
            if (persons && m_readerStore && m_readerStore->GetPersonByID(qint64(id), person))
                single.TaskObjectName = person.name;
            SaveDownTaskResult(single);
        }
    }
}
