#pragma once

#include "lxgui/lxtableviewitemdelegate.h"

// Paints the console's event rows so that a selected row keeps its own text colour on a dark band, with
// no focus frame.
class EventListItemDelegate : public LXGUI::LXTableViewItemDelegate
{
    Q_OBJECT
public:
    using LXGUI::LXTableViewItemDelegate::LXTableViewItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
