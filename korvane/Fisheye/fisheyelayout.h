#pragma once

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QRect>

// The layout of a de-warped fisheye window, the same in live view, device playback and local playback. The
// display modes 0 to 14 show sub-windows numbered 1 to 34 across all modes; a W x H window is split at the
// mode's ratio r. The outlines the render component reports are in its 0..8191 scale.
class FisheyeLayout
{
public:
    static constexpr int kModeCount = 15;

    // The sub-windows of a display mode in region order; none for a plain mode (0, 1) or an unknown one.
    static const std::vector<int>& SubWnds(int mode);
    static bool HasSubWnd(int mode, int sub);
    // The region index of a sub-window, the same in every mode that shows it; 0 for an unknown one. Only
    // the first modeCount display modes are looked in.
    static int RegionIndex(int sub, int modeCount = kModeCount);
    // The sub-window that shows the whole fisheye picture, which the other views' outlines lie on; 0 for a
    // mode without one.
    static int SourceSubWnd(int mode);
    // The colour (0xRRGGBB) of a sub-window's outline and frame.
    static int Colour(int sub);
    // In the modes 12 to 14 the colours follow the sub-window under the pointer instead: the line colour,
    // and for the four views the colour of the picked view's frame as well.
    static void PointedColours(int pointedSub, int* lineColour, int* pickedColour);

    // Where the sub-window lies in the window; an empty rectangle for an unknown sub-window.
    static QRect SubWndRect(int sub, int W, int H, float r);
    // The lines between the mode's sub-windows, each as a rectangle from its first point to its second.
    static std::vector<QRect> SeparatorLines(int mode, int W, int H, float r);
    // The rectangle's corners as a closed polyline.
    static std::vector<QPoint> ClosedFrame(const QRect& rect);
    // Whether the points lie on all four sides of (x, y): one each to its lower right, upper left, upper
    // right and lower left.
    static bool Surrounds(const std::vector<QPoint>& points, int x, int y);
    // The squared distance from (x, y) to the middle of the points' bounds; -1 when they do not lie around it.
    static long long MiddleDistance(const std::vector<QPoint>& points, int x, int y);
    // Of the outlines drawn last, in pairs (each view's first polyline, then its second), the pair whose first
    // polyline with points lies around (x, y) with its middle nearest; the first of equals wins, -1 for none.
    // An outline that begins past the panorama's seam has all its points on the second polyline.
    template <class Shapes>
    static int NearestOutline(const Shapes& drawn, int x, int y)
    {
        int best = -1;
        long long bestDistance = 0;
        for (size_t i = 0; i < drawn.size(); i += 2) {
            const bool firstEmpty = drawn[i].points.empty() && i + 1 < drawn.size();
            const long long distance = MiddleDistance(firstEmpty ? drawn[i + 1].points : drawn[i].points, x, y);
            if (distance >= 0 && (best < 0 || distance < bestDistance)) {
                best = int(i / 2);
                bestDistance = distance;
            }
        }
        return best;
    }

    // The split ratio the layout sizes p, q, r, s of a reported view give: false when the mode's ratio
    // does not follow the view (or a size is missing).
    static bool PointLineRatio(int mode, int p, int q, int r, int s, float* ratio);
    // A view's outline (count points of the render's scale) as window pixels over the source sub-window,
    // in two polylines: an outline crossing the left and right edge of a panorama goes on as the second.
    // withLast: the outline's last point is drawn too. False for a mode whose views have no outline there
    // (nothing is drawn at all).
    static bool OutlineOnSource(int mode, const int16_t* points, int count, int W, int H, float r, bool withLast,
                                std::vector<QPoint>* first, std::vector<QPoint>* second);
    // The small square that marks a view of the modes 10 and 11 in the centre cell, at the view's centre
    // (markX, markY) in the render's scale.
    static std::vector<QPoint> CentreMark(int markX, int markY, int W, int H, float r);

    // The modes 12 to 14 keep their views' outlines (160 points each) for the pointer, a row per view.
    static constexpr int kTablePoints = 160;
    using OutlineTable = int16_t[4][2 * kTablePoints];
    // Keeps the outline of view index (1 to 4); mode 12 has two views, and the other two rows are cleared.
    static void KeepTableOutline(OutlineTable& table, int mode, int index, const int16_t* points);
    // The row whose outline lies around (nx, ny) in the render's scale; -1 for none.
    static int TableOutlineAt(const OutlineTable& table, int nx, int ny);
};
