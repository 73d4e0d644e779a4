#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <QString>

#include "meridlogic/cdevice.h"
#include "meridlogic/idevicemanager.h"

class QByteArray;
namespace pugi {
class xml_document;
class xml_node;
}

namespace MeridLogic {

// The library's files are replaced whole, their folder made first: a failed write leaves the old file.
bool WriteFileWhole(const QString& path, const QByteArray& bytes);
// The root element of that name of a whole, well-formed document in bytes; null otherwise.
pugi::xml_node XmlRoot(pugi::xml_document& document, const QByteArray& bytes, const char* rootName);
// The document as two-space indented UTF-8 text.
QByteArray XmlText(const pugi::xml_document& document);
// That text, written whole.
bool WriteXmlWhole(const pugi::xml_document& document, const QString& path);

// The stored device list: "<configuration folder>/MeridLogic/DeviceList.xml", written whole. Passwords
// are kept scrambled (PasswordScrambler), never in clear. Beside it lies its backup copy, refreshed only
// from a list that was read back whole and valid.
class DeviceStore
{
public:
    static QString DefaultPath();
    // The list's place under a configuration folder.
    static QString PathIn(const QString& configDir);
    // The backup copy beside the list, "<name>.bak" as for the client's configuration files.
    static QString BackupPathOf(const QString& path);
    // False (and no device) when the file exists but is not a whole and valid list: not well-formed,
    // another root, a device id missing, repeated or beyond what a channel id holds, a channel count
    // beyond DeviceData::kMaxChannels. A missing file is an empty list.
    static bool Load(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId);
    // Writes the list whole; once it reads back whole and valid it refreshes the backup copy.
    static bool Save(const QString& path, const std::vector<DeviceData>& devices, int64_t nextId);
    // Reads the list at the library's start, so that no device is lost to a damaged file. A valid list
    // refreshes its backup copy; a missing list is put back from a valid backup copy. A list that does not
    // load is set aside as "<name>.damaged-YYYYMMDD-hhmmss" (setAside receives that path) and replaced by
    // its backup copy when that is valid, else the list starts empty. When it cannot be set aside it stays
    // where it is (setAside receives its own path) and the caller must not save over it.
    static DeviceListState Open(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId,
                                QString* setAside);
    // Copies a stored list as it is, written whole; true when there is none to copy. False, with the
    // target untouched, when the source is not a readable device list or the target cannot be written.
    static bool Copy(const QString& source, const QString& target);
    // A device's login attributes (name, address, port, user, scrambled password, protocol, connect kind)
    // as the list and the device export both write them.
    static void WriteLogin(pugi::xml_node node, const LogicDeviceInfo& info);

private:
    static bool Parse(const QByteArray& bytes, std::vector<DeviceData>* devices, int64_t* nextId);
};

} // namespace MeridLogic
