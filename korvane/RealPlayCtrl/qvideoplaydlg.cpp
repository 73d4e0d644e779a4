/*
 * Joins a video grid and its overlay button bar into one widget. Calls from outside go to the grid
 * or the bar, mostly unchanged; the grid's signals come back through the relay slots, which tell
 * the registered listeners and emit this widget's own signals. OnClick also stores the click point
 * that the later region hit tests take as input. Showing the bar and most refresh signals are put
 * off by timers, so the indexes they use are kept in members or captured until the timer fires.
 */
#include "RealPlayCtrl/qvideoplaydlg.h"

#include <QCursor>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/regionhittest.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/regionhittest.h"
#include "System/qsystem.h"

namespace {

constexpr int kSplitRefused = -7001;
constexpr int kBarDelayMs = 500;
constexpr int kRefreshDelayMs = 100;

// Other counts, such as 10 or 32, are refused by SetSplitNum before the grid sees them.
// SetCustomSplit does not pass through this check.
bool IsSplitCount(int count)
{
    static const int counts[] = {1, 4, 6, 8, 9, 13, 16, 20, 25, 36, 64};
    return std::find(std::begin(counts), std::end(counts), count) != std::end(counts);
}

// Button presses after which the owning control refreshes the window's buttons from its record.
bool RefreshesButtons(int btnType)
{
    return btnType == 0 || btnType == 3 || btnType == 4 || btnType == 5 || btnType == 29;
}

} // namespace

QVideoPlayDlg::QVideoPlayDlg(QWidget* parent) : QWidget(parent), m_pOwner(parent)
{
    setObjectName(QStringLiteral("VideoPlayDlg"));
    m_pVideoWindow = new QVideoWindow(this, QSystem::GetInstance()->m_SystemConfig.DefaultRealWnd);
    // Selected before the connections below exist, so nothing the grid emits for this first
    // selection is relayed.
    m_pVideoWindow->SetSelectedWnd(0, true);

    m_pPlayBtns = new QRealPlayBtns(this);
    m_pPlayBtns->HideBar();

    m_pBtnTimer = new QTimer(this);
    // The timer repeats; OnTimeOut stops it after the first tick, which makes each start show the
    // bar once.
    m_pBtnTimer->setSingleShot(false);
    connect(m_pBtnTimer, &QTimer::timeout, this, &QVideoPlayDlg::OnTimeOut);

    QVideoWindow* grid = m_pVideoWindow;
    // Signals that need no work here are chained to this widget's signal directly. The others go
    // through a slot, because listeners must hear them, the window must be selected first, or the
    // event may be dropped.
    connect(grid, &QVideoWindow::sgnScreenFoucsChanged, this,
            QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged));
    connect(grid, &QVideoWindow::sgnOnMouseWheel, this, &QVideoPlayDlg::sgnOnMouseWheel);
    connect(grid, &QVideoWindow::sgnClick, this, &QVideoPlayDlg::OnClick);
    connect(grid, &QVideoWindow::sgnRClick, this, &QVideoPlayDlg::OnRClick);
    connect(grid, &QVideoWindow::sgnDBClick, this, &QVideoPlayDlg::OnDBClick);
    connect(grid, &QVideoWindow::sgnEnterEvent, this, &QVideoPlayDlg::sgnEnterEvent);
    connect(grid, &QVideoWindow::sgnLeaveEvent, this, &QVideoPlayDlg::OnLeaveEvent);
    connect(grid, &QVideoWindow::sgnWndReSize, this, &QVideoPlayDlg::OnWndReSize);
    connect(grid, &QVideoWindow::sgnChangeWndOrder, this, &QVideoPlayDlg::OnChangeWndOrder);
    connect(grid, &QVideoWindow::sgnAcceptDropEvent, this, &QVideoPlayDlg::OnAcceptDropEvent);
    connect(grid, &QVideoWindow::sgnRangeSelect, this, &QVideoPlayDlg::OnRangeSelect);
    connect(grid, &QVideoWindow::sgnMouseMove, this, &QVideoPlayDlg::OnMoveMouse);
    connect(grid, &QVideoWindow::sgnMouseJustMove, this, &QVideoPlayDlg::OnJustMoveMouse);
    connect(grid, &QVideoWindow::sgnMousePressEvent, this, &QVideoPlayDlg::OnMousePressEvent);
    connect(grid, &QVideoWindow::sgnMouseReleaseEvent, this, &QVideoPlayDlg::OnMouseReleaseEvent);
    connect(grid, &QVideoWindow::sgnSeekInstantReplay, this, &QVideoPlayDlg::OnSeekInstantReplay);
    connect(grid, &QVideoWindow::sgnResumeInstantReplay, this, &QVideoPlayDlg::OnResumeInstatntReplay);
    connect(grid, &QVideoWindow::sgnPauseInstantReplay, this, &QVideoPlayDlg::OnPauseInstantReplay);
    connect(grid, &QVideoWindow::sgnCloseInstantReplay, this, &QVideoPlayDlg::OnCloseInstantReplay);
}

