#include "View/Common/qsplitline.h"

#include <QPainter>

QSplitLine::QSplitLine(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(2);
    setMaximumHeight(2);
}

void QSplitLine::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(QColor(26, 29, 32));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(QColor(77, 82, 88));
    painter.drawLine(0, 1, width() - 1, 1);
}
