#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "netsdk/ivsrulerecords.h"

// Writes a channel's rule list to a device as the rule settings save it (the device SDK's configuration
// call with a "VideoAnalyseRule" text); false when the device refused it. Each rule is a type, its record
// size, a name, whether it is enabled and its first shape's points; then, as the rule settings give a new
// rule unless told otherwise, the object types it reacts to (none: every object), its direction ("nDirection",
// 2 both ways), the actions of a region (none) and the days (0 Sunday) its week arms it all day (all seven).
struct SavedIvsRule
{
    int32_t type;
    size_t size;
    const char* name;
    bool enabled;
    std::vector<IvsPoint> points;
    std::vector<std::string> objectTypes = {};
    int32_t direction = 2;
    std::vector<uint8_t> actions = {};
    std::vector<int> armedDays = {0, 1, 2, 3, 4, 5, 6};
};
bool SaveIvsRules(const std::string& address, const std::string& user, const std::string& password, int channel,
                  const std::vector<SavedIvsRule>& rules);
