#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

// One person's membership of a door group, joined with the person, the person's fingerprints, the door group
// and the person's face data: what the device download writes for the person.
struct UserRightItem_t
{
    int32_t KeyID = 0;
    int32_t DoorGroupID = 0;
    int32_t UserID = 0;             // the person's OWNER_CODE
    int32_t OperatorType = -1;      // the membership row's, or 3 when the whole person is being deleted
    int32_t SyncDeviceOK = 0;
    QString strOwnerID;
    int32_t TimeZoneID = 0;         // the door group's
    QString strCardNumber;
    QString strOwnerName;
    int32_t nUnused = 0;
    int32_t CardType = 0;
    QString strPassword;            // plain
    int32_t UseNumber = 0;
    QDateTime StartDate;
    QDateTime EndDate;
    QString strFingerPrint1;
    QString strFingerPrint2;
    QString strFingerPrint3;
    int32_t FirstEnter = 0;
    int32_t CardState = 0;          // 0 normal, 1 frozen, 2 reported lost
    QString strOpenDoorPwd;         // plain
    QString strPicPath;             // the local file of the person's picture
    QString strFaceData;
    QString strIdentityCard;
    int32_t Handicapped = 0;

    // A card reported lost, or no card number: the card goes off the controller.
    bool CardWithdrawn() const { return CardState == 2 || strCardNumber.isEmpty(); }
    // The membership, or the whole person, is being deleted: it opens none of the group's doors.
    bool MembershipRemoved() const { return OperatorType == 3; }
};
