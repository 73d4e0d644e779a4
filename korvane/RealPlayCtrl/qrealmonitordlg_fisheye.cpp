#include "RealPlayCtrl/qrealmonitordlg.h"

int QRealMonitorDlg::OnMouseRelease(int /*wnd*/, void* /*ctx*/) { return 0; }
int QRealMonitorDlg::OnJustMoveMouse(int /*wnd*/, int /*xStart*/, int /*yStart*/, int /*xStop*/, int /*yStop*/,
                                     void* /*ctx*/)
{
    return 0;
}
void QRealMonitorDlg::LoadFishStatus() {}
bool QRealMonitorDlg::HasFishStatus(const std::string& /*channelId*/) { return false; }
int QRealMonitorDlg::GetFishInstallType(const std::string& /*channelId*/) { return -1; }
int QRealMonitorDlg::GetFishDisplayMode(const std::string& /*channelId*/) { return -1; }
bool QRealMonitorDlg::RemoveFishStatus(const std::string& /*channelId*/) { return false; }
void QRealMonitorDlg::ReOpenFisheye(int /*iWndIndex*/) {}
void QRealMonitorDlg::OnReOpen4KSplit() {}
void QRealMonitorDlg::OnRefreshFishPointLine(int /*iWndIndex*/, int /*nFishSelWndIdx*/) {}
void QRealMonitorDlg::OnFisheyeRefreshTimeOut() {}
void QRealMonitorDlg::OnContinueCaptureForFisheye() {}
void QRealMonitorDlg::OnReOpenFisheye(int /*iPort*/) {}
void QRealMonitorDlg::OnReOpenFisheyeMode() {}
void QRealMonitorDlg::OnFishInstallBtnClicked(int /*nBtnType*/) {}
void QRealMonitorDlg::OnFishDisplayBtnClicked(int /*nBtnType*/) {}
