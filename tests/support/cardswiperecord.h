#pragma once

#include <QtGlobal>

struct AlarmEvent_t;

// A card-opening event (109) of door 1 of the controller with the card text at 32 and the reader text at
// 128 of its record, the record cut to the given length: what a controller reports of a swipe, for tests
// that hand it to the alarm hub themselves.
AlarmEvent_t CardSwipeRecord(qint64 device, qint64 doorChannel, const char* card, const char* reader, int length);
