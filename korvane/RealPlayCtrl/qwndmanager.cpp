/*
 * Arranges a fixed set of video panes and their replay bars on a grid and turns pane events into
 * signals that carry the place number. A split record is checked, ApplySplitInfo maps each window
 * to a grid entry, and Relayout places the panes with GetCellRect, the same geometry Paint uses
 * for the lines. The window count must be set before ApplySplitInfo runs. The split-view flag and
 * the selected place steer layout, painting and event handling alike. Maximising and restoring go
 * through the double-click branch of on_child_active, even when code asks for them.
 */
#include "RealPlayCtrl/qwndmanager.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <cmath>

#include "RealPlayCtrl/qinstantreplaycontrol.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"

namespace {

const QColor kBackColor(25, 28, 32);
const QColor kGridLineColor(72, 80, 96);
// Added to the window index of a range select reported as AT_RANGE_SELECT_EX.
constexpr int kRangeSelectExFlag = 256;

// An even grid of count windows, row by row: the layout of a count the split store has no record for.
SplitInfo_t EvenSplit(int count)
{
    SplitInfo_t split;
    split.Zero();
    // Columns are the square root rounded up, and rows are as many as the count then needs. Five
    // windows give 3 columns and (5 + 2) / 3 = 2 rows, so one of the six entries is spare. Up to
    // 64 windows neither side exceeds 8, so the entries stay within 64.
    const int cols = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + cols - 1) / cols;
    split.row = rows;
    split.col = cols;
    split.count = count;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const int entry = y * cols + x;
            // Spare entries keep their rectangle but are disabled, so ApplySplitInfo gives them no
            // window.
            split.wnds[entry] = SplitWndInfo_t{entry < count, entry < count ? entry : 0, x, y, x + 1, y + 1};
        }
    }
    return split;
}

// The coordinates are grid lines, not cells: the first column runs from x1 = 0 to x2 = 1, and x2
// may equal the column count, the right edge. An empty or reversed cell is refused.
bool CellInGrid(const SplitWndInfo_t& cell, const SplitInfo_t& split)
{
    return cell.x1 >= 0 && cell.x1 < cell.x2 && cell.x2 <= split.col && cell.y1 >= 0 && cell.y1 < cell.y2 &&
           cell.y2 <= split.row;
}

} // namespace

// All panes and bars are made once, hidden, and later layouts only move, show or hide them.
// Nothing is placed here, so the panes stay hidden until a first Relayout.
QWndManager::QWndManager(QWidget* parent, int count, const SplitInfo_t& split) : QObject(nullptr), m_pParent(parent)
{
    m_splitInfo.Zero();
    for (int i = 0; i < MaxWnd; ++i) {
        m_pWnd[i] = new QSinglePlayMnger(parent, i);
        m_pWnd[i]->hide();
        connect(m_pWnd[i], &QSinglePlayMnger::sgnChildActive, this, &QWndManager::on_child_active);
        m_bReplayBar[i] = false;
        m_pReplayBar[i] = new QInstantReplayControl(parent);
        m_pReplayBar[i]->SetWndId(i);
        m_pReplayBar[i]->hide();
        // The bar's signals are wired straight to signals of this class, with no handling in
        // between.
        connect(m_pReplayBar[i], &QInstantReplayControl::sgnSeekInstantReplay, this,
                &QWndManager::sgnSeekInstantReplay);
        connect(m_pReplayBar[i], &QInstantReplayControl::sgnResumeInstantReplay, this,
                &QWndManager::sgnResumeInstantReplay);
        connect(m_pReplayBar[i], &QInstantReplayControl::sgnPauseInstantReplay, this,
                &QWndManager::sgnPauseInstantReplay);
        connect(m_pReplayBar[i], &QInstantReplayControl::sgnCloseInstantReplay, this,
                &QWndManager::sgnCloseInstantReplay);
    }
    // A count outside 1..64 (a damaged setting) would lay out places that do not exist.
    m_iWndCount = qBound(1, count, int(MaxWnd));
    // The given split is used only if it fits the bounded count. A count of 100 becomes 64, for
    // example, and a 9-window split passed with it gives way to the normal layout for 64.
    ApplySplitInfo(IsUsableSplit(split) && split.count == m_iWndCount ? split : GetNormalSplit(m_iWndCount));
    m_bDblClickMax = true;
    m_iSelWnd = -1;
    m_iFrameWnd = -1;
    m_bSplitView = true;
    // Comes last because it reads the count, the split-view flag and the old selection, where -1
    // means there is no pane to deselect.
    SetSelectedWnd(0, true);
}

