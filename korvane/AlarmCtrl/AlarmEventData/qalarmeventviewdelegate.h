#pragma once

#include <memory>

#include "View/Common/qnofocusitemdelegate.h"

class ItemTextCache;

// The alarm table's delegate: the remark cell gets a line edit that takes no characters a file name
// could not hold, at most 256 of them. Cells outside what the view is painting are not drawn, and text
// cells draw their text laid out once, as rows move down the table with every new alarm.
class QAlarmEventViewDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit QAlarmEventViewDelegate(QObject* parent = nullptr);
    ~QAlarmEventViewDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The view's button cells go back to the view for reuse; other editors are destroyed as usual.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    std::unique_ptr<ItemTextCache> m_texts;
};
