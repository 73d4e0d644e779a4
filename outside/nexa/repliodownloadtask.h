#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "wkl/drefobj.h"
#include "wkl/dtime.h"

namespace Nexa {

struct TalRecordFile;

// Year, month, day, hour, minute, second of a recording, as the device gives them (local time).
struct DownloadTime
{
    uint32_t year = 0;
    uint32_t month = 0;
    uint32_t day = 0;
    uint32_t hour = 0;
    uint32_t minute = 0;
    uint32_t second = 0;
};

// One download task: a recording (by file) or a channel's span (by time) to be written into a local file.
// Shared by counted references between the download list and the download component's tables.
struct PlayBackCtrl_DownLoad_Info : public wkl::DRefObj
{
    // byFile 1 by file, 0 by time. channelId, recordTag and entry are the record-file information the page
    // passes (entry may be null: nothing is copied from it).
    PlayBackCtrl_DownLoad_Info(int byFile, const std::string& filePath, const std::string& channelId,
                               int64_t recordTag, const TalRecordFile* entry, int playParam,
                               const std::string& playParamText);

    const char* GetObjInfo() const override { return "PlayBackCtrl_DownLoad_Info"; }

    // "<channel id>#<upper 16 bits>#<lower 16 bits>" of the channel word, rebuilt into szFileKey (cut to 99
    // characters) and returned.
    const char* GetFileKey();

    std::string strChannelId;
    int32_t bByFile = 0;
    int32_t nDownloadId = -1;
    int32_t nPlayParam = -1;
    std::string strPlayParam;
    std::string strFilePath;
    int32_t nState = 0;
    int32_t nProgress = 0;
    std::string strFileName;
    int64_t nRecordTag = 0;
    wkl::DTime tmReserved1;
    wkl::DTime tmReserved2;
    uint64_t nReserved = 0;
    uint64_t nFileSize = 0;      // KB
    uint64_t nCurrentSize = 0;   // KB
    DownloadTime stuStartTime;
    DownloadTime stuEndTime;
    uint32_t nEntryValue1 = 0;
    uint32_t nEntryValue2 = 0;
    uint8_t byEntryFlags[4] = {};
    uint32_t nChannelWord = 0;
    int32_t nFormat = 0;
    char szFileKey[100] = {};
};

typedef wkl::DRefPtr<PlayBackCtrl_DownLoad_Info> PlayBackCtrl_DownLoad_InfoPtr;
// A component table: download identifier to task.
typedef std::map<int, PlayBackCtrl_DownLoad_InfoPtr> DownloadTaskMap;

enum DownloadTaskState : int {
    DOWNLOAD_STATE_NEW = 0,
    DOWNLOAD_STATE_WAITING = 1,
    DOWNLOAD_STATE_DOWNLOADING = 2,
    DOWNLOAD_STATE_PAUSED = 3,
    DOWNLOAD_STATE_FINISHED = 4,
    DOWNLOAD_STATE_FAILED = 5,
};

} // namespace Nexa
