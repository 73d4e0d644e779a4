/*
 * Translates between the SDK's configuration records and the JSON objects exchanged with the NVR
 * program. Name and Channel tell which record is meant, Encode builds the fields to send, and
 * Decode fills a record from the fields received. Each of them has one overload per record family
 * and works from GetType, casting to the class that type stands for. Both families share the
 * helpers for weekly plans and disks, so a plan has the same JSON form whichever family it came
 * from. Arrays are cut to the records' fixed sizes in Decode, and the functions keep no state
 * between calls.
 */
#include "orbsdk/localnvrrecords.h"

#include <algorithm>
#include <cstring>

#include <QJsonArray>
#include <QStringList>

#include "orbsdk/orbsdknvrconfig.h"

namespace OrbSdk {
namespace LocalNvrRecords {

namespace {
// The place in this table is the index into byKinds and the value is the matching mask bit.
// Encoding and decoding both walk it, so a changed order would swap kinds in the newer plan
// records.
const uint32_t kKindBits[5] = {RecordKind_Regular, RecordKind_Motion, RecordKind_Alarm, RecordKind_MdAlarm,
                               RecordKind_Smart};
const double kMB = 1024.0 * 1024.0;

QJsonArray SectionArray(uint32_t mask, int bh, int bm, int bs, int eh, int em, int es)
{
    // The mask goes as a double because a 32-bit unsigned value may not fit an int, while a double
    // holds it exactly.
    return QJsonArray{double(mask), bh, bm, bs, eh, em, es};
}

// Turns a byte count into whole megabytes, dropping the fraction: 1572864 bytes are 1.5 MB and
// give 1. A missing or non-numeric value gives 0.
uint32_t ToMB(const QJsonValue& bytes)
{
    const double mb = bytes.toDouble() / kMB;
    // Limited before the cast, since converting a double outside the range of uint32_t is
    // undefined in C++.
    return uint32_t(std::min(std::max(mb, 0.0), 4294967295.0));
}

// Fills a fixed text field from a string in the local 8-bit encoding. Text longer than size - 1
// bytes is cut; size must be at least 1.
void CopyText(char* dst, size_t size, const QString& text)
{
    // Zeroing the whole field supplies the terminator, which strncpy leaves out when the text
    // fills all the bytes it may copy.
    std::memset(dst, 0, size);
    const QByteArray bytes = text.toLocal8Bit();
    std::strncpy(dst, bytes.constData(), size - 1);
}

// "days": seven arrays of six sections, each [mask, begin h, m, s, end h, m, s] with the older kind bits.
QJsonArray PlanDays(const DevConfig_TimeRecordPlan& plan)
{
    QJsonArray days;
    for (const auto& day : plan.stuSections) {
        QJsonArray sections;
        for (const DevConfig_TimeSection& s : day)
            sections.append(SectionArray(s.dwRecordMask, s.iBeginHour, s.iBeginMin, s.iBeginSec, s.iEndHour, s.iEndMin,
                                         s.iEndSec));
        days.append(sections);
    }
    return days;
}

// Gives the same JSON as the overload above, from a record that keeps one flag per kind instead of
// a mask.
QJsonArray PlanDays(const DevConfigEx_RecordPlan& plan)
{
    QJsonArray days;
    for (int d = 0; d < 7; ++d) {
        QJsonArray sections;
        for (int i = 0; i < 6; ++i) {
            // The sections lie in one flat row, six to a day: day 2, section 3 is entry 6 * 2 + 3
            // = 15.
            const DevConfigEx_TimeSection& s = plan.stuSections[6 * d + i];
            uint32_t mask = 0;
            // Collects the flags into a mask: byKinds of 1, 0, 1, 0, 0 becomes RecordKind_Regular
            // | RecordKind_Alarm.
            for (int k = 0; k < 5; ++k)
                mask |= s.byKinds[k] ? kKindBits[k] : 0;
            sections.append(SectionArray(mask, s.iBeginHour, s.iBeginMin, s.iBeginSec, s.iEndHour, s.iEndMin, s.iEndSec));
        }
        days.append(sections);
    }
    return days;
}

// Calls put(day, section, mask, values[6]) for every section the answer holds; anything else stays zero.
template <class Put>
void ReadDays(const QJsonArray& days, Put put)
{
    // The bounds take the smaller of the record's size and the answer's, so a short answer is read
    // as far as it goes and extra days or sections are ignored.
    for (int d = 0; d < std::min(7, int(days.size())); ++d) {
        const QJsonArray sections = days.at(d).toArray();
        for (int i = 0; i < std::min(6, int(sections.size())); ++i) {
            const QJsonArray s = sections.at(i).toArray();
            // A malformed section is passed over but still uses up its place, so the sections
            // after it keep their own numbers.
            if (s.size() != 7)
                continue;
            int v[6];
            // Element 0 is the mask; the six times follow it, hence n + 1.
            for (int n = 0; n < 6; ++n)
                v[n] = s.at(n + 1).toInt();
            // Read through a double, because toInt would give 0 for a mask above the int range.
            // The caller must have cleared its sections beforehand, as put is not called for
            // absent ones.
            put(d, i, uint32_t(s.at(0).toDouble()), v);
        }
    }
}

// The NVR's disks: number, total and free bytes of the folder's file system, the allocated quota in bytes
// and, when the program knows it, the part of the quota its files have not filled yet.
struct Disk
{
    // The sizes below have already been converted from the program's bytes by ToMB.
    uint8_t number;
    uint32_t totalMB;
    uint32_t freeMB;
    // 0 means that nothing is allocated on this disk; the decoders derive byAllocated from it.
    uint32_t allocatedMB;
    uint32_t unfilledMB;
};

// Reads the "disks" array for both hard disk state records. The list is not limited here; each
// decoder stops at its own kMaxDisks.
QList<Disk> Disks(const QJsonObject& fields)
{
    QList<Disk> disks;
    for (const QJsonValue& value : fields.value(QStringLiteral("disks")).toArray()) {
        const QJsonObject entry = value.toObject();
        Disk disk;
        disk.number = uint8_t(entry.value(QStringLiteral("number")).toInt());
        disk.totalMB = ToMB(entry.value(QStringLiteral("total")));
        disk.freeMB = ToMB(entry.value(QStringLiteral("free")));
        disk.allocatedMB = ToMB(entry.value(QStringLiteral("allocated")));
        // Without "unfilled" the whole quota counts as still open. An "unfilled" of 0 is
        // different: it is present and means that the quota is used up.
        disk.unfilledMB = entry.contains(QStringLiteral("unfilled")) ? ToMB(entry.value(QStringLiteral("unfilled")))
                                                                     : disk.allocatedMB;
        disks.append(disk);
    }
    return disks;
}
} // namespace

QString Name(const DevConfig_Base& record)
{
    return QString::fromLatin1(record.GetConfigName());
}

// The names are spelled out by hand, and the last two are written differently from their
// enumerators. A type not listed gives a null string, so a new record needs a line here as well as
// in Encode or Decode.
QString Name(const DevConfigEx_Base& record)
{
    switch (record.GetType()) {
    case DevConfigEx_Type_RecordPlan: return QStringLiteral("DevConfigEx_RecordPlan");
    case DevConfigEx_Type_RecordControl: return QStringLiteral("DevConfigEx_RecordControl");
    case DevConfigEx_Type_RecordDelay: return QStringLiteral("DevConfigEx_RecordDelay");
    case DevConfigEx_Type_SettingNormal: return QStringLiteral("DevConfigEx_SettingNormal");
    case DevConfigEx_Type_RemoteSetting: return QStringLiteral("DevConfigEx_RemoteSetting");
    case DevConfigEx_Type_VaultorHardDiskState: return QStringLiteral("DevConfigEx_VAULTORHardDiskState");
    case DevConfigEx_Type_VaultorPowerOff: return QStringLiteral("DevConfigEx_VAULTORPowerOff");
    default: return QString();
    }
}

int Channel(const DevConfig_Base& record)
{
    // The cast is valid only because GetType has named the class; the same holds for the casts in
    // the other functions here.
    if (record.GetType() == DevConfig_Type_TimeRecordPlan)
        return static_cast<const DevConfig_TimeRecordPlan&>(record).nChannel;
    return -1;
}

int Channel(const DevConfigEx_Base& record)
{
    if (record.GetType() == DevConfigEx_Type_RecordPlan)
        return static_cast<const DevConfigEx_RecordPlan&>(record).nChannel;
    if (record.GetType() == DevConfigEx_Type_RecordControl)
        return static_cast<const DevConfigEx_RecordControl&>(record).nChannel;
    return -1;
}

// A type without a case gives an empty object, with no sign to the caller that nothing was
// encoded.
QJsonObject Encode(const DevConfig_Base& record)
{
    QJsonObject fields;
    switch (record.GetType()) {
    case DevConfig_Type_TimeRecordPlan: {
        const auto& plan = static_cast<const DevConfig_TimeRecordPlan&>(record);
        fields.insert(QStringLiteral("days"), PlanDays(plan));
        fields.insert(QStringLiteral("span"), plan.nRecordSpan);
        fields.insert(QStringLiteral("carried"), plan.nCarried);
        fields.insert(QStringLiteral("stream"), plan.nStreamType);
        break;
    }
    case DevConfig_Type_HardDiskCtrl: {
        const auto& ctrl = static_cast<const DevConfig_HardDiskCtrl&>(record);
        fields.insert(QStringLiteral("disk"), double(ctrl.nDiskNum));
        fields.insert(QStringLiteral("gigabytes"), double(ctrl.nGigabytes));
        break;
    }
    default:
        break;
    }
    return fields;
}

QJsonObject Encode(const DevConfigEx_Base& record)
{
    QJsonObject fields;
    switch (record.GetType()) {
    case DevConfigEx_Type_RecordPlan:
        fields.insert(QStringLiteral("days"), PlanDays(static_cast<const DevConfigEx_RecordPlan&>(record)));
        break;
    case DevConfigEx_Type_RecordControl: {
        const auto& control = static_cast<const DevConfigEx_RecordControl&>(record);
        fields.insert(QStringLiteral("value"), control.nValue);
        fields.insert(QStringLiteral("span"), control.nRecordSpan);
        fields.insert(QStringLiteral("stream"), control.nStreamType);
        fields.insert(QStringLiteral("assist"), control.nAssistStream);
        fields.insert(QStringLiteral("main"), control.nMainStream);
        break;
    }
    case DevConfigEx_Type_RecordDelay: {
        const auto& delay = static_cast<const DevConfigEx_RecordDelay&>(record);
        QJsonArray pairs;
        // The comparison is made on unsigned values before the cast, so a count beyond the arrays,
        // however large, is held to kMaxPairs and cannot turn negative.
        const int count = int(std::min<uint32_t>(delay.nCount, DevConfigEx_RecordDelayFields::kMaxPairs));
        for (int i = 0; i < count; ++i)
            pairs.append(QJsonArray{delay.nChannels[i], delay.nDelays[i]});
        fields.insert(QStringLiteral("pairs"), pairs);
        break;
    }
    case DevConfigEx_Type_SettingNormal:
        fields.insert(QStringLiteral("strategy"),
                      int(static_cast<const DevConfigEx_SettingNormal&>(record).byDiskStrategy));
        break;
    case DevConfigEx_Type_RemoteSetting: {
        const auto& remote = static_cast<const DevConfigEx_RemoteSetting&>(record);
        QJsonArray channels;
        const int count = int(std::min<uint32_t>(remote.nCount, DevConfigEx_RemoteSetting::kMaxEntries));
        for (int i = 0; i < count; ++i) {
            const RemoteChannelInfo_t& entry = remote.stuChannels[i];
            // Slots that are not enabled are left out, which is why each binding carries its
            // index. With 8 slots and only 0 and 3 enabled, two bindings go out, with indexes 0
            // and 3.
            if (!entry.byEnable)
                continue;
            QJsonObject binding;
            binding.insert(QStringLiteral("index"), i);
            binding.insert(QStringLiteral("address"), QString::fromStdString(entry.strAddress.str()));
            binding.insert(QStringLiteral("port"), entry.nPort);
            binding.insert(QStringLiteral("channel"), entry.nChannel);
            binding.insert(QStringLiteral("user"), QString::fromStdString(entry.strUser.str()));
            binding.insert(QStringLiteral("password"), QString::fromStdString(entry.strPassword.str()));
            binding.insert(QStringLiteral("name"), QString::fromStdString(entry.strName.str()));
            channels.append(binding);
        }
        // The number of slots, not of bindings: 8 in a record of 8 slots with two enabled. Decode
        // needs it to judge which indexes are valid.
        fields.insert(QStringLiteral("count"), count);
        fields.insert(QStringLiteral("channels"), channels);
        break;
    }
    case DevConfigEx_Type_VaultorHardDiskState: {
        const auto& state = static_cast<const DevConfigEx_VAULTORHardDiskState&>(record);
        // Only the first disk of the record is sent; with no disk the fields stay empty.
        if (state.nCount >= 1) {
            fields.insert(QStringLiteral("disk"), int(state.stuDisks[0].byDiskNum));
            fields.insert(QStringLiteral("gigabytes"), double(state.stuDisks[0].dwAllocated));
        }
        break;
    }
    default:
        break;
    }
    return fields;
}

// Fills the record by its type, reading absent fields as zero or empty text. A true result means
// that the type is known, not that the answer held every field.
bool Decode(const QJsonObject& fields, DevConfig_Base* record)
{
    switch (record->GetType()) {
    // These count as answered although there is nothing to copy; the record is left as it was.
    case DevConfig_Type_Online:
    case DevConfig_Type_HardDiskCtrl:
        return true;
    case DevConfig_Type_Device: {
        auto* info = static_cast<DevConfig_Device*>(record);
        info->stuInfo.nVersion = fields.value(QStringLiteral("version")).toInt();
        CopyText(info->szDevType, sizeof(info->szDevType), fields.value(QStringLiteral("type")).toString());
        CopyText(info->szSerialNumber, sizeof(info->szSerialNumber), fields.value(QStringLiteral("serial")).toString());
        // Limited to what a byte holds, so 300 becomes 255 and -1 becomes 0 instead of wrapping
        // round.
        info->byChanNum = uint8_t(std::min(std::max(fields.value(QStringLiteral("channels")).toInt(), 0), 255));
        return true;
    }
    case DevConfig_Type_TimeRecordPlan: {
        auto* plan = static_cast<DevConfig_TimeRecordPlan*>(record);
        // Must come before ReadDays, which writes only the sections present in the answer;
        // otherwise old sections would survive in the gaps.
        plan->ClearSections();
        ReadDays(fields.value(QStringLiteral("days")).toArray(), [plan](int d, int i, uint32_t mask, const int* v) {
            plan->stuSections[d][i] = DevConfig_TimeSection{mask, v[0], v[1], v[2], v[3], v[4], v[5]};
        });
        plan->nRecordSpan = fields.value(QStringLiteral("span")).toInt();
        plan->nCarried = fields.value(QStringLiteral("carried")).toInt();
        plan->nStreamType = fields.value(QStringLiteral("stream")).toInt();
        return true;
    }
    case DevConfig_Type_HardDiskState: {
        auto* state = static_cast<DevConfig_HardDiskState*>(record);
        // Entries beyond the new count are zeroed too, so nothing of an earlier answer remains in
        // the record.
        std::memset(state->stuDisks, 0, sizeof(state->stuDisks));
        state->nCount = 0;
        for (const Disk& disk : Disks(fields)) {
            if (state->nCount >= uint32_t(DevConfig_HardDiskState::kMaxDisks))
                break;
            DevConfig_HardDiskInfo& entry = state->stuDisks[state->nCount++];
            const bool allocated = disk.allocatedMB > 0;
            // An allocated disk is shown by its quota, another one by its whole file system.
            entry.dwSize = allocated ? disk.allocatedMB : disk.totalMB;
            // Free space is what the quota has left, but never more than the disk has. With 1000
            // MB allocated, 400 unfilled and 250 free on the disk, dwSize is 1000 and dwFree is
            // 250.
            entry.dwFree = allocated ? std::min(disk.unfilledMB, disk.freeMB) : disk.freeMB;
            entry.byAllocated = allocated ? 1 : 0;
            entry.byDiskNum = disk.number;
        }
        return true;
    }
    case DevConfig_Type_Users: {
        auto* users = static_cast<DevConfig_Users*>(record);
        users->nRightCount = 0;
        users->nUserCount = 0;
        // This also sets each user's nRightCount to 0, from which the loop below counts up.
        std::memset(users->stuRights, 0, sizeof(users->stuRights));
        std::memset(users->stuUsers, 0, sizeof(users->stuUsers));
        // The program names rights; the record numbers them, 1 upwards, in the order first met.
        QStringList rightNames;
        for (const QJsonValue& value : fields.value(QStringLiteral("users")).toArray()) {
            if (users->nUserCount >= uint32_t(DevConfig_Users::kMaxUsers))
                break;
            const QJsonObject entry = value.toObject();
            DevConfig_User& user = users->stuUsers[users->nUserCount++];
            CopyText(user.szName, sizeof(user.szName), entry.value(QStringLiteral("name")).toString());
            for (const QJsonValue& right : entry.value(QStringLiteral("rights")).toArray()) {
                // A right met before keeps its number. If the first user has "view" and "play" and
                // the second "play" and "setup", the names become 1, 2 and 3, and the users hold
                // 1, 2 and 2, 3.
                int index = rightNames.indexOf(right.toString());
                if (index < 0) {
                    // Once the table is full, a new name is dropped for this user, but the loop
                    // goes on, since later names may already have a number.
                    if (rightNames.size() >= DevConfig_Users::kMaxRights)
                        continue;
                    rightNames.append(right.toString());
                    index = rightNames.size() - 1;
                }
                // The user's own list has a separate limit; rights past it are left out for that
                // user, though their names stay in the table.
                if (user.nRightCount < DevConfig_User::kMaxRights)
                    user.nRights[user.nRightCount++] = index + 1;
            }
        }
        // Written after all users are read, when the list of names is complete. The id is i + 1,
        // matching the numbers stored with the users.
        for (int i = 0; i < rightNames.size(); ++i) {
            users->stuRights[i].nRightId = i + 1;
            CopyText(users->stuRights[i].szName, sizeof(users->stuRights[i].szName), rightNames.at(i));
        }
        users->nRightCount = uint32_t(rightNames.size());
        return true;
    }
    default:
        return false;
    }
}

// Works like the overload above for the other family; false leaves the record untouched.
bool Decode(const QJsonObject& fields, DevConfigEx_Base* record)
{
    switch (record->GetType()) {
    case DevConfigEx_Type_RecordPlan: {
        auto* plan = static_cast<DevConfigEx_RecordPlan*>(record);
        std::memset(plan->stuSections, 0, sizeof(plan->stuSections));
        ReadDays(fields.value(QStringLiteral("days")).toArray(), [plan](int d, int i, uint32_t mask, const int* v) {
            DevConfigEx_TimeSection& s = plan->Section(d, i);
            // The reverse of the loop in PlanDays: each flag is set from its own bit. Mask bits
            // outside the table have no flag and are lost.
            for (int k = 0; k < 5; ++k)
                s.byKinds[k] = (mask & kKindBits[k]) ? 1 : 0;
            s.iBeginHour = v[0];
            s.iBeginMin = v[1];
            s.iBeginSec = v[2];
            s.iEndHour = v[3];
            s.iEndMin = v[4];
            s.iEndSec = v[5];
        });
        return true;
    }
    case DevConfigEx_Type_RecordControl: {
        auto* control = static_cast<DevConfigEx_RecordControl*>(record);
        // The defaults apply when a field is absent or not a number: 300 here and 2 for the main
        // stream, while the rest fall back to 0.
        control->nValue = fields.value(QStringLiteral("value")).toInt(300);
        control->nRecordSpan = fields.value(QStringLiteral("span")).toInt();
        control->nStreamType = fields.value(QStringLiteral("stream")).toInt(0);
        control->nAssistStream = fields.value(QStringLiteral("assist")).toInt(0);
        control->nMainStream = fields.value(QStringLiteral("main")).toInt(2);
        return true;
    }
    case DevConfigEx_Type_RecordDelay: {
        auto* delay = static_cast<DevConfigEx_RecordDelay*>(record);
        const QJsonArray pairs = fields.value(QStringLiteral("pairs")).toArray();
        // The count starts again at 0 and doubles as the write position, so it must be raised only
        // after both values are stored.
        delay->nCount = 0;
        for (const QJsonValue& value : pairs) {
            if (delay->nCount >= uint32_t(DevConfigEx_RecordDelayFields::kMaxPairs))
                break;
            const QJsonArray pair = value.toArray();
            // A pair that is too short does not fail: QJsonArray gives an undefined value past its
            // end, which reads as 0.
            delay->nChannels[delay->nCount] = pair.at(0).toInt();
            delay->nDelays[delay->nCount] = pair.at(1).toInt();
            ++delay->nCount;
        }
        return true;
    }
    case DevConfigEx_Type_SettingNormal:
        static_cast<DevConfigEx_SettingNormal*>(record)->byDiskStrategy =
            uint8_t(fields.value(QStringLiteral("strategy")).toInt() & 0xff);
        return true;
    case DevConfigEx_Type_RemoteSetting: {
        auto* remote = static_cast<DevConfigEx_RemoteSetting*>(record);
        // Held between 0 and kMaxEntries, so that any index below count is also inside
        // stuChannels.
        const int count = std::min(std::max(fields.value(QStringLiteral("count")).toInt(), 0),
                                   DevConfigEx_RemoteSetting::kMaxEntries);
        // Resets all slots, including those past count, so a binding missing from the answer
        // becomes a free slot and keeps no earlier address or login. nIndex is set here for used
        // and free slots alike.
        for (int i = 0; i < DevConfigEx_RemoteSetting::kMaxEntries; ++i) {
            RemoteChannelInfo_t free;
            free.nIndex = i;
            remote->stuChannels[i] = free;
        }
        remote->nCount = uint32_t(count);
        for (const QJsonValue& value : fields.value(QStringLiteral("channels")).toArray()) {
            const QJsonObject binding = value.toObject();
            // The default of -1 makes a binding without an index fail the check below; otherwise
            // it would land in slot 0.
            const int index = binding.value(QStringLiteral("index")).toInt(-1);
            if (index < 0 || index >= count)
                continue;
            // The index picks the slot, not the position in the array. If two bindings carry the
            // same index, the later one overwrites the earlier.
            RemoteChannelInfo_t& entry = remote->stuChannels[index];
            entry.byEnable = 1;
            entry.strAddress = binding.value(QStringLiteral("address")).toString().toStdString();
            entry.nPort = binding.value(QStringLiteral("port")).toInt(37777);
            entry.nChannel = binding.value(QStringLiteral("channel")).toInt();
            entry.strUser = binding.value(QStringLiteral("user")).toString().toStdString();
            entry.strPassword = binding.value(QStringLiteral("password")).toString().toStdString();
            entry.strName = binding.value(QStringLiteral("name")).toString().toStdString();
            entry.nOne = 1;
        }
        return true;
    }
    case DevConfigEx_Type_VaultorHardDiskState: {
        auto* state = static_cast<DevConfigEx_VAULTORHardDiskState*>(record);
        // Cleared in full for the same reason as the other disk record: entries past nCount must
        // not keep old values.
        std::memset(state->stuDisks, 0, sizeof(state->stuDisks));
        state->nCount = 0;
        for (const Disk& disk : Disks(fields)) {
            if (state->nCount >= uint32_t(DevConfigEx_VaultorHardDiskFields::kMaxDisks))
                break;
            DevConfigEx_VaultorDiskInfo& entry = state->stuDisks[state->nCount++];
            entry.dwTotal = disk.totalMB;
            entry.dwAllocated = disk.allocatedMB;
            // What the allocation has left is room on the disk only while the disk has it: filled by another
            // file, the disk has less.
            entry.dwAllocatedFree = std::min({disk.unfilledMB, disk.allocatedMB, disk.freeMB});
            // The rest of the free space, outside the allocation. With 900 MB free and 400 of the
            // quota unfilled, dwAllocatedFree is 400 and dwFree is 500; with only 250 free they
            // are 250 and 0. The test keeps the unsigned subtraction from going below zero.
            entry.dwFree = disk.freeMB > entry.dwAllocatedFree ? disk.freeMB - entry.dwAllocatedFree : 0;
            entry.byAllocated = disk.allocatedMB > 0 ? 1 : 0;
            entry.byDiskNum = disk.number;
        }
        return true;
    }
    // Includes types that Name knows but for which there is no case here, such as
    // DevConfigEx_Type_VaultorPowerOff.
    default:
        return false;
    }
}

} // namespace LocalNvrRecords
} // namespace OrbSdk
