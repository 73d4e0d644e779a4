/*
 * Runs the fisheye views of the play windows: it switches display modes, draws region outlines
 * over the picture, finds the region under the mouse and converts window points to picture points.
 * RefreshFishPointLine asks the render for one region's view, passes its outline to
 * DrawFishPointLine and keeps the view in the per-camera mode stores, which OpenFisheye reads back
 * and SaveFisheyeModeInfo writes. DrawFishPointLine gathers outlines over several calls and leaves
 * behind the shapes or table that FishHitTest searches later, so drawing has to come before hit
 * testing in those modes. Window records are read and changed under m_mutexPlayInfo. Link points
 * are kept separately, three per camera.
 */
#include "RealPlayCtrl/qrealplayfunction.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <QGuiApplication>
#include <QScreen>

#include "Fisheye/fisheyelayout.h"
#include "Fisheye/fisheyeviewpoint.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/realplayresults.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
// Full width or height in normalised coordinates, independent of pixel size: x = 480 in a window
// 1920 wide becomes 480 * 8192 / 1920 = 2048.
const int kFishScale = 8192;
// Counts points, not numbers. Each point takes an x and a y, so buffers hold twice as many int16_t
// values.
const int kOutlinePoints = 160;
const int kSeparatorColour = 0x777777;
const int kSourceFrameColour = 0x0000FF;

// Number of regions in each display mode, indexed by mode. An unknown mode gives 0, so a loop over
// its regions does nothing.
int RegionCount(int mode)
{
    static const int counts[15] = {1, 1, 2, 2, 4, 4, 3, 5, 5, 7, 9, 9, 2, 4, 4};
    return mode >= 0 && mode < 15 ? counts[mode] : 0;
}

// Truncates toward zero, so neighbouring rectangles computed with it can leave a pixel between
// them: 101 * 0.5 gives 50.
int Mul(int value, float factor) { return int(float(value) * factor); }

Nexa::FishOutlineShape Shape(int colour, int style, int id, std::vector<QPoint> points)
{
    Nexa::FishOutlineShape shape;
    shape.colour = colour;
    shape.style = style;
    shape.id = id;
    shape.points = std::move(points);
    return shape;
}

} // namespace

// --- render pass-throughs ------------------------------------------------------------------------------------

int QRealPlayFunction::StartFisheye(int port)
{
    // Without a render component, every call in this section does nothing and answers
    // kNoComponent.
    return m_pRender != nullptr ? m_pRender->StartFisheye(port) : kNoComponent;
}

int QRealPlayFunction::StopFisheye(int port)
{
    if (m_pRender == nullptr)
        return kNoComponent;
    // The overlay leaves fisheye drawing before the render stops, and does so whatever StopFisheye
    // then answers.
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->SetFisheyeDrawMode(port, false);
    return m_pRender->StopFisheye(port);
}

int QRealPlayFunction::SetFishLinkParam(int port, const Nexa::FisheyeLinkParam* param)
{
    return m_pRender != nullptr ? m_pRender->SetFisheyeLinkParam(port, param) : kNoComponent;
}

int QRealPlayFunction::StopFishLink(int port)
{
    return m_pRender != nullptr ? m_pRender->StopFisheyeLink(port) : kNoComponent;
}

int QRealPlayFunction::SetFishLinkRegion(int port, int mode, const Nexa::FisheyeLinkPointSet* points,
                                            Nexa::FisheyeLinkRegion* out)
{
    return m_pRender != nullptr ? m_pRender->SetFisheyeLinkRegion(port, mode, points, out) : kNoComponent;
}

int QRealPlayFunction::GetFishLinkPoint(int port, int index, const Nexa::FisheyeLinkLocateInfo* locate,
                                           int32_t* x, int32_t* y, int32_t* z)
{
    return m_pRender != nullptr ? m_pRender->GetFisheyeLinkPoint(port, index, locate, x, y, z) : kNoComponent;
}

// --- numbering ---------------------------------------------------------------------------------------------

int QRealPlayFunction::GetFishSubWnd(int displayMode, int index)
{
    const auto& subs = FisheyeLayout::SubWnds(displayMode);
    // 0 means that there is no sub window. Modes below 2 give it for any index, and callers treat
    // 0 as nothing to draw or operate.
    if (index < 0 || displayMode < 2 || displayMode > 14 || index >= int(subs.size()))
        return 0;
    return subs[size_t(index)];
}

