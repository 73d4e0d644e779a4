#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::OpenIvsChannelConfig(const IvsLaunchParam& param)
{
    LaunchIvsRuleSettings(param, this);
}