QWndManager::~QWndManager()
{
    // Every pane is disconnected before the first is deleted, so no pane event can reach the
    // manager while its array is being emptied. The bars are touched below too, so this must run
    // while the grid widget that owns them still exists.
    for (QSinglePlayMnger* pane : m_pWnd)
        disconnect(pane, &QSinglePlayMnger::sgnChildActive, this, &QWndManager::on_child_active);
    for (int i = 0; i < MaxWnd; ++i) {
        delete m_pWnd[i];
        m_pWnd[i] = nullptr;
        // The bars go with the grid widget, their parent.
        disconnect(m_pReplayBar[i], nullptr, this, nullptr);
    }
}

SplitInfo_t QWndManager::GetNormalSplit(int count)
{
    if (const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig) {
        const SplitInfo_t& record = store->normalSplits[QTalClientApp::GetNormalSplitIndex(unsigned(count))];
        // The record's own count is compared, because the index alone does not prove that the slot
        // describes this number of windows.
        if (record.count == count && IsUsableSplit(record))
            return record;
    }
    return EvenSplit(qBound(1, count, int(MaxWnd)));
}

bool QWndManager::IsUsableSplit(const SplitInfo_t& split)
{
    // Each side first: a plan file's damaged grid must not overflow into a product that looks small.
    if (split.row < 1 || split.col < 1 || split.row > MaxWnd || split.col > MaxWnd || split.row * split.col > MaxWnd
        || split.count < 1 || split.count > MaxWnd)
        return false;
    // Checked apart from the loop, which skips disabled entries, because the first window uses
    // entry 0 even when it is disabled.
    if (!CellInGrid(split.wnds[0], split))
        return false;
    int windows = 0;
    for (int i = 0; i < split.row * split.col; ++i) {
        if (!split.wnds[i].enable)
            continue;
        if (!CellInGrid(split.wnds[i], split))
            return false;
        ++windows;
    }
    // Entry 0 is always the first window, whatever its flag says.
    if (!split.wnds[0].enable)
        ++windows;
    // Spare entries are allowed, missing ones are not: a 2 by 2 grid with three enabled entries
    // passes for 3 windows and fails for 4. ApplySplitInfo relies on this to find an entry for
    // each window.
    return windows >= split.count;
}

bool QWndManager::IsSameSplit(const SplitInfo_t& a, const SplitInfo_t& b)
{
    if (a.row != b.row || a.col != b.col || a.count != b.count)
        return false;
    // Only the entries inside the grid are compared, so leftovers behind them do not make two
    // layouts differ. The bound keeps the loop within the array for a record that was not checked.
    const int cells = qBound(0, a.row * a.col, int(MaxWnd));
    for (int i = 0; i < cells; ++i) {
        const SplitWndInfo_t& x = a.wnds[i];
        const SplitWndInfo_t& y = b.wnds[i];
        if (x.enable != y.enable || x.combine != y.combine || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 ||
            x.y2 != y.y2)
            return false;
    }
    return true;
}

