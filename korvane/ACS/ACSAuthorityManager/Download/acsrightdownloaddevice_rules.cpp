/*
 * Writes the access rules of one controller: door interlocks, multi-card door groups and remote
 * checks. The record lists are untyped and may hold other devices' rules, so each public step
 * casts a record, skips it when it is null or belongs to another device, and turns the rest into
 * configuration blocks. Settings that live in a door's own configuration are read, changed and
 * written back, which keeps the door's other settings. A disabled or deleted rule is written as
 * switched off. A failed write clears m_nSuccess for the phase, and the next record is still
 * tried.
 */
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevicelog.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"

namespace {

constexpr const char* kInterlockName = "AccessControlGeneral";
constexpr const char* kDoorGroupName = "OpenDoorGroup";
constexpr int kInterlockWaitMs = 3000;
constexpr int kDoorGroupWaitMs = 6000;
// The open method a multi-card rule gives its door. A rule being switched off also looks for this
// value, to tell whether the door still has something to undo.
constexpr int kOpenMethodMultiCard = 12;
constexpr int kDeleted = 3;
// These two cap the indexes into the groups of a door and the members of a group; longer lists are
// cut and the cut is logged.
constexpr int kGroupRoom = 4;
constexpr int kMemberRoom = 64;
constexpr int kInterlockDoorRoom = 4;

// A deleted record may still carry its enable flag, so both are checked: enabled with operator
// type 3 counts as inactive.
bool IsActive(bool enable, int32_t operatorType)
{
    return enable && operatorType != kDeleted;
}

// One interlock group from a door queue of 1-based door numbers.
void FillLockGroup(DoorLockGroup_t& group, const std::vector<int32_t>& queue, const QString& deviceName)
{
    if (static_cast<int>(queue.size()) > kInterlockDoorRoom)
        DOWNLOAD_DEVICE_LOG(4, "WriteDoorLockCfg", "Device name:%s,interlock group of %d doors, only %d sent.",
                            deviceName.toLocal8Bit().constData(), static_cast<int>(queue.size()), kInterlockDoorRoom);
    // The cap comes before the copy because the loop trusts this count. The controller block
    // numbers doors from 0: a queue of 2 and 4 is stored as doors 1 and 3.
    group.nDoorCount = std::min(static_cast<int>(queue.size()), kInterlockDoorRoom);
    for (int d = 0; d < group.nDoorCount; ++d)
        group.doors[d] = queue[d] - 1;
}

} // namespace

bool ACSRightDownloadDevice::WriteDoorLockCfg(const Nexa::AcsMultiDoorLock_t& lock)
{
    // An interlock needs a second door, so a single-door controller has nothing to write and this
    // counts as success, even without a session.
    if (m_nDoorCount == 1)
        return true;
    if (LoginHandle() <= 0)
        return false;
    DoorLockCfg_t cfg;
    cfg.bLockPresent = 1;
    cfg.nEnable = IsActive(lock.Enable != 0, lock.OperatorType) ? 1 : 0;
    // Static, because the lambda returns a reference that must outlive the call. A queue that the
    // count promises but the record lacks thus becomes a group of no doors.
    static const std::vector<int32_t> kEmptyQueue;
    auto queue = [&lock](size_t i) -> const std::vector<int32_t>& {
        return i < lock.vecDoorQueue.size() ? lock.vecDoorQueue[i].vecDoorIndex : kEmptyQueue;
    };
    if (lock.DoorQueueCount == 1 || lock.DoorQueueCount == 2) {
        cfg.nGroupCount = lock.DoorQueueCount;
        for (int g = 0; g < cfg.nGroupCount; ++g)
            FillLockGroup(cfg.groups[g], queue(static_cast<size_t>(g)), m_strDeviceName);
    } else {
        // Any other queue count, zero included, falls back to one group of doors 1 and 2, sent as
        // 0 and 1.
        cfg.nGroupCount = 1;
        FillLockGroup(cfg.groups[0], {1, 2}, m_strDeviceName);
    }
    const int result = WriteConfig(kInterlockName, -1, &cfg, sizeof(cfg), kInterlockWaitMs);
    DOWNLOAD_DEVICE_LOG(2, "WriteDoorLockCfg", "Device name:%s,WriteDoorLockCfg:%s.ret:%d.",
                        m_strDeviceName.toLocal8Bit().constData(), m_textBuffer.data(), result);
    return result != 0;
}

