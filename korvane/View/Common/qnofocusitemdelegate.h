#pragma once

#include <QStyledItemDelegate>

// An item delegate that never draws the focus frame of the current cell.
class QNoFocusItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QNoFocusItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The same under its own name, for the check-box combo box's list.
class QNoFocusItemDelegateEx : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QNoFocusItemDelegateEx(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
