#include "sim/simptz.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QFileInfo>

#include "sim/simdevicestate.h"

namespace Sim {

namespace {
const double kLensStepsPerSecond = 20.0;
} // namespace

double PtzDomes::Wrap(double pan)
{
    pan = std::fmod(pan, 360.0);
    return pan < 0 ? pan + 360.0 : pan;
}

PtzDomes* PtzDomes::Instance()
{
    static PtzDomes domes;
    return &domes;
}

PtzPosition PtzDomes::Advance(PtzPosition p, int pan, int tilt, int speed, int zoom, int focus, int iris,
                              double seconds)
{
    const double degrees = speed * kDegreesPerSpeedStep * seconds;
    p.pan = Wrap(p.pan + pan * degrees);
    p.tilt = std::clamp(p.tilt + tilt * degrees, 0.0, 90.0);
    p.zoom = std::clamp(p.zoom * std::pow(2.0, zoom * seconds / 2.0), 1.0, 30.0);
    p.focus = std::clamp(p.focus + focus * kLensStepsPerSecond * seconds, 0.0, 100.0);
    p.iris = std::clamp(p.iris + iris * kLensStepsPerSecond * seconds, 0.0, 100.0);
    return p;
}

PtzPosition PtzDomes::At(const Dome& dome, Clock::time_point now)
{
    if (dome.functions.scanning || dome.functions.runningPattern)
        return FunctionAt(dome, now);
    const double seconds = std::chrono::duration<double>(now - dome.since).count();
    return Advance(dome.position, dome.panDirection, dome.tiltDirection, dome.speed, dome.zoomDirection,
                   dome.focusDirection, dome.irisDirection, seconds);
}

PtzDomes::Dome& PtzDomes::Settle(const std::string& serial, int channel)
{
    const auto key = std::make_pair(serial, channel);
    auto it = m_domes.find(key);
    const Clock::time_point now = Clock::now();
    if (it == m_domes.end()) {
        it = m_domes.emplace(key, Dome()).first;
        m_count = int(m_domes.size());
    } else {
        it->second.position = At(it->second, now);
        if (it->second.functions.scanning)
            it->second.scanTravel += it->second.functionSpeed * kDegreesPerSpeedStep *
                                     std::chrono::duration<double>(now - it->second.since).count();
    }
    it->second.since = now;
    return it->second;
}

void PtzDomes::Move(const std::string& serial, int channel, int panDirection, int tiltDirection, int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    if (panDirection || tiltDirection)
        EndCruise(std::make_pair(serial, channel));
    dome.panDirection = std::clamp(panDirection, -1, 1);
    dome.tiltDirection = std::clamp(tiltDirection, -1, 1);
    dome.speed = std::clamp(speed, 1, 8);
    Record(dome);
}

bool PtzDomes::SetMoveSpeed(const std::string& serial, int channel, int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_domes.find(std::make_pair(serial, channel));
    if (it == m_domes.end())
        return false;
    const Dome& found = it->second;
    const Functions& f = found.functions;
    if ((!found.panDirection && !found.tiltDirection) || f.autoRotating || f.scanning || f.runningPattern)
        return false;
    Dome& dome = Settle(serial, channel);
    dome.speed = std::clamp(speed, 1, 8);
    Record(dome);
    return true;
}

void PtzDomes::MoveLens(const std::string& serial, int channel, Lens lens, int direction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    const int d = std::clamp(direction, -1, 1);
    if (d != 0)
        EndFunctions(dome);
    (lens == Zoom ? dome.zoomDirection : lens == Focus ? dome.focusDirection : dome.irisDirection) = d;
    Record(dome);
}

void PtzDomes::DriveLens(const std::string& serial, int channel, double zoomFraction, double focusFraction,
                         int busyMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    dome.zoomDirection = dome.focusDirection = 0;
    if (zoomFraction >= 0)
        dome.position.zoom = 1.0 + 29.0 * std::clamp(zoomFraction, 0.0, 1.0);
    if (focusFraction >= 0)
        dome.position.focus = 100.0 * std::clamp(focusFraction, 0.0, 1.0);
    dome.lensBusyUntil = Clock::now() + std::chrono::milliseconds(std::max(0, busyMs));
    Record(dome);
}

bool PtzDomes::LensState(const std::string& serial, int channel, double* zoomFraction, double* focusFraction) const
{
    PtzPosition p;
    bool busy = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_domes.find(std::make_pair(serial, channel));
        if (it != m_domes.end()) {
            p = At(it->second, Clock::now());
            busy = Clock::now() < it->second.lensBusyUntil;
        }
    }
    if (zoomFraction)
        *zoomFraction = (p.zoom - 1.0) / 29.0;
    if (focusFraction)
        *focusFraction = p.focus / 100.0;
    return busy;
}

