#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QSemaphore>

#include <pugixml.hpp>

#include "RealPlayCtrl/taskplaninfo.h"

class QStringList;

// The store of monitor plans, TaskScheme.xml. Changing operations hold all permits of its semaphore,
// reading ones a single permit, so a load never overlaps a save.
//
// The plans are kept as the document that was read; the plan records and their editing operations
// build on this document.
class IMonitorPlanListener;

class TaskPlanSchemeManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int SemaphorePermits = 255;

    TaskPlanSchemeManager();
    // Saves once more, to the remembered path.
    ~TaskPlanSchemeManager() override;

    // Path in the local 8-bit code page. Replaces the plans by the file's content and remembers the path
    // (also when the file does not parse). 0, or -20 when the file cannot be opened or parsed.
    int LoadScheme(const char* path);
    // Writes the plans to path, or to the remembered path when path is null, with tab indentation.
    // 0 on success (a given path is then remembered); -19 when writing to a given path failed. With a
    // null path the outcome is not reported.
    int SaveScheme(const char* path);

    // A plan as a record (taskplanschememanager_plans.cpp): of several plans or tasks of one name the first
    // counts, a channel without identifier is left out, and a stay time of 0 or less reads 10. 0; -18 for an
    // empty name or a null record; -12 when no plan has the name.
    int GetTaskPlan(const QString& planName, struct TaskPlanInfo_t* plan);
    // False when the scheme follows the week plans.
    bool IsDayPlan();

    // The remembered path, empty before the first load or save.
    std::string LastPath() const;

    // Listeners of plan changes: each is added once; 0, or -18 for null.
    int AddListener(IMonitorPlanListener* listener);
    int RemoveListener(IMonitorPlanListener* listener);

    // Plans and tasks as the save-view dialog uses them; changes are saved to the remembered path at once.
    static constexpr int MaxTaskCount = 50;
    int GetPlanCount();
    // 0, or -18 for a null list.
    int GetAllPlanNames(QStringList* out);
    // The list is emptied first. 0; -18 for an empty name or a null list; -12 when no plan has the name.
    int GetAllTaskNames(const QString& planName, QStringList* out);
    // Appends the task to the plan. 0; -18 empty names; -12 no such plan; -15 name taken; -17 plan full.
    int AddTask(const QString& planName, const TaskInfo_t& task);
    // 0; -18 empty names; -12 no such plan; -13 no such task.
    int DeleteTask(const QString& planName, const QString& taskName);

private:
    bool WriteDocument(const std::string& path);
    // Every changing operation calls it after its change, with the semaphore released.
    void NotifyPlanChange();
    pugi::xml_node FindPlan(const QString& planName) const;
    static pugi::xml_node FindTask(const pugi::xml_node& plan, const QString& taskName);

    QSemaphore m_semaphore;
    pugi::xml_document m_document;
    std::string m_lastPath;
    std::vector<IMonitorPlanListener*> m_listeners;
};
