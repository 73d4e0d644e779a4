#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "nexa/repliodownloadtask.h"

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Sim {
class Dispatcher;
}

namespace wkl {
class DMutex;
}

namespace Nexa {

class IStreamDataSink;
class IQuerySubsscriber;

// A device time: year, month (1..12), day, hour, minute, second, in the workstation's local time.
struct TalRecordTime
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// One record file on a device (196 bytes).
struct TalRecordFile
{
    int32_t nChannel = 0;            // 0-based channel of the device
    char szFileName[124] = {};
    uint32_t nFrameNum = 0;
    uint32_t nFileSizeKb = 0;
    TalRecordTime stStartTime;
    TalRecordTime stEndTime;
    int32_t nDriveNo = 0;
    int32_t nStartCluster = 0;
    uint8_t nRecordType = 0;        // 0 general, 1 alarm, 2 motion detection, 3 card, 5 intelligent
    uint8_t reserved[3] = {};
};
static_assert(sizeof(TalRecordFile) == 196, "device record file layout");

// The answer for one queried channel (72 bytes). Owns its files.
struct RecFiles
{
    RecFiles() = default;
    ~RecFiles() { delete[] pFiles; }
    RecFiles(const RecFiles&) = delete;
    RecFiles& operator=(const RecFiles&) = delete;

    int32_t nResult = 0;            // 0 found, 2 unauthorised, 3 unknown channel, 4 device offline,
                                    // 7 no answer from the device, -7303 none
    int32_t reserved1 = 0;
    int32_t nRecordCount = 0;
    int32_t reserved2 = 0;
    TalRecordFile* pFiles = nullptr;
    int64_t reserved3 = 0;
    int64_t nValue = 0;             // the query's stream type
    char szCameraId[32] = {};
};
static_assert(sizeof(RecFiles) == 72, "channel answer layout");

// The answer of one query (48 bytes): one RecFiles per queried channel, in query order. Owns them; handed
// to the subscriber for the duration of the call.
struct QueryRecFileSet
{
    QueryRecFileSet() = default;
    ~QueryRecFileSet() { delete[] pRecFiles; }
    QueryRecFileSet(const QueryRecFileSet&) = delete;
    QueryRecFileSet& operator=(const QueryRecFileSet&) = delete;

    int32_t nChannelCount = 0;
    int32_t reserved1 = 0;
    int64_t tBegin = 0;             // the queried span, seconds since 1970
    int64_t tEnd = 0;
    int64_t reserved2 = 0;
    RecFiles* pRecFiles = nullptr;
    int64_t reserved3 = 0;
};
static_assert(sizeof(QueryRecFileSet) == 48, "query answer layout");
typedef QueryRecFileSet QueryRecFileSet_t;

// One channel's query (136 bytes), all zero when made.
struct QueryRecMsg
{
    char szCameraId[32] = {};       // "<device id>$1$0$<channel number>", zero-terminated
    int32_t nRecordType = 0;        // OrbSdk::orbsdk_record_type_e: -1 all records, 0..5 one file type,
                                    // 25 card records of szCardNo, 26 pictures
    int32_t reserved1 = 0;
    uint64_t tBegin = 0;            // seconds since 1970
    uint64_t tEnd = 0;              // inclusive
    IQuerySubsscriber* pSubscriber = nullptr;
    int32_t nStreamType = 0;        // 1 main, 2 assist
    char szCardNo[64] = {};         // digits, zero-terminated; only read for type 25
    int32_t reserved2 = 0;
};
static_assert(sizeof(QueryRecMsg) == 136, "query message layout");

enum PlayBack_Record_Stream_Type_e : int {
    PLAYBACK_RECORD_STREAM_ANY = 0,
    PLAYBACK_RECORD_STREAM_MAIN = 1,
    PLAYBACK_RECORD_STREAM_ASSIST = 2,
};

// Answers of the record query component, on its thread.
class IQuerySubsscriber
{
public:
    virtual ~IQuerySubsscriber() = default;
    virtual int OnSmartSearchResult(int /*queryId*/, int /*count*/, const void* /*regions*/) { return 0; }
    // The answer of a query: code 0, or the first channel's code that is not 0 (2: the device user has no
    // right to the records); timeOut 1 when a device did not answer in time (its channel has code 7). set is
    // valid during the call.
    virtual int OnQueryRecordResult(QueryRecFileSet* /*set*/, int /*code*/, int /*timeOut*/) { return 0; }
    // The days of the month (local time) with records on the channel, as "3,4,17" (empty: none).
    virtual int OnQueryRecordDate(const char* /*cameraId*/, const char* /*days*/, int /*year*/, int /*month*/)
    {
        return 0;
    }
    virtual int OnQueryProgress(void* /*progress*/) { return 0; }
    virtual int OnDownloadPicture(int /*number*/, int /*success*/) { return 0; }
};

// Record query component, a concrete class of the library: created with new and deleted by its owner. It
// answers from the simulated site's record schedule.
class CQueryComponent
{
public:
    CQueryComponent();
    virtual ~CQueryComponent();

