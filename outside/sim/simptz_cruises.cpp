// The cruises of the site's domes: stored per channel, and run on a timer that takes the dome from preset to
// preset with the stay times.
#include <algorithm>

#include "sim/simdispatcher.h"
#include "sim/simptz.h"

namespace Sim {

namespace {
const int kFirstCruise = 1;
const int kLastCruise = 8;
const int kFirstPreset = 1;
const int kLastPreset = 255;
} // namespace

// Out of line: the cruise timer is only declared in the header.
PtzDomes::PtzDomes() = default;
PtzDomes::~PtzDomes() = default;

bool PtzDomes::SetCruise(const std::string& serial, int channel, int number, const Cruise& cruise)
{
    if (number < kFirstCruise || number > kLastCruise)
        return false;
    for (const CruisePoint& point : cruise.points)
        if (point.preset < kFirstPreset || point.preset > kLastPreset)
            return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    m_cruises[std::make_pair(serial, channel)][number] = cruise;
    KeepLocked(serial);
    return true;
}

std::map<int, PtzDomes::Cruise> PtzDomes::Cruises(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    const auto it = m_cruises.find(std::make_pair(serial, channel));
    return it != m_cruises.end() ? it->second : std::map<int, Cruise>();
}

bool PtzDomes::StartCruise(const std::string& serial, int channel, int number)
{
    const Key key(serial, channel);
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        LoadKeptLocked(serial);
        const auto cruises = m_cruises.find(key);
        if (cruises == m_cruises.end())
            return false;
        const auto cruise = cruises->second.find(number);
        if (cruise == cruises->second.end())
            return false;
        const auto& presets = m_presets[key];
        const bool reachable = std::any_of(cruise->second.points.begin(), cruise->second.points.end(),
                                           [&presets](const CruisePoint& p) { return presets.count(p.preset) > 0; });
        if (!reachable)
            return false;
        CruiseRun& run = m_cruiseRuns[key];
        run = CruiseRun();
        run.number = number;
        run.generation = generation = ++m_cruiseGeneration;
        if (!m_cruiseTimer)
            m_cruiseTimer.reset(new Dispatcher("ptzcruise"));
    }
    // The first point is reached before the start returns, as a dome turns at once.
    CruiseStep(key, generation);
    return true;
}

bool PtzDomes::StopCruise(const std::string& serial, int channel, int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Key key(serial, channel);
    const auto run = m_cruiseRuns.find(key);
    if (run != m_cruiseRuns.end() && run->second.number == number)
        m_cruiseRuns.erase(run);
    return true;
}

int PtzDomes::RunningCruise(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto run = m_cruiseRuns.find(std::make_pair(serial, channel));
    return run != m_cruiseRuns.end() ? run->second.number : 0;
}

std::vector<int> PtzDomes::CruiseVisits(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto run = m_cruiseRuns.find(std::make_pair(serial, channel));
    return run != m_cruiseRuns.end() ? run->second.visits : std::vector<int>();
}

void PtzDomes::SetCruiseSecondMs(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cruiseSecondMs = std::max(1, ms);
}

void PtzDomes::EndCruise(const Key& key)
{
    m_cruiseRuns.erase(key);
}

// Takes the dome to the next point whose preset still exists and sets the timer for its stay; a run that
// was stopped or restarted meanwhile (another generation) ends here.
void PtzDomes::CruiseStep(const Key& key, uint64_t generation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto run = m_cruiseRuns.find(key);
    if (run == m_cruiseRuns.end() || run->second.generation != generation)
        return;
    const std::vector<CruisePoint> points = m_cruises[key][run->second.number].points;
    const auto& presets = m_presets[key];
    for (size_t tried = 0; tried < points.size(); ++tried) {
        const size_t index = (run->second.next + tried) % points.size();
        const auto preset = presets.find(points[index].preset);
        if (preset == presets.end())
            continue;
        Dome& dome = Settle(key.first, key.second);
        dome.panDirection = dome.tiltDirection = 0;
        dome.zoomDirection = dome.focusDirection = dome.irisDirection = 0;
        dome.position = preset->second.position;
        run->second.visits.push_back(points[index].preset);
        run->second.next = (index + 1) % points.size();
        const int stayMs = std::max(1, points[index].staySeconds) * m_cruiseSecondMs;
        m_cruiseTimer->Post(stayMs, [this, key, generation] { CruiseStep(key, generation); });
        return;
    }
    // Every preset of the cruise is gone: the dome stops cruising.
    m_cruiseRuns.erase(run);
}

} // namespace Sim
