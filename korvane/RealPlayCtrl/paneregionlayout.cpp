#include "RealPlayCtrl/paneregionlayout.h"

#include <vector>

namespace PaneRegion {

namespace {

// A product with the ratio in single precision, truncated toward zero.
int Scaled(int value, float ratio)
{
    return int(float(value) * ratio);
}

QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Every region of a display mode with regions, in region order; empty for the others.
std::vector<QRect> FishRegionRects(int fishMode, float t, int r, int b)
{
    const float u = t + (1.0f - t) / 2.0f;
    const int rt = Scaled(r, t);
    const int bt = Scaled(b, t);
    const int ru = Scaled(r, u);
    switch (fishMode) {
    case 2:
    case 3:
        return {Corners(0, 0, r, bt), Corners(0, bt, r, b)};
    case 4:
    case 5:
        return {Corners(0, 0, rt, bt), Corners(rt, 0, r, bt), Corners(0, bt, rt, b), Corners(rt, bt, r, b)};
    case 6:
        return {Corners(0, 0, rt, b), Corners(rt, 0, ru, b), Corners(ru, 0, r, b)};
    case 7:
    case 8:
        return {Corners(0, 0, rt, b), Corners(rt, 0, ru, b / 2), Corners(ru, 0, r, b / 2),
                Corners(rt, b / 2, ru, b), Corners(ru, b / 2, r, b)};
    case 9: {
        const int c1 = r / 3;
        const int c2 = (2 * r) / 3;
        const int b2t = Scaled(2 * b, t);
        return {Corners(0, 0, c1, bt),   Corners(c1, 0, c2, bt),   Corners(c2, 0, r, bt),
                Corners(0, bt, c1, b2t), Corners(c1, bt, c2, b2t), Corners(c2, bt, r, b2t),
                Corners(0, b2t, r, b)};
    }
    case 10:
    case 11: {
        const int cols[] = {0, r / 3, (2 * r) / 3, r};
        const int rows[] = {0, b / 3, (2 * b) / 3, b};
        std::vector<QRect> rects;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                rects.push_back(Corners(cols[col], rows[row], cols[col + 1], rows[row + 1]));
        }
        return rects;
    }
    case 12:
        return {Corners(0, 0, r / 2, b), Corners(r / 2, 0, r, b)};
    case 13:
    case 14:
        return {Corners(0, 0, r / 2, b / 2), Corners(r / 2, 0, r, b / 2), Corners(0, b / 2, r / 2, b),
                Corners(r / 2, b / 2, r, b)};
    default:
        return {};
    }
}

// The cells of a picture split (corners inclusive), in region order; empty for no split.
std::vector<QRect> SplitRects(int splitMode, int r, int b)
{
    if (splitMode == 1) {
        return {Corners(0, 0, r / 2, b / 2), Corners(r / 2, 0, r, b / 2), Corners(0, b / 2, r / 2, b),
                Corners(r / 2, b / 2, r, b)};
    }
    if (splitMode == 2) {
        const int c1 = r / 3;
        const int c2 = (2 * r) / 3;
        const int r1 = b / 3;
        const int r2 = (2 * b) / 3;
        return {Corners(0, 0, c2, r2),  Corners(c2, 0, r, r1),  Corners(c2, r1, r, r2),
                Corners(0, r2, c1, b),  Corners(c1, r2, c2, b), Corners(c2, r2, r, b)};
    }
    return {};
}

int SplitRegionAt(int splitMode, const QSize& s, int x, int y)
{
    const int w = s.width();
    const int h = s.height();
    if (splitMode == 1) {
        if (y <= h / 2)
            return x < w / 2 ? 0 : 1;
        return x <= w / 2 ? 2 : 3;
    }
    if (splitMode != 2 || x <= 0)
        return -1;
    const int w3 = w / 3;
    const int w23 = (2 * w) / 3;
    if (y < h / 3) {
        if (x < w3 || (w3 < x && x < w23))
            return 0;
        return x > w23 ? 1 : -1;
    }
    if ((100 * (h - 1)) / 3 <= 100 * y && 100 * y <= (200 * (h + 1)) / 3) {
        if (x < w3 || ((100 * (w - 1)) / 3 <= 100 * x && 100 * x <= (200 * (w + 1)) / 3))
            return 0;
        return x > w23 ? 2 : -1;
    }
    if (y > (2 * h) / 3) {
        if (x < w3)
            return 3;
        if (w3 < x && x < w23)
            return 4;
        return x > w23 ? 5 : -1;
    }
    return -1;
}

// The three-by-three grid of display modes 10 and 11.
int GridRegionAt(const QSize& s, int x, int y)
{
    const int w = s.width();
    const int h = s.height();
    if (x <= 0)
        return -1;
    const int w3 = w / 3;
    const int w23 = (2 * w) / 3;
    if (y < h / 3) {
        if (x < w3)
            return 0;
        if (w3 < x && x < w23)
            return 1;
        return x > w23 ? 2 : -1;
    }
    if ((100 * (h - 1)) / 3 <= 100 * y && 100 * y <= (200 * (h + 1)) / 3) {
        if (x < w3)
            return 3;
        if ((100 * (w - 1)) / 3 <= 100 * x && 100 * x <= (200 * (w + 1)) / 3)
            return 4;
        return x > w23 ? 5 : -1;
    }
    if (y > (2 * h) / 3) {
        if (x < w3)
            return 6;
        if (w3 < x && x < w23)
            return 7;
        return x > w23 ? 8 : -1;
    }
    return -1;
}

// Two bands of three columns over the rest of the surface: display mode 9.
int BandRegionAt(float t, const QSize& s, int x, int y)
{
    if (x <= 0)
        return -1;
    const int Y = 100 * (y - 1);
    const float A = float(100 * s.height()) * t;
    const int X = 100 * x;
    const int T = (100 * s.width()) / 3;
    if (float(Y) >= 2.0f * A)
        return 6;
    const bool upper = float(Y) < A;
    if (X < T && upper)
        return 0;
    if (T < X && X < 2 * T + 100 && upper)
        return 1;
    if (X > 2 * T && upper)
        return 2;
    if (X < T && float(Y) > A)
        return 3;
    if (T < X && X < 2 * T + 100)
        return 4;
    if (X > 2 * T)
        return 5;
    return -1;
}

} // namespace

