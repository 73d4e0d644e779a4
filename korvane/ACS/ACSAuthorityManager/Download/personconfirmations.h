#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <boost/container/flat_map.hpp>

#include <QtGlobal>

#include "ACS/ACSAuthorityManager/Download/persondownbatch.h"

// The persons each device confirmed in the running download, as the batches bring them: kept per device
// as they came, a million in a large download, and laid out per person only when someone asks who was
// confirmed where (the commit of a download that partly failed).
class PersonConfirmations
{
public:
    // Person code -> device id -> result code (0: confirmed), the form the download's results are read in.
    using PersonResults = std::map<uint32_t, boost::container::flat_map<int64_t, int>>;

    // True when the device confirmed nobody before.
    bool Add(qlonglong deviceId, const std::vector<uint32_t>& personCodes);
    bool empty() const { return m_byDevice.empty(); }
    void clear() { m_byDevice.clear(); }
    // Moves every confirmation into results and forgets it: a device that already has a result for the
    // person (a refusal) keeps it.
    void MoveInto(PersonResults& results);

private:
    DevicePersonCodes_t m_byDevice;
};
