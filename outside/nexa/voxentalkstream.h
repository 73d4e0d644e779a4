#pragma once

#include <cstdint>
#include <memory>

#include "nexa/lumarender.h"

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

class IStreamDataSink;

// Reports of the talk-stream component, on its own thread. cameraId is the channel identifier given to
// StartTalk (valid during the call), state the state given to StartTalk.
class ITalkStreamListener
{
public:
    virtual ~ITalkStreamListener() = default;
    // Result 0: the device talks; audio type, bits per sample and samples per second of the talk audio.
    // 2: the device user has no right to talk; other results: the talk failed (3 unknown channel, 4 device
    // offline). session is the number StartTalk returned.
    virtual int OnStartTalkResult(int result, const char* cameraId, long session, int audioType,
                                  int bitsPerSample, int samplesPerSecond, int talkType, void* state) = 0;
    // Result 0: the talk of that channel has ended.
    virtual int OnStopTalkResult(int result, const char* cameraId, void* state) = 0;
    // Notices of a device about its talk; this component sends none.
    virtual int OnTalkNotify(int code, const char* cameraId, void* state) = 0;
    // The device stopped answering (code 1), before or after its start result.
    virtual int OnTalkStreamTimeOut(int code, const char* cameraId, void* state) = 0;
    // Raw talk data for a listener that plays it itself; this component hands talk audio to the data sink.
    virtual int OnTalkData(const char* cameraId, const char* data, int length, void* state) = 0;
};

// Result of StartTalk when the device talks with somebody else.
const long TALK_DEVICE_BUSY = -7002;
// Talk sessions are numbered from here, clear of live and playback sessions on the same render component.
const long TALK_SESSION_BASE = 1000000000L;

enum TalkStartResult : int {
    TALK_RESULT_OK = 0,
    TALK_RESULT_FAILED = 1,
    TALK_RESULT_UNAUTHORIZED = 2,
    TALK_RESULT_UNKNOWN_CHANNEL = 3,
    TALK_RESULT_DEVICE_OFFLINE = 4,
};

// Two-way talk with devices, one talk at a time. A channel identifier is "<device id>$1$0$<channel number>"
// with the identifiers the SDK's device manager module knows.
class ITalkStreamComponent
{
public:
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    // Ends the talk (without reports).
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;
    // Audio format of talks: the audio type of talk types 1 and 2, bits per sample, samples per second.
    // 0; -1 for bits or rate below 1.
    virtual int SetAudioFormat(int format1, int format2, int bitsPerSample, int samplesPerSecond) = 0;
    virtual void GetAudioFormat(int* format1, int* format2, int* bitsPerSample, int* samplesPerSecond) const = 0;
    // How long a talk may go unanswered, in milliseconds (5000 until set). 0; -1 below 1.
    virtual int SetTimeout(int milliseconds) = 0;
    virtual int GetTimeout() const = 0;

    // state tells registrations of one listener apart (the engine passes 0). 0; -1 for null.
    virtual int AddListener(ITalkStreamListener* listener, void* state) = 0;
    // Returns after a report to that listener in progress has finished (unless called from inside it).
    virtual int RemoveListener(ITalkStreamListener* listener, void* state) = 0;

    // Asks the device of the channel for a talk of type 1 or 2; the device's audio goes to sink (owned by
    // sinkOwner) under the returned session number (above 0). TALK_DEVICE_BUSY when the device talks with
    // somebody else; -1 when not initialised, for a bad identifier or type, or while a talk is asked for or
    // runs. The outcome follows on the component's thread: OnStartTalkResult, or OnTalkStreamTimeOut when
    // the device does not answer within the time-out; a running talk that stops answering reports
    // OnTalkStreamTimeOut as well.
    virtual long StartTalk(const char* cameraId, int talkType, IStreamDataSink* sink, void* sinkOwner,
                           void* state) = 0;
    // Ends the channel's talk, also one that failed or timed out: OnStopTalkResult (0) follows. Mode 1
    // after a failed start, 2 on an ordinary close. 0; -1 when the channel has no talk.
    virtual int StopTalk(const char* cameraId, int mode) = 0;
    // The type of the talk asked for or running (1 or 2); 0 when none (a failed or timed-out talk is over).
    virtual int IsTalking() const = 0;
    // What a render talk port takes as its audio callback and user: blocks captured there go to the device
    // of the running talk.
    virtual TalkAudioCallback GetAudioSink() = 0;
    virtual void* GetTalkContext() = 0;

    // --- for tests -----------------------------------------------------------------------------------------
    // Talks not yet stopped with StopTalk, whatever their state (0 or 1).
    virtual int GetSessionCount() const = 0;
    // Bytes of captured audio sent to devices since the component was made.
    virtual int64_t GetSentAudioBytes() const = 0;

protected:
    virtual ~ITalkStreamComponent() = default;
};

class CTalkStreamComponentImp;

class CTalkStreamInstance
{
public:
    CTalkStreamInstance();
    virtual ~CTalkStreamInstance();
    // The component of this instance, owned by it.
    ITalkStreamComponent* CreateTalkStreamInstance();

private:
    std::unique_ptr<CTalkStreamComponentImp> m_component;
};

} // namespace Nexa
