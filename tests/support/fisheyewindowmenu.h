#pragma once

#include <QPoint>
#include <QString>

#include "RealPlayCtrl/wndplayinfo.h"

class QRealPlayCtrl;
class QWidget;

// The live view's fisheye menus as the operator uses them: a right click on a window opens its menu, and the
// "Fisheye Install" and "Fisheye View" submenus show their buttons. Failures are QtTest failures of the
// calling test.
namespace FisheyeWindowMenu {

// Picks the install type, then the display mode, from window wnd's menu; the window is dewarped in that mode
// once the play record says so.
void Dewarp(QRealPlayCtrl* video, int wnd, int installType, int displayMode);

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