// Window 0 takes entry 0, and each further window the next enabled entry. In a 3 by 3 grid whose
// first window covers 2 by 2 cells, entries 0, 2, 5, 6, 7 and 8 are enabled and become windows 0
// to 5. The split must have passed IsUsableSplit, because a window without an entry would stay on
// entry 0.
void QWndManager::ApplySplitInfo(const SplitInfo_t& split)
{
    m_splitInfo = split;
    for (int& cell : m_iCellOfWnd)
        cell = 0;
    const int cells = m_splitInfo.row * m_splitInfo.col;
    for (int j = 1; j < m_iWndCount; ++j) {
        for (int k = m_iCellOfWnd[j - 1] + 1; k < cells; ++k) {
            if (m_splitInfo.wnds[k].enable) {
                m_iCellOfWnd[j] = k;
                break;
            }
        }
    }
}

// Neighbouring cells share the pixel of the line between them. With 3 columns over 800 pixels the
// lines lie at 0, 266, 533 and 799, so the first cell spans 0 to 266 and the second 266 to 533.
// Relayout insets a pane by one pixel, here to 1 to 265, which leaves the lines visible.
QRect QWndManager::GetCellRect(const QRect& area, int wnd, int count) const
{
    if (count <= 0 || wnd >= count)
        return QRect(0, 0, 0, 0);
    const int cols = m_splitInfo.col;
    const int rows = m_splitInfo.row;
    // With less than two pixels per row or column there is no room for a grid, and the whole area
    // is returned.
    if (cols <= 0 || rows <= 0 || wnd < 0 || area.width() < 2 * cols || area.height() < 2 * rows)
        return area;
    const SplitWndInfo_t& cell = m_splitInfo.wnds[m_iCellOfWnd[wnd]];
    const int w = area.width();
    const int h = area.height();
    // Multiplying before dividing spreads the remainder over the columns. The last line is pulled
    // in to w - 1, or it would fall just outside the area.
    auto lineX = [&](int k) { return k >= cols ? w - 1 : w * k / cols; };
    auto lineY = [&](int k) { return k >= rows ? h - 1 : h * k / rows; };
    return QRect(QPoint(area.left() + lineX(cell.x1), area.top() + lineY(cell.y1)),
                 QPoint(area.left() + lineX(cell.x2), area.top() + lineY(cell.y2)));
}

// Hands the pane its own scale settings again. Callers do this after each change of a pane's
// geometry, so that the scale is applied to the new size.
void QWndManager::ReapplyScale(QSinglePlayMnger* pane)
{
    pane->SetScaleType(pane->GetScaleType(), pane->GetCustomScaleWidth(), pane->GetCustomScaleHeight());
}

// The rectangle is for pane and bar together. With a bar, the pane gives up ReplayBarHeight at the
// bottom, and the bar starts one row below it and ends exactly where the rectangle did.
void QWndManager::PlacePane(int wnd, QRect rect)
{
    QSinglePlayMnger* pane = m_pWnd[wnd];
    if (m_bReplayBar[wnd]) {
        rect.setBottom(rect.bottom() - ReplayBarHeight);
        pane->setGeometry(rect);
        ReapplyScale(pane);
        pane->show();
        m_pReplayBar[wnd]->setGeometry(rect.left(), rect.bottom() + 1, rect.width(), ReplayBarHeight);
        m_pReplayBar[wnd]->show();
    } else {
        pane->setGeometry(rect);
        ReapplyScale(pane);
        pane->show();
    }
}

void QWndManager::Relayout(const QRect& area, int wnd)
{
    if (m_bSplitView) {
        for (int i = 0; i < m_iWndCount; ++i)
            PlacePane(i, GetCellRect(area, i, m_iWndCount).adjusted(1, 1, -1, -1));
        for (int i = m_iWndCount; i < MaxWnd; ++i) {
            m_pWnd[i]->hide();
            m_pReplayBar[i]->hide();
        }
    } else {
        // -1 stands for the selected place. If nothing is selected either, the place test below
        // fails and all panes stay hidden.
        const int target = wnd == -1 ? m_iSelWnd : wnd;
        for (int i = 0; i < MaxWnd; ++i) {
            if (i == target)
                continue;
            m_pWnd[i]->hide();
            m_pReplayBar[i]->hide();
        }
        if (IsPlace(target))
            PlacePane(target, area.adjusted(1, 1, -1, -1));
    }
    // -1 tells listeners that the change is not limited to one pane.
    emit sgnWndReSize(-1);
}

