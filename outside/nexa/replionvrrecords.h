#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

namespace Sim {
struct DeviceRecord;
}

namespace Nexa {

// The record files the local NVR program wrote, as it lists them over its socket: what the record query,
// playback and download of that device find instead of the site's record schedule.
class LocalNvrRecords
{
public:
    struct File
    {
        QString path;
        int64_t beginMs = 0;    // milliseconds since the epoch
        int64_t endMs = 0;      // the last recorded moment (now, for a file being written)
        int type = 0;           // ORBSDK_RECORD_TYPE_...
        int64_t sizeBytes = 0;
    };

    // The device is the local NVR while its program is there to answer.
    static bool Holds(const Sim::DeviceRecord& device);
    // The files of the 0-based channel that overlap [fromSecs, toSecs), of recordType (or of every type for
    // ORBSDK_RECORD_TYPE_ALL), oldest first. False when the program refused or did not answer.
    static bool Files(const std::string& user, const std::string& password, int channel, int recordType,
                      int64_t fromSecs, int64_t toSecs, std::vector<File>* out);
};

} // namespace Nexa
