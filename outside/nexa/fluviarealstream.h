#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

class IStreamDataSink;

// Reports of the real-stream component, on its session threads. state is the callback state given to
// GetStream.
class IRealStreamListener
{
public:
    virtual ~IRealStreamListener() = default;
    virtual int OnGetStreamResult(int result, long session, void* state) = 0;
    virtual int OnCloseStreamResult(int result, long session, void* state) = 0;
    virtual int OnStreamRunState(int runState, long session, void* state) = 0;
    virtual int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) = 0;
    virtual int OnFirstStreamOccur(int result, long session, void* state) = 0;
    virtual int OnStreamNotify(long session, void* state) = 0;
    virtual int OnStreamTimeOut(long session, void* state) = 0;
    virtual int OnOpenFailedNotify(int code, long session) = 0;
};

// Result codes of OnGetStreamResult besides 0 (the stream runs).
enum RealStreamResult : int {
    REALSTREAM_RESULT_FAILED = 1,
    REALSTREAM_RESULT_UNAUTHORIZED = 2,
    REALSTREAM_RESULT_UNKNOWN_CHANNEL = 3,
    REALSTREAM_RESULT_DEVICE_OFFLINE = 4,
    REALSTREAM_RESULT_BAD_USER = 15,
    REALSTREAM_RESULT_BAD_PASSWORD = 16,
};

// Channel number of a device's multi-channel picture (stream type 0).
const long long REALSTREAM_MULTIPLAY_CHANNEL = 2147483647LL;

// Open-failure codes of OnOpenFailedNotify.
enum RealStreamOpenFailure : int {
    REALSTREAM_FAIL_UNAUTHORIZED = 17,
    REALSTREAM_FAIL_NOT_SUPPORTED = 18,
    REALSTREAM_FAIL_NO_RESOURCES = 19,
    REALSTREAM_FAIL_NO_DATA = 20,
    REALSTREAM_FAIL_PREEMPTED = 21,
    REALSTREAM_FAIL_NET_BANNED = 22,
};

class CRealStreamComponentImp;

// Live streams of device channels. A channel identifier is "<device id>$1$0$<channel number>" with the
// identifiers the SDK's device manager module knows.
class IRealStreamComponent
{
public:
    virtual int Init(OrbSdk::IORBSDKEntity* entity) = 0;
    // Closes every open session.
    virtual int UnInit() = 0;
    virtual bool IsInitialised() const = 0;

    // user is kept with the listener. 0; -1 for null.
    virtual int AddListener(IRealStreamListener* listener, void* user) = 0;
    // Returns after a report to that listener in progress has finished (unless called from inside it).
    virtual int RemoveListener(IRealStreamListener* listener, void* user) = 0;

    // Opens a session: pictures go to sink (sinkOwner is the sink's component), reports to the listeners
    // with state, on the session's thread. Stream type 1 main, 2 assist, 3 second assist; type 0 is the
    // device's multi-channel picture (channel number REALSTREAM_MULTIPLAY_CHANNEL): arg1 is the preview
    // split code (0 one, 1 four, 5 six, 2 eight, 3 nine, 6 twelve, 4 sixteen, 7 twenty-five, 8 thirty-six
    // channels), arg2 the first channel (0-based); other streams pass -1, -1.
    // A session number of 0 or more; -1 when not initialised, for a null identifier, one of more than 29
    // characters (refused, never cut) or a bad stream type.
    // Then, on the session's thread: OnGetStreamResult 0 and OnFirstStreamOccur at the first picture; or
    // OnGetStreamResult with a RealStreamResult (3 a channel the SDK or the device does not know, 4 the
    // device offline, or what the site's media rules say); or OnOpenFailedNotify (17 the device user has
    // no right to the channel, or the site's rule); or, while the channel does not answer, OnStreamTimeOut
    // after the site's request time-out. A running stream whose connection drops (device offline, a break,
    // a channel that stops answering) reports OnStreamRunState (or OnStreamTimeOut) and reconnects by
    // itself under a new session number: OnReGetStreamResult (0, old, new) and a first picture again.
    virtual long GetStream(const char* channelId, int streamType, IStreamDataSink* sink, void* sinkOwner,
                           void* state, int arg1, int arg2) = 0;
    // Ends a session (also by a number it had before a reconnection): no picture of it reaches the sink
    // once this returned. 0; -1 unknown session.
    virtual int CloseStream(long session) = 0;
    // Open sessions, whatever their state.
    virtual int GetSessionCount() const = 0;

protected:
    virtual ~IRealStreamComponent() = default;
};

class CRealStreamInstance
{
public:
    CRealStreamInstance();
    virtual ~CRealStreamInstance();
    // The component of this instance, owned by it.
    IRealStreamComponent* CreateRealStreamInstance();

private:
    std::unique_ptr<CRealStreamComponentImp> m_component;
};

} // namespace Nexa
