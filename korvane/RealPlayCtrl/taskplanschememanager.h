#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QObject>

#include "RealPlayCtrl/monitorplaninfo.h"

namespace pugi {
class xml_document;
}
class QStringList;
class QWidget;
class IMonitorPlanListener;

// The one store of monitor plans, kept in TaskScheme.xml. Every change is written to the last path at
// once and only then announced to the listeners, in registration order; a change the file does not take
// (a full disk, a folder that cannot be written) is taken back and no listener hears of it, so that what
// the pages show is what the next start reads. GUI thread only, no lock: listeners read the store while
// they are told. A store that has no path yet keeps its changes in memory.
//
// Results: 0 success; -12 no plan of that name; -13 no task of that name in the plan; -14 another plan
// has that name; -15 another task of the plan has that name; -16 the scheme already holds MaxPlanCount
// plans; -17 the plan already holds MaxTaskCount tasks; -18 an empty name, empty list or null pointer
// (or two equal names for SwapTask); -19 the file could not be written (for a change: nothing changed);
// -20 the file cannot be opened or parsed. A failing change leaves the store as it was (AddTasks keeps
// what it appended when it stops at the limit).
class TaskPlanSchemeManager : public QObject
{
    Q_OBJECT
public:
    // The limits bind the changing operations only: a file with more is read whole.
    static constexpr int MaxPlanCount = 10;
    static constexpr int MaxTaskCount = 50;
    static constexpr int MaxWindowChannelCount = 128;
    static constexpr int MaxPlanNameLength = 50;
    static constexpr int MaxTaskNameLength = 50;

    TaskPlanSchemeManager();
    // Saves once more, to the last path.
    ~TaskPlanSchemeManager() override;

    // Path in the local 8-bit code page. Replaces every plan by the file's content, repaired (see
    // CheckTaskPlan), tells the listeners and rewrites the file in the writer's form. The path is
    // remembered also when the file does not parse; then -20 and the store is left empty. A file that
    // exists but does not parse is first copied aside, to the first free "<path>.damaged",
    // "<path>.damaged.2", ..., so that the empty scheme the next save writes does not take the only copy
    // of the plans.
    int LoadScheme(const char* path);
    // Writes every plan to path, or to the last path when path is null. With a path: 0 (the path is then
    // the last path) or -19. With null: 0 whatever the write gave.
    int SaveScheme(const char* path);
    // The file last loaded or successfully saved to a given path; empty before.
    std::string LastPath() const { return m_lastPath; }

    int AddTask(const QString& planName, const MonitorTask_t& task);
    // Appends every task whose name is new to the plan (tasks without a name are skipped); -17 when the
    // plan fills up, keeping what was appended.
    int AddTasks(const QString& planName, const QList<MonitorTask_t>& tasks);
    // Replaces the named task in place; it may keep its name or take one no other task has.
    int ModifyTask(const QString& planName, const QString& oldTaskName, const MonitorTask_t& task);
    // Before the anchor task, or at the end when no task has the anchor's name.
    int InsertTask(const QString& planName, const QString& anchorTaskName, const MonitorTask_t& task);
    int DeleteTask(const QString& planName, const QString& taskName);
    int SwapTask(const QString& planName, const QString& taskNameA, const QString& taskNameB);

    int AddTaskPlan(const TaskPlanInfo_t& plan);
    // Replaces the named plan whole (name, schedules and tasks) in place.
    int ModifyTaskPlan(const QString& oldPlanName, const TaskPlanInfo_t& plan);
    int DeleteTaskPlan(const QString& planName);
    // Several plans and the day/week flag in one write, so that the file holds all of the change or none of
    // it. Each record replaces, whole and in place, the plan of its own name; -12 when a name is missing and
    // -18 for an empty one (nothing changed either way).
    int ModifyTaskPlans(const QList<TaskPlanInfo_t>& plans, bool dayPlan);
    // The named plans removed in one write; names no plan has are passed over (-12 when none is found).
    int DeleteTaskPlans(const QStringList& planNames);

    int GetAllPlanNames(QStringList* out) const;
    int GetPlanCount() const { return m_lstPlans.size(); }
    int GetTaskPlan(const QString& planName, TaskPlanInfo_t* out) const;
    // The list is emptied also when the plan is missing.
    int GetAllTaskNames(const QString& planName, QStringList* out) const;
    int GetTask(const QString& planName, const QString& taskName, MonitorTask_t* out) const;

    // The scheme follows the day schedule unless it follows the week schedules.
    bool IsDayPlan() const { return !m_bWeekPlan; }
    // Saves and tells the listeners; the new IsDayPlan, which is the old one when the file did not take it.
    bool SetDayPlan(bool day);

    // Tells the operator that a change of the plans was not saved, naming the file; for the editors, on -19.
    void ShowNotSaved(QWidget* parent) const;

    // Each listener once, in registration order; not owned. 0, or -18 for null.
    int AddListener(IMonitorPlanListener* listener);
    int RemoveListener(IMonitorPlanListener* listener);

private:
    // After a load: the first plan of a name and the first task of a name in a plan stay; a stay time of
    // 0 or less becomes 10; channels without identifier go, and windows left without channels.
    void CheckTaskPlan();
    // The tail of every change: the save to the last path, then the listeners. When the file does not
    // take it, the plans and the day/week flag go back to what they were before (given) and -19; else 0.
    int StoreChange(const QList<TaskPlanInfo_t>& plansBefore, bool weekBefore);
    void NotifyListeners();
    bool WriteTo(const std::string& path);
    int FindPlan(const QString& planName) const;
    static int FindTask(const TaskPlanInfo_t& plan, const QString& taskName);

    QList<TaskPlanInfo_t> m_lstPlans;
    bool m_bWeekPlan = false;
    std::vector<IMonitorPlanListener*> m_listeners;
    std::string m_lastPath;
    // Scratch buffer of every load and save.
    std::unique_ptr<pugi::xml_document> m_document;
};
