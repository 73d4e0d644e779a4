// The record page's fisheye de-warp: mount types and display modes chosen in the window menu, the re-open
// after a new stream, the outlines of the de-warped sub-windows drawn over the overview, and the pointer
// routines that find and steer the sub-window under the mouse.

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "Fisheye/fisheyelayout.h"
#include "Fisheye/fisheyeviewpoint.h"
#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"

namespace {
// Positions within a picture are scaled to 0..8192 on both axes before a sub-window is looked up,
// so the lookup doesn't depend on the window's size in pixels.
const int kFishScale = 8192;
// Size of the zeroed buffer OpenFisheye hands to SetFisheyeMode; nothing reads it afterwards.
const int kModeInfoBytes = 304;
const int kFrameLineColour = 0x777777;
const int kOverviewFrameColour = 0x0000FF;
// Outlines use their position in the round as id, 1 to 8 at most, and frame lines use 0, so 10 and
// 11 can't collide with either.
const int kActiveRectId = 10;
const int kSelectedRectId = 11;
// The display mode that tells the video area a window has no fisheye layout.
const int kNoFishLayout = 15;
// In display mode 1 a drag acts on the whole window.
const int kWholeWindow = 35;

// In these modes DrawFishLines keeps the outlines in m_fishRegionPoints, and hit tests search that
// table instead of asking the renderer or the drawn records.
bool IsStoredPointsMode(int display)
{
    return display >= 12 && display <= 14;
}

// The sub-windows whose outlines lie on another one: drags and the wheel there act on the one picked.
bool IsOutlineHost(int id, int display)
{
    // Sub-window 8 is left out in modes 13 and 14 because there it is itself one of the four
    // outlined sub-windows, 8 to 11.
    return id == 2 || id == 5 || id == 12 || id == 23 || id == 28 || (id == 8 && display != 13 && display != 14);
}

// A float result that a zero size made meaningless counts as no point.
int Truncated(float value)
{
    // Converting an infinite or NaN float to int is undefined in C++, and a window height of 0
    // makes the divisions in HitTestFishWnd produce just that.
    return std::isfinite(value) ? int(value) : 0;
}
} // namespace

void DeviceRecordMainWgt::InitFisheye()
{
    m_timerFishLine = new QTimer(this);
    // The timer isn't started here. FishMouseMove starts it during a drag; release, the wheel and
    // a refresh that finds no mount stop it.
    connect(m_timerFishLine, &QTimer::timeout, this, [this]() { OnRefreshFishPointLine(); });
    // The render component reports the fisheye stream on its own thread.
    connect(this, &DeviceRecordMainWgt::SignalFisheyeStreamOccur, this, &DeviceRecordMainWgt::OnReOpenFisheye,
            Qt::QueuedConnection);
}

// --- numbering ------------------------------------------------------------------------------------------------

int DeviceRecordMainWgt::FishWndIndex(int id)
{
    return FisheyeLayout::RegionIndex(id);
}

// Turns a position in the mode's sub-window list into a sub-window id. A position outside the
// list, such as the -1 left by a missed hit test, gives 0, which SetFishWndParam refuses in every
// mode but 1.
int DeviceRecordMainWgt::FishWndId(int display, int index)
{
    const std::vector<int>& ids = FisheyeLayout::SubWnds(display);
    return index >= 0 && index < int(ids.size()) ? ids[size_t(index)] : 0;
}

// Gives the kind that GetFisheyePointInfo wants for a region. In mode 4, for instance, regions 1
// to 3 are kind 0 and region 0 is kind 2. Modes 10 and 11 skip index 4 because their overview sits
// there.
int DeviceRecordMainWgt::FishWndKind(int display, int index)
{
    switch (display) {
    case 2: return index == 0 ? 1 : 2;
    case 4: return index >= 1 && index <= 3 ? 0 : 2;
    case 5: return index >= 1 && index <= 3 ? 1 : 2;
    case 6: return index == 1 || index == 2 ? 0 : 2;
    case 7: return index >= 1 && index <= 4 ? 0 : 2;
    case 8: return index >= 1 && index <= 4 ? 1 : 2;
    case 9: return index >= 0 && index <= 5 ? 1 : 2;
    case 10: return (index >= 0 && index <= 3) || (index >= 5 && index <= 9) ? 0 : 2;
    case 11: return (index >= 0 && index <= 3) || (index >= 5 && index <= 9) ? 1 : 2;
    case 12:
    case 13: return 0;
    case 14: return 1;
    default: return 2;
    }
}

