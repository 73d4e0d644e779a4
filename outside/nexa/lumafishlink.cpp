/*
 * Turns calibration pairs into a self-contained byte description, and later a description and a
 * rectangle into a dome position. SetParam has to succeed first: MakeRegion, Locate and LinkPoint
 * return -1 until it has. MakeRegion normalises the pairs, checks that they support the mode and
 * keeps the encoded bytes in m_region. LinkPoint decodes the bytes handed back to it, so it does
 * not depend on m_region, and asks Aim for the rectangle's centre and, when the rectangle is large
 * enough, for its four corners.
 */
#include "nexa/lumafishlink.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "nexa/tiltorptz.h"

namespace Nexa {

namespace {

const int kScale = 8192;
const double kFullTurn = 3600.0;
const double kMaxTilt = 900.0;
const int kMaxZoom = 30;
// A rectangle narrower than this on both axes (scale of 8192) is a spot: the dome keeps its resting zoom.
const int kSpotSpan = 64;
const uint8_t kMagic[3] = {'K', 'F', 'L'};
const size_t kHeader = 8;

double WrapPan(double pan)
{
    // fmod keeps the sign of its first argument, so a negative pan needs one more turn: -100
    // becomes 3500, while 3700 becomes 100.
    pan = std::fmod(pan, kFullTurn);
    return pan < 0 ? pan + kFullTurn : pan;
}

// The signed difference a - b the short way round, in -1800..1800.
double PanDelta(double a, double b)
{
    // For 3500 and 100 the plain difference 3400 is more than half a turn and becomes -200.
    double d = std::fmod(a - b, kFullTurn);
    if (d > kFullTurn / 2)
        d -= kFullTurn;
    else if (d < -kFullTurn / 2)
        d += kFullTurn;
    return d;
}

bool DistinctSpots(const std::vector<LumaFishLink::Pair>& pairs, int wanted)
{
    std::vector<std::pair<int32_t, int32_t>> spots;
    for (const LumaFishLink::Pair& p : pairs) {
        // Pairs with the same x and y count once, whatever their pan and tilt.
        const auto spot = std::make_pair(p.x, p.y);
        if (std::find(spots.begin(), spots.end(), spot) == spots.end())
            spots.push_back(spot);
    }
    return int(spots.size()) >= wanted;
}

// Three or more spots of which some three span a triangle.
bool SpanAPlane(const std::vector<LumaFishLink::Pair>& pairs)
{
    if (pairs.size() < 3)
        return false;
    // One fixed corner is enough: if every cross product taken from it is zero, all the pairs lie
    // on one line through it.
    const LumaFishLink::Pair& a = pairs.front();
    for (size_t i = 1; i < pairs.size(); ++i) {
        for (size_t k = i + 1; k < pairs.size(); ++k) {
            // Twice the triangle's signed area: (0,0), (100,0), (0,100) give 10000, while (0,0),
            // (100,100), (200,200) give 0.
            const int64_t cross = int64_t(pairs[i].x - a.x) * (pairs[k].y - a.y) -
                                  int64_t(pairs[i].y - a.y) * (pairs[k].x - a.x);
            if (cross != 0)
                return true;
        }
    }
    return false;
}

} // namespace

int LumaFishLink::SetParam(const FisheyeLinkParam* param, int pictureWidth, int pictureHeight)
{
    // Checked before anything is stored, so a refused block leaves the earlier linkage in force.
    // The bound on domeCount matters to LinkPoint, which indexes domes up to it.
    if (param == nullptr || pictureWidth <= 0 || pictureHeight <= 0 || param->width != pictureWidth ||
        param->height != pictureHeight || param->domeCount < 0 || param->domeCount > FisheyeLinkParam::MaxDomes)
        return -1;
    m_param = *param;
    // Drops a size that an earlier Locate noted for the previous picture.
    m_scale = FisheyeLinkScale();
    m_scale.width = pictureWidth;
    m_scale.height = pictureHeight;
    m_on = true;
    return 0;
}

void LumaFishLink::Stop()
{
    m_on = false;
    // Bytes that an earlier MakeRegion handed out must not be read after this.
    m_region.clear();
}

int LumaFishLink::MakeRegion(int mode, const FisheyeLinkPointSet* points, FisheyeLinkRegion* out)
{
    if (points == nullptr || out == nullptr || !m_on)
        return -1;
    *out = FisheyeLinkRegion();
    // out has been emptied by now, so each result of 0 leaves it with null data and length 0; a
    // result of -1 leaves it untouched.
    if (points->count <= 0 || points->count > MaxPairs || !points->x || !points->y || !points->pan ||
        !points->tilt)
        return 0;
    std::vector<Pair> pairs;
    for (int i = 0; i < points->count; ++i) {
        Pair p;
        p.x = points->x[i];
        p.y = points->y[i];
        // A pan of -50 is stored as 3550, and a tilt outside 0..900 is moved to the nearer end
        // rather than refused.
        p.pan = int32_t(WrapPan(points->pan[i]));
        p.tilt = std::clamp(points->tilt[i], 0, int32_t(kMaxTilt));
        pairs.push_back(p);
    }
    bool made = false;
    switch (mode) {
    // Interpolated and Pairwise differ only in what they demand of the pairs here; Aim weighs the
    // pairs alike for both.
    case Interpolated: made = SpanAPlane(pairs); break;
    case Pairwise: made = DistinctSpots(pairs, 2); break;
    case Nearest: made = true; break;
    default: break;
    }
    if (!made)
        return 0;
    // The member owns the bytes out points to. A call that fails before this line leaves the
    // previous description in place.
    m_region = Encode(mode, pairs);
    out->data = m_region.data();
    out->length = int32_t(m_region.size());
    return 1;
}

int LumaFishLink::Locate(FisheyeLinkScale* scale)
{
    if (scale == nullptr || !m_on || scale->width <= 0 || scale->height <= 0)
        return -1;
    m_scale = *scale;
    return 0;
}

int LumaFishLink::LinkPoint(int index, const FisheyeLinkLocateInfo* locate, int32_t* pan, int32_t* tilt,
                            int32_t* zoom) const
{
    if (locate == nullptr || pan == nullptr || tilt == nullptr || zoom == nullptr || !m_on)
        return -1;
    int mode = 0;
    std::vector<Pair> pairs;
    // The index is tested before domes is read. On 0 the three outputs keep what they held.
    if (index < 0 || index >= m_param.domeCount || !Decode(locate->data, locate->length, &mode, &pairs))
        return 0;
    // Width and height fall back separately to the size from SetParam or the last Locate.
    const int width = locate->scale.width > 0 ? locate->scale.width : m_scale.width;
    const int height = locate->scale.height > 0 ? locate->scale.height : m_scale.height;
    const FisheyeLinkDome& dome = m_param.domes[index];

    double aimPan = 0, aimTilt = 0;
    Aim(mode, pairs, (locate->x1 + locate->x2) / 2.0, (locate->y1 + locate->y2) / 2.0, width, height, &aimPan,
        &aimTilt);
    int32_t wantedZoom = std::clamp(dome.zoom, 1, kMaxZoom);
    if (std::abs(locate->x2 - locate->x1) >= kSpotSpan || std::abs(locate->y2 - locate->y1) >= kSpotSpan) {
        // The rectangle's corners seen from the dome: the zoom whose view holds its pan and tilt spread.
        const double xs[2] = {double(locate->x1), double(locate->x2)};
        const double ys[2] = {double(locate->y1), double(locate->y2)};
        // The limits start crossed over, so that the first corner sets both; Aim keeps its tilts
        // in 0..900.
        double panSpread = 0, lowTilt = kMaxTilt, highTilt = 0;
        for (double cx : xs) {
            for (double cy : ys) {
                double cornerPan = 0, cornerTilt = 0;
                Aim(mode, pairs, cx, cy, width, height, &cornerPan, &cornerTilt);
                // The view is centred on aimPan, so it must reach as far on both sides as the
                // farthest corner: a corner 100 away needs a spread of 200.
                panSpread = std::max(panSpread, 2 * std::abs(PanDelta(cornerPan, aimPan)));
                lowTilt = std::min(lowTilt, cornerTilt);
                highTilt = std::max(highTilt, cornerTilt);
            }
        }
        const double aspect = dome.pictureHeight > 0 ? double(dome.pictureWidth) / dome.pictureHeight : 16.0 / 9;
        // The aspect turns the tilt spread into the picture width it needs. With a 1920x1080 dome,
        // a pan spread of 200 and a tilt spread of 90 (160 as width) give a field of 20 degrees.
        const double field = std::max(panSpread, (highTilt - lowTilt) * aspect) / 10.0;
        // The field is zero when all corners aim alike, for instance when Nearest picks one pair
        // for each of them; the division is then avoided and the longest zoom taken.
        if (field > 0)
            wantedZoom = int32_t(std::clamp(std::lround(IPtzComponent::WideFieldOfView / field), 1L, long(kMaxZoom)));
        else
            wantedZoom = kMaxZoom;
    }
    *pan = int32_t(std::lround(WrapPan(aimPan))) % int32_t(kFullTurn);
    *tilt = int32_t(std::clamp(std::lround(aimTilt), 0L, long(kMaxTilt)));
    *zoom = wantedZoom;
    return 1;
}

void LumaFishLink::Aim(int mode, const std::vector<Pair>& pairs, double x, double y, int width, int height,
                       double* pan, double* tilt)
{
    // Distances in pixels, so that the picture's two axes weigh alike.
    const double sx = width > 0 ? double(width) / kScale : 1.0;
    // In a 4096x2048 picture 100 units are 50 pixels across but 25 down.
    const double sy = height > 0 ? double(height) / kScale : 1.0;
    size_t nearest = 0;
    double nearestDistance = std::numeric_limits<double>::max();
    std::vector<double> distances;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const double dx = (pairs[i].x - x) * sx;
        const double dy = (pairs[i].y - y) * sy;
        distances.push_back(dx * dx + dy * dy);
        // The strict comparison keeps the first of equally near pairs.
        if (distances.back() < nearestDistance) {
            nearestDistance = distances.back();
            nearest = i;
        }
    }
    // Needs at least one pair, which Decode ensures by refusing a count of zero.
    const Pair& base = pairs[nearest];
    // A spot that lies on a pair takes that pair's exact position; its inverse distance would
    // divide by zero below.
    if (mode == Nearest || nearestDistance < 1e-9) {
        *pan = base.pan;
        *tilt = base.tilt;
        return;
    }
    double weights = 0, panSum = 0, tiltSum = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const double w = 1.0 / distances[i];
        weights += w;
        // Pans are averaged as offsets from the nearest pair. Pans 3590 and 10 at equal weight
        // give offsets 0 and 20, so the mean is 3600, wrapped to 0; averaging the values
        // themselves would give 1800.
        panSum += w * PanDelta(pairs[i].pan, base.pan);
        tiltSum += w * pairs[i].tilt;
    }
    *pan = WrapPan(base.pan + panSum / weights);
    *tilt = std::clamp(tiltSum / weights, 0.0, kMaxTilt);
}

