#pragma once

#include <cstdint>
#include <string>

#include "nexa/recordfileentry.h"
#include "wkl/drefobj.h"
#include "wkl/dtime.h"

namespace Nexa {

struct TalRecordFile;

// One device record file as the client keeps it: its channel, a number the client gives it and the 196-byte
// file entry: the client's own copy, or (for the many files of a long query) the entry of an answer that a
// share keeps alive; none for a file made up by the client, such as a clip.
class RecordfileInfo : public wkl::DRefObj
{
public:
    // Copies the entry.
    RecordfileInfo(const std::string& cameraId, int64_t recordNo, const TalRecordFile* entry);
    // Reads the entry where it is, held by owner: the entry stays valid as long as this file does (copied
    // when owner is null).
    RecordfileInfo(const std::string& cameraId, int64_t recordNo, const TalRecordFile& entry,
                   const wkl::DRefPtr<wkl::DRefObj>& owner);
    ~RecordfileInfo() override;
    RecordfileInfo(const RecordfileInfo&) = delete;
    RecordfileInfo& operator=(const RecordfileInfo&) = delete;

    std::string strCameraID;
    int64_t nRecordNo = 0;
    const TalRecordFile* pRecord = nullptr;   // own copy, shared entry, or null

private:
    // Null when pRecord is the own copy.
    wkl::DRefPtr<wkl::DRefObj> m_owner;
};
typedef wkl::DRefPtr<RecordfileInfo> RecordfileInfoPtr;

enum DownloadTaskState : int32_t {
    DOWNLOAD_TASK_NEW = 0,
    DOWNLOAD_TASK_WAITING = 1,
    DOWNLOAD_TASK_DOWNLOADING = 2,
    DOWNLOAD_TASK_PAUSED = 3,
    DOWNLOAD_TASK_FINISHED = 4,
    DOWNLOAD_TASK_FAILED = 5,
};

// One download (export) task of a device recording, by file or by time. Shared by counted references
// between the download list and the download component's task tables; never copied.
class PlayBackCtrl_DownLoad_Info : public wkl::DRefObj
{
public:
    // byFile 1 by file, 0 by time; filePath the local file to write (8-bit code page); recordFile the
    // recording (its entry, when it has one, gives name, size, times, the carried words and the channel
    // word); playParam and playParam text are the playback window's, carried to the download component.
    PlayBackCtrl_DownLoad_Info(int byFile, const std::string& filePath, const RecordfileInfo* recordFile,
                               int playParam, const std::string& playParamText);
    ~PlayBackCtrl_DownLoad_Info() override;
    PlayBackCtrl_DownLoad_Info(const PlayBackCtrl_DownLoad_Info&) = delete;
    PlayBackCtrl_DownLoad_Info& operator=(const PlayBackCtrl_DownLoad_Info&) = delete;

    // Rebuilds szFileKey as "<channel identifier>#<upper 16 bits>#<lower 16 bits>" of the channel word,
    // cut to fit with its terminating zero, and returns it.
    const char* MakeFileKey();

    std::string strChannelId;
    int32_t bByFile = 0;
    int32_t nDownloadId = -1;
    int32_t nPlayParam = -1;
    std::string strPlayParam;
    std::string strFilePath;
    int32_t nState = DOWNLOAD_TASK_NEW;
    int32_t nProgress = 0;
    std::string strFileName;
    int64_t nRecordTag = 0;
    wkl::DTime tmReserved1;
    wkl::DTime tmReserved2;
    uint64_t nReserved = 0;
    uint64_t nFileSize = 0;         // KB
    uint64_t nCurrentSize = 0;      // KB downloaded so far
    DownloadRecordTime stuStartTime;
    DownloadRecordTime stuEndTime;
    uint32_t nEntryValue1 = 0;
    uint32_t nEntryValue2 = 0;
    uint8_t byEntryFlags[4] = {};   // the first is the recording's type code
    uint32_t nChannelWord = 0;
    int32_t nFormat = 0;            // 0 the device's own format, 1 AVI, 2 ASF, 32 MP4
    char szFileKey[100] = {};
};
typedef wkl::DRefPtr<PlayBackCtrl_DownLoad_Info> PlayBackCtrl_DownLoad_InfoPtr;

} // namespace Nexa
