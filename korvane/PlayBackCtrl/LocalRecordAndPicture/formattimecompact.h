#pragma once

#include <QString>

namespace Nexa {
struct TalRecordTime;
}

// "yyyyMMddhhmmss" of a device time, digits as the device reported them.
QString FormatTimeCompact(const Nexa::TalRecordTime& time);
