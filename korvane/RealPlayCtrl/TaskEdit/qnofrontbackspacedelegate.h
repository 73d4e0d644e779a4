#pragma once

#include "View/Common/qnofocusitemdelegate.h"

// The in-place name editor of the plan list: at most a plan name's length, and the name written back
// without leading and trailing spaces and tabs.
class QNoFrontBackSpaceDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QNoFrontBackSpaceDelegate(QObject* parent = nullptr);
    ~QNoFrontBackSpaceDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
