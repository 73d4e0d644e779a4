// Window operations of the wall canvas: opening by layout, by drawing, cell by cell and under a drop point;
// moving, resizing, closing, clearing, raising and lowering; re-tiling a split decoder's screen; window audio
// and the window menu. Every change is a request to the wall module; the canvas changes its windows only
// when the answer arrives.

#include "VideoWall/videowalloperatewidget.h"

#include <algorithm>
#include <cmath>
#include <QAction>
#include <QCursor>
#include <QGraphicsSceneEvent>

#include "VideoWall/videowallmanager.h"
#include "VideoWall/wallright.h"
#include "lxgui/lxmenu.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// Translates gestures and menu choices into module calls, turning canvas indexes into window ids
// and screen fractions into whole units. The answer handlers go the opposite way, from composite
// id to screen index and from window id to window index, and skip windows the canvas does not
// hold. They take result 1 as failure and show a notice. Layouts and drawn areas share
// ApplySplitLayout, while cell and drop openings share OpenScreenWindows. The cell opener keeps
// its place in the m_iCell counters, which CloseWnd and OnClearWindows reset, and the audio and
// clearing code reads the current state from m_pVideoWallManager's records.
MeridLogic::IVideoWallManager* Module()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The flag chooses the rounding for all four edges. Layout cells pass true so that shared edges
// meet; geometry coming from a moved or resized window passes false.
MeridLogic::VideoWallRect_t ToUnits(const LXGUI::StructScaleRect& rect, bool rounded)
{
    MeridLogic::VideoWallRect_t units;
    units.left = Facetta::LXTVWallOperateWnd::ScaleToUnits(rect.dLeft, rounded);
    units.top = Facetta::LXTVWallOperateWnd::ScaleToUnits(rect.dTop, rounded);
    units.right = Facetta::LXTVWallOperateWnd::ScaleToUnits(rect.dRight, rounded);
    units.bottom = Facetta::LXTVWallOperateWnd::ScaleToUnits(rect.dBottom, rounded);
    return units;
}

// The flag lands in bEnable. It is true for free windows and false for the tiles of a split
// screen, and that is what later allows or bars raising and lowering.
LXGUI::StructScaleRect Fractions(double left, double top, double right, double bottom, bool flag = true)
{
    LXGUI::StructScaleRect rect;
    rect.dLeft = left;
    rect.dTop = top;
    rect.dRight = right;
    rect.dBottom = bottom;
    rect.bEnable = flag;
    return rect;
}

// Nearest integer, a half going down.
int RoundHalfDown(double value)
{
    // 2.5 gives ceil(2.0) = 2, while 2.6 gives ceil(2.1) = 3 and 2.4 gives ceil(1.9) = 2.
    return static_cast<int>(std::ceil(value - 0.5));
}

} // namespace

// --- opening ----------------------------------------------------------------------------------------------

void VideoWallOperateWidget::SnapToScreenCells(LXGUI::StructScaleRect& rect) const
{
    // Widens a rectangle outwards to whole wall cells of the selected screen: left and top go down
    // to a cell edge, right and bottom go up. If the screen's scale or cell count cannot be had,
    // the rectangle stays as it is.
    LXGUI::StructScaleRect screen;
    if (!GetScreenScale(GetSelectedScreenIndex(), screen))
        return;
    const float precision = static_cast<float>(GetWindowScalePrecision());
    const int columns = static_cast<int>(std::floor((screen.dRight - screen.dLeft) * GetColumnCount() + 0.5));
    const int rows = static_cast<int>(std::floor((screen.dBottom - screen.dTop) * GetRowCount() + 0.5));
    if (columns <= 0 || rows <= 0)
        return;
    const float cw = 1.0f / columns;
    const float ch = 1.0f / rows;
    // The precision forgives an edge lying just short of a boundary. With cells of 0.25 and a
    // precision of 0.01, 0.499 is 1.996 cells, becomes 2.006 and snaps to 0.5 instead of falling
    // back to 0.25; 0.30 is 1.2 cells and goes down to 0.25.
    auto low = [precision](double value, float cell) {
        return static_cast<int>(static_cast<float>(value) / cell + precision) * cell;
    };
    // The mirror of low. With the same numbers, 0.502 is 2.008 cells; less the precision it cuts
    // to 1, and the step up gives 2, so 0.5. A real overhang such as 0.55 is 2.2 cells, cuts to 2
    // and steps up to 0.75.
    auto high = [precision](double value, float cell) {
        const float cells = static_cast<float>(value) / cell;
        int m = static_cast<int>(cells - precision);
        if (cells > m)
            ++m;
        return m * cell;
    };
    rect.dLeft = low(rect.dLeft, cw);
    rect.dTop = low(rect.dTop, ch);
    rect.dRight = high(rect.dRight, cw);
    rect.dBottom = high(rect.dBottom, ch);
}

