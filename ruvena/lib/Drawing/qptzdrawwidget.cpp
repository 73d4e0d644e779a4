/*
 * Turns mouse events on the canvas into camera commands. While steering is on, a press or move in
 * the edge band goes through TakeDirection, which stores direction and speeds, and SendCurrent,
 * which sends them; the stop later repeats those stored values. Moving into the middle, leaving
 * the widget or switching steering off in the band ends the motion. The wheel runs its own timed
 * zoom, and the panel buttons send directly without touching the stored command or the steering
 * switch.
 */
#include "Drawing/qptzdrawwidget.h"

#include <cmath>
#include <cstdlib>

#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QtMath>

namespace {

struct CursorPicture {
    const char* path;
    int hotX;
    int hotY;
};

// In the order of the cursor indices.
const CursorPicture kCursorPictures[] = {
    {"/Cursor/alldirect.png", 16, 16}, {"/Cursor/up.png", 16, 0},    {"/Cursor/rightup.png", 32, 0},
    {"/Cursor/right.png", 32, 16},     {"/Cursor/rightdown.png", 32, 32}, {"/Cursor/down.png", 16, 32},
    {"/Cursor/leftdown.png", 0, 32},   {"/Cursor/left.png", 0, 16},   {"/Cursor/leftup.png", 0, 0},
};

// The panel buttons' commands, by button id.
struct ButtonCommand {
    int command;
    bool vertical;
    bool horizontal;
};
// Clockwise from up, then the zooms; the position in this table is the button id, so 1 is right-up
// with both axes at full speed. The zooms carry their speed in the horizontal value, as SendZoom
// does.
const ButtonCommand kButtons[] = {
    {QPTZDrawWidget::PtzUp, true, false},        {QPTZDrawWidget::PtzRightUp, true, true},
    {QPTZDrawWidget::PtzRight, false, true},     {QPTZDrawWidget::PtzRightDown, true, true},
    {QPTZDrawWidget::PtzDown, true, false},      {QPTZDrawWidget::PtzLeftDown, true, true},
    {QPTZDrawWidget::PtzLeft, false, true},      {QPTZDrawWidget::PtzLeftUp, true, true},
    {QPTZDrawWidget::PtzZoomIn, false, true},    {QPTZDrawWidget::PtzZoomOut, false, true},
};

// How far an offset reaches toward the band, 1 at its inner edge. A canvas whose band meets the centre has
// no such distance: any offset at all counts as reaching it.
double Reach(double offset, double halfSpan)
{
    if (halfSpan == 0.0)
        return offset == 0.0 ? 0.0 : 1.0;
    return std::fabs(offset / halfSpan);
}

} // namespace

QPTZDrawWidget::QPTZDrawWidget(QWidget* parent) : QDrawWidget(parent)
{
    connect(&m_zoomTimer, &QTimer::timeout, this, &QPTZDrawWidget::ZoomTimeOut);
    setCursor(Qt::ArrowCursor);
}

void QPTZDrawWidget::SetPtzDevice(int login, long channel, int maxSpeed)
{
    m_nLoginHandle = login;
    m_nChannel = channel;
    m_nMaxSpeed = maxSpeed;
}

void QPTZDrawWidget::SetBorderWidth(int pixels)
{
    m_nBorderWidth = pixels;
}

void QPTZDrawWidget::LoadCursors(const QString& styleFolder)
{
    for (int i = 0; i < CursorCount; ++i) {
        const CursorPicture& picture = kCursorPictures[i];
        m_cursors[i] = QCursor(QPixmap(styleFolder + QLatin1String(picture.path)), picture.hotX, picture.hotY);
    }
}

bool QPTZDrawWidget::InBorder(const QPoint& pos) const
{
    const QRect whole = rect();
    const QRect inner = whole.adjusted(m_nBorderWidth, m_nBorderWidth, -m_nBorderWidth, -m_nBorderWidth);
    return whole.contains(pos) && !inner.contains(pos);
}

int QPTZDrawWidget::SpeedOf(double ratio) const
{
    if (ratio >= 1.0)
        return m_nMaxSpeed;
    return int(std::lround(m_nMaxSpeed * ratio));
}

// Scales each axis by its distance from the centre, so the axis that crosses the band runs at full
// speed and the other varies along it. On a 400 by 300 canvas with a 40-pixel band and maximum
// speed 8, (390, 80) gives dx 190.5 over 160, capped to 8, and dy -69.5 over 110, which rounds to
// 5: right-up.
void QPTZDrawWidget::TakeDirection(const QPoint& pos)
{
    const double w = width();
    const double h = height();
    const double dx = pos.x() - (w - 1) * 0.5;
    const double dy = pos.y() - (h - 1) * 0.5;
    m_nHorizontalSpeed = SpeedOf(Reach(dx, w * 0.5 - m_nBorderWidth));
    m_nVerticalSpeed = SpeedOf(Reach(dy, h * 0.5 - m_nBorderWidth));
    // An axis whose speed rounds to 0 drops out of the direction, so near the middle of an edge
    // the camera moves straight.
    if (m_nHorizontalSpeed == 0)
        m_nDirection = dy <= 0 ? PtzUp : PtzDown;
    else if (m_nVerticalSpeed == 0)
        m_nDirection = dx > 0 ? PtzRight : PtzLeft;
    else if (dx > 0)
        m_nDirection = dy < 0 ? PtzRightUp : PtzRightDown;
    else
        m_nDirection = dy > 0 ? PtzLeftDown : PtzLeftUp;
}

