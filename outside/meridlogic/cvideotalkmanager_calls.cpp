/*
 * Runs the talks with intercom units: outgoing calls, incoming calls and one-way shouts to a door
 * station, plus remote unlocking. Each request returns its handle at once, and the outcome follows
 * as an event posted through m_hub. Open talks sit in m_sessions, keyed by the unit's number and
 * guarded by m_sessionMutex. Opening one starts a chain of delayed steps, each carrying the
 * session id, so a step that comes after the talk has ended finds no match and does nothing. Site
 * events feed the same map from the other side, through OnSiteEvent.
 */
#include "meridlogic/cvideotalkmanager.h"

#include <algorithm>

#include <QDateTime>

#include "meridlogic/idevicemanager.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
// How long the server takes: to answer a request, to have the called unit ring, to report a call coming in.
constexpr int kAnswerMs = 20;
// Must stay above kAnswerMs: Call schedules both from the same moment, so the request's answer
// comes at 20 ms and the ringing at 60 ms.
constexpr int kRingingMs = 60;
constexpr int kComingMs = 30;
constexpr int kDoorOpenMs = 3000;      // an unlocked door closes again by itself
constexpr int kFirstLocalPort = 20000;
constexpr int kUnitTalkPort = 15000;

// The station of a call keeps it in its records (a shout is no call).
void NoteCallEnd(bool shout, const std::string& serial, int room)
{
    // StartTalk records no start for a shout, so an end noted here would have no call to belong
    // to.
    if (!shout)
        Sim::IntercomHistory::Instance()->CallEnded(serial, room, QDateTime::currentMSecsSinceEpoch());
}
} // namespace

CVideoTalkManager::CVideoTalkManager(Sim::Dispatcher* dispatcher)
    : CLogicModule(dispatcher)
{
    Sim::IntercomHistory::Instance();   // the stations keep their records from now on
    // Site news are taken on the library's thread, as the server's own notifications.
    m_siteObserver = Sim::Site::Instance()->AddObserver([this](const Sim::SiteEvent& event) {
        // The event is copied into the task, which may run after this callback has returned and
        // the reference is gone.
        m_hub.Run(0, [this, event] { OnSiteEvent(event); });
    });
}

CVideoTalkManager::~CVideoTalkManager()
{
    // The observer's lambda holds this object's pointer, so it has to be taken out before the
    // members go.
    Sim::Site::Instance()->RemoveObserver(m_siteObserver);
    if (IDeviceManager* devices = GetDeviceManager())
        devices->RemoveObserver(&m_deviceWatch);
}

// Ringing calls and shouts are listed along with accepted calls, since the map holds a session
// from OpenSession on. The caller gets a copy that may be out of date as soon as the lock is
// released.
std::vector<std::string> CVideoTalkManager::ActiveSessions() const
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    std::vector<std::string> numbers;
    for (const auto& session : m_sessions)
        numbers.push_back(session.first);
    return numbers;
}

// With a null endPoints the ports and the address keep the event's own defaults. Otherwise they
// are copied before the post, so callers may pass the address of a local Session.
void CVideoTalkManager::PostCallEvent(int delayMs, LogicEventKind kind, int32_t eventId, int32_t result,
                                      int32_t requestId, const std::string& number, const Session* endPoints,
                                      int32_t code)
{
    auto event = ObserverHub::Make<VideoTalkCallEvent>();
    event->m_requestId = requestId;
    event->m_number = number;
    event->m_code = code;
    if (endPoints) {
        event->m_localPort = endPoints->localPort;
        event->m_remotePort = endPoints->remotePort;
        event->m_remoteIp = endPoints->remoteIp;
    }
    if (eventId == EventCallRinging) {
        event->m_ringTime = GetRingTime();
        event->m_talkTime = GetTalkTime();
    }
    m_hub.Post(delayMs, event, kind, eventId, result);
}

