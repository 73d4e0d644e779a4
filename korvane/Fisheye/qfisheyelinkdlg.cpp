#include "Fisheye/qfisheyelinkdlg.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDesktopWidget>
#include <QTimerEvent>

#include "Fisheye/fishpicturespot.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "nexa/lumarender.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kScale = 8192;
constexpr int kMaxDomes = 3;
// A speed dome is linked with its first ten calibration points.
constexpr int kMaxLinkPoints = 10;
constexpr int kRetryMs = 500;
// The special split of a large window and three small ones beside it.
constexpr int kFisheyeAndThreeDomes = 202;
// Below this size on both axes the fisheye picture is not known yet.
constexpr int kMinPicture = 50;
// The description modes the render component is asked for, in this order.
constexpr int kLinkModes = 3;

std::string DeviceText(int64_t deviceId)
{
    return std::to_string(deviceId);
}

} // namespace

QFisheyeLinkDlg::QFisheyeLinkDlg(QWidget* parent) : QLinkPageDlg(parent)
{
    m_colors[0] = QColor(6, 255, 150);
    m_colors[1] = QColor(102, 255, 255);
    m_colors[2] = QColor(255, 153, 51);
    SetTitle(tr("Fisheye Link"));
    SetCloseAnimaEnable(false);
    resize(kWidth, kHeight);

    m_page = new QRealMonitorDlg(this);
    m_page->setGeometry(4, 32, 1192, 562);
    PlayCtrl()->SetPlayCtrlListener(this);
    m_page->CreateRightBar();
    setAttribute(Qt::WA_Mapped);
    setUpdatesEnabled(true);

    // Emitted on the stream component's thread: the connection queues it to this thread.
    if (QRealPlayFunction* engine = Engine())
        connect(engine, &QRealPlayFunction::sgnFirstStreamOccur, this, &QFisheyeLinkDlg::firstStreamOccur);
    connect(PlayCtrl()->GetVideoPlayDlg(), QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
            &QFisheyeLinkDlg::OnChangeCurrentIndex);
    connect(RightBar(), &QRealRightBar::sgnBtnClick, this, &QFisheyeLinkDlg::OnPtzBtnClick);
    connect(m_page, &QRealMonitorDlg::SignalDeviceStatusChanged, this, &QFisheyeLinkDlg::OnDeviceStatusChanged,
            Qt::QueuedConnection);
    connect(m_page, &QRealMonitorDlg::SignalDeviceRemove, this, &QFisheyeLinkDlg::OnDeviceRemove,
            Qt::QueuedConnection);
    connect(m_page, &QRealMonitorDlg::sgnFiskLinkCtrlModeChange, this,
            [this](int link) { SetCurrentFishLinkControlMode(link != 0); });
    connect(&m_scaleTimer, &QTimer::timeout, this, &QFisheyeLinkDlg::OnSetOriginalScale);
    m_scaleTimer.start(1000);
}

QFisheyeLinkDlg::~QFisheyeLinkDlg()
{
    m_scaleTimer.stop();
    if (m_retryTimer != 0)
        killTimer(m_retryTimer);
    // A single speed dome was driven alone: its light, wiper, infrared and automatic functions go off.
    if (RightBar() != nullptr && m_channels.size() == 2)
        RightBar()->ResetChannelAux(m_channels.at(1).c_str());
    PlayCtrl()->RemovePlayCtrlListener(this);
    delete m_page;
    m_page = nullptr;
}

QRealRightBar* QFisheyeLinkDlg::RightBar() const
{
    return m_page != nullptr ? m_page->GetRightBar() : nullptr;
}