int QRealPlayFunction::GetFishRegionIndex(int subWnd)
{
    return FisheyeLayout::RegionIndex(subWnd);
}

// The index is the one GetFishRegionIndex returns, not a sub window number. In mode 9, for
// example, region 6 is kind 4 and the others are kind 1; modes that are not listed give 0.
int QRealPlayFunction::GetFishRegionKind(int displayMode, int index)
{
    switch (displayMode) {
    case 2: return index == 1 ? 4 : index == 0 ? 1 : 0;
    case 3: return 4;
    case 5:
    case 8: return index == 0 ? 4 : 1;
    case 9: return index == 6 ? 4 : 1;
    case 11: return index == 4 ? 4 : 1;
    case 14: return 1;
    default: return 0;
    }
}

// --- window state ------------------------------------------------------------------------------------------

int QRealPlayFunction::FishPort(int wnd)
{
    // The lock covers only the copying of the port. A window without a record also gives 0.
    Lock lock(m_mutexPlayInfo);
    const WndPlayInfo_t* info = Record(wnd);
    return info != nullptr ? info->nPlayPort : 0;
}

// On failure the outputs are left untouched, so callers set them to 0 beforehand.
// RefreshFishPointLine ignores the result and relies on those zeros.
bool QRealPlayFunction::FishWndGeometry(int wnd, int displayMode, int* width, int* height, float* ratio) const
{
    QRect rect;
    if (m_pVideoPlayDlg == nullptr || !m_pVideoPlayDlg->GetWndRect(wnd, rect))
        return false;
    *width = rect.width();
    *height = rect.height();
    *ratio = m_pVideoPlayDlg->GetFishRegionRatio(wnd, displayMode);
    return true;
}

void QRealPlayFunction::SetWndFishParam(int wnd, int installType, int displayMode, bool clear)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return;
    // Clearing ignores the type and mode passed in. The negative install type is what
    // ClearFishPointLine later reads as a window with no fisheye view.
    if (clear) {
        info->nFishInstall = -1;
        info->nFishMode = -1;
        info->bFisheyeOn = 0;
        return;
    }
    info->nFishInstall = installType;
    info->nFishMode = displayMode;
}

void QRealPlayFunction::SetWndFisheyeOn(int wnd, bool on)
{
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* info = Record(wnd))
        info->bFisheyeOn = on ? 1 : 0;
}

// Works only on a window whose nState is 1. The lock is held from that check to the end, so the
// state cannot change under it before the flag is set.
int QRealPlayFunction::SetWndFisheye(int wnd, bool on)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr || info->nState != 1)
        return -1;
    // Dewarped views show regions of the whole picture, never of a zoomed part.
    if (on)
        m_pEZoomManager->ResetZoom(reinterpret_cast<QWidget*>(quintptr(info->hPlayWnd)), true);
    info->bFisheyeOn = on ? 1 : 0;
    // The overlay is drawn again over the new layout.
    EnableIvsDraw(wnd, false);
    return 0;
}

void QRealPlayFunction::SetFishPointLine(int wnd, int displayMode, float ratio)
{
    if (m_pVideoPlayDlg != nullptr)
        m_pVideoPlayDlg->SetFishPointLine(wnd, displayMode, ratio);
}

// --- display modes -----------------------------------------------------------------------------------------

void QRealPlayFunction::OpenFisheye(int wnd, int installType, int displayMode)
{
    // What is on disk now is what the window opens with.
    for (int type = 0; type < kFishInstallTypeCount; ++type)
        m_fishModeStores.ReadFisheyeModeInfo(type);

    std::string cameraId;
    int port = 0;
    // When this fails, the stores have already been read again, but the render and the overlay are
    // unchanged.
    if (!CameraAndPort(wnd, &cameraId, &port))
        return;
    // A local copy: whatever the render does through the pointer does not reach the store.
    FishModeInfo modeInfo = m_fishModeStores.Find(installType, cameraId, displayMode);

    // A default QSize is -1 by -1, so a missing screen fails the size test below and the window's
    // own size is used instead.
    QSize size;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = screen->availableGeometry().size();
    if (size.width() < 1 || size.height() < 1) {
        QRect rect;
        if (m_pVideoPlayDlg != nullptr)
            m_pVideoPlayDlg->GetWndRect(wnd, rect);
        size = rect.size();
    }
    if (m_pRender != nullptr)
        m_pRender->SetFisheyeMode(port, installType, displayMode, size.width(), size.height(), &modeInfo);

    // Outlines and overlay drawn for the previous mode do not match the new layout, so both go
    // once the mode has been set.
    ClearFishPointLine(wnd);
    SetIvsDrawEnable(wnd, false);
}

