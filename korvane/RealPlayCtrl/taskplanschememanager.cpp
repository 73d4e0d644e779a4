#include "RealPlayCtrl/taskplanschememanager.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

#include <pugixml.hpp>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/taskplanschemexml.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "wkl/dprintlog.h"

namespace {
[[maybe_unused]] const bool s_taskSchemeRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("TaskScheme.xml"), {{}, QStringLiteral("MonitorPlanScheme"), {}});

QString LocalPath(const std::string& path)
{
    return QString::fromLocal8Bit(path.c_str());
}

// An identifier names a device, a kind and two numbers, joined by "$".
bool HasFourFields(const std::string& id)
{
    return std::count(id.begin(), id.end(), '$') == 3;
}

} // namespace

TaskPlanSchemeManager::TaskPlanSchemeManager() : m_document(new pugi::xml_document) {}

TaskPlanSchemeManager::~TaskPlanSchemeManager()
{
    SaveScheme(nullptr);
}

int TaskPlanSchemeManager::LoadScheme(const char* path)
{
    m_lstPlans.clear();
    m_document->reset();
    const std::string file = path ? path : "";
    m_lastPath = file;
    if (file.empty())
        return -20;
    // A damaged file (also one of another kind) is set aside and its last good copy read in its place, with
    // a note for the operator; a file that still is not a scheme is neither read nor rewritten here.
    const QString usable = Facetta::VudeveFun::GetHasBackupConfigFileName(LocalPath(file));
    if (!Facetta::VudeveFun::IsUsable(usable, LocalPath(file)))
        return -20;
    if (!m_document->load_file(QFile::encodeName(usable).constData(), pugi::parse_default, pugi::encoding_auto)) {
        m_document->reset();
        return -20;
    }
    ReadTaskScheme(*m_document, &m_lstPlans, &m_bWeekPlan);
    CheckTaskPlan();
    NotifyListeners();
    // The file in the writer's form; one that cannot be rewritten now still holds what was read.
    SaveScheme(nullptr);
    return 0;
}

int TaskPlanSchemeManager::SaveScheme(const char* path)
{
    if (path == nullptr) {
        WriteTo(m_lastPath);
        return 0;
    }
    const std::string target = path;
    if (!WriteTo(target))
        return -19;
    m_lastPath = target;
    return 0;
}

bool TaskPlanSchemeManager::WriteTo(const std::string& path)
{
    WriteTaskScheme(*m_document, m_lstPlans, m_bWeekPlan);
    if (path.empty())
        return false;
    return SaveXmlWhole(*m_document, LocalPath(path));
}

void TaskPlanSchemeManager::CheckTaskPlan()
{
    QSet<QString> planNames;
    for (auto plan = m_lstPlans.begin(); plan != m_lstPlans.end();) {
        if (planNames.contains(plan->strPlanName)) {
            plan = m_lstPlans.erase(plan);
            continue;
        }
        planNames.insert(plan->strPlanName);
        QSet<QString> taskNames;
        for (auto task = plan->lstTasks.begin(); task != plan->lstTasks.end();) {
            if (taskNames.contains(task->strName)) {
                task = plan->lstTasks.erase(task);
                continue;
            }
            taskNames.insert(task->strName);
            for (auto window = task->mapWndChnls.begin(); window != task->mapWndChnls.end();) {
                QList<ChnlInfo_t>& channels = window.value();
                for (auto channel = channels.begin(); channel != channels.end();) {
                    if (channel->nTimeSpan <= 0)
                        channel->nTimeSpan = 10;
                    if (channel->strChnlId.empty()) {
                        channel = channels.erase(channel);
                        continue;
                    }
                    if (!HasFourFields(channel->strChnlId))
                        qDebug() << "TaskPlanSchemeManager::CheckTaskPlan  unknown strChnlId!";
                    ++channel;
                }
                window = channels.isEmpty() ? task->mapWndChnls.erase(window) : std::next(window);
            }
            ++task;
        }
        ++plan;
    }
}

int TaskPlanSchemeManager::StoreChange(const QList<TaskPlanInfo_t>& plansBefore, bool weekBefore)
{
    if (!m_lastPath.empty() && !WriteTo(m_lastPath)) {
        m_lstPlans = plansBefore;
        m_bWeekPlan = weekBefore;
        WKL_ERROR("%s could not be written; the plan change was taken back", m_lastPath.c_str());
        return -19;
    }
    NotifyListeners();
    return 0;
}

void TaskPlanSchemeManager::NotifyListeners()
{
    // A listener may remove itself, or another, while it is told.
    const std::vector<IMonitorPlanListener*> listeners = m_listeners;
    for (IMonitorPlanListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OnMonitorPlanChange();
    }
}

bool TaskPlanSchemeManager::SetDayPlan(bool day)
{
    const bool weekBefore = m_bWeekPlan;
    m_bWeekPlan = !day;
    StoreChange(m_lstPlans, weekBefore);
    return IsDayPlan();
}

void TaskPlanSchemeManager::ShowNotSaved(QWidget* parent) const
{
    LXGUI::LXMessageBox::ShowInformation(
        parent, QCoreApplication::translate("TaskPlanSchemeManager", "Prompt"),
        QCoreApplication::translate("TaskPlanSchemeManager",
                                    "The plan change is not saved: the file %1 could not be written. Check that "
                                    "the configuration folder can be written and the disk has room, then try "
                                    "again.")
            .arg(QDir::toNativeSeparators(LocalPath(m_lastPath))),
        LXGUI::LXMessageBox::Yes);
}

int TaskPlanSchemeManager::AddListener(IMonitorPlanListener* listener)
{
    if (listener == nullptr)
        return -18;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
    return 0;
}

int TaskPlanSchemeManager::RemoveListener(IMonitorPlanListener* listener)
{
    if (listener == nullptr)
        return -18;
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
    return 0;
}

int TaskPlanSchemeManager::FindPlan(const QString& planName) const
{
    for (int i = 0; i < m_lstPlans.size(); ++i) {
        if (m_lstPlans.at(i).strPlanName == planName)
            return i;
    }
    return -1;
}

int TaskPlanSchemeManager::FindTask(const TaskPlanInfo_t& plan, const QString& taskName)
{
    for (int i = 0; i < plan.lstTasks.size(); ++i) {
        if (plan.lstTasks.at(i).strName == taskName)
            return i;
    }
    return -1;
}