QVideoPlayDlg::~QVideoPlayDlg()
{
    m_pBtnTimer->stop();
    delete m_pBtnTimer;
    m_pBtnTimer = nullptr;
    // The grid's connections stay alive until it is deleted below. With the list emptied first, a
    // signal sent during that teardown reaches no listener.
    m_listPlayCtrlListener.clear();
    delete m_pPlayBtns;
    m_pPlayBtns = nullptr;
    // Deleting a child by hand also takes it out of this widget's child list, so the QWidget
    // destructor does not delete it a second time.
    delete m_pVideoWindow;
    m_pVideoWindow = nullptr;
}

// --- listeners -------------------------------------------------------------------------------------------

template <class Call>
void QVideoPlayDlg::ForEachListener(Call call)
{
    // Notifications can nest, since a listener may call back into a method that notifies. The
    // depth tells RemovePlayCtrlListener whether some loop is still walking the list.
    ++m_iNotifyDepth;
    // Listeners added during the notification hear the next one; the vector may grow meanwhile.
    const size_t count = m_listPlayCtrlListener.size();
    // The size is tested again on each round because a listener's call may change the list; the
    // index stays valid when the vector reallocates, where an iterator would not.
    for (size_t i = 0; i < count && i < m_listPlayCtrlListener.size(); ++i) {
        if (IPlayCtrlListener* listener = m_listPlayCtrlListener[i])
            call(listener);
    }
    // Only the outermost notification compacts the list. Suppose B, at index 1 of A, B, C, starts
    // a nested notification in which A is removed: compacting there would leave B, C, and the
    // outer loop, going on with index 2, would never reach C.
    if (--m_iNotifyDepth == 0) {
        m_listPlayCtrlListener.erase(
            std::remove(m_listPlayCtrlListener.begin(), m_listPlayCtrlListener.end(), nullptr),
            m_listPlayCtrlListener.end());
    }
}

// The pointer is kept but not owned, so a listener has to be removed before it is destroyed.
// Adding one twice is not prevented: it is then called twice per event and needs two removals.
int QVideoPlayDlg::AddPlayCtrlListener(IPlayCtrlListener* listener)
{
    if (listener == nullptr)
        return -1;
    m_listPlayCtrlListener.push_back(listener);
    return 0;
}

// Answers 0 for a null or unknown listener too, so calling it again is harmless. Only the first
// matching entry goes.
int QVideoPlayDlg::RemovePlayCtrlListener(IPlayCtrlListener* listener)
{
    const auto it = std::find(m_listPlayCtrlListener.begin(), m_listPlayCtrlListener.end(), listener);
    if (listener == nullptr || it == m_listPlayCtrlListener.end())
        return 0;
    // A notification running now walks the list by position: the entry is emptied, not moved.
    if (m_iNotifyDepth > 0)
        *it = nullptr;
    else
        m_listPlayCtrlListener.erase(it);
    return 0;
}

