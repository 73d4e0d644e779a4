/*
 * Each resize cuts the mask anew as the full rectangle XOR the one inset by a pixel, leaving the
 * ring that paintEvent draws.
 */
#include "VideoWall/regionselectedwidget.h"

#include <QPainter>
#include <QRegion>

RegionSelectedWidget::RegionSelectedWidget(QWidget* parent) : QWidget(parent) {}

void RegionSelectedWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(Qt::red));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RegionSelectedWidget::resizeEvent(QResizeEvent*)
{
    setMask(QRegion(rect()).xored(QRegion(rect().adjusted(1, 1, -1, -1))));
}
