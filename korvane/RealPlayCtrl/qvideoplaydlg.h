#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "View/splitinfo.h"

class IPlayCtrlListener;
class QImage;
class QKeyEvent;
class QPixmap;
class QRealPlayBtns;
class QTimer;
class QVideoWindow;

// The window area of every page that shows video: the split grid of up to 64 panes filling the whole area,
// one overlay button bar that it places over the window the pointer rests on, and the play-control
// listeners of the pages. Every pane event arrives through the grid's signals; the area tells each listener
// and then emits its own signals. The other way, it offers by window index (0 to 63) everything a window
// can show or do. GUI thread only; every connection is direct.
class QVideoPlayDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxWnd = SplitInfo_t::MaxWindows;
    // Most buttons a window's bar shows.
    static constexpr int MaxShowBtns = 17;

    // The parent is the owner handed to the listeners as their context.
    explicit QVideoPlayDlg(QWidget* parent = nullptr);
    ~QVideoPlayDlg() override;

    // Listeners, called in registration order; one added twice is called twice. -1 for a null listener.
    int AddPlayCtrlListener(IPlayCtrlListener* listener);
    // Removes the first entry of the listener; safe from inside a notification, which then skips it.
    int RemovePlayCtrlListener(IPlayCtrlListener* listener);
    // A button of the overlay bar was pressed: the listeners hear it for the selected window.
    int NotifyPlayCtrlCommand(int btnType);
    int NotifyVideoStateChanged(const char* chnlId, int state);

    // 1, 4, 6, 8, 9, 13, 16, 20, 25, 36 or 64 windows; -7001 for any other count, the layout unchanged.
    int SetSplitNum(int count);
    int SetCustomSplit(const SplitInfo_t* split);
    int GetSplitInfo(SplitInfo_t* out) const;
    int GetWndCount() const;
    bool IsSplitView() const;
    int RestoreSplitView(bool split);
    int SetDblClickMaximize(bool enable);
    int ToggleWndMaximize(int wnd);
    int SetWndOrderChangeEnable(bool enable);
    // 0 with the selected window and its surface handle; -1 (wnd = -1, handle untouched) when none is.
    int GetSelectedWnd(int* wnd, quint64* handle) const;
    // Selects the window and tells the listeners (a click at 0, 0) when the selection moved to it.
    int SetSelectedWnd(int wnd);
    // Selects the window under the point (area coordinates) without telling the listeners; -1 for none.
    int SelectWndByPoint(int x, int y);
    // The address of the window's play surface, the widget the render component draws into; 0 outside
    // 0 to 63.
    quint64 GetWndHandle(int wnd) const;
    bool GetWndGeometry(int wnd, QRect& out) const;
    bool GetWndRect(int wnd, QRect& out) const;
    // The last click inside a window's video surface.
    QPoint GetLastClickPoint() const { return m_ptLastClick; }

    int SetWndText(int wnd, const QString& text, bool unused = false);
    int SetWndPixmap(int wnd, const QPixmap& picture, bool stretch);
    int SetWndUpdatesEnabled(int wnd, bool enable);
    int RefreshWnd(int wnd);
    int SetWndFrameColor(int wnd, const QColor& colour);
    // The colour the window's pane is filled with under its picture and text.
    int SetWndBackgroundColor(int wnd, const QColor& colour);
    int SetAllWndScaleType(int type);
    int SetWndScaleType(int wnd, int type, int width, int height);
    // 1 for a window outside 0 to 63.
    int GetWndScaleType(int wnd, int* type) const;
    int SetWndDragEnable(int wnd, bool enable);
    // Range-select pointer mode of the window.
    int SetWndMouseMode(int wnd, bool enable, bool continuous);
    // Digital-zoom pointer mode of the window.
    int SetWndEZoom(int wnd, bool enable);
    // True while the window shows the whole picture (a drag draws a zoom rectangle), false while zoomed in
    // (a drag moves the view).
    int SetWndZoomed(int wnd, bool zoomed);
    // Fisheye display mode of the window; 15 none.
    int SetWndFishMode(int wnd, int mode);

    // The overlay bar. -1 for a null list with a count, a negative count or more than 17 types.
    int SetShowBtns(const int* types, int count);
    int SetWndBtns(const int* types, int count) { return SetShowBtns(types, count); }
    // Show: the bar comes over the window once the pointer has rested on it for 500 ms. Hide: at once.
    int ShowWndBtns(bool show, int wnd);
    int SetBtnTitle(const QString& title);
    int SetBtnState(int btn, int state);
    int SetBtnsEnabled(bool enable, quint64 unused, int mode);

    // The instant-replay bar under a window; the record button is off while it is shown.
    int ShowInstantReplayBar(int wnd, bool show);
    // The bar's reference time and position become t; its length the configured instant-replay time.
    int InitInstantReplayBar(int wnd, quint64 t);
    int SetInstantReplayPos(int wnd, quint64 t);
    int SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records);

    QVideoWindow* GetVideoWindow() const { return m_pVideoWindow; }
    QRealPlayBtns* GetPlayBtns() const { return m_pPlayBtns; }
    int GetBtnWnd() const { return m_iBtnWnd; }

    // With an owner: sgnExchangeVideoWindow with the window twice. 0.
    virtual int EmitWndExchange(int unused, int wnd);

    // --- picture split of a window ---------------------------------------------------------------------------
    // 0 none, 1 "1+3", 2 "1+5": the layout the window's pointer handling follows.
    int SetWndPicSplitMode(int wnd, int mode);
    // The cell (0 overview, k the cell of region k - 1) under a surface point; -1, -1 takes the last click.
    int GetPicSplitRegionByPoint(int wnd, int splitMode, int x, int y) const;

    // --- fisheye regions under a point ----------------------------------------------------------------------
    int SetFishPointLine(int wnd, int mode, float ratio);
    // 0 outside 0 to 63.
    float GetFishRegionRatio(int wnd, int mode) const;
    // A coordinate of -1 takes the last click point. 0 outside the window or in no region.
    int GetFishRegionByPoint(int mode, int wnd, int x, int y);
    // The PTZ direction of a drag from (x0, y0) to (x1, y1) in the fisheye region; 24 for none.
    int MapPointToFishRegion(int wnd, int mode, int region, int x0, int y0, int x1, int y1, int* speed, bool flag);
    void SetLastClickPoint(int x, int y) { m_ptLastClick = QPoint(x, y); }

    // Crowd-distribution map of a window: the pane's crowd overlay. -1 outside 0 to 63.
    int SetWndCrowdImage(int wnd, const QImage& image);
    int ShowWndCrowdMap(int wnd, bool show);
    int RemoveWndCrowdMap(int wnd);
    int RefreshWndCrowdMap(int wnd);

    // True for Alt+F4 pressed; result is not touched.
    virtual bool FilterNativeMessage(const QKeyEvent* event, long* result);

