#pragma once

#include <QMetaType>

// One grid cell of a split layout. The cell that carries a window (the top-left cell of its rectangle) has
// enable set; every cell stores the rectangle of the window covering it, in grid lines (x2, y2 exclusive).
struct SplitWndInfo_t
{
    bool enable = true;
    int combine = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 1;
    int y2 = 1;
};

// A window split layout: a grid of at most 8 x 8 cells, row-major, whose cells may be merged into
// rectangular windows. Only the first row * col entries are meaningful.
struct SplitInfo_t
{
    static constexpr int MaxWindows = 64;

    int row = 0;
    int col = 0;
    int count = 0;
    SplitWndInfo_t wnds[MaxWindows];

    // Every field zero, every entry's enable clear (the state of a new split store).
    void Zero()
    {
        row = col = count = 0;
        for (SplitWndInfo_t& wnd : wnds)
            wnd = SplitWndInfo_t{false, 0, 0, 0, 0, 0};
    }
};

Q_DECLARE_METATYPE(SplitInfo_t)