std::map<int, float> DefaultRatios()
{
    return {{0, 1.0f},         {1, 1.0f},         {2, 13.0f / 18.0f}, {3, 0.5f},          {4, 0.5f},
            {5, 0.5f},         {6, 11.0f / 30.0f}, {7, 11.0f / 30.0f}, {8, 11.0f / 30.0f}, {9, 13.0f / 36.0f},
            {10, 1.0f / 3.0f}, {11, 1.0f / 3.0f}, {12, 0.5f},         {13, 0.5f},         {14, 0.5f}};
}

int RegionAt(int fishMode, int splitMode, float t, const QSize& s, const QPoint& p)
{
    const int x = p.x();
    const int y = p.y();
    if (splitMode != 0)
        return SplitRegionAt(splitMode, s, x, y);

    const int w = s.width();
    const int h = s.height();
    const float wt = float(w) * t;
    const float wu = float(w) * (t + (1.0f - t) / 2.0f);
    switch (fishMode) {
    case 0:
    case 1:
        return 0;
    case 2:
        return float(y) <= float(h) * t ? 0 : 1;
    case 3:
        return y <= h / 2 ? 0 : 1;
    case 12:
        return x <= w / 2 ? 0 : 1;
    case 4:
    case 5:
    case 13:
    case 14:
        if (y <= h / 2)
            return x < w / 2 ? 0 : 1;
        return x <= w / 2 ? 2 : 3;
    case 6:
        if (float(x) <= wt)
            return 0;
        return float(x) <= wu ? 1 : 2;
    case 7:
    case 8:
        if (float(x) <= wt)
            return 0;
        if (y < h / 2) {
            if (float(x) < wu)
                return 1;
            return float(x) > wu ? 2 : -1;
        }
        if (y > h / 2) {
            if (float(x) < wu)
                return 3;
            return float(x) > wu ? 4 : -1;
        }
        return -1;
    case 9:
        return BandRegionAt(t, s, x, y);
    case 10:
    case 11:
        return GridRegionAt(s, x, y);
    default:
        return -1;
    }
}

QRect FishRegionRect(int fishMode, float ratio, int right, int bottom, int region)
{
    const std::vector<QRect> rects = FishRegionRects(fishMode, ratio, right, bottom);
    if (rects.empty())
        return Corners(0, 0, right, bottom);
    if (region < 0 || region >= int(rects.size()))
        return QRect();
    return rects[size_t(region)];
}

bool SnapRect(int fishMode, float ratio, const QSize& surface, const QPoint& p, QRect* out)
{
    if (fishMode < 2 || fishMode > 14 || p.x() <= 0 || p.y() <= 0)
        return false;
    const std::vector<QRect> rects = FishRegionRects(fishMode, ratio, surface.width(), surface.height());
    const QRect* found = nullptr;
    for (const QRect& rect : rects) {
        if (!rect.contains(p))
            continue;
        if (found != nullptr)
            return false; // on the border of two regions
        found = &rect;
    }
    if (found == nullptr)
        return false;
    *out = *found;
    return true;
}

QRect ClampToPressRegion(int fishMode, int splitMode, float ratio, const QSize& surface, int pressRegion,
                         int region, const QPoint& tl, const QPoint& br, QRect drag)
{
    if (pressRegion == -1 || pressRegion == region)
        return drag;
    const int r = surface.width() - 1;
    const int b = surface.height() - 1;
    const std::vector<QRect> rects =
        splitMode != 0 ? SplitRects(splitMode, r, b) : FishRegionRects(fishMode, ratio, r, b);
    const int count = int(rects.size());
    if (pressRegion < 0 || pressRegion >= count || region < 0 || region >= count)
        return drag;

    // Where region lies from the press region: cells that share a border line are neighbours.
    const QRect& from = rects[size_t(pressRegion)];
    const QRect& to = rects[size_t(region)];
    const int dx = to.left() >= from.right() ? 1 : (to.right() <= from.left() ? -1 : 0);
    const int dy = to.top() >= from.bottom() ? 1 : (to.bottom() <= from.top() ? -1 : 0);

    // The fisheye regions share their border lines, which the hit test gives to the press side; the cells
    // of a picture split are kept a pixel or two inside the last region.
    const bool split = splitMode != 0;
    const bool diagonal = dx != 0 && dy != 0;
    if (dx > 0)
        drag.setRight(br.x() - (split ? (diagonal ? 1 : 2) : 0));
    else if (dx < 0)
        drag.setRight(tl.x() + (split ? 1 : 0));
    if (dy > 0)
        drag.setBottom(br.y() - (split && !diagonal ? 2 : 0));
    else if (dy < 0)
        drag.setBottom(tl.y() + (split ? 1 : 0));
    return drag;
}

} // namespace PaneRegion
