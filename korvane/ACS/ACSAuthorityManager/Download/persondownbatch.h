#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QtGlobal>

#include "ACS/ACSAuthorityManager/Download/persondownresult.h"

// Person codes per device, one entry a device, in the order the devices gave them.
using DevicePersonCodes_t = std::vector<std::pair<qlonglong, std::vector<uint32_t>>>;

// The device's codes, looked for from the last device that gave some (a worker's device streams report by
// turns); a new, empty entry when it has none yet, and then *isNew is set.
inline std::vector<uint32_t>& CodesOfDevice(DevicePersonCodes_t& codes, qlonglong deviceId, bool* isNew = nullptr)
{
    auto device = codes.rbegin();
    while (device != codes.rend() && device->first != deviceId)
        ++device;
    const bool added = device == codes.rend();
    if (isNew != nullptr)
        *isNew = added;
    if (added) {
        codes.emplace_back(deviceId, std::vector<uint32_t>());
        return codes.back().second;
    }
    return device->second;
}

// The per-person results of one worker's pass, gathered on its device streams as they come and handed to
// the GUI thread together: a large download gives a million of them, and the GUI thread takes what they
// mean (the rows to keep, who each device confirmed, who it refused) a batch at a time instead of one by
// one.
struct PersonDownBatch_t
{
    // Whether the pass is still the one awaited (set on the GUI thread when the batch is taken).
    bool current = true;
    // The results that wrote or removed a record, for the device-person file, in the order given.
    PersonDownResults_t records;
    // For each device (one entry each), the codes of the persons those records were for, in the order given.
    DevicePersonCodes_t confirmed;
    // The refusals, in the order given.
    PersonDownResults_t refusals;
    // Every result in the order given, kept only while something takes them one by one.
    PersonDownResults_t all;

    void Add(const PersonDownResult_t& result, bool keepAll)
    {
        if (keepAll)
            all.push_back(result);
        if (!result.IsRecord()) {
            refusals.push_back(result);
            return;
        }
        records.push_back(result);
        CodesOfDevice(confirmed, result.deviceId).push_back(static_cast<uint32_t>(result.userCode));
    }
};
