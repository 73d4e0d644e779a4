/*
 * Draws through the stock styled delegate from a copy of the style option with its focus flag
 * cleared, leaving the caller's option untouched.
 */
#include "PlayBackCtrl/Query/qstreamnofocusitemdelegateex.h"

QStreamNoFocusItemDelegateEx::QStreamNoFocusItemDelegateEx(QObject* parent) : QStyledItemDelegate(parent)
{
}

void QStreamNoFocusItemDelegateEx::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
