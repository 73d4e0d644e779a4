/*
 * Shows the current speed as the button's text and opens a popup above the button to change it. A
 * press places and shows the popup; its valueChanged comes back to OnSpeedChanged, which updates
 * the text and emits SgnSpeedChanged. SetSpeedText changes the text alone and SetSliderSpeed
 * passes a speed to the popup alone, so a caller that wants both to match calls both.
 */
#include "VideoWall/videowallspeedctrlbutton.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "VideoWall/videowallspeedctrlwidget.h"

namespace {

// The screen that holds the point, else the one nearest to it.
QScreen* ScreenNearest(const QPoint& point)
{
    QScreen* nearest = QGuiApplication::primaryScreen();
    // -1 means no screen measured yet; real distances are never negative.
    int best = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (area.contains(point))
            return screen;
        const int dx = point.x() < area.left() ? area.left() - point.x()
                       : point.x() > area.right() ? point.x() - area.right() : 0;
        const int dy = point.y() < area.top() ? area.top() - point.y()
                       : point.y() > area.bottom() ? point.y() - area.bottom() : 0;
        // The squared distance is enough for comparing. For an area ending at (1919, 1079), the
        // point (2000, 1100) gives 81 * 81 + 21 * 21 = 7002.
        const int distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

} // namespace

VideoWallSpeedCtrlButton::VideoWallSpeedCtrlButton(QWidget* parent) : QToolButton(parent)
{
    m_popup = new VideoWallSpeedCtrlWidget(this);
    m_popup->setObjectName(QStringLiteral("popupSpeed"));
    connect(m_popup, &VideoWallSpeedCtrlWidget::resetButton, this, &VideoWallSpeedCtrlButton::_q_resetButton);
    connect(m_popup, &VideoWallSpeedCtrlWidget::valueChanged, this, &VideoWallSpeedCtrlButton::OnSpeedChanged);
}

void VideoWallSpeedCtrlButton::ShowSpeed(double speed)
{
    if (speed == 1.0) {
        setText(QStringLiteral("1X"));
        setToolTip(tr("Normal Speed"));
    } else if (speed < 1.0) {
        // Slow speeds are written as a fraction: 0.125 gives 8 and the text "1/8X".
        const double denominator = 1.0 / speed;
        setText(QStringLiteral("1/%1X").arg(denominator));
        setToolTip(tr("1/%1 speed").arg(denominator));
    } else {
        setText(QStringLiteral("%1X").arg(speed));
        setToolTip(tr("%1 speed").arg(speed));
    }
}

void VideoWallSpeedCtrlButton::SetSpeedText(float speed)
{
    // Written as a negation so that NaN is turned away along with zero and negative speeds; the
    // old text then stays.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        return;
    ShowSpeed(double(speed));
}

void VideoWallSpeedCtrlButton::SetSliderSpeed(float speed)
{
    m_popup->SetSpeed(speed);
}

void VideoWallSpeedCtrlButton::OnSpeedChanged(int value)
{
    // Each step doubles the speed, with 3 as normal: 0 gives 1/8, 3 gives 1 and 5 gives 4.
    const double speed = std::pow(2.0, value - 3);
    ShowSpeed(speed);
    emit SgnSpeedChanged(float(speed));
}

void VideoWallSpeedCtrlButton::_q_resetButton()
{
    setDown(false);
}

void VideoWallSpeedCtrlButton::PlacePopup()
{
    // Centred over the button with its lower edge at the button's top: a popup 200 wide over a
    // button 40 wide starts 80 to the left.
    QPoint pos = mapToGlobal(QPoint((width() - m_popup->width()) / 2, -m_popup->height()));
    bool onScreen = false;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(pos)) {
            onScreen = true;
            break;
        }
    }
    // The test covers only the popup's top left corner, as when a button near the top edge pushes
    // it above the screen.
    if (!onScreen) {
        if (QScreen* screen = ScreenNearest(pos)) {
            const QRect area = screen->availableGeometry();
            pos.setX(qBound(area.left(), pos.x(), area.right()));
            pos.setY(qBound(area.top(), pos.y(), area.bottom()));
        }
    }
    // Pulls the popup back from the right and bottom edges of the button's own screen. It comes
    // after the step above, which may leave the corner right on an edge. With right() at 1919 and
    // a width of 200, x = 1800 becomes 1719.
    QScreen* own = ScreenNearest(mapToGlobal(rect().center()));
    if (own) {
        const QRect screenRect = own->geometry();
        if (pos.x() + m_popup->width() > screenRect.right())
            pos.setX(screenRect.right() - m_popup->width());
        if (pos.y() + m_popup->height() > screenRect.bottom())
            pos.setY(screenRect.bottom() - m_popup->height());
    }
    m_popup->move(pos);
}

void VideoWallSpeedCtrlButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    // Placed on each press, before showing, since the button may have moved since the last time.
    PlacePopup();
    m_popup->show();
}

void VideoWallSpeedCtrlButton::hideEvent(QHideEvent* event)
{
    m_popup->hide();
    QToolButton::hideEvent(event);
}
