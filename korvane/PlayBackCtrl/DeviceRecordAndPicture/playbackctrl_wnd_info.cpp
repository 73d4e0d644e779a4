#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"

#include <cstdio>
#include <cstring>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "nexa/repliocomponents.h"

PlayBackCtrl_Wnd_Info::PlayBackCtrl_Wnd_Info(uint64_t wnd) : hWnd(wnd) {}

PlayBackCtrl_Wnd_Info::~PlayBackCtrl_Wnd_Info()
{
    ResetAll();
}

void PlayBackCtrl_Wnd_Info::ResetPlay()
{
    nSessionId = 0;
    nPort = 0;
    bSoundOn = 0;
    bEZoom = 0;
    iVolume = 62;
    iPlayState = 0;
    iPauseKind = 0;
    iSpeed = 4;
    // The current file's start stays: the previous-file lookup measures from it.
    tFileEnd = 0;
    tNextFileBegin = 0;
    tNextFileEnd = 0;
    tPrevFileBegin = 0;
    tPrevFileEnd = 0;
    tPlayedTime = 0;
    tRequestTime = 0;
    bWaitFirstData = 0;
    iRenderDataOver = -1;
    iDeviceFileOver = -1;
    iFlowState = -1;
    bSpeedApplied = 0;
    tFirstDataTime = 0;
    bForward = 1;
}

void PlayBackCtrl_Wnd_Info::ResetAll()
{
    ResetPlay();
    strCameraID.clear();
    std::memset(szFileKey, 0, sizeof szFileKey);
    tQueryBegin = 0;
    tQueryEnd = 0;
    mapRecordFile.clear();
    bHasRecord = 0;
    nRecordCount = 0;
    tFirstRecord = 0;
    tLastRecord = 0;
    tPlayBegin = 0;
    tPlayEnd = 0;
    tRequestBegin = 0;
    iSpeed = 4;
    iShowStart = 0;
    iShowEnd = 0;
    bUnauthorized = 0;
    iStreamType = -1;
    bCardQuery = 0;
    strCardNo.clear();
    iFishInstall = -1;
    iFishDisplay = -1;
    bFishOpened = 0;
    listClipBegin.clear();
    listClipEnd.clear();
    listTimeRegion.clear();
    bIvsRule = 1;
    bIvsObj = 1;
    tLastPlayed = 0;
}

namespace {
bool FileSpan(const DeviceTimeBatch& times, const Nexa::RecordfileInfoPtr& file, uint32_t& begin, uint32_t& end)
{
    if (!file || file->pRecord == nullptr)
        return false;
    begin = times.ToSecs(file->pRecord->stStartTime);
    end = times.ToSecs(file->pRecord->stEndTime);
    return true;
}
} // namespace

bool PlayBackCtrl_Wnd_Info::GetFileByTime(uint32_t t, uint32_t& begin, uint32_t& end, int64_t& recordNo)
{
    if (t == 0)
        return false;
    const DeviceTimeBatch times;
    for (const auto& entry : mapRecordFile) {
        uint32_t start = 0;
        uint32_t stop = 0;
        if (!FileSpan(times, entry.second, start, stop))
            continue;
        if (start <= t && t < stop) {
            begin = start;
            end = stop;
            recordNo = entry.first;
            tFileBegin = start;
            return true;
        }
    }
    return false;
}

namespace {
// The file whose distance from a point (given by a start's distance) is the smallest positive one below the
// last record's time; begin and end stay as they were when no file is that near.
template <typename Distance>
void NearestFile(const std::map<int64_t, Nexa::RecordfileInfoPtr>& files, uint32_t lastRecord, Distance distance,
                 uint32_t& begin, uint32_t& end)
{
    int64_t bound = int64_t(lastRecord);
    const DeviceTimeBatch times;
    for (const auto& entry : files) {
        uint32_t start = 0;
        uint32_t stop = 0;
        if (!FileSpan(times, entry.second, start, stop))
            continue;
        const int64_t d = distance(start);
        if (d > 0 && d < bound) {
            bound = d;
            begin = start;
            end = stop;
        }
    }
}
} // namespace

bool PlayBackCtrl_Wnd_Info::GetNextFile(uint32_t t, uint32_t& begin, uint32_t& end) const
{
    if (t == 0)
        return false;
    NearestFile(mapRecordFile, tLastRecord, [t](uint32_t start) { return int64_t(start) - int64_t(t); }, begin, end);
    return true;
}

bool PlayBackCtrl_Wnd_Info::GetPrevFile(uint32_t t, uint32_t& begin, uint32_t& end) const
{
    if (t == 0)
        return false;
    const uint32_t from = tFileBegin;
    NearestFile(mapRecordFile, tLastRecord, [from](uint32_t start) { return int64_t(from) - int64_t(start); }, begin,
                end);
    return true;
}

void PlayBackCtrl_Wnd_Info::LocateFiles(uint32_t t)
{
    uint32_t fileBegin = 0, fileEnd = 0, nextBegin = 0, nextEnd = 0, prevBegin = 0, prevEnd = 0;
    int64_t recordNo = 0;
    // When no file holds t, the previous file is measured from the last current file.
    GetFileByTime(t, fileBegin, fileEnd, recordNo);
    GetNextFile(t, nextBegin, nextEnd);
    GetPrevFile(t, prevBegin, prevEnd);
    tFileBegin = fileBegin;
    tFileEnd = fileEnd;
    tNextFileBegin = nextBegin;
    tNextFileEnd = nextEnd;
    tPrevFileBegin = prevBegin;
    tPrevFileEnd = prevEnd;
}

const char* PlayBackCtrl_Wnd_Info::GetFileKey(int64_t recordNo)
{
    const auto it = mapRecordFile.find(recordNo);
    if (it == mapRecordFile.end() || !it->second || it->second->pRecord == nullptr)
        return nullptr;
    std::memset(szFileKey, 0, sizeof szFileKey);
    const uint32_t word = uint32_t(it->second->pRecord->nChannel);
    std::snprintf(szFileKey, sizeof szFileKey, "%s#%u#%u", strCameraID.c_str(), (word >> 16) & 0xffffu,
                  word & 0xffffu);
    return szFileKey;
}
