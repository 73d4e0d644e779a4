/*
 * Turns each mouse release into SignalClicked, with the index looked up before the base view
 * handles the event.
 */
#include "lxgui/lxtreeview.h"

#include <QMouseEvent>

namespace LXGUI {

LXTreeView::LXTreeView(QWidget* parent) : LXBaseView(parent)
{
    setAlternatingRowColors(false);
}

void LXTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    LXBaseView::mouseReleaseEvent(event);
    emit SignalClicked(index, int(event->button()));
}

} // namespace LXGUI
