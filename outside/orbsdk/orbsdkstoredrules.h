#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "netsdk/ivsrecordbase.h"
#include "sim/simivs.h"

// The rules a device channel keeps (its "VideoAnalyseRule" configuration text, as the rule settings wrote
// it) in the form the intelligent module sends them to the live view's overlay: one polyline per enabled
// rule, its first shape (a region closed back to its first point), in device coordinates, with the rule's
// name cut to what the overlay record holds.
namespace OrbSdkStoredRules {

// Directions of a crossing rule ("nDirection"): a tripwire's 0 from its A side to its B side, 1 back, 2 both
// ways; a region's 0 in, 1 out, 2 both.
constexpr int32_t kDirectionForward = 0;
constexpr int32_t kDirectionBackward = 1;
constexpr int32_t kDirectionBoth = 2;

// A kept rule with what decides, besides its shape, whether an object that crosses it raises its alarm.
struct KeptRule
{
    Sim::IvsRule shape;
    int32_t type = 0;
    bool line = true;                       // a line; otherwise a region's outline
    std::vector<std::string> objectTypes;   // the object types it reacts to ("Human", "Vehicle"...); none: all
    // The crossing direction it reacts to; a region's only when its actions hold "Cross", both ways otherwise.
    int32_t direction = kDirectionBoth;
    IvsWeekSections week = {};              // when it is armed: day 0 Sunday, ten sections a day
    bool hasWeek = false;                   // false for a type whose record keeps no week: always armed
};

// The kept rules of the text; false when the text holds no rule at all (or is not a rule list), so that
// the channel's analysis goes on showing the site's own scene. Rules without a shape are left out.
bool Decode(const std::string& ruleText, std::vector<Sim::IvsRule>* rules);
// The same rules with their object types, direction and week.
bool DecodeKept(const std::string& ruleText, std::vector<KeptRule>* rules);

} // namespace OrbSdkStoredRules
