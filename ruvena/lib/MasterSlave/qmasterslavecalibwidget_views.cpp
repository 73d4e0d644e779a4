// The master view's zoom region, the maps between view pixels, zoomed pixels and device coordinates, the
// markers' places, and the full-screen switch.
#include "MasterSlave/qmasterslavecalibwidget.h"

#include <algorithm>

#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshaperectangular.h"
#include "MasterSlave/calibpointitem.h"

namespace {
constexpr double kDeviceMax = 8191.0;
constexpr int kDeviceToPixel = 0;
} // namespace

bool QMasterSlaveCalibWidget::RegionGeometry(double* left, double* top, double* width, double* height) const
{
    if (!m_pRegionRect || !m_videoWidget_Master)
        return false;
    const QList<QPoint> corners = m_pRegionRect->GetRectPoints();
    // A region of no width or height would divide by zero: the point stays as it is.
    if (corners.size() < 2 || m_pRegionRect->GetWidth() == 0 || m_pRegionRect->GetHeight() == 0
        || m_videoWidget_Master->width() <= 0 || m_videoWidget_Master->height() <= 0)
        return false;
    const QPoint topLeft = m_pRegionRect->GetTopLeft();
    *left = topLeft.x();
    *top = topLeft.y();
    *width = m_pRegionRect->GetWidth();
    *height = m_pRegionRect->GetHeight();
    return true;
}

QPoint QMasterSlaveCalibWidget::DisplayToDevicePoint(const QPoint& point) const
{
    double l = 0, t = 0, rw = 0, rh = 0;
    if (!RegionGeometry(&l, &t, &rw, &rh))
        return point;
    const double w = m_videoWidget_Master->width();
    const double h = m_videoWidget_Master->height();
    return QPoint(qRound((l * w / rw + point.x()) * kDeviceMax / (w * w / rw)),
                  qRound((t * h / rh + point.y()) * kDeviceMax / (h * h / rh)));
}

QPoint QMasterSlaveCalibWidget::WidgetToZoomedPoint(const QPoint& point) const
{
    double l = 0, t = 0, rw = 0, rh = 0;
    if (!RegionGeometry(&l, &t, &rw, &rh))
        return point;
    const double w = m_videoWidget_Master->width();
    const double h = m_videoWidget_Master->height();
    return QPoint(qRound((point.x() - l) * w / rw), qRound((point.y() - t) * h / rh));
}

QPoint QMasterSlaveCalibWidget::ZoomedToWidgetPoint(const QPoint& point) const
{
    double l = 0, t = 0, rw = 0, rh = 0;
    if (!RegionGeometry(&l, &t, &rw, &rh))
        return point;
    const double w = m_videoWidget_Master->width();
    const double h = m_videoWidget_Master->height();
    return QPoint(qRound(point.x() * rw / w + l), qRound(point.y() * rh / h + t));
}

void QMasterSlaveCalibWidget::UpdatePointMarkers(bool zoomed)
{
    if (!CheckUI())
        return;
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        CalibPointItem* item = GetPointItem(row);
        if (!item)
            continue;
        if (item->bComplete) {
            QList<QPoint> points = {QPoint(item->nMasterX, item->nMasterY)};
            m_videoWidget_Master->ConvertPoints(points, kDeviceToPixel);
            item->pMarker->SetDotPoint(zoomed ? WidgetToZoomedPoint(points.first()) : points.first());
        } else if (!item->pMarker->GetPoints().isEmpty()) {
            const QPoint at = item->pMarker->GetPoints().first();
            item->pMarker->SetDotPoint(zoomed ? WidgetToZoomedPoint(at) : ZoomedToWidgetPoint(at));
        }
    }
}

void QMasterSlaveCalibWidget::SetRegionZoomed(bool zoomed)
{
    m_bRegionZoomed = zoomed;
    if (m_btnShowRegion)
        m_btnShowRegion->setEnabled(!zoomed);
    if (m_btnOverallView)
        m_btnOverallView->setEnabled(zoomed);
}

void QMasterSlaveCalibWidget::on_m_btnShowRegion_clicked()
{
    if (!CheckUI())
        return;
    SetRegionDrawing(true);
    SetRegionZoomed(true);
}

void QMasterSlaveCalibWidget::ShowRegionShapeDrawStateChanged(eDrawState current, eDrawState previous)
{
    if (current != DrawStateCompleted || previous != DrawStateDrawing || !CheckUI() || !m_pRegionRect)
        return;
    const int w = m_videoWidget_Master->width();
    const int h = m_videoWidget_Master->height();
    const QList<QPoint> corners = m_pRegionRect->GetRectPoints();
    if (corners.size() < 2 || m_pRegionRect->GetWidth() == 0 || m_pRegionRect->GetHeight() == 0 || w <= 0
        || h <= 0) {
        // No region to zoom into: the whole picture stays, as after the overall view.
        m_pRegionRect->SetRect(0, 0, w, h);
        m_pRegionRect->SetDrawState(DrawStateIdle);
        SetRegionDrawing(false);
        SetRegionZoomed(false);
        return;
    }
    long pw = w;
    long ph = h;
    if (m_pVideoOperator)
        m_pVideoOperator->GetPictureSize(&pw, &ph);
    const double kx = double(pw) / w;
    const double ky = double(ph) / h;
    const int x0 = qRound(corners.at(0).x() * kx);
    const int y0 = qRound(corners.at(0).y() * ky);
    const int x1 = qRound(corners.at(1).x() * kx);
    const int y1 = qRound(corners.at(1).y() * ky);
    const QRect source(qMin(x0, x1), qMin(y0, y1), qAbs(x1 - x0), qAbs(y1 - y0));
    if (m_pVideoOperator)
        m_pVideoOperator->SetVideoRegion(m_videoWidget_Master, &source, true);
    UpdatePointMarkers(true);
    SetRegionDrawing(false);
}