// The session comes in by value, so the caller's own copy gets neither the id nor the ports; who
// needs them reads the map again. An entry under the same number would be overwritten, which is
// why callers first check that the number is free. Takes m_sessionMutex itself, so it must not be
// called with that lock held.
uint64_t CVideoTalkManager::OpenSession(const std::string& number, Session session)
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    session.id = m_nextSession++;
    // Gives even ports from 20000 to 29998: a counter of 3 yields 20006, and a counter of 5000
    // wraps round to 20000.
    session.localPort = kFirstLocalPort + 2 * (m_nextPort.fetch_add(1) % 5000);
    session.remotePort = kUnitTalkPort;
    m_sessions[number] = session;
    return session.id;
}

// True goes only to the caller that really removed the session, and that caller then posts the
// hang-up. The id keeps an old timer off a newer talk: if number 101 ended as id 7 and was dialled
// again as id 8, the timer for 7 gets false. Locks a plain mutex, so code already holding it
// erases the entry itself, as StopTalk and UnitHangsUp do.
bool CVideoTalkManager::EndSession(const std::string& number, uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    const auto it = m_sessions.find(number);
    if (it == m_sessions.end() || it->second.id != id)
        return false;
    // Has to come before the erase, as the serial and room are read through the iterator.
    NoteCallEnd(it->second.kind == SessionKind::Shout, it->second.serial, it->second.room);
    m_sessions.erase(it);
    return true;
}

// The result holds only for the moment of the check, since the lock is released on return. A step
// that goes on to change the session must test again under its own lock.
bool CVideoTalkManager::SessionIs(const std::string& number, uint64_t id, SessionState state) const
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    const auto it = m_sessions.find(number);
    return it != m_sessions.end() && it->second.id == id && it->second.state == state;
}

// A shout has no ringing stage: the session starts as Talking, and EventShoutAudioReady follows
// once the station's audio can be used. It goes to door stations only, and a station set to Busy
// refuses it.
int CVideoTalkManager::StartTalk(const std::string& code)
{
    const int handle = NextRequest();
    Unit unit;
    // FindUnit has to stand first, because the later conditions read the unit it fills in. Room 0
    // means the station itself, not one of its monitors.
    bool taken = FindUnit(code, &unit) && unit.info.m_userType == VideoTalkUserDoorStation && unit.online &&
                 unit.registered && Sim::Site::Instance()->IntercomAnswerOf(unit.serial, 0).mode != Sim::IntercomAnswer::Busy;
    uint64_t id = 0;
    Session session;
    if (taken) {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        taken = m_sessions.count(code) == 0;
    }
    if (taken) {
        session.kind = SessionKind::Shout;
        session.state = SessionState::Talking;
        session.serial = unit.serial;
        session.remoteIp = unit.address;
        id = OpenSession(code, session);
        // Read back for the ports that OpenSession gave out, which the audio event needs. The lock
        // is taken only now because OpenSession locks the same mutex.
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        session = m_sessions[code];
    }
    PostCallEvent(kAnswerMs, LogicEventResponse, EventTalkAnswered, taken ? RequestOk : RequestFailed, handle, code);
    if (taken) {
        // If StopTalk comes within these 60 ms, the id is no longer in the map and no audio event
        // is sent.
        m_hub.Run(kRingingMs, [this, code, id, session] {
            if (SessionIs(code, id, SessionState::Talking))
                PostCallEvent(0, LogicEventNotify, EventShoutAudioReady, 0, 0, code, &session);
        });
    }
    return handle;
}

