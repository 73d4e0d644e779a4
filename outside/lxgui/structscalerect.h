#pragma once

#include <QMetaType>

namespace LXGUI {

// A rectangle as fractions of an area (0, 0 top left to 1, 1 bottom right). On the wall canvas the flag
// marks a free window (one that may be moved and raised); on screens it is always set.
struct StructScaleRect
{
    double dLeft = 0.0;
    double dTop = 0.0;
    double dRight = 0.0;
    double dBottom = 0.0;
    bool bEnable = true;
};

} // namespace LXGUI

Q_DECLARE_METATYPE(LXGUI::StructScaleRect)
