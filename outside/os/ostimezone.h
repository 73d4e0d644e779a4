#pragma once

#include <QtGlobal>

namespace Os {

// Names the system's zone file as the process's time zone when nothing else is named. Unnamed, the C
// library reads that file's state again on every local-time conversion, which made lists of stored local
// times slow to read. Call first thing in main, before any thread starts (it sets an environment variable).
void PinLocalTimeZone();

// The local zone's offset east of UTC, in seconds, in force at that moment: a summer moment of a zone with
// summer time is an hour further east than a winter one.
int LocalUtcOffsetAt(qint64 secsSinceEpoch);

} // namespace Os
