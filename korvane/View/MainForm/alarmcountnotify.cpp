#include "View/MainForm/alarmcountnotify.h"

AlarmCountNotify* AlarmCountNotify::s_instance = nullptr;

AlarmCountNotify* AlarmCountNotify::GetInstance()
{
    if (s_instance == nullptr)
        s_instance = new AlarmCountNotify;
    return s_instance;
}

void AlarmCountNotify::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void AlarmCountNotify::NotifyAlarmCount(int count)
{
    if (count >= 0)
        emit SignalAlarmCountChanged(count);
}

QString AlarmCountText(int count)
{
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}