int QVideoPlayDlg::NotifyPlayCtrlCommand(int btnType)
{
    int selected = -1;
    quint64 handle = 0;
    // The selection is read once, before the listeners run, so the signal below names the same
    // window even if a listener selects another. Without a selection nobody is told.
    if (GetSelectedWnd(&selected, &handle) != 0)
        return -1;
    ForEachListener([&](IPlayCtrlListener* l) { l->OnPlayCtrlCommand(selected, btnType, Owner()); });
    if (RefreshesButtons(btnType) && m_pOwner != nullptr)
        emit sgnCheckSelVideoWindow(selected, 0);
    return 0;
}

int QVideoPlayDlg::NotifyVideoStateChanged(const char* chnlId, int state)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnVideoStateChanged(chnlId, state); });
    return 0;
}

// --- split and selection ---------------------------------------------------------------------------------

int QVideoPlayDlg::SetSplitNum(int count)
{
    if (!IsSplitCount(count))
        return kSplitRefused;
    m_pVideoWindow->SetSplitNum(count);
    return 0;
}

int QVideoPlayDlg::SetCustomSplit(const SplitInfo_t* split)
{
    m_pVideoWindow->SetCustomSplit(split);
    return 0;
}

int QVideoPlayDlg::GetSplitInfo(SplitInfo_t* out) const
{
    if (out == nullptr)
        return -1;
    m_pVideoWindow->GetSplitInfo(out);
    return 0;
}

int QVideoPlayDlg::GetWndCount() const
{
    return m_pVideoWindow->GetWndCount();
}

bool QVideoPlayDlg::IsSplitView() const
{
    return m_pVideoWindow->IsSplitView();
}

int QVideoPlayDlg::RestoreSplitView(bool split)
{
    m_pVideoWindow->RestoreSplitView(split);
    return 0;
}

int QVideoPlayDlg::SetDblClickMaximize(bool enable)
{
    m_pVideoWindow->SetDblClickMaximize(enable);
    return 0;
}

int QVideoPlayDlg::ToggleWndMaximize(int wnd)
{
    m_pVideoWindow->ToggleWndMaximize(wnd);
    return 0;
}

int QVideoPlayDlg::SetWndOrderChangeEnable(bool enable)
{
    m_bOrderChange = enable;
    return 0;
}

// Either output may be null. Without a selection *wnd still receives the negative index, while
// *handle is left as it was, so callers should set it beforehand.
int QVideoPlayDlg::GetSelectedWnd(int* wnd, quint64* handle) const
{
    const int selected = m_pVideoWindow->GetSelectedWnd();
    if (wnd != nullptr)
        *wnd = selected;
    if (selected < 0)
        return -1;
    if (handle != nullptr)
        *handle = m_pVideoWindow->GetWndHandle(selected);
    return 0;
}

int QVideoPlayDlg::SetSelectedWnd(int wnd)
{
    // Selecting the selected window again is a success without a notification. This also ends the
    // recursion when a listener calls back with the same index from OnClick.
    if (wnd == m_pVideoWindow->GetSelectedWnd())
        return 0;
    m_pVideoWindow->SetSelectedWnd(wnd, true);
    // Listeners index their windows by what they hear: only a selection that happened is told.
    if (m_pVideoWindow->GetSelectedWnd() != wnd)
        return -1;
    // Listeners hear a selection made by code as a click at (0, 0), so they cannot tell it from a
    // real click in the corner.
    ForEachListener([&](IPlayCtrlListener* l) { l->OnClick(wnd, 0, 0, Owner()); });
    return 0;
}

