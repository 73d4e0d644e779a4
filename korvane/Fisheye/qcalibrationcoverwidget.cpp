#include "Fisheye/qcalibrationcoverwidget.h"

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

} // namespace

QCalibrationCoverWidget::QCalibrationCoverWidget(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowOpacity(0.6);
}

QCalibrationCoverWidget::~QCalibrationCoverWidget()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
}

void QCalibrationCoverWidget::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void QCalibrationCoverWidget::SetEditable(bool editable)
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

void QCalibrationCoverWidget::SetDisplayRect(const QRect& rect)
{
    m_displayRect = rect;
    UpdateMask();
}

void QCalibrationCoverWidget::SetBoundRect(const QRect& rect)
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

void QCalibrationCoverWidget::SetCoordinateRect(const QRect& rect)
{
    m_coordinateRect = rect;
}

// --- position --------------------------------------------------------------------------------------------

QPoint QCalibrationCoverWidget::ClampIntoBound(const QPoint& topLeft) const
{
    const int halfW = width() / 2;
    const int halfH = height() / 2;
    return QPoint(qBound(m_boundRect.left() - halfW, topLeft.x(), m_boundRect.right() - halfW),
                  qBound(m_boundRect.top() - halfH, topLeft.y(), m_boundRect.bottom() - halfH));
}

QPoint QCalibrationCoverWidget::NormalisedOf(const QPoint& centre) const
{
    const qint64 w = m_boundRect.width();
    const qint64 h = m_boundRect.height();
    if (w <= 0 || h <= 0)
        return m_coordinateRect.topLeft();
    const qint64 x = m_coordinateRect.x() + (centre.x() - m_boundRect.left()) * qint64(m_coordinateRect.width()) / w;
    const qint64 y = m_coordinateRect.y() + (centre.y() - m_boundRect.top()) * qint64(m_coordinateRect.height()) / h;
    return QPoint(int(x), int(y));
}

QPoint QCalibrationCoverWidget::GetCoordinatePos() const
{
    return NormalisedOf(pos() + QPoint(width() / 2, height() / 2));
}

QPoint QCalibrationCoverWidget::PullOntoPicture(QPoint centre) const
{
    centre.setX(qBound(m_boundRect.left(), centre.x(), m_boundRect.right()));
    centre.setY(qBound(m_boundRect.top(), centre.y(), m_boundRect.bottom()));
    return centre;
}

void QCalibrationCoverWidget::MoveCoverTo(const QPoint& topLeft)
{
    const QPoint half(width() / 2, height() / 2);
    const QPoint centre = PullOntoPicture(topLeft + half);
    move(centre - half);
    emit moved(NormalisedOf(centre));
    UpdateVisiblePart();
}

void QCalibrationCoverWidget::UpdateVisiblePart()
{
    const QRect onScreen(pos(), size());
    const QRect visible = onScreen.intersected(m_boundRect);
    SetDisplayRect(QRect(visible.topLeft() - pos(), visible.size()));
}

// --- look ------------------------------------------------------------------------------------------------

void QCalibrationCoverWidget::DrawDashes(QPainter& painter) const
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

void QCalibrationCoverWidget::DrawCross(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    painter.drawLine(w / 2, w / 2 - h / 6, w / 2, w / 2 + h / 6);
    painter.drawLine(w / 2 - w / 6, w / 2, w / 2 + w / 6, w / 2);
}

void QCalibrationCoverWidget::UpdateMask()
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

void QCalibrationCoverWidget::paintEvent(QPaintEvent*)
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

void QCalibrationCoverWidget::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    QWidget::enterEvent(event);
    emit hasMouseChanged(true);
}

void QCalibrationCoverWidget::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    QWidget::leaveEvent(event);
    emit hasMouseChanged(false);
}

void QCalibrationCoverWidget::showEvent(QShowEvent* event)
{
    const QPoint clamped = ClampIntoBound(pos());
    if (clamped != pos())
        move(clamped);
    // The size given before showing arrives now and made the whole marker visible again.
    UpdateVisiblePart();
    QWidget::showEvent(event);
}

void QCalibrationCoverWidget::timerEvent(QTimerEvent* event)
{
    if (m_timerId == 0 || event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    m_phase = (m_phase + 1) % kPhases;
    UpdateMask();
}

void QCalibrationCoverWidget::resizeEvent(QResizeEvent* event)
{
    m_displayRect = QRect(0, 0, width(), height());
    UpdateMask();
    QWidget::resizeEvent(event);
}

bool QCalibrationCoverWidget::HandOn(QMouseEvent* event)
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

void QCalibrationCoverWidget::mousePressEvent(QMouseEvent* event)
{
    if (HandOn(event))
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->pos();
    }
}

void QCalibrationCoverWidget::mouseMoveEvent(QMouseEvent* event)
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

void QCalibrationCoverWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (HandOn(event))
        return;
    if (m_pressed) {
        m_pressed = false;
        m_dragging = false;
    }
}

void QCalibrationCoverWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_passThrough) {
        ForwardToBeneath(event);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// --- input pass-through ----------------------------------------------------------------------------------

void QCalibrationCoverWidget::SetPassThrough(bool on)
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

void QCalibrationCoverWidget::ForwardToBeneath(QMouseEvent* event)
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
