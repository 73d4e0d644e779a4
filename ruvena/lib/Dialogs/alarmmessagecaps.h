#pragma once
// The device's alarm-linkage capabilities as the rule dialog keeps them: 29 words, each non-zero when the
// device supports the feature (the word numbers are IvsEventHandlerWord). The short 10-word form that newer
// devices answer is widened by WidenAlarmMessageCaps.
#include "netsdk/ivseventhandlercaps.h"
