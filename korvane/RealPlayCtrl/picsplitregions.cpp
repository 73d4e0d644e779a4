/*
 * Keeps the picture split regions of camera channels, moves them to and from an XML file, and
 * turns drags, zoom steps and clicks into changed regions and frames. Load fills one map per
 * layout and a status map shared by both, and Save writes them back. The geometry functions keep
 * no state: they take a region map and sizes and hand the result to the caller. Regions stay in
 * picture pixels; RegionAt and Adjust convert window pixels on the way in, Shapes on the way out.
 * Adjust and Shapes rely on the caller's W and H, so regions of another picture size go through
 * Rescale first.
 */
#include "RealPlayCtrl/picsplitregions.h"

#include <cmath>
#include <limits>

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <pugixml.hpp>

#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "nexa/sketraivsdraw.h"
#include "wkl/dprintlog.h"

const char* const PicSplitStore::FileName = "SplitInfo.xml";

namespace {
// These names and the two mode strings are the file format: Load finds records by them, so a
// changed name leaves existing files unread. The root version is written but not checked on
// reading.
const char* const kRootName = "SplitInfo";
const char* const kRootVersion = "1.13.0";
const char* const kCameraName = "CameraInfo";
const char* const kMode3 = "1+3";
const char* const kMode5 = "1+5";
// The inner order is left, right, top, bottom; Load and Save index it by number, so both depend on
// it. Region() below takes its edges in another order: left, top, right, bottom.
const char* const kEdgeNames[PicSplitStore::MaxRegions][4] = {
    {"Wnd0_left", "Wnd0_right", "Wnd0_top", "Wnd0_bottom"}, {"Wnd1_left", "Wnd1_right", "Wnd1_top", "Wnd1_bottom"},
    {"Wnd2_left", "Wnd2_right", "Wnd2_top", "Wnd2_bottom"}, {"Wnd3_left", "Wnd3_right", "Wnd3_top", "Wnd3_bottom"},
    {"Wnd4_left", "Wnd4_right", "Wnd4_top", "Wnd4_bottom"}};

// Towards zero, held inside int: a stored edge never comes from an undefined conversion.
int Trunc(double value)
{
    // Must come first: comparisons with NaN are false, so it would pass both range tests and reach
    // the conversion.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// Halved sums and scaled edges are computed in 64 bits; a result beyond int ends at the nearest
// int limit instead of wrapping round.
int Narrow(qint64 value)
{
    return Trunc(double(value));
}

// Edges may lie on the border itself, so right == W passes. The order of left and right is not
// looked at, and a region of zeros counts as inside.
bool InsidePicture(const PicSplitRegion& r, int W, int H)
{
    return r.left >= 0 && r.top >= 0 && r.right >= 0 && r.bottom >= 0 && r.left <= W && r.right <= W &&
           r.top <= H && r.bottom <= H;
}
// A file the store wrote: at least one record, each with its numbers whole and none negative (an overflowed
// or cut number is damage, to be put back from the backup copy rather than read as a zero).
bool SplitFileIsWhole(const QString& path)
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(path).constData(), pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node root = document.child(kRootName);
    if (!root.child(kCameraName))
        return false;
    for (const pugi::xml_node camera : root.children(kCameraName)) {
        // Each attribute except the two text ones has to be a whole number from 0 to the int
        // maximum. A new text attribute in Save must be added to the names skipped here, or files
        // holding it fail this check.
        for (const pugi::xml_attribute value : camera.attributes()) {
            const std::string name = value.name();
            if (name == "CameraID" || name == "SplitMode")
                continue;
            if (!Facetta::VudeveFun::IsDecimalIn(value.value(), 0, std::numeric_limits<int>::max()))
                return false;
        }
    }
    return true;
}

// The call is made for its side effect while static objects are initialised, and the variable only
// gives it a place to run. The name pointers it uses are constants, so they are set before it.
[[maybe_unused]] const bool s_splitInfoRule = Facetta::VudeveFun::SetConfigFileRule(
    QLatin1String(PicSplitStore::FileName), {{}, QLatin1String(kRootName), SplitFileIsWhole});
} // namespace

