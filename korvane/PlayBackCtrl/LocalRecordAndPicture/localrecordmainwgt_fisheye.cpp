// The local record player's fisheye de-warp: install types and display modes from the context menu, the
// regions and views of each display mode, steering the views with drags, the wheel, clicks and hovering,
// and the outlines drawn over the source picture to show which part of the circle each view shows.
#include <algorithm>

#include <QScreen>

#include "Fisheye/fisheyelayout.h"
#include "Fisheye/fisheyeviewpoint.h"
#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "lxgui/lxmenu.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"

namespace {
// Outline points and pointer positions are exchanged in this range whatever the window's pixel
// size. A pixel is coordinate * extent / 8192, so 4096 across a picture 640 pixels wide lands on
// 320.
const int kFishScale = 8192;
const int kOutlinePoints = 160;
const int kBorderColour = 0x777777;
const int kSourceFrameColour = 0x0000FF;
// Identifiers of the drawn items besides the outlines (1 to 8).
const int kHoverFrameId = 10;
const int kSelectedFrameId = 11;
const int kBorderId = 0;
// The whole window, for a drag in display mode 1.
const int kWholeWindowRegion = 35;
// The size of the block of stored view parameters the render component takes with a display mode.
const int kModeInfoBytes = 304;

// The local player's display modes end at 11: the later ones have no regions of their own here.
const int kLocalModeCount = 12;

// Regions of each display mode in view order.
const std::vector<int>& RegionsOfMode(int mode)
{
    // The empty list is static because the function returns a reference, which must outlive the
    // call. Callers can loop over it or take its size for a mode past the local range without a
    // check of their own.
    static const std::vector<int> none;
    return mode < kLocalModeCount ? FisheyeLayout::SubWnds(mode) : none;
}

bool ModeHasRegion(int mode, int region)
{
    return mode < kLocalModeCount && FisheyeLayout::HasSubWnd(mode, region);
}

// Answers from the region number alone, so the pointer code can tell the source picture from a
// view without looking at the mode.
bool IsSourceRegion(int region)
{
    return region == 2 || region == 5 || region == 8 || region == 12 || region == 23 || region == 28;
}

// The cast drops the fraction: 641 * 0.5 gives 320, not 321.
int Mul(int value, float factor)
{
    return int(float(value) * factor);
}

// The line width travels in the shape's style field, and the identifier is the outline's index or
// one of the constants above.
Nexa::FishOutlineShape Item(int colour, int width, int id, std::vector<QPoint> points)
{
    Nexa::FishOutlineShape item;
    item.colour = colour;
    item.style = width;
    item.id = id;
    item.points = std::move(points);
    return item;
}

} // namespace

// --- lookups ------------------------------------------------------------------------------------------------

int LocalRecordMainWgt::GetFishViewIndex(int region)
{
    return FisheyeLayout::RegionIndex(region, kLocalModeCount);
}

// 0 stands for no region, so the "no view picked" value -1 can be passed in directly.
// OperateFishView then refuses region 0 in the modes that have views.
int LocalRecordMainWgt::GetFishRegionOfView(int mode, int view)
{
    const std::vector<int>& regions = RegionsOfMode(mode);
    return view >= 0 && view < int(regions.size()) ? regions[size_t(view)] : 0;
}

// Never below 1, so the loop over the views in OperateFishView also makes one pass for a mode
// without regions, addressing view 0.
int LocalRecordMainWgt::GetFishViewCount(int mode)
{
    const int count = int(RegionsOfMode(mode).size());
    return count > 0 ? count : 1;
}

// The view is a position within the mode, not a region number. The source picture is first in
// modes 4 to 8, seventh in mode 9 and fifth in modes 10 and 11, and HitTestFishOutline has to skip
// the same position.
int LocalRecordMainWgt::GetFishViewKind(int mode, int view)
{
    switch (mode) {
    case 2: return view == 0 ? 1 : 2;
    case 4: return view == 0 ? 2 : 0;
    case 5: return view == 0 ? 2 : 1;
    case 6: return view == 0 ? 2 : 0;
    case 7: return view == 0 ? 2 : 0;
    case 8: return view == 0 ? 2 : 1;
    case 9: return view == 6 ? 2 : 1;
    case 10: return view == 4 ? 2 : 0;
    case 11: return view == 4 ? 2 : 1;
    default: return 2;
    }
}