signals:
    void sgnRefreshVideo(int nWinNum = -1);
    void sgnShowInstantReplayControl(int nWndId, bool bShow);
    void sgnSeekInstantReplay(int nWndId, uint64_t tBegin, uint64_t tEnd);
    void sgnResumeInstantReplay(int nWndId);
    void sgnPauseInstantReplay(int nWndId);
    void sgnCloseInstantReplay(int nWndId);
    void sgnOnMouseWheel(int nWndNum, int nDelta);
    void sgnScreenFoucsChanged(int nOldIndex, int nNewIndex);
    void sgnScreenStateChange(bool);
    void sgnScreenFoucsChanged();
    void sgnClick(int nWndNum);
    void sgnRClick(int nWndNum);
    void sgnDBClick(int nWndNum);
    void sgnEnterEvent(int nWndNum);
    void sgnLeaveEvent(int nWndNum);
    void sgnWndReSize(int nWinNum);
    void sgnChangeWndOrder(int nSrcWndNum, int nDesWndNum);
    void sgnAcceptDropEvent(void* data, void* kind);
    void sgnCheckSelVideoWindow(long wparam, long lparam);
    void sgnExchangeVideoWindow(long src, long dst);
    void sgnKeyPressed(QKeyEvent* event);
    void sgnDevCfgPress(int x, int y);
    void sgnDevCfgMove(int xStart, int yStart, int xStop, int yStop);
    void sgnDevCfgRelease();
    void sgnDevCfgSelected(int xStart, int yStart, int xStop, int yStop);

public slots:
    void OnRangeSelect(int nId, int xStart, int yStart, int xStop, int yStop);
    void OnMoveMouse(int nId, int xStart, int yStart, int xStop, int yStop);
    void OnJustMoveMouse(int nId, int xStart, int yStart, int xStop, int yStop);
    void OnSeekInstantReplay(int nWndId, uint64_t tBegin, uint64_t tEnd);
    void OnResumeInstatntReplay(int nWndId);
    void OnPauseInstantReplay(int nWndId);
    void OnCloseInstantReplay(int nWndId);
    void OnMousePressEvent(int nWndId, int x, int y);
    void OnMouseReleaseEvent(int nWndId);
    void OnWndReSize(int wnd);

private slots:
    void OnRefreshTimer();
    void OnTimeOut();
    void OnClick(int nWndNum, int x, int y);
    void OnRClick(int nWndNum, int x, int y);
    void OnDBClick(int nWndNum, int x, int y);
    void OnChangeWndOrder(int nSrcWndNum, int nDesWndNum);
    void OnAcceptDropEvent(void* data, void* kind);
    void OnLeaveEvent(int nWndIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Calls every listener registered when the notification starts, skipping those removed meanwhile.
    template <class Call>
    void ForEachListener(Call call);
    void* Owner() const { return m_pOwner; }
    void MoveBarToWnd(int wnd);
    void EmitRefreshLater(int wnd);

    std::vector<IPlayCtrlListener*> m_listPlayCtrlListener;
    QVideoWindow* m_pVideoWindow = nullptr;
    QRealPlayBtns* m_pPlayBtns = nullptr;
    QWidget* m_pOwner = nullptr;
    bool m_bOrderChange = true;
    QTimer* m_pBtnTimer = nullptr;
    int m_iBtnWnd = 0;
    int m_iRefreshWnd = -1;
    QPoint m_ptLastClick{0, 0};
    // Nesting of notifications running now; entries removed meanwhile are nulled and dropped at the end.
    int m_iNotifyDepth = 0;
};