// --- store ---------------------------------------------------------------------------------------------------

int PicSplitStore::RegionCount(int type)
{
    // The 0 also serves Adjust and Shapes as the sign of a type that is no split layout.
    return type == 1 ? 3 : type == 2 ? 5 : 0;
}

bool PicSplitStore::Load(const QString& path)
{
    pugi::xml_document document;
    const QByteArray name = QFile::encodeName(path);
    if (!document.load_file(name.constData(), pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node root = document.child(kRootName);
    pugi::xml_node camera = root.child(kCameraName);
    if (!camera)
        return false;

    int records = 0;
    // Walks all siblings, not just those with the record name. Comments and text are passed over
    // without counting; other elements count towards the limit, even those skipped below for their
    // mode.
    for (; camera && records < MaxRecords; camera = camera.next_sibling()) {
        if (camera.type() != pugi::node_element)
            continue;
        ++records;
        const std::string mode = camera.attribute("SplitMode").as_string();
        // A missing attribute reads as an empty string, which matches neither mode and so skips
        // the record.
        const int type = mode == kMode3 ? 1 : mode == kMode5 ? 2 : 0;
        if (type == 0)
            continue;
        const std::string channel = camera.attribute("CameraID").as_string();
        const int picWidth = camera.attribute("PicWidth").as_int(0);
        const int picHeight = camera.attribute("PicHeight").as_int(0);

        PicSplitRegionMap regions;
        bool usable = picWidth > 0 && picHeight > 0;
        // All five entries are made for either layout, so a "1+3" channel also holds entries 3 and
        // 4, which code working on one type has to pass over by RegionCount. The centre is not in
        // the file and stays 0, 0, so a loaded region shrinks evenly until it is dragged.
        for (int i = 0; i < MaxRegions; ++i) {
            PicSplitRegion& region = regions[i];
            region.left = camera.attribute(kEdgeNames[i][0]).as_int(0);
            region.right = camera.attribute(kEdgeNames[i][1]).as_int(0);
            region.top = camera.attribute(kEdgeNames[i][2]).as_int(0);
            region.bottom = camera.attribute(kEdgeNames[i][3]).as_int(0);
            region.picWidth = picWidth;
            region.picHeight = picHeight;
            usable = usable && InsidePicture(region, picWidth, picHeight);
        }
        // A record that no picture size scales, or that points outside its picture, is left out: the
        // channel keeps what it holds, or gets default regions when it is next split.
        if (usable)
            SetRegions(type, channel, regions);
        else
            wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "QRealPlayFunction::LoadSplitInfo", "", 4,
                                            "Split regions of a channel skipped: picture %dx%d", picWidth,
                                            picHeight);
        // Taken even when the regions were left out, so the channel is still known as split. Only
        // a 1 sets it: a record with 0 does not clear the status another record of the channel
        // gave.
        if (camera.attribute("Status").as_int(0) == 1)
            m_status[channel] = type;
    }
    return true;
}

bool PicSplitStore::Save(const QString& path) const
{
    // Returning before anything is opened keeps an existing file as it is when there is nothing to
    // store.
    if (m_regions3.empty() && m_regions5.empty())
        return false;

    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version").set_value(kRootVersion);

    // Numbers the records through both layouts: with two "1+3" channels, the first "1+5" record
    // gets 2.
    int id = 0;
    for (int type = 1; type <= 2; ++type) {
        for (const auto& [channel, regions] : Map(type)) {
            pugi::xml_node camera = root.append_child(kCameraName);
            camera.append_attribute("id").set_value(id++);
            camera.append_attribute("CameraID").set_value(channel.c_str());
            camera.append_attribute("SplitMode").set_value(type == 1 ? kMode3 : kMode5);
            const auto status = m_status.find(channel);
            // A channel can have a record in each layout, but its one status matches at most one
            // of them, so a reload finds a single active layout.
            camera.append_attribute("Status").set_value(status != m_status.end() && status->second == type ? 1 : 0);
            const auto first = regions.find(0);
            camera.append_attribute("PicWidth").set_value(first != regions.end() ? first->second.picWidth : 0);
            camera.append_attribute("PicHeight").set_value(first != regions.end() ? first->second.picHeight : 0);
            for (int i = 0; i < MaxRegions; ++i) {
                const auto it = regions.find(i);
                // Starts as zeros, so a "1+3" record still has all five sets of edges, with zeros
                // for the last two whatever the map holds there. Those zeros pass the inside test
                // when the file is loaded.
                PicSplitRegion region;
                if (it != regions.end() && i < RegionCount(type))
                    region = it->second;
                camera.append_attribute(kEdgeNames[i][0]).set_value(region.left);
                camera.append_attribute(kEdgeNames[i][1]).set_value(region.right);
                camera.append_attribute(kEdgeNames[i][2]).set_value(region.top);
                camera.append_attribute(kEdgeNames[i][3]).set_value(region.bottom);
            }
        }
    }
    // A failed write goes to the log only; the return value tells whether there was something to
    // write.
    if (!SaveXmlWhole(document, path))
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "QRealPlayFunction::SaveSplitInfo", "", 6,
                                        "Save split file [%s] refused by the disk", QFile::encodeName(path).constData());
    return true;
}