// The point has to be in the coordinates of GetWndGeometry. If no window contains it, the
// selection stays and the answer is -1. Unlike SetSelectedWnd, this method does not itself call
// the listeners' OnClick.
int QVideoPlayDlg::SelectWndByPoint(int x, int y)
{
    if (m_pVideoWindow == nullptr)
        return -1;
    const QPoint point(x, y);
    QRect rect;
    int answer = -1;
    // The selected window first: a maximised window wins over the hidden panes behind it.
    const int selected = m_pVideoWindow->GetSelectedWnd();
    if (selected >= 0 && m_pVideoWindow->GetWndHandle(selected) != 0 && GetWndGeometry(selected, rect) &&
        rect.contains(point))
        answer = selected;
    // Runs only while no window has been found, so the lowest index wins where rectangles overlap.
    for (int i = 0; answer < 0 && i < GetWndCount(); ++i) {
        if (GetWndGeometry(i, rect) && rect.contains(point))
            answer = i;
    }
    if (answer < 0)
        return -1;
    m_pVideoWindow->SetSelectedWnd(answer, true);
    return 0;
}

quint64 QVideoPlayDlg::GetWndHandle(int wnd) const
{
    return m_pVideoWindow->GetWndHandle(wnd);
}

bool QVideoPlayDlg::GetWndGeometry(int wnd, QRect& out) const
{
    return m_pVideoWindow->GetWndGeometry(wnd, out);
}

bool QVideoPlayDlg::GetWndRect(int wnd, QRect& out) const
{
    return m_pVideoWindow->GetWndRect(wnd, out);
}

// --- window content and modes ----------------------------------------------------------------------------

int QVideoPlayDlg::SetWndText(int wnd, const QString& text, bool /*unused*/)
{
    m_pVideoWindow->SetWndText(wnd, text, Qt::white);
    return 0;
}

// Like SetWndText and the scale and colour setters nearby, it hands the index to the grid without
// a check and answers 0 whatever the grid does with it. The result does not show that the window
// exists.
int QVideoPlayDlg::SetWndPixmap(int wnd, const QPixmap& picture, bool stretch)
{
    m_pVideoWindow->SetWndPixmap(wnd, picture, stretch);
    return 0;
}

int QVideoPlayDlg::SetWndUpdatesEnabled(int wnd, bool enable)
{
    m_pVideoWindow->SetWndUpdatesEnabled(wnd, enable);
    return 0;
}

int QVideoPlayDlg::RefreshWnd(int wnd)
{
    m_pVideoWindow->RefreshWnd(wnd);
    return 0;
}

int QVideoPlayDlg::SetWndFrameColor(int wnd, const QColor& colour)
{
    m_pVideoWindow->SetWndFrameColor(wnd, colour);
    return 0;
}

int QVideoPlayDlg::SetWndBackgroundColor(int wnd, const QColor& colour)
{
    m_pVideoWindow->SetWndBkColor(wnd, colour);
    return 0;
}

int QVideoPlayDlg::SetAllWndScaleType(int type)
{
    m_pVideoWindow->SetAllWndScaleType(type);
    return 0;
}

int QVideoPlayDlg::SetWndScaleType(int wnd, int type, int width, int height)
{
    m_pVideoWindow->SetWndScaleType(wnd, type, width, height);
    return 0;
}

int QVideoPlayDlg::GetWndScaleType(int wnd, int* type) const
{
    m_pVideoWindow->GetWndScaleType(wnd, type);
    return 0;
}

int QVideoPlayDlg::SetWndDragEnable(int wnd, bool enable)
{
    m_pVideoWindow->SetWndDragEnable(wnd, enable);
    return 0;
}

int QVideoPlayDlg::SetWndMouseMode(int wnd, bool enable, bool continuous)
{
    // The mode is kept by the pane itself, so it is set there directly. An index without a pane is
    // ignored and still answers 0.
    if (QSinglePlayMnger* pane = m_pVideoWindow->GetPane(wnd))
        pane->SetMouseMode(enable, continuous);
    return 0;
}

int QVideoPlayDlg::SetWndEZoom(int wnd, bool enable)
{
    m_pVideoWindow->SetWndEZoom(wnd, enable);
    return 0;
}

int QVideoPlayDlg::SetWndZoomed(int wnd, bool zoomed)
{
    m_pVideoWindow->SetWndZoomed(wnd, zoomed);
    return 0;
}

int QVideoPlayDlg::SetWndFishMode(int wnd, int mode)
{
    m_pVideoWindow->SetWndFishMode(wnd, mode);
    return 0;
}

