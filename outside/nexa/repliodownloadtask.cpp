#include "nexa/repliodownloadtask.h"

#include <cstdio>
#include <cstring>

#include "nexa/repliocomponents.h"

namespace Nexa {

namespace {
DownloadRecordTime ToDownloadTime(const TalRecordTime& time)
{
    DownloadRecordTime out;
    out.dwYear = uint32_t(time.year);
    out.dwMonth = uint32_t(time.month);
    out.dwDay = uint32_t(time.day);
    out.dwHour = uint32_t(time.hour);
    out.dwMinute = uint32_t(time.minute);
    out.dwSecond = uint32_t(time.second);
    return out;
}
} // namespace

RecordfileInfo::RecordfileInfo(const std::string& cameraId, int64_t recordNo, const TalRecordFile* entry)
    : strCameraID(cameraId), nRecordNo(recordNo), pRecord(entry ? new TalRecordFile(*entry) : nullptr)
{
}

RecordfileInfo::~RecordfileInfo()
{
    delete pRecord;
}

PlayBackCtrl_DownLoad_Info::PlayBackCtrl_DownLoad_Info(int byFile, const std::string& filePath,
                                                       const RecordfileInfo* recordFile, int playParam,
                                                       const std::string& playParamText)
    : bByFile(byFile), nPlayParam(playParam), strPlayParam(playParamText), strFilePath(filePath)
{
    if (!recordFile)
        return;
    strChannelId = recordFile->strCameraID;
    nRecordTag = recordFile->nRecordNo;
    const TalRecordFile* entry = recordFile->pRecord;
    if (!entry)
        return;
    strFileName.assign(entry->szFileName, strnlen(entry->szFileName, sizeof entry->szFileName));
    nFileSize = entry->nFileSizeKb;
    stuStartTime = ToDownloadTime(entry->stStartTime);
    stuEndTime = ToDownloadTime(entry->stEndTime);
    nEntryValue1 = uint32_t(entry->nDriveNo);
    nEntryValue2 = uint32_t(entry->nStartCluster);
    byEntryFlags[0] = entry->nRecordType;
    std::memcpy(byEntryFlags + 1, entry->reserved, sizeof entry->reserved);
    nChannelWord = uint32_t(entry->nChannel);
}

PlayBackCtrl_DownLoad_Info::~PlayBackCtrl_DownLoad_Info() = default;

const char* PlayBackCtrl_DownLoad_Info::MakeFileKey()
{
    std::memset(szFileKey, 0, sizeof szFileKey);
    std::snprintf(szFileKey, sizeof szFileKey, "%s#%u#%u", strChannelId.c_str(), unsigned(nChannelWord >> 16),
                  unsigned(nChannelWord & 0xffffu));
    return szFileKey;
}

} // namespace Nexa
