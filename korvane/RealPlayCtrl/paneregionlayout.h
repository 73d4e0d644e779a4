#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <map>

// The region layouts a video pane knows: the regions of a dewarped fisheye display mode and of a picture
// split, in the coordinates of the pane's play surface. The pane steers its pointer modes by them; they are
// kept apart from the widget so the numbers can be read and checked on their own.
namespace PaneRegion {

// Display mode 15: the picture is not dewarped.
constexpr int NoFishMode = 15;

// The split ratio of every display mode before the fisheye component reports its own.
std::map<int, float> DefaultRatios();

// Whether a display mode lays the surface out in regions (neither 0 nor 15).
inline bool IsFishLayout(int fishMode) { return fishMode != 0 && fishMode != NoFishMode; }

// The region (from 0) under a point of a surface of the given size; -1 for none. A picture split other
// than 0 is tested instead of the display mode.
int RegionAt(int fishMode, int splitMode, float ratio, const QSize& surface, const QPoint& p);

// The rectangle, corners inclusive, of a region of a display mode whose right and bottom coordinates are
// given. A display mode without regions gives the whole rectangle; a region the mode does not have an
// empty one.
QRect FishRegionRect(int fishMode, float ratio, int right, int bottom, int region);

// The region of a display mode 2 to 14 that holds the point, laid out on the surface's full width and
// height; false (and out untouched) on the first column or row, on a border between regions, outside
// every region or in any other mode.
bool SnapRect(int fishMode, float ratio, const QSize& surface, const QPoint& p, QRect* out);

// Keeps the moving corner (bottom-right) of a drag that started in the press region on the press region's
// side of the border when the pointer is over region r. tl and br are the corners of the remembered last
// region in surface coordinates. The layout is the picture split when one is set, else the display mode.
QRect ClampToPressRegion(int fishMode, int splitMode, float ratio, const QSize& surface, int pressRegion,
                         int region, const QPoint& tl, const QPoint& br, QRect drag);

} // namespace PaneRegion