    // The SDK entity queries go through. 0; -1 for null.
    int SetPSdkPlayBack(OrbSdk::IORBSDKEntity* entity);
    OrbSdk::IORBSDKEntity* GetPSdkPlayBack() const;
    // Lets go of the entity; queries are refused afterwards. Waits for an answer being delivered. 0.
    int DetachComponent();
    bool IsAttached() const;

    // True from an accepted QueryRecordTal until its answer is handed to the subscriber or it is cancelled.
    bool IsQueryBusy() const;
    // Queries count channels (the messages are copied; the caller frees them on return). One answer follows
    // on the component's thread, to the first message's subscriber, after the devices' delay; when a device
    // does not answer, after the request time-out with the time-out flag. Records are kept one year; a
    // recorder has nothing older. 0 started; -1 while busy, without an entity, for no messages or more than
    // 64, or without a subscriber.
    int QueryRecordTal(const QueryRecMsg* messages, int count, int reserved = 0);
    // Drops the running query: no answer comes for it. 0.
    int CanncelQueryRequest(int reserved = 0);
    // Stops the picture downloads in progress (none run without a download request). 0.
    int StopDownloadPictures(int reserved = 0);
    // The days with records of the month (local time) that holds begin: one OnQueryRecordDate follows on the
    // component's thread with that camera id, year and month; a channel the component cannot reach answers
    // no day, a device that does not answer never does. Requests are independent of QueryRecordTal and of
    // each other, and are answered in any order. recordType -1 counts every record; end, stream type and
    // card number are not needed. 0 sent; -1 without camera id, subscriber or entity.
    int QueryRecordDate(const char* cameraId, int recordType, uint64_t begin, uint64_t end,
                        IQuerySubsscriber* subscriber, int streamType, const char* cardNo, int reserved = 0);

    // --- for tests -----------------------------------------------------------------------------------------
    // Every message of the last accepted QueryRecordTal, as copied.
    std::vector<QueryRecMsg> LastQuery() const;
    int StopDownloadCount() const;

private:
    void Answer(uint64_t queryNumber, std::vector<QueryRecMsg> messages, bool timedOut);
    void AnswerDays(std::string cameraId, int64_t begin, IQuerySubsscriber* subscriber);

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    bool m_busy = false;
    uint64_t m_queryNumber = 0;         // of the running query, 0 none
    uint64_t m_answerTask = 0;
    std::vector<QueryRecMsg> m_lastQuery;
    int m_stopDownloads = 0;
    std::recursive_mutex m_callMutex;   // held while an answer is delivered
    std::unique_ptr<Sim::Dispatcher> m_worker;
};

// Reports of the playback component, on its session threads. target is the listener given to
// StartPlayback (null when none was given); every registered listener hears every session.
class IPlaybackListener
{
public:
    virtual ~IPlaybackListener() = default;
    // Command 82 with result 0: the first data of the session arrived.
    virtual int OnStreamRunState(int result, int command, int originSession, int currentSession,
                                 void* target) = 0;
    // The session played to the end of its span.
    virtual int OnFilePlayOver(int64_t session, int playbackId, void* target) = 0;
    virtual int OnPlaybackNotify(int kind, int64_t session, void* target) = 0;
    // The session cannot play: 17 the device user has no right to the records, 3 unknown channel, 4 device
    // offline (also while it plays).
    virtual int OnPlaybackFailed(int code, int command, int playbackId, int64_t session, void* target) = 0;
};

// Playback sessions are numbered from here, clear of live and talk sessions on the same render component.
const long PLAYBACK_SESSION_BASE = 500000000L;

enum PlaybackFailure : int {
    PLAYBACK_FAIL_UNKNOWN_CHANNEL = 3,
    PLAYBACK_FAIL_DEVICE_OFFLINE = 4,
    PLAYBACK_FAIL_UNAUTHORIZED = 17,
};
const int PLAYBACK_COMMAND_FIRST_DATA = 82;
const int PLAYBACK_COMMAND_ANSWER = 304;

// Playback of device records from the simulated site's record schedule: a session plays the recorded
// stretches of its span in time order at 25 pictures per second of recorded time (times the speed),
// skipping what was not recorded, into the sink; the pictures carry their recorded times. After the last
// recorded picture of the span the sink hears OnStreamEnd and the listeners OnFilePlayOver; the session
// stays until it is stopped.
class IPlaybackComponent
{
public:
    // 0 ready; -1 without an entity or query component.
    virtual int Init(OrbSdk::IORBSDKEntity* entity, CQueryComponent* query) = 0;
    // Stops every session.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual CQueryComponent* GetQueryComponent() const = 0;

