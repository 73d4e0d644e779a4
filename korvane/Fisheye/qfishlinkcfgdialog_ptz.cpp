#include "Fisheye/qfishlinkcfgdialog.h"

#include <cmath>
#include <cstdlib>

#include <QDateTime>
#include <QPixmap>
#include <QSlider>

#include "Fisheye/ptzlocationquery.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/mywait.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"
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

QByteArray Local8Bit(const QString& channelId)
{
    return channelId.toLocal8Bit();
}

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

void QFishLinkCFGDialog::SetupPtzPanel()
{
    struct Hold
    {
        PixmapButtonEx* button;
        const char* tip;
        const char* strip;
    };
    const Hold holds[] = {
        {m_ui.pushButton_ptz_1, QT_TR_NOOP("Zoom +"), "./Skin/theme1/real/ptz/ZoomInc.png"},
        {m_ui.pushButton_ptz_5, QT_TR_NOOP("Zoom -"), "./Skin/theme1/real/ptz/ZoomDec.png"},
        {m_ui.pushButton_ptz_2, QT_TR_NOOP("Focus +"), "./Skin/theme1/real/ptz/FocusInc.png"},
        {m_ui.pushButton_ptz_6, QT_TR_NOOP("Focus -"), "./Skin/theme1/real/ptz/FocusDec.png"},
        {m_ui.pushButton_ptz_3, QT_TR_NOOP("Aperture +"), "./Skin/theme1/real/ptz/ApertureInc.png"},
        {m_ui.pushButton_ptz_7, QT_TR_NOOP("Aperture -"), "./Skin/theme1/real/ptz/ApertureDec.png"},
    };
    for (const Hold& hold : holds) {
        hold.button->setToolTip(tr(hold.tip));
        hold.button->SetPixmapStrip(QString::fromLatin1(hold.strip), 4);
    }

    m_ui.pushButton_ptz_4->setToolTip(tr("Rocker"));
    const QPixmap mouse(QStringLiteral("./Skin/theme1/real/ptz/Mouse.png"));
    if (!mouse.isNull()) {
        const QPixmap pressed = mouse.copy(QRect(QPoint(36, 0), QPoint(54, 18)));
        m_ui.pushButton_ptz_4->SetPixmaps(mouse.copy(QRect(QPoint(0, 0), QPoint(18, 18))),
                                          mouse.copy(QRect(QPoint(18, 0), QPoint(36, 18))), pressed,
                                          mouse.copy(QRect(QPoint(54, 0), QPoint(72, 18))), pressed);
    }
    m_ui.pushButton_ptz_8->setToolTip(tr("3D Site"));
    m_ui.pushButton_ptz_8->SetPixmapFiles(QStringLiteral("./Skin/theme1/real/ptz/3DSite_normal.png"),
                                          QStringLiteral("./Skin/theme1/real/ptz/3DSite_hover.png"),
                                          QStringLiteral("./Skin/theme1/real/ptz/3DSite_pressed.png"),
                                          QStringLiteral("./Skin/theme1/real/ptz/3DSite_disabled.png"),
                                          QStringLiteral("./Skin/theme1/real/ptz/3DSite_hover.png"));
}

void QFishLinkCFGDialog::onToolButtonPressed()
{
    if (m_services.ptz == nullptr)
        return;
    // The hidden step slider still gives the speed.
    m_services.ptz->PtzControl(Local8Bit(m_currentChannel).constData(), m_ui.horizontalSlider->value());
    HoldCommand(sender(), false);
}

void QFishLinkCFGDialog::onToolButtonReleased()
{
    HoldCommand(sender(), true);
}

void QFishLinkCFGDialog::HoldCommand(QObject* button, bool stop)
{
    Nexa::IPtzComponent* ptz = m_services.ptz;
    if (ptz == nullptr)
        return;
    // Sent whatever the channel holds, also while no speed dome is chosen.
    const QByteArray channel = Local8Bit(m_currentChannel);
    if (button == m_ui.pushButton_ptz_1 || button == m_ui.pushButton_ptz_5)
        ptz->ZoomControl(channel.constData(), button == m_ui.pushButton_ptz_1 ? 0 : 1, stop);
    else if (button == m_ui.pushButton_ptz_2 || button == m_ui.pushButton_ptz_6)
        ptz->FocusControl(channel.constData(), button == m_ui.pushButton_ptz_2 ? 0 : 1, stop);
    else if (button == m_ui.pushButton_ptz_3 || button == m_ui.pushButton_ptz_7)
        ptz->IrisControl(channel.constData(), button == m_ui.pushButton_ptz_3 ? 0 : 1, stop);
}

void QFishLinkCFGDialog::onToolButtonClicked()
{
    const bool rocker = sender() == m_ui.pushButton_ptz_4;
    if (!rocker && sender() != m_ui.pushButton_ptz_8)
        return;
    PixmapButtonEx* own = rocker ? m_ui.pushButton_ptz_4 : m_ui.pushButton_ptz_8;
    PixmapButtonEx* other = rocker ? m_ui.pushButton_ptz_8 : m_ui.pushButton_ptz_4;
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
    ResetDigitalZoom();
}

void QFishLinkCFGDialog::ApplyMouseMode(bool on, int kind)
{
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    WndPlayInfo_t info;
    const bool hasRecord = dome->GetWndPlayInfo(kDomeWnd, &info) == 0;
    dome->SetWndMouseMode(kDomeWnd, on, kind == k3D);
    if (!hasRecord)
        return;
    info.bMousePtz = (on && kind == kKindRocker) ? 1 : 0;
    info.b3DPosition = (on && kind == k3D) ? 1 : 0;
    dome->SetWndPlayInfo(kDomeWnd, info);
}

