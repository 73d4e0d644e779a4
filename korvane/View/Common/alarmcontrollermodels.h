#pragma once

#include <string>

// Whether a device model is one of the maker's alarm controllers: their video inputs are not cameras, so
// device lists and trees show none of them.
bool IsAlarmControllerModel(const std::string& model);
