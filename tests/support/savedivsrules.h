#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "netsdk/ivsrulerecords.h"

// Writes a channel's rule list to a device as the rule settings save it (the device SDK's configuration
// call with a "VideoAnalyseRule" text); false when the device refused it. Each rule is a type, its record
// size, a name, whether it is enabled and its first shape's points.
struct SavedIvsRule
{
    int32_t type;
    size_t size;
    const char* name;
    bool enabled;
    std::vector<IvsPoint> points;
};
bool SaveIvsRules(const std::string& address, const std::string& user, const std::string& password, int channel,
                  const std::vector<SavedIvsRule>& rules);