// Without a selection the layout's fractions are those of the screen and are sent directly. With
// one, the selected windows' common area is snapped to cells and the layout is scaled into it, the
// windows' ids being sent as replaced. The canvas itself is left alone here.
void VideoWallOperateWidget::ApplySplitLayout(const std::vector<LXGUI::StructScaleRect>& vecRects)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr)
        return;
    const int screen = GetSelectedScreenIndex();
    const QList<int> selected = GetSelectedWindowIndexs();
    std::vector<int> replaced;
    std::vector<MeridLogic::VideoWallRect_t> units;
    if (selected.isEmpty()) {
        for (const auto& rect : vecRects)
            units.push_back(ToUnits(rect, true));
    } else {
        // Starting inside out lets the first window set all four edges. A window whose scale
        // cannot be read adds nothing to the area.
        LXGUI::StructScaleRect area = Fractions(1, 1, 0, 0);
        for (int index : selected) {
            LXGUI::StructScaleRect rect;
            if (!GetWindowScale(screen, index, rect))
                continue;
            area.dLeft = std::min(area.dLeft, rect.dLeft);
            area.dTop = std::min(area.dTop, rect.dTop);
            area.dRight = std::max(area.dRight, rect.dRight);
            area.dBottom = std::max(area.dBottom, rect.dBottom);
        }
        SnapToScreenCells(area);
        if (selected.size() == 1) {
            // A layout replaces one window only when that window sits on whole cells.
            LXGUI::StructScaleRect rect;
            GetWindowScale(screen, selected.front(), rect);
            const double precision = GetWindowScalePrecision();
            // The window is compared with its own snapped area. On a grid of 0.25 a window from
            // 0.30 to 0.50 snaps to 0.25 to 0.50; the left edge is off by 0.05, so at a smaller
            // precision the user gets the prompt and nothing is sent.
            if (std::fabs(rect.dLeft - area.dLeft) > precision || std::fabs(rect.dTop - area.dTop) > precision
                || std::fabs(rect.dRight - area.dRight) > precision
                || std::fabs(rect.dBottom - area.dBottom) > precision) {
                ShowPrompt(tr("Please take self-adaption action first!"));
                return;
            }
            replaced.push_back(WindowID(screen, selected.front()));
        } else {
            // Several windows are replaced without the whole-cell test. The new cells fill their
            // snapped common area, which can reach beyond the windows themselves.
            for (int index : selected)
                replaced.push_back(static_cast<int>(GetWindowUserData(screen, index).toUInt()));
        }
        const double width = area.dRight - area.dLeft;
        const double height = area.dBottom - area.dTop;
        // With an area from 0.5 to 1.0, a layout cell from 0.5 to 1.0 becomes 0.75 to 1.0.
        for (const auto& rect : vecRects)
            units.push_back(ToUnits(Fractions(area.dLeft + width * rect.dLeft, area.dTop + height * rect.dTop,
                                              area.dLeft + width * rect.dRight, area.dTop + height * rect.dBottom),
                                    true));
    }
    module->OpenWindowsAt(m_iDevID, GetSelectedCompositeID().toStdString(), replaced, units);
}

// Opens windows without replacing any. They go to the selected screen's composite, so the
// rectangles must be fractions of that screen and it has to be selected beforehand.
void VideoWallOperateWidget::OpenScreenWindows(const std::vector<LXGUI::StructScaleRect>& vecRects)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr)
        return;
    std::vector<MeridLogic::VideoWallRect_t> units;
    for (const auto& rect : vecRects)
        units.push_back(ToUnits(rect, true));
    module->OpenWindowsAt(m_iDevID, GetSelectedCompositeID().toStdString(), {}, units);
}

// The drawn rectangle is handled as a layout of one cell, so the selection rules of
// ApplySplitLayout hold for it too.
void VideoWallOperateWidget::OnDrawAreaOpenWindow(int, LXGUI::StructScaleRect struScaleRect)
{
    ApplySplitLayout({struScaleRect});
}

