#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <QString>

#include "sim/simunknowncards.h"

namespace pugi {
class xml_node;
}

namespace Sim {

class Dispatcher;
class Site;
struct DeviceRecord;

// One event the site file schedules (<Schedule><Event .../></Schedule>): what the device does, and when.
struct ScheduledEvent
{
    enum Kind {
        Motion,   // the camera's motion alarm (type 3) on a video channel
        Alarm,    // an alarm of any type on a video channel
        Input,    // an alarm input (a zone of an alarm host) becomes active
        Door,     // a door opens
        Ring,           // a door station calls the client; ended: the station hangs up
        Call,           // a resident calls the client from the indoor monitor of a room; ended: hangs up
        IntercomAlarm,  // a door station or a room under it raises an alarm of its kind
        Swipe,          // a card is held to a reader of a door
        Ivs,            // the analysis of a video channel: an alarm for each rule saved on the device that
                        // the site's moving objects crossed since the last time
        Trait,          // a human-trait alarm with its pictures (person, face) on a video channel
    };
    std::string serialNumber;
    Kind kind = Motion;
    int alarmType = 3;       // Motion, Alarm and IntercomAlarm
    int index = 0;           // video channel, alarm input or door, from 0
    int room = 0;            // Call and IntercomAlarm: the room, 0 the station itself
    int reader = 0;          // Swipe: the reader of the door, from 0
    std::vector<std::string> cards;   // Swipe: the cards held in turn; empty: a card no controller holds,
                                      // another one at every read (UnknownCards)
    int humanObject = 1;     // Trait: what the pictures show, 1 a person with a face, 2 a person, 3 a face
    bool picture = false;    // Motion and Alarm: sent with a picture of the channel
    int64_t firstMs = 0;     // from the load to the first event
    int64_t periodMs = 0;    // from one event to the next
    int64_t durationMs = 0;  // from an event to its end (alarm ended, input back to normal, door closed)
};

// The site's own events: each scheduled event is raised through the site's test drivers (RaiseAlarm,
// SetAlarmInput, SetDoorOpen, RingDoorStation, CallFromIndoorMonitor, SwipeCard), so the client sees it
// exactly as what a test raises, then ended after its duration, again every period. Times run on the monotonic clock of the site's dispatcher, never the hour of
// day, so a clock change neither bunches nor skips events. Events of a device that is offline are left out.
//
// The schedule runs when the site file's <Schedule> has not enabled="false" and the process allows it
// (SetEnabled). Test fixtures switch it off for the whole process, so a test sees only what it raises.
class SiteSchedule
{
public:
    SiteSchedule(Site* site, Dispatcher* dispatcher);
    ~SiteSchedule();

    SiteSchedule(const SiteSchedule&) = delete;
    SiteSchedule& operator=(const SiteSchedule&) = delete;

    // Reads the <Schedule> element of a site file's root against the file's devices. No element: nothing
    // scheduled. False, with the reason in error, for an entry that names no device of the file, an unknown
    // kind, a channel, input or door the device does not have, or times that do not make a period.
    static bool Read(const pugi::xml_node& root, const std::vector<DeviceRecord>& devices,
                     std::vector<ScheduledEvent>* events, bool* enabled, QString* error);

    // Replaces what is scheduled; it runs from now when enabled and the process allows it.
    void Start(const std::vector<ScheduledEvent>& events, bool enabled);
    // Nothing is raised any more; what was raised and not ended yet stays as it is.
    void Stop();

    // For every site of this process: false stops the schedules and keeps later loads from starting
    // theirs; true starts what the loaded files enable. May be called before the site exists.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    void Run(uint64_t generation, size_t entry, int64_t occurrence, bool begin);
    // Raises (begin) or ends what the entry schedules; true when it began something that its end ends.
    bool Raise(size_t entry, const ScheduledEvent& event, int64_t occurrence, bool begin);
    bool RaiseIvs(size_t entry, const ScheduledEvent& event, bool begin);
    void PostLocked(uint64_t generation, size_t entry, int64_t occurrence, bool begin, int64_t dueMs);
    void RestartLocked();
    void CancelLocked();

    Site* m_site;
    Dispatcher* m_dispatcher;
    // Held while an event is raised, so that after Stop nothing more is.
    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::vector<ScheduledEvent> m_events;
    bool m_fileEnabled = false;
    uint64_t m_generation = 0;
    int64_t m_startMs = 0;
    std::vector<uint64_t> m_posted;   // the dispatcher's numbers of the tasks queued now
    // Analysis entries: the rules whose alarms are raised now (ended with the entry's end), and when the
    // channel's objects were last looked at; by entry. Only the running task touches them.
    std::map<size_t, std::vector<std::pair<int, std::string>>> m_ivsRaised;   // alarm type, rule name
    std::map<size_t, int64_t> m_ivsLookedMs;
    // The cards read at readers whose entry lists none.
    UnknownCards m_unknownCards;
};

} // namespace Sim