void QWndManager::UpdateFrameRing(int wnd)
{
    if (!IsPlace(wnd))
        return;
    QRect rect = m_pWnd[wnd]->geometry();
    if (m_bReplayBar[wnd])
        rect.setBottom(rect.bottom() + ReplayBarHeight);
    // Only the one-pixel ring around pane and bar is repainted, where Paint draws the lines, and
    // not the area under the video.
    m_pParent->update(QRegion(rect.adjusted(-1, -1, 1, 1)).subtracted(QRegion(rect)));
}

// While one pane is maximised, requests for another place are ignored. In split view, state false
// leaves nothing selected: with place 2 selected, a call for place 3 with false deselects 2 and
// reports the change 2 to -1. No signal is sent if the selection stays the same.
void QWndManager::SetSelectedWnd(int wnd, bool state)
{
    if (wnd < 0 || wnd >= m_iWndCount || (!m_bSplitView && wnd != m_iSelWnd))
        return;
    if (wnd != m_iSelWnd && m_iSelWnd != -1) {
        m_pWnd[m_iSelWnd]->SetSelected(false);
        UpdateFrameRing(m_iSelWnd);
    }
    const int old = m_iSelWnd;
    if (!m_bSplitView) {
        m_pWnd[wnd]->SetSelected(state);
        UpdateFrameRing(wnd);
        if (wnd != old) {
            // Listeners that ask for the selection while told of the change read the new one.
            m_iSelWnd = wnd;
            emit sgnScreenFoucsChanged(old, wnd);
        }
        return;
    }
    if (m_pWnd[wnd]->IsSelected() != state)
        m_pWnd[wnd]->SetSelected(state);
    const int now = state ? wnd : -1;
    UpdateFrameRing(wnd);
    if (now != old) {
        m_iSelWnd = now;
        emit sgnScreenFoucsChanged(old, now);
    }
}

// A maximised pane is restored first, even if the count is then refused or unchanged. An equal
// count keeps the present grid, so asking for 6 windows does not undo a custom split of 6.
void QWndManager::SetSplitNum(int count)
{
    RestoreSplitView(true);
    // A grid of no windows, or of more than it has, is no layout.
    if (count < 1 || count > MaxWnd || count == m_iWndCount)
        return;
    m_iWndCount = count;
    m_bSplitView = true;
    ApplySplitInfo(GetNormalSplit(count));
    // The old selection may lie beyond the new count. Going from 9 windows to 4 with place 7
    // selected, pane 7 is still deselected here and then hidden by Relayout.
    SetSelectedWnd(0, true);
    Relayout(m_pParent->rect(), -1);
    // The grid lines have moved, so the ring repaint done by the selection is not enough.
    m_pParent->update();
}

void QWndManager::SetCustomSplit(const SplitInfo_t* split)
{
    RestoreSplitView(true);
    // A record whose places would fall outside its own grid is refused as a whole.
    if (split == nullptr || !IsUsableSplit(*split) || IsSameSplit(*split, m_splitInfo))
        return;
    // Set before ApplySplitInfo, which maps exactly this many windows.
    m_iWndCount = split->count;
    m_bSplitView = true;
    ApplySplitInfo(*split);
    SetSelectedWnd(0, true);
    Relayout(m_pParent->rect(), -1);
    m_pParent->update();
}

void QWndManager::GetSplitInfo(SplitInfo_t* out) const
{
    if (out != nullptr)
        *out = m_splitInfo;
}

