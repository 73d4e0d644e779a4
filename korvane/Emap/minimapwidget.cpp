#include "Emap/minimapwidget.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

miniMapWidget::miniMapWidget(QWidget* parent) : QWidget(parent) {}

void miniMapWidget::SetPixmap(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void miniMapWidget::SetViewRect(const QRect& area)
{
    if (area == m_viewRect)
        return;
    m_viewRect = area;
    update();
}

QRect miniMapWidget::FittedRect() const
{
    const QRect r = rect();
    const int W = r.width();
    const int H = r.height();
    const int pw = m_picture.width();
    const int ph = m_picture.height();
    if (pw <= 0 || ph <= 0)
        return QRect(r.topLeft(), QSize(0, 0));
    // Integer arithmetic throughout, so the marker and the mouse agree pixel for pixel with the painting.
    if (static_cast<qint64>(pw) * H >= static_cast<qint64>(ph) * W) {
        const int fh = (W * ph + pw / 2) / pw;
        return QRect(r.left(), r.top() + (H - fh) / 2, W, fh);
    }
    const int fw = (H * pw + ph / 2) / ph;
    return QRect(r.left() + (W - fw) / 2, r.top(), fw, H);
}

QRect miniMapWidget::MarkerRect() const
{
    const int M = std::max(m_picture.width(), m_picture.height());
    if (m_viewRect.isEmpty() || M <= 0)
        return QRect();
    const QPoint origin = FittedRect().topLeft();
    const int W = width();
    const int H = height();
    const QRect& V = m_viewRect;
    return QRect(origin.x() + (V.left() * W + M / 2) / M, origin.y() + (V.top() * H + M / 2) / M,
                 (V.width() * W + M / 2) / M, (V.height() * H + M / 2) / M);
}

void miniMapWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor back(92, 101, 118);
    const QRect r = rect();
    painter.fillRect(r, back);
    painter.setPen(back);
    if (!m_picture.isNull()) {
        const QRect fitted = FittedRect();
        painter.drawPixmap(fitted.topLeft(),
                           m_picture.scaled(fitted.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomRight(), r.bottomLeft());
    painter.drawLine(r.bottomLeft(), r.topLeft());
    const QRect marker = MarkerRect();
    if (!marker.isNull()) {
        const QColor mark(233, 127, 127);
        QColor fill = mark;
        fill.setAlpha(100);
        painter.setPen(mark);
        painter.setBrush(fill);
        painter.drawRect(marker.adjusted(0, 0, -1, -1));
    }
}

void miniMapWidget::EmitPointAt(const QPoint& pos)
{
    const QRect fitted = FittedRect();
    if (m_picture.isNull() || fitted.width() <= 0 || fitted.height() <= 0)
        return;
    const QPoint p = pos - fitted.topLeft();
    emit gotoPoint(QPoint(p.x() * m_picture.width() / fitted.width(), p.y() * m_picture.height() / fitted.height()));
}

void miniMapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || (event->buttons() & Qt::LeftButton))
        EmitPointAt(event->pos());
    QWidget::mousePressEvent(event);
}

void miniMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        EmitPointAt(event->pos());
    QWidget::mouseMoveEvent(event);
}
