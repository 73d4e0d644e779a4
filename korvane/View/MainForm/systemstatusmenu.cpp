/*
 * Samples processor and memory load once a second and shows both as small bar gauges in a
 * frameless popup. A timer tick takes both measurements and hands them to ApplyLoads, which emits
 * the high-load signal every time but updates the gauges only while the popup is visible. The
 * processor figure is a difference between two samples, so the counters kept from the previous
 * tick are part of the result.
 */
#include "View/MainForm/systemstatusmenu.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QTimer>

#include "os/osmemory.h"

// --- StatusLabel -------------------------------------------------------------------------------------------

StatusLabel::StatusLabel(const QString& name, QWidget* parent) : QWidget(parent)
{
    m_nameLabel = new QLabel(name, this);
    m_nameLabel->setObjectName(QStringLiteral("lblStatusName"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setGeometry(3, 10, 55, 20);
    m_valueLabel = new QLabel(QStringLiteral("0%"), this);
    m_valueLabel->setObjectName(QStringLiteral("lblStatusValue"));
    m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_valueLabel->setGeometry(75, 10, 30, 20);
}

// Only the bar's rectangle is scheduled for repainting here; the label redraws itself when its
// text changes.
void StatusLabel::SetValue(int percent)
{
    m_valueLabel->setText(QStringLiteral("%1%").arg(percent));
    m_value = percent;
    update(55, 7, 8, 16);
}

QString StatusLabel::ValueText() const
{
    return m_valueLabel->text();
}

// Scales 0..100 to 0..15 pixels, rounding to nearest: 50 gives 7.5 + 0.5, so 8. Values outside the
// range are clamped, which keeps the bar inside its frame.
int StatusLabel::FillHeight(int percent)
{
    if (percent > 100)
        return 15;
    if (percent < 0)
        return 0;
    return int(float(percent) * 15.0f / 100.0f + 0.5f);
}

QColor StatusLabel::FillColor(int percent)
{
    if (percent >= 80)
        return QColor(230, 0, 18);
    if (percent >= 50)
        return QColor(250, 211, 79);
    return QColor(8, 223, 28);
}

void StatusLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(189, 189, 189));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(55, 7, 8, 16), 25, 25, Qt::RelativeSize);
    // The bar's lower edge stays at y 23 and its top moves up with the load: a height of 8 starts
    // at y 15.
    const int h = FillHeight(m_value);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FillColor(m_value));
    painter.drawRect(QRect(56, 23 - h, 7, h));
}

// --- SystemStatusMenu --------------------------------------------------------------------------------------

SystemStatusMenu::SystemStatusMenu(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    m_cpu = new StatusLabel(tr("CPU"), this);
    m_cpu->setGeometry(19, 22, 108, 35);
    m_memory = new StatusLabel(tr("Memory"), this);
    m_memory->setGeometry(19, 57, 108, 35);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SystemStatusMenu::OnTimeOut);
    m_timer->start(1000);
    m_background.load(QStringLiteral("./Skin/theme1/menu/menu_background.png"));
    setFixedSize(138, 100);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Popup);
}

void SystemStatusMenu::OnTimeOut()
{
    ApplyLoads(MeasureCpu(), MeasureMemory());
}

// The signal repeats on each call, even when the state has not changed. Hidden gauges keep their
// old figures, so a reopened popup shows them until the next tick.
void SystemStatusMenu::ApplyLoads(int cpu, int memory)
{
    emit SignalCPUMemoryStatus(cpu >= 80 || memory >= 80);
    if (isVisible()) {
        m_cpu->SetValue(cpu);
        m_memory->SetValue(memory);
    }
}

int SystemStatusMenu::MeasureCpu()
{
    // The first line of /proc/stat holds the cumulative times of all processors in clock ticks:
    // user nice system idle iowait irq softirq steal. "Kernel" time includes the idle time, as the
    // load formula expects.
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // simplified() collapses the double space after "cpu"; otherwise split would yield an empty
    // field and shift every index.
    const QList<QByteArray> fields = file.readLine().simplified().split(' ');
    if (fields.size() < 5 || fields.at(0) != "cpu")
        return 0;
    // Columns absent from a shorter line count as zero.
    auto field = [&fields](int i) { return i < fields.size() ? fields.at(i).toDouble() : 0.0; };
    const double user = field(1) + field(2);
    const double idle = field(4) + field(5);
    const double kernel = field(3) + field(6) + field(7) + field(8) + idle;
    // Since kernel includes idle, this is all the time elapsed between samples, not just the
    // working part. With 400 ticks elapsed and 100 of them idle, the load is 75. The first call
    // compares against zeros and so gives the average since boot.
    const double busy = (kernel - m_prevKernel) + (user - m_prevUser);
    int load = 0;
    if (busy > 0)
        load = int(100.0 - (idle - m_prevIdle) / busy * 100.0);
    m_prevIdle = idle;
    m_prevKernel = kernel;
    m_prevUser = user;
    return load;
}

int SystemStatusMenu::MeasureMemory()
{
    Os::MEMORYSTATUSEX status;
    if (!Os::GlobalMemoryStatusEx(&status))
        return 0;
    return int(status.dwMemoryLoad);
}

void SystemStatusMenu::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
}
