// Door channels of the device manager by device and door index, and back.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "meridlogic/idevicemanager.h"

int64_t RightManagerAnalyse::GetDoorChannelId(int64_t deviceId, int doorIndex) const
{
    MeridLogic::ChannelRecord door;
    return AccessControlUI::FindDoorChannel(m_deviceManager, deviceId, doorIndex, door) ? door.m_id : -1;
}

std::string RightManagerAnalyse::GetDoorChannelName(int64_t deviceId, int doorIndex, int64_t& channelId) const
{
    MeridLogic::ChannelRecord door;
    if (!AccessControlUI::FindDoorChannel(m_deviceManager, deviceId, doorIndex, door))
        return std::string();
    channelId = door.m_id;
    return door.m_name;
}

void RightManagerAnalyse::GetDoorOfChannel(int64_t channelId, int64_t& deviceId, int& doorIndex) const
{
    MeridLogic::ChannelRecord channel;
    if (!m_deviceManager || m_deviceManager->GetChannel(channelId, channel) != 0
        || channel.m_kind != MeridLogic::ChannelDoor)
        return;
    deviceId = channel.m_deviceId;
    doorIndex = channel.m_number;
}
