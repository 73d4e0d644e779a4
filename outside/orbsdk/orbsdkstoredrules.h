#pragma once

#include <string>
#include <vector>

#include "sim/simivs.h"

// The rules a device channel keeps (its "VideoAnalyseRule" configuration text, as the rule settings wrote
// it) in the form the intelligent module sends them to the live view's overlay: one polyline per enabled
// rule, its first shape (a region closed back to its first point), in device coordinates, with the rule's
// name cut to what the overlay record holds.
namespace OrbSdkStoredRules {

// The kept rules of the text; false when the text holds no rule at all (or is not a rule list), so that
// the channel's analysis goes on showing the site's own scene. Rules without a shape are left out.
bool Decode(const std::string& ruleText, std::vector<Sim::IvsRule>* rules);

} // namespace OrbSdkStoredRules
