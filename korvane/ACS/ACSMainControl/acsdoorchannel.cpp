/*
 * Goes through the device's channels in the order the device manager lists them and takes the
 * first door with the wanted number. A channel that cannot be read is skipped, and door is written
 * only when one is found.
 */
#include "ACS/ACSMainControl/acsdoorchannel.h"

#include <vector>

#include "meridlogic/idevicemanager.h"

namespace AccessControlUI {

bool FindDoorChannel(MeridLogic::IDeviceManager* devices, int64_t deviceId, int doorNo,
                     MeridLogic::ChannelRecord& door)
{
    std::vector<int64_t> channelIds;
    if (!devices || devices->GetDeviceChannels(deviceId, channelIds) != 0)
        return false;
    for (int64_t channelId : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor &&
            channel.m_number == doorNo) {
            door = channel;
            return true;
        }
    }
    return false;
}

} // namespace AccessControlUI
