#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "nexa/repliodownloadtask.h"

namespace OrbSdk {
class IORBSDKEntity;
}

namespace wkl {
class DMutex;
}

namespace Sim {
class Dispatcher;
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
// The download tasks and thumbnails read the same 196 bytes as a RecordFileEntry_t.
static_assert(sizeof(TalRecordFile) == sizeof(RecordFileEntry_t), "record entry layout");
static_assert(offsetof(TalRecordFile, nFileSizeKb) == offsetof(RecordFileEntry_t, nSizeKb), "record entry layout");
static_assert(offsetof(TalRecordFile, stStartTime) == offsetof(RecordFileEntry_t, stStartTime), "record entry layout");
static_assert(offsetof(TalRecordFile, stEndTime) == offsetof(RecordFileEntry_t, stEndTime), "record entry layout");
static_assert(offsetof(TalRecordFile, nDriveNo) == offsetof(RecordFileEntry_t, nValue1), "record entry layout");
static_assert(offsetof(TalRecordFile, nRecordType) == offsetof(RecordFileEntry_t, byFlags), "record entry layout");

// The record file's bytes read as a record entry.
inline RecordFileEntry_t ReadRecordFileEntry(const TalRecordFile& file)
{
    RecordFileEntry_t entry;
    std::memcpy(static_cast<void*>(&entry), &file, sizeof entry);
    return entry;
}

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

// --- pictures and smart search --------------------------------------------------------------------------
// One smart-search hit: the low 32 bits of each value are seconds since 1970; end is where the motion
// record ends, as the record query reports a file's end.
struct SmartSearchRegion
{
    uint64_t nBegin = 0;
    uint64_t nEnd = 0;
};
static_assert(sizeof(SmartSearchRegion) == 16, "smart-search hit layout");

// Cells of the smart-search grid the client lays over a picture; a mask byte [row][column] set selects one.
const int SMART_SEARCH_ROWS = 18;
const int SMART_SEARCH_COLUMNS = 22;
typedef char SmartSearchMask[32][32];

} // namespace Nexa

namespace OrbSdk {
// A picture to fetch from a device: the picture's file entry from a picture query, its channel identifier and
// the name it is stored under in the picture cache.
struct tagTal_NET_RECORDFILE_INFO_EX
{
    Nexa::TalRecordFile stuRecord;
    char szCameraId[64] = {};
    char szCacheFileName[250] = {};
};
static_assert(offsetof(tagTal_NET_RECORDFILE_INFO_EX, szCacheFileName) == 260, "picture download record layout");
} // namespace OrbSdk

namespace Nexa {

// Answers of the record query component, on its thread.
class IQuerySubsscriber
{
public:
    virtual ~IQuerySubsscriber() = default;
    virtual int OnSmartSearchResult(int /*queryId*/, int /*count*/, const void* /*regions*/) { return 0; }
    // The answer of a query: code 0, or the first channel's code that is not 0 (2: the device user has no
    // right to the records); timeOut 1 when a device did not answer in time (its channel has code 7). set is
    // valid during the call. The subscriber may keep the channels' answers by taking set->pRecFiles (made
    // with new[]) and leaving null there.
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
    // Stops the picture downloads in progress (none run without a download request); once it returns, no
    // report of them reaches a subscriber (one being delivered is waited for). 0.
    int StopDownloadPictures(int reserved = 0);
    // The days with records of the month (local time) that holds begin: one OnQueryRecordDate follows on the
    // component's thread with that camera id, year and month; a channel the component cannot reach answers
    // no day, a device that does not answer never does. Requests are independent of QueryRecordTal and of
    // each other, and are answered in any order. recordType -1 counts every record; end, stream type and
    // card number are not needed. 0 sent; -1 without camera id, subscriber or entity.
    int QueryRecordDate(const char* cameraId, int recordType, uint64_t begin, uint64_t end,
                        IQuerySubsscriber* subscriber, int streamType, const char* cardNo, int reserved = 0);

    // --- pictures and smart search ------------------------------------------------------------------------
    // Fetches each listed picture from its device, in list order, and stores it whole as a JPEG under
    // "TempPictures/<cache file name>" of the folder current at the call (created when missing); with a
    // subscriber, OnDownloadPicture follows once per picture with the pair's number: failed for a channel
    // the component cannot reach, a device offline or refusing the user, a picture the device does not
    // hold, or a cache name that is not a plain file name. StopDownloadPictures drops what has not been
    // fetched yet, unreported. The number of pictures asked for; -1 without an entity.
    int DownloadPicture(IQuerySubsscriber* subscriber,
                        const std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>>& pictures);
    // Searches the files (copied at the call) of the channel for motion in the selected cells of the
    // 18 x 22 grid (other mask bytes are not read): one OnSmartSearchResult with the returned id follows on
    // the component's thread, its hits the channel's motion detection records inside the files, in time
    // order (none when no cell is selected or the channel cannot be reached). A subscriber has one search:
    // a new one drops the answer of the older. The query id (1 or more); -1 without a subscriber, mask or
    // entity.
    int DoSmartSearch(IQuerySubsscriber* subscriber, const std::string& cameraId,
                      const std::list<const TalRecordFile*>& files, const SmartSearchMask mask);
    // Ends the subscriber's search: no answer reaches it once this returns (it waits for one being
    // delivered, unless called from inside it). 0.
    int ExitSmartSearch(IQuerySubsscriber* subscriber);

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

