#pragma once

#include <QPoint>
#include <QSize>

// Where the pointer lies inside one view of a dewarped fisheye window, in the render component's 0..8192
// scale of that view. The live view and both playback pages hand their drags and zooms over through this one
// arithmetic, so that a view follows the pointer alike on every page.
class FisheyeViewPoint
{
public:
    // pane: the window's play surface; ratio: its split ratio for the display mode; pointer: in the pane's
    // pixels; split: the picture split's rectangle, which the modes 12 to 14 are measured against. (0, 0)
    // for a mode or region without a view, or a size of 0.
    static QPoint Map(int mode, int region, const QSize& pane, float ratio, const QPoint& pointer,
                      const QSize& split);
};
