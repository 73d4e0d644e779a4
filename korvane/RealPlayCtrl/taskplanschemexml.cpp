/*
 * Turns the plan scheme document into plan records and back. Reading descends from the root to
 * plans, tasks, windows and channels, while the day and week intervals become flat lists in which
 * begin and end times alternate. Missing attributes read as empty text, zero or false rather than
 * as errors. Writing walks the same tree from the records, so an element or attribute name changed
 * on one side has to be changed on the other. The layout of a task is left to the split info
 * functions, which work on the task's own element.
 */
#include "RealPlayCtrl/taskplanschemexml.h"

#include <QString>

#include <pugixml.hpp>

#include "View/splitinfoxml.h"

namespace {
const char* const kRootName = "MonitorPlanScheme";
const char* const kTimeFormat = "hh:mm:ss";
// No split has more windows; a damaged count must not make the writer produce millions of elements.
constexpr int kMaxWrittenWindows = SplitInfo_t::MaxWindows;

// A missing attribute yields an empty C string in pugixml, so callers need no test before
// converting.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Child elements only: comments and text between elements are not entries.
pugi::xml_node NextElement(pugi::xml_node node)
{
    // The loop also ends on the null node behind the last sibling. That node tests false, which is
    // what ends the loops of the callers.
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

// A missing or malformed time gives an invalid QTime instead of an error.
QTime ReadTime(const pugi::xml_node& node, const char* name)
{
    return QTime::fromString(Utf8(node.attribute(name).value()), QLatin1String(kTimeFormat));
}

// Every child, whatever its name, is one interval.
void ReadIntervals(const pugi::xml_node& parent, QList<QTime>& times)
{
    for (pugi::xml_node interval = NextElement(parent.first_child()); interval;
         interval = NextElement(interval.next_sibling())) {
        // Both times are appended even when one is invalid. Leaving one out would shift all later
        // pairs, so that an end time would be taken for a begin time.
        times.append(ReadTime(interval, "BeginTime"));
        times.append(ReadTime(interval, "EndTime"));
    }
}

MonitorTask_t ReadTask(const pugi::xml_node& node)
{
    MonitorTask_t task;
    task.strName = Utf8(node.attribute("name").value());
    task.nWindows = node.attribute("windows").as_int(0);
    task.nSpanTime = node.attribute("spantime").as_int(0);
    ReadSplitInfoXml(node, &task.stSplitInfo, 1);
    // From the first "Window" on, every sibling is a window and, within it, every sibling from the first
    // "Channel" on is a channel.
    for (pugi::xml_node window = node.child("Window"); window; window = NextElement(window.next_sibling())) {
        // A window without a number counts as window 0, and windows with the same number pool
        // their channels in document order.
        const int wndNo = window.attribute("WndNo").as_int(0);
        for (pugi::xml_node channel = window.child("Channel"); channel;
             channel = NextElement(channel.next_sibling())) {
            ChnlInfo_t entry;
            entry.strChnlId = channel.attribute("ChannelId").value();
            entry.nStreamType = channel.attribute("StreamType").as_int(0);
            entry.nTimeSpan = channel.attribute("TimeSpan").as_int(0);
            entry.nPrePosition = channel.attribute("PrePosition").as_int(0);
            // The map entry comes into being with the first channel, so a window without channels
            // leaves no key behind.
            task.mapWndChnls[wndNo].append(entry);
        }
    }
    // A task written without its window count still shows every window that holds a channel, so that the
    // next save keeps them.
    if (!node.attribute("windows") && !task.mapWndChnls.isEmpty()) {
        // QMap keeps its keys sorted, so the last key is the highest window number. It may be
        // asked for only because the map was found not empty.
        const int last = task.mapWndChnls.lastKey();
        // Window numbers start at 0, so a highest number of 3 means 4 windows. The cap is applied
        // before the 1 is added, which keeps a huge number from overflowing, and a negative
        // highest number gives no windows.
        task.nWindows = last < 0 ? 0 : qMin(last, kMaxWrittenWindows - 1) + 1;
    }
    return task;
}

void ReadWeekPlan(const pugi::xml_node& node, TaskPlanInfo_t& plan)
{
    for (pugi::xml_node day = NextElement(node.first_child()); day; day = NextElement(day.next_sibling())) {
        // A day without this attribute is read as day 0. A day that appears twice adds its
        // intervals to the same list.
        const int index = day.attribute("DayInWeek").as_int(0);
        // A day number out of range ends the week: what was read stays, the rest is not read.
        if (index < 0 || index > 6)
            return;
        ReadIntervals(day, plan.arrWeekPlan[size_t(index)]);
    }
}

TaskPlanInfo_t ReadPlan(const pugi::xml_node& node)
{
    TaskPlanInfo_t plan;
    plan.strPlanName = Utf8(node.attribute("planname").value());
    // The three kinds of element may come in any order, and elements with other names are passed
    // over. Tasks keep their document order, and that is the order of lstTasks.
    for (pugi::xml_node child = NextElement(node.first_child()); child; child = NextElement(child.next_sibling())) {
        const QLatin1String name(child.name());
        if (name == QLatin1String("Task"))
            plan.lstTasks.append(ReadTask(child));
        else if (name == QLatin1String("DayPlan"))
            ReadIntervals(child, plan.lstDayPlan);
        else if (name == QLatin1String("WeekPlan"))
            ReadWeekPlan(child, plan);
    }
    return plan;
}

// An invalid time is written as empty text, which ReadTime turns into an invalid time again.
std::string TimeText(const QTime& time)
{
    return time.isValid() ? time.toString(QLatin1String(kTimeFormat)).toStdString() : std::string();
}

// Begin/end pairs while both times exist; a lone last time is not written.
void WriteIntervals(pugi::xml_node& parent, const QList<QTime>& times)
{
    // Five times give the pairs 0/1 and 2/3 and leave out the fifth. The test on i + 1 also covers
    // an empty list.
    for (int i = 0; i + 1 < times.size(); i += 2) {
        pugi::xml_node interval = parent.append_child("TimeInterval");
        // The temporary string lives until the end of the statement, and pugixml copies the text
        // within it.
        interval.append_attribute("BeginTime") = TimeText(times.at(i)).c_str();
        interval.append_attribute("EndTime") = TimeText(times.at(i + 1)).c_str();
    }
}

void WriteTask(pugi::xml_node& node, const MonitorTask_t& task)
{
    node.append_attribute("name") = task.strName.toUtf8().constData();
    // The count is written as it stands, while the loop below is capped. Since the attribute is
    // present in every written task, ReadTask does not have to derive the count from the channels.
    node.append_attribute("windows") = task.nWindows;
    node.append_attribute("spantime") = task.nSpanTime;
    WriteSplitInfoXml(node, &task.stSplitInfo, 1);
    // Every window of the task, also an empty one; channels under other indexes are not kept.
    const int windows = qMin(task.nWindows, kMaxWrittenWindows);
    // A zero or negative count writes no window. Numbering the elements from 0 lets ReadTask put
    // the channels back under the same keys.
    for (int index = 0; index < windows; ++index) {
        pugi::xml_node window = node.append_child("Window");
        window.append_attribute("WndNo") = index;
        const auto channels = task.mapWndChnls.constFind(index);
        // The empty window element is already in place at this point, so the window keeps its
        // number in the file.
        if (channels == task.mapWndChnls.cend())
            continue;
        for (const ChnlInfo_t& chnl : channels.value()) {
            pugi::xml_node channel = window.append_child("Channel");
            channel.append_attribute("ChannelId") = chnl.strChnlId.c_str();
            channel.append_attribute("StreamType") = chnl.nStreamType;
            channel.append_attribute("TimeSpan") = chnl.nTimeSpan;
            channel.append_attribute("PrePosition") = chnl.nPrePosition;
        }
    }
}

void WritePlan(pugi::xml_node& node, const TaskPlanInfo_t& plan)
{
    node.append_attribute("planname") = plan.strPlanName.toUtf8().constData();
    for (const MonitorTask_t& task : plan.lstTasks) {
        pugi::xml_node element = node.append_child("Task");
        WriteTask(element, task);
    }
    pugi::xml_node day = node.append_child("DayPlan");
    WriteIntervals(day, plan.lstDayPlan);
    pugi::xml_node week = node.append_child("WeekPlan");
    // All days are written, also those without intervals, and the index is the number that
    // ReadWeekPlan uses to find the list again.
    for (int index = 0; index < int(plan.arrWeekPlan.size()); ++index) {
        pugi::xml_node element = week.append_child("Day");
        element.append_attribute("DayInWeek") = index;
        WriteIntervals(element, plan.arrWeekPlan[size_t(index)]);
    }
}
} // namespace

void ReadTaskScheme(const pugi::xml_document& document, QList<TaskPlanInfo_t>* plans, bool* weekPlan)
{
    const pugi::xml_node scheme = document.child(kRootName);
    // Either output may be null. The flag is delivered even when no plans are asked for.
    if (weekPlan != nullptr)
        *weekPlan = scheme.attribute("BeWeekPlan").as_bool(false);
    if (plans == nullptr)
        return;
    // Any child element counts as a plan, whatever its name. Plans are appended without clearing,
    // so what the caller's list already holds stays in front.
    for (pugi::xml_node plan = NextElement(scheme.first_child()); plan; plan = NextElement(plan.next_sibling()))
        plans->append(ReadPlan(plan));
}

void WriteTaskScheme(pugi::xml_document& document, const QList<TaskPlanInfo_t>& plans, bool weekPlan)
{
    // Without the reset a second root would be added behind the first, and the declaration would
    // no longer come first.
    document.reset();
    pugi::xml_node decl = document.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version") = "2.0";
    root.append_attribute("BeWeekPlan") = weekPlan ? "true" : "false";
    for (const TaskPlanInfo_t& plan : plans) {
        pugi::xml_node element = root.append_child("Plan");
        WritePlan(element, plan);
    }
}