// Never less than 1, so the loop for op 8 in SetFishWndParam still sends one command in a mode
// without listed sub-windows.
int DeviceRecordMainWgt::FishWndCount(int display)
{
    const int count = int(FisheyeLayout::SubWnds(display).size());
    return count > 0 ? count : 1;
}

int DeviceRecordMainWgt::FishWndColour(int id)
{
    return FisheyeLayout::Colour(id);
}

// When the mode lacks the sub-window, *cell keeps what the caller put in it. DrawFishLines relies
// on that for the active frame, whose result it doesn't check.
bool DeviceRecordMainWgt::FishCellRect(int display, int id, int W, int H, float r, QRect* cell)
{
    if (!FisheyeLayout::HasSubWnd(display, id))
        return false;
    *cell = FisheyeLayout::SubWndRect(id, W, H, r);
    return true;
}

// On failure the outputs stay untouched, so callers set them to 0 first and a missing window then
// counts as having no size.
bool DeviceRecordMainWgt::FishWndSize(int wnd, int* width, int* height) const
{
    QRect rect;
    if (m_pVideoPlayDlg == nullptr || !m_pVideoPlayDlg->GetWndRect(wnd, rect))
        return false;
    *width = rect.width();
    *height = rect.height();
    return true;
}

// --- choosing in the popups ---------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnFishInstallBtnClicked(int nBtnType)
{
    const int value = nBtnType == 1 ? 1 : nBtnType == 2 ? 2 : 0;
    if (m_pContextMenu != nullptr)
        m_pContextMenu->hide();
    const int wnd = SelectedWnd();
    if (wnd < 0)
        return;
    ApplyFisheyeChoice(wnd, value, true);
}

void DeviceRecordMainWgt::OnFishDisplayBtnClicked(int nBtnType)
{
    // Values outside 1 to 14 become display mode 0, which OnRefreshFishPointLine treats as having
    // nothing to outline.
    const int value = nBtnType >= 1 && nBtnType <= 14 ? nBtnType : 0;
    if (m_pContextMenu != nullptr)
        m_pContextMenu->hide();
    const int wnd = SelectedWnd();
    if (wnd < 0)
        return;
    ApplyFisheyeChoice(wnd, value, false);
}

// Applies either a mount or a display mode to a window. A new mount puts the display mode back to
// 0, while a display choice keeps the mount. OpenFisheye brings the analysis overlays back through
// ClearWndEZoom, so the overlay state has to be set last, after either branch.
void DeviceRecordMainWgt::ApplyFisheyeChoice(int wnd, int value, bool isMount)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    bool closed = false;
    if (isMount) {
        // The mount already set, chosen again, ends the de-warping.
        if (value == info->iFishInstall) {
            // This sets iFishInstall to -1, so the install menu further down shows no mount while
            // the display menu still receives the value chosen.
            CloseFisheye(info->nPort, wnd, false);
            closed = true;
        } else {
            OpenFisheye(wnd, value, 0);
            info->iFishInstall = value;
            info->bFishOpened = 1;
        }
        if (m_pFishDisplayMenu != nullptr)
            m_pFishDisplayMenu->SetInstallType(value);
        info->iFishDisplay = 0;
        if (m_pFishInstallMenu != nullptr)
            m_pFishInstallMenu->SetInstallType(info->iFishInstall);
        if (m_pIvsDrawComponent != nullptr)
            m_pIvsDrawComponent->RefreshDraw(info->nPort, false);
    } else {
        OpenFisheye(wnd, info->iFishInstall, value);
        info->iFishDisplay = value;
        // Must follow OpenFisheye, which switches the window's zoom state off on its way through
        // ClearWndEZoom.
        m_pVideoPlayDlg->SetWndEZoom(wnd, value != 0);
        if (m_pIvsDrawComponent != nullptr)
            m_pIvsDrawComponent->RefreshDraw(info->nPort, value != 0);
        m_pVideoPlayDlg->SetWndFishMode(wnd, value);
    }
    // Rule and object overlays do not fit a de-warped picture.
    SetWndIvsOverlay(wnd, closed);
}

