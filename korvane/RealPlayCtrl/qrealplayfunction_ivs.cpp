// IVS overlays of the live-play engine's windows: the overlay kinds, analysis data, tracking requests to the
// intelligent module, texts over the picture, and the crowd-distribution map of the one window showing it.

#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QMetaObject>

#include "RealPlayCtrl/ccreatcrowdmap.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
const int kTrackScale = 8192;
const int kHitScale = 1024;
const int kDebugPortOption = 6;
const int kCrowdTextStyle = 5;
const int kCrowdTextColour = 0x00FF00;

bool IsWnd(int wnd)
{
    return wnd >= 0 && wnd < QRealPlayFunction::MaxWnd;
}

// A point of a surface of the size in the component's coordinates of the scale; false off the surface.
bool ScaledIntoSurface(int x, int y, int width, int height, int scale, int* px, int* py)
{
    *px = x * scale / width;
    *py = y * scale / height;
    return *px >= 0 && *py >= 0 && *px <= scale && *py <= scale;
}

// The device id that leads a channel identifier ("<device>$1$0$<channel>").
int64_t LeadingDeviceId(const std::string& cameraId)
{
    return std::strtoll(cameraId.c_str(), nullptr, 10);
}
} // namespace

// --- overlay switches ---------------------------------------------------------------------------------------

int QRealPlayFunction::IvsSwitch(int wnd, int kind, bool on, bool WndPlayInfo_t::*flag)
{
    int port = 0;
    {
        // The SDK's thread copies records while it looks for a session.
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (m_pIvsDraw == nullptr || info == nullptr)
            return -1;
        info->*flag = on;
        port = info->nPlayPort;
    }
    m_pIvsDraw->EnableDraw(port, kind, on);
    return 0;
}

int QRealPlayFunction::ShowIvsRule(int wnd, bool on)
{
    return IvsSwitch(wnd, 1, on, &WndPlayInfo_t::bIvsRule);
}

int QRealPlayFunction::ShowIvsKind3(int wnd, bool on)
{
    return IvsSwitch(wnd, 3, on, &WndPlayInfo_t::bIvsKind3);
}

int QRealPlayFunction::ShowIvsObject(int wnd, bool on)
{
    return IvsSwitch(wnd, 2, on, &WndPlayInfo_t::bIvsObject);
}

int QRealPlayFunction::ShowIvsAll(int wnd, bool on)
{
    ShowIvsRule(wnd, on);
    ShowIvsKind3(wnd, on);
    return ShowIvsObject(wnd, on);
}

void QRealPlayFunction::SetWndDragEnable(int wnd, bool on)
{
    if (m_pVideoPlayDlg != nullptr)
        m_pVideoPlayDlg->SetWndDragEnable(wnd, on);
}

int QRealPlayFunction::SetWndScaleType(int wnd, int type)
{
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr)
            return -1;
        info->nScaleType = type;
    }
    EnableIvsDraw(wnd, false);
    return 0;
}

void QRealPlayFunction::ApplyDebugPortOption(int port)
{
    if (m_pRender != nullptr && QSystem::GetInstance()->m_SystemConfig.OpenDebugLog)
        m_pRender->SetPortOption(kDebugPortOption, port);
}

// --- tracking -----------------------------------------------------------------------------------------------

bool QRealPlayFunction::SurfacePoint(int wnd, int x, int y, int scale, int* px, int* py) const
{
    QRect rect;
    if (m_pVideoPlayDlg == nullptr || !m_pVideoPlayDlg->GetWndRect(wnd, rect) || rect.width() <= 0 ||
        rect.height() <= 0)
        return false;
    return ScaledIntoSurface(x, y, rect.width(), rect.height(), scale, px, py);
}

int QRealPlayFunction::TrackRegion(int wnd, int x0, int y0, int x1, int y1)
{
    if (m_pIntelligent == nullptr)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr || x0 == x1 || y0 == y1)
        return -1;
    QRect pane;
    if (m_pVideoPlayDlg == nullptr || !m_pVideoPlayDlg->GetWndGeometry(wnd, pane))
        return -1;
    const int w = pane.width();
    const int h = pane.height();
    if (w == 0 || h == 0)
        return -1;
    // A negative size mirrors the corners.
    const int left = w > 0 ? x0 * kTrackScale / w : -x1 * kTrackScale / w;
    const int right = w > 0 ? x1 * kTrackScale / w : -x0 * kTrackScale / w;
    const int top = h > 0 ? y0 * kTrackScale / h : -y1 * kTrackScale / h;
    const int bottom = h > 0 ? y1 * kTrackScale / h : -y0 * kTrackScale / h;
    m_pIntelligent->TrackRegion(info->strCameraId.c_str(), 0, left, top, right, bottom);
    return 0;
}

