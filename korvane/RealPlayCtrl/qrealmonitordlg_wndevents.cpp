#include "RealPlayCtrl/qrealmonitordlg.h"

int QRealMonitorDlg::OnClick(int /*wnd*/, int /*x*/, int /*y*/, void* /*ctx*/) { return 0; }
int QRealMonitorDlg::OnDBClick(int /*wnd*/, int /*x*/, int /*y*/, void* /*ctx*/) { return 0; }
int QRealMonitorDlg::OnRClick(int /*wnd*/, int /*x*/, int /*y*/, void* /*ctx*/) { return 0; }
int QRealMonitorDlg::OnPlayCtrlCommand(int /*wnd*/, int /*btnType*/, void* /*ctx*/) { return 0; }
int QRealMonitorDlg::OnTreeItemDropped(void* /*data*/, void* /*kind*/) { return 0; }
int QRealMonitorDlg::OnChangeWndOrder(int /*srcWnd*/, int /*dstWnd*/) { return 0; }
void QRealMonitorDlg::FollowSelectedWndSound(bool /*active*/) {}
void QRealMonitorDlg::OnKeyPressed(QKeyEvent* /*event*/) {}
void QRealMonitorDlg::OnFullScreen() {}
void QRealMonitorDlg::OnUpdateLocalRecState(int /*wnd*/, int /*state*/) {}
void QRealMonitorDlg::OnCloseAllWndRequest() {}
void QRealMonitorDlg::OnPicAccessCtrlKeyPressed(QKeyEvent* /*event*/) {}
void QRealMonitorDlg::OnVideoColorAdjustCtrlKeyPressed(QKeyEvent* /*event*/) {}
