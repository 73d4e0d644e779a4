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

void SetHumanTraitFields(std::vector<char>* record, int objectKind, const int32_t codes[6],
                         const HumanTraitPictures& pictures)
{
    if (record->size() < kHumanTraitRecordSize)
        record->resize(kHumanTraitRecordSize, 0);
    char* at = record->data();
    std::memcpy(at + kHumanPictureOffset, &pictures.humanOffset, sizeof(uint32_t));
    std::memcpy(at + kHumanPictureLength, &pictures.humanLength, sizeof(int32_t));
    std::memcpy(at + kFacePictureOffset, &pictures.faceOffset, sizeof(uint32_t));
    std::memcpy(at + kFacePictureLength, &pictures.faceLength, sizeof(int32_t));
    const int32_t kind = objectKind;
    std::memcpy(at + kHumanObjectOffset, &kind, sizeof kind);
    std::memcpy(at + kHumanCodesOffset, codes, 6 * sizeof(int32_t));
}

} // namespace OrbSdk
