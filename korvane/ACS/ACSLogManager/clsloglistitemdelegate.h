#pragma once

#include <QStyledItemDelegate>

// Paints the access-record table's rows: a selected row on a dark background in the text colour of its
// event kind, and no focus frame on the current cell.
class clsLogListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit clsLogListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The option a cell is painted with.
    QStyleOptionViewItem PaintOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
