#pragma once

#include <map>
#include <string>
#include <vector>

#include <QRectF>
#include <QString>

namespace Nexa {
struct FishOutlineShape;
}

// One region of a picture split, in pixels of the camera picture. The centre is where the region was
// last dragged to (0, 0 until then); a zoom step shrinks the region towards it.
struct PicSplitRegion
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int centreX = 0;
    int centreY = 0;
    int picWidth = 0;
    int picHeight = 0;

    bool operator==(const PicSplitRegion& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && centreX == o.centreX &&
               centreY == o.centreY && picWidth == o.picWidth && picHeight == o.picHeight;
    }
    bool operator!=(const PicSplitRegion& o) const { return !(*this == o); }
};

// Regions of one channel by index (0..4).
using PicSplitRegionMap = std::map<int, PicSplitRegion>;

// The regions of every channel for both layouts and the layout each channel last had switched on, as kept
// in SplitInfo.xml. GUI thread only.
class PicSplitStore
{
public:
    static constexpr int MaxRegions = 5;
    // Channels of one layout, more than any installation has; a file holds at most one element per
    // channel and layout, and is read up to that many elements.
    static constexpr int MaxChannels = 10000;
    static constexpr int MaxRecords = 2 * MaxChannels;
    static const char* const FileName;

    // 3 for type 1 ("1+3"), 5 for type 2 ("1+5"), 0 otherwise.
    static int RegionCount(int type);

    // Reads the file into the maps and statuses (an element replaces the channel's entry). False when the
    // file cannot be read or holds no "SplitInfo" root with a "CameraInfo" element; the maps keep what they
    // hold then. Regions without a picture size, or lying outside it, are not taken.
    bool Load(const QString& path);
    // Writes the whole file; false without writing when neither map holds a channel.
    bool Save(const QString& path) const;

    // 1 or 2 when that type is held for the channel, else 0.
    int Status(const std::string& channel) const;
    void SetStatus(const std::string& channel, int type) { m_status[channel] = type; }

    // The channel's regions of the type; null when none are held or the first has no picture size (which
    // nothing can be scaled against).
    const PicSplitRegionMap* Regions(int type, const std::string& channel) const;
    // False for another type, or for a new channel when the layout holds MaxChannels already.
    bool SetRegions(int type, const std::string& channel, const PicSplitRegionMap& regions);

    const std::map<std::string, PicSplitRegionMap>& Map(int type) const { return type == 2 ? m_regions5 : m_regions3; }

private:
    std::map<std::string, PicSplitRegionMap> m_regions3;
    std::map<std::string, PicSplitRegionMap> m_regions5;
    std::map<std::string, int> m_status;
};

// The geometry of a picture split: default regions, the region under a point of the overview, the change
// of a region by a drag or zoom step, and the overlay shapes. W x H is the camera picture, w x h the window.
namespace PicSplitGeometry {

// The default regions of the type for a W x H picture (empty for another type or an empty picture).
PicSplitRegionMap DefaultRegions(int type, int W, int H);

// The part of the picture each region shows, in 0..1, for the render component; false when a region has
// no picture size.
bool ToPictureFractions(const PicSplitRegionMap& regions, int count, std::vector<QRectF>* out);

// The region (index) whose rectangle holds the overview point (x, y); the nearest centre wins, the lower
// index on a tie. -1 for none or an empty window or picture.
int RegionAt(int type, const PicSplitRegionMap& regions, int W, int H, int w, int h, int x, int y);

struct AdjustInput
{
    int type = 0;
    int region = 0;
    int mode = 0;     // 0 drag in the overview, 1 drag in the region's cell, 2 zoom in, 3 zoom out
    int step = 0;
    int dx = 0;       // window pixels since the press
    int dy = 0;
    int W = 0;
    int H = 0;
    int w = 0;
    int h = 0;
};

// Changes one region of regions in place; drag modes start from dragStart. False (regions left as they
// were) when the result would put a region of the type's count outside the picture, or for an empty
// picture or window.
bool Adjust(const AdjustInput& in, const PicSplitRegion& dragStart, PicSplitRegionMap& regions);

// Regions of another picture size scaled to W x H; false when they have none to scale from.
bool Rescale(int count, int W, int H, PicSplitRegionMap& regions);

// The overlay of a split window: region frames over the overview, the frame of the selected region's
// cell, and the cell borders, in window pixels.
std::vector<Nexa::FishOutlineShape> Shapes(int type, const PicSplitRegionMap& regions, int selected, int W, int H,
                                           int w, int h);

// The colour (0xRRGGBB) of a region's frame.
int RegionColour(int region);

} // namespace PicSplitGeometry
