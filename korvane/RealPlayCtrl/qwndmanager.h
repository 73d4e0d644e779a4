#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QVariant>
#include <cstdint>
#include <utility>
#include <vector>

#include "RealPlayCtrl/qsingleplaymnger.h"
#include "View/splitinfo.h"

class QInstantReplayControl;
class QPixmap;
class QWidget;

// The work behind a video grid: it creates the 64 panes and 64 instant-replay bars once, lays out as many
// as the split record needs, keeps the selected pane and the maximised state, paints the grid lines and
// the selection frame, and turns every pane notification into one of its signals. A place is an index 0
// to 63 in the grid; the pane shown at a place carries that index.
class QWndManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxWnd = SplitInfo_t::MaxWindows;
    static constexpr int ReplayBarHeight = 20;

    // parent is the grid widget: parent of the panes and bars, and painted on.
    QWndManager(QWidget* parent, int count, const SplitInfo_t& split);
    ~QWndManager() override;

    // The standard layout of a window count: the split store's NormalSplit record for it when the store
    // holds a usable one with that count, else an even grid of that many windows.
    static SplitInfo_t GetNormalSplit(int count);
    // Whether every place of the record lies inside its grid: 1 to 8 rows and columns, 1 to 64 windows,
    // and entry 0 and the enabled entries cover cells of the grid and give at least count windows.
    static bool IsUsableSplit(const SplitInfo_t& split);
    // Row, column and count equal and the first row x col entries equal field by field.
    static bool IsSameSplit(const SplitInfo_t& a, const SplitInfo_t& b);

    int GetSelectedWnd() const { return m_iSelWnd; }
    int GetWndCount() const { return m_iWndCount; }
    bool IsSplitView() const { return m_bSplitView; }
    void SetSelectedWnd(int wnd, bool state);
    void SetSplitNum(int count);
    void SetCustomSplit(const SplitInfo_t* split);
    void GetSplitInfo(SplitInfo_t* out) const;
    int ExchangeWnd(int src, int dst);
    void RestoreSplitView(bool split);
    void ToggleWndMaximize(int wnd);
    void SetDblClickMaximize(bool enable) { m_bDblClickMax = enable; }

    // The play surface of the place's pane as the render takes it (the widget's address); 0 outside 0..63.
    quint64 GetWndHandle(int wnd) const;
    bool GetWndGeometry(int wnd, QRect& out) const;
    bool GetWndRect(int wnd, QRect& out) const;
    QSinglePlayMnger* GetPane(int wnd) const;
    QInstantReplayControl* GetReplayBar(int wnd) const;

    void SetWndText(int wnd, const QString& text, const QColor& colour);
    void SetWndPixmap(int wnd, const QPixmap& picture, bool stretch);
    void SetWndBkColor(int wnd, const QColor& colour);
    void SetWndUpdatesEnabled(int wnd, bool enable);
    void RefreshWnd(int wnd);
    void SetAllWndScaleType(int type);
    void SetWndScaleType(int wnd, int type, int width, int height);
    // The pane's scale type; 1 outside 0..63.
    void GetWndScaleType(int wnd, int* type) const;
    void SetWndFrameColor(int wnd, const QColor& colour);
    void SetWndDragEnable(int wnd, bool enable);

    // Pointer modes and region layouts of a place's pane.
    void SetWndMouseMode(int wnd, bool enable, bool continuous);
    void SetWndEZoom(int wnd, bool enable);
    void SetWndZoomed(int wnd, bool zoomed);
    void SetWndLinkMode(int wnd, bool enable, bool refresh);
    void SetWndFishMode(int wnd, int mode);
    // The split ratio of a fisheye display mode, where the fisheye component draws its split line.
    void SetFishPointLine(int wnd, int mode, float ratio);
    // 0 outside 0..63.
    float GetFishRegionRatio(int wnd, int mode) const;
    void SetWndPicSplitMode(int wnd, int mode);
    void SetFishRegionZoomed(int wnd, int region, bool zoomed);

    void ShowInstantReplayBar(int wnd, bool show);
    bool IsInstantReplayBarShown(int wnd) const;
    void SetInstantReplayTime(int wnd, uint64_t time);
    void SetInstantReplayPos(int wnd, uint64_t time);
    void SetInstantReplayLength(int wnd, int seconds);
    void SetInstantReplayRecords(int wnd, const std::vector<std::pair<int32_t, int32_t>>& records);

    // Lays the panes out over the area: every place of the split, or only the given place (-1: the
    // selected one) while maximised.
    void Relayout(const QRect& area, int wnd);
    // Paints the grid widget: background, grid lines and frames.
    void Paint();
    // The rectangle of a place in the area, corners inclusive (neighbours share their boundary line).
    QRect GetCellRect(const QRect& area, int wnd, int count) const;

signals:
    void sgnClick(int nWndNum, int x, int y);
    void sgnRClick(int nWndNum, int x, int y);
    void sgnDBClick(int nWndNum, int x, int y);
    void sgnEnterEvent(int nWndNum);
    void sgnLeaveEvent(int nWndNum);
    void sgnScreenFoucsChanged(int nOldIndex, int nNewIndex);
    void sgnAcceptDropEvent(void* data, void* kind);
    void sgnChangeWndOrder(int nSrcWndNum, int nDesWndNum);
    void sgnWndReSize(int nWndNum);
    void sgnOnMouseWheel(int nWndNum, int nDelta);
    void sgnRangeSelect(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnMouseMove(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnMousePressEvent(int nWndNum, int x, int y);
    void sgnMouseReleaseEvent(int nWndNum);
    void sgnMouseJustMove(int nWndNum, int xStart, int yStart, int xStop, int yStop);
    void sgnSeekInstantReplay(int nWndIndex, uint64_t tBegin, uint64_t tEnd);
    void sgnResumeInstantReplay(int nWndIndex);
    void sgnPauseInstantReplay(int nWndIndex);
    void sgnCloseInstantReplay(int nWndIndex);

protected slots:
    void on_child_active(QSinglePlayMnger* child, _ActiveType child_event, QVariant userData);

private:
    static bool IsPlace(int wnd) { return wnd >= 0 && wnd < MaxWnd; }
    void ApplySplitInfo(const SplitInfo_t& split);
    // Sets the place's pane and its bar into the rectangle: the bar, when shown, takes the bottom 20 rows.
    void PlacePane(int wnd, QRect rect);
    void UpdateFrameRing(int wnd);
    void SimulateDoubleClick(int wnd);
    void ReapplyScale(QSinglePlayMnger* pane);

    bool m_bDblClickMax = true;
    bool m_bSplitView = true;
    int m_iSelWnd = -1;
    int m_iWndCount = 0;
    QColor m_clrSelFrame{212, 212, 212};
    QSinglePlayMnger* m_pWnd[MaxWnd] = {};
    QWidget* m_pParent = nullptr;
    SplitInfo_t m_splitInfo;
    int m_iCellOfWnd[MaxWnd] = {};
    bool m_bReplayBar[MaxWnd] = {};
    QInstantReplayControl* m_pReplayBar[MaxWnd] = {};
    int m_iFrameWnd = -1;
    QColor m_clrFrame{72, 80, 96};
};
