#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::DealDeviceCommand(qint64 /*deviceId*/, int /*code*/, const std::vector<std::string>& /*channels*/)
{
}
void QRealRightBar::DealChannelCommand(const char* /*channelId*/, int /*code*/) {}
