#pragma once

#include <cstdint>
#include <string>

#include "orbsdk/orbsdkalarmrecords.h"

// The rule file the alarm module keeps beside an intelligent-video alarm's picture in its picture folder,
// which the filter is shown with the picture: an "IvsRule" XML document (device type, channel, alarm type,
// the rule's name, the time and the object the analysis followed, its box in 0..8192 of the picture), the
// form the client's picture atlases read.
namespace OrbSdk {

struct IvsRuleFacts
{
    int32_t deviceType = -1;
    int32_t channel = 0;
    int32_t alarmType = 0;
    std::string ruleName;              // UTF-8
    double pts = 0;
    int32_t time[7] = {};              // year, month, day, hour, minute, second, millisecond
    IvsObjectBox box;
    std::string subType;               // the object's kind ("Human")
};

// Writes the file whole at path (a local 8-bit path); false when it could not be written.
bool WriteIvsRuleFile(const std::string& path, const IvsRuleFacts& facts);

} // namespace OrbSdk
