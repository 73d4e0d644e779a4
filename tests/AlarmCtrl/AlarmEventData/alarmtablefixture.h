/*
 * Supplies data for tests of the alarm table without a server, a device or a database.
 * LoggedInUser answers GetLoginUser() through the global application pointer for as long as it
 * lives. TableAlarm() and TableAlarms() make alarms whose number is part of their source, and
 * NumberOf() reads that number back from a model row. TableLookups() gives the model fixed answers
 * to its lookups.
 */
#pragma once

#include <cstring>

#include <QDateTime>

#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "nexa/ardentclientinit.h"
#include "qtalclientapp.h"

// The logged-in operator as the client-initialisation component reports it.
class LoggedInUser : public Nexa::IClientInitComponent
{
public:
    explicit LoggedInUser(const char* name)
    {
        // The buffer starts zeroed and at most 215 of its 216 bytes are filled, so a longer name
        // is cut and still ends in a zero.
        std::strncpy(m_name, name, sizeof(m_name) - 1);
        TalClientApp().m_pClientInitComponent = this;
    }
    ~LoggedInUser() override { TalClientApp().m_pClientInitComponent = nullptr; }

    int Init(OrbSdk::IORBSDKEntity*) override { return 0; }
    int UnInit() override { return 0; }
    bool IsInitialised() const override { return true; }
    OrbSdk::IORBSDKEntity* GetSDKEntity() const override { return nullptr; }
    int AddListener(Nexa::IClientInitListener*) override { return 0; }
    int RemoveListener(Nexa::IClientInitListener*) override { return 0; }
    int Login(const char*, int, const char*, const char*) override { return 0; }
    int GetLoginUser(Nexa::LoginUserInfo* info) override
    {
        std::memcpy(info->szUserName, m_name, sizeof(m_name));
        return 0;
    }

private:
    char m_name[216] = {};
};

// Alarm 5 has the source 9000000000001$1$0$5 and the time 10:00:05, so the number sets both the
// identity of an alarm and its place in time.
inline AlarmEvent_t TableAlarm(int number, int type = 1, int status = 1, const char* word = "")
{
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(QStringLiteral("9000000000001$1$0$%1").arg(number), type);
    event.strChannelText = event.key.strEventSource;
    event.nStatus = status;
    event.dtAlarmTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0)).addSecs(number);
    std::strncpy(event.szExtraText, word, sizeof(event.szExtraText) - 1);
    return event;
}

// Alarms numbered from..to-1, oldest first (the last ends on top).
inline QList<AlarmEvent_t> TableAlarms(int from, int to, int type = 1)
{
    QList<AlarmEvent_t> events;
    for (int i = from; i < to; ++i)
        events << TableAlarm(i, type);
    return events;
}

// Which alarm a row shows: the number of its source.
inline int NumberOf(QAlarmEventModel& model, int row)
{
    // The number is the fourth field of the source, index 3 for section(); a row without an event
    // gives -1.
    const AlarmEventHandleInfo_t* info = model.GetRowEvent(row);
    return info ? info->event.key.strEventSource.section(QLatin1Char('$'), 3).toInt() : -1;
}

inline QAlarmEventModel::Lookups TableLookups()
{
    QAlarmEventModel::Lookups lookups;
    // The camera name ends in the alarm's number: alarm 5 is shown as Cam 5.
    lookups.sourceLocation = [](const QString& source, int) {
        return QStringList{QStringLiteral("Lobby"), QStringLiteral("NVR-1"), QStringLiteral("Cam ") + source.section('$', 3)};
    };
    lookups.ivsAlarmTypes = [] { return QList<int>{302, 303, 326, 579}; };
    lookups.armStateFlags = [] { return 0x01; };
    return lookups;
}
