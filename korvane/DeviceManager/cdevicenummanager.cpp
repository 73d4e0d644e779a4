#include "DeviceManager/cdevicenummanager.h"

#include <vector>

#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

CDeviceNumManager* CDeviceNumManager::s_instance = nullptr;
int CDeviceNumManager::s_ipc = 0;
int CDeviceNumManager::s_dvr = 0;
int CDeviceNumManager::s_nvr = 0;
int CDeviceNumManager::s_ndc = 0;
int CDeviceNumManager::s_matrix = 0;
int CDeviceNumManager::s_bigScreen = 0;
int CDeviceNumManager::s_ost = 0;
int CDeviceNumManager::s_supervisor = 0;
int CDeviceNumManager::s_accessController = 0;
int CDeviceNumManager::s_alarmHost = 0;
int CDeviceNumManager::s_attendance = 0;
int CDeviceNumManager::s_all = 0;

CDeviceNumManager::~CDeviceNumManager() = default;

CDeviceNumManager* CDeviceNumManager::GetInstance()
{
    if (s_instance == nullptr)
        s_instance = new CDeviceNumManager;
    return s_instance;
}

void CDeviceNumManager::ResetDevNum()
{
    s_ipc = s_dvr = s_nvr = s_ndc = s_matrix = s_bigScreen = s_ost = 0;
    s_supervisor = s_accessController = s_alarmHost = s_attendance = s_all = 0;
}

void CDeviceNumManager::UpdateDevNum(MeridLogic::IDeviceManager* deviceManager)
{
    ResetDevNum();
    if (deviceManager == nullptr)
        deviceManager = TalClientApp().m_pDeviceManager;
    if (deviceManager == nullptr)
        return;
    std::vector<int64_t> ids;
    deviceManager->GetAllDevices(ids);
    if (ids.empty())
        return;
    for (int64_t id : ids) {
        const int kind = deviceManager->GetDeviceType(id);
        if (!deviceManager->IsDeviceOnline(id))
            continue;
        switch (kind) {
        case 1: ++s_ipc; break;
        case 2: ++s_dvr; break;
        case 3: ++s_nvr; break;
        case 7: ++s_ndc; break;
        case 8: ++s_matrix; break;
        case 9: ++s_bigScreen; break;
        case 10: ++s_ost; break;
        case 11: ++s_supervisor; break;
        case 12: ++s_accessController; break;
        case 15: ++s_alarmHost; break;
        case 16: ++s_attendance; break;
        default: break;
        }
    }
    s_all = int(ids.size());
}

QString CDeviceNumManager::AddLimitMessage(int listedCount, int maxDeviceCount, bool kindLimits)
{
    if (listedCount >= maxDeviceCount)
        return tr("Device count is more than %1!").arg(maxDeviceCount);
    if (!kindLimits)
        return QString();
    if (GetVideoDevNum() >= 64)
        return tr("Video Device count is more than 64!");
    if (GetSupervisorNum() >= 8)
        return tr("MST count is more than 8!");
    if (GetOstNum() >= 64)
        return tr("OST count is more than 64!");
    return QString();
}
