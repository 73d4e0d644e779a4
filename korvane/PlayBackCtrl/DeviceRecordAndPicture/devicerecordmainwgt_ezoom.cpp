// Electronic zoom of the record page's windows: the per-window switch and what follows it.

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "nexa/sketraivsdraw.h"

void DeviceRecordMainWgt::SwitchEZoom(int wnd)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (m_pVideoPlayDlg == nullptr || info == nullptr)
        return;
    // The analysis overlays take the state opposite to the zoom about to be set: a zoomed picture shows none.
    SetWndIvsRule(wnd, info->bEZoom != 0);
    SetWndIvsObj(wnd, info->bEZoom != 0);
    if (info->bEZoom == 1) {
        info->bEZoom = 0;
        // The rectangle (1, 1)-(1, 1) puts every region of the window back to the whole picture.
        if (m_pZoomManager)
            m_pZoomManager->ZoomByRect(WndSurface(wnd), wnd, 1, 1, 1, 1, 1, true);
    } else {
        info->bEZoom = 1;
    }
    const bool on = info->bEZoom == 1;
    m_pVideoPlayDlg->SetBtnState(4, on ? 1 : 0);
    m_pVideoPlayDlg->SetWndEZoom(wnd, on);
    m_pVideoPlayDlg->SetWndZoomed(wnd, on);
    if (m_pIvsDrawComponent != nullptr) {
        for (int kind = 1; kind <= 3; ++kind)
            m_pIvsDrawComponent->EnableDraw(info->nPort, kind, !on);
    }
}

void DeviceRecordMainWgt::ClearWndEZoom(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return;
    // Whatever the flag says, the window leaves the zoom the way the operator's switch does: the zoom
    // manager resets it, button 4 is unchecked and the analysis overlays come back.
    info->bEZoom = 1;
    SwitchEZoom(n);
    // Without a video area the switch did nothing; the window is not zoomed all the same.
    info->bEZoom = 0;
}

void DeviceRecordMainWgt::AddEZoomPort(int n)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (m_pZoomManager == nullptr || info == nullptr || info->nPort == 0)
        return;
    // From its first picture on the window's port is the one its zoom steers; a port of an earlier
    // stream is forgotten first.
    m_pZoomManager->RemovePort(WndSurface(n));
    m_pZoomManager->AddPort(WndSurface(n), info->nPort);
}
