#pragma once

#include <cstdint>

#include <QByteArray>
#include <QMetaType>
#include <QString>

// The records the access-control console passes between its parts. They cross queued signals and
// the window-record lock, so each is a plain value: every field copies, nothing is shared or owned.

// The form of an event entry's time texts.
constexpr char kEventTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// One entry of the console's event list. Numbers and flags start at 0, texts empty.
struct EventListInfo_t
{
    int64_t iUniqueID = 0;       // the controller (or, for an offline entry, the device)
    int64_t iDoorChannelID = 0;  // the door channel's unique id; 0 when not found
    int iNo = 0;                 // door number from the source identifier
    int iSerialNo = 0;           // number in the list, counter + 1 when loaded
    int iEventType = 0;          // alarm type code or one of the console's own (10000...)
    QString strRecvTime;         // "yyyy-MM-dd hh:mm:ss"
    QString strEventTime;        // "yyyy-MM-dd hh:mm:ss", first column
    QString strSourceName;       // "device/door", second column
    QString strEventText;        // third column
    bool bHasRecord = false;
    bool bHasPicture = false;
    bool bPersonEvent = false;
    int iClass = 0;              // 0 alarm, 1 abnormal, 2 normal
    QString strCardNo;
    QString strReserved;
    int iOpenMethod = 0;         // 0 to 27
    int iDirection = 0;          // 1 in, 2 out, 0 none
    QByteArray szSourceID;       // channel identifier of the source
    QByteArray szReserved1;
    QByteArray szPicPath;
    QByteArray szReserved2;
    // The person of the store the event names: the holder of its card, else the one whose person number the
    // controller gave (who may hold no card, or another); 0 none.
    int64_t iPersonCode = 0;
    // That person's number and name when the event was taken: the code may name another person later.
    QString strPersonNumber;
    QString strPersonName;
};

// Local-recording state of one video window.
struct WndRecordInfo_t
{
    int iStreamSession = -1;     // stream session opened for the recording; -1 none
    int iRecordJob = -1;         // record job, started at the session's first frame; -1 none
    QByteArray szRecordDir;      // UTF-8 folder the file goes into
    QByteArray szChannelID;
    int iStreamType = 0;

    bool IsRecording() const { return iStreamSession != -1 || iRecordJob != -1; }
};

// The door display code the console sends to the door view with a door number and controller.
enum DoorType_e : int32_t {
    DOOR_OPEN_UNMONITORED = 1,
    DOOR_OPEN_MONITORED = 2,
    DOOR_CLOSED_MONITORED = 4,
    DOOR_CLOSED_UNMONITORED = 5,
    DOOR_OFFLINE_UNMONITORED = 6,
    DOOR_OFFLINE_MONITORED = 7,
    DOOR_LOCATE = 11,
    DOOR_ENABLE_CHANGED = 12,
    DOOR_ALARM = 13
};

Q_DECLARE_METATYPE(EventListInfo_t)
Q_DECLARE_METATYPE(WndRecordInfo_t)
Q_DECLARE_METATYPE(DoorType_e)
