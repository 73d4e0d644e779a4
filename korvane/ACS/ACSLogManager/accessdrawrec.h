#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// The records of an extraction as the access-record page carries them from the access-control module's
// thread to its own: one card record, one log line (an alarm record arrives as a log line too). Times are
// local "yyyy-MM-dd hh:mm:ss".
struct AccessCardRec_t
{
    qint64 iDeviceID = 0;
    QString strCardNo;
    QString strUserID;
    int iCardType = 0;       // 4 blacklist card
    int iDoorNo = 0;
    QString strTime;
    bool bVerified = false;
    int iErrorCode = 0;
    int iOpenMethod = 0;
    int iReaderNo = 0;
    QString strPicFile;      // the snapshot's file name, without the controller's folder
};

struct AccessLogRec_t
{
    qint64 iDeviceID = 0;
    QString strTime;
    QString strText;
};

Q_DECLARE_METATYPE(AccessCardRec_t)
Q_DECLARE_METATYPE(AccessLogRec_t)
Q_DECLARE_METATYPE(QVector<AccessCardRec_t>)
Q_DECLARE_METATYPE(QVector<AccessLogRec_t>)
