#include "Fisheye/qfishcoverwidget.h"

#include <cmath>

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimerEvent>

namespace {

constexpr int kAnimationMs = 100;
constexpr int kPhases = 8;

// Where the lens circle crosses a line of constant normalised coordinate, on the side that sign gives, as a
// pixel along the other axis: that axis runs from normalised n0 over nSpan units and from pixel a0 over aSpan
// pixels to a1. The fallback when the circle does not cross the line between a0 and a1.
qint64 CrossingPixel(qint64 line, qint64 sign, qint64 n0, qint64 nSpan, qint64 a0, qint64 aSpan, qint64 a1,
                     qint64 fallback)
{
    const qint64 offset = line - QFishCoverWidget::kCircleCentre;
    const qint64 rest = QFishCoverWidget::kCircleRadiusSquared - offset * offset;
    if (rest < 0)
        return fallback;
    const double root = std::sqrt(double(rest));
    const double crossing = QFishCoverWidget::kCircleCentre + (sign >= 0 ? root : -root);
    const qint64 at = qint64(std::trunc((crossing - n0) * aSpan / nSpan + a0));
    return at < a0 || at > a1 ? fallback : at;
}

} // namespace

QFishCoverWidget::QFishCoverWidget(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowOpacity(0.6);
}

QFishCoverWidget::~QFishCoverWidget()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
}

void QFishCoverWidget::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void QFishCoverWidget::SetEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    if (editable) {
        if (m_timerId == 0)
            m_timerId = startTimer(kAnimationMs, Qt::CoarseTimer);
        SetPassThrough(false);
    } else {
        if (m_timerId != 0)
            killTimer(m_timerId);
        m_timerId = 0;
        m_phase = 0;
        m_pressed = false;
        m_dragging = false;
        SetPassThrough(true);
    }
    UpdateMask();
}

void QFishCoverWidget::SetDisplayRect(const QRect& rect)
{
    m_displayRect = rect;
    UpdateMask();
}

void QFishCoverWidget::SetBoundRect(const QRect& rect)
{
    const QPoint shift = rect.topLeft() - m_boundRect.topLeft();
    m_boundRect = rect;
    if (isVisible()) {
        const QPoint moved = ClampIntoBound(pos() + shift);
        if (moved != pos())
            move(moved);
    }
    UpdateVisiblePart();
}

void QFishCoverWidget::SetCoordinateRect(const QRect& rect)
{
    m_coordinateRect = rect;
}

// --- position --------------------------------------------------------------------------------------------

QPoint QFishCoverWidget::ClampIntoBound(const QPoint& topLeft) const
{
    const int halfW = width() / 2;
    const int halfH = height() / 2;
    return QPoint(qBound(m_boundRect.left() - halfW, topLeft.x(), m_boundRect.right() - halfW),
                  qBound(m_boundRect.top() - halfH, topLeft.y(), m_boundRect.bottom() - halfH));
}

QPoint QFishCoverWidget::NormalisedOf(const QPoint& centre) const
{
    const qint64 w = m_boundRect.width();
    const qint64 h = m_boundRect.height();
    if (w <= 0 || h <= 0)
        return m_coordinateRect.topLeft();
    const qint64 x = m_coordinateRect.x() + (centre.x() - m_boundRect.left()) * qint64(m_coordinateRect.width()) / w;
    const qint64 y = m_coordinateRect.y() + (centre.y() - m_boundRect.top()) * qint64(m_coordinateRect.height()) / h;
    return QPoint(int(x), int(y));
}

QPoint QFishCoverWidget::GetCoordinatePos() const
{
    return NormalisedOf(pos() + QPoint(width() / 2, height() / 2));
}

