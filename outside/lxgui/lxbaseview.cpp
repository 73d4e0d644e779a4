/*
 * Sets up the tree view as a flat table and turns mouse events on the viewport into hover, press
 * and click on picture buttons inside cells. For each mouse or tooltip event the delegate's hit
 * test gives the role of the button under the cursor, or 0 for none. The view passes that state to
 * the delegate, which it shares with painting, and repaints; a left release on a button ends in
 * SignalPixmapClicked.
 */
#include "lxgui/lxbaseview.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "lxgui/lxpixmapitemdelegate.h"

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
    // The header must already have this column, so the model that supplies it has to be set first.
    header()->setSectionResizeMode(column, toContents ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
}

LXTableView::LXTableView(QWidget* parent)
    : LXBaseView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view then takes one row's height for all rows instead of measuring each, which keeps
    // large models fast.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Queued connections can carry the signal's enum argument only once its type is registered.
    qRegisterMetaType<LXGUI::struTreeViewData::LXItemDataRole>("LXGUI::struTreeViewData::LXItemDataRole");
    m_pixmapDelegate = new LXPixmapItemDelegate(this);
    setItemDelegate(m_pixmapDelegate);
    // Without tracking, move events arrive only while a button is held, and hover would not follow
    // the cursor.
    setMouseTracking(true);
}

bool LXTableView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = indexAt(mouse->pos());
        const int role = index.isValid() ? LXPixmapItemDelegate::ButtonAt(index, visualRect(index), mouse->pos()) : 0;
        if (event->type() == QEvent::MouseMove) {
            // Moving within a cell or across cells without buttons changes nothing drawn.
            if (m_pixmapDelegate->SetHover(index, role))
                viewport()->update();
            break;
        }
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_pixmapDelegate->SetPressed(index, role);
        } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            // The pressed state is cleared wherever the release lands, so no button stays drawn as
            // pressed.
            m_pixmapDelegate->SetPressed(QModelIndex(), 0);
            viewport()->update();
            const bool handled = LXBaseView::viewportEvent(event);
            // The click is reported after the view has handled it, so a receiver may change the model.
            if (role != 0)
                emit SignalPixmapClicked(index, static_cast<struTreeViewData::LXItemDataRole>(role));
            return handled;
        }
        viewport()->update();
        break;
    }
    case QEvent::Leave:
        if (m_pixmapDelegate->SetHover(QModelIndex(), 0))
            viewport()->update();
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const int role = index.isValid() ? LXPixmapItemDelegate::ButtonAt(index, visualRect(index), help->pos()) : 0;
        if (role != 0) {
            // Tip roles run parallel to picture roles: a button at PixmapRole0 + 2 has its text at
            // PixmapTipRole0 + 2.
            const int tipRole = role + (struTreeViewData::PixmapTipRole0 - struTreeViewData::PixmapRole0);
            QToolTip::showText(help->globalPos(), index.data(tipRole).toString(), viewport());
            // Returning here keeps the base view from showing the cell's own tooltip instead.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return LXBaseView::viewportEvent(event);
}

} // namespace LXGUI
