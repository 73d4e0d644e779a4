#pragma once

#include <QMap>
#include <QMetaType>
#include <QPixmap>

namespace LXGUI {

// The library's item-data roles for its views. A cell may carry up to five small picture buttons: each
// button is a map of its four state pictures (0 normal, 1 hover, 2 pressed, 3 disabled) under one of the
// button roles, its tool tip under the matching tip role (button role + 30). The buttons are drawn side by
// side in role order; a button whose pictures are null is neither drawn nor clickable.
struct struTreeViewData
{
    enum LXItemDataRole {
        HeaderCheckRole = 367,          // header section: the section draws a check box
        PixmapAlignRole = 426,          // alignment of the buttons in the cell (Qt::Alignment)
        PixmapRole0 = 436,
        PixmapRole1 = 437,
        PixmapRole2 = 438,
        PixmapRole3 = 439,
        PixmapRole4 = 440,
        PixmapTipRole0 = 466,
        PixmapTipRole1 = 467,
        PixmapTipRole2 = 468,
        PixmapTipRole3 = 469,
        PixmapTipRole4 = 470,
        // True when the button has nothing to do on this row (moving the first row up, say): it is drawn
        // in its disabled look. The click is still reported; the owner decides.
        PixmapDisabledRole0 = 496,
        PixmapDisabledRole1 = 497,
        PixmapDisabledRole2 = 498,
        PixmapDisabledRole3 = 499,
        PixmapDisabledRole4 = 500,
        PixmapShownRole = 1057,         // free for the owner: whether an optional button is present
    };
    static constexpr int kPixmapButtonCount = 5;
    static constexpr int kPixmapButtonSize = 18;
    static constexpr int kPixmapButtonSpacing = 8;
};

using LXPixmapStateMap = QMap<int, QPixmap>;

} // namespace LXGUI

Q_DECLARE_METATYPE(LXGUI::LXPixmapStateMap)
Q_DECLARE_METATYPE(LXGUI::struTreeViewData::LXItemDataRole)
