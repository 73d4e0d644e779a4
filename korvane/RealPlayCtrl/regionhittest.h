#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The region hit-tests a window area offers its listener pages for a dewarped fisheye window or a picture
// split, and the PTZ direction and speed of a drag inside a fisheye sub-window. Pure functions: the window
// area looks up the window's rectangle, surface, split ratio and last click point and hands them in.
namespace RegionHitTest {

// A MapPointToFishRegion answer when there is no such window, region or drag.
constexpr int NoDirection = 24;

// The fisheye sub-window (1 to 34) under a point of a window whose rectangle (pane position, surface size)
// is wndRect; 0 outside the window or in no region of the display mode. A coordinate of -1 takes the
// last click point instead.
int GetFishRegionByPoint(int mode, float ratio, const QRect& wndRect, int x, int y, const QPoint& lastClick);

// The part (0 to 5) of a picture split (1 four quarters, 2 one large and five small) under a point; 0
// also outside the window or for another split mode.
int GetPicSplitRegionByPoint(int splitMode, const QRect& wndRect, int x, int y, const QPoint& lastClick);

// The PTZ direction (0 up, 1 down, 2 left, 3 right) of a drag from (x0, y0) to (x1, y1) inside a fisheye
// sub-window of a surface of the given size; the speed goes to *speed. NoDirection when the current point
// lies outside the surface, the mode is negative or the region has no height.
int MapPointToFishRegion(const QSize& surface, float ratio, int mode, int region, int x0, int y0, int x1, int y1,
                         int* speed, bool flag);

} // namespace RegionHitTest