// Any unit that is online, registered and not yet in a session can be called. EventCallAnswered
// says only whether the request was taken; the unit picking up is reported later by
// EventCallAccepted.
int CVideoTalkManager::Call(const std::string& number)
{
    const int handle = NextRequest();
    Unit unit;
    bool taken = FindUnit(number, &unit) && unit.online && unit.registered;
    if (taken) {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        taken = m_sessions.count(number) == 0;
    }
    PostCallEvent(kAnswerMs, LogicEventResponse, EventCallAnswered, taken ? RequestOk : RequestFailed, handle, number);
    if (!taken)
        return handle;
    // The state is left at Session's default; RingOutgoing goes on only if it is Ringing.
    Session session;
    session.kind = SessionKind::OutgoingCall;
    session.serial = unit.serial;
    session.room = unit.info.m_room;
    session.remoteIp = unit.address;
    const uint64_t id = OpenSession(number, session);
    Sim::IntercomHistory::Instance()->CallStarted(unit.serial, unit.info.m_room, false, QDateTime::currentMSecsSinceEpoch());
    const std::string serial = unit.serial;
    const int room = unit.info.m_room;
    m_hub.Run(kRingingMs, [this, number, id, serial, room] { RingOutgoing(number, id, serial, room); });
    return handle;
}

// Second stage of Call: reports the ringing, then schedules what the unit does about it. The user
// may have stopped the call in the meantime, so both the ringing and the later step check the
// session first.
void CVideoTalkManager::RingOutgoing(const std::string& number, uint64_t id, const std::string& serial, int room)
{
    if (!SessionIs(number, id, SessionState::Ringing))
        return;
    PostCallEvent(0, LogicEventNotify, EventCallRinging, 0, 0, number);
    // Asked once, when the ringing starts; a setting changed on the site during the ringing no
    // longer affects this call.
    const Sim::IntercomAnswer answer = Sim::Site::Instance()->IntercomAnswerOf(serial, room);
    // GetRingTime counts in seconds, so a ring time of 30 lets a unit that never answers ring for
    // 30000 ms. A negative delay counts as none.
    const int delayMs = answer.mode == Sim::IntercomAnswer::Never ? GetRingTime() * 1000 : std::max(0, answer.delayMs);
    m_hub.Run(delayMs, [this, number, id, answer] {
        if (answer.mode == Sim::IntercomAnswer::Accept) {
            Session session;
            {
                // Check and change happen under one lock, so a StopTalk cannot slip in between and
                // have its ended call reported as accepted. The copy lets the event be posted
                // after the lock is released.
                std::lock_guard<std::mutex> lock(m_sessionMutex);
                const auto it = m_sessions.find(number);
                if (it == m_sessions.end() || it->second.id != id || it->second.state != SessionState::Ringing)
                    return;
                it->second.state = SessionState::Talking;
                session = it->second;
                Sim::IntercomHistory::Instance()->CallTaken(session.serial, session.room,
                                                            QDateTime::currentMSecsSinceEpoch());
            }
            PostCallEvent(0, LogicEventNotify, EventCallAccepted, 0, 0, number, &session);
            return;
        }
        // EndSession compares only the id, so the state is tested separately. Its result decides
        // whether the hang-up is posted, in case another thread ended the call between the two.
        if (!SessionIs(number, id, SessionState::Ringing) || !EndSession(number, id))
            return;
        // A unit that never answers falls to the last case: the call ends with VideoTalkCallOk
        // once the ring time is over.
        const int32_t code = answer.mode == Sim::IntercomAnswer::Busy      ? VideoTalkCallBusy
                             : answer.mode == Sim::IntercomAnswer::Timeout ? VideoTalkCallTimeout
                                                                           : VideoTalkCallOk;
        PostCallEvent(0, LogicEventNotify, EventCallHungUp, 0, 0, number, nullptr, code);
    });
}

int CVideoTalkManager::AcceptCall(const std::string& number)
{
    const int handle = NextRequest();
    bool taken = false;
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        const auto it = m_sessions.find(number);
        // Only an incoming call that still rings can be taken, so a second AcceptCall for the same
        // number gets RequestFailed. Setting Talking also disarms the ring timer that IncomingCall
        // started.
        if (it != m_sessions.end() && it->second.kind == SessionKind::IncomingCall &&
            it->second.state == SessionState::Ringing) {
            it->second.state = SessionState::Talking;
            taken = true;
            Sim::IntercomHistory::Instance()->CallTaken(it->second.serial, it->second.room,
                                                        QDateTime::currentMSecsSinceEpoch());
        }
    }
    PostCallEvent(kAnswerMs, LogicEventResponse, EventAcceptAnswered, taken ? RequestOk : RequestFailed, handle, number);
    return handle;
}