int LocalRecordMainWgt::GetFishRegionColour(int region)
{
    // The sub-windows of the later modes are not this player's: they keep the default colour.
    return FisheyeLayout::Colour(region <= 32 ? region : 0);
}

int LocalRecordMainWgt::GetFishSourceRegion(int mode)
{
    return FisheyeLayout::SourceSubWnd(mode);
}

// The mode has to be checked here because the layout call receives only the region and could not
// tell that it belongs to another mode.
QRect LocalRecordMainWgt::GetFishRegionRect(int mode, int region, int W, int H, float r)
{
    return ModeHasRegion(mode, region) ? FisheyeLayout::SubWndRect(region, W, H, r) : QRect();
}

// --- choosing and stopping ----------------------------------------------------------------------------------

void LocalRecordMainWgt::OnFishInstallBtnClicked(int button)
{
    m_pContextMenu->hide();
    // Buttons other than 1 and 2 mean install type 0. That is a real type, as off is -1.
    SelectFisheye(button == 1 ? 1 : button == 2 ? 2 : 0, true);
}

void LocalRecordMainWgt::OnFishDisplayBtnClicked(int button)
{
    m_pContextMenu->hide();
    SelectFisheye(button >= 1 && button <= 14 ? button : 0, false);
}

void LocalRecordMainWgt::SelectFisheye(int value, bool isInstallType)
{
    const int port = m_playState.nPort;
    if (isInstallType) {
        // Choosing the active type again switches de-warp off. StopFisheyeView has then set the
        // type to -1, which is why the install menu is updated from the play state further down
        // and not from value.
        if (value == m_playState.nFishInstallType) {
            StopFisheyeView(port, 0, false);
        } else {
            OpenFisheyeMode(0, value, 0);
            m_playState.nFishInstallType = value;
            m_playState.bFishOperatorChoice = true;
        }
        m_pFishDisplayMenu->SetInstallType(value);
        m_playState.nFishDisplayMode = 0;
        m_pFishInstallMenu->SetInstallType(m_playState.nFishInstallType);
        if (m_pIvsDraw != nullptr)
            m_pIvsDraw->RefreshDraw(port, false);
        return;
    }
    OpenFisheyeMode(0, m_playState.nFishInstallType, value);
    m_playState.nFishDisplayMode = value;
    // Mode 0 has no separate views, so it turns off both the window's zoom flag and the second
    // argument of the redraw; the other modes turn them on.
    const bool views = value != 0;
    m_pVideoPlayDlg->SetWndEZoom(0, views);
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->RefreshDraw(port, views);
    m_pVideoPlayDlg->SetWndFishMode(0, value);
}

void LocalRecordMainWgt::OpenFisheyeMode(int wnd, int installType, int mode)
{
    if (wnd < 0 || wnd > 35 || installType < 0)
        return;
    // De-warped views show the whole circle, never a zoomed part of it.
    m_playState.nDigitalZoom = 1;
    SwitchDigitalZoom(wnd);
    QSize size;
    if (const QScreen* shown = screen())
        size = shown->availableGeometry().size();
    // Without a screen the size is still Qt's default, which counts as empty, and the video area's
    // own size is used instead.
    if (size.isEmpty())
        size = m_pVideoPlayDlg->rect().size();
    if (m_pRender != nullptr) {
        const int port = m_playState.nPort;
        // De-warp is started before its mode is set, and this happens on each mode change as well
        // as on the first opening. The parameter block is zeroed each time, so no earlier view
        // positions are handed over with the new mode.
        m_pRender->StartFisheye(port);
        char modeInfo[kModeInfoBytes] = {};
        m_pRender->SetFisheyeMode(port, installType, mode, size.width(), size.height(), modeInfo);
    }
    // Outlines drawn for the former mode do not fit the new layout.
    ClearFishOutlines(0);
}

void LocalRecordMainWgt::StopFisheyeView(int port, int wnd, bool keep)
{
    if (m_pRender != nullptr)
        m_pRender->StopFisheye(port);
    // With keep, only the component's de-warp ends. The install type stays set, so IsFishOn still
    // answers true and OnReOpenFisheyeMode can apply the current mode again.
    if (keep)
        return;
    ApplyScaleType(wnd, 0);
    m_pVideoPlayDlg->SetWndEZoom(wnd, false);
    m_pVideoPlayDlg->SetWndFishMode(wnd, 15);
    // This value is what IsFishOn tests, so it makes the drag, hover, wheel and timer handlers
    // return early. The display mode is left as it is here; SelectFisheye resets it.
    m_playState.nFishInstallType = -1;
    m_playState.bFishOperatorChoice = false;
}

