#include "RealPlayCtrl/qrealmonitordlg.h"

void QRealMonitorDlg::ShowWndContextMenu() {}
