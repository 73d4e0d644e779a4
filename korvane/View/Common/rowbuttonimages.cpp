#include "View/Common/rowbuttonimages.h"

#include <QPixmap>

LXGUI::LXPixmapStateMap RowButtonImages(const QString& stripPath)
{
    const QPixmap strip(stripPath);
    const int size = LXGUI::struTreeViewData::kPixmapButtonSize;
    LXGUI::LXPixmapStateMap images;
    for (int state = 0; state < 4; ++state)
        images.insert(state, strip.isNull() ? QPixmap() : strip.copy(state * size, 0, size, size));
    return images;
}