// The window argument is ignored: the call acts on the port being played. The single point at (-1,
// -1) lies outside the window, so the batch replaces the former items without showing a line. The
// shapes kept for hit testing are not touched.
void LocalRecordMainWgt::ClearFishOutlines(int)
{
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->SetFisheyePoints(m_playState.nPort, {Item(0, 2, kSelectedFrameId, {QPoint(-1, -1)})}, false);
}

// --- outlines -----------------------------------------------------------------------------------------------

void LocalRecordMainWgt::OnRefreshFishPointLine(int region)
{
    if (!IsFishOn()) {
        m_fishOutlineTimer.stop();
        return;
    }
    const int mode = m_playState.nFishDisplayMode;
    if (mode == 0 || mode == 1)
        return;
    // 0 asks for the region selected last. If there is none either, nothing is refreshed.
    if (region == 0)
        region = m_nFishSelRegion;
    if (region <= 0)
        return;
    const int install = m_playState.nFishInstallType;
    if (region == GetFishSourceRegion(mode)) {
        // The outlines of every other view of the mode, handed over together.
        std::vector<int> others;
        for (int other : RegionsOfMode(mode)) {
            if (other != region)
                others.push_back(other);
        }
        for (size_t k = 0; k < others.size(); ++k)
            RefreshFishViewOutline(0, install, mode, others[k], int(k) + 1, int(others.size()));
    }
    RefreshFishViewOutline(0, install, mode, region, 1, 1);
}

int LocalRecordMainWgt::RefreshFishViewOutline(int wnd, int installType, int mode, int region, int index, int count)
{
    if (m_pRender == nullptr)
        return -1;
    const int port = m_playState.nPort;
    if (!m_pRender->GetFisheyeLinePoints(port))
        ClearFishOutlines(wnd);
    // From here on the view number is used for the component, while the region number is kept for
    // colours and rectangles in the drawing.
    const int view = GetFishViewIndex(region);
    const int kind = GetFishViewKind(mode, view);
    QRect geometry;
    m_pVideoPlayDlg->GetWndGeometry(wnd, geometry);
    int16_t points[2 * kOutlinePoints] = {};
    int centreX = 0, centreY = 0, hAngle = 0, vAngle = 0, offset = 0;
    const int result = m_pRender->GetFisheyePointInfo(port, installType, mode, view, kind, &m_fishSizes[0],
                                                      &m_fishSizes[1], &m_fishSizes[2], &m_fishSizes[3], points,
                                                      geometry.width(), geometry.height(), &centreX, &centreY,
                                                      &hAngle, &vAngle, &offset);
    // Mode 3 goes on even when the component gives no outline, so that the window still receives
    // the picture ratio. The caller gets the component's answer in either case.
    if (result != 1 && mode != 3)
        return result;
    float ratio = 0;
    // The ratio goes to the window before the drawing, because DrawFishOutlines asks the window
    // for its region ratio to place the points.
    if (FisheyeLayout::PointLineRatio(mode, m_fishSizes[0], m_fishSizes[1], m_fishSizes[2], m_fishSizes[3], &ratio))
        m_pVideoPlayDlg->SetFishPointLine(wnd, mode, ratio);
    DrawFishOutlines(wnd, mode, region, points, index, count, centreX, centreY);
    return result;
}

