#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::ShowPtzFunction(int /*command*/, int /*parameter*/) {}
void QRealRightBar::PtzCommand(int /*code*/, bool /*writeLog*/) {}
bool QRealRightBar::IsPtzPositioningOn() { return false; }
bool QRealRightBar::IsPtzMouseControlOn() { return false; }
void QRealRightBar::ResetPtzPositioning() {}
void QRealRightBar::ResetPtzMouseControl() {}
void QRealRightBar::ClearPtzChannelStates() {}
void QRealRightBar::ResetChannelAux(const char* /*cameraId*/) {}
int QRealRightBar::StopChannelPtzAction(const char* /*cameraId*/) { return -1; }
void QRealRightBar::MovePtzWndModes(int /*targetWnd*/, int /*sourceWnd*/) {}
void QRealRightBar::SetPtzChannel(int /*wnd*/, const char* /*cameraId*/, bool /*reset*/) {}
void QRealRightBar::SetPtzEnabled(bool enabled) { m_ptzEnabled = enabled; }
void QRealRightBar::ShowPtzPad() {}
void QRealRightBar::HidePtzPad() {}
void QRealRightBar::ShowFocusArea(bool /*compact*/) {}
void QRealRightBar::HideFocusArea() {}
int QRealRightBar::ClassifyPtzDevice(const std::string& /*cameraId*/) { return -1; }
void QRealRightBar::UpdatePTZArea() {}
void QRealRightBar::OnEmapVideoChanged(std::string /*strCameraID*/) {}
void QRealRightBar::OnPtzAdvanced(bool /*bAdvanced*/) {}
void QRealRightBar::OnSwapFocusPTZ() {}
void QRealRightBar::OnSwitchFocus() {}
void QRealRightBar::OnSwapFishLinkMode() {}
void QRealRightBar::SetFishLinkModeAndUpdateBtn(bool bOn) { m_fishLinkMode = bOn; }
void QRealRightBar::OnCloseFishLinkWnd() {}
void QRealRightBar::OnCloseMasterSlaveTrackWnd() {}
void QRealRightBar::onInsertEmap(qlonglong /*iMapId*/, qlonglong /*mission*/) {}
void QRealRightBar::onDelEmap(qlonglong /*iMapId*/) {}
void QRealRightBar::onModifyEmap(qlonglong /*iMapId*/) {}
