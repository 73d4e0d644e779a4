#pragma once

#include <functional>
#include <vector>

#include <QPoint>
#include <QSize>
#include <QString>

#include "support/fisheyewindowmenu.h"

class QWindow;

// A dewarped view that fills its window (display mode 1) panned by the operator's drags: the picture goes
// along with the pointer as far as the pointer went, a drag far short of an eighth of the window as well as a
// long one.
namespace FisheyePan {

struct Pan
{
    const char* name;
    QPoint step; // one pixel the drag's way
    int steps;   // moves of 10 pixels
};
const std::vector<Pan>& Pans();

// The window's play surface as the pans need it: where a surface point lies on the top-level window, the
// surface's size, and the view as the render reports it.
struct Surface
{
    QWindow* top = nullptr;
    std::function<QPoint(const QPoint&)> onWindow;
    std::function<QSize()> size;
    std::function<FisheyeWindowMenu::ViewPart()> view;
};

// Each pan from the surface's middle with the left button, with real mouse events; empty when every pan moved
// the view by the pointer's travel (counted from the first move or from the press) and kept its size, else
// what was seen.
QString PanEachWay(const Surface& surface);

} // namespace FisheyePan
