#pragma once

#include <cstdint>

#include <QMap>
#include <QString>

// A person's anti-passback settings on one device: the largest reset time (minutes) of the entries held and
// at most three door indexes.
struct AntiPassBackUser_t
{
    int32_t nResetTime = 0;
    int32_t nDoorCount = 0;
    int32_t nDoorIndex[3] = {0, 0, 0};
};
// The anti-passback summary of the authority database is the same record.
using AntiPassBackUserSummary = AntiPassBackUser_t;

// The download job of one device: what the coordinator's worker writes to it.
struct DeviceDownJob_t
{
    int64_t lDeviceID = 0;
    // The device's login handle, set by the worker just before the download; a job is downloaded only when
    // it is above 0 (0 while the device is offline).
    int64_t lLoginID = 0;
    QString strDeviceName;
    // Door group -> door mask of its doors on this device ("1" member, "0" removed from the group).
    QMap<uint32_t, QString> mapDoorGroupDoors;
    // Time zone -> slot code: the row's operator type digit followed by the slot number ("0255").
    QMap<uint32_t, QString> mapTimeZoneSeq;
    int32_t bClearFirst = 0;
    int32_t nDoorCount = 1;
    // 0 standard, 2 in the expand list, 3 face photos (kFacePhotoMode), 4 face data.
    static constexpr int32_t kFacePhotoMode = 3;
    int32_t nDownMode = 0;
    bool bFirstChipBsc = false;
    bool bSupportFingerprint = false;
    // Person -> door mask of the doors where the person opens first.
    QMap<uint32_t, QString> mapFirstCardDoors;
    QMap<uint32_t, AntiPassBackUser_t> mapAntiPassBackUsers;
    // Person -> "card record|password record|door right" already on the device.
    QMap<uint32_t, QString> mapDeviceRecNo;

    bool HasDoorGroup(uint32_t doorGroupId) const;
    // -1, -1 and false unless the person has an entry of at least three parts.
    void GetDeviceRecNo(uint32_t personId, int& cardRecNo, int& passwordRecNo, bool& doorRight) const;
    bool IsFirstCardDoor(uint32_t personId, int doorIndex) const;
    void SetDeviceRecNo(uint32_t personId, int cardRecNo, int passwordRecNo, bool doorRight);
    // The time zone's slot on the device from its slot code; 0 (no slot) when it has none.
    int TimeZoneSlot(uint32_t timeZoneId) const;
};