// Starts the de-warp for the window's port or changes its mode. A negative mount means the window
// has no fisheye, and nothing is touched then. The mount and display fields are left for the
// caller to store.
void DeviceRecordMainWgt::OpenFisheye(int wnd, int mount, int display)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || mount < 0)
        return;
    // De-warped views show parts of the whole picture, never of a zoomed part.
    ClearWndEZoom(wnd);

    QSize size;
    const QWindow* handle = window()->windowHandle();
    // A widget has no window handle until its native window exists; the primary screen stands in
    // until then.
    const QScreen* screen = handle != nullptr ? handle->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
        size = screen->availableGeometry().size();
    // Without a screen, or with an empty desktop area, the size of the video window itself is
    // handed to the renderer.
    if (size.width() == 0 || size.height() == 0) {
        QRect rect;
        m_pVideoPlayDlg->GetWndRect(wnd, rect);
        size = rect.size();
    }
    if (m_pRenderComponent != nullptr) {
        char params[kModeInfoBytes] = {};
        // The port's fisheye is started before its mode is set, also when only the display mode
        // changes.
        m_pRenderComponent->StartFisheye(info->nPort);
        m_pRenderComponent->SetFisheyeMode(info->nPort, mount, display, size.width(), size.height(), params);
    }
    // Outlines belong to the mode they were computed for, so those of the previous one are
    // replaced at once instead of staying until the next pointer event.
    ClearFishLines(wnd);
}

// With stopOnly just the renderer stops and the window keeps its mount and display. Otherwise the
// window is marked as having no fisheye; iFishDisplay is left to the caller, and
// ApplyFisheyeChoice sets it to 0.
void DeviceRecordMainWgt::CloseFisheye(int port, int wnd, bool stopOnly)
{
    // Comes before any look at the window, so the port is stopped even when the window number is
    // invalid.
    if (m_pRenderComponent != nullptr)
        m_pRenderComponent->StopFisheye(port);
    if (stopOnly)
        return;
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    SetWndScaleMode(wnd, 0);
    // The mark the pointer routines, the outline refresh and the delayed re-open test before they
    // act on a window.
    info->iFishInstall = -1;
    info->bFishOpened = 0;
    m_pVideoPlayDlg->SetWndFishMode(wnd, kNoFishLayout);
    m_pVideoPlayDlg->SetWndEZoom(wnd, false);
}

void DeviceRecordMainWgt::ClearFishLines(int wnd)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || m_pIvsDrawComponent == nullptr)
        return;
    // The draw component gets one shape with a single point at (-1, -1), outside the window,
    // rather than an empty list.
    Nexa::FishOutlineShape nothing;
    nothing.colour = 0;
    nothing.style = 2;
    nothing.id = kSelectedRectId;
    nothing.points = {QPoint(-1, -1)};
    m_pIvsDrawComponent->SetFisheyePoints(info->nPort, {nothing}, false);
}

// --- re-open after a new stream ---------------------------------------------------------------------------

void DeviceRecordMainWgt::OnReOpenFisheye(int iPort)
{
    // Each port queued here is matched by one timer shot. All shots wait the same second, so they
    // come due in queue order: with ports 5 and 7 reported shortly after each other, the first
    // shot handles 5 and the second 7.
    m_listReopenPorts.push_back(iPort);
    QTimer::singleShot(1000, this, &DeviceRecordMainWgt::OnReOpenFisheyeMode);
}

void DeviceRecordMainWgt::OnReOpenFisheyeMode()
{
    if (m_listReopenPorts.empty())
        return;
    const int port = m_listReopenPorts.front();
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        const PlayBackCtrl_Wnd_Info* info = m_vecWndInfo[size_t(i)].get();
        // The window is looked up by port when the second is over. One whose fisheye was closed
        // meanwhile, or that now plays another port, is passed over.
        if (info->iFishInstall != -1 && info->nPort == port) {
            // The stored display mode is applied, not the mount: choosing the stored mount again
            // would count as the operator's second click and close the fisheye.
            ApplyFisheyeChoice(i, info->iFishDisplay, false);
            break;
        }
    }
    // Removed even when no window matched; otherwise this port would stay in front and the next
    // shot would take it instead of its own.
    m_listReopenPorts.pop_front();
}

// --- pointer routines ---------------------------------------------------------------------------------------

QPoint DeviceRecordMainWgt::MapPointToFish(int display, int index)
{
    // Works on the selected window and the last position in m_ptFishMouse, and falls back to (0,
    // 0) when the window has no data or size.
    const int wnd = SelectedWnd();
    int W = 0, H = 0;
    if (WndInfo(wnd) == nullptr || !FishWndSize(wnd, &W, &H))
        return QPoint(0, 0);
    // The sub-windows of the modes 12 to 14 fill the window: they are measured against the window itself.
    return FisheyeViewPoint::Map(display, index, QSize(W, H), m_pVideoPlayDlg->GetFishRegionRatio(wnd, display),
                                 m_ptFishMouse, QSize(W, H));
}

