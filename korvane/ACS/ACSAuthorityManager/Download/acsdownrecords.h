#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

#include "netsdk/qxnetsdk.h"

// A person's card on its way to a controller: the card record and what the result report needs. The entry
// owns the record's fingerprint data.
struct CardDownInfo_t
{
    CardDownInfo_t() = default;
    ~CardDownInfo_t();
    CardDownInfo_t(const CardDownInfo_t&) = delete;
    CardDownInfo_t& operator=(const CardDownInfo_t&) = delete;

    QString strOwnerName;
    QString strPicPath;
    QString strFaceData;
    int32_t UserID = 0;
    uint8_t bDoorRight = 0;
    // The card record number the job knew (-1 none); the record's own number may change later.
    int32_t CardRecNo = -1;
    uint8_t bDelPerson = 0;
    CardRecord_t stuCard;
};

// A person's door password on its way to a controller.
struct PasswordDownInfo_t
{
    QString strOwnerName;
    QString strOpenDoorPwd;
    int32_t UserID = 0;
    int32_t bDoorRight = 0;
    int32_t PasswordRecNo = -1;
    uint8_t bDelPerson = 0;
    PasswordRecord_t stuPassword;
};

// A card or password record to take off a controller; a password removal carries no card number.
struct RecordRemoveInfo_t
{
    QString strOwnerName;
    QString strCardNumber;
    QString strOwnerID;
    int32_t UserID = 0;
    int32_t RecNo = -1;
    uint8_t bDelPerson = 0;
};

// The calendar fields of a date and time as the records hold them: year, month, day, hour, minute, second.
void SplitRecordTime(const QDateTime& time, int32_t fields[6]);
// A text into a record's fixed Latin-1 field, cut to fit with its terminating zero.
void CopyLatin1Field(char* field, size_t size, const QString& text);
