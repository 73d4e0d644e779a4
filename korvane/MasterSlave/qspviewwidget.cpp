/*
 * Plays one channel in a single window and turns zoom gestures into onZoom signals that carry the
 * visible part in 8192-based coordinates. The base video area calls back through the listener
 * interface; the handlers filter by sender and zoom state, then ask the play functions for the
 * current zoom rectangle. Drag and rectangle reports wait for the next pass of the event loop, and
 * wheel reports get the same delay from a queued connection. The zoom button has its own path,
 * OnBtnEZoom, which switches the window's zoom state and updates the button.
 */
#include "MasterSlave/qspviewwidget.h"

#include <QTimer>

#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"

namespace {

constexpr int kNormalisedSize = 8192;
constexpr int kBtnEZoom = 4;
constexpr int kWholePictureRegion = 1;
// The state codes of UpdateBtnState: bit 4 selects digital zoom, bit 0 is its new value.
constexpr int kStateZoomOff = 0x10;
constexpr int kStateZoomOn = 0x11;

const QRect kWholePicture(0, 0, kNormalisedSize, kNormalisedSize);

} // namespace

void QSpViewWidget::AttachComponents(QRealPlayCtrl* video, const Components& components)
{
    video->SetRealStreamComponent(components.realStream);
    video->SetRenderComponent(components.render);
    video->SetTalkStreamComponent(components.talkStream);
    video->SetPlaybackComponent(components.playback);
    video->SetIvsDrawComponent(components.ivsDraw);
    video->SetQueryComponent(components.query);
    video->SetSdkEntity(components.sdkEntity);
}

QSpViewWidget::QSpViewWidget(const Components& components, QWidget* parent)
    : QRealPlayCtrl(parent), m_components(components)
{
    AttachComponents(this, components);

    SetOwner(this);
    SetPlayBtnsEnabled(true);
    SetSplitNum(1);
    SetHideOnLeave(false);
    GetVideoPlayDlg()->SetWndMouseMode(0, true, false);
    static const int kZoomButtonOnly[] = {kBtnEZoom};
    SetShowBtns(kZoomButtonOnly, 1);
    SetWndToolBarEnable(false);
    SetPlayCtrlListener(this);
    SetWndScaleType(0, 0, 0, 0);

    // Queued, so UpdateBtnState runs only after OnBtnEZoom has finished its own changes to the
    // window and the button.
    connect(this, &QSpViewWidget::sgnUpdateLocalRecState, this, &QSpViewWidget::OnUpdateLocalRecState,
            Qt::QueuedConnection);
    connect(GetVideoPlayDlg(), &QVideoPlayDlg::sgnOnMouseWheel, this, &QSpViewWidget::OnMouseWheel,
            Qt::QueuedConnection);
}

QSpViewWidget::~QSpViewWidget()
{
    // Unregistered before the video is closed, so state changes caused by closing do not call back
    // into a pane being destroyed.
    RemovePlayCtrlListener(this);
    CloseAllVideo();
    DetachComponent();
}

int QSpViewWidget::OpenChannel(const QByteArray& channelId)
{
    // Stored before opening, so that a state report arriving during the open already matches in
    // OnVideoStateChanged. A refused open leaves the new identifier in place.
    m_channelId = channelId;
    return OpenVideo(1, m_channelId.constData(), 1, 0, false, false, true, -1, -1);
}

int QSpViewWidget::ZoomToRect(int wnd, int left, int top, int right, int bottom)
{
    // A rectangle without width or height leaves the zoom alone and sends no report; past this
    // point the report goes out whatever EZoomByRect returns.
    if (top == bottom || left == right)
        return -1;
    const int result = GetRealPlayFunction()->EZoomByRect(wnd, left, top, right, bottom, kWholePictureRegion, true);
    ReportVisibleArea(wnd);
    return result;
}

QRect QSpViewWidget::ScaleToNormalised(const QRect& visible, const QSize& picture)
{
    // A picture whose size the render side does not know yet has no part to tell: it is shown whole.
    if (visible.width() <= 1 || picture.width() <= 0 || picture.height() <= 0)
        return kWholePicture;
    // The 64-bit products keep coordinate times 8192 from overflowing, which 32 bits would do from
    // 262144 on. The divisions truncate. For a 1920 x 1080 picture, the visible part at (480, 270)
    // of 960 x 540 becomes (2048, 2048) of 4096 x 4096.
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    return QRect(int(visible.x() * qint64(kNormalisedSize) / w), int(visible.y() * qint64(kNormalisedSize) / h),
                 int(visible.width() * qint64(kNormalisedSize) / w),
                 int(visible.height() * qint64(kNormalisedSize) / h));
}