// Column and row name the next cell, and m_iCellOpened counts those requested on m_iCellScreen.
// Once the count reaches the number of cells, calls for that screen return false until the
// counters are reset, by turning to another screen, by closing the screen's last window or by
// clearing the wall.
bool VideoWallOperateWidget::OpenNextCellWindow(int iScreen)
{
    if (iScreen != m_iCellScreen) {
        m_iCellColumn = m_iCellRow = m_iCellOpened = 0;
        m_iCellScreen = iScreen;
    }
    if (GetColumnCount() <= 0 || GetRowCount() <= 0)
        return false;
    LXGUI::StructScaleRect screen;
    if (!GetScreenScale(iScreen, screen))
        return false;
    // The screen's share of the wall is turned into cells: half the width of a wall with 6 columns
    // gives 3.
    const int nx = RoundHalfDown((screen.dRight - screen.dLeft) * GetColumnCount());
    const int ny = RoundHalfDown((screen.dBottom - screen.dTop) * GetRowCount());
    if (nx > 0 && ny > 0 && m_iCellOpened < nx * ny) {
        OpenScreenWindows({Fractions(double(m_iCellColumn) / nx, double(m_iCellRow) / ny,
                                     double(m_iCellColumn + 1) / nx, double(m_iCellRow + 1) / ny)});
        // On a grid of 3 by 2 this walks columns 0, 1, 2 of row 0 and then of row 1. After the
        // last cell neither branch moves the place; the count alone stops the next call.
        if (m_iCellColumn < nx - 1) {
            ++m_iCellColumn;
        } else if (m_iCellRow < ny - 1) {
            m_iCellColumn = 0;
            ++m_iCellRow;
        }
        ++m_iCellOpened;
        return true;
    }
    m_iCellColumn = m_iCellRow = 0;
    return false;
}

// Opens the one cell that lies under the point. The point is measured from the screen's own top
// left corner in the same pixels as the wall rectangle, as it is divided by the cell size and
// compared with the screen's own cell count.
void VideoWallOperateWidget::OpenWindowAtDropPoint(int iScreen, const QPointF& point)
{
    const int columns = GetColumnCount();
    const int rows = GetRowCount();
    LXGUI::StructScaleRect screen;
    if (columns <= 0 || rows <= 0 || !GetScreenScale(iScreen, screen))
        return;
    const QRect wall = GetTVWallRect();
    const double cellWidth = double(wall.width()) / columns;
    const double cellHeight = double(wall.height()) / rows;
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // For a wall 1200 pixels wide with 4 columns, a cell is 300 wide; a screen over half the wall
    // is 600 wide and so has 2 columns.
    const int nx = RoundHalfDown((screen.dRight - screen.dLeft) * wall.width() / cellWidth);
    const int ny = RoundHalfDown((screen.dBottom - screen.dTop) * wall.height() / cellHeight);
    if (nx <= 0 || ny <= 0)
        return;
    // With cells 300 wide, x = 350 gives column 1, which on 2 columns opens 0.5 to 1.0. A point
    // beyond the last cell falls back to the first column or row rather than being refused.
    int column = static_cast<int>(point.x() / cellWidth);
    int row = static_cast<int>(point.y() / cellHeight);
    if (column >= nx || column < 0)
        column = 0;
    if (row >= ny || row < 0)
        row = 0;
    OpenScreenWindows({Fractions(double(column) / nx, double(row) / ny, double(column + 1) / nx, double(row + 1) / ny)});
}

// Passes the windows being replaced and the new ones to ApplyWindowList together, so the exchange
// on the canvas is done in one step. On failure the old windows stay.
void VideoWallOperateWidget::OnDealWithOpenWindowOperate(int iResult, int64_t, QString strCompositeID,
                                                         std::vector<int> vecOriWindow,
                                                         std::vector<MeridLogic::VideoWallWindow_t> vecWindow)
{
    if (iResult == 1) {
        Notify(tr("Failed to open window!"));
        return;
    }
    ApplyWindowList(strCompositeID, vecOriWindow, vecWindow, true);
}

// --- moving, closing, clearing ----------------------------------------------------------------------------

void VideoWallOperateWidget::OnOpenWndGeoChanged(int iScreen, int iOpenWindow, LXGUI::StructScaleRect struScaleRect)
{
    MeridLogic::IVideoWallManager* module = Module();
    // The request below uses the selected composite, so the change must come from that screen, and
    // from a window in its selection.
    if (module == nullptr || iScreen != GetSelectedScreenIndex() || !GetSelectedWindowIndexs().contains(iOpenWindow))
        return;
    // Edges are converted without rounding here, unlike the cells of a layout.
    const MeridLogic::VideoWallRect_t units = ToUnits(struScaleRect, false);
    module->MoveWindow(m_iDevID, GetSelectedCompositeID().toStdString(), WindowID(iScreen, iOpenWindow), &units);
}

