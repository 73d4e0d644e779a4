#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "meridmodel/acsreaderinfo.h"

// The fields of a door's record that the dialog writes and a controller keeps as sent: the record read back
// from the door tells by them whether it follows a write whose answer never came.
struct AcsDoorRecordMark
{
    int32_t holidayZone = 0;
    int32_t alwaysOpenZone = 0;
    int32_t alwaysCloseZone = 0;
    int32_t doorState = 0;
    int32_t openMethod = 0;
    int32_t unlockHoldMs = 0;
    int32_t closeTimeoutS = 0;
    bool breakInAlarm = false;
    bool timeOutAlarm = false;
    bool duressAlarm = false;
    bool sensorEnabled = false;
    bool lockTongueEnabled = false;
    int32_t interlockIndex = 0;
    QByteArray weekSections;  // the weekly open-method sections, as the record holds them
    // A write kept by an earlier version names the first six fields only: the door is judged on those.
    bool firstSixOnly = false;

    bool operator==(const AcsDoorRecordMark& other) const
    {
        const bool six = holidayZone == other.holidayZone && alwaysOpenZone == other.alwaysOpenZone
                         && alwaysCloseZone == other.alwaysCloseZone && doorState == other.doorState
                         && openMethod == other.openMethod && unlockHoldMs == other.unlockHoldMs;
        if (!six || firstSixOnly || other.firstSixOnly)
            return six;
        return closeTimeoutS == other.closeTimeoutS && breakInAlarm == other.breakInAlarm
               && timeOutAlarm == other.timeOutAlarm && duressAlarm == other.duressAlarm
               && sensorEnabled == other.sensorEnabled && lockTongueEnabled == other.lockTongueEnabled
               && interlockIndex == other.interlockIndex && weekSections == other.weekSections;
    }
};

// One write of a door's record as the door dialog sent it: what the authority database takes on once the
// controller is known to have taken the record, whenever its answer comes, and the time-zone slot uses held
// for the door while that answer is outstanding.
struct AcsDoorWrite
{
    int64_t deviceId = 0;
    int doorIndex = 0;
    int64_t doorId = 0;
    QString openedName;  // the door's name when its record was read
    QString doorName;    // the name it takes with the record
    uint32_t storedHoliday = 0;
    uint32_t chosenHoliday = 0;
    uint32_t chosenAlwaysOpen = 0;
    uint32_t chosenAlwaysClose = 0;
    bool holidaySelected = false;
    QString pendingSlots;
    MeridModel::_AcsReaderInfo reader;

    // Once the wait for the answer gave up, the door may follow the record sent or the one before: the zones
    // the record sent names keep the uses the write took for them ...
    std::vector<uint32_t> reservedZones;
    // ... and the zones the door held before keep theirs.
    std::vector<uint32_t> formerZones;
    // Uses an earlier unanswered write of the door still held when this one was sent; the door follows
    // neither that record nor its zones once this one is taken.
    std::vector<uint32_t> overtakenZones;
    // The record as sent, to be told from the one before when the door is read.
    AcsDoorRecordMark sent;
    // The holiday zone the record names could get no slot use of its own (the device's slots were full) when
    // the wait gave up.
    bool holidayUnreserved = false;
    // Its row could not be struck from the store once settled: the operator was told.
    bool strikeFailureTold = false;
};
