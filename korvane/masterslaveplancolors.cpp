#include "masterslaveplancolors.h"

const std::array<MasterSlavePlanColor, 4> MasterSlavePlanColors = {{
    {0, "#FF7E00", QColor(255, 126, 0, 255)},
    {1, "#FFF000", QColor(255, 240, 0, 255)},
    {2, "#C600FF", QColor(198, 0, 255, 255)},
    {3, "#00DEFF", QColor(0, 222, 255, 255)},
}};
