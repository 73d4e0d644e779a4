#pragma once

#include <QWidget>

class AlarmToolbar;
class QPushButton;

// The title bar's pair of alarm-sound switch and unhandled-alarm counter.
class AlarmQuickOperator : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmQuickOperator(QWidget* parent = nullptr);

    AlarmToolbar* Counter() const { return m_counter; }
    QPushButton* SoundButton() const { return m_soundButton; }

public slots:
    void OnAlarmSoundDisabled(bool disabled);
    void OnBtnAlarmSound();

private:
    QPushButton* m_soundButton = nullptr;
    AlarmToolbar* m_counter = nullptr;
};
