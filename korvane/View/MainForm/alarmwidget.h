#pragma once

#include <QPixmap>
#include <QWidget>

class PopupPolicy;

// The floating counter of unhandled alarms shown while the main window is hidden. Its place survives
// restarts in AlarmWidgetPosition.ini.
class AlarmWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~AlarmWidget() override;

    int Count() const { return m_count; }
    static QString PositionFilePath();

signals:
    void SignalOpenAlarmModule();

public slots:
    void OnAlarmCountChanged(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PopupPolicy* m_popup = nullptr; // child
    QPixmap m_background;
    QPoint m_lastMousePos;
    int m_count = 0;
};
