#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include <QByteArray>
#include <QString>

namespace pugi {
class xml_document;
class xml_node;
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
// deeper than a device's state ever is, or holding more than the device has room for) is set aside under a
// dated name and put back from that copy; without a good copy the device keeps nothing from then on, and
// the damaged file stays where it was set aside. The operator is told either way (Facetta::DamagedStores).
//
// A file is parsed once for what is read of it, in its own buffer: what reading it costs stays in
// proportion to what it holds.
//
// Besides the devices' files lies the site's own state ("SimSite/site.state.xml", a name no serial number
// gives), kept the same way: what the site as a whole must not forget across restarts.
class DeviceStateStore
{
public:
    // Bounds of a state file, far past what a device holds of cards, passwords, records and walls when
    // full (simkeptpersons.h); only a controller that keeps the photos of many faces comes near them. A
    // state past them is not written: the file keeps the last one.
    static constexpr qint64 kMostBytes = qint64(256) << 20;
    static constexpr int kMostLevels = 32;        // of elements, <DeviceState> included
    static constexpr qint64 kMostMarkup = 8 << 20;  // "<" in a file: bounds the elements it can make

    static DeviceStateStore* Instance();

    // The children of the device's section as XML text; false when the device keeps no such section.
    bool Read(const std::string& serialNumber, const std::string& section, std::string* xml) const;
    // The device's kept state for judge, which reads what it needs of the root <DeviceState> and says
    // whether it is a state the device can hold. A state it refuses is damage: the file is set aside and
    // the copy judged the same way. False (judge not given anything it took) when the device keeps nothing.
    // judge runs with the store held: it reads, it does not call the store.
    using Judge = std::function<bool(const pugi::xml_node& root)>;
    bool ReadWith(const std::string& serialNumber, const Judge& judge) const;
    // Whether the device keeps the section with exactly this text (as Read gives it), told without a copy
    // of what it keeps.
    bool Holds(const std::string& serialNumber, const std::string& section, const std::string& xml) const;
    // Replaces the section (an empty text keeps an empty section: the device holds none of it); false when
    // the serial number or section is empty, the text is no XML or nests too deep, the file would pass the
    // bounds, or it could not be written (or a damaged file could not be set aside), which leaves the files
    // as they were. The text is written as it is given (after it was judged), not as the store would print it.
    bool Write(const std::string& serialNumber, const std::string& section, const std::string& xml);

    // The folder and the file of a device (a serial number's characters other than letters, digits, "-"
    // and "_" become "_", so a file name never leaves the folder), and the copy of its last state.
    static QString Folder();
    static QString FileOf(const std::string& serialNumber);
    static QString LastGoodOf(const std::string& serialNumber);

    // The site's own state: the same as a device's, in its own file.
    bool ReadSite(const std::string& section, std::string* xml) const;
    bool WriteSite(const std::string& section, const std::string& xml);
    static QString SiteFile();

    // The bytes as a device state file, judged as the store judges a file it reads: true, with the
    // document, when they are one.
    static bool Parse(const QByteArray& bytes, pugi::xml_document* document);

private:
    // Whose state a file holds, as the log and the operator are told.
    struct Owner
    {
        QString path;
        std::string name;   // the serial number, or "site"
        QString shown;      // translated
    };
    DeviceStateStore() = default;
    static Owner DeviceOwner(const std::string& serialNumber);
    static Owner SiteOwner();
    // The state as kept: from its file, or put back from the copy when the file is damaged or judge
    // refuses it. False with an empty document when nothing is kept; *blocked when a damaged file could
    // not be set aside (it must not be written over). m_mutex held.
    bool LoadLocked(const Owner& owner, pugi::xml_document* document, bool* blocked, const Judge& judge) const;
    bool ReadLocked(const Owner& owner, const std::string& section, std::string* xml) const;
    bool WriteLocked(const Owner& owner, const std::string& section, const std::string& xml);
    // Tells the operator once per file that a damaged file stays where it is.
    void NoteLeftInPlaceLocked(const Owner& owner) const;
    mutable std::mutex m_mutex;
    mutable std::set<QString> m_leftInPlace;
};

} // namespace Sim
