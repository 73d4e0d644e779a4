#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One of the fixed reader routes an ordinary controller's anti-passback rule chooses from: the readers of
// the two sides of the passage, and the text ("01:0203") by which a stored pair of routes is recognised.
struct AntiPassBackRouteChoice
{
    const char* objectName;
    const char* text;        // translated in the editor's context
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    const char* pattern;
};

// The ten choices in the order the editor shows them.
const std::array<AntiPassBackRouteChoice, 10>& AntiPassBackRouteChoices();
