#include "support/onlinedeviceid.h"

#include <vector>

#include "meridlogic/idevicemanager.h"

qint64 OnlineDeviceId(MeridLogic::IDeviceManager* devices, const char* name)
{
    if (devices == nullptr)
        return -1;
    std::vector<MeridLogic::LogicDeviceInfo> all;
    devices->GetDeviceMap(all);
    for (const auto& device : all) {
        if (device.m_name == name && devices->IsDeviceOnline(device.m_id))
            return device.m_id;
    }
    return -1;
}
