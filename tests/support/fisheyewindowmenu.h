#pragma once

#include <QPoint>
#include <QString>

#include "RealPlayCtrl/wndplayinfo.h"
#include "support/clickandtakefirstmenuentry.h"

class QRealMonitorDlg;
class QRealPlayCtrl;
class QWidget;

// The live view's fisheye menus as the operator uses them: a right click on a window opens its menu, and the
// "Fisheye Install" and "Fisheye View" submenus show their buttons. Failures are QtTest failures of the
// calling test.
namespace FisheyeWindowMenu {

// In the running client: the live view opened from its home tile, window 0 selected and the camera's node of
// the right bar's tree double-clicked, until the camera's picture plays there as a fisheye (kind 1). The page,
// null when it did not come to that.
QRealMonitorDlg* PlayInFirstWindow(const QString& cameraName);

// The operator right-clicks window wnd and takes the entry of that text from its menu, or from one of its
// submenus; what the menu offered, and whether the entry was there to take. An empty text dismisses the menu.
MenuAnswer TakeEntry(QRealPlayCtrl* video, int wnd, const QString& text);

// Picks the install type, then the display mode, from window wnd's menu; the window is dewarped in that mode
// once the play record says so.
void Dewarp(QRealPlayCtrl* video, int wnd, int installType, int displayMode);
// The two halves of Dewarp, each one right click: the install popup's button of that mount type (the window's
// own mount type again ends dewarping), and the display popup's button of the mode in that mount's group.
// Neither waits for the play record.
void PickInstall(QRealPlayCtrl* video, int wnd, int installType);
void PickDisplayMode(QRealPlayCtrl* video, int wnd, int installType, int displayMode);

// The play surface of window wnd, and a point of it in the coordinates of its top-level window (where real
// mouse events go).
QWidget* Surface(QRealPlayCtrl* video, int wnd);
QPoint OnWindow(QRealPlayCtrl* video, int wnd, const QPoint& surfacePoint);

// The part of the picture a dewarped view shows, as the render reports it: its centre and size in 0..8192.
struct ViewPart
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ViewPart& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};
ViewPart ViewOf(int port, int installType, int displayMode, int regionIndex);
// "centre (x, y), w x h", for a failure's message.
QString Describe(const ViewPart& view);

// Window wnd's play record (empty when the window has none).
WndPlayInfo_t Record(QRealPlayCtrl* video, int wnd);

} // namespace FisheyeWindowMenu
