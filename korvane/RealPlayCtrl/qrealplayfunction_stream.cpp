// What stream a window of the live-play engine shows and how its overlay bar describes it, the small record
// operations and render pass-throughs the pages use, and digital zoom of the selected window.

#include "Emap/qemapview.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/realplayresults.h"
#include "View/Common/channelidfunc.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"

namespace {
const int kChannelTypeVideo = 1;

// The byte count is passed along, so the text is not measured by a search for a terminating zero.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

// Guards the zoom calls below. It is false without a video area, when the area reports no
// selection, or when another window is selected.
bool IsSelectedWnd(QVideoPlayDlg* area, int wnd)
{
    int selected = -1;
    return area != nullptr && area->GetSelectedWnd(&selected, nullptr) == 0 && selected == wnd;
}
} // namespace

// --- stream type and play mode -------------------------------------------------------------------------------

int QRealPlayFunction::SwitchStreamType(int wnd, int streamType, bool openFlag)
{
    // Works on a copy of the record, so the provider, channel and surface survive CloseVideo,
    // which clears the record before OpenVideo needs them.
    if (m_pRealStream == nullptr || m_pRender == nullptr)
        return kNoComponent;
    WndPlayInfo_t info;
    if (GetWndPlayInfo(wnd, &info) != 0)
        return kNoRecord;
    // State 0 is an idle window and 4 an e-map; neither has a stream to exchange.
    if (info.nState == 0 || info.nState == 4)
        return kNoVideo;
    if (info.nStreamType == streamType)
        return 0;
    // A failed or still requesting window has no picture to take away; the open closes its session.
    if (info.nState != 2 && info.nState != 3) {
        // The crowd map goes with the old stream and comes back with the new one's first picture.
        RememberCrowdWindow(wnd);
        CloseVideo(wnd, true);
    }
    if (OpenVideo(info.nProvider, info.strCameraId.c_str(), streamType, wnd, info.hPlayWnd, openFlag, true, -1,
                  -1) != 0) {
        // A refused open brings no first picture, so the remembered crowd map has nothing left to
        // wait for. The caller still gets 0; the refusal shows in the window's record.
        ForgetCrowdWindow(wnd);
        return 0;
    }
    // The listeners hear the outcome of the new stream as a switch, not as a plain open.
    Lock lock(m_mutexPlayInfo);
    // The record is looked up again because the local info is only a copy taken before the close
    // and the open.
    if (WndPlayInfo_t* record = Record(wnd))
        record->bSwitchPending = 1;
    return 0;
}

