#pragma once

#include <cstdint>

#include <QString>

namespace OrbSdk {

// The alarm module keeps each device's alarm pictures and their rule files in a folder of its own below its
// picture folder, named "@" and the device's id: the client's clean-up of a deleted device takes a folder's
// device id from after its last "@".
QString DeviceFolder(const QString& root, int64_t deviceId);

} // namespace OrbSdk
