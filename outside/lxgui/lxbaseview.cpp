#include "lxgui/lxbaseview.h"

#include <QHeaderView>

namespace LXGUI {

LXBaseView::LXBaseView(QWidget* parent)
    : QTreeView(parent)
{
    setAlternatingRowColors(true);
}

void LXBaseView::SetColumnResizeToContents(int column, bool toContents)
{
    if (column < 0)
        return;
    header()->setSectionResizeMode(column, toContents ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

LXTableView::LXTableView(QWidget* parent)
    : LXBaseView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace LXGUI
