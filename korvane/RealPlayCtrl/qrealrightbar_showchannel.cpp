#include "RealPlayCtrl/qrealrightbar.h"

#include "RealPlayCtrl/showchannelmodemap.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"

int QRealRightBar::LoadShowChannelModes() { return ShowChannelModeMap::Instance().LoadShowChannelModes(); }
bool QRealRightBar::SaveShowChannelModes() { return ShowChannelModeMap::Instance().SaveShowChannelModes(); }
void QRealRightBar::ResetShowChannelMode(int64_t deviceId) { ShowChannelModeMap::Instance().ResetShowChannelMode(deviceId); }
void QRealRightBar::HideAlarmControllers()
{
    if (m_groupTree != nullptr)
        ShowChannelModeMap::HideAlarmControllers(m_groupTree);
}