// --- overlay bar -----------------------------------------------------------------------------------------

int QVideoPlayDlg::SetShowBtns(const int* types, int count)
{
    // A null list is accepted only together with a count of 0, which hands the bar an empty set.
    if (count < 0 || count > MaxShowBtns || (types == nullptr && count > 0))
        return -1;
    m_pPlayBtns->SetShowBtns(types, count);
    return 0;
}

// Starting a running timer restarts it, and the target window is replaced at once. Asked for
// window 2 at 0 ms and for window 5 at 300 ms, the bar appears once, at 800 ms, over window 5.
// Hiding also cancels a show that is still waiting.
int QVideoPlayDlg::ShowWndBtns(bool show, int wnd)
{
    m_iBtnWnd = wnd;
    if (show) {
        m_pBtnTimer->start(kBarDelayMs);
    } else {
        m_pBtnTimer->stop();
        m_pPlayBtns->HideBar();
    }
    return 0;
}

int QVideoPlayDlg::SetBtnTitle(const QString& title)
{
    if (m_pPlayBtns == nullptr)
        return -1;
    return m_pPlayBtns->SetTitle(title);
}

int QVideoPlayDlg::SetBtnState(int btn, int state)
{
    if (m_pPlayBtns != nullptr)
        m_pPlayBtns->SetBtnState(btn, state != 0);
    return 0;
}

int QVideoPlayDlg::SetBtnsEnabled(bool enable, quint64 /*unused*/, int mode)
{
    if (m_pPlayBtns != nullptr)
        m_pPlayBtns->SetAllBtnsEnabled(enable, nullptr, mode);
    return 0;
}

void QVideoPlayDlg::MoveBarToWnd(int wnd)
{
    // A window outside the split has an empty rectangle; the bar itself keeps its place for an index it
    // cannot hold.
    QRect rect;
    GetWndGeometry(wnd, rect);
    m_pPlayBtns->MoveToWnd(rect.topLeft(), rect.width(), wnd);
}

void QVideoPlayDlg::OnTimeOut()
{
    // Placed before it is shown, so the bar does not appear first at the window it served last.
    MoveBarToWnd(m_iBtnWnd);
    m_pPlayBtns->ShowBar();
    m_pBtnTimer->stop();
}

// --- instant-replay bar ----------------------------------------------------------------------------------

int QVideoPlayDlg::ShowInstantReplayBar(int wnd, bool show)
{
    m_pVideoWindow->ShowInstantReplayBar(wnd, show);
    // No local recording while the window replays.
    const int record = 0;
    // EnableBtns gets the inverse of show for the single type in the list: opening the replay bar
    // disables that button, closing it enables it again. One button bar serves all windows, so the
    // change is not tied to wnd.
    m_pPlayBtns->EnableBtns(!show, &record, 1);
    return 0;
}

// Time and position both start at t, and the length comes from the system configuration.
// SetInstantReplayPos later changes the position alone.
int QVideoPlayDlg::InitInstantReplayBar(int wnd, quint64 t)
{
    m_pVideoWindow->SetInstantReplayTime(wnd, t);
    m_pVideoWindow->SetInstantReplayPos(wnd, t);
    m_pVideoWindow->SetInstantReplayLength(wnd, QSystem::GetInstance()->m_SystemConfig.InstantReplayTime);
    return 0;
}

int QVideoPlayDlg::SetInstantReplayPos(int wnd, quint64 t)
{
    m_pVideoWindow->SetInstantReplayPos(wnd, t);
    return 0;
}

int QVideoPlayDlg::SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records)
{
    m_pVideoWindow->SetInstantReplayRecords(wnd, records);
    return 0;
}

int QVideoPlayDlg::EmitWndExchange(int /*unused*/, int wnd)
{
    // Source and target are the same window, and the grid's ExchangeWnd is not called, so
    // receivers are told of an exchange that moves nothing here.
    if (m_pOwner != nullptr)
        emit sgnExchangeVideoWindow(wnd, wnd);
    return 0;
}