// A failure gives a notice but does not end the handler, because the window must still be put back
// where the module has it. Answers for a screen other than the selected one are ignored after
// that.
void VideoWallOperateWidget::OnMoveWindow(int iResult, int iWindowID, QString strCompositeID,
                                          MeridLogic::VideoWallRect_t stRect)
{
    if (iResult == 1)
        Notify(tr("Failed to move window!"));
    // Where the module says the window is, also after a refused move.
    if (strCompositeID != GetSelectedCompositeID())
        return;
    const int screen = GetSelectedScreenIndex();
    const int index = FindWindowIndex(screen, iWindowID);
    if (index < 0)
        return;
    // Read for its bEnable alone, so that moving a window does not change whether it can be raised
    // or lowered.
    LXGUI::StructScaleRect current;
    GetWindowScale(screen, index, current);
    const auto scale = [](int units) { return Facetta::LXTVWallOperateWnd::UnitsToScale(units); };
    PlaceWindowAsReported(screen, index,
                          Fractions(scale(stRect.left), scale(stRect.top), scale(stRect.right),
                                    scale(stRect.bottom), current.bEnable));
}

// The source is cleared before the close is requested, while the window still exists for the
// module. The canvas window itself goes in CloseWnd.
void VideoWallOperateWidget::OnCloseWindow(int iScreen, int iWindow)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr || iScreen != GetSelectedScreenIndex() || !GetSelectedWindowIndexs().contains(iWindow))
        return;
    const int id = WindowID(iScreen, iWindow);
    ClearWindowSource(iScreen, iWindow);
    module->CloseWindow(m_iDevID, GetSelectedCompositeID().toStdString(), id);
}

void VideoWallOperateWidget::CloseWnd(int iResult, int iWindowID, QString strCompositeID)
{
    if (iResult == 1) {
        Notify(tr("Failed to close window!"));
        return;
    }
    const int screen = FindScreenIndex(strCompositeID);
    if (screen < 0)
        return;
    // The count is read before the deletion, so 1 means the last window is going. The screen will
    // then be empty, and the next cell opening has to begin at the top left again.
    if (GetWindowCount(screen) == 1)
        m_iCellColumn = m_iCellRow = m_iCellOpened = 0;
    const int index = FindWindowIndex(screen, iWindowID);
    if (index >= 0)
        DeleteWindow(screen, index);
}

// The number of recorded sources decides the request: one is overwritten with an empty source,
// several are a tour, and none sends nothing.
void VideoWallOperateWidget::ClearWindowSource(int iScreen, int iWindow)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr)
        return;
    const int id = WindowID(iScreen, iWindow);
    std::vector<MeridLogic::VideoWallSource_t> sources;
    if (m_pVideoWallManager)
        m_pVideoWallManager->GetWindowTourSources(m_iDevID, GetSelectedCompositeID(), id, sources);
    const std::string composite = GetScreenUserData(iScreen).toString().toStdString();
    if (sources.size() == 1) {
        const MeridLogic::VideoWallSource_t empty;
        module->SetWindowSource(m_iDevID, composite, id, &empty);
    } else if (sources.size() > 1) {
        // Switching the tour off comes first, so it does not run on while its list is being
        // emptied.
        module->EnableWindowTour(m_iDevID, composite, id, false);
        module->ClearWindowSources(m_iDevID, composite, id);
    }
    MeridLogic::IDeviceManager* devices = Devices();
    // The chosen stream type falls back to 0 after a clear, also when nothing was sent or no
    // device manager exists. Devices of type 7 keep their choice.
    if (devices == nullptr || devices->GetDeviceType(m_iDevID) != 7)
        m_iStreamType = 0;
}

// Empties the windows of one screen and leaves the windows themselves in place. It works with the
// given screen's composite id, so the screen need not be selected.
void VideoWallOperateWidget::ClearScreenSources(int iScreen)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr || m_pVideoWallManager == nullptr)
        return;
    const QString composite = GetScreenUserData(iScreen).toString();
    const std::string wire = composite.toStdString();
    QList<int> indexes = GetAllWindowIndexs(iScreen);
    // Sorting makes the requests go out in ascending window order, whatever order the canvas lists
    // them in.
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes) {
        const int id = WindowID(iScreen, index);
        // A window that is cycling has its tour stopped before its sources are removed.
        if (m_pVideoWallManager->GetWindowCycleStatus(m_iDevID, composite, id)) {
            module->EnableWindowTour(m_iDevID, wire, id, false);
            module->ClearWindowSources(m_iDevID, wire, id);
        }
        std::vector<MeridLogic::VideoWallSource_t> sources;
        m_pVideoWallManager->GetWindowTourSources(m_iDevID, composite, id, sources);
        if (sources.size() == 1) {
            const MeridLogic::VideoWallSource_t empty;
            module->SetWindowSource(m_iDevID, wire, id, &empty);
        } else if (sources.size() > 1) {
            // Several sources can be recorded without a tour running, so the list is cleared here
            // independently of the cycle state.
            module->ClearWindowSources(m_iDevID, wire, id);
        }
    }
}

