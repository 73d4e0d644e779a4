#pragma once

#include <mutex>
#include <string>

#include <QByteArray>
#include <QString>

namespace pugi {
class xml_document;
}

namespace Sim {

// What the site's devices keep on their own, as real devices keep it in their flash across restarts of the
// client: walls and the windows their screens show, saved plans, the presets and cruises of domes, the cards
// of controllers and door stations, a station's records. One file per device in the configuration folder,
// "SimSite/<serial number>.xml": a root <DeviceState> with one element per kind of state, whose children are
// what the owner of that state wrote. Any thread.
//
// The files hold card and door passwords (scrambled) and the persons of a site, so the folder and the files
// are the owner's alone. A file is replaced whole on every change, and beside it lies a copy of the last
// state written ("<file>.bak"). A file that does not read (not XML, not a device state, too large, nested
// deeper than a device's state ever is) is set aside under a dated name and put back from that copy; without
// a good copy the device keeps nothing from then on, and the damaged file stays where it was set aside.
class DeviceStateStore
{
public:
    // Bounds of a state file: no device's state comes near them.
    static constexpr qint64 kMostBytes = qint64(256) << 20;
    static constexpr int kMostLevels = 32;        // of elements, <DeviceState> included
    static constexpr qint64 kMostMarkup = 8 << 20;  // "<" in a file: bounds the elements it can make

    static DeviceStateStore* Instance();

    // The children of the device's section as XML text; false when the device keeps no such section.
    bool Read(const std::string& serialNumber, const std::string& section, std::string* xml) const;
    // Replaces the section (an empty text keeps an empty section: the device holds none of it); false when
    // the serial number or section is empty, the text is no XML or nests too deep, or the file could not be
    // written (or a damaged file could not be set aside), which leaves the files as they were.
    bool Write(const std::string& serialNumber, const std::string& section, const std::string& xml);

    // The folder and the file of a device (a serial number's characters other than letters, digits, "-"
    // and "_" become "_", so a file name never leaves the folder), and the copy of its last state.
    static QString Folder();
    static QString FileOf(const std::string& serialNumber);
    static QString LastGoodOf(const std::string& serialNumber);

    // The bytes as a device state file, judged as the store judges a file it reads: true, with the
    // document, when they are one.
    static bool Parse(const QByteArray& bytes, pugi::xml_document* document);

private:
    DeviceStateStore() = default;
    // The device's state as kept: from its file, or put back from the copy when the file is damaged.
    // False with an empty document when the device keeps nothing; *blocked when a damaged file could not
    // be set aside (it must not be written over). m_mutex held.
    bool LoadLocked(const std::string& serialNumber, pugi::xml_document* document, bool* blocked) const;
    mutable std::mutex m_mutex;
};

} // namespace Sim
