#pragma once

#include <QStyledItemDelegate>

// The editors of the cruise list dialog's point table: a box of presets for the preset column and a field
// for the stay time, which must lie between 5 seconds and 12 hours.
class QCruiseTabelDele : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The dialog: its preset labels fill the preset box, and it is the parent of the stay-time message.
    explicit QCruiseTabelDele(QWidget* dialog);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static constexpr int MinStayTime = 5;
    static constexpr int MaxStayTime = 43200;
};
