#include "MasterSlave/calibrationdomesteering.h"

#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "nexa/tiltorptz.h"

namespace {

// A drag repeats its direction command for this long after the command time, which is renewed after a
// second.
constexpr qint64 kRepeatMs = 50;
constexpr qint64 kRefreshMs = 1000;
// A window needs an eighth of a pixel's worth of width and height to measure a drag's speed by.
constexpr int kMinRockerSize = 8;
constexpr int kWheelZoom = 8;
constexpr int kDomeWnd = 0;
constexpr int kKindRocker = 0;
constexpr int k3D = 1;

// The play surface a record names, while it is still a window of the area.
QWidget* SurfaceOf(QRealPlayCtrl* video, const WndPlayInfo_t& record)
{
    QVideoPlayDlg* area = video->GetVideoPlayDlg();
    if (record.hPlayWnd == 0 || area == nullptr)
        return nullptr;
    for (int wnd = 0; wnd < area->GetWndCount(); ++wnd) {
        if (area->GetWndHandle(wnd) == record.hPlayWnd)
            return reinterpret_cast<QWidget*>(quintptr(record.hPlayWnd));
    }
    return nullptr;
}

} // namespace

CalibrationDomeSteering::CalibrationDomeSteering(const Panel& panel, Nexa::IPtzComponent* ptz,
                                                 std::function<QString()> channel, RockerShares shares,
                                                 const char* context, QObject* parent)
    : QObject(parent)
    , m_panel(panel)
    , m_ptz(ptz)
    , m_channel(std::move(channel))
    , m_shares(shares)
    , m_context(context)
    , m_commandTime(QDateTime::currentDateTime())
{
}

QByteArray CalibrationDomeSteering::Channel() const
{
    return m_channel ? m_channel().toLocal8Bit() : QByteArray();
}

void CalibrationDomeSteering::SendSpeed(int speed)
{
    if (m_ptz == nullptr)
        return;
    if (m_olderCommands)
        m_ptz->PtzControl(Channel().constData(), speed);
    else
        m_ptz->SetPtzSpeed(Channel().constData(), speed);
}

void CalibrationDomeSteering::SendPosition3D(const char* channel, int x, int y, int zoom)
{
    if (m_ptz == nullptr)
        return;
    if (m_olderCommands)
        m_ptz->PtzZoom(channel, x, y, zoom);
    else
        m_ptz->PtzPosition3D(channel, x, y, zoom);
}

QList<PixmapButtonEx*> CalibrationDomeSteering::HoldButtons() const
{
    return {m_panel.zoomIn, m_panel.focusIn, m_panel.irisIn, m_panel.zoomOut, m_panel.focusOut, m_panel.irisOut};
}

