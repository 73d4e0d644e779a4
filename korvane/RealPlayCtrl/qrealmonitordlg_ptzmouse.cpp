#include "RealPlayCtrl/qrealmonitordlg.h"

#include <cstdlib>

#include <QRect>
#include <QWidget>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/channelidfunc.h"
#include "nexa/tiltorptz.h"

namespace {

// The operation-log type of the zoom operations of 3D positioning and of the wheel.
constexpr int kZoomLogType = 10;
// A wheel zoom of a PTZ window, in the PTZ component's area factor.
constexpr int kWheelZoomStep = 8;
// The digital-zoom rectangle of the whole picture.
constexpr int kWholePictureRegion = 1;
// Moves of a drag closer than this to the PTZ time mark steer the camera; one more than a second after it
// renews the mark.
constexpr qint64 kPtzCommandWindowMs = 50;
constexpr qint64 kPtzMarkRenewMs = 1000;
// A continuous wheel turn within this time is logged once.
constexpr qint64 kWheelLogQuietMs = 1000;

// The play surface a record names, when it is still one of the area's windows.
QWidget* SurfaceOf(QRealPlayCtrl* playCtrl, const WndPlayInfo_t& record)
{
    if (record.hPlayWnd == 0)
        return nullptr;
    QVideoPlayDlg* area = playCtrl->GetVideoPlayDlg();
    for (int wnd = 0; wnd < QRealMonitorDlg::MaxWindows; ++wnd) {
        if (area->GetWndHandle(wnd) == record.hPlayWnd)
            return reinterpret_cast<QWidget*>(quintptr(record.hPlayWnd));
    }
    return nullptr;
}

void WriteZoomLog(const std::string& channelId, const QString& text)
{
    qint64 deviceId = -1;
    int channel = -1;
    if (ParseChannelIdString(channelId.c_str(), &deviceId, &channel) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(kZoomLogType, deviceId, channel, text.toStdString());
}

} // namespace

void QRealMonitorDlg::GetMousePtzDirection(int width, int height, int x, int y, int& direction, int& speed, int mode,
                                           int x0, int y0, int x1, int y1, bool anyMode)
{
    direction = 3;
    speed = 0;
    // A window narrower or lower than 8 pixels has no eighth to measure a gesture in: no move.
    if (width < 8 || height < 8)
        return;
    if (mode == 0 || mode == 3) {
        const int hw = width / 2;
        const int hh = height / 2;
        const QPoint p(x, y);
        const bool inQuarter = QRect(0, 0, width, height).contains(p) &&
                               (QRect(0, 0, hw, hh).contains(p) || QRect(hw, 0, hw, hh).contains(p) ||
                                QRect(hw, hh, hw, hh).contains(p) || QRect(0, hh, hw, hh).contains(p));
        if (mode == 0 || !inQuarter)
            return;
        // Distance of the pointer from the press, relative to the window.
        const double rx = std::abs(x0 - x) * 10000.0 / width;
        const double ry = std::abs(y0 - y) * 10000.0 / height;
        if (rx >= ry) {
            direction = x0 > x ? 2 : 3;
            speed = std::abs(x0 - x) / (width / 8) + 1;
        } else {
            direction = y0 > y ? 0 : 1;
            speed = std::abs(y0 - y) / (height / 8) + 1;
        }
        return;
    }
    if (mode == 1 || mode == 2 || anyMode) {
        const long long dx = std::abs(x1 - x0);
        const long long dy = std::abs(y1 - y0);
        if (dx * 10000 / width >= dy * 10000 / height) {
            direction = x1 > x0 ? 3 : 2;
            speed = int(dx * 8 / width + 1);
        } else {
            direction = y1 > y0 ? 1 : 0;
            speed = int(dy * 8 / height + 1);
        }
    }
}

void QRealMonitorDlg::GetPositioningParam(int width, int height, int x1, int y1, int x2, int y2, int& x, int& y,
                                          int& zoom)
{
    x = width > 0 ? ((x1 + x2) / 2 - width / 2) * 16384 / width : 0;
    y = height > 0 ? ((y1 + y2) / 2 - height / 2) * 16384 / height : 0;
    const long long area = static_cast<long long>(std::abs(x2 - x1)) * std::abs(y2 - y1);
    zoom = area != 0 ? int(static_cast<long long>(width) * height / area) : 0;
    // A band drawn from right to left zooms out.
    if (x2 < x1)
        zoom = -zoom;
}

// --- the PTZ pad of the right bar, as the drag steers it ------------------------------------------------------
// A page of its own first hands the dragged window's channel to the pad, so the pad answers for that window;
// an embedded page asks the pad as its owner left it. The drag's speed goes to the pad's step.

bool QRealMonitorDlg::IsPadMouseControlOn(int wnd, const std::string& channelId)
{
    if (m_rightBar == nullptr)
        return false;
    QPTZDlg* pad = m_rightBar->GetPtzDlg();
    if (pad == nullptr)
        return false;
    if (!m_embedded && pad->PtzFunc() != nullptr)
        pad->PtzFunc()->SetCurrentChannel(wnd, channelId.c_str());
    return m_rightBar->IsPtzMouseControlOn();
}

void QRealMonitorDlg::StopPtz()
{
    if (m_rightBar != nullptr && m_rightBar->GetPtzDlg() != nullptr)
        m_rightBar->GetPtzDlg()->StopPtz();
}

void QRealMonitorDlg::SetPadSpeed(int speed)
{
    if (m_rightBar != nullptr && m_rightBar->GetPtzDlg() != nullptr)
        m_rightBar->GetPtzDlg()->SetStep(speed);
}

// --------------------------------------------------------------------------------------------------------------

int QRealMonitorDlg::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx)
{
    if (ctx == nullptr || m_rightBar == nullptr || m_playCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    QWidget* surface = SurfaceOf(m_playCtrl, record);
    if (surface == nullptr)
        return 0;
    if (record.bTrackRegion) {
        m_playCtrl->TrackRegion(wnd, xStart, yStart, xStop, yStop);
        return 0;
    }
    // A band on a digitally zoomed window is zoomed to by the video area itself.
    if (record.bEZoom)
        return 0;
    if (record.b3DPosition) {
        int x = 0;
        int y = 0;
        int zoom = 0;
        GetPositioningParam(surface->width(), surface->height(), xStart, yStart, xStop, yStop, x, y, zoom);
        if (m_rightBar->IsPtzPositioningOn()) {
            if (m_ptzComponent != nullptr)
                m_ptzComponent->PtzZoom(m_rightBar->GetPtzCameraId(), x, y, zoom);
            WriteZoomLog(record.strCameraId, tr("Zoom Control: Add Zoom"));
        }
    }
    return 0;
}

int QRealMonitorDlg::OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx)
{
    if (ctx == nullptr || m_rightBar == nullptr || m_playCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    bool mouseControl = false;
    if (!m_embedded)
        mouseControl = IsPadMouseControlOn(wnd, record.strCameraId);
    else
        mouseControl = wnd > 0 && IsPadMouseControlOn(wnd, record.strCameraId);

    // A drag on a digitally zoomed window moves the zoomed picture; the video area does that itself.
    if (!record.bEZoom && (record.bMousePtz || mouseControl)) {
        const int last = property("ptzDirecLast").toInt();
        QWidget* surface = SurfaceOf(m_playCtrl, record);
        if (surface == nullptr)
            return 0;
        int direction = 3;
        int speed = 0;
        GetMousePtzDirection(surface->width(), surface->height(), xStop, yStop, direction, speed, 3,
                             m_mousePressPoint.x(), m_mousePressPoint.y(), xStop, yStop, false);
        SetPadSpeed(speed);
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 sinceMark = m_ptzTimeMark.msecsTo(now);
        if (sinceMark <= kPtzCommandWindowMs) {
            if (direction == last) {
                m_rightBar->PtzCommand(direction, false);
            } else {
                m_rightBar->PtzCommand(direction, true);
                setProperty("ptzDirecLast", direction);
            }
        } else if (sinceMark > kPtzMarkRenewMs) {
            m_ptzTimeMark = now;
        }
        if (speed != record.nLastPtzSpeed || direction != record.nLastPtzDirection) {
            record.nLastPtzSpeed = speed;
            record.nLastPtzDirection = direction;
            int selected = -1;
            quint64 handle = 0;
            if (m_playCtrl->GetSelectedWnd(&selected, &handle) == 0)
                m_playCtrl->SetWndPlayInfo(selected, record);
        }
    }
    // A dewarped window turns or pans its region; every window but one without a split record gives the
    // split regions their drag (a window without split mode finds no region and changes nothing).
    if (record.nFishInstall != -1)
        FishDrag(wnd, xStart, yStart, xStop, yStop);
    if (record.nSplitKind != -1)
        SplitDrag(wnd, xStart, yStart, xStop, yStop);
    return 0;
}

int QRealMonitorDlg::OnMousePress(int wnd, int x, int y, void* ctx)
{
    if (ctx == nullptr || m_rightBar == nullptr || m_playCtrl == nullptr || wnd < 0 || wnd > MaxWindows)
        return -1;
    setProperty("ptzDirecLast", 60);
    m_mousePressPoint = QPoint(x, y);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->SetFishMousePoint(m_mousePressPoint);
    WndPlayInfo_t record;
    m_playCtrl->GetWndPlayInfo(wnd, &record);
    if (record.bFisheyeOn == 0)
        return -1;
    FishPress(wnd);
    return 0;
}

void QRealMonitorDlg::OnMouseWheel(int wnd, int delta)
{
    m_playCtrl->SetSelectedWnd(wnd);
    WndPlayInfo_t record;
    if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0 || record.nState != 1)
        return;
    // A dewarped window zooms the region under the pointer.
    if (record.nFishInstall != -1) {
        FishWheel(wnd, delta);
        return;
    }
    if (!record.b3DPosition && !record.bMousePtz) {
        // A window split into regions zooms the region under the pointer.
        if (record.nSplitKind != 0)
            SplitWheel(wnd, delta);
        return;
    }

    if (m_ptzComponent != nullptr)
        m_ptzComponent->PtzZoom(record.strCameraId.c_str(), 0, 0, delta <= 0 ? -kWheelZoomStep : kWheelZoomStep);
    QString text = delta < 0 ? tr("Zoom Control: Reduce Zoom") : tr("Zoom Control: Add Zoom");
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime lastTime = property("timeOperLast").toDateTime();
    const bool addZoom = delta > 0;
    if (lastTime.isValid() && lastTime.msecsTo(now) < kWheelLogQuietMs && property("bAddZoom").toBool() == addZoom)
        text.clear();
    setProperty("timeOperLast", now);
    setProperty("bAddZoom", addZoom);
    if (text.isEmpty())
        return;
    WndPlayInfo_t selected;
    if (m_playCtrl->GetSelectedWndPlayInfo(&selected) == 0)
        WriteZoomLog(selected.strCameraId, text);
}

void QRealMonitorDlg::OnPtzBtnClick(int wnd, int btnType)
{
    if (m_playCtrl == nullptr || (btnType != 14 && btnType != 15))
        return;
    WndPlayInfo_t record;
    if (wnd == -1) {
        if (m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
            return;
        wnd = record.nWndIndex;
    } else if (m_playCtrl->GetWndPlayInfo(wnd, &record) != 0) {
        return;
    }
    const bool positioning = btnType == 14;
    bool on = false;
    if (m_rightBar != nullptr)
        on = positioning ? m_rightBar->IsPtzPositioningOn() : m_rightBar->IsPtzMouseControlOn();
    // The camera cannot be steered on a digitally zoomed picture: the zoom is left first.
    if (positioning && on && record.bEZoom)
        SwitchDigitalZoom(wnd);
    m_playCtrl->SetWndMouseMode(wnd, on, positioning);
    m_playCtrl->GetWndPlayInfo(wnd, &record);
    record.b3DPosition = positioning ? on : 0;
    record.bMousePtz = positioning ? 0 : on;
    m_playCtrl->SetWndPlayInfo(wnd, record);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->EZoomByRect(wnd, 1, 1, 1, 1, kWholePictureRegion, true);
}
