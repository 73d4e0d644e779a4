#pragma once

#include "View/Common/qnofocusitemdelegate.h"

// Editors of the channel table: combo boxes for the preset and the stream type, a spin box with a range
// tip for the stay time.
class QChnlViewDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QChnlViewDelegate(QObject* parent = nullptr);
    ~QChnlViewDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // A combo box closed without a choice writes nothing: the entry keeps its preset or stream type.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