// --- relay of grid events --------------------------------------------------------------------------------

void QVideoPlayDlg::OnClick(int nWndNum, int x, int y)
{
    // Stored before the listeners run, because one of them may ask for the region under the click
    // from its OnClick, and those hit tests take m_ptLastClick. A click at or beyond the surface's
    // right edge keeps the previous point.
    QRect surface;
    if (GetWndRect(nWndNum, surface) && x < surface.width())
        m_ptLastClick = QPoint(x, y);
    // In the signal that follows, a click at (300, 200) travels as 300 * 65536 + 200 = 19661000.
    // The mask keeps a negative y from changing the half that holds x.
    ForEachListener([&](IPlayCtrlListener* l) { l->OnClick(nWndNum, x, y, Owner()); });
    // x in the high 16 bits, y in the low 16 bits.
    if (m_pOwner != nullptr)
        emit sgnCheckSelVideoWindow(nWndNum, long(x) * 65536 + (y & 0xFFFF));
}

void QVideoPlayDlg::OnRClick(int nWndNum, int x, int y)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnRClick(nWndNum, x, y, Owner()); });
}

void QVideoPlayDlg::OnDBClick(int nWndNum, int x, int y)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnDBClick(nWndNum, x, y, Owner()); });
}

// The listeners get the window index, but sgnDevCfgSelected carries only the coordinates;
// sgnDevCfgMove, sgnDevCfgPress and sgnDevCfgRelease leave the index out as well. A receiver that
// must know the window has to be a listener.
void QVideoPlayDlg::OnRangeSelect(int nId, int xStart, int yStart, int xStop, int yStop)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnRangeSelect(nId, xStart, yStart, xStop, yStop, Owner()); });
    emit sgnDevCfgSelected(xStart, yStart, xStop, yStop);
}

void QVideoPlayDlg::OnMoveMouse(int nId, int xStart, int yStart, int xStop, int yStop)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnMouseMove(nId, xStart, yStart, xStop, yStop, Owner()); });
    emit sgnDevCfgMove(xStart, yStart, xStop, yStop);
}

void QVideoPlayDlg::OnJustMoveMouse(int nId, int xStart, int yStart, int xStop, int yStop)
{
    ForEachListener(
        [&](IPlayCtrlListener* l) { l->OnJustMoveMouse(nId, xStart, yStart, xStop, yStop, Owner()); });
}

void QVideoPlayDlg::OnMousePressEvent(int nWndId, int x, int y)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnMousePress(nWndId, x, y, Owner()); });
    emit sgnDevCfgPress(x, y);
}

void QVideoPlayDlg::OnMouseReleaseEvent(int nWndId)
{
    ForEachListener([&](IPlayCtrlListener* l) { l->OnMouseRelease(nWndId, Owner()); });
    emit sgnDevCfgRelease();
}

void QVideoPlayDlg::OnAcceptDropEvent(void* data, void* kind)
{
    // Both pointers are passed on without copying what they point to, and nothing is freed here.
    ForEachListener([&](IPlayCtrlListener* l) { l->OnTreeItemDropped(data, kind); });
    emit sgnAcceptDropEvent(data, kind);
}

void QVideoPlayDlg::OnChangeWndOrder(int nSrcWndNum, int nDesWndNum)
{
    // With order changes disabled the drag has no effect at all: nobody is told and the panes stay
    // where they are.
    if (!m_bOrderChange)
        return;
    // The signal and the listeners come before ExchangeWnd, so while they run the grid still has
    // the old order and both indexes mean the windows as they were. The refreshes follow the
    // exchange and therefore concern the new order.
    emit sgnExchangeVideoWindow(nSrcWndNum, nDesWndNum);
    ForEachListener([&](IPlayCtrlListener* l) { l->OnChangeWndOrder(nSrcWndNum, nDesWndNum); });
    m_pVideoWindow->ExchangeWnd(nSrcWndNum, nDesWndNum);
    emit sgnRefreshVideo(nSrcWndNum);
    emit sgnRefreshVideo(nDesWndNum);
}

