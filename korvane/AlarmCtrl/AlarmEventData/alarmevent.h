#pragma once

#include <cstring>

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"

// One alarm, access-control event or picture notice as the alarm hub hands it to its listeners.
struct AlarmEvent_t
{
    AlarmEventKey_t key;
    QString strChannelText;
    // 1 occurred, 2 disappeared, 3 picture record.
    int nStatus = -1;
    QString strPicPath;
    int nPicFlag = -1;
    QString strRulePath;
    QDateTime dtAlarmTime;
    qint64 nRawTime = 0;
    QByteArray baExtraData;
    bool bArmed = false;
    char szExtraText[256];

    AlarmEvent_t() { std::memset(szExtraText, 0, sizeof(szExtraText)); }

    // Whether the alarm listeners, respectively the access-control listeners, are given this record.
    bool IsAlarmEvent() const;
    bool IsACSEvent() const;
};

// An alarm together with the operator's handling of it.
struct AlarmEventHandleInfo_t
{
    AlarmEvent_t event;
    QString strHandleUser;
    QDateTime dtHandleTime;
    QString strHandleMessage;
    // 2 once the operator has handled the alarm.
    int nHandleState = 16;
};

Q_DECLARE_METATYPE(AlarmEvent_t)
Q_DECLARE_METATYPE(AlarmEventHandleInfo_t)