int QRealPlayFunction::SwitchPlayMode(int wnd, int mode)
{
    if (m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    // The mode already in force costs no render call. OpenVideo sets it back to 0 for a new
    // stream.
    if (info->nPlayMode == mode)
        return 0;
    // The record takes the new mode only once the render component has accepted it. If a change
    // from 0 to 2 is refused, the record still says 0 and a second request for 2 is tried again.
    if (m_pRender->SetDisplayScale(info->nPlayPort, mode) != 0)
        return kPlayModeRefused;
    info->nPlayMode = mode;
    return 0;
}

// --- stream information --------------------------------------------------------------------------------------

QString QRealPlayFunction::GetStreamTypeName(int streamType)
{
    // Type 1 has no case of its own: it and unknown values get the main stream's name.
    switch (streamType) {
    case 0:
        return tr("Multiplay Stream");
    case 2:
        return QObject::tr("Assist Stream");
    case 3:
        return QObject::tr("Assist Stream2");
    default:
        return QObject::tr("Main Stream");
    }
}

void QRealPlayFunction::ReadStreamFacts(int port, int* width, int* height, int* kbps)
{
    *width = 0;
    *height = 0;
    *kbps = 0;
    if (m_pRender == nullptr)
        return;
    // Read into locals, so a failed query leaves the caller's zeros untouched. Size and bitrate
    // are asked for separately, and one may fail without losing the other.
    int w = 0;
    int h = 0;
    if (m_pRender->GetStreamStatistics(port, &w, &h) == 0) {
        *width = w;
        *height = h;
    }
    double rate = 0.0;
    // The fraction is cut off, not rounded: 1999.9 becomes 1999.
    if (m_pRender->GetBitrateInfo(port, &rate) == 0)
        *kbps = int(rate);
}

int QRealPlayFunction::ShowStreamInfo(const WndPlayInfo_t* info, bool detailed)
{
    // Chooses one of three titles: the map's title for a detailed e-map, stream type with bitrate
    // and size for detailed video, and device and channel name otherwise. The passed info is only
    // read; changes go to the window's own record.
    if (info == nullptr || m_pVideoPlayDlg == nullptr)
        return -1;
    const int wnd = info->nWndIndex;
    QString text;
    if (detailed && info->nState == 4) {
        if (info->pEmapView != nullptr)
            text = info->pEmapView->windowTitle();
    } else if (detailed) {
        int width = 0;
        int height = 0;
        int kbps = 0;
        ReadStreamFacts(info->nPlayPort, &width, &height, &kbps);
        // For type 1 with 2048 kbps at 1920 by 1080 this reads "Main Stream(2048kbps, 1920*1080)";
        // facts that could not be read show as 0.
        text = GetStreamTypeName(info->nStreamType) +
               QStringLiteral("(%1kbps, %2*%3)").arg(kbps).arg(width).arg(height);
        bool sizeChanged = false;
        {
            // The lock covers just the comparison and the update, and the signal goes out after
            // this block. Repeated calls at an unchanged size therefore stay silent, while a step
            // from 1920*1080 to 704*576 is reported once.
            Lock lock(m_mutexPlayInfo);
            WndPlayInfo_t* record = Record(wnd);
            if (record != nullptr && (record->nPicWidth != width || record->nPicHeight != height)) {
                record->nPicWidth = width;
                record->nPicHeight = height;
                sizeChanged = true;
            }
        }
        if (sizeChanged)
            emit sgnPictureSize(wnd, width, height);
        // A dewarped or split picture keeps the proportion of the picture itself.
        if (info->bFisheyeOn == 1 || info->nSplitKind != 0)
            m_pVideoPlayDlg->SetWndScaleType(wnd, 0, width, height);
        // The overlay gets the size of the window on screen, not the size of the decoded picture
        // used above.
        QRect rect;
        if (m_pIvsDraw != nullptr && m_pVideoPlayDlg->GetWndRect(wnd, rect))
            m_pIvsDraw->SetPictureSize(info->nPlayPort, rect.width(), rect.height());
    } else {
        qint64 deviceId = -1;
        int channelNo = -1;
        // An identifier that names no channel gives no title rather than a lone " - ".
        if (ParseChannelIdString(info->strCameraId.c_str(), &deviceId, &channelNo) == 0)
            text = QStringLiteral("%1 - %2").arg(Utf8(GetDeviceNameById(deviceId)),
                                                 Utf8(GetChannelNameByNo(deviceId, channelNo, kChannelTypeVideo, -1)));
    }
    // Also reached with an empty text, which then replaces the title of the window shown before.
    m_pVideoPlayDlg->SetBtnTitle(text);
    return 0;
}

int QRealPlayFunction::ShowBitrateInfo(const WndPlayInfo_t* info, bool show)
{
    if (info == nullptr || m_pVideoPlayDlg == nullptr)
        return -1;
    // Switching the display off counts as success and leaves the present title as it is.
    if (!show)
        return 0;
    if (m_pRender == nullptr)
        return -1;
    int width = 0;
    int height = 0;
    int kbps = 0;
    ReadStreamFacts(info->nPlayPort, &width, &height, &kbps);
    m_pVideoPlayDlg->SetBtnTitle(QStringLiteral("%1kbps, %2*%3").arg(kbps).arg(width).arg(height));
    return 0;
}

// --- record access and pass-throughs ---------------------------------------------------------------------------

bool QRealPlayFunction::IsAnyWndInUse()
{
    // Failed (2), requesting (3) and e-map (4) windows count as in use too; only state 0 is idle.
    Lock lock(m_mutexPlayInfo);
    for (const auto& entry : m_mapWndPlayInfo) {
        if (entry.second->nState != 0)
            return true;
    }
    return false;
}

int QRealPlayFunction::SetDisplayRegion(int port, int left, int top, int right, int bottom)
{
    // The port is a render port, not a window index, and the coordinates go through unchanged.
    if (m_pRender == nullptr)
        return -1;
    return m_pRender->SetDisplayRegion(port, left, top, right, bottom);
}

int QRealPlayFunction::GetDisplayInfo(int port)
{
    // The first value starts at 1, which is the answer when there is no render component. The call
    // gets room for six values, of which only the first is returned.
    int values[6] = {1, 0, 0, 0, 0, 0};
    if (m_pRender != nullptr)
        m_pRender->GetDisplayInfo(port, values);
    return values[0];
}

void QRealPlayFunction::SetFishLinkControlMode(int mode)
{
    Lock lock(m_mutexPlayInfo);
    // Kept even when nothing can be drawn yet. Only the port of window 0 is told, and any mode
    // other than 0 switches its fisheye drawing on.
    m_nFishLinkControlMode = mode;
    WndPlayInfo_t* first = Record(0);
    if (m_pIvsDraw != nullptr && first != nullptr)
        m_pIvsDraw->SetFisheyeDrawMode(first->nPlayPort, mode != 0);
}

// --- digital zoom ----------------------------------------------------------------------------------------------

void QRealPlayFunction::AddEZoomPort(quint64 hWnd, int port)
{
    if (hWnd == 0)
        return;
    // The surface's earlier port is dropped first, so a window that is reused does not stay tied
    // to the port of its last stream.
    m_pEZoomManager->RemovePort(SurfaceOf(hWnd));
    m_pEZoomManager->AddPort(SurfaceOf(hWnd), port);
}

void QRealPlayFunction::RemoveEZoomPort(quint64 hWnd)
{
    if (hWnd != 0)
        m_pEZoomManager->RemovePort(SurfaceOf(hWnd));
}

int QRealPlayFunction::EZoomWheel(int wnd, int delta, int region, bool apply)
{
    // Digital zoom works on the selected window alone; a wheel event for another window ends in
    // -1.
    if (m_pRender == nullptr || !IsSelectedWnd(m_pVideoPlayDlg, wnd))
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    // Only the sign of delta counts: 120 and 240 both pass true, while 0 and -120 pass false.
    return m_pEZoomManager->OnMouseWheel(SurfaceOf(info->hPlayWnd), wnd, delta > 0, region, apply);
}

int QRealPlayFunction::EZoomByRect(int wnd, int x1, int y1, int x2, int y2, int region, bool apply)
{
    if (m_pRender == nullptr || !IsSelectedWnd(m_pVideoPlayDlg, wnd))
        return -1;
    // The lock is held through the manager's call, so the surface taken from the record cannot be
    // exchanged in between.
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    return m_pEZoomManager->ZoomByRect(SurfaceOf(info->hPlayWnd), wnd, x1, y1, x2, y2, region, apply);
}

int QRealPlayFunction::EZoomMove(int wnd, int x1, int y1, int x2, int y2)
{
    if (m_pRender == nullptr || !IsSelectedWnd(m_pVideoPlayDlg, wnd))
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    // The manager's outcome is not passed on: 0 means that the window was found and the move
    // handed over.
    m_pEZoomManager->MoveZoomRect(SurfaceOf(info->hPlayWnd), x1, y1, x2, y2);
    return 0;
}

bool QRealPlayFunction::GetEZoomRect(int wnd, QRect& rect, QSize& size, int region)
{
    if (m_pRender == nullptr || !IsSelectedWnd(m_pVideoPlayDlg, wnd))
        return false;
    // Only the handle is copied under the lock; the manager is asked after its release. Where no
    // record or selection is found, rect and size stay as the caller gave them.
    quint64 hWnd = 0;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr)
            return false;
        hWnd = info->hPlayWnd;
    }
    return m_pEZoomManager->GetZoomRect(SurfaceOf(hWnd), rect, size, region);
}
