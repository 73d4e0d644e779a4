#include "RealPlayCtrl/qrealrightbar.h"

int QRealRightBar::LoadShowChannelModes() { return -1; }
bool QRealRightBar::SaveShowChannelModes() { return false; }
void QRealRightBar::ResetShowChannelMode(int64_t /*deviceId*/) {}
void QRealRightBar::HideAlarmControllers() {}
