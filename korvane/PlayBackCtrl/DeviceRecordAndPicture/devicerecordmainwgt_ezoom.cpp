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
