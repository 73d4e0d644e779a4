#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <cstring>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"
#include "View/Common/vudevefunc.h"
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
    ReleaseFiles();
    mapFileNamePrefix.clear();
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

void PlayBackCtrl_Wnd_Info::ReleaseFiles()
{
    mapRecordFile.clear();
    m_fileNodes.release();
    m_filesByStart.clear();
    m_indexed = false;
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

const std::vector<PlayBackCtrl_Wnd_Info::IndexedFile>& PlayBackCtrl_Wnd_Info::FilesByStart() const
{
    if (m_indexed && m_indexedCount == mapRecordFile.size())
        return m_filesByStart;
    m_filesByStart.clear();
    m_filesByStart.reserve(mapRecordFile.size());
    const DeviceTimeBatch times;
    for (const auto& entry : mapRecordFile) {
        IndexedFile file{0, 0, entry.first, 0};
        if (FileSpan(times, entry.second, file.begin, file.end))
            m_filesByStart.push_back(file);
    }
    // Files of one start keep their number order: the lookups take the first of them, as a scan in number
    // order did.
    std::sort(m_filesByStart.begin(), m_filesByStart.end(), [](const IndexedFile& a, const IndexedFile& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.recordNo < b.recordNo;
    });
    uint32_t maxEnd = 0;
    for (IndexedFile& file : m_filesByStart) {
        maxEnd = std::max(maxEnd, file.end);
        file.maxEnd = maxEnd;
    }
    m_indexedCount = mapRecordFile.size();
    m_indexed = true;
    return m_filesByStart;
}

std::vector<PlayBackCtrl_Wnd_Info::IndexedFile>::const_iterator PlayBackCtrl_Wnd_Info::FirstStartingFrom(uint32_t t) const
{
    const std::vector<IndexedFile>& files = FilesByStart();
    return std::lower_bound(files.begin(), files.end(), t,
                            [](const IndexedFile& file, uint32_t time) { return file.begin < time; });
}

bool PlayBackCtrl_Wnd_Info::GetFileByTime(uint32_t t, uint32_t& begin, uint32_t& end, int64_t& recordNo)
{
    if (t == 0)
        return false;
    const std::vector<IndexedFile>& files = FilesByStart();
    // Every file starting at or before t, from the latest back while one of them may still run past t.
    auto it = FirstStartingFrom(t);
    while (it != files.end() && it->begin == t)
        ++it;
    const IndexedFile* found = nullptr;
    while (it != files.begin()) {
        --it;
        if (it->maxEnd <= t)
            break;
        if (t < it->end && (found == nullptr || it->recordNo < found->recordNo))
            found = &*it;
    }
    if (found == nullptr)
        return false;
    begin = found->begin;
    end = found->end;
    recordNo = found->recordNo;
    tFileBegin = found->begin;
    return true;
}

// The next file is the one starting soonest after t, the previous one the one starting last before the
// current file's start; either only when nearer than the last record's time (as a distance).
bool PlayBackCtrl_Wnd_Info::GetNextFile(uint32_t t, uint32_t& begin, uint32_t& end) const
{
    if (t == 0)
        return false;
    if (t == UINT32_MAX)
        return true;
    const auto it = FirstStartingFrom(t + 1);
    if (it != FilesByStart().end() && int64_t(it->begin) - int64_t(t) < int64_t(tLastRecord)) {
        begin = it->begin;
        end = it->end;
    }
    return true;
}

bool PlayBackCtrl_Wnd_Info::GetPrevFile(uint32_t t, uint32_t& begin, uint32_t& end) const
{
    if (t == 0)
        return false;
    const std::vector<IndexedFile>& files = FilesByStart();
    auto it = FirstStartingFrom(tFileBegin);
    if (it == files.begin())
        return true;
    // The first file of the latest start before it.
    it = FirstStartingFrom(std::prev(it)->begin);
    if (int64_t(tFileBegin) - int64_t(it->begin) < int64_t(tLastRecord)) {
        begin = it->begin;
        end = it->end;
    }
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

bool PlayBackCtrl_Wnd_Info::GetFileName(int64_t recordNo, char* name, unsigned size) const
{
    const auto it = mapRecordFile.find(recordNo);
    if (it == mapRecordFile.end() || !it->second || it->second->pRecord == nullptr || name == nullptr || size == 0)
        return false;
    const auto prefix = mapFileNamePrefix.find(it->second->strCameraID);
    if (prefix == mapFileNamePrefix.end())
        return false;
    const Nexa::TalRecordFile& record = *it->second->pRecord;
    const QString text = prefix->second + FormatTimeCompact(record.stStartTime) + QLatin1Char('_') +
                         FormatTimeCompact(record.stEndTime) + QStringLiteral(".vrx");
    QStringToAnsiBuffer(text, name, size);
    return true;
}
