#include "RealPlayCtrl/ivslaunchparam.h"
#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::OpenIvsChannelConfig(const IvsLaunchParam& /*param*/) {}
