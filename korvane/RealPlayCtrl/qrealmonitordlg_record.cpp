#include "RealPlayCtrl/qrealmonitordlg.h"

int QRealMonitorDlg::ResponseEvent(const MeridLogic::LogicEvent* /*event*/) { return 0; }
int QRealMonitorDlg::NotifyEvent(const MeridLogic::LogicEvent* /*event*/) { return 0; }
int QRealMonitorDlg::OnGetStreamResult(int /*result*/, long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnCloseStreamResult(int /*result*/, long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnStreamRunState(int /*runState*/, long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnReGetStreamResult(int /*result*/, long /*oldSession*/, long /*newSession*/, void* /*state*/)
{
    return 0;
}
int QRealMonitorDlg::OnFirstStreamOccur(int /*result*/, long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnStreamNotify(long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnStreamTimeOut(long /*session*/, void* /*state*/) { return 0; }
int QRealMonitorDlg::OnOpenFailedNotify(int /*code*/, long /*session*/) { return 0; }
int QRealMonitorDlg::OnRecordNotify(int /*recordHandle*/, const Nexa::RecordNotifyInfo_t* /*info*/) { return 0; }
int QRealMonitorDlg::OnRecordFailed(int /*recordHandle*/, const Nexa::RecordNotifyInfo_t* /*info*/) { return 0; }
int QRealMonitorDlg::OnVideoStateChanged(const char* /*chnlId*/, int /*state*/) { return 0; }
int QRealMonitorDlg::ToggleLocalRecord(int /*wnd*/) { return -1; }
int QRealMonitorDlg::StopLocalRecord(int /*wnd*/) { return 0; }
