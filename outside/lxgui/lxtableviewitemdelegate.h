#pragma once

#include "lxgui/lxpixmapitemdelegate.h"

namespace LXGUI {

// The delegate a page derives from to change how an LXTableView paints its rows; the table's picture
// buttons are still drawn by the base.
class LXTableViewItemDelegate : public LXPixmapItemDelegate
{
    Q_OBJECT
public:
    using LXPixmapItemDelegate::LXPixmapItemDelegate;
};

} // namespace LXGUI
