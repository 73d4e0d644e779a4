// Whole plans of the store.

#include <QStringList>

#include "RealPlayCtrl/taskplanschememanager.h"

int TaskPlanSchemeManager::AddTaskPlan(const TaskPlanInfo_t& plan)
{
    if (plan.strPlanName.isEmpty())
        return -18;
    // A full scheme refuses before the name is looked at.
    if (m_lstPlans.size() >= MaxPlanCount)
        return -16;
    if (FindPlan(plan.strPlanName) >= 0)
        return -14;
    // The copy has to be made before the change, because StoreChange receives the earlier list
    // beside the new one in m_lstPlans.
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    m_lstPlans.append(plan);
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::ModifyTaskPlan(const QString& oldPlanName, const TaskPlanInfo_t& plan)
{
    if (oldPlanName.isEmpty() || plan.strPlanName.isEmpty())
        return -18;
    const int index = FindPlan(oldPlanName);
    if (index < 0)
        return -12;
    // The new name may belong to no plan or to this very plan, so a plan can be saved under its
    // old name. A different plan that owns it gives -14.
    const int owner = FindPlan(plan.strPlanName);
    if (owner >= 0 && owner != index)
        return -14;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    m_lstPlans[index] = plan;
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::DeleteTaskPlan(const QString& planName)
{
    if (planName.isEmpty())
        return -18;
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    m_lstPlans.removeAt(index);
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::ModifyTaskPlans(const QList<TaskPlanInfo_t>& plans, bool dayPlan)
{
    // Changes are collected in a copy, so an empty or unknown name halfway through returns with
    // m_lstPlans untouched. When the list names a plan twice, the later record wins.
    QList<TaskPlanInfo_t> changed = m_lstPlans;
    for (const TaskPlanInfo_t& plan : plans) {
        if (plan.strPlanName.isEmpty())
            return -18;
        // The lookup runs on m_lstPlans but the index is used on the copy. Both keep the same
        // order and size, since entries are replaced and not added or removed.
        const int index = FindPlan(plan.strPlanName);
        if (index < 0)
            return -12;
        changed[index] = plan;
    }
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    const bool weekBefore = m_bWeekPlan;
    m_lstPlans = changed;
    // The mode is set even when the list of plans is empty, so this call can also change just the
    // day/week flag.
    m_bWeekPlan = !dayPlan;
    return StoreChange(before, weekBefore);
}

int TaskPlanSchemeManager::DeleteTaskPlans(const QStringList& planNames)
{
    if (planNames.isEmpty())
        return -18;
    const QList<TaskPlanInfo_t> before = m_lstPlans;
    const int count = m_lstPlans.size();
    for (const QString& name : planNames) {
        // Looked up anew for each name, because a removal shifts the indexes of the plans behind
        // it. Empty and unknown names are skipped.
        const int index = name.isEmpty() ? -1 : FindPlan(name);
        if (index >= 0)
            m_lstPlans.removeAt(index);
    }
    // An unchanged size means that no name matched. With plans A and B, the names A and X remove A
    // and store the result, while X alone gives -12.
    if (m_lstPlans.size() == count)
        return -12;
    return StoreChange(before, m_bWeekPlan);
}

int TaskPlanSchemeManager::GetAllPlanNames(QStringList* out) const
{
    if (out == nullptr)
        return -18;
    out->clear();
    for (const TaskPlanInfo_t& plan : m_lstPlans)
        out->append(plan.strPlanName);
    return 0;
}

int TaskPlanSchemeManager::GetTaskPlan(const QString& planName, TaskPlanInfo_t* out) const
{
    if (planName.isEmpty() || out == nullptr)
        return -18;
    // On -12 the caller's record keeps what it held before the call.
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    *out = m_lstPlans.at(index);
    return 0;
}
