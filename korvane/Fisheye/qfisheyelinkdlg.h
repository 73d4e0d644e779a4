#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QColor>
#include <QTimer>

#include "Fisheye/fishlinkinfo.h"
#include "Fisheye/qlinkpagedlg.h"

class QRealRightBar;

// The "Fisheye Link" window: a live-view page of its own shows the fisheye channel in window 0 and up to three
// linked speed domes in windows 1 to 3. On the fisheye picture each speed dome has a link point, and the
// window of the current speed dome is framed in its colour; the right bar's PTZ area steers the current one.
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

    // The page's video area reports (IPlayCtrlListener).
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

signals:
    void sgnOnClose();

public slots:
    void OnChangeCurrentIndex(int nOldIndex, int nNewIndex);
    void SetCurrentFishLinkControlMode(bool linkMode);
    void OnPtzBtnClick(int wnd, int btnType);
    void OnClose() override;
    void OnChangeSize() override;
    void OnSetOriginalScale();
    void OnDeviceStatusChanged(int64_t deviceId, bool online);
    void OnDeviceRemove(int64_t deviceId);

private:
    QRealRightBar* RightBar() const;
    void UpdatePtzPanel(int wnd);
    void CloseDeviceWindows(int64_t deviceId, int state);

    std::vector<std::string> m_channels;
    FishLinkInfo_t m_plan;
    int m_current = -1;
    bool m_linkMode = true;
    bool m_dragging = false;
    QColor m_colors[3];
    bool m_maximized = true;
    QTimer m_scaleTimer;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};