void QVideoPlayDlg::OnLeaveEvent(int nWndIndex)
{
    // The comparisons below are strict, so the outermost pixels count as outside: in a window
    // spanning x 0 to 319, only 1 to 318 suppress the signal. If the window has no geometry, the
    // leave is always reported.
    const QPoint p = m_pVideoWindow->mapFromGlobal(QCursor::pos());
    QRect rect;
    // Still inside the window: the pointer only moved onto a child such as the overlay bar.
    if (GetWndGeometry(nWndIndex, rect) && p.x() > rect.left() && p.x() < rect.right() && p.y() > rect.top() &&
        p.y() < rect.bottom())
        return;
    emit sgnLeaveEvent(nWndIndex);
}

void QVideoPlayDlg::OnSeekInstantReplay(int nWndId, uint64_t tBegin, uint64_t tEnd)
{
    // The window is selected first, so a receiver of the signal that asks for the selection finds
    // the replaying window. The call goes straight to the grid, and this slot does not send the
    // listeners an OnClick. The resume, pause and close slots keep the same order.
    m_pVideoWindow->SetSelectedWnd(nWndId, true);
    emit sgnSeekInstantReplay(nWndId, tBegin, tEnd);
}

void QVideoPlayDlg::OnResumeInstatntReplay(int nWndId)
{
    m_pVideoWindow->SetSelectedWnd(nWndId, true);
    emit sgnResumeInstantReplay(nWndId);
}

void QVideoPlayDlg::OnPauseInstantReplay(int nWndId)
{
    m_pVideoWindow->SetSelectedWnd(nWndId, true);
    emit sgnPauseInstantReplay(nWndId);
}

void QVideoPlayDlg::OnCloseInstantReplay(int nWndId)
{
    m_pVideoWindow->SetSelectedWnd(nWndId, true);
    emit sgnCloseInstantReplay(nWndId);
}

void QVideoPlayDlg::OnWndReSize(int wnd)
{
    if (wnd == -1 && !m_pPlayBtns->isHidden())
        MoveBarToWnd(m_pVideoWindow->GetSelectedWnd());
    // One member serves every pending shot and holds only the latest index. After resizes of
    // windows 2 and 3 within 100 ms, the first shot emits 3 and resets the member, and the second
    // emits -1.
    m_iRefreshWnd = wnd;
    QTimer::singleShot(kRefreshDelayMs, this, &QVideoPlayDlg::OnRefreshTimer);
}

void QVideoPlayDlg::OnRefreshTimer()
{
    emit sgnRefreshVideo(m_iRefreshWnd);
    m_iRefreshWnd = -1;
}

void QVideoPlayDlg::EmitRefreshLater(int wnd)
{
    // The index is captured, so overlapping calls each emit their own. With this widget as
    // context, a shot still pending when the widget is destroyed is dropped.
    QTimer::singleShot(kRefreshDelayMs, this, [this, wnd]() { emit sgnRefreshVideo(wnd); });
}

// --- Qt events -------------------------------------------------------------------------------------------

void QVideoPlayDlg::keyPressEvent(QKeyEvent* event)
{
    // The event lives only while it is being handled, so receivers must be connected directly. The
    // base handler is not called, which leaves the key accepted, and it does not travel on to the
    // parent unless a receiver ignores it.
    emit sgnKeyPressed(event);
}

void QVideoPlayDlg::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    EmitRefreshLater(-1);
}

void QVideoPlayDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pVideoWindow->setGeometry(0, 0, width(), height());
}

void QVideoPlayDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    EmitRefreshLater(-1);
}

void QVideoPlayDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Sent at once, unlike the delayed refresh after a move or show. A delayed one already under
    // way is not cancelled and can still arrive after this.
    emit sgnRefreshVideo(-1);
}

// --- picture split of a window ---------------------------------------------------------------------------

int QVideoPlayDlg::SetWndPicSplitMode(int wnd, int mode)
{
    m_pVideoWindow->SetWndPicSplitMode(wnd, mode);
    return 0;
}

