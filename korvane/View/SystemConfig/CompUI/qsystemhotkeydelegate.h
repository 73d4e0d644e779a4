#pragma once

#include "View/Common/qnofocusitemdelegate.h"

// The key column's editor of the hot key table: a key capture that refuses the keys of the other rows.
class QSystemHotkeyDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QSystemHotkeyDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
