#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

// One entry of the log a device keeps about itself. Texts are UTF-8; the detail is what the device
// reports, raw (JSON-like, with escaped line breaks and slashes).
struct DeviceLogEntry
{
    int64_t timeSecs = 0;   // seconds since 1970 (UTC)
    std::string type;       // "<Category>.<Action>", for example "Account.Login" or "Log.Clear"
    std::string user;
    std::string detail;
};

// Every device keeps its log on a fixed schedule, so every query gives the same answer: one entry at each
// multiple of DeviceLogStepSecs() (UTC); entry k = timeSecs / step has the type
// ScheduledLogTypes()[k % 9], the user "admin", "System" or "operator" (k % 3) and a detail of its type.
// The entries with fromSecs <= time <= toSecs, in time order.
std::vector<DeviceLogEntry> ScheduledDeviceLog(int64_t fromSecs, int64_t toSecs);
int64_t DeviceLogStepSecs();
const std::vector<std::string>& ScheduledLogTypes();

// Whether an entry's type lies in the category a log query names: the empty keyword takes every type, and
// a keyword takes the type equal to it or the types below it ("Account" takes "Account.Login").
bool DeviceLogTypeMatches(const std::string& type, const std::string& keyword);

} // namespace Sim
