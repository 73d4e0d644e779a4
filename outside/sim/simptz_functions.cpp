// The functions of the site's domes: auto-rotation, scan between limits, recorded patterns, wiper, light,
// numbered auxiliary commands and the on-screen menu.
#include <algorithm>
#include <cmath>

#include "sim/simptz.h"

namespace Sim {

namespace {
const int kFirstPattern = 1;
const int kLastPattern = 5;
const int kFirstAux = 1;
const int kLastAux = 255;
// Limits closer than this make no arc: the scan then turns the whole circle.
const double kSmallestArc = 0.01;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}
} // namespace

PtzPosition PtzDomes::FunctionAt(const Dome& dome, Clock::time_point now)
{
    const Functions& f = dome.functions;
    if (f.runningPattern) {
        const auto it = dome.patterns.find(f.runningPattern);
        if (it == dome.patterns.end() || it->second.keys.empty())
            return dome.position;
        const Dome::Pattern& pattern = it->second;
        double at = Seconds(now - dome.replayStart);
        if (pattern.duration > 0)
            at = std::fmod(at, pattern.duration);
        // The last keyframe at or before the replay's time, moving on as it did while recorded.
        auto key = pattern.keys.begin();
        for (auto k = pattern.keys.begin(); k != pattern.keys.end() && k->offset <= at; ++k)
            key = k;
        return Advance(key->position, key->pan, key->tilt, key->speed, key->zoom, key->focus, key->iris,
                       at - key->offset);
    }

    PtzPosition p = dome.position;
    const double degrees = dome.functionSpeed * kDegreesPerSpeedStep * Seconds(now - dome.since);
    const double arc = Wrap(f.rightLimit - f.leftLimit);
    if (!f.hasLeftLimit || !f.hasRightLimit || arc < kSmallestArc) {
        p.pan = Wrap(p.pan + degrees);
        return p;
    }
    // To and fro: right from the left limit over the arc, then back.
    const double travel = std::fmod(dome.scanTravel + degrees, 2 * arc);
    p.pan = Wrap(f.leftLimit + (travel <= arc ? travel : 2 * arc - travel));
    return p;
}

void PtzDomes::Record(Dome& dome)
{
    if (!dome.functions.recordingPattern)
        return;
    Dome::Keyframe key;
    key.offset = Seconds(dome.since - dome.recordStart);
    key.position = dome.position;
    key.pan = dome.panDirection;
    key.tilt = dome.tiltDirection;
    key.speed = dome.speed;
    key.zoom = dome.zoomDirection;
    key.focus = dome.focusDirection;
    key.iris = dome.irisDirection;
    dome.taking.keys.push_back(key);
}

// Called after Settle, so the position already holds where the function had brought the dome.
void PtzDomes::EndFunctions(Dome& dome)
{
    Functions& f = dome.functions;
    if (f.autoRotating) {
        f.autoRotating = false;
        dome.panDirection = dome.tiltDirection = 0;
    }
    f.scanning = false;
    f.runningPattern = 0;
}

void PtzDomes::AutoRotate(const std::string& serial, int channel, bool on, int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    if (on) {
        dome.functions.autoRotating = true;
        dome.panDirection = 1;
        dome.tiltDirection = 0;
        dome.speed = std::clamp(speed, 1, 8);
    }
    Record(dome);
}

bool PtzDomes::SetScanLimit(const std::string& serial, int channel, int side)
{
    if (side != 0 && side != 1)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    Functions& f = dome.functions;
    (side == 0 ? f.leftLimit : f.rightLimit) = dome.position.pan;
    (side == 0 ? f.hasLeftLimit : f.hasRightLimit) = true;
    return true;
}

void PtzDomes::Scan(const std::string& serial, int channel, bool on, int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    if (!on)
        return;
    Functions& f = dome.functions;
    dome.panDirection = dome.tiltDirection = 0;
    f.scanning = true;
    dome.functionSpeed = std::clamp(speed, 1, 8);
    // The sweep goes on from where the dome looks when that lies on the arc, else from the left limit.
    const double arc = Wrap(f.rightLimit - f.leftLimit);
    const double along = Wrap(dome.position.pan - f.leftLimit);
    dome.scanTravel = along <= arc ? along : 0.0;
    if (f.hasLeftLimit && f.hasRightLimit && along > arc)
        dome.position.pan = f.leftLimit;
}

bool PtzDomes::MemorizePattern(const std::string& serial, int channel, bool start, int pattern)
{
    if (pattern < kFirstPattern || pattern > kLastPattern)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    Functions& f = dome.functions;
    if (start) {
        EndFunctions(dome);
        f.recordingPattern = pattern;
        dome.recordStart = dome.since;
        dome.taking = Dome::Pattern();
        Record(dome);
        return true;
    }
    if (f.recordingPattern != pattern)
        return false;
    dome.taking.duration = Seconds(dome.since - dome.recordStart);
    dome.patterns[pattern] = dome.taking;
    dome.taking = Dome::Pattern();
    f.recordedPatterns.insert(pattern);
    f.recordingPattern = 0;
    return true;
}

bool PtzDomes::RunPattern(const std::string& serial, int channel, bool start, int pattern)
{
    if (pattern < kFirstPattern || pattern > kLastPattern)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    Functions& f = dome.functions;
    if (!start) {
        if (f.runningPattern == pattern)
            f.runningPattern = 0;
        return true;
    }
    if (!dome.patterns.count(pattern) || f.recordingPattern)
        return false;
    EndFunctions(dome);
    dome.panDirection = dome.tiltDirection = 0;
    dome.zoomDirection = dome.focusDirection = dome.irisDirection = 0;
    f.runningPattern = pattern;
    dome.replayStart = dome.since;
    return true;
}

void PtzDomes::SetWiper(const std::string& serial, int channel, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Settle(serial, channel).functions.wiper = on;
}

void PtzDomes::SetLight(const std::string& serial, int channel, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Settle(serial, channel).functions.light = on;
}

bool PtzDomes::SetAux(const std::string& serial, int channel, int number, bool on)
{
    if (number < kFirstAux || number > kLastAux)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::set<int>& aux = Settle(serial, channel).functions.auxOn;
    if (on)
        aux.insert(number);
    else
        aux.erase(number);
    return true;
}

void PtzDomes::OpenMenu(const std::string& serial, int channel, bool open)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Functions& f = Settle(serial, channel).functions;
    f.menuOpen = open;
    f.menuRow = f.menuColumn = 0;
}

bool PtzDomes::MoveMenuCursor(const std::string& serial, int channel, int direction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Functions& f = Settle(serial, channel).functions;
    if (!f.menuOpen || direction < 1 || direction > 4)
        return false;
    if (direction <= 2)
        f.menuRow = std::clamp(f.menuRow + (direction == 1 ? -1 : 1), 0, kMenuRows - 1);
    else
        f.menuColumn = std::clamp(f.menuColumn + (direction == 3 ? -1 : 1), 0, kMenuColumns - 1);
    return true;
}

bool PtzDomes::ConfirmMenu(const std::string& serial, int channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Functions& f = Settle(serial, channel).functions;
    if (!f.menuOpen)
        return false;
    f.menuConfirmedRows.push_back(f.menuRow);
    return true;
}

PtzDomes::Functions PtzDomes::FunctionsOf(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_domes.find(std::make_pair(serial, channel));
    return it == m_domes.end() ? Functions() : it->second.functions;
}

} // namespace Sim
