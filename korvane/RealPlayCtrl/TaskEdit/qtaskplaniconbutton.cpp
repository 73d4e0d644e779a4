/*
 * Cuts a strip of four equal squares into state pictures and paints the one matching the button's
 * state over the normal push button, with the mouse handlers keeping the hover and pressed flags
 * up to date.
 */
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"

#include <QMouseEvent>
#include <QPainter>

QTaskPlanIconButton::QTaskPlanIconButton(QWidget* parent) : QPushButton(parent) {}

QTaskPlanIconButton::~QTaskPlanIconButton() = default;

void QTaskPlanIconButton::SetIconStrip(const QString& path)
{
    const QPixmap strip(path);
    // A 96x24 strip passes and gives 24-pixel squares; any other shape is ignored and the pictures
    // already set stay.
    if (strip.isNull() || strip.width() == 0 || strip.width() != strip.height() * 4)
        return;
    const int side = strip.height();
    m_normal = strip.copy(0, 0, side, side);
    m_hover = strip.copy(side, 0, side, side);
    m_pressed = strip.copy(side * 2, 0, side, side);
    m_disabled = strip.copy(side * 3, 0, side, side);
    update();
}

void QTaskPlanIconButton::mousePressEvent(QMouseEvent* event)
{
    m_down = event->buttons() & Qt::LeftButton;
    QPushButton::mousePressEvent(event);
}

void QTaskPlanIconButton::mouseReleaseEvent(QMouseEvent* event)
{
    // On release, buttons() no longer contains the released button, so letting go of the left one
    // clears the flag.
    m_down = event->buttons() & Qt::LeftButton;
    QPushButton::mouseReleaseEvent(event);
}

void QTaskPlanIconButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    QPushButton::enterEvent(event);
}

void QTaskPlanIconButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QPushButton::leaveEvent(event);
}

void QTaskPlanIconButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_normal.isNull())
        return;
    // Disabled wins over pressed, and pressed over hover.
    const QPixmap& picture = !isEnabled() ? m_disabled : m_down ? m_pressed : m_hovered ? m_hover : m_normal;
    const int side = picture.height();
    // A 24-pixel picture on a 40-pixel-high button sits 8 pixels from the top and the left.
    const int margin = (height() - side) / 2;
    QPainter painter(this);
    painter.drawPixmap(margin, margin, side, side, picture);
}