// Sends one command to the renderer for a sub-window of the selected window. The id is turned into
// a region index, and the mouse position is mapped into that region.
void DeviceRecordMainWgt::SetFishWndParam(int port, int op, int id, int display, int value)
{
    if (SelectedWnd() < 0 || m_pRenderComponent == nullptr)
        return;
    // Id 0 means that no sub-window was found. Only mode 1, where the whole window is acted on,
    // can do without one.
    if (id == 0 && display != 1)
        return;
    int index = FishWndIndex(id);
    const QPoint p = MapPointToFish(display, index);
    // Ops 19 to 22 move the sub-window picked on the overview, not the overview itself. The point
    // is mapped before the index is exchanged because the mouse is still over the overview.
    if (op >= 19 && op <= 22)
        index = m_iFishDragIndex;
    // Op 8, sent on mouse release, goes to each region of the mode and carries no position.
    if (op == 8) {
        for (int i = 0; i < FishWndCount(display); ++i)
            m_pRenderComponent->SetFisheyeWindowParam(port, 8, display, i, value, 0, 0);
        return;
    }
    m_pRenderComponent->SetFisheyeWindowParam(port, op, display, index, value, p.x(), p.y());
}

// Finds the sub-window meant by a point on the overview, in one of three ways: the stored outline
// table (modes 12 to 14), the renderer (2 and 9) or the outlines drawn last (4 to 8, 10 and 11).
// Other modes never hit. Callers preset *index to -1, since not every path writes it.
bool DeviceRecordMainWgt::HitTestFishWnd(int wnd, int mount, int display, int x, int y, int* index, int w, int h,
                                         bool useStoredPoints)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || index == nullptr)
        return false;
    if (useStoredPoints) {
        if (w <= 0 || h <= 0)
            return false;
        // Multiplying first keeps the precision: x = 400 in a window 800 wide gives 400 * 8192 /
        // 800 = 4096, while 400 / 800 in integers would be 0.
        const int nx = x * kFishScale / w;
        const int ny = y * kFishScale / h;
        const int slot = FisheyeLayout::TableOutlineAt(m_fishRegionPoints, nx, ny);
        if (slot < 0)
            return false;
        *index = slot;
        return true;
    }

    int Wi = 0, Hi = 0;
    if (!FishWndSize(wnd, &Wi, &Hi))
        return false;
    const float W = float(Wi);
    const float H = float(Hi);
    const float r = m_pVideoPlayDlg->GetFishRegionRatio(wnd, display);
    const float S = float(kFishScale);
    float X = 0, Y = 0;
    switch (display) {
    // The overview lies below the strip of height H * r. With H = 600 and r = 0.5, y = 450 is
    // halfway down it: (450 - 300) * 8192 / 300 = 4096.
    case 2: X = float(x) * S / W; Y = (float(y) - H * r) * S / (H * (1 - r)); break;
    case 4:
    case 5: X = float(x) * S / (W * r); Y = float(y) * S / (H * r); break;
    // The overview takes the left W * r of the window at full height, so only x is divided by the
    // ratio.
    case 6:
    case 7:
    case 8: X = float(x) * S / (W * r); Y = float(y) * S / H; break;
    // Two rows of height H * r lie above the overview. With H = 900 and r = 0.25 it starts at 450
    // and is 450 high, so y = 675 gives 225 * 8192 / 450 = 4096.
    case 9: X = float(x) * S / W; Y = (float(y) - 2 * H * r) * S / (H * (1 - 2 * r)); break;
    // The overview is the middle cell, a third of the window each way: the offset is taken off and
    // the rest divided by W / 3 or H / 3.
    case 10:
    case 11: X = (float(x) - W * r) * 3 * S / W; Y = (float(y) - H * r) * 3 * S / H; break;
    default: return false;
    }

    // These two modes pass the scaled point to the renderer, which fills *index itself. The modes
    // below compare the unscaled window point with the drawn outlines.
    if (display == 2 || display == 9) {
        return m_pRenderComponent != nullptr &&
               m_pRenderComponent->GetFisheyeRegion(info->nPort, mount, display, Truncated(X), Truncated(Y),
                                                    index) != 0;
    }

    // The outlines drawn last: the one round the point whose middle lies nearest wins.
    if (m_vecFishLines.size() == 2)
        return true;
    // The result counts outlines without the overview. In modes 4 to 8, 0 therefore becomes region
    // 1; in modes 10 and 11, 3 stays 3 and 4 becomes 5.
    const int n = FisheyeLayout::NearestOutline(m_vecFishLines, x, y);
    if (n < 0)
        return false;
    // The overview sits in the middle of the nine-cell modes: the cells after it count one further.
    *index = (display == 10 || display == 11) ? (n <= 3 ? n : n + 1) : n + 1;
    return true;
}

