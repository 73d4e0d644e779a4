#include "meridlogic/clogicmodules.h"

#include <QDir>

#include "wkl/dprintlog.h"

namespace MeridLogic {

int CAccessControl::SetDataPath(const std::string& utf8Folder, const std::string& reserved)
{
    (void)reserved;
    const QString folder = QString::fromUtf8(utf8Folder.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        WKL_ERROR("Access-control data folder %s cannot be used", utf8Folder.c_str());
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataPath = folder.toUtf8().toStdString();
    return 0;
}

std::string CAccessControl::GetDataPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dataPath;
}

int CDevConfigManager::GetDevConfig(int64_t deviceId, int reserved, int code, MasterSlaveInfo_t* info)
{
    (void)reserved;
    if (info == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_masterSlaveCodes[deviceId].push_back(code);
    if (code == 11)
        m_tracking[deviceId] = true;
    else if (code == 12)
        m_tracking[deviceId] = false;
    return 0;
}

std::vector<int> CDevConfigManager::GetMasterSlaveCodes(int64_t deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_masterSlaveCodes.find(deviceId);
    return it != m_masterSlaveCodes.end() ? it->second : std::vector<int>();
}

bool CDevConfigManager::IsTracking(int64_t deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_tracking.find(deviceId);
    return it != m_tracking.end() && it->second;
}

} // namespace MeridLogic