int PicSplitStore::Status(const std::string& channel) const
{
    const auto it = m_status.find(channel);
    // SetStatus accepts any number, so a value other than 1 or 2, such as 0 for switched off, is
    // read as no split.
    return it != m_status.end() && (it->second == 1 || it->second == 2) ? it->second : 0;
}

const PicSplitRegionMap* PicSplitStore::Regions(int type, const std::string& channel) const
{
    if (type != 1 && type != 2)
        return nullptr;
    const auto& map = Map(type);
    const auto it = map.find(channel);
    if (it == map.end() || it->second.empty())
        return nullptr;
    // Only the entry with the lowest index is tested for a picture size; the others are not looked
    // at.
    const PicSplitRegion& first = it->second.begin()->second;
    if (first.picWidth <= 0 || first.picHeight <= 0)
        return nullptr;
    // Points into the store: a later SetRegions for the same channel and type changes what the
    // caller sees, while adding other channels does not move it.
    return &it->second;
}

bool PicSplitStore::SetRegions(int type, const std::string& channel, const PicSplitRegionMap& regions)
{
    if (type != 1 && type != 2)
        return false;
    auto& map = type == 1 ? m_regions3 : m_regions5;
    const auto it = map.find(channel);
    if (it != map.end()) {
        it->second = regions;
        return true;
    }
    // The limit concerns new channels only; one already held was replaced above, even in a full
    // map.
    if (int(map.size()) >= MaxChannels)
        return false;
    map.emplace(channel, regions);
    return true;
}

// --- geometry ------------------------------------------------------------------------------------------------

