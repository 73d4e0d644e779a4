#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace OrbSdk {
class IORBSDKEntity;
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
    uint8_t nRecordType = 0;        // 0 general, 1 alarm, 2 motion detection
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

    int32_t nResult = 0;            // 0 found, 2 unauthorised, 3 unknown channel, 4 device offline, -7303 none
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
    int32_t nRecordType = 0;        // -1 all, 0 general, 1 alarm, 2 motion detection; 25, 26 find nothing here
    int32_t reserved1 = 0;
    uint64_t tBegin = 0;            // seconds since 1970
    uint64_t tEnd = 0;              // inclusive
    IQuerySubsscriber* pSubscriber = nullptr;
    int32_t nStreamType = 0;        // 1 main, 2 assist
    char szCardNo[64] = {};
    int32_t reserved2 = 0;
};
static_assert(sizeof(QueryRecMsg) == 136, "query message layout");

// Answers of the record query component, on its thread.
class IQuerySubsscriber
{
public:
    virtual ~IQuerySubsscriber() = default;
    virtual int OnSmartSearchResult(int /*queryId*/, int /*count*/, const void* /*regions*/) { return 0; }
    // The answer of a query: code 0, or the first channel's code that is not 0 (2: the device user has no
    // right to the records); timeOut 1 when the devices did not answer in time. set is valid during the call.
    virtual int OnQueryRecordResult(QueryRecFileSet* /*set*/, int /*code*/, int /*timeOut*/) { return 0; }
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

    // True from an accepted QueryRecordTal until its answer is handed to the subscriber.
    bool IsQueryBusy() const;
    // Queries count channels (the messages are copied; the caller frees them on return). One answer follows
    // on the component's thread, to the first message's subscriber. 0 started; -1 while busy, without an
    // entity, for no messages or more than 64, or without a subscriber.
    int QueryRecordTal(const QueryRecMsg* messages, int count, int reserved = 0);

private:
    void Answer(std::vector<QueryRecMsg> messages);

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    bool m_busy = false;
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

// Download of device records; works through the playback component.
class IDownloadComponent
{
public:
    // 0 ready; -1 without a playback component.
    virtual int Init(IPlaybackComponent* playback) = 0;
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    virtual IPlaybackComponent* GetPlaybackComponent() const = 0;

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