    // key is "<channel identifier>#<device id>#<channel number>"; begin and end are seconds since 1970.
    // Pictures go to sink (the render component's playback sink; sinkOwner its component). Stream type 1
    // main or 2 assist; reverse 1 plays from the end backwards; speed step -4..4 gives the speed 2^step.
    // A session number (PLAYBACK_SESSION_BASE and above); -1 when not initialised, for a bad key, an empty
    // span, a bad stream type or speed step. Refusals of the device follow as OnPlaybackFailed.
    virtual long StartPlayback(const char* key, int64_t begin, int64_t end, IStreamDataSink* sink, void* sinkOwner,
                               IPlaybackListener* target, int streamType, const char* cardNumber, int reverse,
                               int speedStep) = 0;
    // 0; -1 unknown session. No picture of it reaches the sink once StopPlayback returned.
    virtual int StopPlayback(long session) = 0;
    // The picture holds until the speed is set again.
    virtual int PausePlayback(long session) = 0;
    // Plays on (also after a pause) at that speed, above 0 and at most 16. 0; -1 unknown session or speed.
    virtual int SetPlaybackSpeed(long session, float speed) = 0;

    // flag is kept with the listener (the application passes 1). 0; -1 for null.
    virtual int AddListener(IPlaybackListener* listener, int flag) = 0;
    // Returns after a report to that listener in progress has finished (unless called from inside it).
    virtual int RemoveListener(IPlaybackListener* listener) = 0;

    // --- for tests -----------------------------------------------------------------------------------------
    virtual int GetSessionCount() const = 0;

protected:
    virtual ~IPlaybackComponent() = default;
};

class CPlaybackComponentImp;

class CPlaybackInstance
{
public:
    CPlaybackInstance();
    virtual ~CPlaybackInstance();
    // The component of this instance, owned by it.
    IPlaybackComponent* CreatePlaybackInstance();

private:
    std::unique_ptr<CPlaybackComponentImp> m_component;
};

// --- download ------------------------------------------------------------------------------------------

// Reports of the download component, on its threads. listener is the one the download was started with;
// every listener registered with AddListener hears every download, and so does the starting one.
class IDownloadListener
{
public:
    virtual ~IDownloadListener() = default;
    // Command 82 with result 0: the download was accepted and its data flows. A result other than 0: the
    // download failed (DOWNLOAD_FAIL_...) and ends.
    virtual int OnDownloadResult(int result, int command, int downloadId, IDownloadListener* listener) = 0;
    // Percent of the expected size and KB written so far; a negative percent once the file is complete.
    virtual int OnDownloadProgress(int percent, int64_t sizeKb, int downloadId, IDownloadListener* listener) = 0;
    virtual int OnCancelDownload(int progress, int64_t sizeKb, int downloadId, IDownloadListener* listener) = 0;
    virtual int OnReDownLoadResult(int oldDownloadId, int newDownloadId, IDownloadListener* listener) = 0;
};

const int DOWNLOAD_COMMAND_ACCEPTED = 82;
const int DOWNLOAD_COMMAND_TRANSFER = 83;
enum DownloadFailure : int {
    DOWNLOAD_FAIL_UNKNOWN_CHANNEL = 3,
    DOWNLOAD_FAIL_DEVICE_OFFLINE = 4,
    DOWNLOAD_FAIL_FILE = 5,         // the target file cannot be written
    DOWNLOAD_FAIL_DEVICE = 6,       // the device broke the transfer off
    DOWNLOAD_FAIL_UNAUTHORIZED = 17,
};

// Faults a test can have the next downloads meet.
enum DownloadFault : int {
    DOWNLOAD_FAULT_NONE = 0,
    DOWNLOAD_FAULT_REFUSE_START,    // the start is refused (negative identifier)
    DOWNLOAD_FAULT_REPORT_FAILURE,  // after the first data the device reports a failure
    DOWNLOAD_FAULT_STALL,           // after the first data nothing more comes, and no report
};

// Download of device records from the simulated site's record schedule into ".vrx" files
// (Media::VrxWriter), on a thread per download, at the transfer rate set for the component. The file holds
// the recorded stretches of the asked span; its size follows the record query's size rule. A device that is
// offline sends nothing; one that stays offline longer than the site's request time-out fails the download.
class IDownloadComponent
{
public:
    // 0 ready; -1 without a playback component.
    virtual int Init(IPlaybackComponent* playback) = 0;
    // Stops every download.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual IPlaybackComponent* GetPlaybackComponent() const = 0;

