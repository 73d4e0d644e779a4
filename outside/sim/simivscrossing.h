#pragma once

#include <cstdint>
#include <vector>

#include "sim/simivs.h"

namespace Sim {

struct DeviceRecord;

// A rule saved on a device's video channel that one of the site's moving objects (SceneAt) crossed.
struct CrossedRule
{
    IvsRule rule;
    bool line = true;        // a tripwire; otherwise the outline of a region
    int32_t objectKind = 0;  // what crossed it: 1 a person, 2 a vehicle
};

// The rules the channel keeps (its "VideoAnalyseRule" text, as the rule settings saved it) whose line or
// outline the foot point of an object of the channel's scene crossed in (fromMs, toMs], each once, in the
// device's order. A rule counts only an object of a type it lists (any when it lists none), only while its
// week arms it (local time) and only in its direction. Empty when the channel keeps no rule; a span longer
// than ten minutes is looked at only in its last ten.
std::vector<CrossedRule> RulesCrossed(const DeviceRecord& device, int channel, int64_t fromMs, int64_t toMs);

} // namespace Sim
