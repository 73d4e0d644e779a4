#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QTimer>

#include "Fisheye/fishlinkinfo.h"
#include "Fisheye/qlinkpagedlg.h"

class QRealRightBar;
struct WndPlayInfo_t;

// The "Fisheye Link" window: a live-view page of its own shows the fisheye channel in window 0 and up to three
// linked speed domes in windows 1 to 3. On the fisheye picture each speed dome has a link point, and the
// window of the current speed dome is framed in its colour; the right bar's PTZ area steers the current one.
// Once the fisheye picture runs, the render component turns the plan's calibration points into one link
// description per speed dome; a rectangle or a dragged link point is handed back with the current dome's
// description and the position that comes back turns that dome alone.
// Opened modeless by the live-view right bar, which deletes it when it reports sgnOnClose. GUI thread only.
class QFisheyeLinkDlg : public QLinkPageDlg
{
    Q_OBJECT
public:
    explicit QFisheyeLinkDlg(QWidget* parent = nullptr);
    ~QFisheyeLinkDlg() override;

    // Split code 200 (one speed dome), 201 (two) or 1 (three); channels: the fisheye channel, then the domes.
    void OpenLink(int splitCode, const std::vector<std::string>& channels, const FishLinkInfo_t& plan);
    // The rocker mouse mode of a window: its mouse drives the speed dome.
    void SetWndRockerMode(int wnd, bool on);
    int GetCurrentIndex() const { return m_current; }
    bool GetLinkMode() const { return m_linkMode; }
    // The render component's link descriptions, one per speed dome in plan order (empty when none was made).
    const QList<QByteArray>& GetLinkDescriptions() const { return m_linkData; }

    // The page's video area reports (IPlayCtrlListener).
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

signals:
    void sgnOnClose();

public slots:
    void OnChangeCurrentIndex(int nOldIndex, int nNewIndex);
    void firstStreamOccur(int result, long sessionId, void* user);
    void SetCurrentFishLinkControlMode(bool linkMode);
    void OnPtzBtnClick(int wnd, int btnType);
    void OnClose() override;
    void OnChangeSize() override;
    void OnSetOriginalScale();
    void OnDeviceStatusChanged(int64_t deviceId, bool online);
    void OnDeviceRemove(int64_t deviceId);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QRealRightBar* RightBar() const;
    // Window 0's record readable, its picture decoded at a known scale, and the descriptions made.
    bool TryPrepareLinkData();
    bool PrepareLinkData();
    // Turns speed dome k onto the rectangle (x1, y1)-(x2, y2) of window 0, in window pixels.
    void LocateSpeedDome(int dome, int x1, int y1, int x2, int y2);
    // A corner of window 0 on the scale of 8192 of the fisheye picture of width x height pixels.
    bool NormaliseCorner(const WndPlayInfo_t& fish, int width, int height, int* x, int* y);
    void UpdatePtzPanel(int wnd);
    void CloseDeviceWindows(int64_t deviceId, int state);

    std::vector<std::string> m_channels;
    FishLinkInfo_t m_plan;
    int m_current = -1;
    bool m_linkMode = true;
    bool m_dragging = false;
    QColor m_colors[3];
    QList<QByteArray> m_linkData;
    int m_retryTimer = 0;
    bool m_maximized = true;
    QTimer m_scaleTimer;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};
