#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiosqlitestore.h"

namespace Nexa {

// The local record store: one row per local record file, in an SQLite file that outlives the process.
// Not thread-safe: its owner serialises the calls.
class CLocalRecordStore : public CImagioSqliteStore
{
public:
    static const char* const FileName;   // "LocalRecord.db"

    CLocalRecordStore();

    // The new record's id (0 or more), also written into the stored row; -1 when the store is not open or
    // the row cannot be written.
    int Add(const LocalRecordInfo_t& record);
    // Records of the channels that start after begin and no later than end, oldest entry first.
    std::vector<LocalRecordInfo_t> Find(int64_t begin, int64_t end, const std::vector<std::string>& channels) const;

    // A local recording made for an alarm (the alarm's time in seconds since 1970, its type and channel text).
    // Its id (0 or more), also written into the stored row; -1 when the store is not open or the row cannot be
    // written.
    int AddAlarm(const AlarmRecordInfo& record, int64_t alarmTime, int alarmType, const std::string& channelText);
    // The recordings entered for exactly that alarm, in the order they were entered.
    std::vector<AlarmRecordInfo> FindAlarm(int64_t alarmTime, int alarmType, const std::string& channelText) const;

    // Removes the local and alarm recordings of the device's channels and gives their files (UTF-8, folder
    // and name joined with "/"), each once. false when the rows cannot be removed (nothing is removed).
    bool RemoveDevice(int64_t deviceId, std::vector<std::string>* files);

};

} // namespace Nexa
