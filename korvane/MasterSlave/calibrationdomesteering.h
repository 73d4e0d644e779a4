#pragma once

#include <functional>

#include <QDateTime>
#include <QObject>
#include <QString>

class PixmapButtonEx;
class QRealPlayCtrl;
class QSlider;
namespace Nexa {
class IPtzComponent;
}

// The speed dome's side of a calibration dialog: the PTZ panel under its video (hold-to-run zoom, focus and
// aperture, the rocker and 3D mode toggles), the mouse steering inside the video (rocker drag, click,
// 3D rectangle, wheel) and the centre mark. Every command names the dome the dialog has chosen, read through
// the channel function at the moment of the command; nothing is sent while it is empty, except the panel's
// hold-to-run commands. The dialog forwards its play-control listener calls of the dome's video here.
// GUI thread only.
class CalibrationDomeSteering : public QObject
{
    Q_OBJECT
public:
    // How GetRockerCommand weighs the drag's shares of width and height.
    enum class RockerShares { SinglePrecision, Integer };

    // The panel buttons by their place in the calibration forms: zoom, focus and aperture + in the top row
    // and - in the bottom row, then the rocker and 3D toggles.
    struct Panel
    {
        PixmapButtonEx* zoomIn = nullptr;   // pushButton_ptz_1
        PixmapButtonEx* focusIn = nullptr;  // pushButton_ptz_2
        PixmapButtonEx* irisIn = nullptr;   // pushButton_ptz_3
        PixmapButtonEx* rocker = nullptr;   // pushButton_ptz_4
        PixmapButtonEx* zoomOut = nullptr;  // pushButton_ptz_5
        PixmapButtonEx* focusOut = nullptr; // pushButton_ptz_6
        PixmapButtonEx* irisOut = nullptr;  // pushButton_ptz_7
        PixmapButtonEx* site3D = nullptr;   // pushButton_ptz_8
        QSlider* step = nullptr;            // the speed of the hold-to-run commands
        QRealPlayCtrl* dome = nullptr;      // the speed dome's video
    };

    // The panel of a calibration form: every such form names its PTZ buttons, step slider and dome video alike.
    template <typename Form>
    static Panel PanelOf(Form& ui)
    {
        Panel panel;
        panel.zoomIn = ui.pushButton_ptz_1;
        panel.focusIn = ui.pushButton_ptz_2;
        panel.irisIn = ui.pushButton_ptz_3;
        panel.rocker = ui.pushButton_ptz_4;
        panel.zoomOut = ui.pushButton_ptz_5;
        panel.focusOut = ui.pushButton_ptz_6;
        panel.irisOut = ui.pushButton_ptz_7;
        panel.site3D = ui.pushButton_ptz_8;
        panel.step = ui.horizontalSlider;
        panel.dome = ui.widget_ptzview;
        return panel;
    }

    // context: the dialog's translation context for the panel's tool tips.
    CalibrationDomeSteering(const Panel& panel, Nexa::IPtzComponent* ptz, std::function<QString()> channel,
                            RockerShares shares, const char* context, QObject* parent);

    // Images and tool tips of the eight buttons, the rocker shown checked.
    void SetupPanel();
    // The panel's connections, in the order the dialogs make them: hold-to-run presses, releases, the wheel
    // of the dome's video, then the two toggles.
    void ConnectHoldButtons();
    void ConnectWheel();
    void ConnectToggles();

    bool Is3DMode() const { return m_3dMode; }
    bool IsRockerMode() const { return m_rockerMode; }

    // The direction index (0 up, 1 down, 2 left, 3 right) and speed of a drag in a w x h window from the
    // press point (px, py) to (x, y). False for a window under 8 pixels wide or high, which has no eighths to
    // measure a speed by: such a drag sends nothing.
    static bool GetRockerCommand(int w, int h, int x, int y, int px, int py, int* direction, int* speed,
                                 RockerShares shares = RockerShares::SinglePrecision);
    // The 3D positioning of a rectangle dragged in a w x h window: its centre (x, y) from about -8192 to 8192
    // across the picture, 0 in the middle, and the zoom, the window's area over the rectangle's, negative
    // when dragged from right to left, 0 for a rectangle without width or height. False for a window
    // without area.
    static bool GetPosition3DCommand(int w, int h, int xStart, int yStart, int xStop, int yStop, int* x, int* y,
                                     int* zoom);
    // One PTZ command of the current speed dome by index 0 to 13; nothing while no dome is chosen.
    void SendPtzCommand(int index, bool stop);

    // The dome video's listener reports, forwarded by the dialog.
    int OnClick(int wnd, int x, int y, void* sender);
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender);
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* sender);
    int OnMousePress(int wnd, int x, int y, void* sender);

    // Puts window 0's PTZ mouse mode (kind 0 rocker, 1 3D) and the play record's flags to the state given.
    void ApplyMouseMode(bool on, int kind);
    // The mode that is on, applied again (a new stream starts without it); false when none is on.
    bool ReapplyMouseMode();
    // Switches the mode that is on off, button look included, leaving the window alone.
    void DropMouseMode();
    void ResetDigitalZoom();
    // Whether switching the rocker or 3D mode also shows the dome's whole picture again (on by default).
    void SetToggleResetsZoom(bool reset) { m_toggleResetsZoom = reset; }
    // The older calibration dialog gives the speed with PtzControl and positions with PtzZoom, where the
    // others use SetPtzSpeed and PtzPosition3D; the PTZ component treats either pair alike.
    void UseOlderCommands() { m_olderCommands = true; }
    // Link point 0 of window 0 on the window's centre.
    void PlaceCentreMark();

public slots:
    void OnToolButtonPressed();
    void OnToolButtonReleased();
    void OnToolButtonClicked();
    void OnMouseWheel(int wnd, int delta);

private:
    // The start (stop false) or stop of a hold-to-run button's command.
    void HoldCommand(QObject* button, bool stop);
    QByteArray Channel() const;
    // The speed of the commands that follow and of the move under way.
    void SendSpeed(int speed);
    void SendPosition3D(const char* channel, int x, int y, int zoom);
    QList<PixmapButtonEx*> HoldButtons() const;

    Panel m_panel;
    Nexa::IPtzComponent* m_ptz;
    std::function<QString()> m_channel;
    RockerShares m_shares;
    const char* m_context;
    QDateTime m_commandTime;
    bool m_3dMode = false;
    bool m_rockerMode = true;
    bool m_toggleResetsZoom = true;
    bool m_olderCommands = false;
    int m_pressX = 0;
    int m_pressY = 0;
};
