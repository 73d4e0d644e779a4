#pragma once

#include <cstdint>
#include <list>
#include <map>

#include <QDateTime>
#include <QString>

// What a person download (one person or several) hands to the task builder.
struct PersonDownTask_t
{
    PersonDownTask_t();

    int32_t PersonID = 0;        // 0 for several persons
    QString strPersonIDs;        // their ids, comma-separated
    QString strPersonText;       // copied from the person record; not read
    QString strPersonName;       // becomes the task's object name
    int32_t State = 0;           // becomes the task's object state
    // Card defaults of the record; not read.
    int32_t nCardKind = 2;
    QString strCardText;
    int32_t nCardLimit = 255;
    QDateTime dtCardStart;
    QDateTime dtCardEnd;
    QString strCardExtra[4];
    // The person download's MeridModel::RightUserOperatorType_e.
    int32_t OperatorMode = -1;
};

// One download task: in memory while it runs, and a row of the failed-download table when it failed (the
// first thirteen fields are the table's columns in column order).
struct RightDownTask_t
{
    // Kinds of download.
    enum Type {
        TypeDoorGroup = 5, TypePerson = 6, TypePersons = 7, TypeFirstCard = 8, TypeFirstCardUsers = 9,
        TypeMultiCard = 10, TypeMultiDoor = 11, TypeAntiPassBack = 12, TypeRemoteCheck = 13, TypeHoliday = 14,
        TypeTimeZone = 15
    };
    // Object classes of the commit and the failure list (10: all of them, in the list).
    enum ObjectType {
        ObjectPerson = 0, ObjectDoorGroup = 1, ObjectPersonDoorGroups = 2, ObjectFirstCard = 3, ObjectMultiCard = 4,
        ObjectMultiDoor = 5, ObjectAntiPassBack = 6, ObjectRemoteCheck = 7, ObjectHoliday = 8, ObjectTimeZone = 9,
        ObjectAll = 10
    };
    // Run states while in memory; rows of the table always hold FailFailed.
    enum FailState { FailSucceeded = 1, FailFailed = 2, FailRunning = 4, FailGivenUp = 6 };
    static constexpr int kMaxMessageLines = 100;

    int32_t TaskID = 0;
    int32_t TaskType = 1;
    int32_t TaskObjectID = 0;
    QString TaskObjectExtID;
    QString TaskObjectName;
    int32_t TaskObjectType = 11;
    int32_t TaskObjectOperType = 0;
    int32_t TaskObjectState = 0;
    QDateTime TaskStartTime;
    int32_t TaskProgress = 0;
    int32_t FailType = FailFailed;
    // One message a line, each ending "\r\n".
    QString FailDescribe;
    QString TaskExtendInfo;
    bool bMultiObject = false;
    int32_t nMessageLines = 0;
    // For a task of several objects: their ids by operation.
    std::map<int32_t, std::list<uint32_t>> mapObjectsByOper;

    // Keeps up to 100 messages, then one "......" line; empty texts are not kept.
    void AppendMessage(const QString& text);
    bool HasMessages() const { return !FailDescribe.isEmpty(); }
};
