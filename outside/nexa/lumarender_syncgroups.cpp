/*
 * Keeps several ports on one shared clock. A group holds time, speed, direction and pause state;
 * TickGroups moves its time, and PaintRecordPort then takes each member's frames up to that time.
 * A port belongs to at most one group, recorded both in its syncGroup and in the group's port
 * list, and Join and Leave change the two together. Handle 0 stands for no group.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

namespace Nexa {

uint64_t CRenderComponentImp::CreateSyncGroup(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return 0;
    const uint64_t handle = m_nextGroup++;
    SyncGroup& group = m_groups[handle];
    // The group starts from the port's direction, speed, pause state and shown time, so playback
    // does not jump. They are read before Join, which may make the port leave another group and so
    // change its speed and pause. With nothing shown yet, hasTime stays false and TickGroups finds
    // a time later.
    group.reverse = entry->reverseRender;
    group.factor = std::pow(2.0, entry->speedStep);
    group.paused = entry->paused || entry->stepping;
    if (entry->shownInPass && entry->shownTimeMs > 0) {
        group.timeMs = entry->shownTimeMs;
        group.hasTime = true;
    }
    Join(handle, port, *entry);
    return handle;
}

int CRenderComponentImp::AddSyncPort(uint64_t group, int port)
{
    Port* entry = Find(port);
    if (!entry || m_groups.count(group) == 0)
        return -1;
    Join(group, port, *entry);
    return 0;
}

int CRenderComponentImp::RemoveSyncPort(uint64_t group, int port)
{
    Port* entry = Find(port);
    // The port must be in this very group; membership of another one is refused and left intact.
    if (!entry || m_groups.count(group) == 0 || entry->syncGroup != group)
        return -1;
    Leave(port, *entry);
    return 0;
}

int CRenderComponentImp::SetPlaybackSpeed(uint64_t group, float factor, int)
{
    const auto it = m_groups.find(group);
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (it == m_groups.end() || !(factor > 0.0f) || factor > 16.0f)
        return -1;
    it->second.factor = factor;
    // The group clock uses the exact factor, while members store the nearest power of two. Factor
    // 3 has a log2 of about 1.58, so they get step 2.
    const int step = qBound(-4, int(std::lround(std::log2(double(factor)))), 4);
    for (int member : it->second.ports) {
        if (Port* entry = Find(member))
            entry->speedStep = step;
    }
    return 0;
}

// Returns 1 for success and 0 for an unknown group, unlike its neighbours. Resuming drops steps
// not yet made.
int CRenderComponentImp::PausePlayback(uint64_t group, int pause, int)
{
    const auto it = m_groups.find(group);
    if (it == m_groups.end())
        return 0;
    it->second.paused = pause != 0;
    if (!pause)
        it->second.pendingSteps = 0;
    it->second.tickNs = 0;
    return 1;
}

int CRenderComponentImp::StepPlayback(uint64_t group, int)
{
    const auto it = m_groups.find(group);
    if (it == m_groups.end())
        return -1;
    // A step also pauses the group, so its clock stands still afterwards until PausePlayback
    // resumes it.
    it->second.paused = true;
    ++it->second.pendingSteps;
    WakeNow();
    return 0;
}

int CRenderComponentImp::DestroySyncGroup(uint64_t group, int)
{
    const auto it = m_groups.find(group);
    if (it == m_groups.end())
        return -1;
    // A copy, because Leave removes each port from the group's own list. The group is erased last,
    // since Leave still reads its speed and pause state.
    const std::vector<int> members = it->second.ports;
    for (int member : members) {
        if (Port* entry = Find(member))
            Leave(member, *entry);
    }
    m_groups.erase(group);
    return 0;
}

void CRenderComponentImp::Join(uint64_t handle, int portNumber, Port& port)
{
    if (port.syncGroup == handle)
        return;
    // Leaving first keeps the port from being listed in two groups.
    if (port.syncGroup != 0)
        Leave(portNumber, port);
    port.syncGroup = handle;
    m_groups[handle].ports.push_back(portNumber);
}

// The port goes on by its own clock from where the group left it.
void CRenderComponentImp::Leave(int portNumber, Port& port)
{
    const auto it = m_groups.find(port.syncGroup);
    port.syncGroup = 0;
    // Frames owed and the old tick are dropped, so the port does not replay time the group has
    // already covered.
    port.dueFrames = 0;
    port.tickNs = 0;
    if (it == m_groups.end())
        return;
    std::vector<int>& ports = it->second.ports;
    ports.erase(std::remove(ports.begin(), ports.end(), portNumber), ports.end());
    // The port can run at powers of two only, so a group at factor 1.5 leaves it at step 1, double
    // speed.
    port.speedStep = qBound(-4, int(std::lround(std::log2(it->second.factor))), 4);
    port.paused = it->second.paused;
}

// Moves each group's clock: by the elapsed time at the group's speed, or by its frame steps while held;
// not at all while a member whose stream goes on has nothing to show (for a second at most).
void CRenderComponentImp::TickGroups(int64_t nowNs)
{
    for (auto& entry : m_groups) {
        SyncGroup& group = entry.second;
        const double elapsedMs = group.tickNs > 0 ? (nowNs - group.tickNs) / 1e6 : 0.0;
        // Set before the branches that skip the rest, so time spent waiting is not made up for
        // later.
        group.tickNs = nowNs;
        if (!group.hasTime) {
            for (int member : group.ports) {
                const Port* port = Find(member);
                // The first member that has shown a picture sets the group's time; the clock
                // starts moving on the next tick.
                if (port && port->shownInPass && port->shownTimeMs > 0) {
                    group.timeMs = port->shownTimeMs;
                    group.hasTime = true;
                    break;
                }
            }
            continue;
        }
        double advanceMs = 0;
        // Steps come before the pause and starvation checks, so they work while the group is held.
        if (group.pendingSteps > 0) {
            advanceMs = double(group.pendingSteps * RECORD_FRAME_MS);
            group.pendingSteps = 0;
        } else if (!group.paused) {
            if (GroupStarved(group)) {
                if (group.starvedSinceNs == 0)
                    group.starvedSinceNs = nowNs;
                // After the hold runs out the clock moves on despite the empty queue.
                // starvedSinceNs is kept, so a new hold starts only after the members have had
                // data again.
                if (nowNs - group.starvedSinceNs < kSyncHoldNs)
                    continue;
            } else {
                group.starvedSinceNs = 0;
            }
            advanceMs = elapsedMs * group.factor;
        }
        // Parts of a millisecond are carried over: 16.7 ms at factor 0.5 is 8.35, so the time
        // moves by 8 and 0.35 waits.
        group.dueMs += advanceMs;
        const int64_t whole = int64_t(group.dueMs);
        group.dueMs -= double(whole);
        group.timeMs += group.reverse ? -whole : whole;
    }
}

bool CRenderComponentImp::GroupStarved(const SyncGroup& group) const
{
    // m_frameMutex is not recursive, so the caller must not hold it already.
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    for (int member : group.ports) {
        const auto port = m_ports.find(member);
        if (port == m_ports.end() || !port->second.started)
            continue;
        const auto it = m_latest.find(port->second.session);
        // Stopped ports, ended sessions and sessions without a picture source do not hold the
        // group back.
        if (it != m_latest.end() && it->second.pictures && !it->second.ended && it->second.queue.Empty())
            return true;
    }
    return false;
}

} // namespace Nexa
