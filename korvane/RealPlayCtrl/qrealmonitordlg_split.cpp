#include "RealPlayCtrl/qrealmonitordlg.h"

void QRealMonitorDlg::OnMonitorPlanChange()
{
    emit sgnOnMonitorPlanChange();
}

void QRealMonitorDlg::FillRecoverInfo(QRecoverSubWndReal& /*info*/) {}
void QRealMonitorDlg::OnNormalSplit(int /*nIndex*/) {}
void QRealMonitorDlg::OnCustomSplit(int /*id*/) {}
void QRealMonitorDlg::OnSpecialSplit(int /*id*/) {}
void QRealMonitorDlg::OnScaleChanged(int /*nScale*/) {}
void QRealMonitorDlg::OnMonitorPlanChanged(int nPlanId) { m_planPosition = nPlanId; }
void QRealMonitorDlg::OnMonitorPlanStoreChange() {}
void QRealMonitorDlg::OnTourStart() {}
void QRealMonitorDlg::OnTourStop() {}
void QRealMonitorDlg::OnOpenVideoNotify(int /*nWndId*/, std::string /*strCameraId*/, int /*nDevType*/) {}
void QRealMonitorDlg::OnCloseVideoNotify(int /*wnd*/, int /*devType*/, std::string /*channelId*/) {}
void QRealMonitorDlg::OnChangeCurrentWndPage(int /*page*/) {}
void QRealMonitorDlg::OnRefreshSliceBtn() {}
void QRealMonitorDlg::OnRightbarInsertEmap() {}
