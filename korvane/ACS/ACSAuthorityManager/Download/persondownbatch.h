#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QtGlobal>

#include "ACS/ACSAuthorityManager/Download/persondownresult.h"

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
    std::vector<std::pair<qlonglong, std::vector<uint32_t>>> confirmed;
    // The refusals, in the order given.
    PersonDownResults_t refusals;
    // Every result in the order given, kept only while something takes them one by one.
    PersonDownResults_t all;

    bool empty() const { return records.empty() && refusals.empty() && all.empty(); }

    void Add(const PersonDownResult_t& result, bool keepAll)
    {
        if (keepAll)
            all.push_back(result);
        if (!result.IsRecord()) {
            refusals.push_back(result);
            return;
        }
        records.push_back(result);
        // A worker's device streams report by turns: the device is looked for from the last one reported.
        auto device = confirmed.rbegin();
        while (device != confirmed.rend() && device->first != result.deviceId)
            ++device;
        if (device == confirmed.rend()) {
            confirmed.emplace_back(result.deviceId, std::vector<uint32_t>());
            device = confirmed.rbegin();
        }
        device->second.push_back(static_cast<uint32_t>(result.userCode));
    }
};
