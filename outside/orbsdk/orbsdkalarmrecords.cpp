#include "orbsdk/orbsdkalarmrecords.h"

#include <algorithm>
#include <cstring>

namespace OrbSdk {

std::vector<char> BuildIvsRuleRecord(int alarmType, const std::string& ruleName, double pts, const int32_t time[7],
                                     const IvsObjectBox& box, const std::string& subType)
{
    const size_t objectAt = IvsObjectOffset(alarmType);
    size_t size = objectAt ? objectAt + kIvsObjectSize : kIvsTimeOffset + 7 * sizeof(int32_t);
    if (alarmType == 326)
        size = std::max(size, kFaceRecordSize);
    std::vector<char> record(size, 0);
    const size_t nameAt = IvsRuleNameOffset(alarmType);
    // The name field runs up to the PTS (or, for 903, is as long as for the other types).
    const size_t nameRoom = 128;
    std::memcpy(record.data() + nameAt, ruleName.data(), std::min(ruleName.size(), nameRoom - 1));
    std::memcpy(record.data() + kIvsPtsOffset, &pts, sizeof pts);
    std::memcpy(record.data() + kIvsTimeOffset, time, 7 * sizeof(int32_t));
    if (objectAt) {
        char* object = record.data() + objectAt;
        std::memcpy(object + kIvsObjectBoxOffset, &box, sizeof box);
        std::memcpy(object + kIvsObjectSubTypeOffset, subType.data(), std::min<size_t>(subType.size(), 63));
    }
    return record;
}

} // namespace OrbSdk