    // Pictures and smart search.
    void FetchPicture(IQuerySubsscriber* subscriber, int number, const OrbSdk::tagTal_NET_RECORDFILE_INFO_EX& record,
                      const std::string& cacheFolder, int stopCount);
    void AnswerSmartSearch(IQuerySubsscriber* subscriber, int queryId, const std::string& cameraId,
                           const std::vector<TalRecordFile>& files, bool anyCell);
    struct SmartSearchTask
    {
        int queryId = 0;
        uint64_t task = 0;
    };
    std::map<IQuerySubsscriber*, SmartSearchTask> m_smartSearches;
    int m_lastSmartSearchId = 0;
};

// Reports of the playback component, on its session threads. target is the listener given to
// StartPlayback (null when none was given); every registered listener hears every session.
class IPlaybackListener
{
public:
    virtual ~IPlaybackListener() = default;
    // Command 304: the device answered the request (result 0, or a stream result code 2..16 when the
    // channel refuses the stream); command 82 with result 0: the first data of the session arrived. A
    // session turned round by a reverse start reports both again.
    virtual int OnStreamRunState(int result, int command, int originSession, int currentSession,
                                 void* target) = 0;
    // The device sent the last data of the session's span.
    virtual int OnFilePlayOver(int64_t session, int playbackId, void* target) = 0;
    virtual int OnPlaybackNotify(int kind, int64_t session, void* target) = 0;
    // The session cannot play: 17 the device user has no right to the records, 18..22 the device's open
    // failures, PLAYBACK_RESULT_UNAUTHORIZED the account has no right, 3 unknown channel, 4 device offline
    // (also while it plays).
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
// A session refused because the account has no right to the channel's records (Sim::MediaRules refusal).
const int PLAYBACK_RESULT_UNAUTHORIZED = 0x11010029;

// Playback of device records from the simulated site's record schedule. A session answers its request
// (304) and then sends the recorded stretches of its span in play order, skipping what was not recorded,
// reporting 82 with the first data. A sink that takes recorded data (the render component's playback sink)
// gets it well ahead of real time as stretches and paces the pictures itself; the session holds while
// paused (the client's flow control). Any other sink gets pictures at 25 per second of recorded time (times
// the speed), carrying their recorded times. After the last data of the span the sink hears OnStreamEnd and
// the listeners OnFilePlayOver; the session stays until it is stopped. A channel the media rules make
// silent takes the request and never answers it.
class IPlaybackComponent
{
public:
    // 0 ready; -1 without an entity or query component.
    virtual int Init(OrbSdk::IORBSDKEntity* entity, CQueryComponent* query) = 0;
    // Stops every session.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual CQueryComponent* GetQueryComponent() const = 0;

    // key is "<channel identifier>#<n>#<m>", the two numbers naming the record file on the device (this
    // stand-in finds the records by channel and time); begin and end are seconds since 1970.
    // Pictures go to sink (the render component's playback sink; sinkOwner its component). Stream type 1
    // main or 2 assist; reverse 1 plays from the end second (included) backwards to begin; speed step -4..4
    // gives the speed 2^step.
    // A session number (PLAYBACK_SESSION_BASE and above); -1 when not initialised, for a bad key, an empty
    // span, a bad stream type or speed step. Refusals of the device follow as OnPlaybackFailed.
    // A reverse start for the key a session already plays into the same sink turns that session round: it
    // plays [begin, end) backwards from end and keeps its number, which is returned.
    virtual long StartPlayback(const char* key, int64_t begin, int64_t end, IStreamDataSink* sink, void* sinkOwner,
                               IPlaybackListener* target, int streamType, const char* cardNumber, int reverse,
                               int speedStep) = 0;
    // Plays one device record file (copied) from its start to its end, forwards; stream kind 1 main or 2
    // assist. As StartPlayback otherwise; -1 also for a null file or one that does not end after it starts.
    virtual long StartPlaybackByFile(const char* key, const TalRecordFile* file, IStreamDataSink* sink,
                                     void* sinkOwner, IPlaybackListener* target, int streamKind, int64_t reserved,
                                     int speedStep) = 0;
    // The session's speed 2^step, step -4..4. 0; -1 unknown session or step.
    virtual int SetPlaybackSpeedStep(long session, int step) = 0;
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

    // --- task tables (repliodownloadtables.cpp) -------------------------------------------------------------
    // Running and finished tasks by download identifier. The download list enters, looks up and erases
    // entries itself while holding GetTaskLock; an entry stays until the list erases it or the component
    // goes.
    typedef std::map<int, PlayBackCtrl_DownLoad_InfoPtr> DownloadTaskMap;
    virtual DownloadTaskMap& GetDownloadingTasks();
    virtual DownloadTaskMap& GetDownloadedTasks();
    virtual wkl::DMutex& GetTaskLock();
    // The tasks of each table now, in download-identifier order, taken under the lock.
    virtual std::vector<PlayBackCtrl_DownLoad_InfoPtr> GetDownloadingList();
    virtual std::vector<PlayBackCtrl_DownLoad_InfoPtr> GetDownloadedList();

    // flag is kept with the listener. 0; -1 for null.
    virtual int AddListener(IDownloadListener* listener, int flag) = 0;
    // Returns after a report to that listener in progress has finished (unless called from inside it). The
    // downloads it started go on, and tell it nothing more.
    virtual int RemoveListener(IDownloadListener* listener) = 0;

    // --- for tests -----------------------------------------------------------------------------------------
    // Bytes per second written into each download's file (at least 1024), from now on also for the downloads
    // under way.
    virtual void SetTransferRate(int64_t bytesPerSecond) = 0;
    // The fault the next starts meet, until set again.
    virtual void SetFault(DownloadFault fault) = 0;
    virtual int GetActiveDownloadCount() const = 0;

protected:
    IDownloadComponent();
    virtual ~IDownloadComponent();

private:
    struct TaskTables;
    std::unique_ptr<TaskTables> m_tables;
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
