#include "View/MainForm/alarmwidget.h"

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "View/Common/popuppolicy.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/alarmcountnotify.h"

AlarmWidget::AlarmWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    // No stay-on-top: it would lie over every question of the client's. As a pop-up it comes up when it shows
    // and when a new alarm counts, and questions opened after stay above it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_popup = new PopupPolicy(this);
    setAttribute(Qt::WA_TranslucentBackground);
    m_background.load(QStringLiteral("./Skin/theme1/homepage/alarm_widget.png"));
    resize(m_background.size());
    connect(AlarmCountNotify::GetInstance(), &AlarmCountNotify::SignalAlarmCountChanged, this,
            &AlarmWidget::OnAlarmCountChanged);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int x = available.width() - width();
    int y = available.height() - height();
    QFile file(PositionFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList parts = QString::fromUtf8(file.readAll()).split(QLatin1Char(','));
        if (parts.size() == 2) {
            // A place left of or above the free area (a file written after a drag off the screen, or a
            // damaged one) would put the counter where the operator can never reach it again.
            x = qMax(available.left(), qMin(parts.at(0).trimmed().toInt(), x));
            y = qMax(available.top(), qMin(parts.at(1).trimmed().toInt(), y));
        }
    }
    move(x, y);
}

AlarmWidget::~AlarmWidget()
{
    WriteFileWhole(PositionFilePath(), QStringLiteral("%1, %2").arg(pos().x()).arg(pos().y()).toUtf8());
}

QString AlarmWidget::PositionFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/AlarmWidgetPosition.ini");
}

void AlarmWidget::OnAlarmCountChanged(int count)
{
    const bool more = count > m_count;
    m_count = count;
    update();
    // A handled alarm brings nothing new to see.
    if (more && isVisible())
        m_popup->Present();
}

void AlarmWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(20, 30, 34, 20), Qt::AlignCenter, AlarmCountText(m_count));
}

void AlarmWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePos = event->globalPos();
}

void AlarmWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    move(pos() + (event->globalPos() - m_lastMousePos));
    m_lastMousePos = event->globalPos();
}

void AlarmWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
}

void AlarmWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    emit SignalOpenAlarmModule();
}
