#include "View/MainForm/alarmtoolbar.h"

#include <QPainter>

#include "View/MainForm/alarmcountnotify.h"

AlarmToolbar::AlarmToolbar(QWidget* parent) : QPushButton(parent)
{
    connect(AlarmCountNotify::GetInstance(), &AlarmCountNotify::SignalAlarmCountChanged, this,
            &AlarmToolbar::OnAlarmCountChanged);
}

void AlarmToolbar::OnAlarmCountChanged(int count)
{
    m_count = count;
    update();
}

void AlarmToolbar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPixmap background(QStringLiteral("./Skin/theme1/homepage/alarm_warning.png"));
    painter.drawPixmap(QRect(0, 0, 38, 22), background, QRect(0, 0, 38, 22));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(8, 7, 20, 10), Qt::AlignCenter, AlarmCountText(m_count));
}