int QWndManager::ExchangeWnd(int src, int dst)
{
    if (src < 0 || src >= m_iWndCount || dst < 0 || dst >= m_iWndCount)
        return -1;
    QSinglePlayMnger* a = m_pWnd[src];
    QSinglePlayMnger* b = m_pWnd[dst];
    // From here on the array shows the new order, while a and b still name the panes by their old
    // places.
    std::swap(m_pWnd[src], m_pWnd[dst]);

    // Each pane takes the other's place and keeps its own bar under it.
    const QRect geometryA = a->geometry();
    const QRect geometryB = b->geometry();
    const int barSrc = m_bReplayBar[src] ? ReplayBarHeight : 0;
    const int barDst = m_bReplayBar[dst] ? ReplayBarHeight : 0;
    // The pane's new height allows for both bars. If only src has one, a takes b's rectangle
    // shortened by ReplayBarHeight, and b takes a's lengthened by it.
    a->setGeometry(geometryB.adjusted(0, 0, 0, barDst - barSrc));
    ReapplyScale(a);
    // on_child_active reads the place from the pane, so without this its later events would be
    // reported for the old place.
    a->SetWndIndex(dst);
    b->setGeometry(geometryA.adjusted(0, 0, 0, barSrc - barDst));
    ReapplyScale(b);
    b->SetWndIndex(src);

    // Bar and shown flag move with their pane, and the bar then learns its new place for its own
    // signals.
    std::swap(m_pReplayBar[src], m_pReplayBar[dst]);
    std::swap(m_bReplayBar[src], m_bReplayBar[dst]);
    for (int place : {src, dst}) {
        m_pReplayBar[place]->SetWndId(place);
        if (m_bReplayBar[place]) {
            const QRect r = m_pWnd[place]->geometry();
            m_pReplayBar[place]->setGeometry(r.left(), r.bottom() + 1, r.width(), ReplayBarHeight);
        }
    }

    // m_iSelWnd is a place number and may now name the other pane, so both are cleared before the
    // moved pane is selected at dst.
    a->SetSelected(false);
    b->SetSelected(false);
    SetSelectedWnd(dst, true);
    return 0;
}

// Takes the path of a real double click, so sgnDBClick is emitted as well, at (0, 0), and nothing
// happens with a single window or with m_bDblClickMax off. Callers must check the place first.
void QWndManager::SimulateDoubleClick(int wnd)
{
    on_child_active(m_pWnd[wnd], AT_DBCLICK, QPoint(0, 0));
}

// The argument is the wanted state. The double click only toggles, so it is sent only when the
// state differs, and it needs a selected place.
void QWndManager::RestoreSplitView(bool split)
{
    if (split != m_bSplitView && IsPlace(m_iSelWnd))
        SimulateDoubleClick(m_iSelWnd);
}

void QWndManager::ToggleWndMaximize(int wnd)
{
    if (IsPlace(wnd))
        SimulateDoubleClick(wnd);
}

quint64 QWndManager::GetWndHandle(int wnd) const
{
    return IsPlace(wnd) ? quint64(quintptr(m_pWnd[wnd]->GetPlayWnd())) : 0;
}

bool QWndManager::GetWndGeometry(int wnd, QRect& out) const
{
    if (wnd < 0 || wnd >= m_iWndCount) {
        out = QRect(0, 0, 0, 0);
        return false;
    }
    out = m_pWnd[wnd]->geometry();
    return true;
}

// Joins the pane's position with the size of its play window, whereas GetWndGeometry gives the
// rectangle of the whole pane.
bool QWndManager::GetWndRect(int wnd, QRect& out) const
{
    if (wnd < 0 || wnd >= m_iWndCount) {
        out = QRect(0, 0, 0, 0);
        return false;
    }
    out = QRect(m_pWnd[wnd]->pos(), m_pWnd[wnd]->GetPlayWnd()->size());
    return true;
}

QSinglePlayMnger* QWndManager::GetPane(int wnd) const
{
    return IsPlace(wnd) ? m_pWnd[wnd] : nullptr;
}

QInstantReplayControl* QWndManager::GetReplayBar(int wnd) const
{
    return IsPlace(wnd) ? m_pReplayBar[wnd] : nullptr;
}

