#pragma once

#include <QStyledItemDelegate>

// Edits the integer of one column in a spin box whose range each cell gives (minimum under
// Qt::UserRole + 1, maximum under Qt::UserRole + 2; missing bounds read as 0), and paints every cell
// without a focus frame.
class AcsRightSpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum RangeRole { MinimumRole = Qt::UserRole + 1, MaximumRole = Qt::UserRole + 2 };

    explicit AcsRightSpinBoxDelegate(int column, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // No editor outside the delegate's column.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int m_iColumn;
};
