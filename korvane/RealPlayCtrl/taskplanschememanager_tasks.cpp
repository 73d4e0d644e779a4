#include "RealPlayCtrl/taskplanschememanager.h"

#include <QSemaphoreReleaser>
#include <QStringList>

namespace {
const char* const kRoot = "MonitorPlanScheme";

QString NameOf(const pugi::xml_node& node, const char* attribute)
{
    return QString::fromUtf8(node.attribute(attribute).as_string());
}

int TaskCount(const pugi::xml_node& plan)
{
    int count = 0;
    for (pugi::xml_node task = plan.child("Task"); task; task = task.next_sibling("Task"))
        ++count;
    return count;
}

void WriteTask(pugi::xml_node& node, const TaskInfo_t& task)
{
    node.append_attribute("name") = task.strName.toUtf8().constData();
    node.append_attribute("windows") = task.nWindows;
    node.append_attribute("spantime") = task.nSpanTime;
    const SplitInfo_t& info = task.stSplitInfo;
    pugi::xml_node split = node.append_child("Split");
    split.append_attribute("row") = info.row;
    split.append_attribute("col") = info.col;
    split.append_attribute("count") = info.count;
    const int cells = (info.row > 0 && info.col > 0) ? qMin(info.row * info.col, SplitInfo_t::MaxWindows) : 0;
    for (int id = 0; id < cells; ++id) {
        const SplitWndInfo_t& cell = info.wnds[id];
        pugi::xml_node wnd = split.append_child("Wnd");
        wnd.append_attribute("id") = id;
        wnd.append_attribute("enable") = cell.enable ? "true" : "false";
        wnd.append_attribute("combine") = cell.combine;
        wnd.append_attribute("x1") = cell.x1;
        wnd.append_attribute("y1") = cell.y1;
        wnd.append_attribute("x2") = cell.x2;
        wnd.append_attribute("y2") = cell.y2;
    }
    for (int index = 0; index < task.nWindows; ++index) {
        pugi::xml_node window = node.append_child("Window");
        window.append_attribute("WndNo") = index;
        for (const ChnlInfo_t& chnl : task.mapWndChnls.value(index)) {
            pugi::xml_node channel = window.append_child("Channel");
            channel.append_attribute("ChannelId") = chnl.strChnlId.c_str();
            channel.append_attribute("StreamType") = chnl.nStreamType;
            channel.append_attribute("TimeSpan") = chnl.nTimeSpan;
            channel.append_attribute("PrePosition") = chnl.nPrePosition;
        }
    }
}
} // namespace

pugi::xml_node TaskPlanSchemeManager::FindPlan(const QString& planName) const
{
    // Every child of the scheme is a plan, whatever its element name.
    for (pugi::xml_node plan = m_document.child(kRoot).first_child(); plan; plan = plan.next_sibling()) {
        if (plan.type() == pugi::node_element && NameOf(plan, "planname") == planName)
            return plan;
    }
    return pugi::xml_node();
}

pugi::xml_node TaskPlanSchemeManager::FindTask(const pugi::xml_node& plan, const QString& taskName)
{
    for (pugi::xml_node task = plan.child("Task"); task; task = task.next_sibling("Task")) {
        if (NameOf(task, "name") == taskName)
            return task;
    }
    return pugi::xml_node();
}

int TaskPlanSchemeManager::GetPlanCount()
{
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);
    int count = 0;
    for (pugi::xml_node plan = m_document.child(kRoot).first_child(); plan; plan = plan.next_sibling())
        count += plan.type() == pugi::node_element ? 1 : 0;
    return count;
}

int TaskPlanSchemeManager::GetAllPlanNames(QStringList* out)
{
    if (out == nullptr)
        return -18;
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);
    out->clear();
    for (pugi::xml_node plan = m_document.child(kRoot).first_child(); plan; plan = plan.next_sibling()) {
        if (plan.type() == pugi::node_element)
            out->append(NameOf(plan, "planname"));
    }
    return 0;
}

int TaskPlanSchemeManager::GetAllTaskNames(const QString& planName, QStringList* out)
{
    if (planName.isEmpty() || out == nullptr)
        return -18;
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);
    out->clear();
    const pugi::xml_node plan = FindPlan(planName);
    if (!plan)
        return -12;
    for (pugi::xml_node task = plan.child("Task"); task; task = task.next_sibling("Task"))
        out->append(NameOf(task, "name"));
    return 0;
}

int TaskPlanSchemeManager::AddTask(const QString& planName, const TaskInfo_t& task)
{
    if (planName.isEmpty() || task.strName.isEmpty())
        return -18;
    {
        m_semaphore.acquire(SemaphorePermits);
        QSemaphoreReleaser releaser(m_semaphore, SemaphorePermits);
        pugi::xml_node plan = FindPlan(planName);
        if (!plan)
            return -12;
        if (FindTask(plan, task.strName))
            return -15;
        if (TaskCount(plan) >= MaxTaskCount)
            return -17;
        // Tasks come before the plan's schedules.
        pugi::xml_node last;
        for (pugi::xml_node at = plan.child("Task"); at; at = at.next_sibling("Task"))
            last = at;
        pugi::xml_node node;
        if (last)
            node = plan.insert_child_after("Task", last);
        else if (plan.first_child())
            node = plan.insert_child_before("Task", plan.first_child());
        else
            node = plan.append_child("Task");
        WriteTask(node, task);
    }
    NotifyPlanChange();
    SaveScheme(nullptr);
    return 0;
}

int TaskPlanSchemeManager::DeleteTask(const QString& planName, const QString& taskName)
{
    if (planName.isEmpty() || taskName.isEmpty())
        return -18;
    {
        m_semaphore.acquire(SemaphorePermits);
        QSemaphoreReleaser releaser(m_semaphore, SemaphorePermits);
        pugi::xml_node plan = FindPlan(planName);
        if (!plan)
            return -12;
        const pugi::xml_node task = FindTask(plan, taskName);
        if (!task)
            return -13;
        plan.remove_child(task);
    }
    NotifyPlanChange();
    SaveScheme(nullptr);
    return 0;
}