// Ends a talk in any state, since calls and shouts share one map whether keyed by number or by
// code. The answer uses the same event id as StartTalk, so the two are told apart by the request
// id. No hang-up event is posted for a talk ended here.
int CVideoTalkManager::StopTalk(const std::string& numberOrCode)
{
    const int handle = NextRequest();
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        const auto it = m_sessions.find(numberOrCode);
        ended = it != m_sessions.end();
        if (ended) {
            NoteCallEnd(it->second.kind == SessionKind::Shout, it->second.serial, it->second.room);
            m_sessions.erase(it);
        }
    }
    PostCallEvent(kAnswerMs, LogicEventResponse, EventTalkAnswered, ended ? RequestOk : RequestFailed, handle,
                  numberOrCode);
    return handle;
}

int CVideoTalkManager::Unlock(int64_t deviceId)
{
    const int handle = NextRequest();
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    Sim::DeviceRecord site;
    // The order matters: each lookup fills what the next condition reads. Without a device manager
    // the request is refused like any other. No talk with the station is needed.
    const bool listed = devices && devices->GetDeviceInfo(deviceId, info) == 0 && devices->IsDeviceOnline(deviceId) &&
                        Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) && IsStation(site) &&
                        !site.doors.empty();
    const bool opened = listed && Sim::Site::Instance()->SetDoorOpen(site.serialNumber, 0, true);
    // The station records a failed attempt too, but a request that never got as far as the station
    // leaves no record.
    if (listed)
        Sim::IntercomHistory::Instance()->RemoteUnlock(site.serialNumber, opened, QDateTime::currentMSecsSinceEpoch());
    if (opened) {
        const std::string serial = site.serialNumber;
        // Captures just the serial, so closing the door does not depend on this object.
        m_hub.Run(kDoorOpenMs, [serial] { Sim::Site::Instance()->SetDoorOpen(serial, 0, false); });
    }
    auto event = ObserverHub::Make<VideoTalkDeviceEvent>();
    event->m_requestId = handle;
    event->m_deviceId = deviceId;
    m_hub.Post(kAnswerMs, event, LogicEventResponse, EventUnlockAnswered, opened ? RequestOk : RequestFailed);
    return handle;
}

// --- what the units do -------------------------------------------------------------------------------------

void CVideoTalkManager::OnSiteEvent(const Sim::SiteEvent& event)
{
    switch (event.kind) {
    case Sim::SiteEvent::DoorStationRing:
        // Room 0 stands for the door station itself; an indoor monitor passes its room number
        // instead.
        IncomingCall(event.serialNumber, 0, event.active);
        return;
    case Sim::SiteEvent::IndoorMonitorCall:
        IncomingCall(event.serialNumber, event.index, event.active);
        return;
    case Sim::SiteEvent::IntercomHangUp:
        // An inactive event ends only a call that still rings, while an active one ends an
        // accepted talk as well.
        UnitHangsUp(event.serialNumber, event.index, !event.active);
        return;
    case Sim::SiteEvent::IntercomRegistered: {
        bool online = false;
        Sim::DeviceRecord site;
        // Devices missing from the device list get a negative id, and their news is dropped.
        if (ListedDevice(event.serialNumber, &online) < 0 || !Sim::Site::Instance()->FindBySerial(event.serialNumber, &site))
            return;
        const std::string number = event.index == 0 ? site.intercomCode : RoomNumber(site.building, site.unit, event.index);
        if (!number.empty())
            PostCallEvent(0, LogicEventNotify, event.active ? EventUserRegistered : EventUserUnregistered, 0, 0, number);
        return;
    }
    case Sim::SiteEvent::ContactsChanged: {
        bool online = false;
        const int64_t deviceId = ListedDevice(event.serialNumber, &online);
        if (deviceId < 0)
            return;
        auto changed = ObserverHub::Make<VideoTalkDeviceEvent>();
        changed->m_deviceId = deviceId;
        m_hub.Post(0, changed, LogicEventNotify, EventContactsChanged);
        return;
    }
    case Sim::SiteEvent::SiteReloaded: {
        // All talks go without a hang-up event or an end in the records. Timers still pending find
        // no entry and do nothing.
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        m_sessions.clear();
        return;
    }
    default:
        return;
    }
}

