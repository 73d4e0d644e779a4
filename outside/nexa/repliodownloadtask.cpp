#include "nexa/repliodownloadtask.h"

#include <cstdio>
#include <cstring>

#include "nexa/repliocomponents.h"

namespace Nexa {

RecordfileInfo::RecordfileInfo(const std::string& cameraId, int64_t recordNo, const TalRecordFile* entry)
    : strCameraID(cameraId), nRecordNo(recordNo), pRecord(entry ? new TalRecordFile(*entry) : nullptr)
{
}

RecordfileInfo::RecordfileInfo(const std::string& cameraId, int64_t recordNo, const TalRecordFile& entry,
                               const wkl::DRefPtr<wkl::DRefObj>& owner)
    : strCameraID(cameraId), nRecordNo(recordNo), pRecord(owner ? &entry : new TalRecordFile(entry)), m_owner(owner)
{
}

RecordfileInfo::~RecordfileInfo()
{
    if (!m_owner)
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
    if (!recordFile->pRecord)
        return;
    const RecordFileEntry_t entry = ReadRecordFileEntry(*recordFile->pRecord);
    strFileName.assign(entry.szName, strnlen(entry.szName, sizeof entry.szName));
    nFileSize = entry.nSizeKb;
    stuStartTime = entry.stStartTime;
    stuEndTime = entry.stEndTime;
    nEntryValue1 = entry.nValue1;
    nEntryValue2 = entry.nValue2;
    std::memcpy(byEntryFlags, entry.byFlags, sizeof byEntryFlags);
    nChannelWord = entry.nChannelWord;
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
