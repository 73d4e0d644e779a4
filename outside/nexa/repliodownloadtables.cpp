#include "nexa/repliocomponents.h"

#include "wkl/dmutex.h"

namespace Nexa {

// The component's two task tables. The download list fills and empties them; the component's own threads
// and the record page read them, so every access goes through the one lock.
struct IDownloadComponent::TaskTables
{
    wkl::DMutex lock;
    DownloadTaskMap downloading;
    DownloadTaskMap downloaded;
};

namespace {
std::vector<PlayBackCtrl_DownLoad_InfoPtr> Snapshot(wkl::DMutex& lock, const IDownloadComponent::DownloadTaskMap& tasks)
{
    wkl::DAutoLock hold(lock);
    std::vector<PlayBackCtrl_DownLoad_InfoPtr> out;
    out.reserve(tasks.size());
    for (const auto& entry : tasks)
        out.push_back(entry.second);
    return out;
}
} // namespace

IDownloadComponent::IDownloadComponent() : m_tables(new TaskTables) {}

IDownloadComponent::~IDownloadComponent() = default;

IDownloadComponent::DownloadTaskMap& IDownloadComponent::GetDownloadingTasks()
{
    return m_tables->downloading;
}

IDownloadComponent::DownloadTaskMap& IDownloadComponent::GetDownloadedTasks()
{
    return m_tables->downloaded;
}

wkl::DMutex& IDownloadComponent::GetTaskLock()
{
    return m_tables->lock;
}

std::vector<PlayBackCtrl_DownLoad_InfoPtr> IDownloadComponent::GetDownloadingList()
{
    return Snapshot(m_tables->lock, m_tables->downloading);
}

std::vector<PlayBackCtrl_DownLoad_InfoPtr> IDownloadComponent::GetDownloadedList()
{
    return Snapshot(m_tables->lock, m_tables->downloaded);
}

} // namespace Nexa
