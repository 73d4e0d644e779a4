#include "Fisheye/fisheyelayout.h"

#include <algorithm>

namespace {
const int kFishScale = 8192;

int Mul(int value, float factor)
{
    return int(float(value) * factor);
}

QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

const std::vector<int>& FisheyeLayout::SubWnds(int mode)
{
    static const std::vector<int> none;
    static const std::vector<int> subs[kModeCount] = {{},
                                                      {},
                                                      {1, 2},
                                                      {3, 4},
                                                      {8, 9, 10, 11},
                                                      {8, 9, 10, 11},
                                                      {5, 6, 7},
                                                      {12, 13, 14, 15, 16},
                                                      {12, 13, 14, 15, 16},
                                                      {17, 18, 19, 20, 21, 22, 23},
                                                      {24, 25, 26, 27, 28, 29, 30, 31, 32},
                                                      {24, 25, 26, 27, 28, 29, 30, 31, 32},
                                                      {33, 34},
                                                      {8, 9, 10, 11},
                                                      {8, 9, 10, 11}};
    return mode >= 0 && mode < kModeCount ? subs[mode] : none;
}

bool FisheyeLayout::HasSubWnd(int mode, int sub)
{
    const std::vector<int>& subs = SubWnds(mode);
    return std::find(subs.begin(), subs.end(), sub) != subs.end();
}

int FisheyeLayout::RegionIndex(int sub, int modeCount)
{
    for (int mode = 2; mode < modeCount && mode < kModeCount; ++mode) {
        const std::vector<int>& subs = SubWnds(mode);
        const auto it = std::find(subs.begin(), subs.end(), sub);
        if (it != subs.end())
            return int(it - subs.begin());
    }
    return 0;
}

int FisheyeLayout::SourceSubWnd(int mode)
{
    switch (mode) {
    case 2: return 2;
    case 4:
    case 5: return 8;
    case 6: return 5;
    case 7:
    case 8: return 12;
    case 9: return 23;
    case 10:
    case 11: return 28;
    default: return 0;
    }
}

int FisheyeLayout::Colour(int sub)
{
    switch (sub) {
    case 2: case 5: case 8: case 12: case 23: case 28: return 0x0000FF;
    case 4: case 7: case 10: case 14: case 18: case 25: case 34: return 0xFF0000;
    case 11: case 15: case 19: case 26: return 0x00FFFF;
    case 16: case 20: case 27: return 0xFF00C6;
    case 21: case 29: return 0xFFDE00;
    case 22: case 30: return 0x00008C;
    case 31: return 0x007EFF;
    case 32: return 0x90FF00;
    default: return 0x00FF00;
    }
}

void FisheyeLayout::PointedColours(int pointedSub, int* lineColour, int* pickedColour)
{
    switch (pointedSub) {
    case 8: *lineColour = *pickedColour = 0x00FF00; break;
    case 9: *lineColour = *pickedColour = 0xFF0000; break;
    case 10: *lineColour = *pickedColour = 0x00FFFF; break;
    case 11: *lineColour = *pickedColour = 0xFF00C6; break;
    case 33: *lineColour = 0x00FF00; break;
    case 34: *lineColour = 0xFF0000; break;
    default: break;
    }
}

QRect FisheyeLayout::SubWndRect(int sub, int W, int H, float r)
{
    const int wr = Mul(W, r);
    const int hr = Mul(H, r);
    const int m = Mul(W, r + (1 - r) / 2);
    const int h = H / 2;
    switch (sub) {
    case 1: case 3: return Corners(1, 1, W, hr);
    case 2: case 4: return Corners(1, hr, W, H);
    case 8: return Corners(1, 1, wr, hr);
    case 9: return Corners(wr, 1, W, hr);
    case 10: return Corners(1, hr, wr, H);
    case 11: return Corners(wr, hr, W, H);
    case 5: case 12: case 33: return Corners(1, 1, wr, H);
    case 6: return Corners(wr, 1, m, H);
    case 7: return Corners(m, 1, W, H);
    case 13: return Corners(wr, 1, m, h);
    case 14: return Corners(m, 1, W, h);
    case 15: return Corners(wr, h, m, H);
    case 16: return Corners(m, h, W, H);
    case 23: return Corners(1, Mul(H, 2 * r), W, H);
    case 34: return Corners(wr, 1, W, H);
    default: break;
    }
    if (sub >= 17 && sub <= 22) {
        // Two rows of three above the panorama band.
        const int k = sub - 17;
        const int lefts[3] = {1, W / 3, 2 * W / 3};
        const int rights[3] = {W / 3, 2 * W / 3, W};
        return k < 3 ? Corners(lefts[k], 1, rights[k], hr) : Corners(lefts[k - 3], hr, rights[k - 3], Mul(H, 2 * r));
    }
    if (sub >= 24 && sub <= 32) {
        // Three by three.
        const int k = sub - 24;
        const int xs[4] = {1, wr, Mul(W, 2 * r), W};
        const int ys[4] = {1, hr, Mul(H, 2 * r), H};
        return Corners(xs[k % 3], ys[k / 3], xs[k % 3 + 1], ys[k / 3 + 1]);
    }
    return QRect();
}

std::vector<QRect> FisheyeLayout::SeparatorLines(int mode, int W, int H, float r)
{
    const int wr = Mul(W, r);
    const int hr = Mul(H, r);
    const int m = Mul(W, r + (1 - r) / 2);
    switch (mode) {
    case 2:
    case 3: return {Corners(1, hr, W, hr)};
    case 4:
    case 5:
    case 13:
    case 14: return {Corners(wr, 1, wr, H), Corners(1, hr, W, hr)};
    case 6: return {Corners(wr, 1, wr, H), Corners(m, 1, m, H)};
    case 7:
    case 8: return {Corners(wr, 1, wr, H), Corners(m, 1, m, H), Corners(wr, H / 2, W, H / 2)};
    case 9: {
        const int b = Mul(H, 2 * r);
        return {Corners(1, hr, W, hr), Corners(1, b, W, b), Corners(W / 3, 1, W / 3, b),
                Corners(2 * W / 3, 1, 2 * W / 3, b)};
    }
    case 10:
    case 11: {
        const int x2 = Mul(W, 2 * r);
        const int y2 = Mul(H, 2 * r);
        return {Corners(wr, 1, wr, H), Corners(x2, 1, x2, H), Corners(1, hr, W, hr), Corners(1, y2, W, y2)};
    }
    case 12: return {Corners(wr, 1, wr, H)};
    default: return {};
    }
}

std::vector<QPoint> FisheyeLayout::ClosedFrame(const QRect& rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
}

bool FisheyeLayout::Surrounds(const std::vector<QPoint>& points, int x, int y)
{
    bool lowerRight = false, upperLeft = false, upperRight = false, lowerLeft = false;
    for (const QPoint& p : points) {
        lowerRight = lowerRight || (p.x() >= x && p.y() >= y);
        upperLeft = upperLeft || (p.x() <= x && p.y() <= y);
        upperRight = upperRight || (p.x() >= x && p.y() <= y);
        lowerLeft = lowerLeft || (p.x() <= x && p.y() >= y);
    }
    return lowerRight && upperLeft && upperRight && lowerLeft;
}

long long FisheyeLayout::MiddleDistance(const std::vector<QPoint>& points, int x, int y)
{
    if (!Surrounds(points, x, y))
        return -1;
    int left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const long long dx = x - (left + right) / 2;
    const long long dy = y - (top + bottom) / 2;
    return dx * dx + dy * dy;
}

bool FisheyeLayout::PointLineRatio(int mode, int p, int q, int r, int s, float* ratio)
{
    if (p == 0 || q == 0 || r == 0 || s == 0)
        return false;
    if (mode == 2 || mode == 9) {
        *ratio = float(s) / float(q);
        return true;
    }
    if (mode >= 6 && mode <= 8) {
        *ratio = float(r) / float(p);
        return true;
    }
    return false;
}

bool FisheyeLayout::OutlineOnSource(int mode, const int16_t* points, int count, int W, int H, float r, bool withLast,
                                    std::vector<QPoint>* first, std::vector<QPoint>* second)
{
    bool onSecond = false;
    for (int k = 0; k < count; ++k) {
        const int x = points[2 * k];
        if (x == kFishScale - 1 || x == 0) {
            onSecond = x == kFishScale - 1;
            break;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int x = points[2 * k];
        const int y = points[2 * k + 1];
        if ((x == 0 && y == 0) || (x == -1 && y == -1))
            continue;
        int px = 0;
        int py = 0;
        switch (mode) {
        case 2:
        case 9: {
            const float s = mode == 2 ? r : 2 * r;
            px = int(float(x) * W / kFishScale);
            py = int(float(H) * s + float(y) * H * (1 - s) / kFishScale);
            break;
        }
        case 4:
        case 5:
            px = int(float(x) * W / kFishScale * r);
            py = int(float(y) * H / kFishScale * r);
            break;
        case 6:
        case 7:
        case 8:
            px = int(float(x) * W / kFishScale * r);
            py = int(float(y) * H / kFishScale);
            break;
        case 3:
        case 10:
        case 11: continue;
        default: return false;
        }
        if (!withLast && k == count - 1)
            continue;
        const int nextX = k + 1 < count ? points[2 * (k + 1)] : x;
        if (px == 0) {
            first->push_back(QPoint(px, py));
            onSecond = nextX >= 2500;
        } else if (px == W - 1) {
            second->push_back(QPoint(px, py));
            onSecond = nextX >= 5501;
        } else {
            (onSecond ? second : first)->push_back(QPoint(px, py));
        }
    }
    return true;
}

void FisheyeLayout::KeepTableOutline(OutlineTable& table, int mode, int index, const int16_t* points)
{
    if (index >= 1 && index <= 4)
        std::copy(points, points + 2 * kTablePoints, table[index - 1]);
    if (mode == 12) {
        std::fill(std::begin(table[2]), std::end(table[2]), int16_t(-1));
        std::fill(std::begin(table[3]), std::end(table[3]), int16_t(-1));
    }
}

int FisheyeLayout::TableOutlineAt(const OutlineTable& table, int nx, int ny)
{
    for (int row = 0; row < 4; ++row) {
        std::vector<QPoint> outline;
        outline.reserve(kTablePoints);
        for (int i = 0; i < kTablePoints; ++i)
            outline.push_back(QPoint(table[row][2 * i], table[row][2 * i + 1]));
        if (Surrounds(outline, nx, ny))
            return row;
    }
    return -1;
}

std::vector<QPoint> FisheyeLayout::CentreMark(int markX, int markY, int W, int H, float r)
{
    markX = std::max(0, std::min(markX, kFishScale));
    markY = std::max(0, std::min(markY, kFishScale));
    const int cx = int(float(W) * r + float(markX) * W / kFishScale * r);
    const int cy = int(float(H) * r + float(markY) * H / kFishScale * r);
    const int left = std::max(cx - 10, Mul(W, r));
    const int right = std::min(cx + 10, Mul(W, 2 * r));
    const int top = std::max(cy - 10, Mul(H, r));
    const int bottom = std::min(cy + 10, Mul(H, 2 * r));
    return {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom), QPoint(left, top)};
}