namespace PicSplitGeometry {

namespace {
// Cuts each edge to whole pixels and leaves the centre at 0, 0, the mark of a region that was not
// dragged.
PicSplitRegion Region(double l, double t, double r, double b, int W, int H)
{
    PicSplitRegion region;
    region.left = Trunc(l);
    region.top = Trunc(t);
    region.right = Trunc(r);
    region.bottom = Trunc(b);
    region.picWidth = W;
    region.picHeight = H;
    return region;
}

// Brings the region's height to width ratio back towards the picture's.
void CorrectAspect(PicSplitRegion& r, int W, int H, float aspect)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A region without width has no ratio; this also avoids the division by zero below.
    if (width <= 0)
        return;
    const float ratio = float(height) / float(width);
    // Too wide for its height, so the width is trimmed. The step brings the ratio closer without
    // reaching it: in a 1920x1080 picture (0.5625) a 400x200 region (0.5) loses 400 * 0.0625 = 25
    // pixels and ends at about 0.533.
    if (ratio < aspect) {
        const int a = Trunc(float(width) * (aspect - ratio));
        if (W - r.right > r.left)
            r.right -= a;
        else
            r.left += a;
    } else {
        const int a = Trunc(float(height) * (ratio - aspect));
        if (H - r.bottom < r.top)
            r.bottom -= a;
        else
            r.top += a;
    }
}

// Drag modes: the region placed at the drag-start region moved by (mx, my), held against the picture's
// edges with its size kept. Each test works on the region as the one before left it.
template <class Moved>
void Drag(PicSplitRegion& r, const PicSplitRegion& D, int W, int H, Moved moved)
{
    // The position before this move gives the size to keep. Held left: a region at 100..500 whose
    // left edge would go to -20 becomes 0..400. Held right, with W = 1920: one at 1500..1900 whose
    // right edge would go to 1950 becomes 1520..1920.
    const int L0 = r.left;
    const int T0 = r.top;
    const int R0 = r.right;
    const int B0 = r.bottom;
    bool applied = false;
    if (moved(D.left, true) < 0) {
        r.left = 0;
        r.right = r.right - L0;
        r.top = Trunc(moved(D.top, false));
        r.bottom = Trunc(moved(D.bottom, false));
        applied = true;
    }
    if (moved(D.right, true) > W) {
        r.right = W;
        r.left = r.left + (W - R0);
        r.top = Trunc(moved(D.top, false));
        r.bottom = Trunc(moved(D.bottom, false));
        applied = true;
    }
    if (moved(D.top, false) < 0) {
        r.top = 0;
        r.bottom = r.bottom - T0;
        r.left = Trunc(moved(D.left, true));
        r.right = Trunc(moved(D.right, true));
        applied = true;
    }
    if (moved(D.bottom, false) > H) {
        r.bottom = H;
        r.top = r.top + (H - B0);
        r.left = Trunc(moved(D.left, true));
        r.right = Trunc(moved(D.right, true));
        applied = true;
    }
    // Each edge is placed from the drag start and not from its last position, so rounding does not
    // add up over the many moves of one drag.
    if (!applied) {
        r.left = Trunc(moved(D.left, true));
        r.right = Trunc(moved(D.right, true));
        r.top = Trunc(moved(D.top, false));
        r.bottom = Trunc(moved(D.bottom, false));
    }
    // Records where the drag left the region. Zooming does not update this point, which is how
    // ZoomIn can later tell that the region has grown unevenly around it.
    r.centreX = Narrow((qint64(r.left) + r.right) / 2);
    r.centreY = Narrow((qint64(r.top) + r.bottom) / 2);
}

void ZoomIn(PicSplitRegion& r, int step, float stepX, float stepY, int minW, int minH, int W, int H, float aspect)
{
    const float width = float(r.right - r.left);
    const float height = float(r.bottom - r.top);
    // Tests the full loss of both sides before anything changes. With W = 1920 a step of 1 takes 2
    // * 9.6 = 19.2 pixels, so a region 200 wide would fall to 180.8, under the minimum of 192, and
    // goes straight to the smallest size.
    if (width - 2 * step * stepX < float(minW) || height - 2 * step * stepY < float(minH)) {
        // Already near its smallest: the smallest region from its top-left corner.
        r.right = r.left + minW;
        r.bottom = r.top + minH;
        return;
    }
    const float sx = step * stepX;
    const float sy = step * stepY;
    auto shrink = [&r](float l, float t, float rr, float b) {
        r.left = Trunc(r.left + l);
        r.top = Trunc(r.top + t);
        r.right = Trunc(r.right - rr);
        r.bottom = Trunc(r.bottom - b);
    };
    // Both zero means no drag has set a centre, so all four sides move in equally.
    if (r.centreX == 0 && r.centreY == 0) {
        shrink(sx, sy, sx, sy);
    } else {
        // The region shrinks from the side farther from the point it was dragged to.
        const float dl = float(r.centreX - r.left);
        const float dr = float(r.right - r.centreX);
        const float dt = float(r.centreY - r.top);
        const float db = float(r.bottom - r.centreY);
        // Differences up to one zoom step count as centred. Beyond that only the far side moves,
        // by one share, while the two sides across move by half a share each; width and height
        // thus lose sx and sy, half of what an even shrink takes. Horizontal imbalance is dealt
        // with before vertical.
        if (std::fabs(dl - dr) > stepX && dl > dr) {
            qDebug() << "Left";
            shrink(sx, sy / 2, 0, sy / 2);
        } else if (std::fabs(dl - dr) > stepX && dl < dr) {
            qDebug() << "Right";
            shrink(0, sy / 2, sx, sy / 2);
        } else if (std::fabs(dt - db) > stepY && dt > db) {
            qDebug() << "Top";
            shrink(sx / 2, sy, sx / 2, 0);
        } else if (std::fabs(dt - db) > stepY && dt < db) {
            qDebug() << "Bottom";
            shrink(sx / 2, 0, sx / 2, sy);
        } else {
            shrink(sx, sy, sx, sy);
        }
    }
    CorrectAspect(r, W, H, aspect);
}

void ZoomOut(PicSplitRegion& r, int step, float stepX, float stepY, int W, int H, float aspect)
{
    const int L0 = r.left;
    const int T0 = r.top;
    const int R0 = r.right;
    const int B0 = r.bottom;
    const float sx = step * stepX;
    const float sy = step * stepY;
    r.left = Trunc(L0 - sx);
    r.right = Trunc(R0 + sx);
    r.top = Trunc(T0 - sy);
    r.bottom = Trunc(B0 + sy);
    // Growth that would cross an edge of the picture goes to the opposite side.
    if (r.left < 0) {
        // e is what is left of the whole growth 2 * sx once the left edge has used up its L0
        // pixels. With L0 = 10, R0 = 500 and sx = 19.2, e is 28.4 and the region becomes 0..528.
        // The height grows by e * aspect, half at each end. The other three branches do the same
        // for their edges.
        const float e = 2 * sx - L0;
        r.left = 0;
        r.right = Trunc(R0 + e);
        r.top = Trunc(T0 - e * aspect / 2);
        r.bottom = Trunc(B0 + e * aspect / 2);
    } else if (r.right > W) {
        const float e = 2 * sx - (W - R0);
        r.left = Trunc(L0 - e);
        r.right = W;
        r.top = Trunc(T0 - e * aspect / 2);
        r.bottom = Trunc(B0 + e * aspect / 2);
    } else if (r.top < 0) {
        const float e = 2 * sy - T0;
        r.left = Trunc(L0 - e / aspect / 2);
        r.right = Trunc(R0 + e / aspect / 2);
        r.top = 0;
        r.bottom = Trunc(B0 + e);
    } else if (r.bottom > H) {
        const float e = 2 * sy - (H - B0);
        r.left = Trunc(L0 - e / aspect / 2);
        r.right = Trunc(R0 + e / aspect / 2);
        r.top = Trunc(T0 - e);
        r.bottom = H;
    }
    // Only the first edge found crossed is handled above, and the growth moved across may pass
    // another edge, so all four are held here. This has to come before CorrectAspect, because
    // cutting an edge changes the proportions.
    r.left = std::max(r.left, 0);
    r.right = std::min(r.right, W);
    r.top = std::max(r.top, 0);
    r.bottom = std::min(r.bottom, H);
    CorrectAspect(r, W, H, aspect);
}

void ClosedRect(std::vector<Nexa::FishOutlineShape>& shapes, int colour, int style, int id, int l, int t, int r, int b,
                bool close)
{
    // Goes round from the top-left corner. The optional fifth point repeats the first and so
    // closes the outline.
    Nexa::FishOutlineShape shape;
    shape.colour = colour;
    shape.style = style;
    shape.id = id;
    shape.points = {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)};
    if (close)
        shape.points.push_back(QPoint(l, t));
    shapes.push_back(shape);
}
} // namespace