// Handles a rule in two writes: first the door's open method, then its group list. The records
// must really be AcsMultiCard_t, since the cast checks nothing.
void ACSRightDownloadDevice::DownMulitiCard(const std::vector<void*>& records, int)
{
    for (void* pointer : records) {
        const auto* rule = static_cast<const Nexa::AcsMultiCard_t*>(pointer);
        if (!rule || rule->DeviceID != m_lDeviceID)
            continue;
        const bool active = IsActive(rule->Enable, rule->OperatorType);
        auto groups = std::make_unique<OpenDoorGroupCfg_t>();
        DoorCfg_t door;
        bool doorOk = ReadDoorCfg(rule->DoorID, door);
        if (active) {
            // The door is written only when its method differs, so sending an unchanged rule again
            // costs a read but no door write.
            if (doorOk && door.nOpenMethod != kOpenMethodMultiCard) {
                door.nOpenMethod = kOpenMethodMultiCard;
                doorOk = WriteDoorCfg(rule->DoorID, door);
            }
            groups->nGroupCount = std::min(static_cast<int>(rule->vecUserGroups.size()), kGroupRoom);
        } else {
            // A door with another open method is left alone, since this rule does not hold it.
            // Otherwise the method goes back to 8 in down mode 0; in other modes door 0 gets 26
            // and the other doors get 2.
            if (doorOk && door.nOpenMethod == kOpenMethodMultiCard) {
                door.nOpenMethod = m_nDownMode == 0 ? 8 : rule->DoorID == 0 ? 26 : 2;
                doorOk = WriteDoorCfg(rule->DoorID, door);
            }
            groups->nGroupCount = 1;
        }
        // Without the right open method on the door its groups are not sent; the failure is noted
        // and the next rule is tried.
        if (!doorOk) {
            m_nSuccess = 0;
            continue;
        }
        if (static_cast<int>(rule->vecUserGroups.size()) > kGroupRoom && active)
            DOWNLOAD_DEVICE_LOG(4, "DownMulitiCard", "Device name:%s,door %d has %d groups, only %d sent.",
                                m_strDeviceName.toLocal8Bit().constData(), rule->DoorID,
                                static_cast<int>(rule->vecUserGroups.size()), kGroupRoom);
        if (active) {
            for (int g = 0; g < kGroupRoom && g < Nexa::AcsMultiCard_t::kGroupSlots; ++g) {
                if (rule->ValidCount[g] < 1 || g >= static_cast<int>(rule->vecUserGroups.size()))
                    break;
                const auto& users = rule->vecUserGroups[static_cast<size_t>(g)].vecUsers;
                if (static_cast<int>(users.size()) > kMemberRoom)
                    DOWNLOAD_DEVICE_LOG(4, "DownMulitiCard", "Device name:%s,door %d group %d has %d members, only %d sent.",
                                        m_strDeviceName.toLocal8Bit().constData(), rule->DoorID, g,
                                        static_cast<int>(users.size()), kMemberRoom);
                OpenDoorGroup_t& group = groups->groups[g];
                group.nMemberCount = std::min(static_cast<int>(users.size()), kMemberRoom);
                // The number of people required never exceeds the members actually sent, or the
                // group could never be completed: 5 required with 3 members becomes 3.
                group.nRequired = std::min({rule->ValidCount[g], kMemberRoom, group.nMemberCount});
                for (int m = 0; m < group.nMemberCount; ++m) {
                    const auto& user = users[static_cast<size_t>(m)];
                    // Members are identified by card number when the job has bFirstChipBsc set,
                    // and by owner ID otherwise or when there is no job.
                    const QString& identity = m_pJob && m_pJob->bFirstChipBsc ? user.strCardNumber : user.strOwnerID;
                    CopyLatin1Field(group.members[m].szIdentity, sizeof(group.members[m].szIdentity), identity);
                    group.members[m].nOpenType = rule->OpenType[g];
                }
            }
        } else {
            // Switching off does not send an empty list: one group with the single member "-1"
            // takes the place of the door's groups.
            OpenDoorGroup_t& group = groups->groups[0];
            group.nRequired = 1;
            group.nMemberCount = 1;
            CopyLatin1Field(group.members[0].szIdentity, sizeof(group.members[0].szIdentity), QStringLiteral("-1"));
            group.members[0].nOpenType = 1;
        }
        const int result =
            WriteConfig(kDoorGroupName, rule->DoorID, groups.get(), sizeof(OpenDoorGroupCfg_t), kDoorGroupWaitMs);
        QByteArray errorText;
        if (!result) {
            m_nSuccess = 0;
            errorText = "error code::" + QByteArray::number(NetSdk_GetLastError());
        }
        DOWNLOAD_DEVICE_LOG(2, "DownMulitiCard", "Device name:%s,DownMulitiCard :%s.ret:%d.%s:",
                            m_strDeviceName.toLocal8Bit().constData(), m_textBuffer.data(), result,
                            errorText.constData());
    }
}

void ACSRightDownloadDevice::DownMultiDoor(const std::vector<void*>& records, int)
{
    for (void* pointer : records) {
        const auto* lock = static_cast<const Nexa::AcsMultiDoorLock_t*>(pointer);
        // The device check stands before the write in the condition, so another device's interlock
        // is never sent here.
        if (lock && lock->DeviceID == m_lDeviceID && !WriteDoorLockCfg(*lock))
            m_nSuccess = 0;
    }
}

void ACSRightDownloadDevice::DownRemoteCheck(const std::vector<void*>& records, int)
{
    for (void* pointer : records) {
        const auto* rule = static_cast<const Nexa::AcsRemoteCheck_t*>(pointer);
        if (!rule || rule->DeviceID != m_lDeviceID)
            continue;
        // Without a job the slot is 0, and ScheduleOfSlot turns the slot into the schedule number
        // used below.
        const int schedule = ScheduleOfSlot(m_pJob ? m_pJob->TimeZoneSlot(rule->TimeZoneID) : 0);
        DoorCfg_t door;
        if (!ReadDoorCfg(rule->DoorID, door)) {
            m_nSuccess = 0;
            continue;
        }
        if (IsActive(rule->Enable != 0, rule->OperatorType)) {
            door.nRemoteCheckScheduleSet = 1;
            door.nRemoteCheckSchedule = schedule;
            // Exactly one of the two flags is set: schedule 255 gives always 1 and by-schedule 0,
            // while schedule 3 gives 0 and 1.
            door.nRemoteCheckAlways = schedule == 255 ? 1 : 0;
            door.nRemoteCheckBySchedule = schedule == 255 ? 0 : 1;
        } else {
            // Clearing both flags switches the check off; the schedule number read from the door
            // stays as it was.
            door.nRemoteCheckAlways = 0;
            door.nRemoteCheckBySchedule = 0;
        }
        if (!WriteDoorCfg(rule->DoorID, door))
            m_nSuccess = 0;
    }
}