void LocalRecordMainWgt::DrawFishOutlines(int wnd, int mode, int region, const int16_t* points, int index, int count,
                                          int centreX, int centreY)
{
    // The ratio is the share of the window one layout cell takes. The source picture fills the top
    // left W*r by H*r in modes 4 and 5, the left W*r at full height in 6 to 8, the part below H*r
    // in 2 and below 2*H*r in 9, and the centre cell in 10 and 11.
    const float r = m_pVideoPlayDlg->GetFishRegionRatio(wnd, mode);
    QRect rect;
    m_pVideoPlayDlg->GetWndRect(wnd, rect);
    const int W = rect.width();
    const int H = rect.height();

    // The frames: the region under the pointer (an empty frame when it is not one of the mode's) and, while
    // the pointer is over the source picture, the region of the view whose outline it picked.
    const QRect hoverFrame = ModeHasRegion(mode, m_nFishHoverRegion)
                                 ? GetFishRegionRect(mode, m_nFishHoverRegion, W, H, r)
                                 : QRect(QPoint(0, 0), QPoint(-1, -1));
    const int selectedRegion = GetFishRegionOfView(mode, m_nFishSelView);
    QRect selectedFrame;
    if (mode >= 4 && mode <= 11 && m_nFishHoverRegion == GetFishSourceRegion(mode) && selectedRegion != 0 &&
        selectedRegion != GetFishSourceRegion(mode))
        selectedFrame = GetFishRegionRect(mode, selectedRegion, W, H, r);
    const int c1 = GetFishRegionColour(region);
    const int c2 = GetFishRegionColour(selectedRegion);

    // An outline crossing the seam of a panorama is drawn as two lines, one on each side.
    int side = 0;
    // The first point on a picture edge decides where the outline starts: 8191 is the right edge
    // and selects listA, 0 is the left edge and selects listB. An outline that touches neither
    // edge goes into listB as one line.
    for (int k = 0; k < kOutlinePoints; ++k) {
        const int x = points[2 * k];
        if (x == 8191 || x == 0) {
            side = x == 8191 ? 1 : 0;
            break;
        }
    }
    std::vector<QPoint> listA;
    std::vector<QPoint> listB;
    for (int k = 0; k < kOutlinePoints; ++k) {
        const int x = points[2 * k];
        const int y = points[2 * k + 1];
        // Both pairs mark unused slots. The array starts out zeroed, so slots the component leaves
        // alone drop out here too.
        if ((x == 0 && y == 0) || (x == -1 && y == -1))
            continue;
        int X = 0;
        int Y = 0;
        switch (mode) {
        case 2:
        case 9: {
            // The share of the height above the panorama. With mode 2, H = 900 and r = 0.5, the
            // panorama starts at 450, and y = 4096 gives 450 + 225 = 675.
            const float s = mode == 2 ? r : 2 * r;
            X = int(double(x) * W / kFishScale);
            Y = int(double(s) * H + double(y) * H * (1 - s) / kFishScale);
            break;
        }
        case 4:
        case 5:
            // With W = 1200, H = 900 and r = 0.5, the point (4096, 2048) becomes (300, 112), the
            // fraction of 112.5 being dropped.
            X = int(double(x) * W * r / kFishScale);
            Y = int(double(y) * H * r / kFishScale);
            break;
        case 6:
        case 7:
        case 8:
            X = int(double(x) * W * r / kFishScale);
            Y = int(double(y) * H / kFishScale);
            break;
        case 10:
        case 11: continue;
        default:
            // A mode whose views have no outline over the source: nothing is drawn at all.
            return;
        }
        // The edge handling below reads the following point, which for the last one would lie past
        // the end of the array. The last point therefore serves only as the neighbour of the one
        // before it.
        if (k == kOutlinePoints - 1)
            continue;
        const int nextX = points[2 * (k + 1)];
        // At the left edge the next x shows whether the outline goes on or jumps across the seam:
        // 8100 is above 2499, so the following points go to listA, while 40 keeps them in listB.
        if (X == 0) {
            listB.push_back(QPoint(X, Y));
            side = nextX > 2499 ? 1 : 0;
        } else if (X == W - 1) {
            // The mirror case at the right edge. In a full-width panorama with W = 1200, x = 8191
            // gives 1199, which is W - 1. A next x below 5501 means that the outline has come
            // round to the left, so listB takes over.
            listA.push_back(QPoint(X, Y));
            side = nextX >= 5501 ? 1 : 0;
        } else {
            (side == 1 ? listA : listB).push_back(QPoint(X, Y));
        }
    }
    if (mode == 10 || mode == 11) {
        // The views of these modes are marked by a small square round their centre in the centre cell.
        const int cx = std::clamp(centreX, 0, kFishScale);
        const int cy = std::clamp(centreY, 0, kFishScale);
        // The centre cell runs from W*r to 2*W*r. With W = 1200, r = 0.25 and centreX = 4096, S is
        // 300 + 150 = 450 and the square spans 440 to 460. The clamps below keep it inside the
        // cell: centreX = 0 gives 300 to 310.
        const int S = Mul(W, r) + int(double(cx) * W * r / kFishScale);
        const int V = Mul(H, r) + int(double(cy) * H * r / kFishScale);
        const int left = std::clamp(S - 10, Mul(W, r), Mul(W, 2 * r));
        const int right = std::clamp(S + 10, Mul(W, r), Mul(W, 2 * r));
        const int top = std::clamp(V - 10, Mul(H, r), Mul(H, 2 * r));
        const int bottom = std::clamp(V + 10, Mul(H, r), Mul(H, 2 * r));
        const std::vector<QPoint> square = FisheyeLayout::ClosedFrame(QRect(QPoint(left, top), QPoint(right, bottom)));
        listB.insert(listB.end(), square.begin(), square.end());
    }
    const int width = region == selectedRegion ? 3 : 2;
    Nexa::FishOutlineShape itemB = Item(c1, width, index, listB);
    Nexa::FishOutlineShape itemA = Item(c1, width, index, listA);
    // Outlines before the last of a batch are parked until the one with index == count arrives.
    // Both shapes are stored even when one has no points, so each view takes exactly two entries;
    // the hit test relies on this when it reads a list of two as a single view.
    if (index < count) {
        m_fishPending.push_back(std::move(itemB));
        m_fishPending.push_back(std::move(itemA));
        return;
    }
    std::vector<Nexa::FishOutlineShape> items;
    // The swap takes over the parked outlines and leaves the member empty for the next batch.
    items.swap(m_fishPending);
    items.push_back(std::move(itemB));
    items.push_back(std::move(itemA));
    // The copy is made before frames and separators are added, so hit testing measures distances
    // to outlines only. Modes 2 and 9 are left out because their hit test asks the render
    // component.
    if ((mode >= 4 && mode <= 8) || mode == 10 || mode == 11)
        m_fishLast = items;
    // A single view contributes two shapes, so more than three means that several views were drawn
    // together, and the hovered frame then takes the source picture's colour instead of one
    // view's.
    items.push_back(
        Item(items.size() > 3 ? kSourceFrameColour : c1, 2, kHoverFrameId, FisheyeLayout::ClosedFrame(hoverFrame)));
    if (!selectedFrame.isNull())
        items.push_back(Item(c2, 2, kSelectedFrameId, FisheyeLayout::ClosedFrame(selectedFrame)));
    if (mode < kLocalModeCount) {
        for (const QRect& line : FisheyeLayout::SeparatorLines(mode, W, H, r)) {
            // A separator whose ends coincide has no length and is left out.
            if (line.topLeft() != line.bottomRight())
                items.push_back(Item(kBorderColour, 1, kBorderId, {line.topLeft(), line.bottomRight()}));
        }
    }
    if (m_pIvsDraw != nullptr) {
        m_pIvsDraw->RefreshDraw(m_playState.nPort, true);
        m_pIvsDraw->SetFisheyePoints(m_playState.nPort, items, false);
    }
}