// This and the other setters by place act on the pane that holds the place now. After ExchangeWnd
// a setting has moved with its pane and is found under the other number.
void QWndManager::SetWndText(int wnd, const QString& text, const QColor& colour)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetText(text, colour);
}

void QWndManager::SetWndPixmap(int wnd, const QPixmap& picture, bool stretch)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetPicture(picture, stretch);
}

void QWndManager::SetWndBkColor(int wnd, const QColor& colour)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetBackColor(colour);
}

void QWndManager::SetWndUpdatesEnabled(int wnd, bool enable)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->GetPlayWnd()->SetSurfaceUpdatesEnabled(enable);
}

void QWndManager::RefreshWnd(int wnd)
{
    if (!IsPlace(wnd))
        return;
    if (wnd < m_iWndCount)
        m_pWnd[wnd]->EnableUpdates();
    // Refreshing also changes a setting: a pane with scale type 0 is switched to type 1.
    if (m_pWnd[wnd]->GetScaleType() == 0)
        SetWndScaleType(wnd, 1, 0, 0);
}

// Hidden panes are included, so a place that appears with a larger grid has the type already. Each
// pane keeps its custom size, and one signal covers them all.
void QWndManager::SetAllWndScaleType(int type)
{
    for (QSinglePlayMnger* pane : m_pWnd)
        pane->SetScaleType(type, pane->GetCustomScaleWidth(), pane->GetCustomScaleHeight());
    emit sgnWndReSize(-1);
}

void QWndManager::SetWndScaleType(int wnd, int type, int width, int height)
{
    if (IsPlace(wnd) && m_pWnd[wnd]->SetScaleType(type, width, height))
        emit sgnWndReSize(wnd);
}

void QWndManager::GetWndScaleType(int wnd, int* type) const
{
    if (type != nullptr)
        *type = IsPlace(wnd) ? m_pWnd[wnd]->GetScaleType() : 1;
}

// One place at a time has this frame, so a call for another place moves it. The whole grid is
// repainted to remove the old one.
void QWndManager::SetWndFrameColor(int wnd, const QColor& colour)
{
    if (!IsPlace(wnd))
        return;
    m_clrFrame = colour;
    m_iFrameWnd = wnd;
    m_pParent->update();
}

void QWndManager::SetWndDragEnable(int wnd, bool enable)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetDragEnable(enable);
}

void QWndManager::SetWndMouseMode(int wnd, bool enable, bool continuous)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetMouseMode(enable, continuous);
}

void QWndManager::SetWndEZoom(int wnd, bool enable)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetEZoom(enable);
}

void QWndManager::SetWndZoomed(int wnd, bool zoomed)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetZoomed(zoomed);
}

void QWndManager::SetWndLinkMode(int wnd, bool enable, bool refresh)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetLinkMode(enable, refresh);
}

void QWndManager::SetWndFishMode(int wnd, int mode)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetFishMode(mode);
}

void QWndManager::SetFishPointLine(int wnd, int mode, float ratio)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetFishRegionRatio(mode, ratio);
}

float QWndManager::GetFishRegionRatio(int wnd, int mode) const
{
    return IsPlace(wnd) ? m_pWnd[wnd]->GetFishRegionRatio(mode) : 0.0f;
}

void QWndManager::SetWndPicSplitMode(int wnd, int mode)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetSplitMode(mode);
}

void QWndManager::SetFishRegionZoomed(int wnd, int region, bool zoomed)
{
    if (IsPlace(wnd))
        m_pWnd[wnd]->SetFishRegionZoomed(region, zoomed);
}

