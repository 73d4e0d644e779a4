// The monitor plans of the scheme document as records.

#include <algorithm>

#include <QDebug>
#include <QSemaphoreReleaser>
#include <QStringList>

#include "RealPlayCtrl/monitorplaninfo.h"
#include "RealPlayCtrl/taskplanschememanager.h"

namespace {

const char* const kRootName = "MonitorPlanScheme";

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

QTime ReadTime(const pugi::xml_node& node, const char* name)
{
    return QTime::fromString(Utf8(node.attribute(name).value()), QStringLiteral("hh:mm:ss"));
}

void ReadIntervals(const pugi::xml_node& parent, QList<QTime>& times)
{
    for (pugi::xml_node interval = parent.first_child(); interval; interval = interval.next_sibling()) {
        if (interval.type() != pugi::node_element)
            continue;
        times.append(ReadTime(interval, "BeginTime"));
        times.append(ReadTime(interval, "EndTime"));
    }
}

// The task's layout from its first "Split" child; a task without one has an all-zero layout.
void ReadTaskSplit(const pugi::xml_node& task, SplitInfo_t& split)
{
    split.Zero();
    const pugi::xml_node node = task.child("Split");
    if (!node)
        return;
    split.row = node.attribute("row").as_int(0);
    split.col = node.attribute("col").as_int(0);
    split.count = node.attribute("count").as_int(0);
    int entry = 0;
    for (pugi::xml_node wnd = node.first_child(); wnd && entry < SplitInfo_t::MaxWindows; wnd = wnd.next_sibling()) {
        if (wnd.type() != pugi::node_element)
            continue;
        SplitWndInfo_t& cell = split.wnds[entry++];
        cell.enable = wnd.attribute("enable").as_bool(false);
        cell.combine = wnd.attribute("combine").as_int(0);
        cell.x1 = wnd.attribute("x1").as_int(0);
        cell.y1 = wnd.attribute("y1").as_int(0);
        cell.x2 = wnd.attribute("x2").as_int(0);
        cell.y2 = wnd.attribute("y2").as_int(0);
    }
}

bool HasFourFields(const std::string& id)
{
    return std::count(id.begin(), id.end(), '$') == 3;
}

TaskInfo_t ReadTask(const pugi::xml_node& node)
{
    TaskInfo_t task;
    task.strName = Utf8(node.attribute("name").value());
    task.nWindows = node.attribute("windows").as_int(0);
    task.nSpanTime = node.attribute("spantime").as_int(0);
    ReadTaskSplit(node, task.stSplitInfo);
    for (pugi::xml_node window = node.child("Window"); window; window = window.next_sibling()) {
        if (window.type() != pugi::node_element)
            continue;
        const int wndNo = window.attribute("WndNo").as_int(0);
        for (pugi::xml_node channel = window.child("Channel"); channel; channel = channel.next_sibling()) {
            if (channel.type() != pugi::node_element)
                continue;
            ChnlInfo_t entry;
            entry.strChnlId = channel.attribute("ChannelId").value();
            entry.nStreamType = channel.attribute("StreamType").as_int(0);
            entry.nTimeSpan = channel.attribute("TimeSpan").as_int(0);
            entry.nPrePosition = channel.attribute("PrePosition").as_int(0);
            if (entry.strChnlId.empty())
                continue;
            if (entry.nTimeSpan <= 0)
                entry.nTimeSpan = 10;
            if (!HasFourFields(entry.strChnlId))
                qDebug() << "TaskPlanSchemeManager::CheckTaskPlan  unknown strChnlId!";
            task.mapWndChnls[wndNo].append(entry);
        }
    }
    return task;
}

TaskPlanInfo_t ReadPlan(const pugi::xml_node& node)
{
    TaskPlanInfo_t plan;
    plan.strPlanName = Utf8(node.attribute("planname").value());
    QStringList taskNames;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QLatin1String name(child.name());
        if (name == QLatin1String("Task")) {
            TaskInfo_t task = ReadTask(child);
            if (taskNames.contains(task.strName))
                continue;
            taskNames.append(task.strName);
            plan.lstTasks.append(task);
        } else if (name == QLatin1String("DayPlan")) {
            ReadIntervals(child, plan.lstDayPlan);
        } else if (name == QLatin1String("WeekPlan")) {
            for (pugi::xml_node day = child.first_child(); day; day = day.next_sibling()) {
                if (day.type() != pugi::node_element)
                    continue;
                const int index = day.attribute("DayInWeek").as_int(0);
                if (index < 0 || index > 6)
                    break;
                ReadIntervals(day, plan.arrWeekPlan[size_t(index)]);
            }
        }
    }
    return plan;
}

// The plan elements in store order, the first of each name only.
std::vector<pugi::xml_node> PlanNodes(const pugi::xml_document& document)
{
    std::vector<pugi::xml_node> nodes;
    QStringList names;
    for (pugi::xml_node plan = document.child(kRootName).first_child(); plan; plan = plan.next_sibling()) {
        if (plan.type() != pugi::node_element)
            continue;
        const QString name = Utf8(plan.attribute("planname").value());
        if (names.contains(name))
            continue;
        names.append(name);
        nodes.push_back(plan);
    }
    return nodes;
}

} // namespace

int TaskPlanSchemeManager::GetTaskPlan(const QString& planName, TaskPlanInfo_t* plan)
{
    if (planName.isEmpty() || plan == nullptr)
        return -18;
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);
    for (const pugi::xml_node& node : PlanNodes(m_document)) {
        if (Utf8(node.attribute("planname").value()) == planName) {
            *plan = ReadPlan(node);
            return 0;
        }
    }
    return -12;
}

bool TaskPlanSchemeManager::IsDayPlan()
{
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);
    return !m_document.child(kRootName).attribute("BeWeekPlan").as_bool(false);
}
