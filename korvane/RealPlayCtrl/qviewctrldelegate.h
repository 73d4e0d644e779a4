#pragma once

#include <QStyledItemDelegate>

// In-place renaming of the view tree's groups and views: a name field limited to 30 characters and 30
// UTF-8 bytes, the view-name rule, and the store's checks when the edit ends.
class QViewCtrlDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int MaxNameBytes = 30;

    explicit QViewCtrlDelegate(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

public:
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

public slots:
    void OnTextChanged(QString strText);
};