int QVideoPlayDlg::GetPicSplitRegionByPoint(int wnd, int splitMode, int x, int y) const
{
    QRect rect;
    // Without a rectangle there is nothing to test against, and the answer is 0, as in
    // GetFishRegionByPoint.
    if (!GetWndRect(wnd, rect))
        return 0;
    return RegionHitTest::GetPicSplitRegionByPoint(splitMode, rect, x, y, m_ptLastClick);
}

// --- fisheye regions under a point -------------------------------------------------------------------------

int QVideoPlayDlg::SetFishPointLine(int wnd, int mode, float ratio)
{
    m_pVideoWindow->SetFishPointLine(wnd, mode, ratio);
    return 0;
}

float QVideoPlayDlg::GetFishRegionRatio(int wnd, int mode) const
{
    // The index is checked here, so a window outside 0 to MaxWnd - 1 yields a ratio of 0 and the
    // grid is not asked.
    return wnd >= 0 && wnd < MaxWnd ? m_pVideoWindow->GetFishRegionRatio(wnd, mode) : 0.0f;
}

int QVideoPlayDlg::GetFishRegionByPoint(int mode, int wnd, int x, int y)
{
    QRect rect;
    return GetWndRect(wnd, rect) ? RegionHitTest::GetFishRegionByPoint(mode, GetFishRegionRatio(wnd, mode), rect, x, y,
                                                                      m_ptLastClick)
                                 : 0;
}

int QVideoPlayDlg::MapPointToFishRegion(int wnd, int mode, int region, int x0, int y0, int x1, int y1, int* speed,
                                        bool flag)
{
    // The handle is used as the address of a QWidget, not as a native window id, and only its size
    // is read. The grid has to keep returning such an address. For a handle of 0 the method leaves
    // before *speed is written.
    const auto* surface = reinterpret_cast<const QWidget*>(quintptr(GetWndHandle(wnd)));
    if (surface == nullptr)
        return RegionHitTest::NoDirection;
    return RegionHitTest::MapPointToFishRegion(surface->size(), GetFishRegionRatio(wnd, mode), mode, region, x0, y0,
                                               x1, y1, speed, flag);
}

// --- crowd-distribution map ---------------------------------------------------------------------------------

int QVideoPlayDlg::SetWndCrowdImage(int wnd, const QImage& image)
{
    // The crowd-map calls look up the pane themselves and answer -1 when the index has none, so
    // here, unlike in the plain setters, the result does tell whether the window exists.
    QSinglePlayMnger* pane = m_pVideoWindow->GetPane(wnd);
    if (pane == nullptr)
        return -1;
    pane->SetCrowdImage(image);
    return 0;
}

int QVideoPlayDlg::ShowWndCrowdMap(int wnd, bool show)
{
    QSinglePlayMnger* pane = m_pVideoWindow->GetPane(wnd);
    if (pane == nullptr)
        return -1;
    pane->ShowCrowd(show);
    return 0;
}

int QVideoPlayDlg::RemoveWndCrowdMap(int wnd)
{
    QSinglePlayMnger* pane = m_pVideoWindow->GetPane(wnd);
    if (pane == nullptr)
        return -1;
    pane->DestroyCrowd();
    return 0;
}

int QVideoPlayDlg::RefreshWndCrowdMap(int wnd)
{
    QSinglePlayMnger* pane = m_pVideoWindow->GetPane(wnd);
    if (pane == nullptr)
        return -1;
    pane->RefreshCrowd();
    return 0;
}

// True for a press of F4 with Alt held, whatever other modifiers are down, so Ctrl+Alt+F4 matches
// too. Key releases and a null event give false, and the result argument is never written.
bool QVideoPlayDlg::FilterNativeMessage(const QKeyEvent* event, long* /*result*/)
{
    return event != nullptr && event->type() == QEvent::KeyPress && event->key() == Qt::Key_F4 &&
           (event->modifiers() & Qt::AltModifier);
}
