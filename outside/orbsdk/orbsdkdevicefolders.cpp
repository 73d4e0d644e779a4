#include "orbsdk/orbsdkdevicefolders.h"

namespace OrbSdk {

QString DeviceFolder(const QString& root, int64_t deviceId)
{
    return root + QStringLiteral("/@%1").arg(deviceId);
}

} // namespace OrbSdk
