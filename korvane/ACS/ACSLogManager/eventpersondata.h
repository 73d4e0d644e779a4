#pragma once

#include <cstdint>

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One access-control event with the person it concerns, as the event pop-up queues it and the person
// panel shows it. A plain value: callers set the fields they know and leave the rest at their defaults.
struct EventPersonData_t
{
    QString strSource;           // channel identifier of the reporting door or channel
    QString strCombiKey;         // source, "$", the pop-up's combination counter
    int64_t iDeviceID = 0;
    int iEventType = 0;
    int iDoorNo = 0;
    QString strDoorName;         // "device/door"
    QString strTime;             // "yyyy-MM-dd hh:mm:ss"
    QDateTime dtArrival;         // when the record was made
    QString strCardNo;           // stored form
    QString strJobNum;
    QString strName;
    QString strGender;           // already translated
    QString strDepartment;
    QString strTelephone;
    QString strIDNum;
    QString strPhoto;            // file name inside PersonPic
    QString strDescription;
    bool bRemote = false;
    bool bCombiMember = false;
    quint64 serial = 0;          // the pop-up's number of the record, one per record it made
};

Q_DECLARE_METATYPE(EventPersonData_t)
