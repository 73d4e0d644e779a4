/*
 * Goes through the device's channel ids and returns the first whose record has the wanted kind and
 * number; ids without a readable record are passed over.
 */
#include "support/devicechannelkey.h"

#include <vector>

#include "meridlogic/idevicemanager.h"

qint64 DeviceChannelKey(MeridLogic::IDeviceManager* devices, qint64 device, int kind, int number)
{
    if (devices == nullptr)
        return -1;
    std::vector<int64_t> ids;
    devices->GetDeviceChannels(device, ids);
    for (const int64_t id : ids) {
        MeridLogic::ChannelRecord record;
        if (devices->GetChannel(id, record) == 0 && record.m_kind == kind && record.m_number == number)
            return id;
    }
    return -1;
}
