#include "VideoTalk/CardManager/videotalkpersondatamanage.h"

#include <cstdlib>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {

constexpr int kIntercomDeviceType = 10;

std::vector<int64_t> AllDevices(MeridLogic::IDeviceManager* devices)
{
    std::vector<int64_t> all;
    devices->GetAllDevices(all);
    return all;
}

bool IsOnlineIntercom(MeridLogic::IDeviceManager* devices, int64_t id)
{
    return devices->IsDeviceOnline(id) && devices->GetDeviceType(id) == kIntercomDeviceType;
}

} // namespace

void VideoTalkPersonDataManage::GetOnlineIntercomDevices(QList<qint64>& out)
{
    out.clear();
    m_knownDevices.clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices)
        return;
    for (const int64_t id : AllDevices(devices)) {
        if (devices->IsDeviceOnline(id)) {
            if (devices->GetDeviceType(id) == kIntercomDeviceType) {
                out.append(id);
                m_knownDevices.append(id);
            }
        } else {
            // An offline device never told its type for sure, so it may hold cards.
            m_knownDevices.append(id);
        }
    }
}

void VideoTalkPersonDataManage::GetUnassignedIntercomDevices(QList<qint64>& out)
{
    out.clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices)
        return;
    for (const int64_t id : AllDevices(devices)) {
        if (!IsOnlineIntercom(devices, id))
            continue;
        MeridLogic::IDevice* device = devices->GetDevice(id);
        if (!device)
            continue;
        const int building = std::atoi(device->GetBuildingNo().c_str());
        const int unit = std::atoi(device->GetUnitNo().c_str());
        if (building == 0 && unit == 0)
            out.append(id);
        device->Release();
    }
}

void VideoTalkPersonDataManage::FilterIntercomDevices(QList<qint64>& list)
{
    QList<qint64> scratch;
    GetOnlineIntercomDevices(scratch);
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!m_knownDevices.contains(list.at(i)))
            list.removeAt(i);
    }
}

void VideoTalkPersonDataManage::FilterIntercomDevices(std::vector<int64_t>& list)
{
    QList<qint64> scratch;
    GetOnlineIntercomDevices(scratch);
    std::vector<int64_t> kept;
    kept.reserve(list.size());
    for (const int64_t id : list) {
        if (m_knownDevices.contains(id))
            kept.push_back(id);
    }
    list.swap(kept);
}

void VideoTalkPersonDataManage::KeepOnlineIntercomDevices(QList<qint64>& list)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    for (int i = list.size() - 1; i >= 0; --i) {
        const qint64 id = list.at(i);
        if (!devices || !IsOnlineIntercom(devices, id))
            list.removeAt(i);
    }
}

QString VideoTalkPersonDataManage::GetDeviceName(qint64 deviceId) const
{
    if (deviceId <= 0 || !m_services.deviceManager)
        return QString();
    MeridLogic::LogicDeviceInfo info;
    if (m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return QString();
    return QString::fromStdString(info.m_name);
}
