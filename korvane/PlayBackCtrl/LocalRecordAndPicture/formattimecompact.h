#pragma once

#include <QString>

namespace Nexa {
struct TalRecordTime;
}

// A device time as fourteen digits, year to second ("20240131235959"), as export and picture file names
// carry it. The fields are written as they are, without a calendar check.
QString FormatTimeCompact(const Nexa::TalRecordTime& time);
