#pragma once

#include <QStyledItemDelegate>

// Edits names in a line edit that takes word characters only ("[\w]+"), up to a maximum length (21 unless
// set).
class QNameItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QNameItemDelegate(QObject* parent = nullptr);
    ~QNameItemDelegate() override;

    void SetMaxLength(int maxLength);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int m_maxLength = 21;
};