QPoint QFishCoverWidget::PullOntoPicture(QPoint c) const
{
    const qint64 left = m_boundRect.left();
    const qint64 right = m_boundRect.right();
    const qint64 top = m_boundRect.top();
    const qint64 bottom = m_boundRect.bottom();
    const qint64 wa = m_boundRect.width() - 1;
    const qint64 ha = m_boundRect.height() - 1;
    const qint64 nx = m_coordinateRect.x();
    const qint64 ny = m_coordinateRect.y();
    const qint64 nw = m_coordinateRect.width() - 1;
    const qint64 nh = m_coordinateRect.height() - 1;
    // Without an area to map through there is no picture to keep the marker on.
    if (wa <= 0 || ha <= 0 || nw <= 0 || nh <= 0)
        return c;

    const qint64 dx = nx + (c.x() - left) * nw / wa - kCircleCentre;
    const qint64 dy = ny + (c.y() - top) * nh / ha - kCircleCentre;
    // In floating point: a pointer far from a small area squares to more than 64 bits hold.
    const double d = double(dx) * double(dx) + double(dy) * double(dy);
    if (d < double(kCircleRadiusSquared)) {
        c.setX(int(qBound(left, qint64(c.x()), right)));
        c.setY(int(qBound(top, qint64(c.y()), bottom)));
        return c;
    }

    const double r = std::sqrt(d);
    const qint64 px = qint64(std::trunc(double(dx) * kCircleRadius / r));
    const qint64 py = qint64(std::trunc(double(dy) * kCircleRadius / r));
    qint64 cx = (px + kCircleCentre - nx) * wa / nw + left;
    qint64 cy = (py + kCircleCentre - ny) * ha / nh + top;

    // While zoomed the point on the circle may lie beyond the area: it goes where the circle crosses the
    // edge it lies beyond, or into a corner when the circle does not cross that edge inside the area.
    if (cx < left) {
        cx = left;
        cy = CrossingPixel(nx, dy, ny, nh, top, ha, bottom, top);
    } else if (cx > right) {
        cx = right;
        cy = CrossingPixel(nx + nw, dy, ny, nh, top, ha, bottom, bottom);
    } else if (cy < top) {
        cy = top;
        cx = CrossingPixel(ny, dx, nx, nw, left, wa, right, left);
    } else if (cy > bottom) {
        cy = bottom;
        cx = CrossingPixel(ny + nh, dx, nx, nw, left, wa, right, right);
    }
    return QPoint(int(cx), int(cy));
}

void QFishCoverWidget::MoveCoverTo(const QPoint& topLeft)
{
    const QPoint half(width() / 2, height() / 2);
    const QPoint centre = PullOntoPicture(topLeft + half);
    move(centre - half);
    emit moved(NormalisedOf(centre));
    UpdateVisiblePart();
}

void QFishCoverWidget::UpdateVisiblePart()
{
    const QRect onScreen(pos(), size());
    const QRect visible = onScreen.intersected(m_boundRect);
    SetDisplayRect(QRect(visible.topLeft() - pos(), visible.size()));
}

// --- look ------------------------------------------------------------------------------------------------

void QFishCoverWidget::DrawDashes(QPainter& painter) const
{
    const int r = width() - 1;
    const int b = height() - 1;
    int s = m_phase - 7;
    for (; s <= r - 1; s += 8) {
        painter.drawLine(s, 0, s + 3, 0);
        painter.drawLine(s, 1, s + 3, 1);
    }
    s -= r + 6;
    for (; s <= b - 1; s += 8) {
        painter.drawLine(r, s, r, s + 3);
        painter.drawLine(r - 1, s, r - 1, s + 3);
    }
    s -= b + 6;
    for (; s <= r - 1; s += 8) {
        const int x = r - s;
        painter.drawLine(x, b, x - 3, b);
        painter.drawLine(x, b - 1, x - 3, b - 1);
    }
    s -= r + 6;
    for (; s <= b - 1; s += 8) {
        const int y = b - s;
        painter.drawLine(0, y, 0, y - 3);
        painter.drawLine(1, y, 1, y - 3);
    }
}

void QFishCoverWidget::DrawCross(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    painter.drawLine(w / 2, w / 2 - h / 6, w / 2, w / 2 + h / 6);
    painter.drawLine(w / 2 - w / 6, w / 2, w / 2 + w / 6, w / 2);
}

