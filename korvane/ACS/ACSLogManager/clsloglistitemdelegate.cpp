/*
 * Adjusts a copy of each cell's style option and lets the standard delegate draw with it, so the
 * option handed in by the view stays unchanged.
 */
#include "ACS/ACSLogManager/clsloglistitemdelegate.h"

#include <QBrush>

clsLogListItemDelegate::clsLogListItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QStyleOptionViewItem clsLogListItemDelegate::PaintOption(const QStyleOptionViewItem& option,
                                                         const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    copy.state &= ~QStyle::State_HasFocus;
    copy.palette.setColor(QPalette::Highlight, QColor(35, 38, 42, 255));
    // An item that supplies no foreground brush yields a default QBrush here, and its colour is
    // black.
    copy.palette.setColor(QPalette::HighlightedText, index.data(Qt::ForegroundRole).value<QBrush>().color());
    return copy;
}

void clsLogListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, PaintOption(option, index), index);
}