void CalibrationDomeSteering::SetupPanel()
{
    struct Hold
    {
        PixmapButtonEx* button;
        const char* tip;
        const char* strip;
    };
    const Hold holds[] = {
        {m_panel.zoomIn, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Zoom +"), "./Skin/theme1/real/ptz/ZoomInc.png"},
        {m_panel.zoomOut, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Zoom -"), "./Skin/theme1/real/ptz/ZoomDec.png"},
        {m_panel.focusIn, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Focus +"), "./Skin/theme1/real/ptz/FocusInc.png"},
        {m_panel.focusOut, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Focus -"), "./Skin/theme1/real/ptz/FocusDec.png"},
        {m_panel.irisIn, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Aperture +"),
         "./Skin/theme1/real/ptz/ApertureInc.png"},
        {m_panel.irisOut, QT_TRANSLATE_NOOP("CalibrationDomeSteering", "Aperture -"),
         "./Skin/theme1/real/ptz/ApertureDec.png"},
    };
    for (const Hold& hold : holds) {
        hold.button->setToolTip(QCoreApplication::translate(m_context, hold.tip));
        hold.button->SetPixmapStrip(QString::fromLatin1(hold.strip), 4);
    }

    m_panel.rocker->setToolTip(QCoreApplication::translate(m_context, "Rocker"));
    const QPixmap mouse(QStringLiteral("./Skin/theme1/real/ptz/Mouse.png"));
    if (!mouse.isNull()) {
        const QPixmap pressed = mouse.copy(QRect(QPoint(36, 0), QPoint(54, 18)));
        m_panel.rocker->SetPixmaps(mouse.copy(QRect(QPoint(0, 0), QPoint(18, 18))),
                                   mouse.copy(QRect(QPoint(18, 0), QPoint(36, 18))), pressed,
                                   mouse.copy(QRect(QPoint(54, 0), QPoint(72, 18))), pressed);
    }
    m_panel.site3D->setToolTip(QCoreApplication::translate(m_context, "3D Site"));
    m_panel.site3D->SetPixmapFiles(QStringLiteral("./Skin/theme1/real/ptz/3DSite_normal.png"),
                                   QStringLiteral("./Skin/theme1/real/ptz/3DSite_hover.png"),
                                   QStringLiteral("./Skin/theme1/real/ptz/3DSite_pressed.png"),
                                   QStringLiteral("./Skin/theme1/real/ptz/3DSite_disabled.png"),
                                   QStringLiteral("./Skin/theme1/real/ptz/3DSite_hover.png"));
    m_panel.rocker->SetCheckedState(true);
}

void CalibrationDomeSteering::ConnectHoldButtons()
{
    const QList<PixmapButtonEx*> holds = HoldButtons();
    for (PixmapButtonEx* button : holds)
        connect(button, &QPushButton::pressed, this, &CalibrationDomeSteering::OnToolButtonPressed,
                Qt::DirectConnection);
    for (PixmapButtonEx* button : holds)
        connect(button, &QPushButton::released, this, &CalibrationDomeSteering::OnToolButtonReleased,
                Qt::DirectConnection);
}

void CalibrationDomeSteering::ConnectWheel()
{
    connect(m_panel.dome->GetVideoPlayDlg(), &QVideoPlayDlg::sgnOnMouseWheel, this,
            &CalibrationDomeSteering::OnMouseWheel);
}

void CalibrationDomeSteering::ConnectToggles()
{
    connect(m_panel.rocker, &QPushButton::clicked, this, &CalibrationDomeSteering::OnToolButtonClicked,
            Qt::DirectConnection);
    connect(m_panel.site3D, &QPushButton::clicked, this, &CalibrationDomeSteering::OnToolButtonClicked,
            Qt::DirectConnection);
}

void CalibrationDomeSteering::OnToolButtonPressed()
{
    // The hidden step slider still gives the speed.
    SendSpeed(m_panel.step != nullptr ? m_panel.step->value() : 1);
    HoldCommand(sender(), false);
}

void CalibrationDomeSteering::OnToolButtonReleased()
{
    HoldCommand(sender(), true);
}

void CalibrationDomeSteering::HoldCommand(QObject* button, bool stop)
{
    if (m_ptz == nullptr)
        return;
    // Sent whatever the channel holds, also while no speed dome is chosen.
    const QByteArray channel = Channel();
    if (button == m_panel.zoomIn || button == m_panel.zoomOut)
        m_ptz->ZoomControl(channel.constData(), button == m_panel.zoomIn ? 0 : 1, stop);
    else if (button == m_panel.focusIn || button == m_panel.focusOut)
        m_ptz->FocusControl(channel.constData(), button == m_panel.focusIn ? 0 : 1, stop);
    else if (button == m_panel.irisIn || button == m_panel.irisOut)
        m_ptz->IrisControl(channel.constData(), button == m_panel.irisIn ? 0 : 1, stop);
}

void CalibrationDomeSteering::OnToolButtonClicked()
{
    const bool rocker = sender() == m_panel.rocker;
    if (!rocker && sender() != m_panel.site3D)
        return;
    PixmapButtonEx* own = rocker ? m_panel.rocker : m_panel.site3D;
    PixmapButtonEx* other = rocker ? m_panel.site3D : m_panel.rocker;
    bool& ownMode = rocker ? m_rockerMode : m_3dMode;
    bool& otherMode = rocker ? m_3dMode : m_rockerMode;

    const bool on = !ownMode;
    if (otherMode) {
        otherMode = false;
        other->SetCheckedState(false);
    }
    own->SetCheckedState(on);
    ownMode = on;
    ApplyMouseMode(on, rocker ? kKindRocker : k3D);
    if (m_toggleResetsZoom)
        ResetDigitalZoom();
}

void CalibrationDomeSteering::ApplyMouseMode(bool on, int kind)
{
    QRealPlayCtrl* dome = m_panel.dome;
    WndPlayInfo_t info;
    const bool hasRecord = dome->GetWndPlayInfo(kDomeWnd, &info) == 0;
    dome->SetWndMouseMode(kDomeWnd, on, kind == k3D);
    if (!hasRecord)
        return;
    info.bMousePtz = (on && kind == kKindRocker) ? 1 : 0;
    info.b3DPosition = (on && kind == k3D) ? 1 : 0;
    dome->SetWndPlayInfo(kDomeWnd, info);
}

bool CalibrationDomeSteering::ReapplyMouseMode()
{
    if (m_3dMode)
        ApplyMouseMode(true, k3D);
    else if (m_rockerMode)
        ApplyMouseMode(true, kKindRocker);
    else
        return false;
    return true;
}

void CalibrationDomeSteering::DropMouseMode()
{
    if (m_3dMode) {
        m_3dMode = false;
        m_panel.site3D->SetCheckedState(false);
    } else if (m_rockerMode) {
        m_rockerMode = false;
        m_panel.rocker->SetCheckedState(false);
    }
}

void CalibrationDomeSteering::ResetDigitalZoom()
{
    // The rectangle (1, 1, 1, 1) asks for the whole picture.
    m_panel.dome->GetRealPlayFunction()->EZoomByRect(kDomeWnd, 1, 1, 1, 1, 1, true);
}

void CalibrationDomeSteering::PlaceCentreMark()
{
    QRect rect;
    m_panel.dome->GetVideoPlayDlg()->GetWndRect(kDomeWnd, rect);
    m_panel.dome->GetRealPlayFunction()->SetFishLinkPoint(kDomeWnd, 0, rect.center().x(), rect.center().y(), false);
}

void CalibrationDomeSteering::OnMouseWheel(int /*wnd*/, int delta)
{
    WndPlayInfo_t info;
    if (m_panel.dome->GetSelectedWndPlayInfo(&info) != 0)
        return;
    if (info.b3DPosition != 1 && info.bMousePtz != 1)
        return;
    SendPosition3D(info.strCameraId.c_str(), 0, 0, delta > 0 ? kWheelZoom : -kWheelZoom);
}

int CalibrationDomeSteering::OnMousePress(int /*wnd*/, int x, int y, void* /*sender*/)
{
    m_pressX = x;
    m_pressY = y;
    return 0;
}

bool CalibrationDomeSteering::GetRockerCommand(int w, int h, int x, int y, int px, int py, int* direction,
                                               int* speed, RockerShares shares)
{
    *direction = 3;
    *speed = 0;
    if (w < kMinRockerSize || h < kMinRockerSize)
        return false;
    const int halfW = w / 2;
    const int halfH = h / 2;
    // Outside the window, or on the odd last column or row that none of the four quadrants holds.
    if (x < 0 || y < 0 || x >= 2 * halfW || y >= 2 * halfH)
        return true;
    const int dx = std::abs(px - x);
    const int dy = std::abs(py - y);
    bool horizontal = false;
    if (shares == RockerShares::SinglePrecision) {
        const float rx = float(dx) * 10000.0f / float(w);
        const float ry = float(dy) * 10000.0f / float(h);
        horizontal = ry <= rx;
    } else {
        horizontal = (qint64(dy) * 10000 / h) <= (qint64(dx) * 10000 / w);
    }
    if (horizontal) {
        *direction = px > x ? 2 : 3;
        *speed = dx / (w / 8) + 1;
    } else {
        *direction = py > y ? 0 : 1;
        *speed = dy / (h / 8) + 1;
    }
    return true;
}

int CalibrationDomeSteering::OnMouseMove(int wnd, int /*xStart*/, int /*yStart*/, int x, int y, void* sender)
{
    if (sender == nullptr)
        return -1;
    QRealPlayCtrl* dome = m_panel.dome;
    if (sender != dome)
        return 0;
    WndPlayInfo_t info;
    if (dome->GetWndPlayInfo(wnd, &info) != 0 || info.bMousePtz != 1)
        return 0;
    QWidget* window = SurfaceOf(dome, info);
    if (window == nullptr)
        return 0;
    int direction = 3;
    int speed = 0;
    if (!GetRockerCommand(window->width(), window->height(), x, y, m_pressX, m_pressY, &direction, &speed, m_shares))
        return 0;

    if (speed != info.nLastPtzSpeed) {
        SendPtzCommand(direction, false);
        // The dome already turning takes the new speed: the further the drag, the faster.
        SendSpeed(speed);
    }
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 elapsed = m_commandTime.msecsTo(now);
    if (elapsed <= kRepeatMs)
        SendPtzCommand(direction, false);
    else if (elapsed > kRefreshMs)
        m_commandTime = now;

    if (speed != info.nLastPtzSpeed || direction != info.nLastPtzDirection) {
        info.nLastPtzSpeed = speed;
        info.nLastPtzDirection = (direction < 0 || direction > 15) ? 15 : direction;
        dome->SetWndPlayInfo(wnd, info);
    }
    return 0;
}

int CalibrationDomeSteering::OnClick(int wnd, int /*x*/, int /*y*/, void* sender)
{
    QRealPlayCtrl* dome = m_panel.dome;
    if (sender != dome)
        return 0;
    WndPlayInfo_t info;
    if (dome->GetWndPlayInfo(wnd, &info) == 0 && info.bMousePtz == 1)
        SendPtzCommand(2, true);
    return 0;
}

int CalibrationDomeSteering::OnRangeSelect(int /*wnd*/, int xStart, int yStart, int xStop, int yStop, void* sender)
{
    if (sender == nullptr)
        return -1;
    QRealPlayCtrl* dome = m_panel.dome;
    if (sender != dome)
        return 0;
    WndPlayInfo_t info;
    if (dome->GetSelectedWndPlayInfo(&info) != 0)
        return 0;
    QWidget* window = SurfaceOf(dome, info);
    if (window == nullptr || info.b3DPosition != 1)
        return 0;
    int x = 0;
    int y = 0;
    int zoom = 0;
    if (!GetPosition3DCommand(window->width(), window->height(), xStart, yStart, xStop, yStop, &x, &y, &zoom))
        return 0;
    SendPosition3D(Channel().constData(), x, y, zoom);
    return 0;
}

bool CalibrationDomeSteering::GetPosition3DCommand(int width, int height, int xStart, int yStart, int xStop,
                                                   int yStop, int* x, int* y, int* zoom)
{
    *x = *y = *zoom = 0;
    const qint64 w = width;
    const qint64 h = height;
    if (w <= 0 || h <= 0)
        return false;
    const bool reversed = xStart > xStop;
    const qint64 dx = std::abs(qint64(xStop) - xStart);
    const qint64 dy = std::abs(qint64(yStop) - yStart);
    qint64 cx = (qint64(xStart) + xStop - w + 1) * 8192;
    cx = cx >= 0 ? cx + w / 2 : cx - w / 2;
    qint64 cy = (qint64(yStart) + yStop - h + 1) * 8192;
    cy = cy >= 0 ? cy + h / 2 : cy - h / 2;
    *x = int(cx / w);
    *y = int(cy / h);
    *zoom = (dx != 0 && dy != 0) ? int(w * h / (dx * dy)) : 0;
    if (reversed)
        *zoom = -*zoom;
    return true;
}

void CalibrationDomeSteering::SendPtzCommand(int index, bool stop)
{
    const QByteArray channel = Channel();
    if (channel.isEmpty() || m_ptz == nullptr)
        return;
    // Direction numbers of the drag and diagonal indexes 0 to 7.
    static const int kDirections[] = {1, 2, 3, 4, 5, 7, 6, 8};
    if (index >= 0 && index < 8)
        m_ptz->PtzDirection(channel.constData(), kDirections[index], stop);
    else if (index == 8 || index == 9)
        m_ptz->ZoomControl(channel.constData(), index - 8, stop);
    else if (index == 10 || index == 11)
        m_ptz->FocusControl(channel.constData(), index - 10, stop);
    else if (index == 12 || index == 13)
        m_ptz->IrisControl(channel.constData(), index - 12, stop);
    if (stop)
        m_ptz->PtzDirection(channel.constData(), 1, true);
}