// Chooses the kind of hit test by the display mode, so that callers needn't know which modes use
// the table. If the window size can't be had, w and h stay 0 and the table test reports a miss.
bool DeviceRecordMainWgt::FishHitTestAt(int wnd, int mount, int display, int x, int y, int* index)
{
    if (!IsStoredPointsMode(display))
        return HitTestFishWnd(wnd, mount, display, x, y, index, 0, 0, false);
    int w = 0, h = 0;
    FishWndSize(wnd, &w, &h);
    return HitTestFishWnd(wnd, mount, display, x, y, index, w, h, true);
}

// --- outline drawing ------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnRefreshFishPointLine(int nFishSelWndIdx)
{
    const int wnd = SelectedWnd();
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    // The fisheye may be closed while the timer runs; the timer then ends itself at its next tick.
    if (info->iFishInstall == -1) {
        if (m_timerFishLine != nullptr)
            m_timerFishLine->stop();
        return;
    }
    const int mount = info->iFishInstall;
    const int display = info->iFishDisplay;
    if (display == 0 || display == 1)
        return;
    // 0 asks for the sub-window the mouse was last found over.
    const int n = nFishSelWndIdx == 0 ? m_iFishHoverWnd : nFishSelWndIdx;

    // When n is an overview, this collects the sub-windows to outline on it. For a plain cell it
    // stays empty: 9 in mode 8 is refreshed alone by the last call. In modes 13 and 14 all four of
    // 8 to 11 are taken whichever of them is pointed at.
    std::vector<int> round;
    if (n == 2)
        round = {1};
    else if (n == 5)
        round = {6, 7};
    else if (n == 8 && display != 13 && display != 14)
        round = {9, 10, 11};
    else if (n == 12)
        round = {13, 14, 15, 16};
    else if (n == 23)
        round = {17, 18, 19, 20, 21, 22};
    else if (n == 28)
        round = {24, 25, 26, 27, 29, 30, 31, 32};
    else if (n == 33 || n == 34)
        round = {33, 34};
    else if (display == 13 || display == 14)
        round = {8, 9, 10, 11};
    // The numbering from 1 up to the count matters: DrawFishLines collects the earlier outlines
    // and draws the whole round at the last one.
    for (size_t k = 0; k < round.size(); ++k)
        RefreshFishWndLine(wnd, mount, display, round[k], int(k) + 1, int(round.size()));
    if (!IsStoredPointsMode(display))
        RefreshFishWndLine(wnd, mount, display, n, 1, 1);
}

// Asks the renderer for one sub-window's outline and passes it to DrawFishLines, together with its
// place in the round.
void DeviceRecordMainWgt::RefreshFishWndLine(int wnd, int mount, int display, int id, int sub, int count)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || m_pRenderComponent == nullptr)
        return;
    if (!m_pRenderComponent->GetFisheyeLinePoints(info->nPort))
        ClearFishLines(wnd);
    const int index = FishWndIndex(id);
    const int kind = FishWndKind(display, index);
    int W = 0, H = 0;
    FishWndSize(wnd, &W, &H);
    int16_t points[2 * kFishPoints] = {};
    int markX = 0, markY = 0, o3 = 0, o4 = 0, o5 = 0;
    // The four values go to a member and so outlast this call. The renderer fills the second pair
    // before the first, and PointLineRatio takes them in that same order.
    int32_t* i = m_fishLineInfo;
    const int answer = m_pRenderComponent->GetFisheyePointInfo(info->nPort, mount, display, index, kind, &i[2], &i[3],
                                                               &i[0], &i[1], points, W, H, &markX, &markY, &o3, &o4,
                                                               &o5);
    // Anything but 1 means there is no outline to draw, except in mode 3, which goes on
    // regardless.
    if (answer != 1 && display != 3)
        return;
    float ratio = 0;
    // Only when the mode and the four values yield a ratio is it handed over, and this happens
    // before DrawFishLines asks the video area for the region ratio.
    if (FisheyeLayout::PointLineRatio(display, i[2], i[3], i[0], i[1], &ratio))
        m_pVideoPlayDlg->SetFishPointLine(wnd, display, ratio);
    DrawFishLines(wnd, display, id, points, true, sub, count, markX, markY);
}