void QFisheyeLinkDlg::OpenLink(int splitCode, const std::vector<std::string>& channels, const FishLinkInfo_t& plan)
{
    // Three domes come with code 1, which names no special split: they are laid out in the page's split of a
    // large fisheye window and three beside it.
    m_page->OnSpecialSplit(splitCode == 1 ? kFisheyeAndThreeDomes : splitCode);
    m_channels = channels;
    m_plan = plan;
    const int count = splitCode == 200 ? 2 : splitCode == 201 ? 3 : splitCode == 1 ? 4 : 0;
    for (int wnd = 0; wnd < count && wnd < int(m_channels.size()); ++wnd) {
        const char* channel = m_channels.at(size_t(wnd)).c_str();
        PlayCtrl()->OpenVideo(1, channel, 1, wnd, true, false, true, -1, -1);
        if (QRealPlayFunction* engine = Engine())
            engine->SetWndDragEnable(wnd, false);
        RightBar()->AddOpenVideoInfo(wnd, m_channels.at(size_t(wnd)), 1);
    }
}

void QFisheyeLinkDlg::SetWndRockerMode(int wnd, bool on)
{
    QRealPlayCtrl* play = PlayCtrl();
    play->SetWndMouseMode(wnd, on, false);
    WndPlayInfo_t record;
    if (play->GetWndPlayInfo(wnd, &record) == 0) {
        record.bMousePtz = on ? 1 : 0;
        if (on)
            record.b3DPosition = 0;
        play->SetWndPlayInfo(wnd, record);
    }
    if (QRealPlayFunction* engine = Engine())
        engine->EZoomByRect(wnd, 1, 1, 1, 1, 1, true);
}

// --- link descriptions -------------------------------------------------------------------------------------------

void QFisheyeLinkDlg::firstStreamOccur(int result, long sessionId, void* /*user*/)
{
    WndPlayInfo_t fish;
    if (PlayCtrl() == nullptr || PlayCtrl()->QueryWndPlayInfo(0, &fish) != 0 || result != 0 ||
        sessionId != fish.nSessionId)
        return;
    // One retry timer at a time: a second first frame while it runs leaves it running.
    if (!TryPrepareLinkData() && m_retryTimer == 0)
        m_retryTimer = startTimer(kRetryMs, Qt::CoarseTimer);
}

void QFisheyeLinkDlg::timerEvent(QTimerEvent* event)
{
    if (m_retryTimer == 0 || event->timerId() != m_retryTimer) {
        QLinkPageDlg::timerEvent(event);
        return;
    }
    if (TryPrepareLinkData()) {
        killTimer(m_retryTimer);
        m_retryTimer = 0;
    }
}

bool QFisheyeLinkDlg::TryPrepareLinkData()
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    WndPlayInfo_t fish;
    return render != nullptr && PlayCtrl() != nullptr && PlayCtrl()->QueryWndPlayInfo(0, &fish) == 0 &&
           render->GetOriginalScale(fish.nPlayPort) != 0 && PrepareLinkData();
}

bool QFisheyeLinkDlg::PrepareLinkData()
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    QRealPlayFunction* engine = Engine();
    WndPlayInfo_t fish;
    if (render == nullptr || engine == nullptr || PlayCtrl()->GetWndPlayInfo(0, &fish) != 0)
        return false;
    const int port = fish.nPlayPort;
    const LensCircle lens = LensCircleOf(render, port);
    const int W = int(lens.width);
    const int H = int(lens.height);
    // Every value below is divided by the picture's size: without one there is nothing to prepare yet.
    if (W <= 0 || H <= 0)
        return false;

    const int domes = std::min(int(m_plan.balls.size()), kMaxDomes);
    Nexa::FisheyeLinkParam param;
    param.width = W;
    param.height = H;
    param.centreX = (W / 2) * kScale / W;
    param.centreY = (H / 2) * kScale / H;
    param.radius = (H / 2) * kScale / H;
    param.domeCount = domes;
    for (int k = 0; k < domes; ++k) {
        const FishBallInfo_t& ball = m_plan.balls.at(k);
        // A dome without a reference position keeps the block's defaults.
        if (ball.ptzenable) {
            param.domes[k].pan = ball.ptzx;
            param.domes[k].tilt = ball.ptzy;
            param.domes[k].zoom = ball.ptzz;
        }
    }
    if (engine->SetFishLinkParam(port, &param) == -1)
        return false;

    for (int k = 0; k < domes; ++k) {
        const QList<FishLinkPoint_t>& points = m_plan.balls.at(k).points;
        const int m = std::min(int(points.size()), kMaxLinkPoints);
        std::vector<int32_t> xs, ys, pans, tilts;
        for (int i = 0; i < m; ++i) {
            // The stored point lies in the square around the lens circle, 8192 across its diameter.
            const FishLinkPoint_t& point = points.at(i);
            const QPoint onPicture = LensSpotOnPicture(lens, QPoint(point.fx, point.fy));
            xs.push_back(int32_t(onPicture.x()));
            ys.push_back(int32_t(onPicture.y()));
            pans.push_back(point.bx);
            tilts.push_back(point.by);
        }
        Nexa::FisheyeLinkPointSet set;
        set.count = m;
        set.x = xs.data();
        set.y = ys.data();
        set.pan = pans.data();
        set.tilt = tilts.data();
        set.scale.width = W;
        set.scale.height = H;
        render->FisheyeLinkLocate(port, &set.scale);
        QByteArray description;
        for (int mode = 0; mode < kLinkModes; ++mode) {
            Nexa::FisheyeLinkRegion region;
            if (engine->SetFishLinkRegion(port, mode, &set, &region) == 1) {
                if (region.data != nullptr && region.length > 0)
                    description = QByteArray(reinterpret_cast<const char*>(region.data), region.length);
                break;
            }
        }
        m_linkData << description;
    }
    return true;
}