void QFishLinkCFGDialog::ResetDigitalZoom()
{
    // The rectangle (1, 1, 1, 1) asks for the whole picture.
    m_ui.widget_ptzview->GetRealPlayFunction()->EZoomByRect(kDomeWnd, 1, 1, 1, 1, 1, true);
}

void QFishLinkCFGDialog::OnMouseWheel(int /*wnd*/, int delta)
{
    WndPlayInfo_t info;
    if (m_ui.widget_ptzview->GetSelectedWndPlayInfo(&info) != 0)
        return;
    if (info.b3DPosition != 1 && info.bMousePtz != 1)
        return;
    if (m_services.ptz != nullptr)
        m_services.ptz->PtzPosition3D(info.strCameraId.c_str(), 0, 0, delta > 0 ? kWheelZoom : -kWheelZoom);
}

bool QFishLinkCFGDialog::GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z)
{
    if (m_wait != nullptr && m_wait->isVisible())
        return false;
    return m_location->GetPtzLocation(deviceId, channel, x, y, z, this);
}

void QFishLinkCFGDialog::onExpectedRate()
{
    qint64 deviceId = 0;
    int channel = 0;
    ParseChannel(m_currentChannel, &deviceId, &channel);
    const int kind = DeviceKind(deviceId);
    if (kind < 0)
        return;
    if (kind == 1)
        channel = -1;
    int x = -1;
    int y = -1;
    int z = -1;
    if (GetPtzLocation(deviceId, channel, &x, &y, &z)) {
        m_rateSet = true;
        m_rateX = x;
        m_rateY = y;
        m_rateZ = z;
        ShowRateCaption(true);
        if (m_services.notify)
            m_services.notify(tr("Prompt"), tr("Expected rate has been saved."), 1);
    } else {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failed to get the coordinates of the speed dome."),
                                             LXGUI::LXMessageBox::Ok);
    }
}

void QFishLinkCFGDialog::ShowRateCaption(bool set)
{
    m_ui.pushButton->setText(set ? tr("Reset Rate") : tr("Expected Rate"));
}

int QFishLinkCFGDialog::OnMousePress(int /*wnd*/, int x, int y, void* /*sender*/)
{
    m_pressX = x;
    m_pressY = y;
    return 0;
}

bool QFishLinkCFGDialog::GetRockerCommand(int w, int h, int x, int y, int px, int py, int* direction, int* speed,
                                          RockerShares shares)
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

int QFishLinkCFGDialog::OnMouseMove(int wnd, int /*xStart*/, int /*yStart*/, int x, int y, void* sender)
{
    if (sender == nullptr)
        return -1;
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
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
    if (!GetRockerCommand(window->width(), window->height(), x, y, m_pressX, m_pressY, &direction, &speed))
        return 0;

    if (speed != info.nLastPtzSpeed) {
        SendPtzCommand(direction, false);
        if (m_services.ptz != nullptr)
            m_services.ptz->PtzControl(Local8Bit(m_currentChannel).constData(), speed);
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

int QFishLinkCFGDialog::OnClick(int wnd, int /*x*/, int /*y*/, void* sender)
{
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    if (sender != dome)
        return 0;
    WndPlayInfo_t info;
    if (dome->GetWndPlayInfo(wnd, &info) == 0 && info.bMousePtz == 1)
        SendPtzCommand(2, true);
    return 0;
}

int QFishLinkCFGDialog::OnRangeSelect(int /*wnd*/, int xStart, int yStart, int xStop, int yStop, void* sender)
{
    if (sender == nullptr)
        return -1;
    QRealPlayCtrl* dome = m_ui.widget_ptzview;
    if (sender != dome)
        return 0;
    WndPlayInfo_t info;
    if (dome->GetSelectedWndPlayInfo(&info) != 0)
        return 0;
    QWidget* window = SurfaceOf(dome, info);
    if (window == nullptr || info.b3DPosition != 1)
        return 0;
    const bool reversed = xStart > xStop;
    const qint64 w = window->width();
    const qint64 h = window->height();
    if (w <= 0 || h <= 0)
        return 0;
    const qint64 dx = std::abs(xStop - xStart);
    const qint64 dy = std::abs(yStop - yStart);
    qint64 cx = (qint64(xStart) + xStop - w + 1) * 8192;
    cx = cx >= 0 ? cx + w / 2 : cx - w / 2;
    qint64 cy = (qint64(yStart) + yStop - h + 1) * 8192;
    cy = cy >= 0 ? cy + h / 2 : cy - h / 2;
    int zoom = (dx != 0 && dy != 0) ? int(w * h / (dx * dy)) : 0;
    if (reversed)
        zoom = -zoom;
    if (m_services.ptz != nullptr)
        m_services.ptz->PtzPosition3D(Local8Bit(m_currentChannel).constData(), int(cx / w), int(cy / h), zoom);
    return 0;
}

void QFishLinkCFGDialog::SendPtzCommand(int index, bool stop)
{
    const QByteArray channel = Local8Bit(m_currentChannel);
    Nexa::IPtzComponent* ptz = m_services.ptz;
    if (channel.isEmpty() || ptz == nullptr)
        return;
    // Direction numbers of the drag and diagonal indexes 0 to 7.
    static const int kDirections[] = {1, 2, 3, 4, 5, 7, 6, 8};
    if (index >= 0 && index < 8)
        ptz->PtzDirection(channel.constData(), kDirections[index], stop);
    else if (index == 8 || index == 9)
        ptz->ZoomControl(channel.constData(), index - 8, stop);
    else if (index == 10 || index == 11)
        ptz->FocusControl(channel.constData(), index - 10, stop);
    else if (index == 12 || index == 13)
        ptz->IrisControl(channel.constData(), index - 12, stop);
    if (stop)
        ptz->PtzDirection(channel.constData(), 1, true);
}