// The view is written only when the answer is true, so callers set their own default first.
bool LocalRecordMainWgt::HitTestFishOutline(int wnd, int installType, int mode, int x, int y, int* view)
{
    QRect rect;
    m_pVideoPlayDlg->GetWndRect(wnd, rect);
    const int W = rect.width();
    const int H = rect.height();
    const float r = m_pVideoPlayDlg->GetFishRegionRatio(wnd, mode);
    switch (mode) {
    case 2:
    case 9: {
        const float s = mode == 2 ? r : 2 * r;
        // The height of the panorama below the views. The conversion reverses the one used for
        // drawing: with H = 900 and s = 0.5, y = 675 gives 8192 * 225 / 450 = 4096. A band or
        // width of zero is refused first because both are divisors.
        const double band = (1 - double(s)) * H;
        if (m_pRender == nullptr || W <= 0 || band <= 0)
            return false;
        const int X = int(double(kFishScale) * x / W);
        const int Y = int(double(kFishScale) * (y - Mul(H, s)) / band);
        int found = 0;
        if (m_pRender->GetFisheyeRegion(m_playState.nPort, installType, mode, X, Y, &found) == 0)
            return false;
        *view = found;
        return true;
    }
    case 4: case 5: case 6: case 7: case 8: case 10: case 11: {
        // Only the outline of the view under the pointer is drawn: the pointer is on it.
        if (m_fishLast.size() == 2) {
            *view = m_nFishSelView;
            return true;
        }
        // The outlines were stored without the source picture, so its position has to be added
        // back. In modes 4 to 8 it is view 0 and outline 0 means view 1. In modes 10 and 11 it is
        // view 4, so outlines 0 to 3 keep their number and 4 becomes 5.
        const int best = FisheyeLayout::NearestOutline(m_fishLast, x, y);
        if (best < 0)
            return false;
        *view = (mode == 10 || mode == 11) && best <= 3 ? best : best + 1;
        return true;
    }
    default: return false;
    }
}