void PtzDomes::Stop(const std::string& serial, int channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    dome.panDirection = dome.tiltDirection = 0;
    dome.zoomDirection = dome.focusDirection = dome.irisDirection = 0;
    Record(dome);
}

void PtzDomes::Turn(const std::string& serial, int channel, double panDegrees, double tiltDegrees,
                    double zoomFactor)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    EndCruise(std::make_pair(serial, channel));
    dome.position.pan = Wrap(dome.position.pan + panDegrees);
    dome.position.tilt = std::clamp(dome.position.tilt + tiltDegrees, 0.0, 90.0);
    if (zoomFactor > 0)
        dome.position.zoom = std::clamp(dome.position.zoom * zoomFactor, 1.0, 30.0);
    Record(dome);
}

void PtzDomes::TurnTo(const std::string& serial, int channel, double panDegrees, double tiltDegrees, double zoom)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    EndCruise(std::make_pair(serial, channel));
    // A move under way ends where the dome is sent.
    dome.panDirection = dome.tiltDirection = dome.zoomDirection = 0;
    dome.position.pan = Wrap(panDegrees);
    dome.position.tilt = std::clamp(tiltDegrees, 0.0, 90.0);
    if (zoom > 0)
        dome.position.zoom = std::clamp(zoom, 1.0, 30.0);
    Record(dome);
}

void PtzDomes::ToLocation(const PtzPosition& position, int* x, int* y, int* z)
{
    if (x)
        *x = int(std::lround(Wrap(position.pan) * 10)) % 3600;
    if (y)
        *y = int(std::lround(std::clamp(position.tilt, 0.0, 90.0) * 10));
    if (z)
        *z = int(std::lround(std::clamp(position.zoom, 1.0, 30.0)));
}

PtzPosition PtzDomes::FromLocation(int x, int y, int z)
{
    PtzPosition p;
    p.pan = Wrap(x / 10.0);
    p.tilt = std::clamp(y / 10.0, 0.0, 90.0);
    p.zoom = std::clamp(double(z), 1.0, 30.0);
    return p;
}

bool PtzDomes::Position(const std::string& serial, int channel, PtzPosition* position) const
{
    if (m_count == 0) {
        if (position)
            *position = PtzPosition();
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_domes.find(std::make_pair(serial, channel));
    if (position)
        *position = it == m_domes.end() ? PtzPosition() : At(it->second, Clock::now());
    return it != m_domes.end();
}

bool PtzDomes::IsMoving(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_domes.find(std::make_pair(serial, channel));
    if (it == m_domes.end())
        return false;
    const Dome& d = it->second;
    return d.panDirection || d.tiltDirection || d.zoomDirection || d.focusDirection || d.irisDirection;
}

QString PtzDomes::Caption(const std::string& serial, int channel) const
{
    PtzPosition p;
    if (!Position(serial, channel, &p))
        return QString();
    return CaptionOf(p);
}

QString PtzDomes::CaptionOf(const PtzPosition& p)
{
    return QStringLiteral("PTZ P %1 T %2 Z %3x")
        .arg(p.pan, 0, 'f', 1)
        .arg(p.tilt, 0, 'f', 1)
        .arg(p.zoom, 0, 'f', 1);
}

void PtzDomes::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only where the presets were kept: a configuration folder that is no longer in use is left alone, and
    // a dome that was only asked writes no file.
    for (const auto& kept : m_keptFiles) {
        if (DeviceStateStore::FileOf(kept.first) != kept.second || !QFileInfo::exists(kept.second))
            continue;
        m_presets.erase(m_presets.lower_bound(Key(kept.first, INT_MIN)), m_presets.upper_bound(Key(kept.first, INT_MAX)));
        m_cruises.erase(m_cruises.lower_bound(Key(kept.first, INT_MIN)), m_cruises.upper_bound(Key(kept.first, INT_MAX)));
        KeepLocked(kept.first);
    }
    m_domes.clear();
    m_count = 0;
    m_presets.clear();
    m_lastPresets.clear();
    m_refusals.clear();
    m_cruises.clear();
    m_cruiseRuns.clear();
    m_cruiseSecondMs = 1000;
    m_keptFiles.clear();
}

} // namespace Sim
