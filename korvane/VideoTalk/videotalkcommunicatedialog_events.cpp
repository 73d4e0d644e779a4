/*
 * Turns answers and notifications from the logic modules into signals carrying plain values. An
 * answer counts only if its request number is still in the pending handles, a set shared with the
 * code that sends requests and guarded by a mutex; notifications are passed on without that match.
 * The stream and record callbacks at the end take nothing from their reports and return 0.
 */
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/videotalkrecords.h"

// What the logic modules and the stream and record components report, on their own threads: nothing here
// touches a widget or a session member; each report becomes one of the dialog's own signals.

namespace {
const int kVideoTalkModule = 5;

// Makes an own copy of the text, so a signal's argument does not depend on the event's lifetime.
QString Text(const std::string& text)
{
    return QString::fromLocal8Bit(text.c_str());
}
} // namespace

int VideoTalkCommunicateDialog::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // Request numbers are counted per module: only the intercom module's answers can be the dialog's.
    if (!event || event->m_module != kVideoTalkModule)
        return 0;
    {
        // UnlockDoor holds this mutex while it sends and stores its handles, so a quick answer
        // waits here until its number is in the set. Erasing claims the number: a second answer
        // with it is dropped. The block ends before the signals, so none is emitted with the mutex
        // held.
        std::lock_guard<wkl::DMutex> lock(m_pendingMutex);
        // An answer to another page's request.
        if (m_pendingHandles.erase(event->m_requestId) == 0)
            return 0;
    }
    const bool success = event->m_result == 0;
    switch (event->m_eventId) {
    case MeridLogic::EventTalkAnswered:
        emit SignalShoutResult(Text(static_cast<const MeridLogic::VideoTalkCallEvent*>(event)->m_number), success);
        break;
    case MeridLogic::EventCallAnswered:
        emit SignalCallResult(Text(static_cast<const MeridLogic::VideoTalkCallEvent*>(event)->m_number), success);
        break;
    case MeridLogic::EventUnlockAnswered:
        emit SignalUnlockResult(static_cast<const MeridLogic::VideoTalkDeviceEvent*>(event)->m_deviceId, success);
        break;
    // The request number has been used up even for an answer of another kind.
    default:
        break;
    }
    return 0;
}

int VideoTalkCommunicateDialog::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    // Read this pointer only in the call and shout cases: the device cases carry other event
    // types.
    const auto* call = static_cast<const MeridLogic::VideoTalkCallEvent*>(event);
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceOnlineStateChanged: {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        // Coming online emits nothing here; only a device info change passes true, on which
        // OnSyncVideoWindow opens the video again.
        if (!state->m_online)
            emit SignalSyncVideoWindow(state->m_deviceId, false, false);
        break;
    }
    case MeridLogic::EventDeviceInfoChanged:
        emit SignalSyncVideoWindow(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId, true, false);
        break;
    case MeridLogic::EventShoutAudioReady:
        emit SignalNotifyStartShout(call->m_localPort, Text(call->m_remoteIp), call->m_remotePort);
        break;
    case MeridLogic::EventShoutEnded:
        emit SignalNotifyStopShout();
        break;
    case MeridLogic::EventCallComing:
        emit SignalNotifyCallComing(Text(call->m_number), call->m_localPort, Text(call->m_remoteIp), call->m_remotePort,
                                    call->m_code);
        break;
    case MeridLogic::EventCallRinging:
        emit SignalNotifyCallRinging(Text(call->m_number), call->m_ringTime, call->m_talkTime);
        break;
    case MeridLogic::EventCallAccepted:
        emit SignalNotifyCallAccept(Text(call->m_number), call->m_localPort, Text(call->m_remoteIp), call->m_remotePort);
        break;
    case MeridLogic::EventCallHungUp:
        emit SignalNotifyCallHangup(Text(call->m_number), call->m_code);
        break;
    default:
        break;
    }
    return 0;
}

// Of the stream reports only the local record's first picture matters (door-station tools).
int VideoTalkCommunicateDialog::OnGetStreamResult(int, long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnCloseStreamResult(int, long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnStreamRunState(int, long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnReGetStreamResult(int, long, long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnStreamNotify(long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnStreamTimeOut(long, void*)
{
    return 0;
}

int VideoTalkCommunicateDialog::OnOpenFailedNotify(int, long)
{
    return 0;
}

// A failing record is dealt with in OnRecordFailed, which compares the record's handle and queues
// the stop to the GUI thread.
int VideoTalkCommunicateDialog::OnRecordNotify(int, const Nexa::RecordNotifyInfo_t*)
{
    return 0;
}