    // key "<channel id>#<n>#<n>"; request the 228-byte by-file request (the 196-byte record entry, then the
    // channel identifier). A download identifier (0 and above); negative when refused (not initialised, a bad
    // key, request or path).
    virtual int StartDownloadByFile(const char* fileKey, const char* pathUtf8, int reserved, const char* path,
                                    int64_t sizeKb, const char* request, IDownloadListener* listener,
                                    int playParam, const char* playParamText) = 0;
    // Segments [begins[i], ends[i]) (seconds since 1970) of the channels named by the keys, into one file.
    virtual int StartDownloadByTimeSpan(const std::vector<std::string>& fileKeys, int count,
                                        const std::vector<int>& types, const std::vector<int64_t>& begins,
                                        const std::vector<int64_t>& ends, const char* path, int64_t sizeKb,
                                        IDownloadListener* listener, int playParam, const char* playParamText) = 0;
    virtual int StartDownload(const char* fileKey, int type, int64_t begin, int64_t end, const char* path,
                              int64_t sizeKb, IDownloadListener* listener, int playParam,
                              const char* playParamText) = 0;
    // The download ends at once; its file keeps what was written. 0; -1 unknown identifier.
    virtual int StopDownload(int downloadId) = 0;
    // Halts the transfer until ResumeDownload. 0; -1 unknown identifier.
    virtual int PauseDownload(int downloadId) = 0;
    // 0; negative for an unknown or ended download.
    virtual int ResumeDownload(int downloadId) = 0;

    // The tables of running and finished tasks. The component never touches them; their users hold
    // GetTaskLock around every access.
    virtual DownloadTaskMap& GetDownloadingTasks() = 0;
    virtual DownloadTaskMap& GetDownloadedTasks() = 0;
    virtual wkl::DMutex& GetTaskLock() = 0;

    // flag is kept with the listener. 0; -1 for null.
    virtual int AddListener(IDownloadListener* listener, int flag) = 0;
    // Returns after a report to that listener in progress has finished (unless called from inside it).
    virtual int RemoveListener(IDownloadListener* listener) = 0;

    // --- for tests -----------------------------------------------------------------------------------------
    // Bytes per second written into each download's file (at least 1024).
    virtual void SetTransferRate(int64_t bytesPerSecond) = 0;
    // The fault the next starts meet, until set again.
    virtual void SetFault(DownloadFault fault) = 0;
    virtual int GetActiveDownloadCount() const = 0;

protected:
    virtual ~IDownloadComponent() = default;
};

class CDownloadComponentImp;

class CDownloadInstance
{
public:
    CDownloadInstance();
    virtual ~CDownloadInstance();
    // The component of this instance, owned by it.
    IDownloadComponent* CreateDownloadInstance();

private:
    std::unique_ptr<CDownloadComponentImp> m_component;
};

} // namespace Nexa
