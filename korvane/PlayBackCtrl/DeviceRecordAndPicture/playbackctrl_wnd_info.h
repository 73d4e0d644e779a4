#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QVector>
#include <QString>

#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"
#include "nexa/repliodownloadtask.h"
#include "wkl/drefobj.h"

// The state of one playback window of the device record page: the channel and record files the last query
// gave it, its play range and what its stream is doing. The page keeps one per window for its whole life;
// stopping and new queries reset the contents, never the record itself. GUI thread only.
class PlayBackCtrl_Wnd_Info : public wkl::DRefObj
{
public:
    explicit PlayBackCtrl_Wnd_Info(uint64_t wnd);
    ~PlayBackCtrl_Wnd_Info() override;
    PlayBackCtrl_Wnd_Info(const PlayBackCtrl_Wnd_Info&) = delete;
    PlayBackCtrl_Wnd_Info& operator=(const PlayBackCtrl_Wnd_Info&) = delete;

    // Back to a window without query result (runs ResetPlay first).
    void ResetAll();
    // Lets go of the record files (what ResetAll does to them). The windows' files hold nothing of one
    // another, so the page may let go of several windows' files side by side; nothing else may touch this
    // window meanwhile.
    void ReleaseFiles();
    // Back to a window that holds its records but plays nothing.
    void ResetPlay();

    // The record file with start <= t < end, the first in record-number order; its start also becomes
    // tFileBegin. False for t 0 or when no file holds t (outputs untouched).
    bool GetFileByTime(uint32_t t, uint32_t& begin, uint32_t& end, int64_t& recordNo);
    // The file starting soonest after t (nearer than tLastRecord). False only for t 0.
    bool GetNextFile(uint32_t t, uint32_t& begin, uint32_t& end) const;
    // The file starting last before tFileBegin (nearer than tLastRecord). False only for t 0.
    bool GetPrevFile(uint32_t t, uint32_t& begin, uint32_t& end) const;
    // Current, next and previous file around t into the three pairs; 0, 0 where none is found.
    void LocateFiles(uint32_t t);
    // "<channel>#<upper 16 bits>#<lower 16 bits>" of the file's first word, in szFileKey; null when the
    // window has no file of that number.
    const char* GetFileKey(int64_t recordNo);
    // The name the page gives record file recordNo: its channel's name prefix, the start and end time as
    // fourteen digits each, "_" between them and ".vrx", in the 8-bit code page cut to fit name with its
    // terminating zero. Made when asked rather than kept per file. False when the window has no file of
    // that number or no prefix for its channel (name untouched).
    bool GetFileName(int64_t recordNo, char* name, unsigned size) const;

    std::string strCameraID;
    QString strWndMessage;
    int32_t tErrorTextTime = 0;
    int32_t nSessionId = 0;
    uint64_t hWnd = 0;
    int32_t nPort = 0;
    int32_t nRecordCount = 0;
    int64_t tQueryBegin = 0;
    int64_t tQueryEnd = 0;
    uint32_t tFirstRecord = 0;
    uint32_t tLastRecord = 0;
    uint32_t tPlayBegin = 0;
    uint32_t tPlayEnd = 0;
    int32_t tRequestBegin = 0;
    int32_t iSpeed = 4;
    uint32_t tLastPlayed = 0;
    int32_t iScaleMode = 0;
    int32_t nPicWidth = 0;
    int32_t nPicHeight = 0;
private:
    // A year's answer gives a window some ten thousand files: their map's nodes come from one growing
    // buffer instead of one allocation each, and go back together when the window is reset. Declared
    // before the map, which it outlives.
    std::pmr::monotonic_buffer_resource m_fileNodes;

public:
    std::pmr::map<int64_t, Nexa::RecordfileInfoPtr> mapRecordFile{&m_fileNodes};
    // "<device name>_ch<channel number + 1>_" for each channel of the window's record files, as the device
    // was named when the answer was handled.
    std::map<std::string, QString> mapFileNamePrefix;
    int32_t bHasRecord = 0;
    uint8_t bSoundOn = 0;
    int32_t bEZoom = 0;
    int32_t iVolume = 62;
    int32_t bIvsRule = 1;
    int32_t bIvsObj = 1;
    int32_t iFishInstall = -1;
    int32_t iFishDisplay = -1;
    int32_t bFishOpened = 0;
    int32_t iPlayState = 0;
    int32_t iPauseKind = 0;
    uint32_t tFileBegin = 0;
    uint32_t tFileEnd = 0;
    uint32_t tNextFileBegin = 0;
    uint32_t tNextFileEnd = 0;
    uint32_t tPrevFileBegin = 0;
    uint32_t tPrevFileEnd = 0;
    uint32_t tPlayedTime = 0;
    int32_t tRequestTime = 0;
    uint8_t bWaitStream = 0;
    uint8_t bWaitFirstData = 0;
    uint8_t bUnauthorized = 0;
    int32_t iRenderDataOver = -1;
    int32_t iDeviceFileOver = -1;
    uint8_t bSpeedApplied = 0;
    int32_t tFirstDataTime = 0;
    int32_t iFlowState = -1;
    int32_t iStreamType = -1;
    uint8_t bCardQuery = 0;
    QString strCardNo;
    QList<QDateTime> listClipBegin;
    QList<QDateTime> listClipEnd;
    QVector<RecordTimeRegion> listTimeRegion;
    int32_t iShowStart = 0;
    int32_t iShowEnd = 0;
    uint8_t bForward = 1;
    char szFileKey[100] = {};

private:
    // The files of mapRecordFile by start time, made when first looked up after the map grew or was
    // cleared (the page adds files under new numbers and clears them, never replaces one): a seek finds its
    // files by a search instead of reading every file's times.
    struct IndexedFile
    {
        uint32_t begin;
        uint32_t end;
        int64_t recordNo;
        uint32_t maxEnd;  // the latest end of this file and all before it
    };
    const std::vector<IndexedFile>& FilesByStart() const;
    // The first file in the index starting at or after t.
    std::vector<IndexedFile>::const_iterator FirstStartingFrom(uint32_t t) const;

    mutable std::vector<IndexedFile> m_filesByStart;
    mutable size_t m_indexedCount = 0;
    mutable bool m_indexed = false;
};
typedef wkl::DRefPtr<PlayBackCtrl_Wnd_Info> PlayBackCtrl_Wnd_InfoPtr;
