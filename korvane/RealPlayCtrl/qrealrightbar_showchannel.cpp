#include "RealPlayCtrl/qrealrightbar.h"

#include "RealPlayCtrl/showchannelmodemap.h"
#include "meridcomponent/grouptreectrl.h"

// The shown-channel modes are one map for the whole process; every bar reads the file again when it is built,
// so a later tab starts from what an earlier one saved.

int QRealRightBar::LoadShowChannelModes()
{
    return ShowChannelModeMap::Instance().LoadShowChannelModes();
}

bool QRealRightBar::SaveShowChannelModes()
{
    return ShowChannelModeMap::Instance().SaveShowChannelModes();
}

void QRealRightBar::ResetShowChannelMode(int64_t deviceId)
{
    ShowChannelModeMap::Instance().ResetShowChannelMode(deviceId);
}

void QRealRightBar::HideAlarmControllers()
{
    if (m_groupTree != nullptr)
        ShowChannelModeMap::HideAlarmControllers(m_groupTree);
}
