#include "MasterSlave/humanfaceshowview.h"

#include "MasterSlave/humantraitpicinfo.h"

HumanFaceShowView::HumanFaceShowView(QWidget* parent)
    : HumanPicShowView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int64_t HumanFaceShowView::PictureCounter() const
{
    return HumanTraitSequence::Face();
}
