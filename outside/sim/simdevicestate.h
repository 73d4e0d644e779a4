#pragma once

#include <mutex>
#include <string>

#include <QString>

namespace Sim {

// What the site's devices keep on their own, as real devices keep it in their flash across restarts of the
// client: walls and the windows their screens show, saved plans, the presets and cruises of domes. One file
// per device in the configuration folder, "SimSite/<serial number>.xml": a root <DeviceState> with one
// element per kind of state, whose children are what the owner of that state wrote. A file is replaced whole
// on every change; a missing or unreadable file is a device that keeps nothing yet. Any thread.
class DeviceStateStore
{
public:
    static DeviceStateStore* Instance();

    // The children of the device's section as XML text; false when the device keeps no such section.
    bool Read(const std::string& serialNumber, const std::string& section, std::string* xml) const;
    // Replaces the section (an empty text keeps an empty section: the device holds none of it); false when
    // the serial number is empty or the file could not be written, which leaves the old file as it was.
    bool Write(const std::string& serialNumber, const std::string& section, const std::string& xml);

    // The folder and the file of a device (a serial number's characters other than letters, digits, "-"
    // and "_" become "_", so a file name never leaves the folder).
    static QString Folder();
    static QString FileOf(const std::string& serialNumber);

private:
    DeviceStateStore() = default;
    mutable std::mutex m_mutex;
};

} // namespace Sim