bool QFisheyeLinkDlg::NormaliseCorner(const WndPlayInfo_t& fish, int width, int height, int* x, int* y)
{
    if (fish.bFisheyeOn) {
        const int region = PlayCtrl()->GetFishRegionByPoint(fish.nFishMode, 0, *x, *y);
        const QPoint p = Engine()->TranslateFishLinkPoint(0, fish.nFishMode, region, *x, *y);
        if (p.x() < 0 || p.y() < 0)
            return false;
        const QPoint spot = PictureSpot(QRect(0, 0, width, height), p);
        *x = spot.x();
        *y = spot.y();
        return true;
    }
    // The pointer is told on the play surface, which is the picture itself: the bands beside it are not.
    const QRect picture(QPoint(0, 0), ShownPictureRect(PlayCtrl()->GetVideoPlayDlg(), 0).size());
    if (picture.isEmpty())
        return false;
    const QPoint spot = PictureSpot(picture, QPoint(*x, *y));
    *x = spot.x();
    *y = spot.y();
    return true;
}

void QFisheyeLinkDlg::LocateSpeedDome(int dome, int x1, int y1, int x2, int y2)
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    Nexa::IPtzComponent* ptz = TalClientApp().m_pPtzComponent;
    QRealPlayFunction* engine = Engine();
    WndPlayInfo_t fish, ball;
    if (render == nullptr || engine == nullptr || dome < 1 || dome > kMaxDomes ||
        PlayCtrl()->GetWndPlayInfo(0, &fish) != 0 || PlayCtrl()->GetWndPlayInfo(dome, &ball) != 0)
        return;
    if (m_linkData.size() < dome)
        return;
    const int port = fish.nPlayPort;
    int r = 0, cx = 0, cy = 0, W = 0, H = 0;
    render->GetFisheyeCircle(port, &r, &cx, &cy, &W, &H);
    if (W < kMinPicture && H < kMinPicture) {
        render->GetPictureSize(port, &W, &H);
        if (W < kMinPicture && H < kMinPicture)
            return;
    }
    // The corners are divided by the size: one axis of 0 is no picture either.
    if (W <= 0 || H <= 0 || !NormaliseCorner(fish, W, H, &x1, &y1) || !NormaliseCorner(fish, W, H, &x2, &y2))
        return;

    const QByteArray& description = m_linkData.at(dome - 1);
    Nexa::FisheyeLinkLocateInfo locate;
    locate.data = reinterpret_cast<const uint8_t*>(description.constData());
    locate.length = description.size();
    locate.y1 = y1;
    locate.x1 = x1;
    locate.x2 = x2;
    locate.y2 = y2;
    locate.scale.width = W;
    locate.scale.height = H;
    render->FisheyeLinkLocate(port, &locate.scale);
    locate.scale.tolerance = 25;
    int32_t pan = 0, tilt = 0, zoom = 0;
    if (engine->GetFishLinkPoint(port, dome - 1, &locate, &pan, &tilt, &zoom) == 1 && ptz != nullptr)
        ptz->PtzLocate(ball.strCameraId.c_str(), pan, tilt, zoom);
}