int RegionColour(int region)
{
    static const int colours[PicSplitStore::MaxRegions] = {0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00C6, 0xFFDE00};
    // An index outside the table gets the same green as region 0.
    return region >= 0 && region < PicSplitStore::MaxRegions ? colours[region] : 0x00FF00;
}

PicSplitRegionMap DefaultRegions(int type, int W, int H)
{
    PicSplitRegionMap regions;
    if (W <= 0 || H <= 0)
        return regions;
    // One region centred above two. Each takes the share a of both picture sides, which keeps the
    // picture's proportions, and g is the outer margin, with twice that between neighbours. For
    // 1920x1080, g is 0.005 and region 0 becomes 489..1430 by 5..534.
    if (type == 1) {
        const double a = 0.49;
        const double g = (1 - 2 * a) / 4;
        regions[0] = Region(W * (1 - a) / 2, H * g, W * (1 - (1 - a) / 2), H * (g + a), W, H);
        regions[1] = Region(W * g, H * (3 * g + a), W * (g + a), H * (1 - g), W, H);
        regions[2] = Region(W * (3 * g + a), H * (3 * g + a), W * (1 - g), H * (1 - g), W, H);
    } else if (type == 2) {
        // One region centred above two rows of two. The margins differ because two columns share
        // the width and three rows the height: gx = 0.09 and gy is about 0.0067, so the columns
        // run from 0.09 to 0.41 and from 0.59 to 0.91 of the width.
        const double a = 0.32;
        const double gx = (1 - 2 * a) / 4;
        const double gy = (1 - 3 * a) / 6;
        regions[0] = Region(W * (1 - a) / 2, H * gy, W * (1 - (1 - a) / 2), H * (gy + a), W, H);
        regions[1] = Region(W * gx, H * (3 * gy + a), W * (gx + a), H * (3 * gy + 2 * a), W, H);
        regions[2] = Region(W * (3 * gx + a), H * (3 * gy + a), W * (1 - gx), H * (3 * gy + 2 * a), W, H);
        regions[3] = Region(W * gx, H * (5 * gy + 2 * a), W * (gx + a), H * (1 - gy), W, H);
        regions[4] = Region(W * (3 * gx + a), H * (5 * gy + 2 * a), W * (1 - gx), H * (1 - gy), W, H);
    }
    return regions;
}