int QRealPlayFunction::TrackPoint(int wnd, int x, int y)
{
    if (m_pIntelligent == nullptr)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    int px = 0;
    int py = 0;
    if (info == nullptr || !SurfacePoint(wnd, x, y, kTrackScale, &px, &py))
        return -1;
    m_pIntelligent->TrackPoint(LeadingDeviceId(info->strCameraId), px, py);
    return 0;
}

int QRealPlayFunction::TrackObjectAt(int wnd, int x, int y)
{
    if (m_pIntelligent == nullptr || m_pIvsDraw == nullptr)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    int px = 0;
    int py = 0;
    if (info == nullptr || !SurfacePoint(wnd, x, y, kHitScale, &px, &py))
        return -1;
    const int object = m_pIvsDraw->HitTestObject(info->nPlayPort, px, py);
    if (object < 0)
        return -1;
    m_pIntelligent->TrackObject(LeadingDeviceId(info->strCameraId), object);
    return 0;
}

int QRealPlayFunction::InputIntelligentData(int port, const char* data, int length)
{
    if (m_pIvsDraw == nullptr)
        return -1;
    m_pIvsDraw->InputIntelligentData(port, data, length);
    return 0;
}

bool QRealPlayFunction::IsTalking() const
{
    if (m_pTalkStream == nullptr)
        return false;
    const int talking = m_pTalkStream->IsTalking();
    return talking == 1 || talking == 2;
}

void QRealPlayFunction::RefreshOwnerWnd(int wnd)
{
    // The owner is the live-play control, when the engine has one.
    QObject* owner = parent();
    if (owner != nullptr && owner->metaObject()->indexOfMethod("OnCheckSelVideoWindow(long,long)") >= 0)
        QMetaObject::invokeMethod(owner, "OnCheckSelVideoWindow", Qt::DirectConnection, Q_ARG(long, wnd),
                                  Q_ARG(long, 0));
}

// --- overlay drawing ----------------------------------------------------------------------------------------

void QRealPlayFunction::EnableIvsDraw(int wnd, bool flag)
{
    if (m_pIvsDraw == nullptr || !IsWnd(wnd))
        return;
    WndPlayInfo_t info;
    if (GetWndPlayInfo(wnd, &info) == 0)
        m_pIvsDraw->RefreshDraw(info.nPlayPort, flag);
}

void QRealPlayFunction::SetIvsDrawEnable(int wnd, bool flag)
{
    if (m_pIvsDraw == nullptr || !IsWnd(wnd))
        return;
    WndPlayInfo_t info;
    if (GetWndPlayInfo(wnd, &info) == 0)
        m_pIvsDraw->SetFisheyeDrawMode(info.nPlayPort, flag);
}

int QRealPlayFunction::GetIvsDrawType(int port)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->GetDrawType(port) : -1;
}

int QRealPlayFunction::IvsHitTest(int port, int x, int y)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->HitTestObject(port, x, y) : -1;
}

int QRealPlayFunction::SelectIvsObject(int port, int objectId, int slaveIndex, int flag)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->SelectObject(port, objectId, slaveIndex, flag) : -1;
}

int QRealPlayFunction::SetIvsTrackLine(int port, int x, int y)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->SetTrackLine(port, x, y) : -1;
}

int QRealPlayFunction::SetIvsTrackPoint(int port, int objectId, int slaveIndex, int flag, int value)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->SetTrackPoint(port, objectId, slaveIndex, flag, value) : -1;
}

void QRealPlayFunction::InputIvsDrawData(int wnd, const Nexa::OverlayTextRecord* record)
{
    if (m_pIvsDraw == nullptr || !IsWnd(wnd) || record == nullptr)
        return;
    WndPlayInfo_t info;
    if (GetWndPlayInfo(wnd, &info) != 0)
        return;
    m_pIvsDraw->EnableOverlayText(info.nPlayPort, true);
    m_pIvsDraw->SetOverlayText(info.nPlayPort, record);
}

void QRealPlayFunction::SetWndFrameColor(int wnd, const QColor& colour)
{
    if (m_pVideoPlayDlg != nullptr)
        m_pVideoPlayDlg->SetWndFrameColor(wnd, colour);
}

// --- crowd-distribution maps --------------------------------------------------------------------------------