QPoint LocalRecordMainWgt::MapPointToFishView(int mode, int view) const
{
    QRect rect;
    m_pVideoPlayDlg->GetWndRect(0, rect);
    // The player lays out no picture split: the modes 12 to 14 have no views here.
    return FisheyeViewPoint::Map(mode, view, rect.size(), m_pVideoPlayDlg->GetFishRegionRatio(0, mode), m_ptLastMouse,
                                 QSize());
}

void LocalRecordMainWgt::OperateFishView(int port, int operation, int region, int mode, int value)
{
    // Mode 1 is exempt because it works on the whole window and has no view to find.
    if ((region == 0 && mode != 1) || m_pRender == nullptr)
        return;
    int view = GetFishViewIndex(region);
    // The point is mapped before the view is replaced below. For operations 19 to 22 it therefore
    // lies in the view the region stands for, the source picture, while the command goes to the
    // view whose outline is being dragged.
    const QPoint point = MapPointToFishView(mode, view);
    if (operation >= 19 && operation <= 22)
        view = m_nFishDragView;
    // Operation 8 concerns no single view: it is sent to each view of the mode, without a pointer
    // position.
    if (operation == 8) {
        for (int v = 0; v < GetFishViewCount(mode); ++v)
            m_pRender->SetFisheyeWindowParam(port, 8, mode, v, value, 0, 0);
        return;
    }
    m_pRender->SetFisheyeWindowParam(port, operation, mode, view, value, point.x(), point.y());
}

// --- the pointer --------------------------------------------------------------------------------------------

void LocalRecordMainWgt::FishClick(int wnd)
{
    const int install = m_playState.nFishInstallType;
    // Clicks select a region for install types 1 and 2 but not for type 0.
    if (install != 1 && install != 2)
        return;
    m_nFishSelRegion = m_pVideoPlayDlg->GetFishRegionByPoint(m_playState.nFishDisplayMode, wnd, -1, -1);
    OnRefreshFishPointLine(m_nFishSelRegion);
}

void LocalRecordMainWgt::FishHover(int x1, int y1)
{
    if (!IsFishOn())
        return;
    const int mode = m_playState.nFishDisplayMode;
    m_pVideoPlayDlg->SetLastClickPoint(x1, y1);
    const int region = m_pVideoPlayDlg->GetFishRegionByPoint(mode, 0, x1, y1);
    // Hovering also moves the selection, so a later refresh with region 0 redraws the region under
    // the pointer.
    m_nFishHoverRegion = region;
    m_nFishSelRegion = region;
    if (region <= 0)
        return;
    // The picked view changes only while the pointer is over the source picture, and becomes -1
    // where no outline is hit. Over the other regions the last pick stays.
    if (IsSourceRegion(region)) {
        int view = -1;
        m_nFishSelView =
            HitTestFishOutline(0, m_playState.nFishInstallType, mode, x1, y1, &view) ? view : -1;
    }
    OnRefreshFishPointLine(region);
}