// The pane is shortened only if the bar was not shown yet, and lengthened only if it was, so
// repeated calls do not add up. The flag outlives layout changes: a bar hidden because the grid
// shrank returns when its place does.
void QWndManager::ShowInstantReplayBar(int wnd, bool show)
{
    if (wnd < 0 || wnd >= m_iWndCount)
        return;
    QSinglePlayMnger* pane = m_pWnd[wnd];
    QInstantReplayControl* bar = m_pReplayBar[wnd];
    QRect r = pane->geometry();
    if (show) {
        if (!m_bReplayBar[wnd]) {
            r.setBottom(r.bottom() - ReplayBarHeight);
            pane->setGeometry(r);
            ReapplyScale(pane);
        }
        bar->ResetButtons();
        bar->setGeometry(r.left(), r.bottom() + 1, r.width(), ReplayBarHeight);
        // The bar of a pane hidden behind a maximised one waits for the next layout.
        bar->setVisible(!pane->isHidden());
    } else if (m_bReplayBar[wnd]) {
        r.setBottom(r.bottom() + ReplayBarHeight);
        pane->setGeometry(r);
        ReapplyScale(pane);
        bar->hide();
    }
    // Set last, because both branches above compare the request with the old state.
    m_bReplayBar[wnd] = show;
}

// Reports the flag, not what is visible: it is also true while the bar waits behind a maximised
// pane.
bool QWndManager::IsInstantReplayBarShown(int wnd) const
{
    return IsPlace(wnd) && m_bReplayBar[wnd];
}

void QWndManager::SetInstantReplayTime(int wnd, uint64_t time)
{
    if (IsPlace(wnd))
        m_pReplayBar[wnd]->SetEndTime(time);
}

void QWndManager::SetInstantReplayPos(int wnd, uint64_t time)
{
    if (IsPlace(wnd))
        m_pReplayBar[wnd]->SetCurTime(time);
}

void QWndManager::SetInstantReplayLength(int wnd, int seconds)
{
    if (IsPlace(wnd))
        m_pReplayBar[wnd]->SetTotalTime(seconds);
}

void QWndManager::SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records)
{
    if (IsPlace(wnd))
        m_pReplayBar[wnd]->SetRecords(records);
}