// Handles one region per call. The caller steps index up to count, because DrawFishPointLine shows
// the collected outlines only when index reaches count. The pointers p, q, r and s are optional
// outputs, and the return value is the render's own answer, where 1 means that the view was
// reported.
int QRealPlayFunction::RefreshFishPointLine(int wnd, int installType, int displayMode, int subWnd, int* p, int* q,
                                            int* r, int* s, int index, int count)
{
    if (m_pRender == nullptr)
        return kNoComponent;
    std::string cameraId;
    int port = 0;
    if (!CameraAndPort(wnd, &cameraId, &port))
        return -1;
    if (!m_pRender->GetFisheyeLinePoints(port))
        ClearFishPointLine(wnd);

    const int region = GetFishRegionIndex(subWnd);
    const int kind = GetFishRegionKind(displayMode, region);
    int W = 0, H = 0;
    float ratio = 0.0f;
    FishWndGeometry(wnd, displayMode, &W, &H, &ratio);
    int sizes[4] = {0, 0, 0, 0};
    // The render always gets valid pointers, and the line ratio below needs the four values even
    // if the caller does not want them.
    int* pp = p != nullptr ? p : &sizes[0];
    int* pq = q != nullptr ? q : &sizes[1];
    int* pr = r != nullptr ? r : &sizes[2];
    int* ps = s != nullptr ? s : &sizes[3];
    int16_t points[2 * kOutlinePoints] = {};
    int x = 0, y = 0, hAngle = 0, vAngle = 0, offset = 0;
    const int answer = m_pRender->GetFisheyePointInfo(port, installType, displayMode, region, kind, pp, pq, pr, ps,
                                                      points, W, H, &x, &y, &hAngle, &vAngle, &offset);
    // Mode 3 goes on to the drawing step whatever the render answered, while the store below is
    // filled only on an answer of 1.
    if (answer == 1 || displayMode == 3) {
        float lineRatio = 0;
        if (FisheyeLayout::PointLineRatio(displayMode, *pp, *pq, *pr, *ps, &lineRatio))
            SetFishPointLine(wnd, displayMode, lineRatio);
        // These sub windows get no outline, but their view is still stored below.
        static const int kUndrawn[] = {2, 3, 4, 8, 12, 23, 28};
        if (std::find(std::begin(kUndrawn), std::end(kUndrawn), subWnd) == std::end(kUndrawn))
            DrawFishPointLine(wnd, displayMode, subWnd, points, index, count, x, y);
    }

    // A view the render could not report keeps what was stored for it: zeros marked available would
    // reopen the camera on a view of nothing.
    FishModeStore* store = answer == 1 ? m_fishModeStores.Store(installType) : nullptr;
    // Changes memory only; the files are written by SaveFisheyeModeInfo or WriteFisheyeModeInfo.
    if (store != nullptr) {
        FishModeInfo& entry = (*store)[cameraId][displayMode];
        // Guards the fixed array. A region outside it still updates the offsets, which belong to
        // the whole mode.
        if (region >= 0 && region < FishModeInfo::kRegionCount) {
            FishRegionParam& param = entry.regions[region];
            param.x = x;
            param.y = y;
            param.hAngle = hAngle;
            param.vAngle = vAngle;
            param.available = 1;
        }
        // A mode has one kind of offset. The other is set to zero so that no value from an earlier
        // call stays behind.
        const bool circular = displayMode == 4 || displayMode == 6 || displayMode == 7 || displayMode == 10;
        entry.circularOffset = circular ? offset : 0;
        entry.panoramaOffset = circular ? 0 : offset;
        entry.useRegionParam = 1;
    }
    return answer;
}

