#pragma once

#include <array>
#include <functional>
#include <map>

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "wkl/dmutex.h"

namespace Nexa {
class IRenderComponent;
}

// The digital-zoom state of one region of one window's picture. Rectangles are in picture pixels and are
// built from their corners, so a rectangle's span is right - left; a null QRect means "not zoomed".
struct EZoomRegion
{
    int nPicWidth = 0;              // decoded picture size when zooming began
    int nPicHeight = 0;
    int nPort = -1;                 // render port of the window
    QRect rcCommitted;              // last rectangle settled by the wheel or a rectangle zoom
    int nLevel = -1;                // -1 never zoomed, 0 full picture, up to 9
    double dScaleX = 1.0;           // share of the picture the window shows
    double dScaleY = 1.0;
    std::map<int, QRect> mapLevels; // level -> rectangle, built when zooming begins
    QRect rcShown;                  // what the window shows; a drag moves it away from rcCommitted
};

// Digital zoom of video windows: tells the render component which rectangle of the decoded picture a window
// shows, for the wheel (around the cursor, ten levels), a rectangle drawn with the mouse and dragging the
// zoomed view. Each window (its play surface) keeps four regions; the whole picture is region 1.
//
// Locking: every operation runs on the GUI thread and holds the manager's own lock for its whole run. The
// live-play engine calls in while holding its window-record lock, so the order is always engine record lock
// first, then this lock. The manager never calls back into the engine: with its lock held it calls only the
// render component and the window area, neither of which reaches the engine's records.
class CEZoomManager
{
public:
    static constexpr int MaxRegion = 4;
    static constexpr int MaxLevel = 9;

    CEZoomManager();
    ~CEZoomManager();
    CEZoomManager(const CEZoomManager&) = delete;
    CEZoomManager& operator=(const CEZoomManager&) = delete;

    // -1 for null, else kept (not owned) and 0.
    int SetRenderComponent(Nexa::IRenderComponent* render);
    // The window area told when a window enters or leaves the zoomed state: any object with
    // SetWndZoomed(int wnd, bool fullPicture) and SetFishRegionZoomed(int wnd, int region, bool fullPicture)
    // (the live-play window area, or the video grid itself). Not owned; null is ignored.
    template <class Area>
    void SetVideoPlayDlg(Area* area)
    {
        if (!area)
            return;
        wkl::DAutoLock lock(m_mutex);
        m_wndZoomed = [area](int wnd, bool full) { area->SetWndZoomed(wnd, full); };
        m_fishRegionZoomed = [area](int wnd, int region, bool full) {
            area->SetFishRegionZoomed(wnd, region, full);
        };
    }

    // hWnd is the window's play surface, the widget its render port paints into.
    // -1 when already registered (or null); else four fresh regions carrying the port, 0.
    int AddPort(QWidget* hWnd, int port);
    // 0; -1 when not registered.
    int RemovePort(QWidget* hWnd);

    // One wheel step in or out around the global cursor position. wnd is the window index told to the
    // window area. Without apply the render component is not told and only the region's state is reported.
    int OnMouseWheel(QWidget* hWnd, int wnd, bool zoomIn, int region, bool apply);
    // Zooms to the rectangle (x1, y1)-(x2, y2) in window pixels; 1, 1, 1, 1 resets. On a region already
    // zoomed it settles the last drag instead.
    int ZoomByRect(QWidget* hWnd, int wnd, int x1, int y1, int x2, int y2, int region, bool apply);
    // Drags region 1's view from the press point (x1, y1) to the current point (x2, y2), window pixels.
    int MoveZoomRect(QWidget* hWnd, int x1, int y1, int x2, int y2);
    // Every region back to the full picture; with apply the render component shows the whole picture.
    // -1 for an unregistered window.
    int ResetZoom(QWidget* hWnd, bool apply);
    // The rectangle the region shows (the committed one when no drag moved it) and the picture size.
    bool GetZoomRect(QWidget* hWnd, QRect& rect, QSize& size, int region);

    // Level i (0..9) is the top-left (10 - i) tenths of the picture; building stops at the first level no
    // narrower than the one before (a picture under ten pixels wide gets fewer levels).
    static std::map<int, QRect> BuildLevelTable(int width, int height);
    // The deepest level whose rectangle is still at least width wide; the table's last level when none is.
    static int FindLevel(const std::map<int, QRect>& levels, int width);
    // At least 31 picture pixels both ways.
    static bool IsZoomRectValid(int left, int right, int top, int bottom);

private:
    struct WndZoom
    {
        QPointer<QWidget> window;
        std::array<EZoomRegion, MaxRegion> regions;
    };

    WndZoom* Find(QWidget* hWnd);
    bool PictureSize(int port, int& width, int& height) const;
    void SendZoomRect(int port, const QRect& rect, QWidget* hWnd);
    void TellWndZoomed(int wnd, bool fullPicture);
    void TellFishRegionZoomed(int wnd, int region, bool fullPicture);

    Nexa::IRenderComponent* m_render = nullptr;
    std::map<QWidget*, WndZoom> m_mapZoom;
    wkl::DMutex m_mutex;
    std::function<void(int, bool)> m_wndZoomed;
    std::function<void(int, int, bool)> m_fishRegionZoomed;
};
