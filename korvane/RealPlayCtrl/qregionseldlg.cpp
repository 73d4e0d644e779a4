/*
 * Paints a red outline and recuts the window mask to that outline at each resize.
 */
#include "RealPlayCtrl/qregionseldlg.h"

#include <QPainter>
#include <QRegion>

QRegionSelDlg::QRegionSelDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegionSelDlg"));
}

void QRegionSelDlg::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QColor(Qt::red));
    // A one-pixel pen draws one pixel past the rectangle's size, hence the shrink.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QRegionSelDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1))));
}
