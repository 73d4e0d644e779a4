#include "ACS/ACSAuthorityManager/Download/personconfirmations.h"

#include <algorithm>

bool PersonConfirmations::Add(qlonglong deviceId, const std::vector<uint32_t>& personCodes)
{
    if (personCodes.empty())
        return false;
    bool added = false;
    std::vector<uint32_t>& codes = CodesOfDevice(m_byDevice, deviceId, &added);
    codes.insert(codes.end(), personCodes.begin(), personCodes.end());
    return added;
}

void PersonConfirmations::MoveInto(PersonResults& results)
{
    for (auto& device : m_byDevice) {
        std::vector<uint32_t>& codes = device.second;
        // A device's persons come in person order, a stream at a time: in order, each is placed beside the
        // one before.
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        auto hint = results.begin();
        for (const uint32_t code : codes) {
            hint = results.try_emplace(hint, code);
            hint->second.emplace(device.first, 0);
            ++hint;
        }
    }
    m_byDevice.clear();
}