// Turns one sub-window's outline into two records. Until the last of a round the records only wait
// in m_vecPendingFishLines; the last call adds the frames and submits everything together. With
// four outlines, three calls store six records and the fourth submits eight plus the frames.
void DeviceRecordMainWgt::DrawFishLines(int wnd, int display, int id, const int16_t* points, bool refresh, int sub,
                                        int count, int markX, int markY)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || points == nullptr)
        return;
    const float r = m_pVideoPlayDlg->GetFishRegionRatio(wnd, display);
    int W = 0, H = 0;
    FishWndSize(wnd, &W, &H);

    // Rectangles: the active cell, the selected cell while the overview is active, the frame lines.
    QRect active(QPoint(0, 0), QPoint(0, 0));
    QRect selected;
    bool selectedSet = false;
    std::vector<QRect> frameLines;
    // 0 when nothing is picked, so the selected frame and the kind for the selected outline then
    // find no match.
    const int selectedId = FishWndId(display, m_iFishSelIndex);
    if (display == 0 || display == 1) {
        active = QRect(QPoint(0, 0), QPoint(W, H));
    } else {
        FishCellRect(display, m_iFishActiveWnd, W, H, r, &active);
        frameLines = FisheyeLayout::SeparatorLines(display, W, H, r);
        const int overview = FisheyeLayout::SourceSubWnd(display);
        // A second frame is needed only while the overview is active and another sub-window is
        // picked on it; otherwise the active frame already marks the cell.
        if (overview != 0 && m_iFishActiveWnd == overview && selectedId != overview)
            selectedSet = FishCellRect(display, selectedId, W, H, r, &selected);
    }

    int colourA = FishWndColour(id);
    int colourB = FishWndColour(selectedId);
    if (IsStoredPointsMode(display))
        FisheyeLayout::PointedColours(m_iFishHoverWnd, &colourA, &colourB);
    // Kind 3 sets the picked sub-window's outline apart from the others, which are kind 2.
    const int kind = id == selectedId ? 3 : 2;

    std::vector<QPoint> listA;
    std::vector<QPoint> listB;
    if (IsStoredPointsMode(display)) {
        // The outline goes into the table under its place in the round, where FishHitTestAt finds
        // it later. The two point lists stay empty in these modes.
        FisheyeLayout::KeepTableOutline(m_fishRegionPoints, display, sub, points);
    } else {
        // The plain modes have nothing to outline.
        if (!FisheyeLayout::OutlineOnSource(display, points, kFishPoints, W, H, r, false, &listA, &listB))
            return;
        // A marker in the centre cell instead of an outline.
        if (display == 10 || display == 11)
            listA = FisheyeLayout::CentreMark(markX, markY, W, H, r);
    }

    FishLineRecord recordA;
    recordA.colour = colourA;
    recordA.kind = kind;
    recordA.id = sub;
    recordA.points = std::move(listA);
    FishLineRecord recordB = recordA;
    recordB.points = std::move(listB);
    // More outlines of this round are to come, so nothing is sent to the draw component yet.
    if (sub < count) {
        m_vecPendingFishLines.push_back(std::move(recordA));
        m_vecPendingFishLines.push_back(std::move(recordB));
        return;
    }

    std::vector<FishLineRecord> list;
    // The swap also empties the member, so the next round starts without records of this one.
    list.swap(m_vecPendingFishLines);
    list.push_back(std::move(recordA));
    list.push_back(std::move(recordB));
    // Copied before the frames are appended: HitTestFishWnd looks for the nearest outline in this
    // list, and a frame in it would be taken for a sub-window and shift the numbering. The modes
    // are those whose hit test uses the list.
    if ((display >= 4 && display <= 8) || display == 10 || display == 11)
        m_vecFishLines = list;
    FishLineRecord activeRect;
    // Each outline adds two records, so more than three means at least two outlines, as on an
    // overview. A single outline gives two, and the frame then takes that outline's colour.
    activeRect.colour = list.size() > 3 && !IsStoredPointsMode(display) ? kOverviewFrameColour : colourA;
    activeRect.kind = 2;
    activeRect.id = kActiveRectId;
    activeRect.points = FisheyeLayout::ClosedFrame(active);
    list.push_back(activeRect);
    if (selectedSet) {
        FishLineRecord selectedRect;
        selectedRect.colour = colourB;
        selectedRect.kind = 2;
        selectedRect.id = kSelectedRectId;
        selectedRect.points = FisheyeLayout::ClosedFrame(selected);
        list.push_back(selectedRect);
    }
    for (const QRect& line : frameLines) {
        FishLineRecord frame;
        frame.colour = kFrameLineColour;
        frame.kind = 1;
        frame.id = 0;
        frame.points = {line.topLeft(), line.topRight(), line.bottomRight(), line.bottomLeft()};
        list.push_back(frame);
    }
    // Checked only here, so the outlines kept for hit testing are up to date even without a draw
    // component.
    if (m_pIvsDrawComponent == nullptr)
        return;
    std::vector<Nexa::FishOutlineShape> shapes;
    shapes.reserve(list.size());
    for (const FishLineRecord& record : list) {
        Nexa::FishOutlineShape shape;
        shape.colour = record.colour;
        shape.style = record.kind;
        shape.id = record.id;
        shape.points = record.points;
        shapes.push_back(std::move(shape));
    }
    m_pIvsDrawComponent->RefreshDraw(info->nPort, refresh);
    m_pIvsDrawComponent->SetFisheyePoints(info->nPort, shapes, false);
}

