#include "RealPlayCtrl/qrealmonitordlg.h"

int QRealMonitorDlg::TemperatureCallback(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    return message == nullptr || user == nullptr ? -1 : 0;
}
void QRealMonitorDlg::OnDeviceStatusChanged(int64_t /*iUniqueID*/, bool /*bOnline*/) {}
void QRealMonitorDlg::OnDeviceRemove(int64_t /*iUniqueID*/) {}
void QRealMonitorDlg::OnNotification(QString /*strTitle*/, QString /*strContext*/, int /*eType*/) {}
void QRealMonitorDlg::OnQueryTemperFinished(int64_t /*iDevID*/, int /*iChnlID*/, int /*iX*/, int /*iY*/,
                                            float /*fTemper*/, int /*iTemperUnit*/)
{
}
void QRealMonitorDlg::OnShowTip(QString /*str*/) {}