int QRealPlayFunction::EnableCrowdMapPaint(int port, bool on)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->EnableCrowdMapPaint(port, on) : -1;
}

int QRealPlayFunction::EnableCrowdMapTextPaint(int port, bool on)
{
    return m_pIvsDraw != nullptr ? m_pIvsDraw->EnableCrowdMapTextPaint(port, on) : -1;
}

int QRealPlayFunction::SetCrowdMapTextInfo(int port, const QString& text)
{
    if (m_pIvsDraw == nullptr)
        return -1;
    QRect rect;
    if (m_pVideoPlayDlg != nullptr)
        m_pVideoPlayDlg->GetWndRect(0, rect);
    Nexa::OverlayTextRecord record;
    record.x = (rect.width() - 160) / 2;
    record.y = (rect.height() - 5) / 2;
    record.style = kCrowdTextStyle;
    record.text = text.toStdWString();
    record.colour = kCrowdTextColour;
    record.flag1 = 0;
    record.flag2 = 1;
    return m_pIvsDraw->SetCrowdMapTextInfo(port, &record);
}

bool QRealPlayFunction::GetIvsDrawState(int port)
{
    return m_pIvsDraw != nullptr && m_pIvsDraw->GetDrawState(port);
}

bool QRealPlayFunction::CanShowCrowdMap(int wnd)
{
    Lock lock(m_mutexPlayInfo);
    for (const auto& entry : m_mapWndPlayInfo) {
        if (entry.first != wnd && entry.second->bCrowdMap)
            return false;
    }
    return true;
}

bool QRealPlayFunction::IsCrowdMapShown(int wnd)
{
    Lock lock(m_mutexPlayInfo);
    const WndPlayInfo_t* info = Record(wnd);
    return info != nullptr && info->bCrowdMap;
}

void QRealPlayFunction::SetCrowdMapVisible(int wnd, bool on)
{
    if (on && !CanShowCrowdMap(wnd))
        return;
    int port = 0;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr)
            return;
        info->bCrowdMap = on;
        port = info->nPlayPort;
    }
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->EnableCrowdMap(port, on);
    if (m_pVideoPlayDlg == nullptr)
        return;
    if (on) {
        m_pVideoPlayDlg->ShowWndCrowdMap(wnd, true);
        m_nCrowdRestoreWnd = -1;
    } else {
        m_pVideoPlayDlg->RemoveWndCrowdMap(wnd);
    }
}

void QRealPlayFunction::ShowCrowdWidgets(bool show)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    Lock lock(m_mutexPlayInfo);
    for (const auto& entry : m_mapWndPlayInfo) {
        if (entry.second->bCrowdMap)
            m_pVideoPlayDlg->ShowWndCrowdMap(entry.first, show);
    }
}

void QRealPlayFunction::RefreshCrowdWidgets()
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    Lock lock(m_mutexPlayInfo);
    for (const auto& entry : m_mapWndPlayInfo) {
        if (entry.second->bCrowdMap)
            m_pVideoPlayDlg->RefreshWndCrowdMap(entry.first);
    }
}

void QRealPlayFunction::RememberCrowdWindow(int wnd)
{
    if (wnd >= 0 && IsCrowdMapShown(wnd))
        m_nCrowdRestoreWnd = wnd;
}

void QRealPlayFunction::ForgetCrowdWindow(int wnd)
{
    if (wnd == m_nCrowdRestoreWnd)
        m_nCrowdRestoreWnd = -1;
}

int QRealPlayFunction::GetCrowdMapWindow()
{
    Lock lock(m_mutexPlayInfo);
    for (const auto& entry : m_mapWndPlayInfo) {
        if (entry.second->bCrowdMap)
            return entry.first;
    }
    return -1;
}

void QRealPlayFunction::OnCrowdDistriMap(int nWndId, int iWidth, int iHeight, QByteArray grid)
{
    if (m_pCrowdMap != nullptr)
        m_pCrowdMap->SubmitGrid(nWndId, grid, iWidth, iHeight);
}

void QRealPlayFunction::OnCrowdPixmap(int iIndex, unsigned char* pBuf, int iWidth, int iHeight)
{
    const QImage picture = CCreatCrowdMap::TakeCrowdPicture(pBuf, iWidth, iHeight);
    // A picture still under way when the window's crowd map went off must not bring its overlay back.
    if (picture.isNull() || m_pVideoPlayDlg == nullptr || !IsCrowdMapShown(iIndex))
        return;
    m_pVideoPlayDlg->SetWndCrowdImage(iIndex, picture);
}