std::vector<uint8_t> LumaFishLink::Encode(int mode, const std::vector<Pair>& pairs)
{
    // Three marker bytes, the mode, a four-byte count, then the pairs as they lie in memory: two
    // pairs take 8 + 2 * 16 = 40 bytes. A change to Pair's layout makes descriptions that callers
    // kept unreadable.
    std::vector<uint8_t> bytes(kHeader + pairs.size() * sizeof(Pair));
    std::memcpy(bytes.data(), kMagic, sizeof(kMagic));
    bytes[3] = uint8_t(mode);
    const int32_t count = int32_t(pairs.size());
    std::memcpy(bytes.data() + 4, &count, sizeof(count));
    if (!pairs.empty())
        std::memcpy(bytes.data() + kHeader, pairs.data(), pairs.size() * sizeof(Pair));
    return bytes;
}

bool LumaFishLink::Decode(const uint8_t* data, int length, int* mode, std::vector<Pair>* pairs)
{
    // The length is tested before the marker and mode bytes are read.
    if (data == nullptr || length < int(kHeader) || std::memcmp(data, kMagic, sizeof(kMagic)) != 0 ||
        data[3] > Nearest)
        return false;
    int32_t count = 0;
    std::memcpy(&count, data + 4, sizeof(count));
    // The count is bounded before it is multiplied, and the length must match exactly, so the copy
    // below stays within data.
    if (count <= 0 || count > MaxPairs || size_t(length) != kHeader + size_t(count) * sizeof(Pair))
        return false;
    pairs->resize(size_t(count));
    std::memcpy(pairs->data(), data + kHeader, size_t(count) * sizeof(Pair));
    *mode = data[3];
    return true;
}

} // namespace Nexa
