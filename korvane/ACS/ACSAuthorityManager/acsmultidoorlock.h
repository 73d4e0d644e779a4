#pragma once

#include <cstdint>
#include <vector>

#include <QMetaType>
#include <QString>

namespace Nexa {

// One door queue of an interlock rule: the door indexes that open only one at a time.
struct AcsMultiDoorQueue_t
{
    int32_t KeyID = 0;
    int32_t MultiDoorLockID = 0;
    std::vector<int32_t> vecDoorIndex;
    // The number of doors as the rule editors fill it; not stored (a queue read back has 0).
    int32_t DoorCount = 0;
};

// A multi-door interlock rule of one device with its door queues.
struct AcsMultiDoorLock_t
{
    uint32_t KeyID = 0;
    int64_t DeviceID = 0;           // kept 64-bit, as every device id
    QString strDeviceName;
    QString strDeviceShowName;
    QString MultiDoorLockName;
    QString Remark;
    int32_t MultiDoorLockIdx = 0;   // 0, 1, 2
    uint32_t TimeZoneID = 0;
    // Set by the rule editor, not stored: a rule read back has 0.
    int32_t DoorQueueCount = 0;
    std::vector<AcsMultiDoorQueue_t> vecDoorQueue;
    int32_t Enable = 1;
    int32_t OperatorType = -1;      // 3: sent disabled
    int32_t LockType = 0;
};

} // namespace Nexa

// Table items carry rules by pointer.
Q_DECLARE_METATYPE(Nexa::AcsMultiDoorLock_t*)
