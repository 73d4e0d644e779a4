#include "RealPlayCtrl/qrealmonitordlg.h"

int QRealMonitorDlg::OnRangeSelect(int /*wnd*/, int /*xStart*/, int /*yStart*/, int /*xStop*/, int /*yStop*/,
                                   void* /*ctx*/)
{
    return 0;
}
int QRealMonitorDlg::OnMouseMove(int /*wnd*/, int /*xStart*/, int /*yStart*/, int /*xStop*/, int /*yStop*/,
                                 void* /*ctx*/)
{
    return 0;
}
int QRealMonitorDlg::OnMousePress(int /*wnd*/, int /*x*/, int /*y*/, void* /*ctx*/) { return 0; }
void QRealMonitorDlg::OnMouseWheel(int /*wnd*/, int /*delta*/) {}
void QRealMonitorDlg::OnPtzBtnClick(int /*wnd*/, int /*btnType*/) {}
