#include "RealPlayCtrl/taskplanschememanager.h"

#include <algorithm>

#include <QSemaphoreReleaser>
#include <QString>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"

namespace {
const char* const kRootName = "MonitorPlanScheme";

[[maybe_unused]] const bool s_taskSchemeRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("TaskScheme.xml"), {{}, QLatin1String(kRootName), {}});
} // namespace

TaskPlanSchemeManager::TaskPlanSchemeManager()
    : m_semaphore(SemaphorePermits)
{
}

TaskPlanSchemeManager::~TaskPlanSchemeManager()
{
    SaveScheme(nullptr);
}

int TaskPlanSchemeManager::LoadScheme(const char* path)
{
    {
        m_semaphore.acquire(SemaphorePermits);
        QSemaphoreReleaser releaser(m_semaphore, SemaphorePermits);

        m_document.reset();
        const std::string file = path ? path : "";
        const pugi::xml_parse_result parsed =
            m_document.load_file(file.c_str(), pugi::parse_default, pugi::encoding_auto);
        m_lastPath = file;
        if (!parsed) {
            // An unreadable file leaves an empty scheme, which the next save writes in its place.
            m_document.reset();
            return -20;
        }
    }
    // Outside the lock: listeners read the new plans while they are told.
    NotifyPlanChange();
    return 0;
}

int TaskPlanSchemeManager::SaveScheme(const char* path)
{
    m_semaphore.acquire(1);
    QSemaphoreReleaser releaser(m_semaphore, 1);

    if (!path) {
        if (!m_lastPath.empty())
            WriteDocument(m_lastPath);
        return 0;
    }
    const std::string target = path;
    if (!WriteDocument(target))
        return -19;
    m_lastPath = target;
    return 0;
}

std::string TaskPlanSchemeManager::LastPath() const
{
    return m_lastPath;
}

bool TaskPlanSchemeManager::WriteDocument(const std::string& path)
{
    if (path.empty())
        return false;
    pugi::xml_document out;
    pugi::xml_node decl = out.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    const pugi::xml_node scheme = m_document.child(kRootName);
    if (scheme) {
        out.append_copy(scheme);
    } else {
        pugi::xml_node root = out.append_child(kRootName);
        root.append_attribute("version") = "2.0";
        root.append_attribute("BeWeekPlan") = "false";
    }

    return SaveXmlWhole(out, QString::fromLocal8Bit(path.c_str()));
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

void TaskPlanSchemeManager::NotifyPlanChange()
{
    // A listener may remove itself while it is told.
    const std::vector<IMonitorPlanListener*> listeners = m_listeners;
    for (IMonitorPlanListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OnMonitorPlanChange();
    }
}
