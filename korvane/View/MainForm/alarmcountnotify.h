#pragma once

#include <QObject>

// The process-wide relay of the number of unhandled alarms, from the alarm display to the counters of
// the main frame. GUI thread only.
class AlarmCountNotify : public QObject
{
    Q_OBJECT
public:
    static AlarmCountNotify* GetInstance();
    static void DestroyInstance();

    // A negative count is dropped.
    void NotifyAlarmCount(int count);

signals:
    void SignalAlarmCountChanged(int count);

private:
    AlarmCountNotify() = default;
    static AlarmCountNotify* s_instance;
};

// The text both counters show for a count.
QString AlarmCountText(int count);
