#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <QString>

#include "meridlogic/cdevice.h"

namespace MeridLogic {

// The stored device list: "<configuration folder>/MeridLogic/DeviceList.xml", written whole. Passwords
// are kept scrambled (PasswordScrambler), never in clear.
class DeviceStore
{
public:
    static QString DefaultPath();
    // False when the file exists but cannot be read; a missing file is an empty list.
    static bool Load(const QString& path, std::vector<DeviceData>* devices, int64_t* nextId);
    static bool Save(const QString& path, const std::vector<DeviceData>& devices, int64_t nextId);
};

} // namespace MeridLogic
