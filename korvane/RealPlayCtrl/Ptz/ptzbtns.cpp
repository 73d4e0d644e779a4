#include "RealPlayCtrl/Ptz/ptzbtns.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace {
const QString kImageDir = QStringLiteral("./Skin/theme1/real/ptz/");
const double kPi = 3.14159265358979323846;
} // namespace

PTZBtns::PTZBtns(QWidget* parent, bool fourDirectionOnly) : QWidget(parent), m_fourDirectionOnly(fourDirectionOnly)
{
    m_background.load(kImageDir + "PTZ_bg.png");
    m_arrow.load(kImageDir + "PTZ_normal.png");
    m_arrowHover.load(kImageDir + "PTZ_hover.png");
    m_arrowDisabled.load(kImageDir + "PTZ_disable.png");
    m_arrowPressed.load(kImageDir + "PTZ_pressed.png");
    setFixedSize(m_background.size());
    m_center = QPoint(m_background.width() / 2, m_background.height() / 2);
    m_t1 = std::tan(22.5 * kPi / 180.0);
    m_t2 = std::tan(67.5 * kPi / 180.0);
    m_arrowWidth = m_arrow.width();
    m_arrowHeight = m_arrow.height();
    setMouseTracking(true);
}

void PTZBtns::SetPadEnabled(bool enabled)
{
    // A press still held when the pad is switched off ends as a release, so its owner stops the camera.
    if (!enabled && m_pressing && m_direction != -1 && Reported(m_direction)) {
        m_pressing = false;
        emit SignalReleased(m_direction);
    }
    m_enabled = enabled;
    m_paintState = enabled ? StateNormal : StateDisabled;
    update();
}

int PTZBtns::DirectionAt(const QPoint& pos) const
{
    const int x = pos.x(), y = pos.y(), cx = m_center.x(), cy = m_center.y();
    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    if (d2 < m_innerLimit || d2 > m_outerLimit)
        return -1;
    if (x == cx)
        return y < cy ? 0 : 4;
    if (y == cy)
        return x < cx ? 6 : 2;
    const double s = double(y - cy) / double(cx - x);
    if (y < cy) {
        if (s >= 0 && s < m_t1)
            return 2;
        if (s >= m_t1 && s < m_t2)
            return 1;
        if (s >= m_t2 || s < -m_t2)
            return 0;
        if (s < -m_t1)
            return 7;
        return 6;
    }
    if (s >= 0 && s < m_t1)
        return 6;
    if (s >= m_t1 && s < m_t2)
        return 5;
    if (s >= m_t2 || s < -m_t2)
        return 4;
    if (s < -m_t1)
        return 3;
    return 2;
}

void PTZBtns::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
    const int m = qMin(m_background.width(), m_background.height());
    painter.translate(m / 2, m / 2);
    const QRect arrowRect(-(m_arrowWidth / 2), -(m / 2) + 4, m_arrowWidth, m_arrowHeight);
    const QPixmap& resting = m_enabled ? m_arrow : m_arrowDisabled;
    for (int k = 0; k < 8; k += 2) {
        painter.save();
        painter.rotate(k * 45.0);
        painter.drawPixmap(arrowRect, resting);
        painter.restore();
    }
    if (m_enabled && (m_paintState == StateHover || m_paintState == StatePressed) && m_direction != -1 &&
        Reported(m_direction)) {
        painter.rotate(m_direction * 45.0);
        painter.drawPixmap(arrowRect, m_paintState == StateHover ? m_arrowHover : m_arrowPressed);
    }
}

void PTZBtns::mouseMoveEvent(QMouseEvent* event)
{
    if (m_paintState == StateDisabled || m_pressing)
        return;
    m_direction = DirectionAt(event->pos());
    m_paintState = m_direction == -1 ? StateNormal : StateHover;
    update();
}

void PTZBtns::mousePressEvent(QMouseEvent* event)
{
    if (m_paintState == StateDisabled)
        return;
    m_direction = DirectionAt(event->pos());
    if (m_direction == -1) {
        m_paintState = StateNormal;
    } else {
        if (Reported(m_direction))
            emit SignalPressed(m_direction);
        m_paintState = StatePressed;
        m_pressing = true;
    }
    update();
}

void PTZBtns::mouseReleaseEvent(QMouseEvent*)
{
    if (m_paintState == StateDisabled)
        return;
    if (m_direction != -1 && m_pressing && Reported(m_direction))
        emit SignalReleased(m_direction);
    m_pressing = false;
    m_paintState = StateNormal;
    update();
}

void PTZBtns::leaveEvent(QEvent*)
{
    m_pressing = false;
    m_direction = -1;
    m_paintState = m_enabled ? StateNormal : StateDisabled;
    update();
}