// Sends one operation to the render. Sub window 0 is accepted only in mode 1, where the picture is
// not divided.
void QRealPlayFunction::OperateFishRegion(int port, int code, int subWnd, int displayMode, int value)
{
    if (subWnd == 0 && displayMode != 1)
        return;
    int region = GetFishRegionIndex(subWnd);
    // Taken before region may be replaced: codes 19 to 22 act on the remembered region, but the
    // point is still computed for the region of subWnd. The call also updates m_ptFishLast.
    const QPoint point = NormalizeFishPoint(displayMode, region);
    if (code >= 19 && code <= 22)
        region = m_nFishOperateRegion;
    if (m_pRender != nullptr) {
        // Code 8 applies to the whole mode, so each region gets it: in mode 9 that is regions 0 to
        // 6.
        if (code == 8) {
            for (int i = 0; i < RegionCount(displayMode); ++i)
                m_pRender->SetFisheyeWindowParam(port, 8, displayMode, i, value, point.x(), point.y());
        } else {
            m_pRender->SetFisheyeWindowParam(port, code, displayMode, region, value, point.x(), point.y());
        }
    }
    // Writes what the stores hold now, which RefreshFishPointLine fills from the render's answers.
    SaveFisheyeModeInfo();
}

// With empty stores nothing is written, so existing data is not replaced by nothing. True means
// that writing was attempted; the single results are not checked.
bool QRealPlayFunction::SaveFisheyeModeInfo()
{
    if (m_fishModeStores.IsEmpty())
        return false;
    for (int type = 0; type < kFishInstallTypeCount; ++type)
        m_fishModeStores.WriteFisheyeModeInfo(type);
    return true;
}

bool QRealPlayFunction::WriteFisheyeModeInfo(int installType)
{
    return m_fishModeStores.WriteFisheyeModeInfo(installType);
}

bool QRealPlayFunction::ReadFisheyeModeInfo(int installType)
{
    return m_fishModeStores.ReadFisheyeModeInfo(installType);
}

// --- outlines ----------------------------------------------------------------------------------------------

