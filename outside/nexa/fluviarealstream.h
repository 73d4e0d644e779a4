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
    // with state. Stream type 1 main, 2 assist, 3 second assist. A session number of 0 or more; -1 when not
    // initialised, for a malformed identifier of more than 29 characters or a bad stream type. A channel
    // the SDK does not know is reported as OnGetStreamResult(-1) and OnOpenFailedNotify.
    virtual long GetStream(const char* channelId, int streamType, IStreamDataSink* sink, void* sinkOwner,
                           void* state, int reserved1, int reserved2) = 0;
    // Ends a session: no picture of it reaches the sink once this returned. 0; -1 unknown session.
    virtual int CloseStream(long session) = 0;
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
