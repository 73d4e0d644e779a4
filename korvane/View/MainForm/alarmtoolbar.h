#pragma once

#include <QPushButton>

// The title bar's counter of unhandled alarms.
class AlarmToolbar : public QPushButton
{
    Q_OBJECT
public:
    explicit AlarmToolbar(QWidget* parent = nullptr);
    int Count() const { return m_count; }

public slots:
    void OnAlarmCountChanged(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count = 0;
};
