#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

class QDateTime;

#include "View/splitinfo.h"

// The notification switches of a scheme.
struct AlarmSchemeBase_t
{
    bool bOpenSound = false;
    bool bEmapTwinkle = false;
    bool bSendEmail = false;
};

// What one window of the linked-video layout shows.
struct LinkVideoChannel_t
{
    // A channel identifier, or for an e-map the map's identifier in the first field.
    QString strLinkDevID;
    int Preposition = -1;
    // -2 an e-map, 0 multi-play stream, 1 main stream, 2 and 3 assist streams.
    int StreamType = -1;
    bool bOpen = true;
    bool bRecord = false;
    // Seconds the window keeps the video open.
    int Time = 20;
};

// The video popped up on an alarm: a layout and what its windows show.
struct LinkVideoInfo_t
{
    SplitInfo_t stSplitInfo;
    QMap<int, LinkVideoChannel_t> mapLinkVideo;
};

// One alarm output switched on an alarm.
struct LinkAlarmOut_t
{
    QString strLinkAlarmID;
    bool bAutoOpen = true;
    int Time = 20;
};

// One door held open or shut on an alarm.
struct LinkDoor_t
{
    QString strDoorID;
    bool bAlwaysOpen = false;
};

// One armed period of a day, seconds since local midnight, both ends inclusive.
struct DefenceTime_t
{
    int Begin = 0;
    int End = 86399;
};
using AlarmDefenceTime_t = QList<DefenceTime_t>;

inline bool operator==(const DefenceTime_t& a, const DefenceTime_t& b)
{
    return a.Begin == b.Begin && a.End == b.End;
}

// What the client does with one alarm type from one source.
struct AlarmScheme_t
{
    static constexpr int DayCount = 7;

    // The scheme is on.
    bool bOpen = false;
    AlarmSchemeBase_t stBaseInfo;
    LinkVideoInfo_t stLinkVideoInfo;
    QList<LinkAlarmOut_t> lstLinkAlarmOut;
    QList<LinkDoor_t> lstLinkDoor;
    // Index 0 Sunday to 6 Saturday; a new scheme is armed around the clock.
    AlarmDefenceTime_t lstDefenceTime[DayCount];

    AlarmScheme_t()
    {
        for (AlarmDefenceTime_t& day : lstDefenceTime)
            day.append(DefenceTime_t());
    }

    // Whether the current local time lies in one of today's periods.
    bool IsInDefenceTime() const;
    // The same for a given local date and time.
    bool IsInDefenceTime(const QDateTime& at) const;
};

Q_DECLARE_METATYPE(AlarmDefenceTime_t)
