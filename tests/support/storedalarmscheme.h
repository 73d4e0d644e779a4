#pragma once

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

// Stores the alarm's scheme as the scheme page stores it: armed around the clock, and with "send e-mail"
// and "play sound" switched on when mail and sound are asked for. The schemes are read when the client
// starts. False when the scheme store of the configuration folder refused it.
bool StoreArmedScheme(const AlarmEventKey_t& key, bool sendMail, bool playSound = false);