// The request for other devices covers the whole layout at once, and their windows disappear from
// the canvas in OnClearWindows.
void VideoWallOperateWidget::OnClearAllOpenWindowBtnClicked()
{
    // A split decoder keeps its tiles: they are only emptied.
    if (IsUnboundDecoder(m_iDevID)) {
        for (int screen = 0; screen < GetScreenCount(); ++screen)
            ClearScreenSources(screen);
        return;
    }
    if (MeridLogic::IVideoWallManager* module = Module())
        module->ClearAllWindows(m_iDevID, m_iLayoutID);
}

void VideoWallOperateWidget::OnClearWindows(int iResult, int64_t iDevID)
{
    if (iResult == 1) {
        Notify(tr("Failed to clear windows!"));
        return;
    }
    // Another wall device's clearing (a dialog may have asked) leaves this wall's windows alone.
    if (iDevID != m_iDevID)
        return;
    // An empty wall has no used cells, so the cell opener must start over at its first one.
    m_iCellColumn = m_iCellRow = m_iCellOpened = 0;
    for (int screen = 0; screen < GetScreenCount(); ++screen)
        DeleteAllWindows(screen);
    if (GetWindowSelectionMode() == 2)
        emit SignalMultiSelectChanged(false);
}

// --- stacking ---------------------------------------------------------------------------------------------

void VideoWallOperateWidget::OnDealWithSetWindowTopOrBottom(int iResult, int64_t, QString strCompositeID,
                                                            std::vector<MeridLogic::VideoWallZOrder_t> vecWindowOrder)
{
    if (iResult == 1) {
        Notify(tr("Failed to set window on top!"));
        return;
    }
    const int screen = FindScreenIndex(strCompositeID);
    if (screen < 0)
        return;
    // The module reports a z order for each window it lists, and these values are taken as given
    // rather than worked out here. Listed windows that the canvas lacks are passed over.
    for (const auto& order : vecWindowOrder) {
        const int index = FindWindowIndex(screen, order.iWindowID);
        if (index >= 0)
            SetWindowZValue(screen, index, order.iZOrder, true);
    }
}

// Lowering is answered with the same kind of z-order list as raising, so both are applied by one
// handler.
void VideoWallOperateWidget::OnDealWithSetWindowBottom(int iResult, int64_t iDevID, QString strCompositeID,
                                                       std::vector<MeridLogic::VideoWallZOrder_t> vecWindowOrder)
{
    OnDealWithSetWindowTopOrBottom(iResult, iDevID, strCompositeID, vecWindowOrder);
}

// --- split mode of a split decoder ------------------------------------------------------------------------

