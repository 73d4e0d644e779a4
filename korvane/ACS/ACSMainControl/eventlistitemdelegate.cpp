#include "ACS/ACSMainControl/eventlistitemdelegate.h"

#include <QBrush>
#include <QPalette>

void EventListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    copy.palette.setColor(QPalette::Highlight, QColor(35, 38, 42, 255));
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        copy.palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
    else if (foreground.canConvert<QColor>())
        copy.palette.setColor(QPalette::HighlightedText, foreground.value<QColor>());
    LXGUI::LXTableViewItemDelegate::paint(painter, copy, index);
}
