#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "meridlogic/masterslaveinfo.h"

namespace Sim {
class Dispatcher;
}

namespace MeridLogic {

// What a master camera does with its domes while it tracks. From the start (11) until the stop (12) it keeps
// the record's callback and user data and drives the domes by itself: a slave without a target follows an
// object of the master's analysis. A point (7), a rectangle (8, its centre) or an object (9) given to a slave
// turns that dome toward it through the master's stored calibration; an object is followed as it moves. The
// object a dome starts to follow is reported through the callback on the library's thread; once the stop has
// returned no report comes any more. 2 stops the domes. Any thread.
class MasterSlaveTracker : public std::enable_shared_from_this<MasterSlaveTracker>
{
public:
    // A dome of the master: the site's device and video channel behind a slave's channel id.
    struct Dome
    {
        std::string serial;
        int channel = 0;
    };

    static constexpr int kMaxSlaves = 4;
    // How often a followed object is looked for again and the dome turned after it.
    static constexpr int kStepMs = 200;

    MasterSlaveTracker(const std::string& masterSerial, int masterChannel, Sim::Dispatcher* dispatcher);

    // One request of the record; domes are the record's slaves in order (an empty serial: a dome the site
    // does not know). Codes other than 2, 7, 8, 9, 11 and 12 change nothing.
    void Take(int code, const MasterSlaveInfo_t& info, const std::vector<Dome>& domes);
    bool IsTracking() const;
    // The object slave index follows now, 0 for none.
    int FollowedObject(int slaveIndex) const;

private:
    enum class Target { None, Point, Object };
    struct Slave
    {
        Target target = Target::None;
        int x = 0;   // a point, 0..8192 of the master picture
        int y = 0;
        int objectId = 0;
        bool reported = false;
        bool chosen = false;   // picked by the camera itself, not by the operator
    };

    // On the library's thread: turns the domes toward their targets and reports new objects.
    void Step();
    void ScheduleLocked(int delayMs);
    void PickObjectsLocked(int64_t nowMs);
    // Turns the dome of slave k toward the point through the calibration of that slave, when there is one.
    void TurnLocked(int k, int x, int y) const;

    const std::string m_masterSerial;
    const int m_masterChannel;
    Sim::Dispatcher* const m_dispatcher;

    // Held while reporting too: a stop waits for a report under way.
    mutable std::recursive_mutex m_mutex;
    bool m_tracking = false;
    bool m_scheduled = false;
    MasterSlaveCallback m_callback = nullptr;
    void* m_userData = nullptr;
    MasterSlaveInfo_t m_record;   // the last record received: its slaves pick the calibration entries
    std::vector<Dome> m_domes;
    std::array<Slave, kMaxSlaves> m_slaves;
};

} // namespace MeridLogic