void QRealPlayFunction::DrawFishPointLine(int wnd, int displayMode, int subWnd, const int16_t* points, int index,
                                          int count, int centreX, int centreY)
{
    // Each call queues the outlines of one region in m_vecFishPending, and the last call draws
    // them all together. Leaving early here keeps what is already queued.
    if (subWnd == 0 || points == nullptr)
        return;
    int W = 0, H = 0;
    float R = 0.0f;
    if (!FishWndGeometry(wnd, displayMode, &W, &H, &R))
        return;
    const int port = FishPort(wnd);

    // A selected sub window that does not belong to this mode leaves U null, and no frame is drawn
    // for it.
    const QRect U = FisheyeLayout::HasSubWnd(displayMode, m_nFishSelWnd)
                        ? FisheyeLayout::SubWndRect(m_nFishSelWnd, W, H, R)
                        : QRect();
    const int hitSub = GetFishSubWnd(displayMode, m_nFishHitRegion);
    QRect V;
    // The second frame appears only while the source view is selected: it marks the sub window
    // that shows the region hit on the source.
    if (displayMode >= 4 && displayMode <= 11 && m_nFishSelWnd == FisheyeLayout::SourceSubWnd(displayMode) &&
        FisheyeLayout::HasSubWnd(displayMode, hitSub))
        V = FisheyeLayout::SubWndRect(hitSub, W, H, R);

    int lineColour = FisheyeLayout::Colour(subWnd);
    int hitColour = FisheyeLayout::Colour(hitSub);
    if (displayMode >= 12 && displayMode <= 14)
        FisheyeLayout::PointedColours(m_nFishSelWnd, &lineColour, &hitColour);

    std::vector<QPoint> A;
    std::vector<QPoint> B;
    // These modes draw no outlines here. The points go into the table that FishHitTest searches
    // with useTable, and A and B stay empty.
    if (displayMode >= 12 && displayMode <= 14) {
        FisheyeLayout::KeepTableOutline(m_fishOutlineTable, displayMode, index, points);
    } else {
        // A mode without outlines of its own: nothing is handed over.
        if (!FisheyeLayout::OutlineOnSource(displayMode, points, kOutlinePoints, W, H, R, true, &A, &B))
            return;
        // The centre mark takes the place of the first outline; B keeps what OutlineOnSource gave.
        if (displayMode == 10 || displayMode == 11)
            A = FisheyeLayout::CentreMark(centreX, centreY, W, H, R);
    }

    // The region that was hit gets its own style so that it stands out from the others.
    const int style = subWnd == hitSub ? 3 : 2;
    // Always two shapes per region, even if empty. FishHitTest depends on this pairing to get from
    // a shape back to its region.
    m_vecFishPending.push_back(Shape(lineColour, style, index, A));
    m_vecFishPending.push_back(Shape(lineColour, style, index, B));
    // With count 4, calls with an index below 4 only queue and the call with index 4 draws.
    if (index < count)
        return;

    std::vector<Nexa::FishOutlineShape> shapes;
    // Swapping empties the queue, so the next round starts without shapes from this one.
    shapes.swap(m_vecFishPending);
    static const int kHitModes[] = {4, 5, 6, 7, 8, 10, 11};
    // Kept before frames and separators are added, so that the hit test sees region outlines only.
    if (std::find(std::begin(kHitModes), std::end(kHitModes), displayMode) != std::end(kHitModes))
        m_vecFishDrawn = shapes;
    // In other modes the selection frame takes the source frame colour once more than three shapes
    // exist, which means two regions or more, as each brings two.
    const bool plain = displayMode >= 12 && displayMode <= 14;
    // An empty selection has no frame to draw.
    if (!U.isNull())
        shapes.push_back(Shape(shapes.size() > 3 && !plain ? kSourceFrameColour : lineColour, 2, 10,
                               FisheyeLayout::ClosedFrame(U)));
    if (!V.isNull())
        shapes.push_back(Shape(hitColour, 2, 100, FisheyeLayout::ClosedFrame(V)));
    for (const QRect& line : FisheyeLayout::SeparatorLines(displayMode, W, H, R))
        shapes.push_back(Shape(kSeparatorColour, 1, 0,
                               {line.topLeft(), line.topRight(), line.bottomRight(), line.bottomLeft()}));
    if (m_pIvsDraw != nullptr) {
        m_pIvsDraw->RefreshDraw(port, true);
        m_pIvsDraw->SetFisheyePoints(port, shapes, false);
    }
}

void QRealPlayFunction::ClearFishPointLine(int wnd)
{
    int port = 0;
    {
        // The port is copied inside this block so that the lock is released before the overlay is
        // called.
        Lock lock(m_mutexPlayInfo);
        const WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr || (info->nFishInstall < 0 && info->nSplitKind == 0))
            return;
        port = info->nPlayPort;
    }
    // Sends one shape with a single point outside the picture rather than an empty list.
    if (m_pIvsDraw != nullptr)
        m_pIvsDraw->SetFisheyePoints(port, {Shape(0, 2, 0, {QPoint(-1, -1)})}, false);
}

// Finds the region in one of three ways: the outline table, the render, or the outlines last
// drawn. The point is in window pixels. When the result is false from the table or the outlines,
// region is not written.
bool QRealPlayFunction::FishHitTest(int wnd, int installType, int displayMode, int x, int y, int* region, int width,
                                    int height, bool useTable)
{
    if (region == nullptr)
        return false;
    if (useTable) {
        if (width <= 0 || height <= 0)
            return false;
        // The 64-bit product avoids overflow, since x * 8192 exceeds an int from x = 262144 on.
        const int nx = int(qint64(x) * kFishScale / width);
        const int ny = int(qint64(y) * kFishScale / height);
        const int row = FisheyeLayout::TableOutlineAt(m_fishOutlineTable, nx, ny);
        if (row < 0)
            return false;
        *region = row;
        return true;
    }
    int W = 0, H = 0;
    float R = 0.0f;
    if (!FishWndGeometry(wnd, displayMode, &W, &H, &R))
        return false;
    switch (displayMode) {
    case 2:
    case 9: {
        // The render is asked about the band below the panorama, which starts at H * S. In mode 2
        // with H = 800 and R = 0.5 the band is 400 high, and y = 600 gives ny = 200 * 8192 / 400 =
        // 4096.
        const float S = displayMode == 2 ? R : 2 * R;
        const float band = float(H) * (1 - S);
        if (m_pRender == nullptr || W <= 0 || band <= 0)
            return false;
        const int nx = int(qint64(x) * kFishScale / W);
        const int ny = int((float(y) - float(H) * S) * kFishScale / band);
        return m_pRender->GetFisheyeRegion(FishPort(wnd), installType, displayMode, nx, ny, region) == 1;
    }
    case 4: case 5: case 6: case 7: case 8: case 10: case 11: {
        // Two shapes mean a single region, so any point counts as a hit and region keeps the
        // caller's value.
        if (m_vecFishDrawn.size() == 2)
            return true;
        // Pairs are numbered without the source view, regions with it. In modes 10 and 11 the
        // source is region 4, so pair 3 is region 3 and pair 4 is region 5; in the other modes
        // pair 0 is region 1.
        const int pair = FisheyeLayout::NearestOutline(m_vecFishDrawn, x, y);
        if (pair < 0)
            return false;
        *region = (displayMode == 10 || displayMode == 11) && pair < 4 ? pair : pair + 1;
        return true;
    }
    default: return false;
    }
}