// --- the fisheye parts of the window events ------------------------------------------------------------------

void DeviceRecordMainWgt::FishFollowClick(int wnd, void* ctx)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    // Mount 0 is left out here as well, whereas the mouse routines below only leave out -1. A
    // click reported with the live view control as its context is ignored too.
    if (info == nullptr || info->iFishInstall <= 0 || ctx == static_cast<void*>(m_pRealPlayCtrl))
        return;
    m_iFishHoverWnd = m_pVideoPlayDlg->GetFishRegionByPoint(info->iFishDisplay, wnd, -1, -1);
    OnRefreshFishPointLine(m_iFishHoverWnd);
}

// Handles a drag. The first move of a press fixes the sub-window, the hit test picks what is
// steered, and each move becomes a renderer command. The fisheye check looks at wnd, but
// everything after it works on the selected window.
void DeviceRecordMainWgt::FishMouseMove(int wnd, int xStart, int yStart, int x, int y)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || info->iFishInstall == -1)
        return;
    const int s = SelectedWnd();
    const PlayBackCtrl_Wnd_Info* selected = WndInfo(s);
    if (selected == nullptr)
        return;
    const int M = selected->iFishInstall;
    const int D = selected->iFishDisplay;
    // Done once per press: a drag keeps steering the sub-window it began in, even when the pointer
    // leaves it.
    if (m_bFishNewPress) {
        m_pVideoPlayDlg->SetLastClickPoint(x, y);
        m_iFishHoverWnd = m_pVideoPlayDlg->GetFishRegionByPoint(D, s, x, y);
    }
    m_bFishNewPress = false;

    int step = 3;
    int dragIndex = -1;
    const int R = m_iFishHoverWnd;
    // True over a sub-window that carries the outlines of others, and anywhere in mode 3. The drag
    // may then be meant for one of the outlined sub-windows.
    const bool captured = R == 2 || D == 3 || (D == 5 && R == 8) || (D == 8 && R == 12) || (D == 9 && R == 23) ||
                          (D == 11 && R == 28) || (D == 6 && R == 5) || (D == 4 && R == 8) ||
                          (D == 7 && R == 12) || (D == 10 && R == 28);
    if (captured) {
        if (!m_bFishDragCaptured) {
            int found = -1;
            // The test uses the start of the drag, where the operator grabbed the outline, not the
            // current position.
            const bool hit = FishHitTestAt(s, M, D, xStart, yStart, &found);
            if (IsStoredPointsMode(D)) {
                if (!hit)
                    return;
                m_iFishHoverWnd = FishWndId(D, found);
            }
            // Remembered for the whole drag, as it decides which group of commands the later moves
            // send.
            m_bFishHit = hit;
            m_iFishActiveWnd = m_iFishHoverWnd;
            m_iFishSelIndex = found;
            m_bFishDragCaptured = true;
            dragIndex = found;
        } else {
            // Later moves keep the outline picked first, although it moves under the pointer.
            dragIndex = m_iFishSelIndex;
        }
    }

    const int subWnd = D == 1 ? kWholeWindow : m_iFishHoverWnd;
    // Returns the command for the movement and may replace the default step of 3, which is sent as
    // the command's value.
    const int value = m_pVideoPlayDlg->MapPointToFishRegion(s, D, subWnd, xStart, yStart, x, y, &step,
                                                            IsStoredPointsMode(D));
    int command = value;
    if (captured) {
        // The four directions 0 to 3 are shifted: 19 to 22 when an outline was hit, 15 to 18 when
        // not. Direction 2 becomes 21 or 17. Other commands pass unchanged.
        if (value >= 0 && value <= 3)
            command = value + (m_bFishHit ? 19 : 15);
        // Has to be set before the command is sent, because SetFishWndParam reads it for ops 19 to
        // 22.
        m_iFishDragIndex = dragIndex;
    }
    SetFishWndParam(selected->nPort, command, subWnd, D, step);
    // An interval of 0 fires whenever the event loop has nothing else to do, so the outlines
    // follow the drag until the release stops the timer.
    if (m_timerFishLine != nullptr)
        m_timerFishLine->start(0);
}