void QMasterSlaveCalibWidget::on_m_btnOverallView_clicked()
{
    if (!CheckUI())
        return;
    if (m_pVideoOperator)
        m_pVideoOperator->SetVideoRegion(m_videoWidget_Master, nullptr, true);
    UpdatePointMarkers(false);
    if (m_pRegionRect) {
        m_pRegionRect->SetRect(0, 0, m_videoWidget_Master->width(), m_videoWidget_Master->height());
        m_pRegionRect->SetDrawState(DrawStateIdle);
    }
    SetRegionDrawing(false);
    SetRegionZoomed(false);
}

void QMasterSlaveCalibWidget::PlaceSlaveCenter()
{
    if (m_videoWidget_Slave)
        m_pSlaveCenter->SetDotPoint(
            QPoint(qRound(m_videoWidget_Slave->width() * 0.5), qRound(m_videoWidget_Slave->height() * 0.5)));
}

void QMasterSlaveCalibWidget::on_m_btnFullScreenOper_clicked()
{
    if (!CheckUI())
        return;
    m_previousViewRect = QRectF(m_videoWidget_Master->geometry());
    QWidget* views[4] = {m_widVideoBG_Master, m_widVideoBG_Slave, m_videoWidget_Master, m_videoWidget_Slave};
    if (isFullScreen()) {
        setWindowFlags(Qt::SubWindow);
        showNormal();
        for (QWidget* view : views)
            view->setFixedSize(m_masterViewRect.size());
        setFixedSize(m_formRect.size());
    } else {
        // The size fixed on the way back would keep the page from filling the screen.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlags(Qt::Window);
        showFullScreen();
        // The window system may report the full-screen geometry only later: the page is as wide as its screen.
        const int pageWidth = std::max(width(), screen() ? screen()->geometry().width() : 0);
        const int spacing = gridLayout ? gridLayout->horizontalSpacing() : 0;
        const int u = qRound((pageWidth - 3 * spacing) * 0.5 * 0.25);
        for (QWidget* view : views)
            view->setFixedSize(4 * u, 3 * u);
    }
    RescaleShapes();
}

void QMasterSlaveCalibWidget::RescaleShapes()
{
    if (!CheckUI() || m_previousViewRect.width() <= 0 || m_previousViewRect.height() <= 0)
        return;
    const int w = m_videoWidget_Master->width();
    const int h = m_videoWidget_Master->height();
    const double kx = w / m_previousViewRect.width();
    const double ky = h / m_previousViewRect.height();
    // The canvas hands its new area to the shapes it holds as it is resized, and a shape given a new area
    // scales its own points: the markers are already in the new size. The zoom region is not one of them; a
    // region that already had an area scales when given the new one, one that had none is scaled here.
    m_masterOperator.SetArea(0, 0, w, h);
    if (m_pRegionRect) {
        const QList<QPoint> corners = m_pRegionRect->GetRectPoints();
        const QSize previous(qRound(m_previousViewRect.width()), qRound(m_previousViewRect.height()));
        const bool whole =
            corners.size() == 2 && QSize(m_pRegionRect->GetWidth(), m_pRegionRect->GetHeight()) == previous;
        m_pRegionRect->SetArea(0, 0, w, h);
        const bool scaled = m_pRegionRect->GetRectPoints() != corners;
        if (whole) {
            m_pRegionRect->SetRect(0, 0, w, h);
        } else if (!scaled && corners.size() == 1) {
            m_pRegionRect->SetPoint(0, qRound(corners.at(0).x() * kx), qRound(corners.at(0).y() * ky));
        } else if (!scaled && corners.size() == 2) {
            m_pRegionRect->SetRect(qRound(corners.at(0).x() * kx), qRound(corners.at(0).y() * ky),
                                   qRound(corners.at(1).x() * kx), qRound(corners.at(1).y() * ky));
        }
    }
    // A complete point's marker goes back to its place in the picture, which rounding would move.
    for (int row = 0; row < m_tblCalibPointWidget->rowCount(); ++row) {
        CalibPointItem* item = GetPointItem(row);
        if (!item)
            continue;
        item->pMarker->SetArea(0, 0, w, h);
        if (item->bComplete) {
            QList<QPoint> points = {QPoint(item->nMasterX, item->nMasterY)};
            m_videoWidget_Master->ConvertPoints(points, kDeviceToPixel);
            item->pMarker->SetDotPoint(WidgetToZoomedPoint(points.first()));
        }
    }
    PlaceSlaveCenter();
}
