#pragma once

#include "View/Common/qnofocusitemdelegate.h"

// In-place editors of the linked-video table: choice lists for preset and stream type, a range-checked
// spin box for the duration.
class QAlarmVideoViewDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QAlarmVideoViewDelegate(QObject* parent = nullptr);
    ~QAlarmVideoViewDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Rows leave room for the switches; the switch cells show no text of their own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