void CVideoTalkManager::IncomingCall(const std::string& serial, int room, bool putThrough)
{
    bool online = false;
    Sim::DeviceRecord site;
    if (ListedDevice(serial, &online) < 0 || !Sim::Site::Instance()->FindBySerial(serial, &site))
        return;
    Session session;
    session.kind = SessionKind::IncomingCall;
    session.serial = serial;
    session.room = room;
    session.remoteIp = site.address;
    std::string number = site.intercomCode;
    // A monitor's number is built from building, unit and room. Its address comes from the
    // matching monitor record; without one, the station's address stays.
    if (room != 0) {
        number = RoomNumber(site.building, site.unit, room);
        for (const Sim::SimIndoorMonitor& monitor : site.monitors) {
            if (monitor.room == room)
                session.remoteIp = monitor.address;
        }
    }
    if (number.empty())
        return;  // a station without a number of its own cannot call
    if (putThrough) {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        putThrough = m_sessions.count(number) == 0;  // the caller is in a session already
    }
    // The caller is reported with a code of its own, but no session is opened and nothing
    // recorded, so AcceptCall cannot take this call.
    if (!putThrough) {
        PostCallEvent(kComingMs, LogicEventNotify, EventCallComing, 0, 0, number, nullptr, VideoTalkCallNotPutThrough);
        return;
    }
    const uint64_t id = OpenSession(number, session);
    Sim::IntercomHistory::Instance()->CallStarted(serial, room, true, QDateTime::currentMSecsSinceEpoch());
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        session = m_sessions[number];
    }
    PostCallEvent(kComingMs, LogicEventNotify, EventCallComing, 0, 0, number, &session, VideoTalkCallOk);
    // Nobody takes it: the caller gives up after the ring time.
    m_hub.Run(kComingMs + GetRingTime() * 1000, [this, number, id] {
        // An accepted call is Talking by now and is left alone. With a ring time of 30 this runs
        // after 30030 ms, 30 seconds after the call was reported.
        if (SessionIs(number, id, SessionState::Ringing) && EndSession(number, id))
            PostCallEvent(0, LogicEventNotify, EventCallHungUp, 0, 0, number, nullptr, VideoTalkCallOk);
    });
}

void CVideoTalkManager::UnitHangsUp(const std::string& serial, int room, bool onlyUnanswered)
{
    Sim::DeviceRecord site;
    if (!Sim::Site::Instance()->FindBySerial(serial, &site))
        return;
    const std::string number = room == 0 ? site.intercomCode : RoomNumber(site.building, site.unit, room);
    SessionKind kind = SessionKind::OutgoingCall;
    {
        std::lock_guard<std::mutex> lock(m_sessionMutex);
        const auto it = m_sessions.find(number);
        // The serial must match too, so a unit cannot end a talk that another station holds under
        // the same number.
        if (number.empty() || it == m_sessions.end() || it->second.serial != serial)
            return;
        if (onlyUnanswered && it->second.state != SessionState::Ringing)
            return;
        // Kept for the choice of event below, because the entry is gone by then.
        kind = it->second.kind;
        NoteCallEnd(kind == SessionKind::Shout, serial, room);
        m_sessions.erase(it);
    }
    if (kind == SessionKind::Shout)
        PostCallEvent(0, LogicEventNotify, EventShoutEnded, 0, 0, number);
    else
        PostCallEvent(0, LogicEventNotify, EventCallHungUp, 0, 0, number, nullptr, VideoTalkCallOk);
}

} // namespace MeridLogic
