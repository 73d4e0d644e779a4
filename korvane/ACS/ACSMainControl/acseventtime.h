#pragma once

#include <QString>

// The event type of an external alarm, the one event whose controller time takes no offset.
constexpr int kAcsExternalAlarmEvent = 2;

// The local-offset operation of the caller (seconds east of UTC at that moment).
using AcsUtcOffsetAt = int (*)(qint64 atSecsSinceEpoch);

// The text, "yyyy-MM-dd hh:mm:ss", of an access-control event's time as a controller reports it (seconds
// since 1970 UTC). A door or card event is brought to the local wall clock by the zone's offset at that
// moment; an external alarm takes no offset, so its UTC seconds are turned into local time instead: every
// event reads in the operator's own time, whichever window shows it.
QString AcsEventTimeText(int eventType, qint64 deviceSecs, AcsUtcOffsetAt offsetAt);
