#include "RealPlayCtrl/qrealmonitordlg.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>

bool QRealMonitorDlg::OnKeyPress(QKeyEvent* /*event*/)
{
    return true;
}

bool QRealMonitorDlg::OnKeyRelease(QKeyEvent* /*event*/)
{
    return false;
}

void QRealMonitorDlg::customEvent(QEvent* event)
{
    QFrame::customEvent(event);
}

void QRealMonitorDlg::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
}

void QRealMonitorDlg::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
}
