#pragma once

#include <QString>
#include <QVector>

class NvrStore;
class QDate;

// What the recorder needs of one NVR channel, read from the program's state: the camera bound to it and
// the channel's plan for one day.
//
// The records' fields as the program keeps them:
//  - the channel binding: "address", "port" (37777), "user", "password", "channel" (the camera's video
//    channel, from 0);
//  - the plan: "days", seven days from Sunday, each a list of up to six sections [kind mask, begin hour,
//    minute, second, end hour, minute, second] (0x4 Regular, 0x1 Motion, 0x2 Alarm, 0x8 MD&Alarm, 0x10
//    Smart; an end of 24:00:00 is the end of the day); "DevConfigEx_RecordPlan" from version 3.0,
//    "DevConfig_TimeRecordPlan" (with "span") before;
//  - "DevConfigEx_RecordControl" (per channel, from 3.0): "span", the seconds recorded before an event;
//  - "DevConfigEx_RecordDelay" (the whole NVR, from 3.0): "pairs" [channel, seconds recorded after an
//    event ends].
struct PlanSection
{
    int mask = 0;    // kind bits
    int begin = 0;   // seconds of the day
    int end = 0;     // seconds of the day, 86400 at most; the section covers begin <= t < end
};

struct ChannelSetup
{
    enum Kind { Motion = 0x1, Alarm = 0x2, Regular = 0x4, MotionAndAlarm = 0x8, Smart = 0x10 };

    bool bound = false;
    QString address;
    int port = 37777;
    QString user;
    QString password;
    int cameraChannel = 0;
    QVector<PlanSection> sections;   // of the day asked for
    int spanSeconds = 0;
    int delaySeconds = 0;

    // The kinds of the sections covering that second of the day.
    int MaskAt(int secondOfDay) const;
    bool operator==(const ChannelSetup& other) const;
    bool operator!=(const ChannelSetup& other) const { return !(*this == other); }
};

// The setup of NVR channel 0..31 for that day.
ChannelSetup ReadChannelSetup(const NvrStore& store, int channel, const QDate& day);