void QFishCoverWidget::UpdateMask()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    QBitmap bitmap(w, h);
    bitmap.fill(Qt::color0);
    {
        QPainter painter(&bitmap);
        painter.setPen(Qt::color1);
        painter.setClipRect(m_displayRect, Qt::ReplaceClip);
        if (m_editable)
            painter.fillRect(2, 2, w - 4, h - 4, Qt::color1);
        DrawDashes(painter);
        painter.setPen(QPen(Qt::color1, 1, Qt::SolidLine));
        DrawCross(painter);
    }
    QRegion region(bitmap);
    // An empty region would take the mask away and show the whole marker: nothing of it is to be seen.
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1);
    setMask(region);
}

void QFishCoverWidget::paintEvent(QPaintEvent*)
{
    const int r = width() - 1;
    const int b = height() - 1;
    QPainter painter(this);
    painter.setPen(m_color);
    painter.drawLine(0, 0, 0, b);
    painter.drawLine(r, 0, r, b);
    painter.drawLine(1, 0, r - 1, 0);
    painter.drawLine(1, b, r - 1, b);
    painter.setBrush(QColor(255, 255, 255, 0));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    DrawCross(painter);
}

// --- events ----------------------------------------------------------------------------------------------

void QFishCoverWidget::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    QWidget::enterEvent(event);
    emit hasMouseChanged(true);
}

void QFishCoverWidget::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    QWidget::leaveEvent(event);
    emit hasMouseChanged(false);
}

void QFishCoverWidget::showEvent(QShowEvent* event)
{
    const QPoint clamped = ClampIntoBound(pos());
    if (clamped != pos())
        move(clamped);
    // The size given before showing arrives now and made the whole marker visible again.
    UpdateVisiblePart();
    QWidget::showEvent(event);
}

void QFishCoverWidget::timerEvent(QTimerEvent* event)
{
    if (m_timerId == 0 || event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    m_phase = (m_phase + 1) % kPhases;
    UpdateMask();
}

void QFishCoverWidget::resizeEvent(QResizeEvent* event)
{
    m_displayRect = QRect(0, 0, width(), height());
    UpdateMask();
    QWidget::resizeEvent(event);
}

bool QFishCoverWidget::HandOn(QMouseEvent* event)
{
    if (m_passThrough) {
        ForwardToBeneath(event);
        return true;
    }
    if (!m_editable) {
        event->ignore();
        return true;
    }
    return false;
}

void QFishCoverWidget::mousePressEvent(QMouseEvent* event)
{
    if (HandOn(event))
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->pos();
    }
}

void QFishCoverWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (HandOn(event))
        return;
    if (!m_pressed)
        return;
    if (!m_dragging) {
        const QPoint travel = event->pos() - m_pressPos;
        const double distance = std::hypot(double(travel.x()), double(travel.y()));
        if (distance < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    MoveCoverTo(pos() + event->pos() - m_pressPos);
}

void QFishCoverWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (HandOn(event))
        return;
    if (m_pressed) {
        m_pressed = false;
        m_dragging = false;
    }
}

void QFishCoverWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_passThrough) {
        ForwardToBeneath(event);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// --- input pass-through ----------------------------------------------------------------------------------

void QFishCoverWidget::SetPassThrough(bool on)
{
    if (on == m_passThrough)
        return;
    m_passThrough = on;
    m_forwardTarget.clear();
    // Changing a window's flags takes it off the screen: a shown marker comes back where it was.
    const bool shown = isVisible();
    const QPoint at = pos();
    setWindowFlag(Qt::WindowTransparentForInput, on);
    if (shown) {
        move(at);
        show();
    }
}

void QFishCoverWidget::ForwardToBeneath(QMouseEvent* event)
{
    const bool starts = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (starts || m_forwardTarget.isNull()) {
        m_forwardTarget.clear();
        QWidget* area = parentWidget();
        if (area != nullptr) {
            const QPoint local = area->mapFromGlobal(event->globalPos());
            if (area->rect().contains(local)) {
                QWidget* child = area->childAt(local);
                m_forwardTarget = child != nullptr ? child : area;
            }
        }
    }
    if (m_forwardTarget.isNull())
        return;
    QWidget* target = m_forwardTarget.data();
    QMouseEvent copy(event->type(), target->mapFromGlobal(event->globalPos()), event->globalPos(), event->button(),
                     event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &copy);
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        m_forwardTarget.clear();
}
