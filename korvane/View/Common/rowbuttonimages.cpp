#include "View/Common/rowbuttonimages.h"

#include <QPixmap>

#include "View/Common/pixmapbuttonex.h"

namespace {
constexpr int kStates = 4;
}

QPixmap RowButtonImage(const QPixmap& strip, int cell)
{
    const int size = LXGUI::struTreeViewData::kPixmapButtonSize;
    return strip.isNull() ? QPixmap() : strip.copy(cell * size, 0, size, size);
}

LXGUI::LXPixmapStateMap RowButtonImages(const QString& stripPath)
{
    const QPixmap strip(stripPath);
    LXGUI::LXPixmapStateMap images;
    for (int state = 0; state < kStates; ++state)
        images.insert(state, RowButtonImage(strip, state));
    return images;
}

LXGUI::LXPixmapStateMap RowButtonOffImages(const QString& stripPath, int cell)
{
    const QPixmap off = RowButtonImage(QPixmap(stripPath), cell);
    LXGUI::LXPixmapStateMap images;
    for (int state = 0; state < kStates; ++state)
        images.insert(state, off);
    return images;
}

void SetRowButtonImages(PixmapButtonEx* button, const LXGUI::LXPixmapStateMap& images)
{
    button->SetPixmaps(images.value(0), images.value(1), images.value(2), images.value(3), QPixmap());
}
