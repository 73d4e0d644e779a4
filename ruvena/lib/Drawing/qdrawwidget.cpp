#include "Drawing/qdrawwidget.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QtMath>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"

QDrawWidget::QDrawWidget(QWidget* parent) : QWidget(parent)
{
    ZoomRect.SetRect(0, 0, width(), height());
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void QDrawWidget::SetShapeOperator(QShapeOperator* op)
{
    m_pShapeOperator = op;
    // The operator takes the canvas's area.
    ShapeArea();
}

void QDrawWidget::ConvertPoints(QList<QPoint>& points, int mode)
{
    ShapeArea();
    const int w = width();
    const int h = height();
    const double zw = ZoomRect.GetWidth();
    const double zh = ZoomRect.GetHeight();
    const QPoint zoomTopLeft = ZoomRect.GetTopLeft();
    const int zx = zoomTopLeft.x();
    const int zy = zoomTopLeft.y();
    // Without a size of the widget, or of the zoom rectangle for the zoomed modes, a conversion would fold
    // every point onto one spot or divide by zero: the list is left as it is.
    if (w <= 0 || h <= 0) {
        return;
    }
    const bool zoomSized = zw > 0 && zh > 0;

    switch (mode) {
    case 0:
        for (QPoint& p : points) {
            p = QPoint((p.x() * w + 4095) / 8191, (p.y() * h + 4095) / 8191);
        }
        break;
    case 1:
        for (QPoint& p : points) {
            p = QPoint((p.x() * 8191 + w / 2) / w, (p.y() * 8191 + h / 2) / h);
        }
        break;
    case 2:
        if (!zoomSized) {
            return;
        }
        for (QPoint& p : points) {
            p = QPoint(qRound((p.x() - zx) * (w / zw)), qRound((p.y() - zy) * (h / zh)));
        }
        break;
    case 3:
        if (!zoomSized) {
            return;
        }
        for (QPoint& p : points) {
            p = QPoint(qRound(p.x() * (zw / w) + zx), qRound(p.y() * (zh / h) + zy));
        }
        break;
    case 4: {
        if (!zoomSized) {
            return;
        }
        const double kx = w * (w / zw) / 8191;
        const double ky = h * (h / zh) / 8191;
        const int ox = int(zx * w / zw);
        const int oy = int(zy * h / zh);
        for (QPoint& p : points) {
            p = QPoint(qRound(p.x() * kx - ox), qRound(p.y() * ky - oy));
        }
        break;
    }
    case 5: {
        if (!zoomSized) {
            return;
        }
        const int ox = int(zx * w / zw);
        const int oy = int(zy * h / zh);
        const double fx = 8191 / (double(w) * w / zw);
        const double fy = 8191 / (double(h) * h / zh);
        for (QPoint& p : points) {
            p = QPoint(qRound((p.x() + ox) * fx), qRound((p.y() + oy) * fy));
        }
        break;
    }
    default:
        break;
    }
}

void QDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator || event->button() != Qt::LeftButton) {
        return;
    }
    m_nLastX = event->pos().x();
    m_nLastY = event->pos().y();
    m_pShapeOperator->MousePressed(event->pos());
    setMouseTracking(false);
}

void QDrawWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pShapeOperator->LeftButtonReleased(event->pos());
    } else if (event->button() == Qt::RightButton) {
        m_pShapeOperator->RightButtonReleased(event->pos());
    }
    setMouseTracking(true);
}

void QDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pShapeOperator) {
        return;
    }
    const QPoint pos = event->pos();
    const QPoint last(m_nLastX, m_nLastY);
    if (event->buttons() == Qt::NoButton) {
        m_pShapeOperator->MouseMoved(pos);
    } else if (event->buttons() == Qt::LeftButton) {
        m_pShapeOperator->MouseDragged(last, pos - last);
    }
    m_nLastX = pos.x();
    m_nLastY = pos.y();
}

void QDrawWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A canvas is often bound and given shapes before its layout or its tab gives it a size (a tab page gets
    // one only when first opened): its shapes follow the new area and keep their place in the picture.
    if (m_pShapeOperator) {
        SetShapeOperator(m_pShapeOperator);
    }
}

QRect QDrawWidget::ShapeArea()
{
    const QRect area(QPoint(0, 0), QPoint(width(), height()));
    // A hidden canvas resized by its layout hears of it only once shown; points converted at its new size
    // meanwhile must meet shapes of that size.
    if (m_pShapeOperator && m_pShapeOperator->GetArea() != area) {
        m_pShapeOperator->SetArea(area.left(), area.top(), area.right(), area.bottom());
    }
    return area;
}