void VideoWallOperateWidget::OnDealWithSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode)
{
    // Only a split decoder re-tiles its screens.
    if (iDevID != m_iDevID || !IsUnboundDecoder(iDevID))
        return;
    MeridLogic::IVideoWallManager* module = Module();
    if (iResult == 1) {
        Notify(tr("Failed to open window!"));
        return;
    }
    // Free mode has no fixed tiles to calculate, so the window positions are asked for with the
    // current scene.
    if (iSplitMode == MeridLogic::kVideoWallFreeSplitMode) {
        if (module)
            module->GetCurrentScene(m_iDevID, m_iLayoutID);
        return;
    }
    const int screen = FindScreenIndex(strCompositeID);
    if (screen < 0 || iSplitMode <= 0)
        return;
    SetScreenFreeMode(screen, false);
    // The mode is the number of tiles, laid out as a square: 9 gives n = 3 and tiles a third wide
    // and high. A count that is no square is cut down, so 5 gives n = 2 and four tiles.
    const int n = static_cast<int>(std::sqrt(static_cast<double>(iSplitMode)));
    std::vector<LXGUI::StructScaleRect> tiles;
    // Tiles are made row by row, left to right. In mode 4, i = 0 and j = 1 give the top right
    // tile, 0.5 to 1.0 across and 0 to 0.5 down. The final false marks them as fixed, not free
    // windows.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            tiles.push_back(Fractions(double(j) / n, double(i) / n, double(j + 1) / n, double(i + 1) / n, false));
    if (GetWindowCount(screen) < iSplitMode) {
        // The module opened windows the canvas does not know yet: they come with the scene.
        if (module)
            module->GetCurrentScene(m_iDevID, m_iLayoutID);
        return;
    }
    QList<int> indexes = GetAllWindowIndexs(screen);
    std::sort(indexes.begin(), indexes.end());
    // Surplus windows are removed from the highest index down, so a deletion cannot shift the
    // lower indexes still to be handled. With 9 windows and mode 4, positions 8 to 4 go.
    for (int k = indexes.size() - 1; k >= iSplitMode; --k) {
        const int index = indexes.at(k);
        // The record has to go first: its window id is read from the canvas window that the next
        // step deletes.
        if (m_pVideoWallManager)
            m_pVideoWallManager->RemoveWindowInfo(iDevID, strCompositeID, WindowID(screen, index));
        DeleteWindow(screen, index);
    }
    // The list is read again because the deletions have made the earlier one stale.
    indexes = GetAllWindowIndexs(screen);
    std::sort(indexes.begin(), indexes.end());
    // The tile count is a limit of its own, since a mode that is no square yields fewer tiles than
    // its number and indexing by the mode alone would run past the end.
    for (int k = 0; k < indexes.size() && k < iSplitMode && k < static_cast<int>(tiles.size()); ++k)
        PlaceWindowAsReported(screen, indexes.at(k), tiles[static_cast<size_t>(k)]);
}

// --- audio ------------------------------------------------------------------------------------------------

void VideoWallOperateWidget::OnWindowVolumeBtnClicked(int iScreen, int iWindow)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr || m_pVideoWallManager == nullptr)
        return;
    const QString composite = GetScreenUserData(iScreen).toString();
    const int id = WindowID(iScreen, iWindow);
    // The button toggles: the recorded state is read and its opposite requested. The button's look
    // follows in OnDealWithEnableWindowAudioStatus, so a failed request leaves it unchanged.
    const bool on = m_pVideoWallManager->GetWindowAudioStatus(m_iDevID, composite, id);
    module->SetWindowAudio(m_iDevID, composite.toStdString(), id, !on);
}

// bEnable is the state that was asked for. On failure it picks the wording of the notice; on
// success it becomes the state of the button.
void VideoWallOperateWidget::OnDealWithEnableWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID,
                                                              int iWindowID, bool bEnable)
{
    if (iResult == 1) {
        Notify(bEnable ? tr("Failed to open audio!") : tr("Failed to close audio!"));
        return;
    }
    if (iDevID != m_iDevID)
        return;
    const int screen = FindScreenIndex(strCompositeID);
    const int index = screen < 0 ? -1 : FindWindowIndex(screen, iWindowID);
    if (index >= 0)
        SetWindowVolumeBtn(screen, index, bEnable);
}

void VideoWallOperateWidget::OnDealWithUpdateWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID)
{
    if (iResult == 1) {
        Notify(tr("Failed to get window audio status!"));
        return;
    }
    const int screen = FindScreenIndex(strCompositeID);
    if (screen < 0 || iDevID != m_iDevID || m_pVideoWallManager == nullptr)
        return;
    // The answer carries no states of its own, so every window's button on the screen is set from
    // the records, which must hold the new states by then.
    for (int index : GetAllWindowIndexs(screen))
        SetWindowVolumeBtn(screen, index,
                           m_pVideoWallManager->GetWindowAudioStatus(m_iDevID, strCompositeID, WindowID(screen, index)));
}

// --- window events and the window menu --------------------------------------------------------------------