bool ToPictureFractions(const PicSplitRegionMap& regions, int count, std::vector<QRectF>* out)
{
    out->clear();
    for (int i = 0; i < count; ++i) {
        const auto it = regions.find(i);
        // Stops at the first gap instead of skipping it, so the position in the list always equals
        // the region's index.
        if (it == regions.end())
            break;
        const PicSplitRegion& r = it->second;
        if (r.picWidth <= 0 || r.picHeight <= 0)
            return false;
        out->push_back(QRectF(double(r.left) / r.picWidth, double(r.top) / r.picHeight,
                              double(r.right - r.left) / r.picWidth, double(r.bottom - r.top) / r.picHeight));
    }
    return true;
}

int RegionAt(int type, const PicSplitRegionMap& regions, int W, int H, int w, int h, int x, int y)
{
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return -1;
    qint64 X = 0;
    qint64 Y = 0;
    if (type == 1) {
        // The overview covers the top-left half of the window's width and height for type 1 and
        // two thirds for type 2, hence the factors 2 and 3/2. With W = 1920 and w = 960, x = 240
        // gives picture column 960 for type 1; for type 2 x = 320 does.
        X = qint64(x) * W * 2 / w;
        Y = qint64(y) * H * 2 / h;
    } else if (type == 2) {
        X = (qint64(x) * W * 3 / w) / 2;
        Y = (qint64(y) * H * 3 / h) / 2;
    } else {
        return -1;
    }
    int best = -1;
    qint64 bestDistance = 0;
    for (const auto& [index, r] : regions) {
        // The map is ordered by index, so once one is past the layout's count, the rest are too.
        if (index >= PicSplitStore::RegionCount(type))
            break;
        if (X < r.left || X > r.right || Y < r.top || Y > r.bottom)
            continue;
        const qint64 cx = (qint64(r.left) + r.right) / 2;
        const qint64 cy = (qint64(r.top) + r.bottom) / 2;
        const qint64 d = (X - cx) * (X - cx) + (Y - cy) * (Y - cy);
        if (best < 0 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

bool Adjust(const AdjustInput& in, const PicSplitRegion& dragStart, PicSplitRegionMap& regions)
{
    const int count = PicSplitStore::RegionCount(in.type);
    if (count == 0 || in.W <= 0 || in.H <= 0 || in.w <= 0 || in.h <= 0)
        return false;
    const int W = in.W;
    const int H = in.H;
    // One zoom step is 0.5% of each picture side and the smallest region a tenth of each, so both
    // follow the picture's proportions.
    const float stepX = float(W) * 0.005f;
    const float stepY = float(H) * 0.005f;
    const int minW = W / 10;
    const int minH = H / 10;
    const float aspect = float(H) / float(W);
    // Undoes the scale of the overview, where a window pixel stands for 2 or 1.5 times the picture
    // pixels it would in the full window.
    const float S = in.type == 1 ? 2.0f : 1.5f;

    // Work goes on in a copy, so a refused result leaves the caller's map alone, and dragStart may
    // even refer to an entry of that map. A region index that is not in it changes nothing, but
    // the check below still decides the result.
    PicSplitRegionMap changed = regions;
    const auto it = changed.find(in.region);
    if (it != changed.end()) {
        PicSplitRegion& r = it->second;
        const qint64 dx = qint64(in.dx) * W / in.w;
        const qint64 dy = qint64(in.dy) * H / in.h;
        const PicSplitRegion& D = dragStart;
        switch (in.mode) {
        case 0:
            // The region follows the pointer: 10 window pixels with W = 1920, w = 960 and type 1
            // give dx = 20 and move it by 40 picture pixels.
            Drag(r, D, W, H, [&](int edge, bool horizontal) {
                return double(float(edge) + float(horizontal ? dx : dy) * S);
            });
            break;
        case 1:
            // In the region's own cell the region moves against the pointer, and without the
            // overview's factor: the same 10 pixels move it 20 picture pixels to the left.
            Drag(r, D, W, H, [&](int edge, bool horizontal) { return double(qint64(edge) - (horizontal ? dx : dy)); });
            break;
        case 2:
            ZoomIn(r, in.step, stepX, stepY, minW, minH, W, H, aspect);
            break;
        case 3:
            ZoomOut(r, in.step, stepX, stepY, W, H, aspect);
            break;
        default:
            break;
        }
    }

    // Entries past the type's count are not tested; a loaded "1+3" channel has two of them, and
    // they may belong to another picture size.
    for (const auto& [index, r] : changed) {
        if (index < count && !InsidePicture(r, W, H))
            return false;
    }
    regions = changed;
    return true;
}

bool Rescale(int count, int W, int H, PicSplitRegionMap& regions)
{
    for (int i = 0; i < count; ++i) {
        const auto it = regions.find(i);
        if (it == regions.end())
            continue;
        PicSplitRegion& r = it->second;
        if (r.picWidth <= 0 || r.picHeight <= 0)
            return false;
        const float sx = float(W) / float(r.picWidth);
        const float sy = float(H) / float(r.picHeight);
        // Adding a half before cutting rounds to the nearest pixel: from 1920 to 1280, an edge at
        // 1000 gives 666.67 and becomes 667. A centre of 0, 0 stays 0, 0, so the region still
        // counts as not dragged.
        r.left = Trunc(r.left * sx + 0.5f);
        r.right = Trunc(r.right * sx + 0.5f);
        r.top = Trunc(r.top * sy + 0.5f);
        r.bottom = Trunc(r.bottom * sy + 0.5f);
        r.centreX = Trunc(r.centreX * sx + 0.5f);
        r.centreY = Trunc(r.centreY * sy + 0.5f);
        r.picWidth = W;
        r.picHeight = H;
    }
    return true;
}

std::vector<Nexa::FishOutlineShape> Shapes(int type, const PicSplitRegionMap& regions, int selected, int W, int H,
                                           int w, int h)
{
    std::vector<Nexa::FishOutlineShape> shapes;
    const int count = PicSplitStore::RegionCount(type);
    if (count == 0 || W <= 0 || H <= 0)
        return shapes;
    // The reverse of the conversion in RegionAt: with W = 1920 and w = 960, an edge at 960 is
    // drawn at 240 for type 1 and at 320 for type 2.
    auto toX = [&](int edge) {
        const qint64 x = qint64(edge) * w / W;
        return Narrow(type == 1 ? x / 2 : x * 2 / 3);
    };
    auto toY = [&](int edge) {
        const qint64 y = qint64(edge) * h / H;
        return Narrow(type == 1 ? y / 2 : y * 2 / 3);
    };
    int id = 10;
    for (int i = 0; i < count; ++i) {
        const auto it = regions.find(i);
        if (it == regions.end())
            continue;
        const PicSplitRegion& r = it->second;
        const bool chosen = i == selected;
        // The selected frame has its own style and the id 100; the others count down from 10, so
        // with region 1 selected in "1+3" the ids are 10, 100, 9.
        ClosedRect(shapes, RegionColour(i), chosen ? 3 : 2, chosen ? 100 : id, toX(r.left), toY(r.top),
                   toX(r.right), toY(r.bottom), true);
        if (!chosen)
            --id;
    }

    const int w2 = 2 * w / 3;
    const int h2 = 2 * h / 3;
    // Stays this empty rectangle when no region is selected. Its frame is added all the same, so
    // the number of shapes does not depend on the selection.
    QRect cell(QPoint(0, 0), QPoint(-1, -1));
    if (type == 1) {
        // Built from two corner points because QRect then returns exactly these as right and
        // bottom; built from a size, its right edge would be one pixel less than left plus width.
        // The cells follow the region index, with the overview in the free top-left part.
        const QRect cells[3] = {QRect(QPoint(w / 2, 0), QPoint(w, h / 2)), QRect(QPoint(0, h / 2), QPoint(w / 2, h)),
                                QRect(QPoint(w / 2, h / 2), QPoint(w, h))};
        if (selected >= 0 && selected < 3)
            cell = cells[selected];
    } else {
        const QRect cells[5] = {QRect(QPoint(w2, 0), QPoint(w, h / 3)), QRect(QPoint(w2, h / 3), QPoint(w, h2)),
                                QRect(QPoint(0, h2), QPoint(w / 3, h)), QRect(QPoint(w / 3, h2), QPoint(w2, h)),
                                QRect(QPoint(w2, h2), QPoint(w, h))};
        if (selected >= 0 && selected < 5)
            cell = cells[selected];
    }
    const bool anySelected = selected >= 0 && selected < count;
    ClosedRect(shapes, anySelected ? RegionColour(selected) : 0x00FF00, 3, 10, cell.left(), cell.top(), cell.right(),
               cell.bottom(), true);

    std::vector<QLine> lines;
    if (type == 1)
        lines = {QLine(1, h / 2, w, h / 2), QLine(w / 2, 1, w / 2, h)};
    else
        lines = {QLine(1, h2, w, h2), QLine(w2, 1, w2, h), QLine(w2, h / 3, w, h / 3), QLine(w / 3, h2, w / 3, h)};
    // Each line is a rectangle without height or without width, so its four corners all lie on the
    // line and no closing point is needed.
    for (const QLine& line : lines)
        ClosedRect(shapes, 0x777777, 1, 0, line.x1(), line.y1(), line.x2(), line.y2(), false);
    return shapes;
}

} // namespace PicSplitGeometry
