/*
 * Shows the current time in a label, refreshed by a one-second timer that the widget owns and
 * deletes itself.
 */
#include "View/MainForm/timewidget.h"

#include <QLabel>
#include <QTimer>

#include "System/qsystem.h"

TimeWidget::TimeWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("ClockLabel"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setGeometry(24, -6, 85, 30);
    setFixedSize(110, 22);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Created without a parent, so the destructor has to delete it.
    m_timer = new QTimer;
    connect(m_timer, &QTimer::timeout, this, &TimeWidget::OnCheckTime);
    m_timer->start(1000);
    // Fills the label at once instead of leaving it empty until the first tick.
    OnCheckTime();
}

TimeWidget::~TimeWidget()
{
    disconnect(m_timer, nullptr, this, nullptr);
    delete m_timer;
}

QString TimeWidget::Text() const
{
    return m_label->text();
}

QString TimeWidget::FormatTime(const QTime& time, bool shortTime)
{
    if (!shortTime)
        return time.toString(QStringLiteral("hh:mm:ss"));
    // The AM/PM marker makes hh count in 12 hours, so 15:04:05 becomes 03:04:05; left(8) keeps
    // those digits and the translated marker follows.
    const bool morning = time.toString(QStringLiteral("A")) == QLatin1String("AM");
    return time.toString(QStringLiteral("hh:mm:ss A")).left(8) + QLatin1Char(' ')
        + (morning ? tr("AM") : tr("PM"));
}

// The format setting is read on every tick, so a change shows within about a second.
void TimeWidget::OnCheckTime()
{
    m_label->setText(FormatTime(QTime::currentTime(), QSystem::GetInstance()->m_SystemConfig.IsShortTime));
    update();
}
