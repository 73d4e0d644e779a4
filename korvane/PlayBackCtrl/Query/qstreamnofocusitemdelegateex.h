#pragma once

#include <QStyledItemDelegate>

// Paints list rows without the focus frame, so a check list shows no dotted box around its last row.
class QStreamNoFocusItemDelegateEx : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QStreamNoFocusItemDelegateEx(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