void QPTZDrawWidget::ShowDirectionCursor(int direction)
{
    int index = -1;
    switch (direction) {
    case PtzAllDirections: index = AllCursor; break;
    case PtzUp: index = UpCursor; break;
    case PtzDown: index = DownCursor; break;
    case PtzLeft: index = LeftCursor; break;
    case PtzRight: index = RightCursor; break;
    case PtzLeftUp: index = LeftUpCursor; break;
    case PtzRightUp: index = RightUpCursor; break;
    case PtzLeftDown: index = LeftDownCursor; break;
    case PtzRightDown: index = RightDownCursor; break;
    default: return;
    }
    setCursor(m_cursors[index]);
}

bool QPTZDrawWidget::Send(int command, int verticalSpeed, int horizontalSpeed, bool stop)
{
    return m_sdk.PtzMove(long(m_nLoginHandle), m_nChannel, command, static_cast<unsigned char>(verticalSpeed),
                         static_cast<unsigned char>(horizontalSpeed), stop);
}

bool QPTZDrawWidget::SendCurrent(bool stop)
{
    return Send(m_nDirection, m_nVerticalSpeed, m_nHorizontalSpeed, stop);
}

bool QPTZDrawWidget::SendZoom(bool stop)
{
    return Send(m_bZoomIn ? PtzZoomIn : PtzZoomOut, 0, m_nMaxSpeed, stop);
}

void QPTZDrawWidget::PTZButtonPressed(int btnID)
{
    if (btnID < 0 || btnID >= int(sizeof kButtons / sizeof kButtons[0]))
        return;
    const ButtonCommand& button = kButtons[btnID];
    Send(button.command, button.vertical ? m_nMaxSpeed : 0, button.horizontal ? m_nMaxSpeed : 0, false);
}

void QPTZDrawWidget::PTZButtonReleased(int btnID)
{
    if (btnID < 0 || btnID >= int(sizeof kButtons / sizeof kButtons[0]))
        return;
    const ButtonCommand& button = kButtons[btnID];
    Send(button.command, button.vertical ? m_nMaxSpeed : 0, button.horizontal ? m_nMaxSpeed : 0, true);
}

void QPTZDrawWidget::ZoomTimeOut()
{
    // Each wheel event adds one step and each timeout takes one off; the repeating timer sends the
    // stop when none is left. Steering is not checked, so a zoom under way still gets its stop
    // after steering is switched off.
    if (--m_nZoomSteps > 0)
        return;
    m_zoomTimer.stop();
    SendZoom(true);
}

void QPTZDrawWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (event->button() == Qt::LeftButton)
        m_bActive = !m_bActive;
    if (!m_bActive) {
        if (InBorder(pos)) {
            m_bStopped = true;
            SendCurrent(true);
        }
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (InBorder(pos)) {
        TakeDirection(pos);
        ShowDirectionCursor(m_nDirection);
        m_bStopped = false;
        SendCurrent(false);
    } else {
        ShowDirectionCursor(PtzAllDirections);
    }
    if (event->button() == Qt::RightButton && width() > 0 && height() > 0) {
        // Scales the click to 0 to 8192 across the widget: x 100 of 400 becomes 2048.
        m_sdk.PtzPosition(long(m_nLoginHandle), m_nChannel, qRound(pos.x() / double(width()) * 8192),
                          qRound(pos.y() / double(height()) * 8192), 4);
    }
}

void QPTZDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bActive)
        return;
    const QPoint pos = event->pos();
    if (InBorder(pos)) {
        TakeDirection(pos);
        ShowDirectionCursor(m_nDirection);
        m_bStopped = false;
        SendCurrent(false);
    } else if (!m_bStopped) {
        ShowDirectionCursor(PtzAllDirections);
        // The flag lets only the first move into the middle send the stop; later ones there send
        // nothing.
        m_bStopped = true;
        SendCurrent(true);
    }
}

void QPTZDrawWidget::mouseReleaseEvent(QMouseEvent*)
{
}

void QPTZDrawWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (!m_bActive || delta == 0)
        return;
    if (!m_zoomTimer.isActive()) {
        m_nZoomSteps = 0;
        m_bZoomIn = delta > 0;
        // The size of the first event is the interval in milliseconds: a step of 120 zooms for 120
        // ms, and two more events during that time make it 360. Events during a run change neither
        // its direction nor its interval.
        m_zoomTimer.start(std::abs(delta));
        SendZoom(false);
    }
    ++m_nZoomSteps;
}

void QPTZDrawWidget::leaveEvent(QEvent*)
{
    if (!m_bActive)
        return;
    // The pointer can go from the band straight out of the widget without crossing the middle, so
    // the stop is sent here. Steering stays on for when it comes back.
    m_bStopped = true;
    SendCurrent(true);
}
