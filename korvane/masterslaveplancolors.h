#pragma once

#include <array>
#include <cstdint>

#include <QColor>

// Colours of the master-slave link plans: a plan takes the row of its position in the plan list.
struct MasterSlavePlanColor
{
    int32_t position;
    const char* text; // "#RRGGBB", for style sheets
    QColor color;     // the same colour, alpha 255, for pens, fills and markers
};

extern const std::array<MasterSlavePlanColor, 4> MasterSlavePlanColors;
