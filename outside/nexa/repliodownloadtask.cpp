#include "nexa/repliodownloadtask.h"

#include <cstdio>
#include <cstring>

#include "nexa/repliocomponents.h"

namespace Nexa {

namespace {
DownloadTime FromRecordTime(const TalRecordTime& time)
{
    DownloadTime out;
    out.year = uint32_t(time.year);
    out.month = uint32_t(time.month);
    out.day = uint32_t(time.day);
    out.hour = uint32_t(time.hour);
    out.minute = uint32_t(time.minute);
    out.second = uint32_t(time.second);
    return out;
}
} // namespace

PlayBackCtrl_DownLoad_Info::PlayBackCtrl_DownLoad_Info(int byFile, const std::string& filePath,
                                                       const std::string& channelId, int64_t recordTag,
                                                       const TalRecordFile* entry, int playParam,
                                                       const std::string& playParamText)
    : strChannelId(channelId),
      bByFile(byFile),
      nPlayParam(playParam),
      strPlayParam(playParamText),
      strFilePath(filePath),
      nRecordTag(recordTag)
{
    if (!entry)
        return;
    strFileName.assign(entry->szFileName, strnlen(entry->szFileName, sizeof entry->szFileName));
    nFileSize = entry->nFileSizeKb;
    stuStartTime = FromRecordTime(entry->stStartTime);
    stuEndTime = FromRecordTime(entry->stEndTime);
    nEntryValue1 = uint32_t(entry->nDriveNo);
    nEntryValue2 = uint32_t(entry->nStartCluster);
    byEntryFlags[0] = entry->nRecordType;
    std::memcpy(byEntryFlags + 1, entry->reserved, sizeof entry->reserved);
    nChannelWord = uint32_t(entry->nChannel);
}

const char* PlayBackCtrl_DownLoad_Info::GetFileKey()
{
    std::memset(szFileKey, 0, sizeof szFileKey);
    std::snprintf(szFileKey, sizeof szFileKey, "%s#%d#%d", strChannelId.c_str(), int(nChannelWord >> 16),
                  int(nChannelWord & 0xFFFF));
    return szFileKey;
}

} // namespace Nexa