// Follows the mouse without a drag: it notes the sub-window under the pointer and, on an overview,
// the outline it is nearest to or inside, which the wheel then acts on.
void DeviceRecordMainWgt::FishJustMoveMouse(int wnd, int x, int y)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || info->iFishInstall == -1)
        return;
    const int M = info->iFishInstall;
    const int D = info->iFishDisplay;
    // The window under the mouse becomes the selected one first, since the outline refresh at the
    // end works on the selected window.
    m_pVideoPlayDlg->SetSelectedWnd(wnd);
    m_pVideoPlayDlg->SetLastClickPoint(x, y);
    const int sub = m_pVideoPlayDlg->GetFishRegionByPoint(D, wnd, x, y);
    m_iFishHoverWnd = sub;
    m_iFishActiveWnd = sub;
    if (IsOutlineHost(sub, D)) {
        int found = -1;
        if (FishHitTestAt(wnd, M, D, x, y, &found)) {
            m_iFishSelIndex = found;
            if (IsStoredPointsMode(D)) {
                // The video area only names the host here; the table names the sub-window really
                // pointed at, which replaces it.
                m_iFishHoverWnd = m_iFishActiveWnd = FishWndId(D, found);
                m_iFishHoverIndex = found;
            }
        } else {
            // Forgetting the pick makes the wheel do nothing over an overview where no outline was
            // hit.
            m_iFishSelIndex = -1;
            m_iFishHoverIndex = -1;
            if (IsStoredPointsMode(D))
                m_iFishHoverWnd = m_iFishActiveWnd = 0;
        }
    }
    // Passes the sub-window the video area reported, not the one the table put in its place,
    // because the round of outlines is chosen by the host's id.
    OnRefreshFishPointLine(sub);
}

void DeviceRecordMainWgt::FishMouseRelease()
{
    const int s = SelectedWnd();
    const PlayBackCtrl_Wnd_Info* selected = WndInfo(s);
    if (selected == nullptr)
        return;
    // With these three flags reset, the next move looks up its sub-window and repeats the hit test
    // as a new drag.
    m_bFishNewPress = true;
    m_bFishHit = false;
    m_bFishDragCaptured = false;
    // Op 8 reaches all regions whatever id is given; 1 only gets it past the check for id 0.
    if (selected->iFishInstall != -1 && selected->iFishDisplay != 0)
        SetFishWndParam(selected->nPort, 8, 1, selected->iFishDisplay, 0);
    if (m_timerFishLine != nullptr)
        m_timerFishLine->stop();
}

void DeviceRecordMainWgt::FishMouseWheel(int delta)
{
    const int s = SelectedWnd();
    const PlayBackCtrl_Wnd_Info* selected = WndInfo(s);
    if (selected == nullptr || selected->iFishInstall == -1)
        return;
    const int D = selected->iFishDisplay;
    // These modes have no sub-window for the wheel to act on, and neither has a pointer outside
    // all sub-windows.
    if (D == 0 || D == 1 || D == 3 || m_iFishActiveWnd <= 0)
        return;
    const int command = delta > 0 ? 4 : 5;
    // Over an overview the wheel acts on the outline picked there. If none was, the id is 0:
    // SetFishWndParam drops the command, and the refresh falls back to the hovered sub-window.
    const int subWnd = IsOutlineHost(m_iFishActiveWnd, D) ? FishWndId(D, m_iFishSelIndex) : m_iFishActiveWnd;
    SetFishWndParam(selected->nPort, command, subWnd, D, 3);
    OnRefreshFishPointLine(subWnd);
    // The outlines have just been redrawn once for this wheel step, so a timer still running is
    // not needed for it.
    if (m_timerFishLine != nullptr)
        m_timerFishLine->stop();
}
