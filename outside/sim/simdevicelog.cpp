/*
 * Computes a device's log from the time range alone and stores no entries. ScheduledDeviceLog
 * walks the multiples of kStepSecs in the range and derives type, user and detail from the step
 * number k. A type's place in ScheduledLogTypes also selects the case in DetailOf, so the two must
 * keep the same order.
 */
#include "sim/simdevicelog.h"

#include "sim/simclockmark.h"

namespace Sim {

namespace {
const int64_t kStepSecs = 300;

std::string DetailOf(size_t typeIndex, int64_t k)
{
    const std::string n = std::to_string(k % 4);
    switch (typeIndex) {
    case 0:
        return "{\"Reason\":\"Schedule\"}";
    case 1:
        return "{\"Name\":\"Encode\",\"Channel\":" + n + "}";
    case 2:
        return "{\"Disk\":\"\\/dev\\/sda" + n + "\",\"State\":\"Normal\"}";
    case 3:
        // Two lines, as a device reports a started alarm with its action.
        return "{\"Code\":\"AlarmLocal\",\"Index\":" + n + "}\\n{\"Action\":\"Start\"}";
    case 4:
        return "{\"Channel\":" + n + ",\"Type\":\"Regular\"}";
    case 5:
        return "{\"Address\":\"192.168.1." + std::to_string(20 + k % 50) + "\"}";
    case 6:
        return "{\"Type\":\"All\"}";
    case 7:
        return "{\"Path\":\"\\/mnt\\/usb\\/backup" + n + ".dav\"}";
    default:
        // Holds a real carriage return and line feed, where case 3 holds a backslash and an n as
        // characters.
        return "{\"Device\":\"Remote " + n + "\",\r\n\"State\":\"Online\"}";
    }
}
} // namespace

int64_t DeviceLogStepSecs()
{
    return kStepSecs;
}

const std::vector<std::string>& ScheduledLogTypes()
{
    static const std::vector<std::string> types = {"System.Reboot", "Config.Save",  "Storage.DiskCheck",
                                                   "Event.AlarmLocal", "Data.Record", "Account.Login",
                                                   "Log.Clear",     "File.Backup",  "RemoteDevice.Connect"};
    return types;
}

std::vector<DeviceLogEntry> ScheduledDeviceLog(int64_t fromSecs, int64_t toSecs)
{
    NoteClockScheduleRead();
    static const char* const users[] = {"admin", "System", "operator"};
    std::vector<DeviceLogEntry> entries;
    if (toSecs < fromSecs)
        return entries;
    // The first multiple of the step at or after fromSecs, also for times before 1970.
    int64_t k = fromSecs / kStepSecs;
    // Division rounds toward zero: 301 gives k = 1, raised to 2 (time 600), while -301 gives -1,
    // whose time -300 is already in range.
    if (k * kStepSecs < fromSecs)
        ++k;
    for (; k * kStepSecs <= toSecs; ++k) {
        // The remainder of a negative k is negative or zero, so it is shifted up: k = -1 gives
        // type 8.
        const int64_t m = ((k % 9) + 9) % 9;
        DeviceLogEntry entry;
        entry.timeSecs = k * kStepSecs;
        entry.type = ScheduledLogTypes()[size_t(m)];
        entry.user = users[((k % 3) + 3) % 3];
        entry.detail = DetailOf(size_t(m), k < 0 ? -k : k);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool DeviceLogTypeMatches(const std::string& type, const std::string& keyword)
{
    if (keyword.empty() || type == keyword)
        return true;
    // The dot ends a whole category: "Acc" meets an "o" there in "Account.Login" and does not
    // match.
    return type.size() > keyword.size() && type.compare(0, keyword.size(), keyword) == 0
           && type[keyword.size()] == '.';
}

} // namespace Sim
