#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <map>

class CCrowdDistriWgt;
class QImage;
class QMimeData;
class QPlayWnd;
class QRegionSelDlg;

// What a pane reports to its grid. The payload travels in the QVariant of sgnChildActive.
enum _ActiveType {
    AT_SELECT = 0,          // int 0, at the end of every press
    AT_CLICK = 1,           // QPoint in surface coordinates, release of any button but the right one
    AT_DBCLICK = 2,         // QPoint, left double click
    AT_RCLICK = 3,          // QPoint, release of the right button
    AT_ENTER = 4,           // int 0
    AT_LEAVE = 5,           // int 0
    AT_DROP_DATA = 6,       // qint64: address of the dropped bytes (window data not from a pane)
    AT_DROP_GROUP = 7,      // QByteArray: group-tree nodes
    AT_DROP_REGION = 8,     // QByteArray: region-tree nodes
    AT_EXCHANGE = 9,        // qint64: address of two ints (source index, target index)
    AT_WHEEL = 10,          // int: signed notches
    AT_RANGE_SELECT = 11,   // QRect
    AT_RANGE_SELECT_EX = 12, // QRect; reported with the window index flagged by 256
    AT_MOUSE_MOVE = 13,     // QRect
    AT_MOUSE_PRESS = 14,    // QPoint, at the start of every press
    AT_MOUSE_RELEASE = 15,  // int 0, at the end of every release
    AT_JUST_MOVE = 16,      // QRect
};

// Drag formats of the video grid.
extern const char* const kVideoWindowDragFormat; // "VideoWindow-Dragdrop": the dragged pane's index
extern const char* const kGroupTreeDragFormat;   // "GroupTree-DragDrop": opaque group-tree nodes
extern const char* const kRegionTreeDragFormat;  // "RegionTree-DragDrop": opaque region-tree nodes

// One pane of a video grid: it sizes and centres its play surface by the scale type and turns every
// mouse, wheel, enter, leave and drop event into one sgnChildActive notification for the grid. The
// address payloads (AT_DROP_DATA, AT_EXCHANGE) point into the emitting handler and are valid only while
// the notification is delivered, so every receiver is connected directly on the GUI thread.
class QSinglePlayMnger : public QWidget
{
    Q_OBJECT
public:
    QSinglePlayMnger(QWidget* parent, int index);
    ~QSinglePlayMnger() override;

    int GetWndIndex() const { return m_iWndIndex; }
    // Only the grid changes it, when it exchanges two panes.
    void SetWndIndex(int index) { m_iWndIndex = index; }

    // Sizes and centres the surface by the picture ratio of the type; true when the surface moved or
    // changed size.
    bool SetScaleType(int type, int width, int height);
    int GetScaleType() const { return m_iScaleType; }
    int GetCustomScaleWidth() const { return m_iCustomWidth; }
    int GetCustomScaleHeight() const { return m_iCustomHeight; }

    bool IsMouseMode() const { return m_bMouseMode; }
    bool IsContinuous() const { return m_bContinuous; }
    void SetDragEnable(bool enable) { m_bDragEnable = enable; }
    bool IsDragEnable() const { return m_bDragEnable; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }

    void SetText(const QString& text, const QColor& colour);
    void SetBackColor(const QColor& colour);
    void SetPicture(const QPixmap& picture, bool stretch);
    void EnableUpdates();
    QPlayWnd* GetPlayWnd() const { return m_pPlayWnd; }
    QRegionSelDlg* GetRangeFrame() const { return m_pRangeFrame; }

