#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "netsdk/qxnetsdk.h"

// A person's card on its way to a controller: the card record and what the result report needs. The entry
// owns the record's fingerprint data.
struct CardDownInfo_t
{
    CardDownInfo_t();
    ~CardDownInfo_t();
    CardDownInfo_t(const CardDownInfo_t&) = delete;
    CardDownInfo_t& operator=(const CardDownInfo_t&) = delete;

    // The card record, whole (made again from the packed form when the entry was packed).
    CardRecord_t& Card();
    const CardRecord_t& Card() const;
    // Keeps only the parts of the record a download fills. A record is 45 KB, nearly all of it reserved
    // space, and a controller's list holds one for every person it is sent: 5,000 persons took 230 MB a
    // controller, held by each of the download's workers at once.
    void Pack();

    QString strOwnerName;
    QString strPicPath;
    QString strFaceData;
    int32_t UserID = 0;
    uint8_t bDoorRight = 0;
    // The card record number the job knew (-1 none); the record's own number may change later.
    int32_t CardRecNo = -1;
    uint8_t bDelPerson = 0;

private:
    // Packed or whole is how the record is kept, not what it holds: a const entry unpacks it too.
    void Unpack() const;

    mutable std::unique_ptr<CardRecord_t> m_card;
    mutable QByteArray m_packedHead;
    mutable QByteArray m_packedTail;
    mutable char* m_packedFingerprintData = nullptr;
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
// The same for the local time now.
void SplitRecordTimeNow(int32_t fields[6]);
// A text into a record's fixed Latin-1 field, cut to fit with its terminating zero.
void CopyLatin1Field(char* field, size_t size, const QString& text);
// The same for the fields the device reads in its local 8-bit encoding (names).
void CopyLocal8BitField(char* field, size_t size, const QString& text);
