/*
 * Paints the hour scale into the widget width less m_nMargin, leaving half the margin free on each
 * side so that the numbers at both ends can be centred on their ticks; nothing is drawn when 200
 * pixels or fewer remain.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmdayitem.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kScaleHeight = 23;
constexpr int kMinimumBarWidth = 200;
} // namespace

QAlarmDayItem::QAlarmDayItem(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kScaleHeight);
}

void QAlarmDayItem::paintEvent(QPaintEvent* /*event*/)
{
    const int m = m_nMargin;
    const int W = width() - m;
    if (W <= kMinimumBarWidth)
        return;
    const int h = height();
    QPainter painter(this);

    auto tick = [&](int x, int top) {
        painter.setPen(m_clrLine1);
        painter.drawLine(x, top, x, h - 1);
        painter.setPen(m_clrLine2);
        painter.drawLine(x + 1, top, x + 1, h - 1);
    };
    for (int i = 0; i <= 24; ++i) {
        // At width 740 and margin 20, W is 720: hour 6 gives 180 and is drawn at 190, while hour
        // 24 gives 720 and is pulled back to 719, the last column of the span.
        int X = W * i / 24;
        if (X == W)
            X = W - 1;
        tick(X + m / 2, h - 7);
    }
    for (int j = 0; j <= 23; ++j)
        tick((2 * j + 1) * W / 48 + m / 2 - 1, h - 3);

    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(isEnabled() ? m_clrText : m_clrTextDisabled);
    const QFontMetrics metrics(font);
    for (int k = 0; k <= 24; ++k) {
        const QString text = QString::number(k);
        const int textWidth = metrics.horizontalAdvance(text);
        int left = m / 2 + W * k / 24 - textWidth / 2;
        left = std::max(left, 0);
        left = std::min(left, m + W - textWidth);
        painter.drawText(left, 10, text);
    }
}