void VideoWallOperateWidget::OnOpenWndEvent(int iScreen, int iWindow, QEvent* pEvent)
{
    if (pEvent == nullptr)
        return;
    switch (pEvent->type()) {
    // A press makes the window's screen the selected one and asks for the window to be raised; its
    // new z value is set when the order comes back.
    case QEvent::GraphicsSceneMousePress: {
        if (iScreen != GetSelectedScreenIndex())
            SetSelectedScreenIndex(iScreen);
        if (MeridLogic::IVideoWallManager* module = Module())
            module->RaiseWindow(m_iDevID, GetScreenUserData(iScreen).toString().toStdString(),
                                WindowID(iScreen, iWindow));
        break;
    }
    case QEvent::GraphicsSceneContextMenu:
        ShowWindowMenu(iScreen, iWindow);
        break;
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
        HandleDragEnter(pEvent);
        break;
    case QEvent::GraphicsSceneDrop: {
        auto* drop = static_cast<QGraphicsSceneDragDropEvent*>(pEvent);
        const QMimeData* data = drop->mimeData();
        if (data == nullptr || !MayOperateWall())
            break;
        // Later steps here read the selected screen's windows and composite id, so the selection
        // has to move to the drop's screen first.
        if (iScreen != GetSelectedScreenIndex())
            SetSelectedScreenIndex(iScreen);
        // The four flags exclude one another: a payload carrying several formats is taken as the
        // first match in the order group, region, video window, favourite.
        const bool group = data->hasFormat(QStringLiteral("GroupTree-DragDrop"));
        const bool region = !group && data->hasFormat(QStringLiteral("RegionTree-DragDrop"));
        const bool video = !group && !region && data->hasFormat(QStringLiteral("VideoWindow-Dragdrop"));
        const bool favorite = !group && !region && !video && data->hasFormat(QStringLiteral("Favorite-Dragdrop"));
        // A dragged preview is not bound here. Its payload is a number written as text, which is
        // handed on with the window index; text that is no number becomes 0.
        if (video) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
            emit SignalBindPreview(QString::fromLatin1(data->data(QStringLiteral("VideoWindow-Dragdrop"))).toInt(),
                                   iWindow);
            break;
        }
        if (!group && !region && !favorite)
            break;
        // A window outside the selection is selected first, and raised if its bEnable is set.
        // Fixed tiles of a split screen have it false and are not raised.
        if (!GetSelectedWindowIndexs().contains(iWindow)) {
            SetSelectedWindowIndexs(iScreen, iWindow, true);
            LXGUI::StructScaleRect rect;
            if (GetWindowScale(iScreen, iWindow, rect) && rect.bEnable)
                if (MeridLogic::IVideoWallManager* module = Module())
                    module->RaiseWindow(m_iDevID, GetSelectedCompositeID().toStdString(), WindowID(iScreen, iWindow));
        }
        // The action is set before accepting because Qt reports the action in force at that moment
        // back to the drag's source.
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        if (group)
            BindGroupPayload(iWindow, data);
        else if (region)
            BindRegionPayload(iWindow, data);
        else
            BindFavoritePayload(iWindow, data->data(QStringLiteral("Favorite-Dragdrop")));
        break;
    }
    default:
        break;
    }
}