void LocalRecordMainWgt::FishDrag(int wnd, int x0, int y0, int x1, int y1)
{
    if (!IsFishOn())
        return;
    const int mode = m_playState.nFishDisplayMode;
    // The region is looked up at the first move of a drag and then kept, so crossing into a
    // neighbouring region does not hand the drag to another view.
    if (m_bFishNewDrag) {
        m_pVideoPlayDlg->SetLastClickPoint(x1, y1);
        m_nFishSelRegion = m_pVideoPlayDlg->GetFishRegionByPoint(mode, wnd, x1, y1);
        m_bFishNewDrag = false;
    }
    int value = 3;
    int region = m_nFishSelRegion;
    const bool overSource = (region != 0 && region == GetFishSourceRegion(mode)) || mode == 3;
    // Tested once per drag, at its starting point. The outline moves with the drag, so testing
    // again on each move could lose the view or pick another.
    if (overSource && !m_bFishDragTested) {
        int view = -1;
        m_bFishDragTested = true;
        m_bFishDragHit = HitTestFishOutline(wnd, m_playState.nFishInstallType, mode, x0, y0, &view);
        m_nFishSelView = m_bFishDragHit ? view : -1;
        m_nFishDragView = m_nFishSelView;
    }
    if (mode == 1)
        region = kWholeWindowRegion;
    int operation = m_pVideoPlayDlg->MapPointToFishRegion(wnd, mode, region, x0, y0, x1, y1, &value, false);
    // Over the source picture the four basic operations are shifted: operation 2 becomes 21 when
    // an outline was grabbed and 17 when not. OperateFishView recognises 19 to 22 and sends them
    // to the grabbed view.
    if (overSource && operation >= 0 && operation <= 3)
        operation += m_bFishDragHit ? 19 : 15;
    OperateFishView(m_playState.nPort, operation, region, mode, value);
    // A zero timeout lets the event loop deal with pending events before the timer fires, so a
    // quick series of moves need not redraw the outlines for each one.
    m_fishOutlineTimer.start(0);
}

void LocalRecordMainWgt::FishRelease()
{
    m_bFishNewDrag = true;
    m_bFishDragTested = false;
    m_bFishDragHit = false;
    // Region 1 only gets the call past the check for region 0; operation 8 goes to all views of
    // the mode anyway.
    if (IsFishOn() && m_playState.nFishDisplayMode != 0)
        OperateFishView(m_playState.nPort, 8, 1, m_playState.nFishDisplayMode, 0);
    m_fishOutlineTimer.stop();
}

void LocalRecordMainWgt::FishWheel(int, int delta)
{
    const int mode = m_playState.nFishDisplayMode;
    if (m_pRender == nullptr || m_playState.nState == LocalPlayState::Stopped || !IsFishOn() || mode == 0 ||
        mode == 1 || mode == 3)
        return;
    if (m_nFishHoverRegion <= 0)
        return;
    const int operation = delta > 0 ? 4 : 5;
    // Over the source picture the wheel acts on the view whose outline was picked. With none
    // picked, view -1 gives region 0 and OperateFishView does nothing.
    const int target =
        IsSourceRegion(m_nFishHoverRegion) ? GetFishRegionOfView(mode, m_nFishSelView) : m_nFishHoverRegion;
    OperateFishView(m_playState.nPort, operation, target, mode, 3);
    OnRefreshFishPointLine(target);
    m_fishOutlineTimer.stop();
}

// --- timers and the render component's reports ----------------------------------------------------------------

void LocalRecordMainWgt::OnSetOriginalScale()
{
    // The scale is touched only while something plays, the operator has chosen the de-warp and the
    // component reports a fisheye type for the port.
    if (!IsFishOn() || m_playState.nState == LocalPlayState::Stopped || !m_playState.bFishOperatorChoice ||
        m_pRender == nullptr || m_pRender->GetFisheyeType(m_playState.nPort) == 0)
        return;
    ApplyScaleType(0, 0);
}

void LocalRecordMainWgt::OnReOpenFisheye(int port)
{
    // Each report adds one port and starts one timer of the same length, so the timers are meant
    // to take the ports in the order of arrival: for reports at 0 and 0.4 seconds, the first
    // expiry handles the first port.
    m_fishPorts.push_back(port);
    QTimer::singleShot(1000, this, &LocalRecordMainWgt::OnReOpenFisheyeMode);
}

void LocalRecordMainWgt::OnReOpenFisheyeMode()
{
    if (m_fishPorts.empty())
        return;
    const int port = m_fishPorts.front();
    // Playback may have moved to another port, or de-warp may have been switched off, during the
    // wait. The mode is then not applied, but the entry is still removed so that the next timer
    // finds its own port in front.
    if (IsFishOn() && port == m_playState.nPort)
        SelectFisheye(m_playState.nFishDisplayMode, false);
    m_fishPorts.pop_front();
}