    // Pointer modes. The range-select mouse mode and digital zoom draw a rectangle over the video, link mode
    // a link point's rectangle inside the pressed region; with none of them on the pane clicks and drags.
    void SetMouseMode(bool enable, bool continuous);
    void SetEZoom(bool enable);
    bool IsEZoom() const { return m_bEZoom; }
    int GetFishMode() const { return m_iFishMode; }
    // True while the window shows the whole picture, so a zoom drag draws a rectangle.
    void SetZoomed(bool zoomed) { m_bZoomed = zoomed; }
    void SetLinkMode(bool enable, bool refresh);
    // The fisheye display mode (15: not dewarped) and picture split whose regions steer the pointer modes.
    void SetFishMode(int mode);
    void SetFishRegionRatio(int mode, float ratio);
    // A mode without an entry gets one of 0.
    float GetFishRegionRatio(int mode);
    void SetSplitMode(int mode) { m_iSplitMode = mode; }
    // Per-region zoom states are kept by the zoom code itself; the pane only takes them.
    void SetFishRegionZoomed(int region, bool zoomed);

    // The region under a surface point (-1 none) and the rectangle of a region of the display mode.
    int GetFishRegionAt(const QPoint& p) const;
    QRect GetFishRegionRect(int region) const;

    // Whether a drag carrying this data from this source may be dropped here: the source is a widget of
    // this program and not this pane, and the data is a pane of the same grid or tree nodes.
    bool CanAcceptDrag(const QMimeData* data, QObject* source) const;
    // Handles a drop from that source; true when the drop was taken.
    bool HandleDrop(const QMimeData* data, QObject* source);

    // Crowd-distribution overlay: a window of its own over the play surface, created on demand and owned.
    void SetCrowdImage(const QImage& image);
    void ShowCrowd(bool show);
    void DestroyCrowd();
    // 0 without overlay.
    quintptr GetCrowdWinId() const;
    void RefreshCrowd();
    CCrowdDistriWgt* GetCrowdWgt() const { return m_pCrowdWgt; }

public slots:
    // The range frame's tick: it follows the dragged rectangle while the pointer stays over the pane.
    void OnTimerOut();
    // The crowd overlay follows the pane's visibility and its surface's place.
    void OnShow(bool b_show);
    void OnRreshCrowd();

signals:
    void sgnChildActive(QSinglePlayMnger* child, _ActiveType childEvent, QVariant userData);
    void sgnShow(bool b_show);
    void sgnRreshCrowd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Notify(_ActiveType kind, const QVariant& payload);
    QPoint ToSurface(const QPoint& panePoint) const;
    QPoint ClampToSurface(const QPoint& p) const;
    void StartDrag();
    bool IsFishLayout() const;
    bool IsRegionLayout() const;
    float CurrentRatio() const;
    QPoint SnapToFishRegion(const QPoint& p);
    void ClampToPressRegion(int region);
    void StartFrameRefresh();
    void StopFrameTimer();
    void LinkModeMove(const QPoint& p);
    void RangeModeMove(const QPoint& p, bool left);

    int m_iWndIndex;
    QPlayWnd* m_pPlayWnd = nullptr;
    // The press corner (top-left) and the moving corner (bottom-right) of a drag; may be inverted.
    QRect m_rcDrag;
    QPoint m_ptPress{-1, -1};
    QPoint m_ptCurrent{-1, -1};
    bool m_bSelected = false;
    QRegionSelDlg* m_pRangeFrame = nullptr;
    int m_iScaleType = 0;
    int m_iCustomWidth = 0;
    int m_iCustomHeight = 0;
    QTimer m_frameTimer;
    QPoint m_ptDragTopLeft{0, 0};
    bool m_bMouseMode = false;
    bool m_bEZoom = false;
    bool m_bLinkMode = false;
    bool m_bContinuous = false;
    bool m_bZoomed = false;
    bool m_bLinkRefresh = false;
    // The region of the last release in a region layout, pane coordinates.
    QRect m_rcLastRegion;
    bool m_bPressInLastRegion = true;
    int m_iPressRegion = -1;
    int m_iFishMode = 15;
    std::map<int, float> m_mapRegionRatio;
    bool m_bDragEnable = true;
    int m_iSplitMode = 0;
    CCrowdDistriWgt* m_pCrowdWgt = nullptr;
};
