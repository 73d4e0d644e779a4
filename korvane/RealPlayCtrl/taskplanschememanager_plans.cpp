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
    const int index = FindPlan(planName);
    if (index < 0)
        return -12;
    *out = m_lstPlans.at(index);
    return 0;
}