// Has to run inside the grid widget's paint event, where Qt allows a painter on a widget. Without
// a selected pane only the background is drawn.
void QWndManager::Paint()
{
    QPainter painter(m_pParent);
    painter.save();
    painter.setPen(kBackColor);
    painter.setBrush(kBackColor);
    painter.drawRect(m_pParent->rect());

    if (m_iSelWnd != -1 && m_iSelWnd < m_iWndCount && m_pWnd[m_iSelWnd]->IsSelected()) {
        painter.setBrush(Qt::NoBrush);
        const QRect area = m_pParent->rect();
        if (m_bSplitView) {
            // Cells share their border pixels, so the order decides which colour wins: grid lines
            // first, then the selection, then the frame of SetWndFrameColor. drawRect covers one
            // pixel more than the rectangle's width and height, hence the -1.
            painter.setPen(kGridLineColor);
            for (int i = 0; i < m_iWndCount; ++i)
                painter.drawRect(GetCellRect(area, i, m_iWndCount).adjusted(0, 0, -1, -1));
            painter.setPen(m_clrSelFrame);
            painter.drawRect(GetCellRect(area, m_iSelWnd, m_iWndCount).adjusted(0, 0, -1, -1));
            if (m_iFrameWnd != -1 && m_iFrameWnd < m_iWndCount) {
                painter.setPen(QPen(m_clrFrame, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
                painter.drawRect(GetCellRect(area, m_iFrameWnd, m_iWndCount).adjusted(0, 0, -1, -1));
            }
        } else {
            painter.setPen(m_clrSelFrame);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

void QWndManager::on_child_active(QSinglePlayMnger* child, _ActiveType child_event, QVariant userData)
{
    if (child == nullptr)
        return;
    const int p = child->GetWndIndex();
    switch (child_event) {
    case AT_SELECT:
        // In the maximised view the selection stays with the pane that fills the grid.
        if (m_bSplitView)
            SetSelectedWnd(p, true);
        break;
    case AT_CLICK: {
        const QPoint pt = userData.toPoint();
        emit sgnClick(p, pt.x(), pt.y());
        break;
    }
    case AT_DBCLICK: {
        // Leaving here also skips sgnDBClick, so listeners hear of a double click only when it
        // toggled the view.
        if (m_iWndCount == 1 || !m_bDblClickMax)
            break;
        if (m_bSplitView) {
            // Changed before Relayout, which chooses between the grid and the single pane by this
            // flag.
            m_bSplitView = false;
            Relayout(m_pParent->rect(), p);
            SetSelectedWnd(p, true);
        } else {
            m_bSplitView = true;
            Relayout(m_pParent->rect(), -1);
            m_pWnd[p]->SetSelected(true);
            // The lines between the panes were covered or not drawn while one pane filled the
            // area, so everything is repainted.
            m_pParent->update();
        }
        const QPoint pt = userData.toPoint();
        emit sgnDBClick(p, pt.x(), pt.y());
        break;
    }
    case AT_RCLICK: {
        const QPoint pt = userData.toPoint();
        emit sgnRClick(p, pt.x(), pt.y());
        break;
    }
    case AT_ENTER:
        emit sgnEnterEvent(p);
        break;
    case AT_LEAVE:
        emit sgnLeaveEvent(p);
        break;
    case AT_DROP_DATA: {
        const auto* bytes = reinterpret_cast<const QByteArray*>(quintptr(userData.value<qint64>()));
        if (bytes == nullptr)
            break;
        const QList<QByteArray> parts = bytes->split(',');
        if (parts.size() != 2)
            break;
        SetSelectedWnd(p, true);
        emit sgnAcceptDropEvent(reinterpret_cast<void*>(quintptr(parts[0].toLongLong())),
                                reinterpret_cast<void*>(quintptr(parts[1].toLongLong())));
        break;
    }
    case AT_DROP_GROUP:
    case AT_DROP_REGION: {
        QByteArray bytes = userData.toByteArray();
        // The drop target is selected before the signal goes out, so a listener that asks for the
        // selection gets this place.
        SetSelectedWnd(p, true);
        // The first argument is the address of a local, valid only during the emit, so a listener
        // must copy what it keeps. The second is a mark, not an address: 1 for a group, 2 for a
        // region.
        emit sgnAcceptDropEvent(&bytes, reinterpret_cast<void*>(quintptr(child_event == AT_DROP_GROUP ? 1 : 2)));
        break;
    }
    case AT_EXCHANGE: {
        const auto* pair = reinterpret_cast<const int*>(quintptr(userData.value<qint64>()));
        // The exchange is only announced; the panes change places when ExchangeWnd is called.
        if (pair != nullptr)
            emit sgnChangeWndOrder(pair[0], pair[1]);
        break;
    }
    case AT_WHEEL:
        emit sgnOnMouseWheel(p, userData.toInt());
        break;
    case AT_RANGE_SELECT:
    case AT_RANGE_SELECT_EX: {
        SetSelectedWnd(p, true);
        const QRect r = userData.toRect();
        // A range select on place 3 is reported as 3, or as 3 + 256 = 259 for the extended kind.
        const int id = child_event == AT_RANGE_SELECT_EX ? p + kRangeSelectExFlag : p;
        // QRect's right and bottom are inclusive: a range at (10, 20) of 100 by 50 is sent as 10,
        // 20, 109, 69.
        emit sgnRangeSelect(id, r.left(), r.top(), r.right(), r.bottom());
        break;
    }
    case AT_MOUSE_MOVE: {
        const QRect r = userData.toRect();
        emit sgnMouseMove(p, r.left(), r.top(), r.right(), r.bottom());
        break;
    }
    case AT_MOUSE_PRESS: {
        const QPoint pt = userData.toPoint();
        emit sgnMousePressEvent(p, pt.x(), pt.y());
        break;
    }
    case AT_MOUSE_RELEASE:
        emit sgnMouseReleaseEvent(p);
        break;
    case AT_JUST_MOVE: {
        const QRect r = userData.toRect();
        emit sgnMouseJustMove(p, r.left(), r.top(), r.right(), r.bottom());
        break;
    }
    }
}