// --- pointer actions on the page's windows ----------------------------------------------------------------------

int QFisheyeLinkDlg::OnMousePress(int wnd, int x, int y, void* /*ctx*/)
{
    QRealPlayFunction* engine = Engine();
    if (wnd != 0 || !m_linkMode || engine == nullptr)
        return 0;
    const int hit = engine->SetFishLinkTarget(0, x, y, 0);
    if (hit >= 0 && hit < 3) {
        const int dome = hit + 1;
        m_dragging = true;
        m_current = dome;
        engine->SetWndFrameColor(dome, m_colors[hit]);
        engine->SetFishLinkTarget(dome, -1, -1, 0);
        UpdatePtzPanel(dome);
        PlayCtrl()->SetWndLinkMode(0, true, false);
    } else {
        m_dragging = false;
        PlayCtrl()->SetWndLinkMode(0, true, true);
    }
    return 0;
}

int QFisheyeLinkDlg::OnMouseMove(int wnd, int /*xStart*/, int /*yStart*/, int xStop, int yStop, void* /*ctx*/)
{
    QRealPlayFunction* engine = Engine();
    if (wnd != 0 || !m_linkMode || !m_dragging || engine == nullptr || m_current < 1)
        return 0;
    engine->SetFishLinkPoint(0, m_current - 1, xStop, yStop, true);
    LocateSpeedDome(m_current, xStop, yStop, xStop, yStop);
    return 0;
}

int QFisheyeLinkDlg::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx)
{
    if (ctx == nullptr)
        return -1;
    if (ctx != static_cast<void*>(PlayCtrl()) || wnd != 0 || !m_linkMode || m_dragging || m_current < 1 ||
        m_current > 3)
        return 0;
    if (QRealPlayFunction* engine = Engine())
        engine->SetFishLinkPoint(0, m_current - 1, (xStart + xStop) / 2, (yStart + yStop) / 2, true);
    LocateSpeedDome(m_current, xStart, yStart, xStop, yStop);
    return 0;
}

int QFisheyeLinkDlg::OnMouseRelease(int wnd, void* /*ctx*/)
{
    if (wnd == 0) {
        if (m_linkMode) {
            m_dragging = false;
            PlayCtrl()->SetWndLinkMode(0, false, false);
        }
        return 0;
    }
    WndPlayInfo_t record;
    if (PlayCtrl()->GetWndPlayInfo(wnd, &record) == 0 && record.bMousePtz != 0)
        m_page->StopPtz();
    return 0;
}

// --- current speed dome and PTZ ---------------------------------------------------------------------------------

void QFisheyeLinkDlg::OnChangeCurrentIndex(int /*nOldIndex*/, int nNewIndex)
{
    if (nNewIndex < 1 || nNewIndex > 3)
        return;
    m_current = nNewIndex;
    if (QRealPlayFunction* engine = Engine()) {
        engine->SetWndFrameColor(nNewIndex, m_colors[nNewIndex - 1]);
        engine->SetFishLinkTarget(nNewIndex, -1, -1, 0);
    }
    UpdatePtzPanel(nNewIndex);
}

void QFisheyeLinkDlg::UpdatePtzPanel(int wnd)
{
    if (RightBar() == nullptr)
        return;
    WndPlayInfo_t record;
    if (PlayCtrl()->GetWndPlayInfo(wnd, &record) == 0 && record.bMousePtz != 0)
        m_page->StopPtz();
    RightBar()->UpdatePTZArea();
}

void QFisheyeLinkDlg::OnPtzBtnClick(int wnd, int btnType)
{
    if (wnd < 0) {
        if (m_current < 1)
            return;
        wnd = m_current;
    }
    m_page->OnPtzBtnClick(wnd, btnType);
}