QPoint QRealPlayFunction::NormalizeFishPoint(int displayMode, int region)
{
    int selected = -1;
    quint64 handle = 0;
    int W = 0, H = 0;
    float R = 0.0f;
    // The order matters: the geometry is asked for the window that GetSelectedWnd has just filled
    // in.
    const bool known = m_pVideoPlayDlg != nullptr && m_pVideoPlayDlg->GetSelectedWnd(&selected, &handle) == 0 &&
                       FishWndGeometry(selected, displayMode, &W, &H, &R);
    const QPoint mouse = m_ptFishMouse;
    // Updated even when no window is known and the answer is (0, 0).
    m_ptFishLast = m_ptFishMouse;
    if (!known)
        return QPoint(0, 0);
    return FisheyeViewPoint::Map(displayMode, region, QSize(W, H), R, mouse, m_rcFishPicSplit.size());
}

// --- link points -------------------------------------------------------------------------------------------

std::vector<Nexa::FishLinkPoint> QRealPlayFunction::GetFishLinkPoints(const std::string& cameraId) const
{
    // Returns a copy, so changing it does not move the stored points. An unknown camera gives an
    // empty list.
    const auto it = m_mapFishLinkPoints.find(cameraId);
    return it != m_mapFishLinkPoints.end() ? it->second : std::vector<Nexa::FishLinkPoint>();
}

// Places one of a camera's three link points and redraws them. The order values rank the points,
// with 0 in front, and id equals the position in the vector, which the indexing relies on.
void QRealPlayFunction::SetFishLinkPoint(int wnd, int index, int x, int y, bool select)
{
    if (wnd < 0 || wnd >= MaxWnd || index < 0 || index > 2 || m_pIvsDraw == nullptr)
        return;
    std::string cameraId;
    int port = 0;
    if (!CameraAndPort(wnd, &cameraId, &port))
        return;
    auto it = m_mapFishLinkPoints.find(cameraId);
    if (it != m_mapFishLinkPoints.end()) {
        auto& points = it->second;
        Nexa::FishLinkPoint& point = points[size_t(index)];
        if (select) {
            const int order = point.order;
            // Moves the selected point to the front and shifts back only those that were before
            // it. With orders 0, 1, 2, selecting the third gives 1, 2, 0.
            for (auto& other : points) {
                if (other.id == index)
                    continue;
                other.selected = false;
                if (other.order < order)
                    ++other.order;
            }
            point.order = 0;
            point.selected = true;
        } else {
            point.selected = false;
        }
        point.x = x;
        point.y = y;
        point.placed = true;
    } else {
        std::vector<Nexa::FishLinkPoint> points(3);
        for (int i = 0; i < 3; ++i) {
            Nexa::FishLinkPoint& point = points[size_t(i)];
            point.id = i;
            if (i == index) {
                point.x = x;
                point.y = y;
                point.selected = select;
                point.placed = true;
                point.order = 0;
            } else {
                // The first point placed creates all three. The others wait at 30, 60 or 90 by
                // their position and take the remaining orders: for index 1, point 0 gets 1 and
                // point 2 gets 2.
                point.x = (i + 1) * 30;
                point.y = (i + 1) * 30;
                point.order = i < index ? i + 1 : i;
            }
        }
        it = m_mapFishLinkPoints.emplace(cameraId, points).first;
    }
    m_pIvsDraw->SetFisheyeDrawMode(port, true);
    m_pIvsDraw->SetFishLinkPoints(port, it->second);
}

