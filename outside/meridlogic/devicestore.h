#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <QString>

#include "meridlogic/cdevice.h"

class QByteArray;
namespace pugi {
class xml_document;
}

namespace MeridLogic {

// The library's files are replaced whole, their folder made first: a failed write leaves the old file.
bool WriteFileWhole(const QString& path, const QByteArray& bytes);
// The document as two-space indented UTF-8 text, written whole.
bool WriteXmlWhole(const pugi::xml_document& document, const QString& path);

// The stored device list: "<configuration folder>/MeridLogic/DeviceList.xml", written whole. Passwords
// are kept scrambled (PasswordScrambler), never in clear.
class DeviceStore
{
public:
    static QString DefaultPath();
    // The list's place under a configuration folder.
    static QString PathIn(const QString& configDir);
    // False when the file exists but cannot be read; a missing file is an empty list.
    static bool Load(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId);
    static bool Save(const QString& path, const std::vector<DeviceData>& devices, int64_t nextId);
    // Copies a stored list as it is, written whole; true when there is none to copy. False, with the
    // target untouched, when the source is not a readable device list or the target cannot be written.
    static bool Copy(const QString& source, const QString& target);
};

} // namespace MeridLogic
