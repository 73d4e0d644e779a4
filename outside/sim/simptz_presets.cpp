// The presets of the site's domes and the refusals tests inject into the PTZ component's operations.
#include "sim/simptz.h"

namespace Sim {

namespace {
// LoadKeptLocked accepts the same range, so a preset that can be set is also read back after a
// restart.
const int kFirstPreset = 1;
const int kLastPreset = 255;
} // namespace

// Stores the dome's position at this moment under the number, replacing any preset already there.
// Loading comes first because KeepLocked writes out everything in memory for the device.
bool PtzDomes::SetPreset(const std::string& serial, int channel, int number, const std::string& name)
{
    if (number < kFirstPreset || number > kLastPreset)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    Dome& dome = Settle(serial, channel);
    Preset& preset = m_presets[std::make_pair(serial, channel)][number];
    preset.position = dome.position;
    preset.name = name;
    KeepLocked(serial);
    return true;
}

bool PtzDomes::DeletePreset(const std::string& serial, int channel, int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    const auto it = m_presets.find(std::make_pair(serial, channel));
    // erase returns how many entries it removed, so a number that was never set gives false and
    // nothing is written.
    if (it == m_presets.end() || it->second.erase(number) == 0)
        return false;
    KeepLocked(serial);
    return true;
}

// Moves the dome to the preset in one step, with no travel time. The preset is looked up before
// the dome is touched, so an unknown number leaves a running movement or cruise as it was.
bool PtzDomes::GotoPreset(const std::string& serial, int channel, int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    const auto it = m_presets.find(std::make_pair(serial, channel));
    if (it == m_presets.end())
        return false;
    const auto preset = it->second.find(number);
    if (preset == it->second.end())
        return false;
    Dome& dome = Settle(serial, channel);
    EndFunctions(dome);
    EndCruise(std::make_pair(serial, channel));
    // All five directions are zeroed before the position is replaced, so no earlier movement
    // carries the dome on from the preset.
    dome.panDirection = dome.tiltDirection = 0;
    dome.zoomDirection = dome.focusDirection = dome.irisDirection = 0;
    dome.position = preset->second.position;
    Record(dome);
    // Held in memory only; KeepLocked does not write it.
    m_lastPresets[std::make_pair(serial, channel)] = number;
    return true;
}

// Gives 0 when no preset was called, which cannot be mistaken for a preset because numbers start
// at 1. Nothing is loaded, as the last preset is not in the state file.
int PtzDomes::LastPreset(const std::string& serial, int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_lastPresets.find(std::make_pair(serial, channel));
    return it == m_lastPresets.end() ? 0 : it->second;
}

std::map<int, std::string> PtzDomes::Presets(const std::string& serial, int channel) const
{
    std::map<int, std::string> names;
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    const auto it = m_presets.find(std::make_pair(serial, channel));
    if (it != m_presets.end())
        for (const auto& preset : it->second)
            names[preset.first] = preset.second.name;
    return names;
}

// The position pointer may be null, for a caller that only asks whether the preset exists.
bool PtzDomes::PresetPosition(const std::string& serial, int channel, int number, PtzPosition* position) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadKeptLocked(serial);
    const auto it = m_presets.find(std::make_pair(serial, channel));
    if (it == m_presets.end())
        return false;
    const auto preset = it->second.find(number);
    if (preset == it->second.end())
        return false;
    if (position)
        *position = preset->second.position;
    return true;
}

// Counts add up: two calls with 2 leave four refusals. Zero or a negative count clears what is
// pending for the operation.
void PtzDomes::RefuseNext(const std::string& operation, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (times > 0)
        m_refusals[operation] += times;
    else
        m_refusals.erase(operation);
}

// Uses up one refusal. With a count of 2, the first call leaves 1, the second removes the entry,
// and both return true; the third returns false.
bool PtzDomes::TakeRefusal(const std::string& operation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_refusals.find(operation);
    if (it == m_refusals.end())
        return false;
    if (--it->second <= 0)
        m_refusals.erase(it);
    return true;
}

} // namespace Sim
