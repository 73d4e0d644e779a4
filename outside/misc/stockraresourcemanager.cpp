#include "misc/stockraresourcemanager.h"

#include <memory>

#include <QFileInfo>
#include <QStorageInfo>

namespace Stockra {

namespace {
std::mutex g_instanceMutex;
std::unique_ptr<CResourceManager> g_instance;
} // namespace

CResourceManager* CResourceManager::Instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance.reset(new CResourceManager);
    return g_instance.get();
}

void CResourceManager::UnInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_instance.reset();
}

int CResourceManager::InsertResource(const char* utf8Path, int type, int alarmType)
{
    // Called from the SDK's callback threads: the instance lock keeps UnInstance from freeing it meanwhile.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        return -1;
    return g_instance->Insert(utf8Path, type, alarmType);
}

int CResourceManager::Insert(const char* utf8Path, int type, int alarmType)
{
    if (!utf8Path || !*utf8Path)
        return -1;
    const QString path = QString::fromUtf8(utf8Path);
    const QFileInfo info(path);
    if (!info.exists())
        return -2;
    std::lock_guard<std::mutex> lock(m_mutex);
    const QStorageInfo storage(info.absolutePath());
    if (!storage.isValid() || storage.bytesAvailable() < m_minFreeBytes)
        return -3;
    m_resources.push_back(Resource{utf8Path, type, alarmType});
    return 0;
}

void CResourceManager::SetMinFreeBytes(int64_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_minFreeBytes = bytes;
}

int64_t CResourceManager::GetMinFreeBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_minFreeBytes;
}

std::vector<CResourceManager::Resource> CResourceManager::GetResources() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resources;
}

} // namespace Stockra
