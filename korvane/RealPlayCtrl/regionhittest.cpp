/*
 * Finds which sub-window of a dewarped fisheye pane or picture split a point falls in, and turns a
 * drag inside a fisheye sub-window into a PTZ direction and speed. The two hit-tests resolve the
 * point, reject it outside the pane and compare coordinates mostly scaled by 100, so that integer
 * thirds and halves lose less to rounding. MapPointToFishRegion starts from a region number
 * instead, derives that region's size and origin, and hands the local point to QRealMonitorDlg.
 * Nothing is kept between calls.
 */
#include "RealPlayCtrl/regionhittest.h"

#include "RealPlayCtrl/qrealmonitordlg.h"

namespace RegionHitTest {

namespace {

// The point a hit-test reads: the given one, or the last click when either coordinate is -1.
QPoint PointOrLastClick(int x, int y, const QPoint& lastClick)
{
    // One missing coordinate discards both: (50, -1) reads the last click, not x 50. The callers
    // bounds-check the result.
    return (x == -1 || y == -1) ? lastClick : QPoint(x, y);
}

// Truncated toward zero, as every pixel taken from a float product is.
int Trunc(float value)
{
    return int(value);
}

// The three-by-three grid of display modes 10 and 11, sub-windows 24 to 32.
int GridRegion(int x, int y, int w, int h)
{
    if (x <= 0)
        return 0;
    const int X = x * 100;
    const int Y = y * 100;
    const int WW = w * 100;
    const int HH = h * 100;
    if (y < h / 3) {
        if (X < WW / 3)
            return 24;
        if (WW / 3 < X && X < (WW * 2) / 3)
            return 25;
        return X > (WW * 2) / 3 ? 26 : 0;
    }
    // The middle row and column include their boundary lines: with h 300 the band is 9966 to
    // 20066, which takes y 100 to 200.
    if ((h - 1) * 100 / 3 <= Y && Y <= (h + 1) * 200 / 3) {
        if (X < WW / 3)
            return 27;
        if ((w - 1) * 100 / 3 <= X && X <= (w + 1) * 200 / 3)
            return 28;
        return X > (WW * 2) / 3 ? 29 : 0;
    }
    if (Y > (HH * 2) / 3) {
        if (X < WW / 3)
            return 30;
        if (WW / 3 < X && X < (WW * 2) / 3)
            return 31;
        return X > (WW * 2) / 3 ? 32 : 0;
    }
    return 0;
}

// Two bands of three columns over the rest: display mode 9, sub-windows 17 to 23.
int BandRegion(float rho, int x, int y, int w, int h)
{
    const float Yb = float((y - 1) * 100);
    const int X = x * 100;
    const int WW = w * 100;
    const int HH = h * 100;
    // The strip spans the full width, so it is tested before the columns. With h 400 and rho 0.25
    // it begins at Yb 20000, which is y 201.
    if (x > 0 && Yb >= float(h * 200) * rho)
        return 23;
    if (x <= 0 || Yb >= float(HH) * rho * 2.0f)
        return 0;
    const int third = WW / 3;
    if (float(HH) * rho > Yb) {
        if (X < third)
            return 17;
        if (third < X && X < 2 * third + 100)
            return 18;
        if (X > 2 * third)
            return 19;
    }
    if (X < third && Yb > float(HH) * rho)
        return 20;
    if (third < X && X < 2 * third + 100)
        return 21;
    if (X > 2 * third)
        return 22;
    return 0;
}

// Shape of a sub-window for the drag rule: 1 a flat strip, 0 a circular view, 2 any other view.
int RegionShape(int mode, int region)
{
    // A region number alone does not fix the shape: 8 is flat in modes 5 and 11, circular in mode
    // 4 and neither in modes 13 and 14.
    if (region == 2 || region == 3 || region == 4 || region == 23 || (region == 12 && mode == 8) ||
        (region == 8 && (mode == 5 || mode == 11)))
        return 1;
    if (region == 5 || (region == 8 && mode == 4) || (region == 12 && mode == 7) || (region == 28 && mode == 10))
        return 0;
    return 2;
}

} // namespace

int GetFishRegionByPoint(int mode, float rho, const QRect& wndRect, int x, int y, const QPoint& lastClick)
{
    const QPoint p = PointOrLastClick(x, y, lastClick);
    // QRect's right() is left + width - 1, so w is the last pixel's offset: a 640 wide pane gives
    // 639, still inside.
    const int w = wndRect.right() - wndRect.left();
    const int h = wndRect.bottom() - wndRect.top();
    if (p.x() < 0 || p.x() > w || p.y() < 0 || p.y() > h)
        return 0;
    x = p.x();
    y = p.y();
    const int X = x * 100;
    const int Y = y * 100;
    const int WW = w * 100;
    const int HH = h * 100;
    // Scaled x of the middle of what lies right of the rho part: w 400 and rho 0.5 give 30000,
    // pixel 300.
    const float C = float(WW) * (rho + (1.0f - rho) / 2.0f);

    switch (mode) {
    case 2:
        return float(y) <= float(h) * rho ? 1 : 2;
    case 3:
        return y <= h / 2 ? 3 : 4;
    case 4:
    case 5:
    case 13:
    case 14:
        // The centre column counts as right in the upper half and left in the lower, so every
        // point inside gets a region.
        if (Y <= HH / 2)
            return X < WW / 2 ? 8 : 9;
        return X <= WW / 2 ? 10 : 11;
    case 6:
        if (float(X) <= float(WW) * rho)
            return 5;
        return float(X) <= C ? 6 : 7;
    case 7:
    case 8:
        if (float(X) <= float(WW) * rho)
            return 12;
        if (Y < HH / 2) {
            if (float(X) < C)
                return 13;
            return float(X) > C ? 14 : 0;
        }
        if (Y > HH / 2) {
            if (float(X) < C)
                return 15;
            return float(X) > C ? 16 : 0;
        }
        return 0;
    case 9:
        return BandRegion(rho, x, y, w, h);
    case 10:
    case 11:
        return GridRegion(x, y, w, h);
    case 12:
        return x <= w / 2 ? 33 : 34;
    default: // 0, 1 and every mode without regions
        return 0;
    }
}

int GetPicSplitRegionByPoint(int splitMode, const QRect& wndRect, int x, int y, const QPoint& lastClick)
{
    const QPoint p = PointOrLastClick(x, y, lastClick);
    const int w = wndRect.right() - wndRect.left();
    const int h = wndRect.bottom() - wndRect.top();
    if (p.x() < 0 || p.x() > w || p.y() < 0 || p.y() > h)
        return 0;
    const int X = p.x() * 100;
    const int Y = p.y() * 100;
    const int WW = w * 100;
    const int HH = h * 100;
    if (splitMode == 1) {
        if (Y <= HH / 2)
            return X < WW / 2 ? 0 : 1;
        return X <= WW / 2 ? 2 : 3;
    }
    if (splitMode != 2 || p.x() <= 0)
        return 0;
    if (p.y() < h / 3)
        return X > (WW * 2) / 3 ? 1 : 0;
    if ((h - 1) * 100 / 3 <= Y && Y <= (h + 1) * 200 / 3) {
        // The middle column band slightly overlaps the right third, and the large part keeps the
        // overlap: with w 301, x 201 is X 20100, above 20066 but within 20133.
        const bool middleColumn = (w - 1) * 100 / 3 <= X && X <= (w + 1) * 200 / 3;
        return X > (WW * 2) / 3 && !middleColumn ? 2 : 0;
    }
    if (Y > (HH * 2) / 3) {
        if (X < WW / 3)
            return 3;
        if (WW / 3 < X && X < (WW * 2) / 3)
            return 4;
        if (X > (WW * 2) / 3)
            return 5;
    }
    return 0;
}

int MapPointToFishRegion(const QSize& surface, float rho, int mode, int region, int x0, int y0, int x1, int y1,
                         int* speed, bool flag)
{
    const int W = surface.width();
    const int H = surface.height();
    // Only the current point is checked; the drag may have begun outside. This return and the one
    // for a zero height leave *speed unwritten.
    if (!QRect(0, 0, W, H).contains(x1, y1) || mode < 0)
        return NoDirection;

    const float fW = float(W);
    const float fH = float(H);
    int rw = 0;
    int rh = 0;
    int lx = x1;
    int ly = y1;
    switch (region) {
    case 1:
    case 3:
        rw = W;
        rh = Trunc(fH * rho);
        break;
    case 2:
        rw = W;
        rh = Trunc(fH * (1.0f - rho));
        ly = Trunc(float(y1) - fH * rho);
        break;
    case 4:
        rw = W;
        rh = Trunc(fH * rho);
        ly = y1 - rh;
        break;
    case 5:
    case 12:
    case 33:
        rw = Trunc(fW * rho);
        rh = H;
        break;
    case 34:
        rw = Trunc(fW * rho);
        rh = H;
        lx = x1 - rw;
        break;
    case 6:
        // Regions 6 and 7 halve the width right of rho: with W 800 and rho 0.5 each is 200 wide,
        // and x1 650 in region 7 becomes lx 50.
        rw = Trunc(fW * (1.0f - rho) / 2.0f);
        rh = H;
        lx = Trunc(float(x1) - fW * rho);
        break;
    case 7:
        rw = Trunc(fW * (1.0f - rho) / 2.0f);
        rh = H;
        lx = Trunc(float(x1) - fW * rho - float(rw));
        break;
    case 8:
    case 9:
    case 10:
    case 11:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32: {
        rw = Trunc(fW * rho);
        rh = Trunc(fH * rho);
        // Column and row of the sub-window in its grid of cells rw x rh: two by two from 8, three by
        // three from 24.
        const int cell = region <= 11 ? region - 8 : region - 24;
        const int columns = region <= 11 ? 2 : 3;
        // Region 29 is cell 5, so column 2 and row 1; its origin is (2 * rw, rh).
        const int col = cell % columns;
        const int row = cell / columns;
        lx = x1 - col * rw;
        ly = y1 - row * rh;
        break;
    }
    case 13:
    case 14:
    case 15:
    case 16:
        rw = Trunc(fW * (1.0f - rho) / 2.0f);
        rh = H / 2;
        lx = (region == 13 || region == 15) ? Trunc(float(x1) - fW * rho)
                                            : Trunc(float(x1) - fW * rho - float(rw));
        ly = region >= 15 ? y1 - rh : y1;
        break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        rw = W / 3;
        rh = Trunc(fH * rho);
        lx = x1 - ((region - 17) % 3) * rw;
        ly = region >= 20 ? y1 - rh : y1;
        break;
    case 23:
        rw = W;
        rh = Trunc(fH * (1.0f - 2.0f * rho));
        ly = Trunc(float(y1) - fH * rho * 2.0f);
        break;
    case 35:
        // The whole surface; GetFishRegionByPoint never returns 35, so a caller has to pass it
        // itself.
        rw = W;
        rh = H;
        break;
    default:
        break;
    }
    // An unlisted region keeps the initial rh of 0 and ends here, as does a height that truncates
    // to 0, such as region 23 with rho 0.5.
    if (rh == 0)
        return NoDirection;

    int direction = 3;
    int ptzSpeed = 0;
    QRealMonitorDlg::GetMousePtzDirection(rw, rh, lx, ly, direction, ptzSpeed, RegionShape(mode, region), x0, y0,
                                          x1, y1, flag);
    if (speed != nullptr)
        *speed = ptzSpeed;
    return direction;
}

} // namespace RegionHitTest
