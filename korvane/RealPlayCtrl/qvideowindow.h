#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

#include "View/splitinfo.h"

class QInstantReplayControl;
class QSinglePlayMnger;
class QWndManager;

// The split grid of up to 64 video panes inside every window area, also embedded directly by editors
// that lay out linked video. Its window manager does the work; every manager signal is forwarded here
// unchanged, on the GUI thread, by direct connections.
class QVideoWindow : public QWidget
{
    Q_OBJECT
public:
    QVideoWindow(QWidget* parent, int count);
    ~QVideoWindow() override;

    int GetSelectedWnd() const;
    int GetWndCount() const;
    bool IsSplitView() const;
    void SetSelectedWnd(int wnd, bool state);
    void SetSplitNum(int count);
    void SetCustomSplit(const SplitInfo_t* split);
    void GetSplitInfo(SplitInfo_t* out) const;
    // -1 when either index is outside the split, else 0.
    int ExchangeWnd(int src, int dst);
    void RestoreSplitView(bool split);
    void ToggleWndMaximize(int wnd);
    void SetDblClickMaximize(bool enable);

    // The handle of the window's play surface the render component draws into; 0 outside 0..63.
    quint64 GetWndHandle(int wnd) const;
    bool GetWndGeometry(int wnd, QRect& out) const;
    bool GetWndRect(int wnd, QRect& out) const;
    // The pane and the instant-replay bar at a place; null outside 0..63.
    QSinglePlayMnger* GetPane(int wnd) const;
    QInstantReplayControl* GetReplayBar(int wnd) const;

    void SetWndText(int wnd, const QString& text, const QColor& colour);
    void SetWndPixmap(int wnd, const QPixmap& picture, bool stretch);
    void SetWndBkColor(int wnd, const QColor& colour);
    void SetWndUpdatesEnabled(int wnd, bool enable);
    void RefreshWnd(int wnd);
    void SetAllWndScaleType(int type);
    void SetWndScaleType(int wnd, int type, int width, int height);
    void GetWndScaleType(int wnd, int* type) const;
    void SetWndFrameColor(int wnd, const QColor& colour);
    void SetWndDragEnable(int wnd, bool enable);

    // Pointer modes and region layouts of a window's pane; nothing outside 0..63.
    void SetWndMouseMode(int wnd, bool enable, bool continuous);
    void SetWndEZoom(int wnd, bool enable);
    void SetWndZoomed(int wnd, bool zoomed);
    void SetWndLinkMode(int wnd, bool enable, bool refresh);
    void SetWndFishMode(int wnd, int mode);
    void SetFishPointLine(int wnd, int mode, float ratio);
    // 0 outside 0..63.
    float GetFishRegionRatio(int wnd, int mode) const;
    void SetWndPicSplitMode(int wnd, int mode);
    void SetFishRegionZoomed(int wnd, int region, bool zoomed);

    void ShowInstantReplayBar(int wnd, bool show);
    void SetInstantReplayTime(int wnd, uint64_t time);
    void SetInstantReplayPos(int wnd, uint64_t time);
    void SetInstantReplayLength(int wnd, int seconds);
    void SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records);

signals:
    void sgnScreenFoucsChanged(int nOldIndex, int nNewIndex);
    void sgnClick(int nWndNum, int x, int y);
    void sgnRClick(int nWndNum, int x, int y);
    void sgnDBClick(int nWndNum, int x, int y);
    void sgnEnterEvent(int nWndNum);
    void sgnLeaveEvent(int nWndNum);
    void sgnWndReSize(int nWndNum);
    void sgnChangeWndOrder(int nSrcWndNum, int nDesWndNum);
    void sgnAcceptDropEvent(void* data, void* kind);
    void sgnOnMouseWheel(int nWndNum, int nDelta);
    void sgnRangeSelect(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnMouseMove(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnMouseJustMove(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnMousePressEvent(int nWndNum, int x, int y);
    void sgnMouseReleaseEvent(int nWndNum);
    void sgnSeekInstantReplay(int nWndIndex, uint64_t tBegin, uint64_t tEnd);
    void sgnResumeInstantReplay(int nWndIndex);
    void sgnPauseInstantReplay(int nWndIndex);
    void sgnCloseInstantReplay(int nWndIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWndManager* m_pWndManager = nullptr;
};