// Gathers the window's state, builds a menu whose entries are enabled to match, waits for the
// choice and then acts on it. Most entries need exactly one selected window with a recorded
// source. Playback, PTZ and stream changes leave as signals, while clearing and lowering go to the
// module.
void VideoWallOperateWidget::ShowWindowMenu(int iScreen, int iWindow)
{
    if (iScreen != GetSelectedScreenIndex())
        SetSelectedScreenIndex(iScreen);
    const QList<int> selected = GetSelectedWindowIndexs();
    if (selected.isEmpty())
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    const QString composite = GetSelectedCompositeID();
    const int id = WindowID(iScreen, iWindow);
    std::vector<MeridLogic::VideoWallSource_t> sources;
    // These starting values stand when there are no records: mode 1 ticks Real Time, and the empty
    // source list greys out the entries that need one.
    int workMode = 1;
    MeridLogic::VideoWallSource_t source;
    if (m_pVideoWallManager) {
        m_pVideoWallManager->GetWindowTourSources(m_iDevID, composite, id, sources);
        workMode = m_pVideoWallManager->GetWindowWorkMode(m_iDevID, composite, id);
        m_pVideoWallManager->GetWindowSource(m_iDevID, composite, id, source);
    }
    const bool one = selected.size() == 1;
    const bool hasSources = !sources.empty();
    const int type = devices ? devices->GetDeviceType(m_iDevID) : -1;
    LXGUI::StructScaleRect rect;
    GetWindowScale(iScreen, iWindow, rect);

    LXGUI::LXMenu menu(this);
    QAction* clear = menu.addAction(tr("Clear Source"));
    clear->setEnabled(one && hasSources);
    QAction* ptz = menu.addAction(tr("Open PTZ"));
    ptz->setEnabled(one && hasSources);
    QAction* bottom = menu.addAction(tr("Bottom"));
    // Fixed tiles have bEnable false and cannot be lowered.
    bottom->setEnabled(one && rect.bEnable);
    QMenu* modeMenu = menu.addMenu(tr("Wall Mode"));
    QAction* realTime = modeMenu->addAction(tr("Real Time"));
    QAction* playBack = modeMenu->addAction(tr("Play Back"));
    realTime->setCheckable(true);
    playBack->setCheckable(true);
    realTime->setChecked(workMode == 1);
    playBack->setChecked(workMode != 1);
    // The mode can be changed for a single window with sources, but not on device type 9, and on
    // type 7 only when the decoder is bound.
    modeMenu->menuAction()->setEnabled(one && hasSources && type != 9
                         && (type != 7 || (devices != nullptr && devices->IsDecoderBound(m_iDevID))));

    QMenu* streamMenu = menu.addMenu(tr("Change StreamType"));
    // Optional entries stay null when they are not offered. The null test after the menu closes
    // keeps a cancelled menu from matching one of them.
    QAction* preview = nullptr;
    QAction* assist2 = nullptr;
    // The source's own device and channel decide the optional streams.
    int64_t sourceDevice = -1;
    int sourceChannel = -1;
    if (devices != nullptr && source.bValid) {
        std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
        devices->GetDeviceMap(deviceMap);
        // A source carries no device id, so its device is found by address and port. The first
        // match is taken, and without one the id stays -1 and the optional streams are not
        // offered.
        for (const auto& device : deviceMap)
            if (device.m_address == source.strIP && device.m_port == source.iPort) {
                sourceDevice = device.m_id;
                break;
            }
        if (sourceDevice != -1) {
            std::vector<MeridLogic::ChannelRecord> channels;
            devices->GetChannelMap(channels);
            // The channel must match in device, number and kind, because numbers alone may repeat
            // across devices and kinds.
            for (const auto& channel : channels)
                if (channel.m_deviceId == sourceDevice && channel.m_number == source.iChannel
                    && channel.m_kind == MeridLogic::ChannelVideo) {
                    sourceChannel = channel.m_number;
                    break;
                }
        }
    }
    const bool resolved = sourceDevice != -1 && sourceChannel != -1;
    // Stream 5 is offered just for sources that IsWallLocalInput recognises as the wall's own
    // inputs.
    if (resolved && IsWallLocalInput(sourceDevice, sourceChannel))
        preview = streamMenu->addAction(GetStreamTypeName(5));
    QAction* mainStream = streamMenu->addAction(GetStreamTypeName(0));
    QAction* assist1 = streamMenu->addAction(GetStreamTypeName(1));
    // resolved can be true only if devices is not null, so the pointer needs no further test here.
    if (resolved && devices->GetDeviceType(sourceDevice) == 1) {
        if (MeridLogic::IDevice* device = devices->GetDevice(sourceDevice)) {
            // A second assist stream is offered when the device reports at least two of them.
            if (device->GetAssistStreamCount() > 1)
                assist2 = streamMenu->addAction(GetStreamTypeName(2));
            // GetDevice hands out a reference that has to be given back, whether or not the entry
            // was added.
            device->Release();
        }
    }
    // The whole stream menu is also closed when the source comes from an unbound decoder.
    streamMenu->menuAction()->setEnabled(one && hasSources && !(resolved && IsUnboundDecoder(sourceDevice)));

    // This blocks until the menu closes, and events are handled meanwhile. The code below uses the
    // composite, id and selection taken before the menu opened, so the choice applies to the
    // window it was opened for.
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == nullptr)
        return;
    if (chosen == clear) {
        for (int index : selected)
            ClearWindowSource(iScreen, index);
    } else if (chosen == ptz) {
        emit SignalOpenPTZ();
    } else if (chosen == bottom) {
        if (MeridLogic::IVideoWallManager* module = Module())
            module->LowerWindow(m_iDevID, composite.toStdString(), id);
    } else if (chosen == realTime) {
        emit SignalClosePlayBack(m_iDevID, composite, id);
    } else if (chosen == playBack) {
        emit SignalOpenPlayBack(m_iDevID, composite, id);
    } else if (chosen == preview) {
        // The numbers sent with this signal are the same ones passed to GetStreamTypeName for the
        // labels, so the two places must be changed together.
        emit SignalChangeCurwndStream(iScreen, iWindow, 5);
    } else if (chosen == mainStream) {
        emit SignalChangeCurwndStream(iScreen, iWindow, 0);
    } else if (chosen == assist1) {
        emit SignalChangeCurwndStream(iScreen, iWindow, 1);
    } else if (chosen == assist2) {
        emit SignalChangeCurwndStream(iScreen, iWindow, 2);
    }
}
