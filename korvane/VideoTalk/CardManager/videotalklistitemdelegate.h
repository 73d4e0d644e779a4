#pragma once

#include <QStyledItemDelegate>

// The in-place name editor of the organisation tree: a line edit that refuses the characters a path or a
// file name cannot hold and keeps at most 20 characters of at most 20 local 8-bit bytes. Editor and
// model data go through the base class.
class VideoTalkListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VideoTalkListItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

public slots:
    void OnEditChanged(QString strText);
};
