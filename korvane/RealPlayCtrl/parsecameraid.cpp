#include "RealPlayCtrl/parsecameraid.h"

#include <QByteArray>
#include <QList>

namespace {
// The shape every source identifier follows; its field count is the one accepted.
const char kPattern[] = "100$1$0$1";
} // namespace

bool ParseCameraId(const std::string& cameraId, int64_t& deviceId, int& number)
{
    const QList<QByteArray> fields = QByteArray::fromStdString(cameraId).split('$');
    if (fields.size() != QByteArray(kPattern).count('$') + 1)
        return false;
    bool idOk = false;
    bool numberOk = false;
    deviceId = fields.first().toLongLong(&idOk);
    number = fields.last().toInt(&numberOk);
    return idOk && numberOk && deviceId >= 0 && number >= 0;
}
