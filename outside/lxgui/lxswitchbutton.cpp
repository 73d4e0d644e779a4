/*
 * Paints a checkable button as a rounded track with a round knob; QAbstractButton flips the
 * checked state on a click and the painting reads it back.
 */
#include "lxgui/lxswitchbutton.h"

#include <QPainter>
#include <QSignalBlocker>

namespace LXGUI {

LXSwitchButton::LXSwitchButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void LXSwitchButton::setToggle(bool on)
{
    // setChecked would emit toggled; with the signals blocked a change from code stays silent.
    const QSignalBlocker blocker(this);
    setChecked(on);
    update();
}

QSize LXSwitchButton::sizeHint() const
{
    return QSize(40, 20);
}

void LXSwitchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    const QPalette& pal = palette();
    QColor on = pal.color(QPalette::Highlight);
    QColor off = pal.color(QPalette::Mid);
    if (!isEnabled()) {
        on.setAlpha(110);
        off.setAlpha(110);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? on : off);
    p.drawRoundedRect(track, radius, radius);
    const qreal d = track.height() - 4;
    // At 40 x 20 the track runs from 1 to 39 and d is 14, so the knob starts at 3 when off and at
    // 23 when on.
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(pal.color(QPalette::Light));
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}

} // namespace LXGUI