// Does two jobs. If target equals wnd, it looks for the link point under x, y, brings it to the
// front and returns its id. Otherwise it selects the point that belongs to the target window and
// returns -1 even though it succeeded.
int QRealPlayFunction::SetFishLinkTarget(int target, int x, int y, int wnd)
{
    if (target < 0 || target >= MaxWnd || wnd < 0 || wnd >= MaxWnd)
        return -1;
    std::string cameraId;
    int port = 0;
    if (!CameraAndPort(wnd, &cameraId, &port))
        return -1;
    const auto it = m_mapFishLinkPoints.find(cameraId);
    if (it == m_mapFishLinkPoints.end())
        return -1;
    auto& points = it->second;
    if (target == wnd) {
        int winner = -1;
        for (const auto& point : points) {
            // The hit box excludes its edges: a point at x = 100 is hit from 86 to 114.
            if (!point.placed || x <= point.x - 15 || x >= point.x + 15 || y <= point.y - 15 || y >= point.y + 15)
                continue;
            // Where boxes overlap, the point with the lowest order wins, as it lies in front.
            if (winner < 0 || point.order < points[size_t(winner)].order)
                winner = point.id;
        }
        if (winner < 0)
            return -1;
        const int order = points[size_t(winner)].order;
        for (auto& point : points) {
            if (point.id != winner && point.order < order)
                ++point.order;
        }
        points[size_t(winner)].order = 0;
        points[size_t(winner)].selected = true;
        return winner;
    }
    // Target 2 selects the point with id 1. Target 0 matches no id and so deselects all three.
    for (auto& point : points)
        point.selected = point.id == target - 1;
    if (m_pIvsDraw != nullptr) {
        m_pIvsDraw->SetFisheyeDrawMode(port, m_nFishLinkControlMode != 0);
        m_pIvsDraw->SetFishLinkPoints(port, points);
    }
    return -1;
}

