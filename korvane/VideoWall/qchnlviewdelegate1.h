#pragma once

#include "View/Common/qnofocusitemdelegate.h"

// Cell editors of the window source table: a spin box for the stay time, a list of the row's streams.
class QChnlViewDelegate1 : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QChnlViewDelegate1(QObject* parent = nullptr);
    ~QChnlViewDelegate1() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};
