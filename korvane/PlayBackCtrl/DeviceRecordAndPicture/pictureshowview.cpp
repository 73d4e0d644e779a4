#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

PictureShowView::PictureShowView(QWidget* parent)
    : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setRenderHint(QPainter::Antialiasing, true);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background-color: rgb(48, 49, 52)"));
    setFocusPolicy(Qt::ClickFocus);
}

double PictureShowView::FittedScale(const QSizeF& view, const QRectF& scene)
{
    if (scene.width() <= 0 || scene.height() <= 0 || view.width() <= 0 || view.height() <= 0)
        return 0;
    const double scale = qMin(view.width() / scene.width(), view.height() / scene.height());
    return qBound(kMinScale, scale, kMaxScale);
}

void PictureShowView::ScaleView(double factor)
{
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (width < kMinScale || width > kMaxScale)
        return;
    scale(factor, factor);
}

void PictureShowView::wheelEvent(QWheelEvent* event)
{
    // The wheel zooms only; the picture is moved by dragging.
    ScaleView(qPow(2.0, event->angleDelta().y() / 480.0));
    event->accept();
}

void PictureShowView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    const QSize oldSize = event->oldSize();
    const QSize newSize = event->size();
    const QPointF centre = mapToScene(QRect(QPoint(0, 0), oldSize).center());
    const double oldFactor = transform().m11();

    // A scroll bar that went away gives its room back; that is no reason to zoom.
    if (newSize.height() - oldSize.height() == horizontalScrollBar()->height() ||
        newSize.width() - oldSize.width() == verticalScrollBar()->width())
        return;

    double factor = 0;
    if (oldSize.isEmpty() || newSize.isEmpty()) {
        factor = FittedScale(viewport()->size(), sceneRect());
        if (factor <= 0)
            return;
    } else {
        factor = qSqrt(double(newSize.width()) / oldSize.width() * double(newSize.height()) / oldSize.height()) *
                 oldFactor;
        factor = qBound(kMinScale, factor, kMaxScale);
    }
    setTransform(QTransform::fromScale(factor, factor));
    centerOn(centre);
}

void PictureShowView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        setWindowFlags(Qt::SubWindow);
        showNormal();
    }
    QGraphicsView::keyPressEvent(event);
}