void QFisheyeLinkDlg::SetCurrentFishLinkControlMode(bool linkMode)
{
    if (QRealPlayFunction* engine = Engine())
        engine->SetFishLinkControlMode(linkMode ? 1 : 0);
    m_linkMode = linkMode;
}

// --- size, picture scale and devices ----------------------------------------------------------------------------

void QFisheyeLinkDlg::OnChangeSize()
{
    if (m_page == nullptr)
        return;
    // The flag is set after the geometry: the resize the new geometry causes comes back here, sets the same
    // geometry again and changes nothing more.
    if (m_maximized) {
        setGeometry(x(), y(), kWidth, kHeight);
        m_page->setGeometry(4, 32, 1192, 562);
        m_maximized = false;
    } else {
        const QRect avail = QApplication::desktop()->availableGeometry(this);
        setGeometry(0, 0, avail.width(), avail.height());
        m_page->setGeometry(4, 32, avail.width() - 8, avail.height() - 38);
        m_maximized = true;
    }
    if (QRealPlayFunction* engine = Engine())
        engine->SetIvsDrawEnable(0, false);
}

void QFisheyeLinkDlg::OnSetOriginalScale()
{
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    WndPlayInfo_t record;
    if (render == nullptr || PlayCtrl() == nullptr || PlayCtrl()->GetWndPlayInfo(0, &record) != 0 ||
        record.nPlayPort == 0)
        return;
    int width = 0, height = 0;
    if (render->GetVideoSize(record.nPlayPort, &width, &height) != 0)
        return;
    if (m_pictureWidth == 0 || m_pictureHeight == 0 || m_pictureWidth != width || m_pictureHeight != height) {
        m_pictureWidth = width;
        m_pictureHeight = height;
        PlayCtrl()->SetWndScaleType(record.nWndIndex, 0, width, height);
    }
}

void QFisheyeLinkDlg::OnDeviceStatusChanged(int64_t deviceId, bool online)
{
    if (PlayCtrl() == nullptr)
        return;
    if (!online) {
        CloseDeviceWindows(deviceId, 2);
        return;
    }
    PlayCtrl()->ReopenVideoByDevID(DeviceText(deviceId).c_str());
    for (int dome = 1; dome <= m_plan.balls.size() && dome <= 3; ++dome) {
        const QByteArray channel = m_plan.balls.at(dome - 1).id.toUtf8();
        if (QRealRightBar* bar = RightBar()) {
            bar->SetPtzChannel(dome, channel.constData(), false);
            if (bar->GetPtzDlg() != nullptr && bar->GetPtzDlg()->PtzFunc() != nullptr)
                bar->GetPtzDlg()->PtzFunc()->SetWndPtzCtrl(true);
            bar->SetPtzEnabled(true);
        }
        SetWndRockerMode(dome, false);
    }
}

void QFisheyeLinkDlg::OnDeviceRemove(int64_t deviceId)
{
    if (PlayCtrl() != nullptr)
        CloseDeviceWindows(deviceId, 0);
}

void QFisheyeLinkDlg::CloseDeviceWindows(int64_t deviceId, int state)
{
    WndPlayInfo_t record;
    if (m_current > 0 && RightBar() != nullptr && PlayCtrl()->GetWndPlayInfo(m_current, &record) == 0) {
        const std::string device = record.strCameraId.substr(0, record.strCameraId.find('$'));
        if (device == DeviceText(deviceId)) {
            RightBar()->ResetPtzPositioning();
            RightBar()->ResetPtzMouseControl();
        }
    }
    PlayCtrl()->CloseVideoByDevID(DeviceText(deviceId).c_str(), state);
}

// --- closing ---------------------------------------------------------------------------------------------------

void QFisheyeLinkDlg::OnClose()
{
    WndPlayInfo_t record;
    QRealPlayFunction* engine = Engine();
    if (engine != nullptr && PlayCtrl()->GetWndPlayInfo(0, &record) == 0)
        engine->StopFishLink(record.nPlayPort);
    for (int wnd = 0; wnd < 4; ++wnd)
        PlayCtrl()->CloseVideo(wnd, false);
    emit sgnOnClose();
}