void QSpViewWidget::ReportVisibleArea(int wnd)
{
    QRect visible;
    QSize picture;
    if (!GetRealPlayFunction()->GetEZoomRect(wnd, visible, picture, kWholePictureRegion))
        emit onZoom(kWholePicture);
    else
        emit onZoom(ScaleToNormalised(visible, picture));
}

void QSpViewWidget::ReportVisibleAreaLater(int wnd)
{
    // The pane is the timer's context object, so a report still pending when the pane is destroyed
    // is dropped.
    QTimer::singleShot(0, this, [this, wnd] { ReportVisibleArea(wnd); });
}

bool QSpViewWidget::IsWndEZoom(int wnd) const
{
    WndPlayInfo_t record;
    return GetWndPlayInfo(wnd, &record) == 0 && record.bEZoom == 1;
}

void QSpViewWidget::OnBtnEZoom(int wnd)
{
    if (m_components.realStream == nullptr)
        return;
    WndPlayInfo_t record;
    GetSelectedWndPlayInfo(&record);
    const bool on = record.bEZoom != 0;
    const int state = on ? kStateZoomOff : kStateZoomOn;

    if (on) {
        if (record.nFishInstall == -1) {
            // ZoomToRect would refuse this rectangle without extent, so the play function is
            // called directly and the whole picture is reported without asking for the zoom
            // rectangle.
            GetRealPlayFunction()->EZoomByRect(wnd, 1, 1, 1, 1, kWholePictureRegion, true);
            emit onZoom(kWholePicture);
        }
    } else {
        int selected = -1;
        quint64 handle = 0;
        if (GetSelectedWnd(&selected, &handle) == 0) {
            record.bMousePtz = 0;
            record.nLastPtzSpeed = 0;
            record.nLastPtzDirection = 3;
            SetWndPlayInfo(selected, record);
            if (record.nFishInstall != -1)
                SetWndFishMode(selected, record.nFishMode);
        }
    }
    SetWndEZoom(wnd, !on);
    SetWndZoomed(wnd, !on);
    ShowIvsAll(wnd, false);
    emit sgnUpdateLocalRecState(wnd, state);
    GetVideoPlayDlg()->SetBtnState(kBtnEZoom, true);
}

int QSpViewWidget::OnPlayCtrlCommand(int wnd, int btnType, void*)
{
    if (btnType != kBtnEZoom)
        return -1;
    OnBtnEZoom(wnd);
    return 0;
}

int QSpViewWidget::OnVideoStateChanged(const char* channelId, int state)
{
    // Reports for other channels are ignored, such as a late one for the channel shown before; a
    // nonzero state counts as success.
    if (channelId != nullptr && m_channelId == channelId)
        emit openVideoResult(state != 0);
    return 0;
}

int QSpViewWidget::OnRangeSelect(int wnd, int left, int top, int right, int bottom, void* sender)
{
    if (sender == nullptr)
        return -1;
    // The cast matters: the pane has two base classes, whose addresses may differ, and sender is
    // compared as a QWidget address.
    if (sender != static_cast<QWidget*>(this) || left == right || top == bottom)
        return 0;
    // The selected window's surface must still be one of the area's.
    WndPlayInfo_t record;
    int selected = -1;
    quint64 handle = 0;
    if (GetSelectedWndPlayInfo(&record) != 0 || GetSelectedWnd(&selected, &handle) != 0 || record.hPlayWnd == 0 ||
        GetVideoPlayDlg()->GetWndHandle(selected) != record.hPlayWnd)
        return 0;
    if (IsWndEZoom(wnd))
        ReportVisibleAreaLater(wnd);
    return 0;
}

int QSpViewWidget::OnMouseMove(int wnd, int, int, int, int, void* sender)
{
    if (sender == nullptr)
        return -1;
    if (sender == static_cast<QWidget*>(this) && IsWndEZoom(wnd))
        ReportVisibleAreaLater(wnd);
    return 0;
}

void QSpViewWidget::OnMouseWheel(int wnd, int)
{
    ReportVisibleArea(wnd);
}

void QSpViewWidget::OnUpdateLocalRecState(int wnd, int state)
{
    UpdateBtnState(wnd, state);
}

void QSpViewWidget::enterEvent(QEvent* event)
{
    // Set before the signal, so HasMouse already gives the new answer to a slot called by
    // hasMouseChange.
    m_mouseInside = 1;
    QRealPlayCtrl::enterEvent(event);
    emit hasMouseChange(true);
}

void QSpViewWidget::leaveEvent(QEvent* event)
{
    m_mouseInside = 0;
    QRealPlayCtrl::leaveEvent(event);
    emit hasMouseChange(false);
}
