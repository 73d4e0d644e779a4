#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;
class QTimer;

// The clock on the main window's title bar, 24-hour or 12-hour as the settings ask.
class TimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TimeWidget() override;

    QString Text() const;
    static QString FormatTime(const QTime& time, bool shortTime);

public slots:
    void OnCheckTime();

private:
    QTimer* m_timer = nullptr;
    QLabel* m_label = nullptr;
};
