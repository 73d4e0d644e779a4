#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

// One vertical bar gauge of the status popup: a name, the figure in percent and a bar coloured by load.
class StatusLabel : public QWidget
{
    Q_OBJECT
public:
    StatusLabel(const QString& name, QWidget* parent = nullptr);

    void SetValue(int percent);
    int Value() const { return m_value; }
    QString ValueText() const;
    // Height in pixels of the bar for a value, and its colour.
    static int FillHeight(int percent);
    static QColor FillColor(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_nameLabel = nullptr;
    QLabel* m_valueLabel = nullptr;
    int m_value = 0;
};

// The status popup of the main window's title bar: processor and memory load measured every second, shown
// as gauges while the popup is visible; a high load is signalled whether it is visible or not.
class SystemStatusMenu : public QWidget
{
    Q_OBJECT
public:
    explicit SystemStatusMenu(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    StatusLabel* CpuGauge() const { return m_cpu; }
    StatusLabel* MemoryGauge() const { return m_memory; }
    // One measurement with given loads, as each tick takes them from the system.
    void ApplyLoads(int cpu, int memory);

signals:
    void SignalCPUMemoryStatus(bool high);

public slots:
    void OnTimeOut();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int MeasureCpu();
    static int MeasureMemory();

    StatusLabel* m_cpu = nullptr;
    StatusLabel* m_memory = nullptr;
    QTimer* m_timer = nullptr;
    QPixmap m_background;
    double m_prevIdle = 0;
    double m_prevKernel = 0;
    double m_prevUser = 0;
};
