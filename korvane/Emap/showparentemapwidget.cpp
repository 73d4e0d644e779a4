#include "Emap/showparentemapwidget.h"

#include <QMouseEvent>
#include <QPainter>

ShowParentEmapWidget::ShowParentEmapWidget(QWidget* parent) : QWidget(parent) {}

void ShowParentEmapWidget::SetPixmap(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void ShowParentEmapWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRect r = rect();
    const QColor frame = m_hovered ? QColor(0, 150, 255) : QColor(100, 100, 100);
    // Three rings that darken inwards make a soft frame.
    const int alphas[3] = {50, 140, 230};
    for (int ring = 0; ring < 3; ++ring) {
        QColor c = frame;
        c.setAlpha(alphas[ring]);
        painter.setPen(c);
        painter.drawRoundedRect(r.adjusted(ring, ring, -1 - ring, -1 - ring), 4 - ring, 4 - ring);
    }
    if (m_picture.isNull())
        return;
    const QRect inner = r.adjusted(3, 3, -3, -3);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(inner, Qt::white);
    painter.setClipRect(inner);
    const qint64 pw = m_picture.width();
    const qint64 ph = m_picture.height();
    QRect target;
    // Cover the inner area, centred, cropping what sticks out.
    if (pw * inner.height() >= ph * inner.width()) {
        const int w = static_cast<int>((inner.height() * pw + ph / 2) / ph);
        target = QRect(inner.left() + (inner.width() - w) / 2, inner.top(), w, inner.height());
    } else {
        const int h = static_cast<int>((inner.width() * ph + pw / 2) / pw);
        target = QRect(inner.left(), inner.top() + (inner.height() - h) / 2, inner.width(), h);
    }
    painter.drawPixmap(target.topLeft(), m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ShowParentEmapWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    event->accept();
    QWidget::mousePressEvent(event);
}

void ShowParentEmapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget holds the mouse from the press, so a release away from it still counts.
    if (m_pressed) {
        m_pressed = false;
        event->accept();
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void ShowParentEmapWidget::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ShowParentEmapWidget::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
