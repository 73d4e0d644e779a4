/*
 * Supplies the trait sequence as the base view's picture counter and lets the base handle each
 * wheel event before adding the sideways scroll.
 */
#include "MasterSlave/humantraitshowview.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "MasterSlave/humantraitpicinfo.h"

HumanTraitShowView::HumanTraitShowView(QWidget* parent)
    : HumanPicShowView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int64_t HumanTraitShowView::PictureCounter() const
{
    return HumanTraitSequence::Trait();
}

void HumanTraitShowView::wheelEvent(QWheelEvent* event)
{
    HumanPicShowView::wheelEvent(event);
    const int delta = event->angleDelta().y();
    if (!GetLayout() || delta == 0)
        return;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 20);
    // A delta of 120 adds 120 to the bar's value, and Qt clamps it to the range.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta);
    event->accept();
}