// Converts a window pixel to a picture point in two steps: find the rectangle of the sub window,
// then scale within it. Circular views are computed here from the lens circle, flat ones by the
// render. (-1, -1) means that there is no result.
QPoint QRealPlayFunction::TranslateFishLinkPoint(int wnd, int displayMode, int subWnd, int x, int y)
{
    const QPoint none(-1, -1);
    if (wnd < 0 || wnd >= MaxWnd || m_pVideoPlayDlg == nullptr)
        return none;
    const float R = m_pVideoPlayDlg->GetFishRegionRatio(wnd, displayMode);
    QRect rect;
    if (!m_pVideoPlayDlg->GetWndRect(wnd, rect))
        return none;
    const int w = rect.width();
    const int h = rect.height();
    const int region = GetFishRegionIndex(subWnd);
    const int port = FishPort(wnd);

    // The application's render component knows the lens circle; a control without one asks its own.
    Nexa::IRenderComponent* circleRender = TalClientApp().m_pRenderComponent != nullptr
                                               ? TalClientApp().m_pRenderComponent
                                               : m_pRender;
    int r8 = 0, cx8 = 0, cy8 = 0, Wp = 0, Hp = 0;
    // Success is 0 here, unlike FisheyeTranslatePoint below, which answers 1.
    if (circleRender == nullptr || circleRender->GetFisheyeCircle(port, &r8, &cx8, &cy8, &Wp, &Hp) != 0)
        return none;
    // The radius is scaled by the picture height: r8 = 4096 with Hp = 1080 gives 540 pixels, so D
    // is 1080.
    const int rp = r8 * Hp / kFishScale;
    const int D = 2 * rp;

    // Column measures for layouts with a large view on the left. With w = 1600 and R = 0.75 the
    // view is 1200 wide, and two columns of 200 start at 1200 and 1400.
    const int wr = Mul(w, R);
    const int hr = Mul(h, R);
    const int m = Mul(w, (1 - R) / 2);
    const int g = Mul(w, R + (1 - R) / 2);
    int x0 = 0, y0 = 0, cw = 0, ch = 0;
    bool circle = false;
    switch (subWnd) {
    case 0: case 35: cw = w; ch = h; circle = displayMode != 1; break;
    case 1: case 3: cw = w; ch = hr; break;
    case 2: case 4: y0 = hr; cw = w; ch = Mul(h, 1 - R); break;
    case 5: cw = wr; ch = h; circle = true; break;
    case 6: x0 = wr; cw = m; ch = h; break;
    case 7: x0 = g; cw = m; ch = h; break;
    case 8:
        // The same sub window number has another shape by mode: the full rectangle in mode 5,
        // otherwise a square of side hr centred in the width wr.
        if (displayMode == 5) {
            cw = wr;
            ch = hr;
        } else {
            x0 = (wr - hr) / 2;
            cw = ch = hr;
            circle = true;
        }
        break;
    case 9: x0 = wr; cw = wr; ch = hr; break;
    case 10: y0 = hr; cw = wr; ch = hr; break;
    case 11: x0 = wr; y0 = hr; cw = wr; ch = hr; break;
    case 12: cw = wr; ch = h; circle = displayMode != 8; break;
    case 13: x0 = wr; cw = m; ch = h / 2; break;
    case 14: x0 = g; cw = m; ch = h / 2; break;
    case 15: x0 = wr; y0 = h / 2; cw = m; ch = h / 2; break;
    case 16: x0 = g; y0 = h / 2; cw = m; ch = h / 2; break;
    case 17: case 18: case 19: case 20: case 21: case 22: {
        // Three columns in two rows: sub window 21 gives k = 1, so it starts at w / 3 in the lower
        // row.
        const int k = (subWnd - 17) % 3;
        x0 = k == 0 ? 0 : k == 1 ? w / 3 : (w * 2) / 3;
        y0 = subWnd >= 20 ? hr : 0;
        cw = w / 3;
        ch = hr;
        break;
    }
    case 23: y0 = Mul(h, 2 * R); cw = w; ch = Mul(h, 1 - 2 * R); break;
    default:
        if (subWnd >= 24 && subWnd <= 32) {
            // Sub window 28 is the middle cell of a 3 by 3 grid. Except in mode 11 it holds the
            // circle, as a square centred in the cell: for 1920 by 1080, side 360 at x = 640 + 140
            // = 780, y = 360.
            if (subWnd == 28 && displayMode != 11) {
                x0 = w / 3 + (w / 3 - h / 3) / 2;
                y0 = h / 3;
                cw = ch = h / 3;
                circle = true;
            } else {
                x0 = (subWnd - 24) % 3 * (w / 3);
                y0 = (subWnd - 24) / 3 * (h / 3);
                cw = w / 3;
                ch = h / 3;
            }
            break;
        }
        // No region to translate in.
        return none;
    }
    // Very small windows can truncate to a zero size, which would divide by zero below.
    if (cw <= 0 || ch <= 0)
        return none;
    if (circle) {
        // Scales to the square around the lens circle, then shifts it to where the circle lies. In
        // a square of 360 with D = 1080, offset 180 gives px = 540; with the centre at 960 and rp
        // = 540 the result is 960, the centre itself.
        const int px = (x - x0) * D / cw;
        const int py = (y - y0) * D / ch;
        if (px < 0 || py < 0)
            return none;
        return QPoint(px + cx8 * Wp / kFishScale - rp, py + cy8 * Hp / kFishScale - rp);
    }
    // Needed only for flat views, since the circle above may have come from the application's
    // render component.
    if (m_pRender == nullptr)
        return none;
    const int nx = (x - x0) * kFishScale / cw;
    const int ny = (y - y0) * kFishScale / ch;
    int X = 0, Y = 0;
    return m_pRender->FisheyeTranslatePoint(port, region, nx, ny, &X, &Y) == 1 ? QPoint(X, Y) : none;
}

int QRealPlayFunction::GetFisheyeType(int wnd)
{
    // An invalid window and a missing render both give 0.
    if (wnd < 0 || wnd >= MaxWnd || m_pRender == nullptr)
        return 0;
    return m_pRender->GetStreamKind(FishPort(wnd));
}

