// What the site's domes keep across restarts of the client: the presets and cruises of every channel, in
// the dome's own state file.
#include <sstream>

#include <pugixml.hpp>

#include "sim/simdevicestate.h"
#include "sim/simptz.h"

namespace Sim {

namespace {
// The two sections are stored apart in the device's state, so one can be read when the other is
// missing or malformed.
const char kPresetSection[] = "Presets";
const char kCruiseSection[] = "Cruises";

// A section holds sibling elements with no common root. The added "s" element supplies one, so a
// section with no presets or cruises at all still parses, and LoadKeptLocked looks for its entries
// under that element.
bool ParseSection(const std::string& xml, pugi::xml_document* document)
{
    return document->load_string(("<s>" + xml + "</s>").c_str());
}

// The counterpart of ParseSection: prints the top-level elements one after another, unindented and
// without the wrapping "s", which is added again on reading.
std::string Text(const pugi::xml_document& document)
{
    std::ostringstream text;
    for (const pugi::xml_node node : document.children())
        node.print(text, "", pugi::format_raw);
    return text.str();
}
} // namespace

// Brings a device's presets and cruises into memory once. The caller must hold m_mutex. It is
// const because queries load on demand too, so the maps it fills have to be mutable.
void PtzDomes::LoadKeptLocked(const std::string& serial) const
{
    if (m_keptFiles.count(serial) > 0)
        return;
    DeviceStateStore* store = DeviceStateStore::Instance();
    // The entry marks the device as loaded before anything is read. A section that cannot be read
    // is therefore not tried again on each call, until DropMemory removes the mark.
    m_keptFiles[serial] = DeviceStateStore::FileOf(serial);
    std::string xml;
    pugi::xml_document presets;
    if (store->Read(serial, kPresetSection, &xml) && ParseSection(xml, &presets)) {
        for (const pugi::xml_node node : presets.child("s").children("Preset")) {
            Preset preset;
            preset.name = node.attribute("name").as_string();
            preset.position.pan = node.attribute("pan").as_double(0.0);
            preset.position.tilt = node.attribute("tilt").as_double(0.0);
            // Attributes that are missing fall back to a resting view: zoom 1, focus and iris at
            // 50.
            preset.position.zoom = node.attribute("zoom").as_double(1.0);
            preset.position.focus = node.attribute("focus").as_double(50.0);
            preset.position.iris = node.attribute("iris").as_double(50.0);
            const int number = node.attribute("number").as_int(0);
            // A missing number reads as 0 and is dropped along with any other outside 1 to 255. If
            // a number occurs twice on one channel, the later element wins.
            if (number >= 1 && number <= 255)
                m_presets[Key(serial, node.attribute("channel").as_int(0))][number] = preset;
        }
    }
    pugi::xml_document cruises;
    if (store->Read(serial, kCruiseSection, &xml) && ParseSection(xml, &cruises)) {
        for (const pugi::xml_node node : cruises.child("s").children("Cruise")) {
            Cruise cruise;
            cruise.name = node.attribute("name").as_string();
            // Points keep their document order, which is the order of the cruise.
            for (const pugi::xml_node point : node.children("Point"))
                cruise.points.push_back({point.attribute("preset").as_int(0), point.attribute("stay").as_int(0)});
            const int number = node.attribute("number").as_int(0);
            if (number >= 1 && number <= 8)
                m_cruises[Key(serial, node.attribute("channel").as_int(0))][number] = cruise;
        }
    }
}

// Rewrites both sections whole from memory. The caller holds m_mutex and must have called
// LoadKeptLocked first, or stored entries not yet in memory would be lost.
void PtzDomes::KeepLocked(const std::string& serial) const
{
    pugi::xml_document presets;
    for (const auto& channel : m_presets) {
        // The maps hold the domes of all devices, keyed by serial number and channel, so the other
        // devices are passed over.
        if (channel.first.first != serial)
            continue;
        for (const auto& entry : channel.second) {
            pugi::xml_node node = presets.append_child("Preset");
            // One section serves all channels of the device: preset 3 on channels 0 and 1 becomes
            // two elements with the same number and different channels.
            node.append_attribute("channel") = channel.first.second;
            node.append_attribute("number") = entry.first;
            node.append_attribute("name") = entry.second.name.c_str();
            node.append_attribute("pan") = entry.second.position.pan;
            node.append_attribute("tilt") = entry.second.position.tilt;
            node.append_attribute("zoom") = entry.second.position.zoom;
            node.append_attribute("focus") = entry.second.position.focus;
            node.append_attribute("iris") = entry.second.position.iris;
        }
    }
    pugi::xml_document cruises;
    for (const auto& channel : m_cruises) {
        if (channel.first.first != serial)
            continue;
        for (const auto& entry : channel.second) {
            pugi::xml_node node = cruises.append_child("Cruise");
            node.append_attribute("channel") = channel.first.second;
            node.append_attribute("number") = entry.first;
            node.append_attribute("name") = entry.second.name.c_str();
            for (const CruisePoint& point : entry.second.points) {
                pugi::xml_node p = node.append_child("Point");
                p.append_attribute("preset") = point.preset;
                p.append_attribute("stay") = point.staySeconds;
            }
        }
    }
    DeviceStateStore* store = DeviceStateStore::Instance();
    // Both are written even when a document has no elements, so that deleting the last preset
    // reaches the store as well.
    store->Write(serial, kPresetSection, Text(presets));
    store->Write(serial, kCruiseSection, Text(cruises));
    m_keptFiles[serial] = DeviceStateStore::FileOf(serial);
}

// Leaves the domes as after a restart. Clearing m_keptFiles is what makes the next LoadKeptLocked
// read the state again; without it the presets would stay gone. Refusals still pending are left in
// place.
void PtzDomes::DropMemory()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_domes.clear();
    m_count = 0;
    m_presets.clear();
    m_lastPresets.clear();
    m_cruises.clear();
    m_cruiseRuns.clear();
    m_keptFiles.clear();
}

} // namespace Sim
