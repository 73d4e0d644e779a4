// The tasks of a plan.

#include <QStringList>

#include "RealPlayCtrl/taskplanschememanager.h"

int TaskPlanSchemeManager::AddTask(const QString& planName, const MonitorTask_t& task)
{
    if (planName.isEmpty() || task.strName.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    // The copy is taken before the reference below. The non-const access then detaches m_lstPlans
    // from it, so that writing through the reference leaves the copy as it was. In the reverse
    // order both lists would share the changed plan.
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    // The name is looked at before the room, so a known name in a full plan gives -15, not -17.
    if (FindTask(plan, task.strName) >= 0)
        return -15;
    if (plan.lstTasks.size() >= MaxTaskCount)
        return -17;
    plan.lstTasks.append(task);
    return StoreChange(before, m_bWeekPlan);
}

// Adds what fits and skips the rest by rule: a task with an empty or already used name is passed
// over without an error. With room for two and three new tasks, two are appended and stored and
// the answer is -17.
int TaskPlanSchemeManager::AddTasks(const QString& planName, const QList<MonitorTask_t>& tasks)
{
    if (planName.isEmpty() || tasks.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    int appended = 0;
    int result = 0;
    for (const MonitorTask_t& task : tasks) {
        // The search covers the tasks appended by this loop too, so a name that appears twice in
        // the input is taken once. Skipped tasks need no room, which is why this test stands
        // before the limit.
        if (task.strName.isEmpty() || FindTask(plan, task.strName) >= 0)
            continue;
        if (plan.lstTasks.size() >= MaxTaskCount) {
            result = -17;
            break;
        }
        plan.lstTasks.append(task);
        ++appended;
    }
    // A full plan that took nothing returns -17 without storing. When every task was skipped, the
    // result is 0 and the unchanged list still goes through StoreChange.
    if (result == 0 || appended > 0) {
        const int stored = StoreChange(before, m_bWeekPlan);
        // A failed store outweighs -17, because then the appended tasks are not stored either.
        if (stored != 0)
            return stored;
    }
    return result;
}

int TaskPlanSchemeManager::ModifyTask(const QString& planName, const QString& oldTaskName, const MonitorTask_t& task)
{
    if (planName.isEmpty() || oldTaskName.isEmpty() || task.strName.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    const int at = FindTask(plan, oldTaskName);
    if (at < 0)
        return -13;
    // A task may keep its own name. Just a different task that owns the new name is refused.
    const int owner = FindTask(plan, task.strName);
    if (owner >= 0 && owner != at)
        return -15;
    plan.lstTasks[at] = task;
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::InsertTask(const QString& planName, const QString& anchorTaskName, const MonitorTask_t& task)
{
    if (planName.isEmpty() || anchorTaskName.isEmpty() || task.strName.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    // Here the limit comes first, so a known name in a full plan gives -17, unlike in AddTask.
    if (plan.lstTasks.size() >= MaxTaskCount)
        return -17;
    if (FindTask(plan, task.strName) >= 0)
        return -15;
    // The new task goes in front of the anchor: with the anchor at index 1 it takes index 1 and
    // the anchor moves to 2. An unknown anchor is no error, the task then goes to the end.
    const int anchor = FindTask(plan, anchorTaskName);
    if (anchor >= 0)
        plan.lstTasks.insert(anchor, task);
    else
        plan.lstTasks.append(task);
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::DeleteTask(const QString& planName, const QString& taskName)
{
    if (planName.isEmpty() || taskName.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    const int at = FindTask(plan, taskName);
    if (at < 0)
        return -13;
    plan.lstTasks.removeAt(at);
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::SwapTask(const QString& planName, const QString& taskNameA, const QString& taskNameB)
{
    // Two equal names are refused as a bad parameter, before either task is looked up.
    if (planName.isEmpty() || taskNameA.isEmpty() || taskNameB.isEmpty() || taskNameA == taskNameB)
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    TaskPlanInfo_t& plan = m_lstPlans[index];
    const int a = FindTask(plan, taskNameA);
    const int b = FindTask(plan, taskNameB);
    // Both indexes must exist before swapItemsAt, which requires valid positions.
    if (a < 0 || b < 0)
        return -13;
    plan.lstTasks.swapItemsAt(a, b);
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::GetAllTaskNames(const QString& planName, QStringList* out) const
{
    if (planName.isEmpty() || out == nullptr)
        return -18;
    // Cleared before the plan is looked up, so an unknown plan leaves an empty list. After -18 the
    // list is untouched.
    out->clear();
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    for (const MonitorTask_t& task : m_lstPlans.at(index).lstTasks)
        out->append(task.strName);
    return 0;
}

int TaskPlanSchemeManager::GetTask(const QString& planName, const QString& taskName, MonitorTask_t* out) const
{
    if (planName.isEmpty() || taskName.isEmpty() || out == nullptr)
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    // A reference is enough here, since nothing changes m_lstPlans before the task is copied out.
    const TaskPlanInfo_t& plan = m_lstPlans.at(index);
    const int at = FindTask(plan, taskName);
    if (at < 0)
        return -13;
    *out = plan.lstTasks.at(at);
    return 0;
}
